// The cursor and trackpad sheets against the stored state: what they show from the factory and
// the stored settings, what each entry becomes, and what OK (Apply), Cancel and an OK without
// changes leave in the delegate and in the application state.
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/preferences/CLVCursorSettingsController.h"
#include "ui/preferences/CLVTrackpadSettingsCtrlr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Opens the cursor and trackpad sheets over a real delegate, sets their widgets from code and ends
// each run with the sheet's own OK, Apply or Cancel method. Results are read in three places: the
// sheet's working settings while it is open, the live settings in the delegate, and the property
// list kept under the sheet's key in the application state. The tests use a rig under a domain
// name of its own, so settings stored by one cannot turn up in another.
struct SheetsRig {
    explicit SheetsRig(const char *domain)
    {
        // This first UserDefaults is a temporary made only to learn the file's path. The file has
        // to go before the lasting one is made below, or settings from an earlier run could be
        // read as stored ones.
        QFile::remove(UserDefaults(QString::fromLatin1(domain)).filePath());
        defaults = std::make_unique<UserDefaults>(QString::fromLatin1(domain));
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
    }
    [[nodiscard]] PlistValue stored(const char *key) const { return delegate->appStateObjectForKey(QString::fromLatin1(key)); }
    // Members are destroyed in reverse order, so the delegate goes before the defaults and the
    // scheduler it was built with. Keep it last.
    test::FakeOneShotScheduler scheduler;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CLVAppDelegate> delegate;
};

// QLineEdit::setText does not emit editingFinished, so the signal is sent by hand, as Return or
// leaving the field would. A bare setText leaves an entry typed but not entered, which the Apply
// test below relies on.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setText(text);
    Q_EMIT field->editingFinished();
}

// The settings are stored as text, numbers and switches alike: a width of 200% is "2" and a switch
// that is on is "YES".
PlistValue sheetsText(const char *text)
{
    return PlistValue::string(QString::fromLatin1(text));
}

TEST(CursorSettingsSheet, aFreshApplicationShowsTheFactorySettingsAndOkWithoutChangesStoresNothing)
{
    SheetsRig rig("SettingsSheetsCursorFresh");
    int applied = 0;
    // The first callback counts how often the sheet reports applied settings, and the second
    // supplies a colour. The later tests leave callbacks empty, so the sheet has to work without
    // them.
    CLVCursorSettingsController sheet(*rig.delegate, {[&applied] { ++applied; }, [] { return Color::srgb(0, 0.5, 1, 1); }, {}});
    sheet.runCursorSettingsSheet(nullptr);
    EXPECT_EQ(sheet.primaryWidthTextField->text(), QStringLiteral("75%"));
    EXPECT_EQ(sheet.secondaryWidthTextField->text(), QStringLiteral("50%"));
    // The slider counts whole percents and covers less than the text field, which takes 10% to
    // 500%.
    EXPECT_EQ(sheet.primaryWidthSlider->minimum(), 25);
    EXPECT_EQ(sheet.primaryWidthSlider->maximum(), 300);
    EXPECT_EQ(sheet.extendCursorCursorPopUp->currentText(), QStringLiteral("Default Arrow"));
    EXPECT_EQ(sheet.readOutPositionPopUp->currentText(), QStringLiteral("Along Edge"));
    EXPECT_FALSE(sheet.readOutsCheckbox->isChecked());
    EXPECT_TRUE(sheet.textCursorSystemAccentCheckbox->isChecked());
    EXPECT_FALSE(sheet.textCursorColorSettingsPref->isEnabled()) << "the accent colour is shown, not chosen";

    sheet.okCursorSettingsAction();
    // An unchanged OK must leave the key empty instead of writing the factory values out, and must
    // not report anything as applied.
    EXPECT_TRUE(rig.stored(kCursorSettingsDefaultsKey).isNone());
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(rig.delegate->cursorSettings(), CLVCursorSettings());
}

