/*
 * Builds and runs a palette that edits the fine scale of one palette at a time, the focus, and
 * copies it to others. Each control's action changes the focus's fine scale directly, then goes
 * through editedFocus, which requests a sync, refreshes the view and records the states. syncPanel
 * works the other way and fills the controls from the focus; it also runs on the fine scale change
 * notification. The popups are matched by title and not by index, so the titles put in and looked
 * up have to be made the same way.
 */
#include "ui/scale/CLVFineScalePalette.h"

#include "foundation/LocalizedStrings.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace velloran {

namespace {

const QString kFineScalePaletteName = QStringLiteral("Fine Scale");
const QString kFineScalePaletteAutosaveName = QStringLiteral("CLVFineScalePalette");
constexpr double kFineScaleMidHeight = 100;
constexpr double kFineScaleMaxHeight = 198;

// This and the next two share one signature, so that precisionFieldAction can check an entry once
// and leave only the place of storage to the caller.
void storeLengthPrecision(CLVFineScale &fineScale, std::int64_t precision)
{
    fineScale.setPrecisionFineScale(precision);
}

void storeAnglePrecision(CLVFineScale &fineScale, std::int64_t precision)
{
    fineScale.angleFormat().setPrecisionAngle(precision);
}

void storePercentPrecision(CLVFineScale &fineScale, std::int64_t precision)
{
    fineScale.setPrecisionPercent(precision);
}

// Selects by exact text; a title that is not in the list leaves the popup with no selection. The
// blocker keeps listeners from taking this for a change.
void selectFineScaleTitle(QComboBox *popup, const QString &title)
{
    const QSignalBlocker blocker(popup);
    popup->setCurrentIndex(popup->findText(title));
}

} // namespace

CLVFineScalePalette::CLVFineScalePalette(CLVPanelServices services)
    : CLVPanel(std::move(services))
{
    focus_ = this;
}

// The observer's callback holds this object, so it has to be removed before the object goes, and
// the sync manager must drop its reference too.
CLVFineScalePalette::~CLVFineScalePalette()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    syncManager().forget(this);
}

const PanelIdentity &CLVFineScalePalette::identity() const
{
    static const PanelIdentity identity{kFineScalePaletteName, 9502001, std::nullopt, kFineScaleMidHeight,
                                        kFineScaleMaxHeight, QStringLiteral("fineScalePanel.htm")};
    return identity;
}

// The guarded pointer turns null when the chosen palette is destroyed, and the focus then falls
// back to this palette. Actions ask here each time and do not keep the result.
CLVPanel *CLVFineScalePalette::focusPanel() const
{
    return focus_ ? focus_.data() : const_cast<CLVFineScalePalette *>(this);
}

