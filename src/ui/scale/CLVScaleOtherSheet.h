// The scale design sheet: a calculator for a drawing scale that is not one of the named ones. It
// sets the print and display side (lengths on paper, in the print units) against the project side
// (real lengths, in the display units): their ratio, a sample measurement on each side, the paper
// size of the drawing with the project area it covers, and a project size with the paper it would
// need. Nothing changes the drawing until Apply hands the factor to the applier (the Scale
// palette). Window-modal on the window it is made for, and reused.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace velloran {

class CLVDocument;

class CLVScaleOtherSheet final : public QDialog {
public:
    // Puts the factor on the drawing's scale, rescaling its graphics when asked.
    using Applier = std::function<void(const std::shared_ptr<CLVDocument> &document, double factor, bool rescale)>;

    // A refused entry beeps (empty: the desktop's beep).
    CLVScaleOtherSheet(QWidget *window, Applier applier, std::function<void()> beep = {});

    // Loads the sheet from the drawing (its active layer's scale and its pages) with printUnits as
    // the print side's unit index, then shows it.
    void runScaleOther(const std::shared_ptr<CLVDocument> &document, int printUnits);

    [[nodiscard]] QLineEdit *fromField() const { return fromField_; }
    [[nodiscard]] QLineEdit *toField() const { return toField_; }
    [[nodiscard]] QComboBox *commonScalesPopup() const { return commonScalesPopup_; }
    [[nodiscard]] QComboBox *printUnitsPopup() const { return printUnitsPopup_; }
    [[nodiscard]] QComboBox *projectUnitsPopup() const { return projectUnitsPopup_; }
    [[nodiscard]] QLineEdit *printMeasurementField() const { return printMeasurement_; }
    [[nodiscard]] QLineEdit *projectMeasurementField() const { return projectMeasurement_; }
    [[nodiscard]] QLineEdit *printWidthField() const { return printWidth_; }
    [[nodiscard]] QLineEdit *printHeightField() const { return printHeight_; }
    [[nodiscard]] QLineEdit *requiredWidthField() const { return requiredWidth_; }
    [[nodiscard]] QLineEdit *requiredHeightField() const { return requiredHeight_; }
    [[nodiscard]] QLineEdit *projectWidthField() const { return projectWidth_; }
    [[nodiscard]] QLineEdit *projectHeightField() const { return projectHeight_; }
    [[nodiscard]] QLineEdit *availableWidthField() const { return availableWidth_; }
    [[nodiscard]] QLineEdit *availableHeightField() const { return availableHeight_; }
    [[nodiscard]] QSpinBox *printPrecisionStepper() const { return printPrecision_; }
    [[nodiscard]] QSpinBox *projectPrecisionStepper() const { return projectPrecision_; }
    [[nodiscard]] QCheckBox *rescaleGraphicsBox() const { return rescaleBox_; }
    [[nodiscard]] QPushButton *applyButton() const { return applyButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

protected:
    // Return in a field only ends its editing; Apply stays a click away.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    // The current factor of the drawing's active layer (1 without one).
    [[nodiscard]] double drawingFactor() const;
    [[nodiscard]] double ratio() const;
    void resetRatioFields(double factor);
    void syncScaleOther();

    void ratioFieldsAction();
    void printMeasurementAction();
    void projectMeasurementAction();
    void printSizeAction(QLineEdit *field, QLineEdit *available);
    void projectSizeAction(QLineEdit *field, QLineEdit *required);
    void printUnitsAction();
    void projectUnitsAction();
    void commonScalesAction();
    void printPrecisionAction();
    void projectPrecisionAction();
    void applyAction();

    // Conversions between the two sides' units.
    [[nodiscard]] double printToProject(double value) const;
    [[nodiscard]] double projectToPrint(double value) const;
    void showPrint(QLineEdit *field, double value);
    void showProject(QLineEdit *field, double value);
    [[nodiscard]] double sizeFieldValue(QLineEdit *field);
    void refreshSizesFromPrecision();

    Applier applier_;
    const std::function<void()> beep_;
    std::weak_ptr<CLVDocument> document_;
    int printFractionDigits_ = 3;
    int projectFractionDigits_ = 3;
    int printHoldUnitsIndex_ = 0;
    int projectHoldUnitsIndex_ = 0;

    QLineEdit *fromField_ = nullptr;
    QLineEdit *toField_ = nullptr;
    QComboBox *commonScalesPopup_ = nullptr;
    QComboBox *printUnitsPopup_ = nullptr;
    QComboBox *projectUnitsPopup_ = nullptr;
    QLineEdit *printMeasurement_ = nullptr;
    QLineEdit *projectMeasurement_ = nullptr;
    QLineEdit *printWidth_ = nullptr;
    QLineEdit *printHeight_ = nullptr;
    QLineEdit *requiredWidth_ = nullptr;
    QLineEdit *requiredHeight_ = nullptr;
    QLineEdit *projectWidth_ = nullptr;
    QLineEdit *projectHeight_ = nullptr;
    QLineEdit *availableWidth_ = nullptr;
    QLineEdit *availableHeight_ = nullptr;
    QSpinBox *printPrecision_ = nullptr;
    QSpinBox *projectPrecision_ = nullptr;
    QCheckBox *rescaleBox_ = nullptr;
    QPushButton *applyButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace velloran
