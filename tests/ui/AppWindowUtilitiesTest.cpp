// The delegate's window utilities and the heads-up message, with registered test palettes.
#include "application/CLVAppDelegate.h"
#include "application/WindowFrontOrder.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/widgets/RegisteredTestPalettes.h"
#include "ui/palettes/walls/CLVWallMini.h"
#include "ui/ControlTouches.h"
#include "ui/palettes/shadow/CLVShadowMini.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/windows/AppWindowUtilities.h"
#include "ui/windows/CLVHudMessage.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace velloran;
using velloran::test::FakeOneShotScheduler;
using velloran::test::RegisteredTestPalette;
using velloran::test::RegisteredTestPalettes;
using velloran::test::showRegisteredTestPalette;
using velloran::test::RegisteredTestToolPalette;

namespace {

// Drives the delegate's window utilities and the palette cycling with real Qt windows and palettes
// registered for the tests. Registered palettes and the front order are shared by the whole
// process, so the fixture hides the palettes before and after each test; one left showing would
// join the next test's overlap and order lists. The utilities are built on the delegate and follow
// its fields, such as the form chosen for a palette. Cycling is handed a callable that counts
// beeps, so a refused command can be seen.
class AppWindowUtilitiesFixture : public ::testing::Test {
protected:
    AppWindowUtilitiesFixture() : delegate(defaults, scheduler), utilities(delegate)
    {
        RegisteredTestPalettes::hideAll();
    }
    ~AppWindowUtilitiesFixture() override
    {
        RegisteredTestPalettes::hideAll();
    }

    // The order of these members matters: the delegate is built from defaults and scheduler, and
    // the utilities from the delegate, so each must come after what it refers to.
    UserDefaults defaults{QStringLiteral("AppWindowUtilitiesTest")};
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate;
    AppWindowUtilities utilities;
    RegisteredTestPalettes palettes;
    int beeps = 0;
    // The beep the palette cycling commands are handed.
    const std::function<void()> countBeep = [this] { ++beeps; };
};

} // namespace

TEST_F(AppWindowUtilitiesFixture, theActiveWellIsFoundInWhicheverWindowHoldsItAndAllLetGo)
{
    showRegisteredTestPalette(palettes.blend, {10, 10});
    showRegisteredTestPalette(palettes.pattern, {400, 10});
    // With no well active the answer is null, so a caller has to check it before use.
    EXPECT_EQ(utilities.activeColorWell(), nullptr);
    // The wells share one colour panel: the second well activated takes it from the first.
    palettes.pattern.colorWell()->click();
    EXPECT_EQ(utilities.activeColorWell(), palettes.pattern.colorWell());
    palettes.blend.colorWell()->click();
    EXPECT_FALSE(palettes.pattern.colorWell()->isActive());
    EXPECT_EQ(utilities.activeColorWell(), palettes.blend.colorWell());
    // Letting go covers wells in whichever window they sit; here the active one is in the blend
    // palette.
    utilities.deactivateAllColorWells();
    EXPECT_FALSE(palettes.blend.colorWell()->isActive());
    EXPECT_EQ(utilities.activeColorWell(), nullptr);
}

