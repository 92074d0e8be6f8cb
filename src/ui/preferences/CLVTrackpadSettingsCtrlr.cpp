/*
 * Builds the touch pad sheet and runs its edits on an optional working copy, which is filled at
 * opening and emptied by Apply. A control's signal goes through edit(), which changes the copy and
 * then shows the whole copy again, so the controls display the allowed value and not the one
 * typed. Showing the copy sets controls whose own signals would come back as edits; syncing_
 * breaks that loop. runTrackpadSettings has to fill the copy before anything can be edited, and
 * the delegate is written to in applyTrapadSettings alone.
 */
#include "ui/preferences/CLVTrackpadSettingsCtrlr.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "ui/preferences/SheetColorWells.h"
#include "ui/preferences/SheetNumberFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// The sliders reach 1 to 7 in tenths; the fields take 0.2 to 10.
constexpr int kTrackpadSliderTenthsLow = 10;
constexpr int kTrackpadSliderTenthsHigh = 70;

QSlider *trackpadSpeedSlider(QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    // Positions are tenths because QSlider holds integers: 25 stands for a speed of 2.5.
    slider->setRange(kTrackpadSliderTenthsLow, kTrackpadSliderTenthsHigh);
    return slider;
}

// Drops the fraction before the count is limited, so 3.7 is taken as 3. Numbers above 1000 become
// 1000 first, since converting a double too large for unsigned is undefined.
unsigned trackpadThresholdOfField(const QLineEdit *field)
{
    const double typed = sheetFieldNumber(field->text());
    return CLVTrackpadSettings::allowedThresholdCount(typed > 1000 ? 1000u : unsigned(std::floor(typed)));
}

} // namespace