// Creates the controls as children of the window, which owns them, and connects them. The popups
// are still empty and are filled in windowDidLoad.
QWidget *CLVFineScalePalette::makeWindow()
{
    auto *panel = new QWidget;
    preparePanelWindow(panel, kFineScalePaletteAutosaveName);
    panel->setWindowTitle(clvLocalizedString(kFineScalePaletteName));

    targetPopup_ = new QComboBox(panel);
    unitsPopup_ = new QComboBox(panel);
    angleFormatPopup_ = new QComboBox(panel);
    lockBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Locked")), panel);
    lengthPrecisionField_ = new QLineEdit(panel);
    anglePrecisionField_ = new QLineEdit(panel);
    percentPrecisionField_ = new QLineEdit(panel);
    allButton_ = new QPushButton(clvLocalizedString(QStringLiteral("All")), panel);
    unlockedButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Unlocked")), panel);
    visibleButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Visible")), panel);
    visibleUnlockedButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Visible Unlocked")), panel);

    auto *form = new QFormLayout;
    form->addRow(clvLocalizedString(QStringLiteral("Palette")), targetPopup_);
    form->addRow(clvLocalizedString(QStringLiteral("Units")), unitsPopup_);
    form->addRow(clvLocalizedString(QStringLiteral("Precision")), lengthPrecisionField_);
    form->addRow(clvLocalizedString(QStringLiteral("Angles")), angleFormatPopup_);
    form->addRow(clvLocalizedString(QStringLiteral("Angle Precision")), anglePrecisionField_);
    form->addRow(clvLocalizedString(QStringLiteral("Percent Precision")), percentPrecisionField_);
    form->addRow(QString(), lockBox_);
    auto *buttons = new QGridLayout;
    buttons->addWidget(allButton_, 0, 0);
    buttons->addWidget(unlockedButton_, 0, 1);
    buttons->addWidget(visibleButton_, 1, 0);
    buttons->addWidget(visibleUnlockedButton_, 1, 1);
    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The activated signal comes from the user's choice only, so filling or selecting in code does
    // not run these actions.
    QObject::connect(targetPopup_, &QComboBox::activated, this, [this](int index) { targetPopupAction(index); });
    QObject::connect(unitsPopup_, &QComboBox::activated, this, [this](int index) { unitsFineScalePopupAction(index); });
    QObject::connect(angleFormatPopup_, &QComboBox::activated, this, [this](int index) { angleFormatPopupAction(index); });
    QObject::connect(lockBox_, &QCheckBox::clicked, this, [this] { lockFineScaleCheckboxAction(); });
    // Sent on Return and also when the field loses focus, so an entry is checked and stored
    // without an explicit confirmation.
    QObject::connect(lengthPrecisionField_, &QLineEdit::editingFinished, this,
                     [this] { precisionFieldAction(lengthPrecisionField_, storeLengthPrecision); });
    QObject::connect(anglePrecisionField_, &QLineEdit::editingFinished, this,
                     [this] { precisionFieldAction(anglePrecisionField_, storeAnglePrecision); });
    QObject::connect(percentPrecisionField_, &QLineEdit::editingFinished, this,
                     [this] { precisionFieldAction(percentPrecisionField_, storePercentPrecision); });
    QObject::connect(allButton_, &QPushButton::clicked, this, [this] { applyButtonAction(true, false); });
    QObject::connect(unlockedButton_, &QPushButton::clicked, this, [this] { applyButtonAction(false, false); });
    QObject::connect(visibleButton_, &QPushButton::clicked, this, [this] { applyButtonAction(false, true); });
    QObject::connect(visibleUnlockedButton_, &QPushButton::clicked, this, [this] { applyButtonAction(false, true); });
    return panel;
}

// Needs the controls from makeWindow. The popups are filled before the first sync, because
// syncPanel can only select titles that are already listed.
void CLVFineScalePalette::windowDidLoad()
{
    buildTargetPopup();
    angleFormatPopup_->addItems(CLVAngleFormat::angleFormNames());
    for (const CLVUnits &units : CLVFineScale::allowedUnitsFineScale())
        unitsPopup_->addItem(CLVUnits::unitNameFromIndex(units.units(), true));
    focus_ = this;
    fineScaleObserver_ = NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) { syncPanel(); }, QString::fromLatin1(kFineScaleChangeNotification), nullptr, this);
    syncPanel();
}

// Lists this palette first, then a separator, then the others. With 5 palettes that makes 6 rows,
// one more than the palettes, which is the count syncPanel compares with to notice new ones.
void CLVFineScalePalette::buildTargetPopup()
{
    const QSignalBlocker blocker(targetPopup_);
    targetPopup_->clear();
    targetPopup_->addItem(panelNameForMenu());
    targetPopup_->insertSeparator(1);
    for (CLVPanel *panel : allParameterPanels()) {
        if (panel != this)
            targetPopup_->addItem(panel->panelNameForMenu());
    }
}

void CLVFineScalePalette::syncPanel()
{
    // The controls exist once the window is made (windowHasLoaded follows windowDidLoad).
    if (!targetPopup_)
        return;
    // Palettes made since the last sync join the list.
    if (targetPopup_->count() != int(allParameterPanels().size()) + 1)
        buildTargetPopup();
    // Fetched anew on each sync, so a focus that has gone away is replaced by this palette in the
    // controls as well.
    CLVPanel *focus = focusPanel();
    const CLVFineScale &fineScale = focus->fineScale();
    for (QWidget *control : std::initializer_list<QWidget *>{unitsPopup_, angleFormatPopup_, lockBox_,
                                                             lengthPrecisionField_, anglePrecisionField_,
                                                             percentPrecisionField_})
        control->setEnabled(true);
    selectFineScaleTitle(targetPopup_, focus->panelNameForMenu());
    // Checking the box in code does not send clicked, and setting a field's text does not send
    // editingFinished, so a sync cannot start an edit.
    lockBox_->setChecked(fineScale.lockedFineScale());
    selectFineScaleTitle(unitsPopup_, CLVUnits::unitNameFromIndex(fineScale.unitsFineScale().units(), true));
    lengthPrecisionField_->setText(QString::number(fineScale.precisionFineScale()));
    percentPrecisionField_->setText(QString::number(fineScale.precisionPercent()));
    anglePrecisionField_->setText(QString::number(fineScale.angleFormat().precisionAngle()));
    selectFineScaleTitle(angleFormatPopup_,
                         CLVAngleFormat::nameWithAngleForm(fineScale.angleFormat().angleForm(), true).value_or(QString()));
}