TEST_F(AppWindowUtilitiesFixture, formControllersAnswerOnlyForTheFullAndCompactForms)
{
    struct Row {
        const char *name;
        std::int32_t form;
        CLVWindowController *expected;
    };
    // A form that is neither full nor compact gives null, not a fallback to one of the two
    // controllers.
    const Row rows[] = {
        {"full", kPaletteFormFull, &CLVShadowPanel::sharedPanelController()},
        {"compact", kPaletteFormCompact, &CLVShadowMini::sharedPanelController()},
        {"neither", 0, nullptr},
        {"another number", 9800, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The field is written directly and the next call already answers for it, so the utilities
        // read the form at each call and keep no copy.
        delegate.fields().shadowPanelForm = row.form;
        EXPECT_EQ(utilities.shadowPanelController(), row.expected);
    }
    // The walls palette answers its compact form when that is the one in use.
    delegate.fields().wallsPanelForm = kPaletteFormCompact;
    EXPECT_EQ(utilities.wallsPanelController(), &CLVWallMini::sharedPanelController());
    // Walls and arrows each have a form field of their own, so both are set before they are asked.
    delegate.fields().arrowsPanelForm = kPaletteFormCompact;
    EXPECT_EQ(utilities.arrowPanelController(), &palettes.arrowMini);
}

TEST_F(AppWindowUtilitiesFixture, reloadingToolImagesLeavesAToolPaletteNeverShownUnmade)
{
    // Static and not deleted, because the registry keeps the factory below after this test ends
    // and the factory returns this very object.
    static auto *neverShown = new RegisteredTestToolPalette;
    registerPalette({QStringLiteral("TestNeverShownTools"), QStringLiteral("ToolsMath"), 0,
                     []() -> CLVWindowController & { return *neverShown; }, true, {}});
    utilities.loadToolImages();
    utilities.refreshAllWindows();
    // Asking windowHasLoaded does not make the window, whereas calling window() does. Both sweeps
    // above must therefore pass over a palette whose window is not made yet.
    EXPECT_FALSE(neverShown->windowHasLoaded());

    // Once made, its cells take their images again by name.
    ASSERT_NE(neverShown->window(), nullptr);
    neverShown->toolMatrix()->setImageName(0, 1, QStringLiteral("zoom-in"));
    utilities.loadToolImages();
    // Reloading fetches the picture again and leaves the name in place, which the next reload
    // depends on.
    EXPECT_EQ(neverShown->toolMatrix()->imageName(0, 1), u"zoom-in");
}

TEST_F(AppWindowUtilitiesFixture, theHudMessageIsMadeOnFirstUseAndKeepsItsTitle)
{
    utilities.closeHudMessage(); // nothing posted yet: nothing happens
    EXPECT_EQ(utilities.hudMessage(), nullptr);

    utilities.postHudMessage(QStringLiteral("Click inside an area"), QStringLiteral("Bucket Fill"));
    CLVHudMessage *hud = utilities.hudMessage();
    ASSERT_NE(hud, nullptr);
    QWidget *window = hud->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), u"Bucket Fill");
    // The window stands 50 from the left of the visible area. For a visible area starting at y 0
    // and 600 high, a message 100 high has its top at 350: its bottom at 450 is 150 above the
    // visible bottom, which is its height plus 50.
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->x(), visible.x() + 50);
    // Its bottom edge stands its own height plus 50 above the visible bottom.
    EXPECT_EQ(visible.y() + visible.height() - (window->y() + window->height()), window->height() + 50);

    // No title is passed, so the one from the first message stays while the text changes.
    utilities.postHudMessage(QStringLiteral("Pick the colour"));
    EXPECT_EQ(hud->hudMessageString()->text(), u"Pick the colour");
    EXPECT_EQ(window->windowTitle(), u"Bucket Fill");
    utilities.closeHudMessage();
    EXPECT_FALSE(window->isVisible());
    // Closing only hides the window. The same object is kept for the next message.
    EXPECT_EQ(utilities.hudMessage(), hud);
}