CLVTrackpadSettingsCtrlr::CLVTrackpadSettingsCtrlr(CLVAppDelegate &delegate, QWidget *parent)
    : QDialog(parent), delegate_(delegate)
{
    setObjectName(QStringLiteral("CLVTrackpadSettings"));
    setWindowTitle(tr("Touch Pad Settings"));
    acceptGesturesCheckbox = new QCheckBox(tr("Accept Trackpad Gestures"), this);
    rotateGesturesCheckbox = new QCheckBox(tr("Rotate"), this);
    rSpeedTextField = new QLineEdit(this);
    rSpeedSlider = trackpadSpeedSlider(this);
    rThresholdTextbox = new QLineEdit(this);
    zoomGesturesCheckbox = new QCheckBox(tr("Zoom"), this);
    zSpeedTextField = new QLineEdit(this);
    zSpeedSlider = trackpadSpeedSlider(this);
    magnifyThresholdTextbox = new QLineEdit(this);
    expandGesturesCheckbox = new QCheckBox(tr("Expand"), this);
    eSpeedTextField = new QLineEdit(this);
    eSpeedSlider = trackpadSpeedSlider(this);
    applyButton = new QPushButton(tr("Apply"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    applyButton->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Speed"), this), 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Threshold"), this), 0, 3);
    grid->addWidget(rotateGesturesCheckbox, 1, 0);
    grid->addWidget(rSpeedSlider, 1, 1);
    grid->addWidget(rSpeedTextField, 1, 2);
    grid->addWidget(rThresholdTextbox, 1, 3);
    grid->addWidget(zoomGesturesCheckbox, 2, 0);
    grid->addWidget(zSpeedSlider, 2, 1);
    grid->addWidget(zSpeedTextField, 2, 2);
    grid->addWidget(magnifyThresholdTextbox, 2, 3);
    grid->addWidget(expandGesturesCheckbox, 3, 0);
    grid->addWidget(eSpeedSlider, 3, 1);
    grid->addWidget(eSpeedTextField, 3, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(applyButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(acceptGesturesCheckbox);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // toggled also fires when syncTrackpadSettingsSheet sets a box, hence the syncing_ test;
    // without it a refresh would call edit() and start a second refresh inside the first.
    const auto flagBox = [this](QCheckBox *box, bool CLVTrackpadSettings::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!syncing_)
                edit([field, on](CLVTrackpadSettings &settings) { settings.*field = on; });
        });
    };
    flagBox(acceptGesturesCheckbox, &CLVTrackpadSettings::gesturesOnTrackpad);
    flagBox(rotateGesturesCheckbox, &CLVTrackpadSettings::rotateOnTrackpad);
    flagBox(zoomGesturesCheckbox, &CLVTrackpadSettings::zoomOnTrackpad);
    flagBox(expandGesturesCheckbox, &CLVTrackpadSettings::expandOnTrackpad);
    // Slider and field write the same member. The field needs no syncing_ test, because
    // editingFinished comes from Return or a loss of focus and not from setText.
    const auto speed = [this](QSlider *slider, QLineEdit *field, double CLVTrackpadSettings::*value) {
        connect(slider, &QSlider::valueChanged, this, [this, value](int tenths) {
            if (!syncing_)
                edit([value, tenths](CLVTrackpadSettings &settings) { settings.*value = CLVTrackpadSettings::allowedSpeed(tenths / 10.0); });
        });
        connect(field, &QLineEdit::editingFinished, this, [this, field, value] {
            const double typed = sheetFieldNumber(field->text());
            edit([value, typed](CLVTrackpadSettings &settings) { settings.*value = CLVTrackpadSettings::allowedSpeed(typed); });
        });
    };
    speed(rSpeedSlider, rSpeedTextField, &CLVTrackpadSettings::rotateSpeedTrackpad);
    speed(zSpeedSlider, zSpeedTextField, &CLVTrackpadSettings::zoomSpeedTrackpad);
    speed(eSpeedSlider, eSpeedTextField, &CLVTrackpadSettings::expandSpeedTrackpad);
    const auto threshold = [this](QLineEdit *field, unsigned CLVTrackpadSettings::*value) {
        connect(field, &QLineEdit::editingFinished, this, [this, field, value] {
            const unsigned count = trackpadThresholdOfField(field);
            edit([value, count](CLVTrackpadSettings &settings) { settings.*value = count; });
        });
    };
    threshold(rThresholdTextbox, &CLVTrackpadSettings::rotateThresholdTrackpad);
    threshold(magnifyThresholdTextbox, &CLVTrackpadSettings::magnifyThresholdTrackpad);
    connect(applyButton, &QPushButton::clicked, this, &CLVTrackpadSettingsCtrlr::applyTrapadSettings);
    connect(cancelButton, &QPushButton::clicked, this, &CLVTrackpadSettingsCtrlr::cancelTrapadSettings);
    // No working copy exists yet, so this shows the fallback values, with every control of the
    // three gestures disabled.
    syncTrackpadSettingsSheet();
}

CLVTrackpadSettingsCtrlr::~CLVTrackpadSettingsCtrlr() = default;

void CLVTrackpadSettingsCtrlr::runTrackpadSettings(QWidget *window)
{
    // A second request while the sheet is up must not take a fresh copy, which would drop the
    // edits made so far.
    if (isVisible()) {
        raise();
        return;
    }
    working_ = delegate_.getTrackpadSettings();
    syncTrackpadSettingsSheet();
    openSheetOn(*this, window);
}

// Without a working copy, as before the first opening or after Apply, the change is not run at
// all.
void CLVTrackpadSettingsCtrlr::edit(const std::function<void(CLVTrackpadSettings &)> &change)
{
    if (!working_)
        return;
    change(*working_);
    syncTrackpadSettingsSheet();
}