void CLVFineScalePalette::targetPopupAction(int index)
{
    const QString title = targetPopup_->itemText(index);
    // Stands if no palette bears the title. Otherwise the first palette with that title becomes
    // the focus.
    focus_ = this;
    for (CLVPanel *panel : allParameterPanels()) {
        if (panel->panelNameForMenu() == title) {
            focus_ = panel;
            break;
        }
    }
    requestSync();
}

// The common end of each edit; the fine scale has to be changed before this call, since the sync
// and the recorded states read it.
void CLVFineScalePalette::editedFocus(CLVPanel *focus)
{
    requestSync();
    if (isPanelVisible())
        focus->invalidateFineScaleView();
    recordPanelStates();
}

void CLVFineScalePalette::lockFineScaleCheckboxAction()
{
    CLVPanel *focus = focusPanel();
    // Flips the stored lock and does not read the box; the requested sync then sets the box from
    // it.
    focus->fineScale().setLockedFineScale(!focus->fineScale().lockedFineScale());
    editedFocus(focus);
}

void CLVFineScalePalette::unitsFineScalePopupAction(int index)
{
    CLVPanel *focus = focusPanel();
    // Turns the row's title back into a unit index, with the same flag that was used to make the
    // titles.
    focus->fineScale().unitsFineScale().setUnits(CLVUnits::unitsIndexFromString(unitsPopup_->itemText(index), true));
    editedFocus(focus);
}

void CLVFineScalePalette::angleFormatPopupAction(int index)
{
    CLVPanel *focus = focusPanel();
    focus->fineScale().angleFormat().changeAngleForm(CLVAngleFormat::angleFormWithName(angleFormatPopup_->itemText(index), true));
    editedFocus(focus);
}

// Accepts whole precisions from 0 up to, but not including, maxPrecision, and passes a valid one
// to the given store function. A rejected entry beeps, and the sync puts the stored number back
// into the field.
void CLVFineScalePalette::precisionFieldAction(QLineEdit *field, void (*store)(CLVFineScale &, std::int64_t))
{
    CLVPanel *focus = focusPanel();
    // The range is checked before the conversion, since converting a double too large for the
    // integer type is undefined. Fractions are cut off towards zero, so 2.9 becomes 2; 1e12
    // becomes -1 and is rejected.
    const double typed = doubleValueOfLineEdit(field);
    // The field's integer value; a huge or non-finite entry is as out of range as a negative one.
    const std::int64_t precision = std::isfinite(typed) && std::fabs(typed) < 1e9 ? std::int64_t(typed) : -1;
    if (precision < 0 || precision >= focus->fineScale().maxPrecision()) {
        beep();
        requestSync();
        return;
    }
    store(focus->fineScale(), precision);
    // The formatters have to follow the new precision before editedFocus refreshes the view.
    focus->fineScale().syncFormatters();
    editedFocus(focus);
}

void CLVFineScalePalette::applyFineScale(const CLVFineScale &fineScale, const std::vector<CLVPanel *> &palettes)
{
    for (CLVPanel *panel : palettes) {
        panel->setFineScale(fineScale);
        // A visible palette is refreshed through its view; a hidden one just has its formatters
        // brought in line with the new fine scale.
        if (panel->isPanelVisible())
            panel->invalidateFineScaleView();
        else
            panel->fineScale().syncFormatters();
    }
    recordPanelStates();
}

// Collects the palettes first and changes them afterwards, so the locks are tested as they were
// before any copy. Without lockedToo the locked palettes are left out, the focus included if it is
// locked; with visibleOnly the hidden ones are left out as well.
void CLVFineScalePalette::applyButtonAction(bool lockedToo, bool visibleOnly)
{
    // A copy: the focus itself is among the palettes that get one.
    const CLVFineScale fineScale = focusPanel()->fineScale();
    std::vector<CLVPanel *> palettes;
    for (CLVPanel *panel : allParameterPanels()) {
        if (!lockedToo && panel->fineScale().lockedFineScale())
            continue;
        if (visibleOnly && !panel->isPanelVisible())
            continue;
        palettes.push_back(panel);
    }
    applyFineScale(fineScale, palettes);
    recordPanelStates();
    requestSync();
}

} // namespace velloran