TEST(CursorSettingsSheet, widthsAreHeldToTenToFiveHundredPercentAndOkStoresMarkedAndLive)
{
    SheetsRig rig("SettingsSheetsCursorOk");
    int applied = 0;
    CLVCursorSettingsController sheet(*rig.delegate, {[&applied] { ++applied; }, {}, {}});
    sheet.runCursorSettingsSheet(nullptr);
    struct Row {
        const char *typed;
        double width;
        const char *shown;
    };
    // Widths are held as factors, so "3%" is 0.03 and is raised to 0.1. "-150" loses its sign, and
    // "wide", which has no number, ends at the lower bound and not at the 0.125 entered before it.
    // The "300" row must stay last, because the checks after OK expect a width of 3.
    for (const Row &row : {Row{"3%", 0.1, "10%"}, Row{"600", 5.0, "500%"}, Row{"-150", 1.5, "150%"}, Row{"12.5 %", 0.125, "12.5%"},
                           Row{"wide", 0.1, "10%"}, Row{"300", 3.0, "300%"}}) {
        SCOPED_TRACE(row.typed);
        typeInto(sheet.primaryWidthTextField, QString::fromLatin1(row.typed));
        EXPECT_EQ(sheet.workingSettings()->primaryWidth, row.width);
        EXPECT_EQ(sheet.primaryWidthTextField->text(), QString::fromLatin1(row.shown));
    }
    sheet.textCursorSystemAccentCheckbox->setChecked(false);
    EXPECT_TRUE(sheet.textCursorColorSettingsPref->isEnabled());
    sheet.extendCursorCursorPopUp->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test sends it.
    Q_EMIT sheet.extendCursorCursorPopUp->activated(1);
    EXPECT_EQ(sheet.workingSettings()->extendedCursorCursor, kReticlePointer);
    // Entries go to the working settings alone; the delegate still has the factory 0.75 although
    // the sheet is at 3.
    EXPECT_EQ(rig.delegate->cursorSettings().primaryWidth, 0.75) << "nothing is applied before OK";

    sheet.okCursorSettingsAction();
    const PlistDictionary stored = rig.stored(kCursorSettingsDefaultsKey).toDictionary();
    EXPECT_EQ(stored.value(QStringLiteral("PrimaryWidth")).toString(), QStringLiteral("3"));
    EXPECT_EQ(stored.value(QStringLiteral("ExtendedCursorCursor")).toString(), QStringLiteral("Reticle"));
    // OK adds this mark to the stored set beside the settings themselves.
    EXPECT_EQ(stored.value(QStringLiteral("UseCursorSettings.calvorn")).toString(), QStringLiteral("YES"));
    // The stored dictionary and the one the delegate keeps as its default properties must be
    // equal, or the live settings and the next launch would differ.
    EXPECT_EQ(rig.delegate->cursorSettingsDefaultProperties(), stored);
    EXPECT_EQ(rig.delegate->cursorSettings().primaryWidth, 3);
    EXPECT_FALSE(rig.delegate->cursorSettings().systemAccentTextCursor);
    EXPECT_EQ(applied, 1);
}

TEST(CursorSettingsSheet, cancelPutsBackWhatWasHeldAndStoredAtOpening)
{
    // Cancel has two states to return to, a stored set and no entry, and each pass gets a domain
    // of its own.
    for (const bool storedBefore : {false, true}) {
        SCOPED_TRACE(storedBefore ? "a stored set" : "nothing stored");
        SheetsRig rig(storedBefore ? "SettingsSheetsCursorCancelStored" : "SettingsSheetsCursorCancelNone");
        PlistDictionary before;
        before.insert(QStringLiteral("PrimaryWidth"), sheetsText("2"));
        if (storedBefore)
            ASSERT_TRUE(rig.delegate->recordAppState(PlistValue(before), QString::fromLatin1(kCursorSettingsDefaultsKey)));
        CLVCursorSettingsController sheet(*rig.delegate, {});
        sheet.runCursorSettingsSheet(nullptr);
        // Only the application state was written above, so 200% shows that the stored "2" reaches
        // the sheet without a separate call to set the live properties.
        EXPECT_EQ(sheet.primaryWidthTextField->text(), storedBefore ? QStringLiteral("200%") : QStringLiteral("75%"));
        typeInto(sheet.primaryWidthTextField, QStringLiteral("400"));
        sheet.readOutsCheckbox->setChecked(true);
        // Another writer stored settings meanwhile (the touch bar's toggles store as OK does).
        PlistDictionary meanwhile;
        meanwhile.insert(QStringLiteral("ReadOuts"), sheetsText("YES"));
        // Both the live and the stored settings are replaced while the sheet is open. Without
        // this, a Cancel that merely wrote nothing would pass as well as one that puts the old
        // state back.
        rig.delegate->setCursorSettingsDefaultProperties(meanwhile);
        ASSERT_TRUE(rig.delegate->recordAppState(PlistValue(meanwhile), QString::fromLatin1(kCursorSettingsDefaultsKey)));

        sheet.cancelCursorSettingsAction();
        // With nothing stored at opening, Cancel has to empty the key again, not store the factory
        // set there.
        EXPECT_EQ(rig.stored(kCursorSettingsDefaultsKey), storedBefore ? PlistValue(before) : PlistValue());
        EXPECT_EQ(rig.delegate->getDefaultCursorSettingsProperties(),
                  storedBefore ? before : CLVCursorSettings::factoryCursorSettingsProperties());
        // The working settings exist only while the sheet runs, so they must not be dereferenced
        // after it has closed.
        EXPECT_FALSE(sheet.workingSettings());
    }
}