TEST_F(AppWindowUtilitiesFixture, cyclingMovesOnlyOverlappingPalettesAndBeepsWithoutThem)
{
    showRegisteredTestPalette(palettes.blend, {10, 10});
    showRegisteredTestPalette(palettes.pattern, {500, 10});
    // The two palettes stand apart, so there is nothing to cycle and the command beeps.
    cyclePalettesAction(countBeep);
    EXPECT_EQ(beeps, 1);

    showRegisteredTestPalette(palettes.grid, {60, 40}); // over blend; pattern stands apart
    ASSERT_EQ(paletteArray().size(), 3u);
    // The list runs from front to back, and grid leads it because it was shown last.
    const std::vector<QWidget *> first = overlappingOrderedPaletteArray();
    EXPECT_EQ(first, (std::vector<QWidget *>{palettes.grid.window(), palettes.blend.window()}));
    // Taken before any cycling, as the reference for the last check. A larger position is further
    // back.
    const std::int64_t apart = WindowFrontOrder::shared().position(palettes.pattern.window()->windowHandle());
    cyclePalettesAction(countBeep);
    EXPECT_EQ(overlappingOrderedPaletteArray(), (std::vector<QWidget *>{palettes.blend.window(), palettes.grid.window()}));
    // From blend, grid the reverse gives grid, blend; the two forward cycles then give blend, grid
    // and grid, blend again, which is the starting order.
    reverseCyclePalettesAction(countBeep);
    cyclePalettesAction(countBeep);
    cyclePalettesAction(countBeep);
    EXPECT_EQ(overlappingOrderedPaletteArray(), first);
    // Still the single beep from the call made before any palettes overlapped.
    EXPECT_EQ(beeps, 1);
    // The palette apart moves back in the list only as the others come forward.
    EXPECT_GE(WindowFrontOrder::shared().position(palettes.pattern.window()->windowHandle()), apart);
}

TEST_F(AppWindowUtilitiesFixture, fullScreenTabBarAndTheSimpleWarningActOnTheMainWindow)
{
    QStringList asked;
    // Utilities made with a presenter of their own, which the warning goes through.
    AppWindowUtilities asking(delegate, [&](QWidget *window, const AlertQuestion &question, AlertAnswer) {
        // The message, the informative text and the buttons are joined into one string, so a
        // single comparison below checks all three as well as the number of questions.
        asked << question.message + QLatin1Char('|') + question.informativeText + QLatin1Char('|')
                     + question.buttons.join(QLatin1Char(','));
        EXPECT_NE(window, nullptr);
    });
    QMainWindow drawing;
    drawing.show();
    drawing.activateWindow();
    // The commands below act on the main window, so the test stops here if activation did not make
    // drawing that window.
    ASSERT_EQ(utilities.mainWindow(), &drawing);
    asking.simpleWarningWithTitle(QStringLiteral("Font"), QStringLiteral("Not available"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Font|Not available|OK")});

    utilities.clvToggleTabBarAction();
    EXPECT_TRUE(AppWindowUtilities::windowTabBarShown(&drawing));
    utilities.clvToggleFullScreen();
    EXPECT_TRUE(drawing.isFullScreen());
    // This command switches the same full screen state as the one before it, so the second call
    // takes the window out again.
    utilities.clvToggleFullScreenTouchBar();
    EXPECT_FALSE(drawing.isFullScreen());
    utilities.performCloseAll();
    // A closed QMainWindow is hidden and not deleted unless it is told otherwise, so drawing,
    // which lives on the stack, can still be asked.
    EXPECT_FALSE(drawing.isVisible());
}

TEST_F(AppWindowUtilitiesFixture, palettesComeBackStackedAsTheyWereWhenTheApplicationWasLeft)
{
    // Has to come before the state signals below, which would otherwise find nothing listening.
    installPaletteRestackOnActivation();
    showRegisteredTestPalette(palettes.blend, {10, 10});
    showRegisteredTestPalette(palettes.pattern, {40, 30});
    const std::vector<QWidget *> left = panelOrderArray();
    // The signal is emitted by hand, since no other application really takes the front during the
    // test.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // While another application is in front, the list keeps the order of the moment it was left.
    WindowFrontOrder::shared().noteFront(palettes.blend.window()->windowHandle());
    // Blend was noted as front after pattern, yet the list is unchanged. Returning must restore
    // this order and end the inactive state.
    EXPECT_EQ(panelOrderArray(), left);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(WindowFrontOrder::shared().isInactive());
    EXPECT_EQ(panelOrderArray(), left);
}
