// The application's side of the canvas commands: the quick keys read from the user tools the
// delegate holds, and the remembered choice of centred text.
#include "AppCanvasServices.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/usertools/QuickKeys.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/palettes/paragraph/CLVParagraphMini.h"
#include "ui/palettes/quickkeys/CLVQuickKeyController.h"
#include "ui/palettes/paragraph/TextFormAppSettings.h"
#include "ui/palettes/tabs/CLVTabPanelMini.h"
#include "ui/windows/AppWindowUtilities.h"
#include "ui/windows/CLVHudMessage.h"

#include <QLabel>
#include <QWidget>

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks AppCanvasServices against a real CLVAppDelegate: what a test puts into the delegate's
// fields or stored state must come back through the services, and what the services are told must
// show in the delegate. Each test builds its own ServicesRig, so the two sides meet in that rig's
// delegate. The tab defaults lie outside the rig, and the test that changes them puts them back.
// userTool() makes the stored form of one quick key entry and leaves out the key of a null
// argument, which lets a test form incomplete entries.
PlistValue userTool(const char *key, const char *className, const char *action)
{
    PlistDictionary tool;
    if (key)
        tool.insert(QStringLiteral("QuickKey"), PlistValue::string(QString::fromUtf8(key)));
    if (className)
        tool.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(className)));
    if (action)
        tool.insert(QStringLiteral("Action"), PlistValue::string(QString::fromLatin1(action)));
    return PlistValue(tool);
}

// Members are built in the order declared and destroyed in reverse: the defaults and the scheduler
// must stand before the delegate that is given them, and the delegate before the utilities and
// services.
struct ServicesRig {
    ServicesRig() { QFile::remove(UserDefaults(QStringLiteral("AppCanvasServices")).filePath()); }
    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppCanvasServices")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppWindowUtilities utilities{delegate};
    AppCanvasServices services{delegate, utilities, nullptr, nullptr};
};

TEST(AppCanvasServices, quickKeysAreTheUserToolsThatNameOneKeyAndATool)
{
    ServicesRig rig;
    EXPECT_TRUE(rig.services.quickKeys().empty());
    PlistArray stored;
    // Only the first two of the six entries may survive. "xy" is more than one letter, the next
    // has no key, "n" names neither a class nor an action, and the last is a string instead of a
    // dictionary.
    for (PlistValue tool : {userTool("r", "CLVRectangle", nullptr), userTool("u", nullptr, "Union"),
                            userTool("xy", "CLVOval", nullptr), userTool(nullptr, "CLVOval", nullptr),
                            userTool("n", nullptr, nullptr), PlistValue::string(QStringLiteral("None"))})
        stored.append(std::move(tool));
    rig.delegate.fields().quickKeys = quickKeysFromPropertyLists(PlistValue(stored));

    const std::vector<QuickKeyTool> keys = rig.services.quickKeys();
    // The survivors keep their stored order, so "r" is at 0 and "u" at 1.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].quickKey, u'r');
    EXPECT_EQ(keys[0].classStringUserTool, QStringLiteral("CLVRectangle"));
    EXPECT_TRUE(keys[0].actionUserTool.isEmpty());
    EXPECT_EQ(keys[1].quickKey, u'u');
    EXPECT_EQ(keys[1].actionUserTool, QStringLiteral("Union"));
}

TEST(AppCanvasServices, aToolPutOnAKeyInTheQuickKeysWindowIsWhatTheCanvasReadsForItsLetter)
{
    ServicesRig rig;
    CLVQuickKeyControllerServices services;
    // The window is given the same delegate that rig.services reads, which is the only link
    // between the two here.
    services.delegate = &rig.delegate;
    CLVQuickKeyController window(std::move(services));
    // Starts from a keyboard without tools, so that the single key counted below is the one this
    // test adds.
    window.clearQuickKeysAction();
    CLVQuickKeyView *q = window.quickKeysView()->keyFor(u'q');
    // The window's actions take no letter: they work on the key marked as selected, so this has to
    // come before the tool is added.
    q->setSelectedQuickKey(true);
    // "Union" from the Add menu's other tools.
    window.addUserToolAction(3587, true);
    const std::vector<QuickKeyTool> keys = rig.services.quickKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].quickKey, u'q');
    EXPECT_EQ(keys[0].actionUserTool, QStringLiteral("Union"));

    // Taken off its key, the letter chooses nothing.
    q->setSelectedQuickKey(true);
    // Removal works on the selected key as well, which is why the key is selected again first.
    window.deleteQuickKeysAction();
    EXPECT_TRUE(rig.services.quickKeys().empty());
}

