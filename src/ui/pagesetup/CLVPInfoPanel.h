// The "Page Setup" palette: the printer or electronic target, the paper, the orientation, the
// print scale and the four margins of the inspected drawing (the shared default for new drawings
// without one), a typed page width or height that makes a "Custom" paper, and a preview of one
// page of the drawing with a stepper to choose it. Each edit is one undoable step.
//
// The preview is redrawn a second after the last change to the drawing, and not at all while the
// drawing's window holds off palette syncs; the flush at the end of the hold-off restarts the
// wait. It registers as the sync manager's page-setup preview.
#pragma once

#include "foundation/PanelSync.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/NotificationCenter.h"
#include "ui/panels/CLVPanel.h"

#include <QStringList>

#include <cstdint>
#include <optional>

class QComboBox;
class QLineEdit;
class QSlider;
class QSpinBox;
class QTimer;

namespace velloran {

class CLVPageView;

class CLVPInfoPanel final : public CLVPanel, public PageSetupPreview {
public:
    static constexpr PaletteControllerKind kPaletteKind = PaletteControllerKind::PageSetupPalette;
    [[nodiscard]] CLVWindowController *controllerAs(PaletteControllerKind kind) override
    {
        return kind == kPaletteKind ? this : CLVPanel::controllerAs(kind);
    }

    explicit CLVPInfoPanel(CLVPanelServices services = {});
    ~CLVPInfoPanel() override;

    [[nodiscard]] static CLVPInfoPanel &sharedPanelController() { return sharedPanel<CLVPInfoPanel>(); }

    [[nodiscard]] const PanelIdentity &identity() const override;
    void syncPanel() override;

    // --- defaults for new drawings ---
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kPrintInfoDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers);

    // The print settings the palette edits (a copy; the shared default without a drawing).
    [[nodiscard]] CLVPrintInfo targetPrintInfo();
    // Pages across × down of the drawing's tiling; 0 without a drawing.
    [[nodiscard]] std::int64_t numPagesPInfoPanel();
    // Puts the settings on the drawing, with their inverse registered for undo.
    void applyCLVPrintInfo(CLVPrintInfo printInfo);
    // Moves the preview to a page the tiling has (no undo name).
    void checkInspectingPageNumber();

    // --- the preview's redraw ---
    [[nodiscard]] bool isPreviewVisible() const override { return isPanelVisible(); }
    void checkDrawPageView() override;
    // A change of the drawing: redraws a second later, or after the window's hold-off.
    void updatePageView();
    [[nodiscard]] QTimer *redrawTimer() const { return redrawTimer_; }
    [[nodiscard]] bool redrawPending() const { return redrawPending_; }
    [[nodiscard]] int previewDraws() const { return previewDraws_; }

    // Whether the paper-size caution has been shown by this panel, the one of the run (answers NO
    // only the first time).
    [[nodiscard]] bool warnedPaperSize();

    // The controls, for the tests that drive them.
    [[nodiscard]] QComboBox *printerNamePopup() const { return printerNamePopup_; }
    [[nodiscard]] QComboBox *paperNamePopup() const { return paperNamePopup_; }
    [[nodiscard]] QComboBox *orientationPopup() const { return orientationPopup_; }
    [[nodiscard]] QLineEdit *leftMarginField() const { return leftMargin_; }
    [[nodiscard]] QLineEdit *rightMarginField() const { return rightMargin_; }
    [[nodiscard]] QLineEdit *topMarginField() const { return topMargin_; }
    [[nodiscard]] QLineEdit *bottomMarginField() const { return bottomMargin_; }
    [[nodiscard]] QLineEdit *scaleFactorField() const { return scaleFactor_; }
    [[nodiscard]] QSlider *scaleFactorSlider() const { return scaleFactorSlider_; }
    [[nodiscard]] QLineEdit *widthField() const { return widthPageSize_; }
    [[nodiscard]] QLineEdit *heightField() const { return heightPageSize_; }
    [[nodiscard]] QSpinBox *previewPageStepper() const { return previewPageStepper_; }
    [[nodiscard]] QLineEdit *pageNumberField() const { return pageNumber_; }
    [[nodiscard]] QLineEdit *pageOfField() const { return pageOf_; }
    [[nodiscard]] CLVPageView *pageView() const { return pageView_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    enum class Side { Left, Right, Top, Bottom };
    void syncLists(CLVPrintInfo &printInfo);
    void drawPageView();
    // Copies the target, lets change edit it, applies it and names the step; shown edits act only
    // while the window is visible.
    void editPrintInfo(bool shown, const QString &undoName, const std::function<void(CLVPrintInfo &)> &change);
    void printerNamePopupAction();
    void paperNamePopupAction();
    void scaleFactorAction(double percent);
    void marginAction(Side side);
    static void setPInfoMargin(CLVPrintInfo &info, Side side, double margin);
    [[nodiscard]] static double pInfoDefaultMargin(const CLVPrintInfo &info, Side side);
    void pageSizeAction(bool width);
    void previewPageNumberStepperAction(int value);
    void warnSettingPaperSize();
    void nameUndoStep(const QString &undoName);

    std::optional<QString> listsPrinterName_;
    QStringList printerNames_;
    QStringList paperNames_;
    QTimer *redrawTimer_ = nullptr;
    bool redrawPending_ = false;
    int previewDraws_ = 0;
    bool warnedPaperSize_ = false;
    QComboBox *printerNamePopup_ = nullptr;
    QComboBox *paperNamePopup_ = nullptr;
    QComboBox *orientationPopup_ = nullptr;
    QLineEdit *leftMargin_ = nullptr;
    QLineEdit *rightMargin_ = nullptr;
    QLineEdit *topMargin_ = nullptr;
    QLineEdit *bottomMargin_ = nullptr;
    QLineEdit *scaleFactor_ = nullptr;
    QSlider *scaleFactorSlider_ = nullptr;
    QLineEdit *widthPageSize_ = nullptr;
    QLineEdit *heightPageSize_ = nullptr;
    QSpinBox *previewPageStepper_ = nullptr;
    QLineEdit *pageNumber_ = nullptr;
    QLineEdit *pageOf_ = nullptr;
    CLVPageView *pageView_ = nullptr;
};

} // namespace velloran
