// Velloran > Automation Settings... in the whole window program: the item is enabled and opens
// the settings sheet on the settings window, which shows first; its OK reaches the running server.
#include "ProgramServices.h"

#include "AppDocumentWindows.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVApiSettings.h"
#include "canvas/CLVDocumentController.h"
#include "support/MemorySecretStore.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/automation/ApiSettingsSheet.h"
#include "ui/preferences/CLVPreferencesPanel.h"
#include "ui/responder/ResponderChain.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QAction *menuItemTitled(const QList<QAction *> &items, const QString &title)
{
    for (QAction *action : items) {
        if (action->text() == title)
            return action;
        if (QMenu *submenu = action->menu()) {
            if (QAction *found = menuItemTitled(submenu->actions(), title))
                return found;
        }
    }
    return nullptr;
}

TEST(AutomationSettingsMenu, opensTheSheetOnTheSettingsWindowAndItsOkStartsTheServer)
{
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    QTemporaryDir runtime;
    const test::ScopedEnvironmentVariable unix("CLV_API_TRANSPORT", QStringLiteral("unix"));
    const test::ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path());
    const test::MemoryTokens tokens;
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")}, {}, tokens.keychain());
        program.finishLaunching();
        CLVDocumentController *front = program.windows().frontController();
        ASSERT_NE(front, nullptr);
        QAction *item = menuItemTitled(front->window()->menuBar()->actions(), QStringLiteral("Automation Settings..."));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(ResponderChain::shared().validateMenuItem(item));
        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("apiSettingsPreferencesAction:"), item));
        // By name: the sheet class has no meta-object of its own, so a search by type would take
        // the window's first dialog of any kind.
        CLVPreferencesPanel *settings = program.settingsWindow();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isVisible());
        auto *sheet = static_cast<ApiSettingsSheet *>(settings->window()->findChild<QDialog *>(QStringLiteral("CLV_API_Settings")));
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);

        sheet->generateTokenAction();
        sheet->localAPIAction();
        sheet->okApplyAPIAction();
        ASSERT_TRUE(program.delegate().apiSettings()->httpServerOn());
        QCoreApplication::processEvents();
        ASSERT_TRUE(front->document());
        EXPECT_FALSE(front->document()->isDocumentEdited()) << "settings of the program are no change to the drawing";
        const QString socket = runtime.path() + QStringLiteral("/velloran/api.sock");
        EXPECT_TRUE(QFile::exists(socket)) << "OK started the server on its socket";
        // The stored settings go back to the server off, so that the programs of later tests do
        // not start one at launch (without this test's folder and token) and alert.
        program.delegate().loadAPISettings(tokens.settings(), nullptr);
        ASSERT_FALSE(program.delegate().apiSettings()->httpServerOn());
    }
    EXPECT_FALSE(QFile::exists(runtime.path() + QStringLiteral("/velloran/api.sock"))) << "the program's end stops it";
}

} // namespace
} // namespace velloran