TEST(AppCanvasServices, theCentredTextChoiceIsKeptForTheNextDoubleClick)
{
    ServicesRig rig;
    // Sets false before true, so that at least one of the two calls changes the field whatever its
    // starting value.
    rig.services.setPreferCenteredText(false);
    EXPECT_FALSE(rig.delegate.fields().preferCenteredText);
    rig.services.setPreferCenteredText(true);
    EXPECT_TRUE(rig.delegate.fields().preferCenteredText);
}

TEST(AppCanvasServices, snapSwitchesBecomeTheDefaultsAndAreRecordedAsYesOrNo)
{
    ServicesRig rig;
    // The pointer to member lets one loop check each switch against its own field and its own
    // stored key; a switch wired to another's field fails under the name of its key.
    struct Case { SnapSwitch which; bool AppDelegateFields::*field; const char *key; };
    const Case cases[] = {
        {SnapSwitch::Drawing, &AppDelegateFields::snapDrawing, "SnapDrawing"},
        {SnapSwitch::Guidelines, &AppDelegateFields::snapGuidelines, "SnapGuidelines"},
        {SnapSwitch::Vertices, &AppDelegateFields::snapVertices, "SnapVertices"},
        {SnapSwitch::Soft, &AppDelegateFields::softSnap, "SoftSnap"},
    };
    // Reads the panel states from the defaults and not from the delegate's fields, so the record
    // is checked apart from the flag in memory.
    const auto recorded = [&rig](const char *key) {
        return rig.defaults.dictionaryValue(QString::fromLatin1(kPanelStatesKey)).value(QString::fromLatin1(key)).toString();
    };
    for (const Case &c : cases) {
        const bool before = rig.delegate.fields().*c.field;
        // Flips from the value found and then back, so both settings are tried whatever the
        // default. With a switch that starts on, the first call must give false and "NO", the
        // second true and "YES".
        rig.services.rememberSnapSwitch(c.which, !before);
        EXPECT_EQ(rig.delegate.fields().*c.field, !before) << c.key;
        EXPECT_EQ(recorded(c.key), before ? QStringLiteral("NO") : QStringLiteral("YES")) << c.key;
        rig.services.rememberSnapSwitch(c.which, before);
        EXPECT_EQ(rig.delegate.fields().*c.field, before) << c.key;
        EXPECT_EQ(recorded(c.key), before ? QStringLiteral("YES") : QStringLiteral("NO")) << c.key;
    }
}

TEST(AppCanvasServices, aHudMessageWithoutATitleKeepsTheTitleShown)
{
    ServicesRig rig;
    rig.services.postHudMessage(QStringLiteral("Instant Alpha"), QStringLiteral("Click the colour"));
    // The null title leaves "Instant Alpha" in place while the text changes to "Drag to widen";
    // both posts must therefore reach the same message window.
    rig.services.postHudMessage(QString(), QStringLiteral("Drag to widen"));
    CLVHudMessage *hud = rig.utilities.hudMessage();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->window()->windowTitle(), QStringLiteral("Instant Alpha"));
    EXPECT_EQ(hud->hudMessageString()->text(), QStringLiteral("Drag to widen"));
    rig.services.closeHudMessage();
}

