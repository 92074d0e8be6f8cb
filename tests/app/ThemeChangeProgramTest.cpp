// A theme chosen in the settings window's theme sheet shows at once in the whole window program:
// OK on another icon style redraws the drawing window's toolbar in it, without a relaunch. (The
// shared tool palettes of a test run keep the services of the test's palette list, so the window
// test app/settings-sheets-x11.sh looks at the Tools palette's pixels.)
#include "ProgramServices.h"

#include "AppDocumentWindows.h"
#include "application/CLVUserInterfaceTheme.h"
#include "platform/UserDefaults.h"
#include "support/ScopedEnvironmentVariable.h"
#include "canvas/CLVDocumentController.h"
#include "ui/preferences/CLVPreferencesPanel.h"
#include "ui/preferences/CLVUIThemeController.h"
#include "ui/responder/ResponderChain.h"

#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The drawing window's toolbar as it shows now.
QImage toolbarPicture(CLVDocumentController &controller)
{
    const QList<QToolBar *> bars = controller.window()->findChildren<QToolBar *>();
    return bars.isEmpty() ? QImage() : bars.front()->grab().toImage();
}

TEST(ThemeChangeProgram, okOnAnotherIconStyleRedrawsTheToolbarAtOnce)
{
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    UserDefaults::standard().removeAllValues();
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        program.finishLaunching();
        CLVDocumentController *front = program.windows().frontController();
        ASSERT_NE(front, nullptr);
        const QImage before = toolbarPicture(*front);
        ASSERT_FALSE(before.isNull());

        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("showCLVPreferencesAction:"), nullptr));
        CLVPreferencesPanel *settings = program.settingsWindow();
        ASSERT_NE(settings, nullptr);
        settings->openSheet(SettingsSheet::Theme);
        const QList<CLVUIThemeController *> sheets = settings->window()->findChildren<CLVUIThemeController *>();
        ASSERT_EQ(sheets.size(), 1);
        CLVUIThemeController &sheet = *sheets.front();
        // The factory theme draws monochrome icons; "Sierra" draws them in colour.
        sheet.chooseBuiltInTheme(CLVUserInterfaceTheme::sierraUserInterfaceTheme());
        sheet.okUIThemeAction();

        const QImage after = toolbarPicture(*front);
        ASSERT_EQ(after.size(), before.size());
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                changed += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        EXPECT_GT(changed, 200) << "pixels of the toolbar changed";
        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("showCLVPreferencesAction:"), nullptr));
    }
    UserDefaults::standard().removeAllValues();
    (void)UserDefaults::standard().synchronize();
}

} // namespace
} // namespace velloran
