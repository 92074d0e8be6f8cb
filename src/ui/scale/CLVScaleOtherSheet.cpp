/*
 * Calculates between paper lengths and real lengths through one ratio, and hands that ratio to a
 * callback on Apply. The text of the fields is the working state: ratio() and the actions parse it
 * again whenever they need a number, and only the unit indexes and digit counts are held beside
 * it. runScaleOther fills the controls from the document, then user edits go to small actions that
 * recompute the dependent fields. Ratio, unit and named scale changes meet in ratioFieldsAction,
 * which refreshes both sides. The document is held weakly, so it may go away while the sheet is
 * up.
 */
#include "ui/scale/CLVScaleOtherSheet.h"

#include "foundation/CLVUnits.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "ui/ControlTouches.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/scale/SheetReturnKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Magnitudes below this are taken as zero: nothing is divided by them.
constexpr double kScaleOtherZero = 1e-15;
// A ratio this close to the drawing's factor changes nothing.
constexpr double kScaleOtherSameFactor = 1e-6;
// Factors at or below this are shown as 1 : 1, since their reciprocal would be too large to be a
// useful ratio.
constexpr double kScaleOtherSmallFactor = 1e-10;
// Also the digits used for the ratio fields. The ratio is parsed back from their text, so rounding
// there goes into the results.
constexpr int kScaleOtherMaxDigits = 9;
constexpr int kScaleOtherStartDigits = 3;

const QString kScaleOtherOne = QStringLiteral("1.0");

QString scaleOtherNumber(int digits, double value)
{
    NumberFormatter formatter;
    CLVUnits::updateFormatter(formatter, digits);
    return formattedNumberString(formatter, value);
}

// The target unit does the converting and takes the source unit as its argument: 24 from inches to
// feet gives 2.
double scaleOtherConvert(double value, int fromUnits, int toUnits)
{
    return CLVUnits::unitsFromIndex(toUnits).convertDoubleFromUnits(value, CLVUnits::unitsFromIndex(fromUnits));
}

// Selects by title, so separators in the popup do not matter. An unknown title leaves the
// selection as it was, and the blocker keeps the change from being signalled.
void scaleOtherSelect(QComboBox *popup, const QString &title)
{
    const QSignalBlocker blocker(popup);
    const int index = popup->findText(title);
    if (index >= 0)
        popup->setCurrentIndex(index);
}

QLineEdit *scaleOtherField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(90);
    return field;
}

} // namespace


CLVScaleOtherSheet::CLVScaleOtherSheet(QWidget *window, Applier applier, std::function<void()> beep)
    : QDialog(window), applier_(std::move(applier)), beep_(std::move(beep))
{
    setObjectName(QStringLiteral("CLVScaleOther"));
    setWindowModality(Qt::WindowModal);
    // Built once; the number fields stay empty until runScaleOther loads them.
    buildControls();
}