TEST(AppCanvasServices, trackpadSettingsAreTheHeldOnesReadFromTheStoredOnesAndAnAppliedSheetActsAtOnce)
{
    ServicesRig rig;
    PlistDictionary stored;
    // Flags and numbers alike are stored as strings, so the reading side has to parse each of
    // them.
    const auto put = [&stored](const char *key, const char *text) {
        stored.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(text)));
    };
    put("GesturesOnTrackPad", "YES");
    put("RotateOnTrackPad", "NO");
    put("ZoomOnTrackPad", "yes"); // a flag is on exactly for "YES"
    put("RotateThresholdTrackpad", "12");
    put("ZoomSpeedTrackpad", "3.5");
    put("ExpandSpeedTrackpad", "1e9");
    // Asserted because the expectations below would otherwise compare against factory values
    // alone.
    ASSERT_TRUE(rig.delegate.recordAppState(PlistValue(stored), QString::fromLatin1(kTrackpadSettingsKey)));

    const CLVTrackpadSettings settings = rig.services.trackpadSettings();
    EXPECT_TRUE(settings.gesturesOnTrackpad);
    EXPECT_FALSE(settings.rotateOnTrackpad);
    // "yes" in lower case reads as off, unlike the "YES" of gesturesOnTrackpad.
    EXPECT_FALSE(settings.zoomOnTrackpad);
    EXPECT_TRUE(settings.expandOnTrackpad) << "absent keys keep the factory values";
    EXPECT_EQ(settings.rotateThresholdTrackpad, 12u) << "stored unclamped";
    // No magnify threshold and no rotate speed were stored, so 2 and 2.0 are factory values too.
    EXPECT_EQ(settings.magnifyThresholdTrackpad, 2u);
    EXPECT_EQ(settings.zoomSpeedTrackpad, 3.5);
    EXPECT_EQ(settings.rotateSpeedTrackpad, 2.0);
    // Out of range is not a failure: the stored 1e9 comes back as 10.
    EXPECT_EQ(settings.expandSpeedTrackpad, 10.0) << "a huge stored speed is held to the sheet's range";

    // The trackpad sheet's Apply hands the delegate new settings: the next gesture takes them.
    CLVTrackpadSettings applied = settings;
    // One flag differs from the copy read above, and the services must show it without the stored
    // dictionary being written again by the test.
    applied.gesturesOnTrackpad = false;
    rig.delegate.setTrackpadSettings(applied);
    EXPECT_FALSE(rig.services.trackpadSettings().gesturesOnTrackpad);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// The paragraph and tabs palettes' settings for new text live in the delegate: the flags in its
// fields, the states in the application state, where a missing value removes the key.
TEST(AppCanvasServices, theTextFormSettingsAreTheDelegatesFlagsAndStates)
{
    ServicesRig rig;
    AppTextFormSettings settings(rig.delegate);
    settings.setFlowAround(true);
    settings.setTabsOnScreen(true);
    EXPECT_TRUE(rig.delegate.fields().flowAround);
    EXPECT_TRUE(rig.delegate.fields().tabsOnScreen);
    const QString key = QString::fromLatin1(kAppFlowAroundStateKey);
    // Written through the settings and read back on both sides, by the delegate's own lookup and
    // by the settings.
    settings.recordAppStateString(QStringLiteral("YES"), key);
    EXPECT_EQ(rig.delegate.appStateObjectForKey(key).toString(), QStringLiteral("YES"));
    EXPECT_EQ(settings.appStateString(key), QStringLiteral("YES"));
    settings.recordAppStateString(std::nullopt, key);
    EXPECT_TRUE(rig.delegate.appStateObjectForKey(key).isNone());
    // A removed key gives an empty optional, which callers can tell from a stored empty string.
    EXPECT_FALSE(settings.appStateString(key));
}

// Pasted tab stops go through the tabs palette of the form in use; with no drawing they become
// the default for new text.
TEST(AppCanvasServices, pastedTabsGoThroughTheTabsPaletteOfTheFormInUse)
{
    ServicesRig rig;
    // The default tabs outlive the rig, so the old values are kept here and copied back at the
    // end; without that, later tests in the same process would start with a length of 90.
    const CLVTabs saved = userDefaultTabs();
    // The form is set before the palette is asked for, because it decides which palette the
    // clipboard services answer with.
    rig.delegate.fields().tabPanelForm = kPanelFormMini;
    TabPalette *palette = rig.services.clipboardServices()->tabPanelController();
    ASSERT_TRUE(palette);
    CLVTabs wide = CLVTabs::makeDefaultDefault();
    wide.setDefaultLengthTab(90);
    // No drawing is open, so the applied length of 90 has to turn up in userDefaultTabs().
    palette->applyTab(wide);
    EXPECT_DOUBLE_EQ(userDefaultTabs().defaultLengthTab(), 90);
    ParagraphPalette *paragraphs = rig.services.clipboardServices()->paragraphPanelController();
    ASSERT_TRUE(paragraphs);
    // Confirms that the paragraph palette, too, has no document to act on in this rig.
    EXPECT_EQ(paragraphs->inspectingDocument(), nullptr);
    copyTabsSettings(userDefaultTabs(), saved);
}

} // namespace
} // namespace velloran
