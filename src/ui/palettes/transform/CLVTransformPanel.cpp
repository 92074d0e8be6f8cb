/*
 * Runs a window-modal sheet that edits one affine transform through sliders and fields showing it
 * as scale, rotation, offsets and raw matrix cells. A control's action hands applyEdit a small
 * change to the transform; applyEdit passes the result to the host, keeps it in transform_ and
 * redraws the controls from it. The controls therefore hold no state of their own: transform_ is
 * what they show, in the host's units and angle format. Opening the sheet sets the slider ranges
 * before the values and keeps a copy of the transform, which Cancel hands back to the host and
 * Done drops.
 */
#include "ui/palettes/transform/CLVTransformPanel.h"

#include "foundation/CLVAngleFormat.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PlaneGeometry.h"
#include "platform/UndoManager.h"
#include "ui/ControlTouches.h"
#include "ui/palettes/transform/TransformSheetHost.h"
#include "ui/palettes/transform/TransformSheetRanges.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/panels/PanelControlValues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// The English text is itself the lookup key, for labels and undo names alike, so rewording a
// caption here also changes which localized string is looked up.
QString transformSheetWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

// The scale field's own patterns: two decimals above 200 %, three below.
NumberFormatter transformSheetScaleFormatter(double scale)
{
    // The scale comes in as a ratio, but the number formatted is the percentage: a scale of 2.5
    // shows as 250.00, a scale of 0.5 as 50.000. Exactly 2 still takes three decimals.
    NumberFormatter formatter;
    formatter.format = scale > 2 ? QStringLiteral("#0.00") : QStringLiteral("#0.000");
    formatter.usesGroupingSeparator = false;
    formatter.decimalSeparator = localeDecimalSeparator();
    return formatter;
}

} // namespace

// Only builds the controls. Their ranges and values depend on the host and the transform, so they
// wait for runTransformPanel.
CLVTransformPanel::CLVTransformPanel(QWidget *parent, std::function<void()> beep) : QDialog(parent), beep_(std::move(beep))
{
    setObjectName(QString::fromLatin1(kTransformPanelAutosaveName));
    setWindowTitle(transformSheetWord("Shape Transform"));
    makeControls();
}

CLVTransformPanel::~CLVTransformPanel() = default;

