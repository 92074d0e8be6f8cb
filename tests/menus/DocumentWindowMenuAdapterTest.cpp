// The menu commands on a real drawing window, through the program's adapter of the main window.
#include "ui/DocumentWindowFixture.h"

#include "application/CLVAppDelegate.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/context/ActionResponder.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/menus/palettes/DocumentWindowMenuAdapter.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/MainWindowTracker.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(DocumentWindowMenuAdapter, CommandsMoveTheRealDrawersAndToggleTheBars)
{
    test::DocumentWindowFixture fixture;
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    MenuDrawingWindow *main = mainMenuDrawingWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->document(), fixture.document.get());

    UserDefaults defaults(QStringLiteral("DocumentWindowMenuAdapterTest"));
    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    ActionTable responder;
    PaletteMenuContext context;
    context.delegate = &delegate;
    context.mainDrawingWindow = mainMenuDrawingWindow;
    registerPaletteMenuActions(responder, std::move(context));

    CLVLayersDrawer &layers = fixture.window->layersDrawer();
    CLVGDetailsDrawer &details = fixture.window->graphicDetailsDrawer();
    responder.performAction(QStringLiteral("drawersRightLayers:"), nullptr);
    EXPECT_EQ(layers.clvDrawerState(), DrawerState::Open);
    EXPECT_EQ(layers.clvDrawerEdge(), DrawerEdge::Right);
    responder.performAction(QStringLiteral("drawersLeftGDetails:"), nullptr);
    EXPECT_EQ(details.clvDrawerState(), DrawerState::Open);
    EXPECT_EQ(details.clvDrawerEdge(), DrawerEdge::Left);
    // The open layers drawer moves over; the details drawer, on that edge, gives way.
    responder.performAction(QStringLiteral("drawersLeftLayers:"), nullptr);
    EXPECT_EQ(layers.clvDrawerState(), DrawerState::Open);
    EXPECT_EQ(layers.clvDrawerEdge(), DrawerEdge::Left);
    EXPECT_EQ(details.clvDrawerState(), DrawerState::Closed);
    EXPECT_EQ(fixture.document->layersDrawerEdgePreference(), kDrawerEdgeLeft);

    ASSERT_TRUE(fixture.window->toolbar());
    const bool toolbarShown = !fixture.window->toolbar()->isHidden();
    responder.performAction(QStringLiteral("toggleDocToolbar:"), nullptr);
    EXPECT_EQ(!fixture.window->toolbar()->isHidden(), !toolbarShown);

    const bool rulers = fixture.pages().displayRulers();
    responder.performAction(QStringLiteral("toggleRuler:"), nullptr);
    EXPECT_EQ(fixture.pages().displayRulers(), !rulers);
    EXPECT_EQ(fixture.window->isRulerOn(), !rulers);
    EXPECT_FALSE(fixture.document->changeCountDone());
    // The attribute bar shows nothing until it is built.
    EXPECT_FALSE(main->attributesBarVisible());

    // The commands asked for the main window again and again; the one handed out first is still it.
    EXPECT_EQ(mainMenuDrawingWindow(), main);

    MainWindowTracker::shared().removeDrawingWindow(*fixture.controller);
    EXPECT_EQ(mainMenuDrawingWindow(), nullptr);
}

} // namespace
} // namespace velloran
