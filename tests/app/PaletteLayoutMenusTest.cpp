// The palette arrangement commands from a drawing window's menu bar, as the user meets them:
// View > Window Shade > Furl All and Unfurl All on two open palettes, View > Save Palette
// Layout with the save panel answered, Hide Palettes by its key equivalent, and View > Load
// Palette Layout bringing the palettes back where they stood.
#include "ProgramWindowRig.h"

#include "application/WindowFrontOrder.h"
#include "support/widgets/FileDialogAnswers.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kWindowShadeMenuTag = 9714000;
constexpr int kFurlAllMenuTag = 714001;
constexpr int kUnfurlAllMenuTag = 714004;
constexpr int kSavePaletteLayoutMenuTag = 9715000;
constexpr int kLoadPaletteLayoutMenuTag = 9716000;

void showPaletteAt(CLVPanel &palette, QPoint place)
{
    QWidget &window = *palette.window();
    window.move(place);
    window.show();
    WindowFrontOrder::shared().noteFront(window.windowHandle());
}

// Opening the submenu prepares it, as the menu bar does.
void openWindowShadeMenu(const test::ProgramWindowRig &rig)
{
    QAction *shades = rig.menuItem(kWindowShadeMenuTag);
    ASSERT_TRUE(shades && shades->menu());
    Q_EMIT shades->menu()->aboutToShow();
}

void chooseMenuItem(const test::ProgramWindowRig &rig, int tag)
{
    QAction *item = rig.menuItem(tag);
    ASSERT_NE(item, nullptr) << tag;
    ASSERT_TRUE(item->isEnabled()) << tag;
    item->trigger();
}

TEST(PaletteLayoutMenus, windowShadeThenSaveHideAndLoadPutThePalettesBack)
{
    test::ProgramWindowRig rig(QStringLiteral("PaletteLayoutMenus"));
    ASSERT_TRUE(rig.mainMenu);
    rig.finishLaunching();
    ASSERT_TRUE(rig.openDrawing());
    CLVStylePanel &style = CLVStylePanel::sharedPanelController();
    CLVDashesPanel &dashes = CLVDashesPanel::sharedPanelController();
    showPaletteAt(dashes, {420, 60});
    showPaletteAt(style, {400, 40});
    const double styleFull = style.panelHeight();
    const double dashesFull = dashes.panelHeight();

    openWindowShadeMenu(rig);
    chooseMenuItem(rig, kFurlAllMenuTag);
    EXPECT_DOUBLE_EQ(style.panelHeight(), style.furlHeight());
    EXPECT_DOUBLE_EQ(dashes.panelHeight(), dashes.furlHeight());
    EXPECT_LT(style.panelHeight(), styleFull);
    openWindowShadeMenu(rig);
    chooseMenuItem(rig, kUnfurlAllMenuTag);
    EXPECT_DOUBLE_EQ(style.panelHeight(), styleFull);
    EXPECT_DOUBLE_EQ(dashes.panelHeight(), dashesFull);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("two palettes.json"));
    test::answerNextFileDialog(path);
    chooseMenuItem(rig, kSavePaletteLayoutMenuTag);
    ASSERT_TRUE(QFile::exists(path));

    QMainWindow *window = rig.frontWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(style.window()->isVisible());
    EXPECT_FALSE(dashes.window()->isVisible());
    style.window()->move(10, 300);

    test::answerNextFileDialog(path);
    chooseMenuItem(rig, kLoadPaletteLayoutMenuTag);
    ASSERT_TRUE(style.window()->isVisible());
    ASSERT_TRUE(dashes.window()->isVisible());
    EXPECT_EQ(style.window()->pos(), QPoint(400, 40));
    EXPECT_EQ(dashes.window()->pos(), QPoint(420, 60));
    EXPECT_DOUBLE_EQ(style.panelHeight(), styleFull);
    style.window()->hide();
    dashes.window()->hide();
}

} // namespace
} // namespace velloran