void CLVTrackpadSettingsCtrlr::syncTrackpadSettingsSheet()
{
    syncing_ = true;
    acceptGesturesCheckbox->setEnabled(true);
    // The main switch only disables the other controls; their values stay in the copy and are
    // still shown.
    const bool on = working_ && working_->gesturesOnTrackpad;
    for (QWidget *control : std::initializer_list<QWidget *>{rotateGesturesCheckbox, rSpeedTextField, rSpeedSlider, rThresholdTextbox,
                                                            zoomGesturesCheckbox, zSpeedTextField, zSpeedSlider,
                                                            magnifyThresholdTextbox, expandGesturesCheckbox, eSpeedTextField,
                                                            eSpeedSlider})
        control->setEnabled(on);
    // The limited thresholds go back into the copy and not just into the fields: a held 1 becomes
    // 2 as soon as it is shown.
    if (working_) {
        CLVTrackpadSettings &settings = *working_;
        settings.rotateThresholdTrackpad = CLVTrackpadSettings::allowedThresholdCount(settings.rotateThresholdTrackpad);
        settings.magnifyThresholdTrackpad = CLVTrackpadSettings::allowedThresholdCount(settings.magnifyThresholdTrackpad);
    }
    // The fallback list is positional, so it has to follow the order of the members in
    // CLVTrackpadSettings.
    const CLVTrackpadSettings shown = working_.value_or(CLVTrackpadSettings{false, false, false, false, 2, 2, 1, 1, 1});
    acceptGesturesCheckbox->setChecked(shown.gesturesOnTrackpad);
    rotateGesturesCheckbox->setChecked(shown.rotateOnTrackpad);
    zoomGesturesCheckbox->setChecked(shown.zoomOnTrackpad);
    expandGesturesCheckbox->setChecked(shown.expandOnTrackpad);
    const auto showSpeed = [](QSlider *slider, QLineEdit *field, double speed) {
        // A speed beyond the slider's range only moves the knob to its end: 8.5 asks for 85,
        // QSlider stops at 70, and syncing_ keeps the resulting 7.0 out of the copy while the
        // field shows 8.5.
        slider->setValue(int(std::lround(speed * 10)));
        field->setText(sheetOneDecimalText(speed));
    };
    showSpeed(rSpeedSlider, rSpeedTextField, shown.rotateSpeedTrackpad);
    showSpeed(zSpeedSlider, zSpeedTextField, shown.zoomSpeedTrackpad);
    showSpeed(eSpeedSlider, eSpeedTextField, shown.expandSpeedTrackpad);
    rThresholdTextbox->setText(QString::number(shown.rotateThresholdTrackpad));
    magnifyThresholdTextbox->setText(QString::number(shown.magnifyThresholdTrackpad));
    syncing_ = false;
}

// Reads the texts directly, because a field still being edited may not have sent editingFinished
// when Apply is clicked. The limits are those of the field handlers.
void CLVTrackpadSettingsCtrlr::readFields()
{
    if (!working_)
        return;
    working_->rotateSpeedTrackpad = CLVTrackpadSettings::allowedSpeed(sheetFieldNumber(rSpeedTextField->text()));
    working_->zoomSpeedTrackpad = CLVTrackpadSettings::allowedSpeed(sheetFieldNumber(zSpeedTextField->text()));
    working_->expandSpeedTrackpad = CLVTrackpadSettings::allowedSpeed(sheetFieldNumber(eSpeedTextField->text()));
    working_->rotateThresholdTrackpad = trackpadThresholdOfField(rThresholdTextbox);
    working_->magnifyThresholdTrackpad = trackpadThresholdOfField(magnifyThresholdTextbox);
}

void CLVTrackpadSettingsCtrlr::applyTrapadSettings()
{
    if (working_) {
        readFields();
        delegate_.setTrackpadSettings(*working_);
        (void)delegate_.recordAppState(PlistValue(working_->propertyListRepresentation()),
                                       QString::fromLatin1(kTrackpadSettingsKey));
    }
    // Emptied before closing, so that a field losing focus as the sheet hides can no longer change
    // anything through edit().
    working_.reset();
    QDialog::accept();
}

void CLVTrackpadSettingsCtrlr::cancelTrapadSettings()
{
    // Named with its class because a plain reject() would reach the override below, which calls
    // this method again without end. The copy is left as it is; the next opening replaces it.
    QDialog::reject();
}

// QDialog sends Escape and the closing of the window here, so both take the path of the Cancel
// button.
void CLVTrackpadSettingsCtrlr::reject()
{
    cancelTrapadSettings();
}

} // namespace velloran