TEST(TrackpadSettingsSheet, theFactorySettingsShowWithEveryControlButAcceptDisabled)
{
    SheetsRig rig("SettingsSheetsTrackpadFactory");
    CLVTrackpadSettingsCtrlr sheet(*rig.delegate);
    sheet.runTrackpadSettings(nullptr);
    EXPECT_TRUE(sheet.acceptGesturesCheckbox->isEnabled());
    EXPECT_FALSE(sheet.acceptGesturesCheckbox->isChecked());
    // A sample of check boxes, speed controls and threshold fields stands for the controls that
    // depend on the accept box.
    for (QWidget *control : std::initializer_list<QWidget *>{sheet.rotateGesturesCheckbox, sheet.zSpeedTextField, sheet.eSpeedSlider,
                                                            sheet.rThresholdTextbox, sheet.magnifyThresholdTextbox})
        EXPECT_FALSE(control->isEnabled());
    // Disabled boxes still show their settings, so accepting gestures brings back the choices as
    // they are.
    EXPECT_TRUE(sheet.rotateGesturesCheckbox->isChecked());
    EXPECT_TRUE(sheet.zoomGesturesCheckbox->isChecked());
    EXPECT_TRUE(sheet.expandGesturesCheckbox->isChecked());
    EXPECT_EQ(sheet.rThresholdTextbox->text(), QStringLiteral("2"));
    EXPECT_EQ(sheet.rSpeedTextField->text(), QStringLiteral("2.0"));
    // The sliders work in tenths: 10 is a speed of 1.0 and 70 is 7.0. The text fields reach
    // further, from 0.2 to 10.
    EXPECT_EQ(sheet.rSpeedSlider->minimum(), 10) << "the sliders reach 1 to 7";
    EXPECT_EQ(sheet.rSpeedSlider->maximum(), 70);
    sheet.acceptGesturesCheckbox->setChecked(true);
    EXPECT_TRUE(sheet.zSpeedTextField->isEnabled());
}

TEST(TrackpadSettingsSheet, entriesAreHeldToTheirRangesAndApplyAlwaysStores)
{
    SheetsRig rig("SettingsSheetsTrackpadApply");
    PlistDictionary stored;
    stored.insert(QStringLiteral("GesturesOnTrackPad"), sheetsText("YES"));
    stored.insert(QStringLiteral("RotateThresholdTrackpad"), sheetsText("12"));
    ASSERT_TRUE(rig.delegate->recordAppState(PlistValue(stored), QString::fromLatin1(kTrackpadSettingsKey)));
    // The delegate keeps the stored 12 as it is; the upper limit of 10 belongs to the sheet.
    EXPECT_EQ(rig.delegate->getTrackpadSettings().rotateThresholdTrackpad, 12u);
    CLVTrackpadSettingsCtrlr sheet(*rig.delegate);
    sheet.runTrackpadSettings(nullptr);
    EXPECT_EQ(sheet.rThresholdTextbox->text(), QStringLiteral("10")) << "12 stored, shown as 10";
    // Opening already changes the working value, not just the text shown for it.
    EXPECT_EQ(sheet.workingSettings()->rotateThresholdTrackpad, 10u);

    struct Row {
        QLineEdit *field;
        const char *typed;
        double speed;
    };
    // Speeds are held to 0.2 to 10, so 0.05 is raised and 25 is lowered. The last row leaves 3.5,
    // which is checked again after Apply.
    for (const Row &row : {Row{sheet.zSpeedTextField, "0.05", 0.2}, Row{sheet.zSpeedTextField, "25", 10}, Row{sheet.zSpeedTextField, "3.5", 3.5}}) {
        SCOPED_TRACE(row.typed);
        typeInto(row.field, QString::fromLatin1(row.typed));
        EXPECT_EQ(sheet.workingSettings()->zoomSpeedTrackpad, row.speed);
    }
    // Thresholds are whole numbers from 2 to 10: 1 becomes 2 and 15 becomes 10.
    typeInto(sheet.magnifyThresholdTextbox, QStringLiteral("1"));
    EXPECT_EQ(sheet.workingSettings()->magnifyThresholdTrackpad, 2u);
    typeInto(sheet.magnifyThresholdTextbox, QStringLiteral("15"));
    EXPECT_EQ(sheet.workingSettings()->magnifyThresholdTrackpad, 10u);

    // A speed typed but not yet entered is read again by Apply.
    sheet.eSpeedTextField->setText(QStringLiteral("99"));
    sheet.applyTrapadSettings();
    const CLVTrackpadSettings &held = rig.delegate->getTrackpadSettings();
    EXPECT_EQ(held.zoomSpeedTrackpad, 3.5);
    EXPECT_EQ(held.expandSpeedTrackpad, 10);
    EXPECT_EQ(held.magnifyThresholdTrackpad, 10u);
    EXPECT_EQ(rig.stored(kTrackpadSettingsKey), PlistValue(held.propertyListRepresentation()));

    // Apply without a change stores all the same; Cancel stores nothing.
    rig.delegate->recordAppState(PlistValue(), QString::fromLatin1(kTrackpadSettingsKey));
    sheet.runTrackpadSettings(nullptr);
    typeInto(sheet.rSpeedTextField, QStringLiteral("7"));
    sheet.cancelTrapadSettings();
    EXPECT_TRUE(rig.stored(kTrackpadSettingsKey).isNone());
    // The 7 typed before Cancel must not reach the live settings, which keep the factory speed of
    // 2.
    EXPECT_EQ(rig.delegate->getTrackpadSettings().rotateSpeedTrackpad, 2);
    sheet.runTrackpadSettings(nullptr);
    sheet.applyTrapadSettings();
    EXPECT_EQ(rig.stored(kTrackpadSettingsKey), PlistValue(held.propertyListRepresentation()));
}

} // namespace
} // namespace velloran