void CLVTransformPanel::makeControls()
{
    titleField_ = new QLabel(transformSheetWord("Shape Transform"), this);
    auto *grid = new QGridLayout;
    // Captured by reference, so each addRow call continues below the one before; the order of the
    // calls is the order of the rows on the sheet.
    int row = 0;
    // Each quantity's slider and field share its action.
    const auto addRow = [this, grid, &row](const char *label, CLVDoubleSlider *&slider, QLineEdit *&field,
                                           void (CLVTransformPanel::*action)(double)) {
        // The slider and field parameters are references to the panel's members, so these
        // assignments fill in the pointers that syncTransformPanel uses later.
        slider = new CLVDoubleSlider(this);
        slider->setOrientation(Qt::Horizontal);
        slider->setMinimumWidth(160);
        field = new QLineEdit(this);
        field->setFixedWidth(72);
        slider->setMoveHandler([this, action](double value) { (this->*action)(value); });
        QLineEdit *entered = field;
        // Qt sends editingFinished when the field loses focus as well as on Return, so the action
        // runs only if takeLineEditEdit reports an edit to take. The lambda outlives addRow and
        // therefore holds the field pointer and the action by value.
        connect(field, &QLineEdit::editingFinished, this, [this, entered, action] {
            if (takeLineEditEdit(entered))
                (this->*action)(doubleValueOfLineEdit(entered));
        });
        grid->addWidget(new QLabel(transformSheetWord(label), this), row, 0);
        grid->addWidget(slider, row, 1);
        // The row number advances only with the third cell, which keeps label, slider and field on
        // one line.
        grid->addWidget(field, row++, 2);
    };
    addRow("Scale", scaleSlider_, scaleField_, &CLVTransformPanel::scaleTransformAction);
    addRow("Rotation", rotateSlider_, rotateField_, &CLVTransformPanel::rotateTransformAction);
    addRow("Along", alongSlider_, alongField_, &CLVTransformPanel::alongTransformAction);
    addRow("Offset", offSlider_, offField_, &CLVTransformPanel::offTransformAction);
    addRow("m11", m11Slider_, m11Field_, &CLVTransformPanel::m11TransformAction);
    addRow("m12", m12Slider_, m12Field_, &CLVTransformPanel::m12TransformAction);
    addRow("m21", m21Slider_, m21Field_, &CLVTransformPanel::m21TransformAction);
    addRow("m22", m22Slider_, m22Field_, &CLVTransformPanel::m22TransformAction);

    flipButton_ = new QPushButton(transformSheetWord("Flip"), this);
    clearButton_ = new QPushButton(transformSheetWord("Clear"), this);
    rescaleButton_ = new QPushButton(transformSheetWord("Rescale"), this);
    cancelButton_ = new QPushButton(transformSheetWord("Cancel"), this);
    doneButton_ = new QPushButton(transformSheetWord("Done"), this);
    // Return in a field enters its value; only a click ends the sheet.
    for (QPushButton *button : {flipButton_, clearButton_, rescaleButton_, cancelButton_, doneButton_})
        button->setAutoDefault(false);
    connect(flipButton_, &QPushButton::clicked, this, [this] { flipTransformAction(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { clearTransformAction(); });
    connect(rescaleButton_, &QPushButton::clicked, this, [this] { rescaleSlidersTransformAction(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelTransformPanelAction(); });
    connect(doneButton_, &QPushButton::clicked, this, [this] { doneTransformPanelAction(); });

    auto *edits = new QHBoxLayout;
    edits->addWidget(flipButton_);
    edits->addWidget(clearButton_);
    edits->addWidget(rescaleButton_);
    edits->addStretch(1);
    auto *ends = new QHBoxLayout;
    ends->addStretch(1);
    ends->addWidget(cancelButton_);
    ends->addWidget(doneButton_);
    auto *column = new QVBoxLayout(this);
    column->addWidget(titleField_);
    column->addLayout(grid);
    column->addLayout(edits);
    column->addLayout(ends);
}

// --- running ------------------------------------------------------------------------------------

void CLVTransformPanel::runTransformPanel()
{
    // Taken before any control can act, so Cancel has the transform as it stood on opening,
    // however many edits follow.
    holdForCancel_ = transform_;
    setSliderLimits();
    syncTransformPanel();
    // Reparenting has to come before open, because setParent hides a widget. The flags are passed
    // again since setParent without them would turn the dialog into an embedded child. With no
    // host, or no window from it, the present parent stays.
    if (QWidget *window = host_ ? host_->transformSheetWindow() : nullptr; window && window != parentWidget())
        setParent(window, windowFlags());
    // Returns at once rather than waiting for the user; the sheet's outcome arrives through the
    // Done and Cancel actions.
    open();
}

void CLVTransformPanel::doneTransformPanelAction()
{
    // The edits have already reached the host one by one, so Done has nothing to apply and only
    // gives up the way back.
    holdForCancel_.reset();
    QDialog::accept();
}

void CLVTransformPanel::cancelTransformPanelAction()
{
    if (holdForCancel_ && host_)
        host_->applyTransform(*holdForCancel_);
    holdForCancel_.reset();
    // The base class is called by name because this class's reject leads back here; a plain
    // reject() would recurse without end.
    QDialog::reject();
}

// Qt calls this for Escape and for closing the dialog's window, so both restore the held transform
// just as the Cancel button does.
void CLVTransformPanel::reject()
{
    cancelTransformPanelAction();
}

// --- actions --------------------------------------------------------------------------------------


void CLVTransformPanel::applyEdit(const char *undoName, const TransformEdit &edit)
{
    if (!host_) {
        beepThrough(beep_);
        return;
    }
    // The edit works on a copy, so transform_ keeps the previous value until the host has been
    // given the new one.
    AffineTransform edited = transform_;
    edit(edited, *host_);
    host_->applyTransform(edited);
    if (UndoManager *undo = host_->transformUndoManager())
        undo->setActionName(transformSheetWord(undoName));
    transform_ = edited;
    // Every control is refreshed, not just the one used, because the quantities overlap: changing
    // m11 can also move the derived scale and rotation.
    syncTransformPanel();
}

void CLVTransformPanel::scaleTransformAction(double percent)
{
    applyEdit("Change Arrow Size",
              [percent](AffineTransform &t, const TransformSheetHost &) { t = transformWithScalePercent(t, percent); });
}

void CLVTransformPanel::rotateTransformAction(double angle)
{
    // The angle arrives in the host's display unit and is turned into degrees here;
    // syncTransformPanel makes the opposite conversion.
    applyEdit("Change Arrow Rotation", [angle](AffineTransform &t, const TransformSheetHost &host) {
        t = transformWithRotationDegrees(t, host.fineScaleAngleFormat().degreesFromScaledAngle(angle));
    });
}

void CLVTransformPanel::alongTransformAction(double length)
{
    if (!enableAlong_) {
        beepThrough(beep_);
        return;
    }
    applyEdit("Change Arrow Along",
              [length](AffineTransform &t, const TransformSheetHost &host) { t.tX = host.scaleFromTargetUnits(length); });
}

void CLVTransformPanel::offTransformAction(double length)
{
    applyEdit("Change Arrow Offset",
              [length](AffineTransform &t, const TransformSheetHost &host) { t.tY = host.scaleFromTargetUnits(length); });
}

void CLVTransformPanel::m11TransformAction(double percent)
{
    applyEdit("Change Arrow m11", [percent](AffineTransform &t, const TransformSheetHost &) { t.m11 = percent / 100; });
}

void CLVTransformPanel::m12TransformAction(double angle)
{
    applyEdit("Change Arrow m12", [angle](AffineTransform &t, const TransformSheetHost &host) {
        // The cell holds a slope while the control shows its angle, so 45 degrees stores 1. Since
        // the display goes back through atan, an entry of 135 degrees stores -1 and reads as -45.
        t.m12 = std::tan(host.fineScaleAngleFormat().radiansFromScaledAngle(angle));
    });
}

void CLVTransformPanel::m21TransformAction(double angle)
{
    applyEdit("Change Arrow m21", [angle](AffineTransform &t, const TransformSheetHost &host) {
        t.m21 = std::tan(host.fineScaleAngleFormat().radiansFromScaledAngle(angle));
    });
}

void CLVTransformPanel::m22TransformAction(double percent)
{
    applyEdit("Change Arrow m22", [percent](AffineTransform &t, const TransformSheetHost &) { t.m22 = percent / 100; });
}

void CLVTransformPanel::flipTransformAction()
{
    // Only the sign of m11 changes, so a second flip undoes the first; an m11 of 100 % then shows
    // as -100 %.
    applyEdit("Flip Arrow", [](AffineTransform &t, const TransformSheetHost &) { t.m11 = -t.m11; });
}

void CLVTransformPanel::clearTransformAction()
{
    applyEdit("Change Clear Arrow Transform",
              [](AffineTransform &t, const TransformSheetHost &) { t = AffineTransform::identity(); });
    // applyEdit has already refreshed the controls, but against the ranges of the old transform.
    // The ranges are worked out again for the identity and the values set once more within them.
    // Without a host applyEdit has only beeped, and nothing is left to do.
    if (host_) {
        setSliderLimits();
        syncTransformPanel();
    }
}

void CLVTransformPanel::rescaleSlidersTransformAction()
{
    // Ranges are not adjusted by ordinary edits, so this is how the user gets sliders fitted to
    // the current transform. The transform itself is left alone.
    setSliderLimits();
    syncTransformPanel();
}

// --- showing --------------------------------------------------------------------------------------

void CLVTransformPanel::syncTransformPanel()
{
    if (!host_)
        return;
    const CLVAngleFormat &angles = host_->fineScaleAngleFormat();
    const NumberFormatter &percent = host_->panelTargetPercentFormatter();
    const NumberFormatter &angle = host_->panelTargetAngleFormatter();
    const NumberFormatter &length = host_->panelTargetFormatter();
    const AffineTransform &t = transform_;

    const double scale = derivedTransformScale(t);
    scaleSlider_->setDoubleValue(100 * scale);
    // The two formatters expect different inputs: the field's own pattern prints the percentage as
    // given, while the host's percent formatter is handed the bare ratio. Swapping the arguments
    // would put the field off by a factor of 100.
    showFieldText(scaleField_, scaleFieldFormatter_ ? formattedNumberString(*scaleFieldFormatter_, 100 * scale)
                                                    : formattedNumberString(percent, scale));
    const double rotation = angles.scaledAngleWithDegrees(transformScalesAndRotation(t).rotationDegrees);
    rotateSlider_->setDoubleValue(rotation);
    showFieldText(rotateField_, formattedNumberString(angle, rotation));
    const double offset = host_->scaleToTargetUnits(t.tY);
    offSlider_->setDoubleValue(offset);
    showFieldText(offField_, formattedNumberString(length, offset));
    if (enableAlong_) {
        const double along = host_->scaleToTargetUnits(t.tX);
        alongSlider_->setDoubleValue(along);
        showFieldText(alongField_, formattedNumberString(length, along));
    } else {
        // A disabled Along shows zero whatever t.tX holds; the stored value stays in the transform
        // and is not cleared.
        alongSlider_->setDoubleValue(0);
        showFieldText(alongField_, QStringLiteral("0.0"));
    }
    alongSlider_->setEnabled(enableAlong_);
    alongField_->setEnabled(enableAlong_);
    m11Slider_->setDoubleValue(100 * t.m11);
    showFieldText(m11Field_, formattedNumberString(percent, t.m11));
    const double m12 = angles.scaledAngleWithRadians(std::atan(t.m12));
    m12Slider_->setDoubleValue(m12);
    showFieldText(m12Field_, formattedNumberString(angle, m12));
    const double m21 = angles.scaledAngleWithRadians(std::atan(t.m21));
    m21Slider_->setDoubleValue(m21);
    showFieldText(m21Field_, formattedNumberString(angle, m21));
    m22Slider_->setDoubleValue(100 * t.m22);
    showFieldText(m22Field_, formattedNumberString(percent, t.m22));
    // An empty held title leaves the label's current text in place.
    if (!heldTitle_.isEmpty())
        titleField_->setText(heldTitle_);
}

void CLVTransformPanel::setSliderLimits()
{
    // The fine and gross variants dereference host_ without a test of their own, so they are to be
    // reached through this check.
    if (!host_)
        return;
    if (fineSliderLimits_)
        setSliderLimitsFine();
    else
        setSliderLimitsGross();
}

namespace {

void setTransformSheetLengthRange(CLVDoubleSlider *slider, const TransformSliderRange &range, const TransformSheetHost &host)
{
    slider->setDoubleRange(host.scaleToTargetUnits(range.minimum), host.scaleToTargetUnits(range.maximum));
}

void setTransformSheetAngleRange(CLVDoubleSlider *slider, const TransformSliderRange &range, const CLVAngleFormat &angles)
{
    // Radians may run against degrees' sense: the slider takes the ends in order.
    const double a = angles.scaledAngleWithDegrees(range.minimum);
    const double b = angles.scaledAngleWithDegrees(range.maximum);
    // For a format that reverses the sense, a range of -10 to 40 degrees would give 10 and -40,
    // and the slider receives -40 to 10.
    slider->setDoubleRange(std::min(a, b), std::max(a, b));
}

void applyTransformSheetRanges(const TransformSheetRanges &ranges, const TransformSheetHost &host, CLVDoubleSlider *scale,
                          CLVDoubleSlider *rotate, CLVDoubleSlider *along, CLVDoubleSlider *off, CLVDoubleSlider *m11,
                          CLVDoubleSlider *m12, CLVDoubleSlider *m21, CLVDoubleSlider *m22)
{
    const CLVAngleFormat &angles = host.fineScaleAngleFormat();
    // Scale, m11 and m22 ranges go in unconverted because those sliders work in percent, matching
    // the factor of 100 in syncTransformPanel; angles and lengths pass through the host's units.
    scale->setDoubleRange(ranges.scale.minimum, ranges.scale.maximum);
    setTransformSheetAngleRange(rotate, ranges.rotation, angles);
    setTransformSheetLengthRange(along, ranges.along, host);
    setTransformSheetLengthRange(off, ranges.offset, host);
    m11->setDoubleRange(ranges.m11.minimum, ranges.m11.maximum);
    setTransformSheetAngleRange(m12, ranges.m12, angles);
    setTransformSheetAngleRange(m21, ranges.m21, angles);
    m22->setDoubleRange(ranges.m22.minimum, ranges.m22.maximum);
}

} // namespace

void CLVTransformPanel::setSliderLimitsFine()
{
    applyTransformSheetRanges(fineTransformRanges(transform_), *host_, scaleSlider_, rotateSlider_, alongSlider_,
                         offSlider_, m11Slider_, m12Slider_, m21Slider_, m22Slider_);
}

void CLVTransformPanel::setSliderLimitsGross()
{
    applyTransformSheetRanges(coarseTransformRanges(transform_), *host_, scaleSlider_, rotateSlider_, alongSlider_,
                         offSlider_, m11Slider_, m12Slider_, m21Slider_, m22Slider_);
    // The number of decimals is settled here and not on each edit, so it holds steady during a
    // drag: set at 150 %, the field shows 250.000 at 250 % until the gross limits are next
    // computed.
    scaleFieldFormatter_ = transformSheetScaleFormatter(derivedTransformScale(transform_));
}

} // namespace velloran
