// The toolbar's lasting settings across a restart of the program: its settings are written to the
// defaults of the test's own domain (under the test environment's temporary configuration
// folder), the program is taken down, and a new one made on the same defaults reads them back.
#include "ProgramWindowRig.h"

#include "application/ApplicationStateKeys.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

const QString kRestartDomain = QStringLiteral("ToolbarSettingsRestart");

CLVDocumentWindow *frontDocumentWindow(test::ProgramWindowRig &rig)
{
    CLVDocumentController *controller = rig.windows->frontController();
    return controller ? documentWindowOf(*controller) : nullptr;
}

TEST(ToolbarSettingsRestart, theToolbarColorListChoiceOutlastsTheRun)
{
    {
        test::ProgramWindowRig first(kRestartDomain);
        first.finishLaunching();
        ToolbarColorListSettingHost *setting = first.windowServices.toolbarColorList;
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->toolbarColorList(), QStringLiteral("Velloran"));
        setting->setToolbarColorList(QStringLiteral("Crayons"));
        EXPECT_EQ(first.delegate->appStateObjectForKey(QString::fromLatin1(kToolbarColorListKey)).toString(),
                  QStringLiteral("Crayons"));
    }
    // The run's own setting, read by toolbar items of no program, knows nothing of the choice.
    EXPECT_EQ(toolbarColorListSettingOf(nullptr).toolbarColorList(), QStringLiteral("Velloran"));
    test::ProgramWindowRig second(kRestartDomain, false);
    second.finishLaunching();
    EXPECT_EQ(second.windowServices.toolbarColorList->toolbarColorList(), QStringLiteral("Crayons"));
}

TEST(ToolbarSettingsRestart, aToolbarChoiceMadeInAWindowIsTheNextRunsFirstChoice)
{
    const QString dashMenu = QStringLiteral("DashMenuToolbarIdentifier");
    const QStringList chosen{QStringLiteral("Dash3ToolbarIdentifier")};
    {
        test::ProgramWindowRig first(kRestartDomain);
        first.finishLaunching();
        ASSERT_TRUE(first.openDrawing());
        CLVDocumentWindow *window = frontDocumentWindow(first);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->initialSelectedToolBarIdentifiersForToolBarItem(dashMenu).isEmpty());
        // As the toolbar's pop-down records the entry the user chose.
        window->recordSelectedIdentifier(chosen, dashMenu + QStringLiteral("_0"));
    }
    test::ProgramWindowRig second(kRestartDomain, false);
    second.finishLaunching();
    ASSERT_TRUE(second.openDrawing());
    CLVDocumentWindow *window = frontDocumentWindow(second);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->initialSelectedToolBarIdentifiersForToolBarItem(dashMenu), chosen);
}

} // namespace
} // namespace velloran