void CLVScaleOtherSheet::buildControls()
{
    fromField_ = scaleOtherField(this);
    toField_ = scaleOtherField(this);
    commonScalesPopup_ = new QComboBox(this);
    auto *ratioRow = new QHBoxLayout;
    ratioRow->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Scale:")), this));
    ratioRow->addWidget(fromField_);
    ratioRow->addWidget(new QLabel(QStringLiteral(":"), this));
    ratioRow->addWidget(toField_);
    ratioRow->addWidget(commonScalesPopup_);

    // Builds one side of the sheet. The control pointers come in by reference, so the same code
    // fills the members of both sides. The last row holds results that follow from the other
    // side's size: required paper in the print box, available area in the project box.
    const auto makeSide = [this](const QString &title, QComboBox *&units, QLineEdit *&measurement,
                                 QLineEdit *&width, QLineEdit *&height, const QString &otherTitle,
                                 QLineEdit *&otherWidth, QLineEdit *&otherHeight, QSpinBox *&precision) {
        auto *box = new QGroupBox(clvLocalizedString(title), this);
        auto *grid = new QGridLayout(box);
        units = new QComboBox(box);
        units->addItems(CLVUnits::namesOfAllUnits());
        measurement = scaleOtherField(box);
        width = scaleOtherField(box);
        height = scaleOtherField(box);
        otherWidth = scaleOtherField(box);
        otherHeight = scaleOtherField(box);
        precision = new QSpinBox(box);
        precision->setRange(0, kScaleOtherMaxDigits);
        grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Units:")), box), 0, 0);
        grid->addWidget(units, 0, 1, 1, 2);
        grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Measurement:")), box), 1, 0);
        grid->addWidget(measurement, 1, 1);
        grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Width, Height:")), box), 2, 0);
        grid->addWidget(width, 2, 1);
        grid->addWidget(height, 2, 2);
        grid->addWidget(new QLabel(clvLocalizedString(otherTitle), box), 3, 0);
        grid->addWidget(otherWidth, 3, 1);
        grid->addWidget(otherHeight, 3, 2);
        grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Precision:")), box), 4, 0);
        grid->addWidget(precision, 4, 1);
        return box;
    };
    QGroupBox *printBox = makeSide(QStringLiteral("Print and Display"), printUnitsPopup_, printMeasurement_,
                                   printWidth_, printHeight_, QStringLiteral("Required:"), requiredWidth_,
                                   requiredHeight_, printPrecision_);
    QGroupBox *projectBox = makeSide(QStringLiteral("Project"), projectUnitsPopup_, projectMeasurement_,
                                     projectWidth_, projectHeight_, QStringLiteral("Available:"), availableWidth_,
                                     availableHeight_, projectPrecision_);
    auto *sides = new QHBoxLayout;
    sides->addWidget(printBox);
    sides->addWidget(projectBox);

    rescaleBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Rescale graphics")), this);
    auto *buttons = new QDialogButtonBox(this);
    applyButton_ = buttons->addButton(clvLocalizedString(QStringLiteral("Apply")), QDialogButtonBox::ApplyRole);
    cancelButton_ = buttons->addButton(clvLocalizedString(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(rescaleBox_);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ratioRow);
    layout->addLayout(sides);
    layout->addLayout(bottom);

    for (QLineEdit *field : {fromField_, toField_}) {
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            if (takeLineEditEdit(field))
                ratioFieldsAction();
        });
    }
    // The inner lambda copies field and action, because it outlives this function. The required
    // and available fields get no action; they are written by the calculations.
    const auto onEdit = [this](QLineEdit *field, auto action) {
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (takeLineEditEdit(field))
                action();
        });
    };
    onEdit(printMeasurement_, [this] { printMeasurementAction(); });
    onEdit(projectMeasurement_, [this] { projectMeasurementAction(); });
    // A paper size drives the project area it covers, and a project size drives the paper it
    // requires, so each size field is paired with a result in the other box.
    onEdit(printWidth_, [this] { printSizeAction(printWidth_, availableWidth_); });
    onEdit(printHeight_, [this] { printSizeAction(printHeight_, availableHeight_); });
    onEdit(projectWidth_, [this] { projectSizeAction(projectWidth_, requiredWidth_); });
    onEdit(projectHeight_, [this] { projectSizeAction(projectHeight_, requiredHeight_); });
    connect(printUnitsPopup_, &QComboBox::activated, this, [this] { printUnitsAction(); });
    connect(projectUnitsPopup_, &QComboBox::activated, this, [this] { projectUnitsAction(); });
    connect(commonScalesPopup_, &QComboBox::activated, this, [this] { commonScalesAction(); });
    // valueChanged also fires when code sets the value, unlike activated on the popups. That is
    // why runScaleOther blocks the steppers while it resets them.
    connect(printPrecision_, &QSpinBox::valueChanged, this, [this] { printPrecisionAction(); });
    connect(projectPrecision_, &QSpinBox::valueChanged, this, [this] { projectPrecisionAction(); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { applyAction(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void CLVScaleOtherSheet::keyPressEvent(QKeyEvent *event)
{
    // Left to QDialog, Return would click the default button, which can be Apply.
    if (!sheetFieldTakesReturn(*this, event))
        QDialog::keyPressEvent(event);
}

double CLVScaleOtherSheet::drawingFactor() const
{
    // Locked on each call, so a document that has gone away gives 1 like a missing layer.
    const std::shared_ptr<CLVDocument> document = document_.lock();
    const CLVLayer *layer = document ? document->activeLayer() : nullptr;
    return layer ? layer->clvScale().scaleScale() : 1;
}

// Real length over paper length, without sign: fields of 2 and 96 give 48. A left field of about
// zero gives 1 instead of a division, so callers that must refuse it test that field themselves.
double CLVScaleOtherSheet::ratio() const
{
    const double from = doubleValueOfLineEdit(fromField_);
    return std::abs(from) > kScaleOtherZero ? std::abs(doubleValueOfLineEdit(toField_) / from) : 1;
}

// Changes the unit only; callers apply the ratio. It depends on the held indexes, which must match
// the units the fields are currently written in.
double CLVScaleOtherSheet::printToProject(double value) const
{
    return scaleOtherConvert(value, printHoldUnitsIndex_, projectHoldUnitsIndex_);
}

double CLVScaleOtherSheet::projectToPrint(double value) const
{
    return scaleOtherConvert(value, projectHoldUnitsIndex_, printHoldUnitsIndex_);
}

// The value is rounded to this side's digits as it is written, and later calculations read the
// rounded text: with three digits, a third becomes 0.333.
void CLVScaleOtherSheet::showPrint(QLineEdit *field, double value)
{
    field->setText(scaleOtherNumber(printFractionDigits_, value));
}

void CLVScaleOtherSheet::showProject(QLineEdit *field, double value)
{
    field->setText(scaleOtherNumber(projectFractionDigits_, value));
}

void CLVScaleOtherSheet::runScaleOther(const std::shared_ptr<CLVDocument> &document, int printUnits)
{
    // Set before drawingFactor() is called, which reads the document through this member.
    document_ = document;
    const CLVLayer *layer = document ? document->activeLayer() : nullptr;
    const double factor = std::abs(drawingFactor());
    const int projectUnits = layer ? layer->clvScale().units().units() : kUnitsInches;

    {
        // Without the blockers, setValue would run the precision actions on fields that are not
        // loaded yet.
        const QSignalBlocker printBlocker(printPrecision_);
        const QSignalBlocker projectBlocker(projectPrecision_);
        printFractionDigits_ = projectFractionDigits_ = kScaleOtherStartDigits;
        printPrecision_->setValue(printFractionDigits_);
        projectPrecision_->setValue(projectFractionDigits_);
    }
    commonScalesPopup_->clear();
    QStringList names = CLVScale::namesOfAllScales();
    names.removeAll(CLVScale::nameForWorksheetScale());
    commonScalesPopup_->addItems(names);
    // The popup was just cleared, so positions in names are also popup positions. The separator
    // goes after the unnamed entry, and is left out when nothing follows it.
    const int other = names.indexOf(CLVScale::nameForUnnamedScale());
    if (other >= 0 && other + 1 < names.size())
        commonScalesPopup_->insertSeparator(other + 1);
    scaleOtherSelect(commonScalesPopup_, CLVScale::nameFromScale(factor));
    scaleOtherSelect(projectUnitsPopup_, CLVUnits::unitNameFromIndex(projectUnits, true));
    scaleOtherSelect(printUnitsPopup_, CLVUnits::unitNameFromIndex(printUnits, true));
    // The held units must be in place before printToProject is used below.
    printHoldUnitsIndex_ = printUnits;
    projectHoldUnitsIndex_ = projectUnits;

    resetRatioFields(factor);
    printMeasurement_->setText(kScaleOtherOne);
    // One print unit on paper, as a real length: at factor 48 with inches against feet, 48 inches
    // are shown as 4.
    showProject(projectMeasurement_, printToProject(factor));
    const Size drawing = document ? document->documentSize() : Size{};
    const CLVUnits print = CLVUnits::unitsFromIndex(printUnits);
    const CLVUnits project = CLVUnits::unitsFromIndex(projectUnits);
    showPrint(printWidth_, print.convertDoubleFromUnits(drawing.width, CLVUnits::points()));
    showPrint(printHeight_, print.convertDoubleFromUnits(drawing.height, CLVUnits::points()));
    // The required paper starts as the drawing's own size, and the available area as the project
    // size below, so the two sides agree until something is edited.
    showPrint(requiredWidth_, print.convertDoubleFromUnits(drawing.width, CLVUnits::points()));
    showPrint(requiredHeight_, print.convertDoubleFromUnits(drawing.height, CLVUnits::points()));
    showProject(projectWidth_, project.convertDoubleFromUnits(drawing.width * factor, CLVUnits::points()));
    showProject(projectHeight_, project.convertDoubleFromUnits(drawing.height * factor, CLVUnits::points()));
    showProject(availableWidth_, project.convertDoubleFromUnits(drawing.width * factor, CLVUnits::points()));
    showProject(availableHeight_, project.convertDoubleFromUnits(drawing.height * factor, CLVUnits::points()));
    syncScaleOther();
    // Returns at once; the rest happens in the actions.
    open();
}

// Writes the factor so that one side is 1.0 and the other at least 1: 48 becomes 1.0 and 48, while
// 0.25 becomes 4 and 1.0. Exactly 1, zero and tiny factors end in the last branch as 1 : 1.
void CLVScaleOtherSheet::resetRatioFields(double factor)
{
    factor = std::abs(factor);
    if (factor > 1) {
        fromField_->setText(kScaleOtherOne);
        toField_->setText(scaleOtherNumber(kScaleOtherMaxDigits, factor));
    } else if (factor > kScaleOtherSmallFactor && factor < 1) {
        fromField_->setText(scaleOtherNumber(kScaleOtherMaxDigits, 1 / factor));
        toField_->setText(kScaleOtherOne);
    } else {
        fromField_->setText(kScaleOtherOne);
        toField_->setText(kScaleOtherOne);
    }
}

// Makes Apply the default button only while it would change the drawing; it is not disabled
// otherwise. The left field is tested apart because ratio() answers 1 for zero there, which would
// look like a change on a drawing at 48.
void CLVScaleOtherSheet::syncScaleOther()
{
    const double from = doubleValueOfLineEdit(fromField_);
    const bool changes = std::abs(from) > kScaleOtherZero && std::abs(ratio() - drawingFactor()) > kScaleOtherSameFactor;
    applyButton_->setDefault(changes);
}

// The central recalculation. The print and project sizes are kept as inputs, and the sample and
// the results are derived from them. With inches against feet at 48, a paper width of 10 makes 480
// inches, so 40 is available, and a project width of 80 makes 960 inches, so 20 of paper are
// required. A zero left field is refused by returning to the drawing's factor, with the sizes
// untouched.
void CLVScaleOtherSheet::ratioFieldsAction()
{
    if (std::abs(doubleValueOfLineEdit(fromField_)) < kScaleOtherZero) {
        beepThrough(beep_);
        resetRatioFields(drawingFactor());
        syncScaleOther();
        return;
    }
    const double r = ratio();
    scaleOtherSelect(commonScalesPopup_, CLVScale::nameFromScale(r));
    printMeasurement_->setText(kScaleOtherOne);
    showProject(projectMeasurement_, printToProject(r));
    showProject(availableWidth_, printToProject(doubleValueOfLineEdit(printWidth_) * r));
    showProject(availableHeight_, printToProject(doubleValueOfLineEdit(printHeight_) * r));
    showPrint(requiredWidth_, projectToPrint(doubleValueOfLineEdit(projectWidth_) / r));
    showPrint(requiredHeight_, projectToPrint(doubleValueOfLineEdit(projectHeight_) / r));
    syncScaleOther();
}

// Carries the paper sample to the project side: 2 inches at 48 are 96 inches, shown as 8 in feet.
void CLVScaleOtherSheet::printMeasurementAction()
{
    const double measurement = doubleValueOfLineEdit(printMeasurement_);
    if (std::abs(doubleValueOfLineEdit(fromField_)) < kScaleOtherZero || std::abs(measurement) < kScaleOtherZero) {
        beepThrough(beep_);
        resetRatioFields(drawingFactor());
        return;
    }
    showProject(projectMeasurement_, printToProject(std::abs(measurement * ratio())));
}

// The inverse of printMeasurementAction: 12 feet at 48 are 144 / 48, or 3 inches on paper.
void CLVScaleOtherSheet::projectMeasurementAction()
{
    const double measurement = doubleValueOfLineEdit(projectMeasurement_);
    if (std::abs(doubleValueOfLineEdit(fromField_)) < kScaleOtherZero || std::abs(measurement) < kScaleOtherZero) {
        beepThrough(beep_);
        resetRatioFields(drawingFactor());
        return;
    }
    showPrint(printMeasurement_, projectToPrint(std::abs(measurement / ratio())));
}

// Reads a size for the two size actions. On a refusal it writes 1.0 into the field and returns 1,
// so that the caller's result agrees with what the field then shows.
double CLVScaleOtherSheet::sizeFieldValue(QLineEdit *field)
{
    const double value = doubleValueOfLineEdit(field);
    if (std::abs(doubleValueOfLineEdit(fromField_)) < kScaleOtherZero || std::abs(value) < kScaleOtherZero) {
        beepThrough(beep_);
        field->setText(kScaleOtherOne);
        return 1;
    }
    return value;
}

void CLVScaleOtherSheet::printSizeAction(QLineEdit *field, QLineEdit *available)
{
    const double value = sizeFieldValue(field);
    showProject(available, printToProject(ratio() * std::abs(value)));
}

void CLVScaleOtherSheet::projectSizeAction(QLineEdit *field, QLineEdit *required)
{
    const double value = sizeFieldValue(field);
    showPrint(required, projectToPrint(value / ratio()));
}

// The size is a fixed length, so its number is converted: 24 inches become 2 when feet are chosen.
// An unchanged unit returns early, which spares the fields another rounding.
void CLVScaleOtherSheet::printUnitsAction()
{
    const int chosen = CLVUnits::unitsIndexFromString(printUnitsPopup_->currentText(), true);
    if (chosen == printHoldUnitsIndex_)
        return;
    showPrint(printWidth_, scaleOtherConvert(doubleValueOfLineEdit(printWidth_), printHoldUnitsIndex_, chosen));
    showPrint(printHeight_, scaleOtherConvert(doubleValueOfLineEdit(printHeight_), printHoldUnitsIndex_, chosen));
    // Replaced only after both sizes are converted, since the conversion needs the old unit, and
    // before ratioFieldsAction, which converts with the new one.
    printHoldUnitsIndex_ = chosen;
    ratioFieldsAction();
}

void CLVScaleOtherSheet::projectUnitsAction()
{
    const int chosen = CLVUnits::unitsIndexFromString(projectUnitsPopup_->currentText(), true);
    if (chosen == projectHoldUnitsIndex_)
        return;
    showProject(projectWidth_,
                scaleOtherConvert(doubleValueOfLineEdit(projectWidth_), projectHoldUnitsIndex_, chosen));
    showProject(projectHeight_,
                scaleOtherConvert(doubleValueOfLineEdit(projectHeight_), projectHoldUnitsIndex_, chosen));
    // As on the print side, this switches between converting the sizes and recalculating. The
    // ratio itself has no unit and stays as it is.
    projectHoldUnitsIndex_ = chosen;
    ratioFieldsAction();
}

void CLVScaleOtherSheet::commonScalesAction()
{
    const QString title = commonScalesPopup_->currentText();
    // The unnamed entry stands for no factor, so picking it is refused and the popup returns to
    // the name that fits the current ratio.
    if (title == CLVScale::nameForUnnamedScale()) {
        const bool noFrom = std::abs(doubleValueOfLineEdit(fromField_)) <= kScaleOtherZero;
        scaleOtherSelect(commonScalesPopup_, CLVScale::nameFromScale(noFrom ? 1 : ratio()));
        beepThrough(beep_);
    } else {
        // The chosen scale goes through the ratio fields, since ratioFieldsAction takes its
        // numbers from there.
        resetRatioFields(CLVScale::scaleFromName(title));
        ratioFieldsAction();
    }
    syncScaleOther();
}

void CLVScaleOtherSheet::refreshSizesFromPrecision()
{
    const double to = doubleValueOfLineEdit(toField_);
    // Falls back to 1 when the ratio is about zero, as k is a divisor below.
    double k = std::abs(to) > kScaleOtherZero ? ratio() : 1;
    if (k < kScaleOtherZero)
        k = 1;
    showProject(availableWidth_, printToProject(doubleValueOfLineEdit(printWidth_)) * k);
    showProject(availableHeight_, printToProject(doubleValueOfLineEdit(printHeight_)) * k);
    showPrint(requiredWidth_, projectToPrint(doubleValueOfLineEdit(projectWidth_)) / k);
    showPrint(requiredHeight_, projectToPrint(doubleValueOfLineEdit(projectHeight_)) / k);
}

void CLVScaleOtherSheet::printPrecisionAction()
{
    // The new digit count must be stored before the fields are written, because showPrint reads
    // it.
    printFractionDigits_ = std::clamp(printPrecision_->value(), 0, kScaleOtherMaxDigits);
    // Parsed from the field and written back, so digits dropped by a lower precision do not return
    // with a higher one: 3.142 at two digits becomes 3.14 and stays so.
    showPrint(printWidth_, doubleValueOfLineEdit(printWidth_));
    showPrint(printHeight_, doubleValueOfLineEdit(printHeight_));
    // Results on both sides are computed again, as the rounded paper sizes are the input of the
    // available area.
    refreshSizesFromPrecision();
}

void CLVScaleOtherSheet::projectPrecisionAction()
{
    projectFractionDigits_ = std::clamp(projectPrecision_->value(), 0, kScaleOtherMaxDigits);
    showProject(projectWidth_, doubleValueOfLineEdit(projectWidth_));
    showProject(projectHeight_, doubleValueOfLineEdit(projectHeight_));
    refreshSizesFromPrecision();
    const double to = doubleValueOfLineEdit(toField_);
    const double k = std::abs(to) > kScaleOtherZero && ratio() >= kScaleOtherZero ? ratio() : 1;
    // The project sample is derived again from the paper sample instead of being reformatted, so a
    // higher precision brings out more of its digits.
    showProject(projectMeasurement_, printToProject(doubleValueOfLineEdit(printMeasurement_)) * k);
}

void CLVScaleOtherSheet::applyAction()
{
    const std::shared_ptr<CLVDocument> document = document_.lock();
    const double from = doubleValueOfLineEdit(fromField_);
    // The same test as in syncScaleOther. An unchanged ratio skips the applier even when rescaling
    // is ticked, and so does a document that has gone away; the sheet closes in these cases too.
    if (document && applier_ && std::abs(from) > kScaleOtherZero
        && std::abs(ratio() - drawingFactor()) > kScaleOtherSameFactor)
        applier_(document, ratio(), rescaleBox_->isChecked());
    accept();
}

} // namespace velloran
