// The shape transform sheet: edits one affine transform of a host palette live. It shows the
// transform as a uniform scale, a rotation, a translation along and across (along, offset) and
// its four matrix entries, the two off-diagonal ones as skew angles; every slider or field
// change builds a new transform and hands it at once to the host, which applies it as an undo
// step of its own, and the sheet names that step. Done keeps what was applied; Cancel (and
// Escape) sends back the transform the sheet was run with, as one more step.
//
// Slider ranges are set when the sheet runs, after Clear and on Rescale, never on other
// changes, so a slider does not jump under the mouse. Fine ranges suit sequence transforms, the
// coarse ones shape transforms.
//
// A window-modal dialog on the host's window, made by the host on first use and kept; the host
// must outlive it or clear itself with setHostPanel(nullptr).
#pragma once

#include "foundation/CLVUnits.h"
#include "platform/AffineTransform.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVDoubleSlider;
class TransformSheetHost;

inline constexpr char kTransformPanelAutosaveName[] = "CLVTransformPanel";

class CLVTransformPanel final : public QDialog {
    Q_OBJECT

public:
    // An edit the sheet refuses beeps (empty: the desktop's beep).
    explicit CLVTransformPanel(QWidget *parent = nullptr, std::function<void()> beep = {});
    ~CLVTransformPanel() override;

    // --- set-up by the host, in this order, then runTransformPanel ---
    void setHostPanel(TransformSheetHost *host) { host_ = host; }
    [[nodiscard]] TransformSheetHost *hostPanel() const { return host_; }
    void setTransformTransform(const AffineTransform &transform) { transform_ = transform; }
    [[nodiscard]] const AffineTransform &transformTransform() const { return transform_; }
    void setFineSliderLimits(bool fine) { fineSliderLimits_ = fine; }
    [[nodiscard]] bool fineSliderLimits() const { return fineSliderLimits_; }
    void setEnableAlong(bool enable) { enableAlong_ = enable; }
    [[nodiscard]] bool enableAlong() const { return enableAlong_; }
    // Shown in the title field from the next sync; empty keeps the current title.
    void setTitleTransformPanel(const QString &title) { heldTitle_ = title; }

    // Keeps the transform for Cancel, sets the slider ranges, syncs and opens on the host's window.
    void runTransformPanel();
    [[nodiscard]] const std::optional<AffineTransform> &holdForCancelTransform() const { return holdForCancel_; }

    // --- actions: the value is the sender's, in the host's units ---
    void scaleTransformAction(double percent);
    void rotateTransformAction(double angle);
    void alongTransformAction(double length);
    void offTransformAction(double length);
    void m11TransformAction(double percent);
    void m12TransformAction(double angle);
    void m21TransformAction(double angle);
    void m22TransformAction(double percent);
    void flipTransformAction();
    void clearTransformAction();
    void rescaleSlidersTransformAction();
    void doneTransformPanelAction();
    void cancelTransformPanelAction();

    void syncTransformPanel();
    void setSliderLimits();

    // Escape and the window's close button cancel.
    void reject() override;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QLabel *titleField() const { return titleField_; }
    [[nodiscard]] CLVDoubleSlider *scaleTransformSlider() const { return scaleSlider_; }
    [[nodiscard]] QLineEdit *scaleTransformTextField() const { return scaleField_; }
    [[nodiscard]] CLVDoubleSlider *rotateTransformSlider() const { return rotateSlider_; }
    [[nodiscard]] QLineEdit *rotateTransformTextField() const { return rotateField_; }
    [[nodiscard]] CLVDoubleSlider *alongTransformSlider() const { return alongSlider_; }
    [[nodiscard]] QLineEdit *alongTransformTextField() const { return alongField_; }
    [[nodiscard]] CLVDoubleSlider *offTransformSlider() const { return offSlider_; }
    [[nodiscard]] QLineEdit *offTransformTextField() const { return offField_; }
    [[nodiscard]] CLVDoubleSlider *m11TransformSlider() const { return m11Slider_; }
    [[nodiscard]] QLineEdit *m11TransformTextField() const { return m11Field_; }
    [[nodiscard]] CLVDoubleSlider *m12TransformSlider() const { return m12Slider_; }
    [[nodiscard]] QLineEdit *m12TransformTextField() const { return m12Field_; }
    [[nodiscard]] CLVDoubleSlider *m21TransformSlider() const { return m21Slider_; }
    [[nodiscard]] QLineEdit *m21TransformTextField() const { return m21Field_; }
    [[nodiscard]] CLVDoubleSlider *m22TransformSlider() const { return m22Slider_; }
    [[nodiscard]] QLineEdit *m22TransformTextField() const { return m22Field_; }
    [[nodiscard]] QPushButton *flipButton() const { return flipButton_; }
    [[nodiscard]] QPushButton *clearButton() const { return clearButton_; }
    [[nodiscard]] QPushButton *rescaleButton() const { return rescaleButton_; }
    [[nodiscard]] QPushButton *doneButton() const { return doneButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

private:
    void makeControls();
    // A copy of the edited transform changed by edit; the host applies it, the step is named,
    // and the copy is kept and shown. Without a host the sheet beeps and changes nothing.
    using TransformEdit = std::function<void(AffineTransform &transform, const TransformSheetHost &host)>;
    void applyEdit(const char *undoName, const TransformEdit &edit);
    void setSliderLimitsFine();
    void setSliderLimitsGross();

    TransformSheetHost *host_ = nullptr;
    const std::function<void()> beep_;
    bool fineSliderLimits_ = false;
    bool enableAlong_ = false;
    AffineTransform transform_;
    std::optional<AffineTransform> holdForCancel_;
    QString heldTitle_;
    // The scale field's own pattern, set by the coarse ranges; the host's percent form without it.
    std::optional<NumberFormatter> scaleFieldFormatter_;

    QLabel *titleField_ = nullptr;
    CLVDoubleSlider *scaleSlider_ = nullptr;
    QLineEdit *scaleField_ = nullptr;
    CLVDoubleSlider *rotateSlider_ = nullptr;
    QLineEdit *rotateField_ = nullptr;
    CLVDoubleSlider *alongSlider_ = nullptr;
    QLineEdit *alongField_ = nullptr;
    CLVDoubleSlider *offSlider_ = nullptr;
    QLineEdit *offField_ = nullptr;
    CLVDoubleSlider *m11Slider_ = nullptr;
    QLineEdit *m11Field_ = nullptr;
    CLVDoubleSlider *m12Slider_ = nullptr;
    QLineEdit *m12Field_ = nullptr;
    CLVDoubleSlider *m21Slider_ = nullptr;
    QLineEdit *m21Field_ = nullptr;
    CLVDoubleSlider *m22Slider_ = nullptr;
    QLineEdit *m22Field_ = nullptr;
    QPushButton *flipButton_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QPushButton *rescaleButton_ = nullptr;
    QPushButton *doneButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace velloran
