// The window program's touch bar host: the bar's read-out and reticle toggles flip the live cursor
// settings and store them as the cursor sheet's OK does, marked, held by the delegate and live.
#include "ProgramServices.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "ui/WindowServices.h"
#include "ui/touchbar/TouchBarHosts.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(AppTouchBarApplication, theCursorTogglesStoreTheCursorSettingsAsTheSheetsOkDoes)
{
    // The program is built but finishLaunching() is not called; the host and the delegate are used
    // directly.
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    TouchBarApplicationHost *host = program.services().windows.touchBarApplication;
    ASSERT_NE(host, nullptr);
    CLVAppDelegate &delegate = program.delegate();
    (void)delegate.recordAppState(PlistValue(), QString::fromLatin1(kCursorSettingsDefaultsKey));
    ASSERT_TRUE(host->loadCursorSettings());
    // Kept so that the checks compare with the starting value, whichever it is.
    const bool readOuts = host->cursorReadoutOn();

    // What the bar's reticle toggle does (CLVTouchBar::toggleReticleModeAction).
    host->setExtendedCursorKind(host->extendedCursorKind() == kReticlePointer ? kDefaultArrowPointer : kReticlePointer);
    // Both setters change what the host holds; the delegate's live settings follow only at the
    // reload.
    host->setCursorReadoutOn(!readOuts);
    EXPECT_EQ(delegate.cursorSettings().readOuts, readOuts) << "nothing live before the reload";
    // Taken after both setters, so that the list carries the new values; the mark is then added to
    // it.
    PlistDictionary properties = host->cursorSettingsPropertyList();
    properties.insert(QStringLiteral("UseCursorSettings.calvorn"), PlistValue::string(QStringLiteral("YES")));
    host->setCursorSettingsDefaultProperties(properties);
    host->recordApplicationState(QString::fromLatin1(kCursorSettingsDefaultsKey), PlistValue(properties));
    // Comes last, once the marked list has been handed over as the default properties and recorded
    // under the key.
    host->reloadCursorSettings();

    // Holds if the pointer did not start as the reticle, since the toggle above would otherwise
    // have gone back to the arrow.
    EXPECT_EQ(delegate.cursorSettings().extendedCursorCursor, kReticlePointer);
    EXPECT_EQ(delegate.cursorSettings().readOuts, !readOuts);
    EXPECT_EQ(host->extendedCursorKind(), kReticlePointer);
    const PlistDictionary stored = delegate.appStateObjectForKey(QString::fromLatin1(kCursorSettingsDefaultsKey)).toDictionary();
    EXPECT_EQ(stored.value(QStringLiteral("ExtendedCursorCursor")).toString(), QStringLiteral("Reticle"));
    EXPECT_EQ(stored.value(QStringLiteral("UseCursorSettings.calvorn")).toString(), QStringLiteral("YES"));
    // The delegate's default properties and the recorded state must be the same list, mark
    // included.
    EXPECT_EQ(delegate.cursorSettingsDefaultProperties(), stored);
    // Compares addresses, not values: the canvas services must point at the delegate's own
    // settings object, as a copy would miss later changes.
    EXPECT_EQ(program.services().canvas.cursorSettings, &delegate.cursorSettings()) << "the canvases read the live settings";
}

} // namespace
} // namespace velloran
