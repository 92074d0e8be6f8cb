/*
 * Tries parts of the drawing window on live widgets and a real document, along with the toolbar
 * helper and the palette base class. The window tests change a setting through the delegate or a
 * drawer, then read the outcome from the stored pages, the graphics' recorded moves and the
 * widgets' geometry. Where a drawer's geometry matters, pending events are processed after it
 * opens, so that sizes and positions have settled before they are read. Mouse drags come from a
 * scripted source, and undo groups are closed by hand, as no user events arrive to do either.
 */
#include "DocumentWindowFixture.h"

#include "platform/EventTracking.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/context/WindowThemeColors.h"
#include "ui/details/CLVGDetailsBackgroundView.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/window/CLVWindowDelegate.h"

#include <QMenu>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(WindowDelegate, aNewMarginMovesEveryGraphicAndScaleOriginAndUndoes)
{
    DocumentWindowFixture fixture;
    fixture.setPages([](CLVPagesSpec &pages) { pages.setCanvasMargin(20); });
    // An empty action closed in its own group keeps the setup apart from the margin change, so the
    // single undo() below takes back the margin and nothing earlier.
    fixture.document->undoManager().registerUndo(nullptr, [] {});
    fixture.document->undoManager().closeEventGroup();
    CLVWindowDelegate &delegate = *fixture.window->windowDelegate();
    const Point scaleOrigin = fixture.document->layers()[1]->clvScale().origin();
    // The canvas takes the size of the pages with the new margin round them.
    const auto canvasWidth = [&fixture] { return canvasContextOf(*fixture.view).geometry().canvasRect().size.width; };
    // Worked out afresh at each call, so the same check holds for margin 30 and, after the undo,
    // for margin 20.
    const auto pagesWidth = [&fixture] {
        CLVPrintInfo printInfo = fixture.document->clvPrintInfo();
        return fixture.pages().canvasSize(printInfo.pageSize()).width;
    };
    // Going from 20 to 30 shifts the pages by 10 on both axes. Graphics and scale origins must
    // shift by the same 10 to keep their place on the page.
    delegate.setNewMargin(30);
    fixture.document->undoManager().closeEventGroup();
    EXPECT_EQ(fixture.pages().canvasMargin(), 30);
    EXPECT_EQ(canvasWidth(), pagesWidth());
    for (const auto &rect : fixture.rects)
        EXPECT_EQ(rect->moved, (Point{10, 10}));
    EXPECT_EQ(fixture.document->layers()[1]->clvScale().origin(), (Point{scaleOrigin.x + 10, scaleOrigin.y + 10}));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Canvas Margin"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.pages().canvasMargin(), 20);
    EXPECT_EQ(canvasWidth(), pagesWidth());
    // moved holds the net shift: 10 from the change and -10 from the undo leave 0.
    for (const auto &rect : fixture.rects)
        EXPECT_EQ(rect->moved, (Point{0, 0}));
    EXPECT_EQ(fixture.document->layers()[1]->clvScale().origin(), scaleOrigin);
}

TEST(WindowDelegate, refusesMarginsThatAreNotFiniteNegativeOrTooSmallAChange)
{
    DocumentWindowFixture fixture;
    fixture.setPages([](CLVPagesSpec &pages) { pages.setCanvasMargin(20); });
    CLVWindowDelegate &delegate = *fixture.window->windowDelegate();
    // Each value needs its own guard. NaN makes ordinary comparisons false, infinity passes a test
    // for negatives, and 20.005 is valid but only 0.005 away from the current 20.
    for (double margin : {std::nan(""), -5.0, 20.005, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(margin);
        delegate.setNewMargin(margin);
        EXPECT_EQ(fixture.pages().canvasMargin(), 20);
        EXPECT_EQ(fixture.rects.front()->moved, (Point{0, 0}));
    }
    // Entering full screen takes the full-screen margin and sets the flag.
    fixture.setPages([](CLVPagesSpec &pages) { pages.setFullScreenCanvasMargin(std::nan("")); });
    // The full-screen margin is NaN here, so the margin is refused and stays 20, yet the flag must
    // still be set: the two do not depend on each other.
    delegate.windowDidEnterFullScreen();
    EXPECT_EQ(fixture.pages().canvasMargin(), 20);
    EXPECT_TRUE(fixture.pages().fullScreen());
    delegate.windowDidExitFullScreen();
    EXPECT_EQ(fixture.pages().canvasMargin(), fixture.pages().nonFullScreenCanvasMargin());
    EXPECT_FALSE(fixture.pages().fullScreen());
}

TEST(WindowDelegate, aDocumentWithoutLayersStoresTheMarginAndItsUndo)
{
    // With no layers there are no graphics or scale origins to move, but the margin must still be
    // stored and its undo registered. The undo leads back to 0, the margin this document starts
    // with.
    DocumentWindowFixture fixture({}, 0);
    fixture.document->undoManager().registerUndo(nullptr, [] {});
    fixture.document->undoManager().closeEventGroup();
    fixture.window->windowDelegate()->setNewMargin(50);
    fixture.document->undoManager().closeEventGroup();
    EXPECT_EQ(fixture.pages().canvasMargin(), 50);
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.pages().canvasMargin(), 0);
}

TEST(DetailsDrawer, draggingItsInnerEdgeStaysWithinItsLimitsAndIgnoresSmallSteps)
{
    DocumentWindowFixture fixture;
    fixture.document->setGDetailsDrawerEdgePreference(kDrawerEdgeRight);
    fixture.window->openGDetailsDrawer();
    QApplication::processEvents();
    CLVGDetailsBackgroundView &background = *fixture.window->graphicDetailsDrawer().graphicDetailsBackgroundView();
    ASSERT_FALSE(background.atWindowLeftEdge());
    // On the right the strip is at the left end, and dragging left widens.
    EXPECT_EQ(background.edgeResizeRect().minX(), 0);
    const double start = background.width();
    // Taken once, before the drawer moves. The rows run in order on the same drawer, each from the
    // width the last one left, and the drags of 1000 points overshoot a limit from any width
    // between 203 and 400.
    const double x0 = background.x();
    const struct {
        const char *name;
        double dragTo;
        double expected;
    } rows[] = {
        {"40 to the left", x0 - 40, start + 40},
        {"far to the left stops at 400", x0 - 1000, 400},
        {"far to the right stops at 203", x0 + 1000, 203},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedMouseTrackingSource drag;
        drag.drag({row.dragTo, 100});
        drag.mouseUp({row.dragTo, 100});
        background.trackResize({x0, 100}, drag);
        // The stored width is a double while a widget's width is whole pixels, hence the cast on
        // the next line.
        EXPECT_EQ(fixture.pages().detailsDrawerWidth(), row.expected);
        EXPECT_EQ(background.width(), int(row.expected));
    }
    // A step of one point or less leaves the stored width.
    ScriptedMouseTrackingSource nudge;
    // Counted, this step would widen the drawer from 203 to 204.
    nudge.drag({background.x() - 1.0, 100});
    nudge.mouseUp({background.x() - 1.0, 100});
    background.trackResize({double(background.x()), 100}, nudge);
    EXPECT_EQ(fixture.pages().detailsDrawerWidth(), 203);
    // On the left the strip is at the right end and dragging right widens.
    fixture.window->openGDetailsDrawer();
    fixture.document->setGDetailsDrawerEdgePreference(kDrawerEdgeLeft);
    fixture.window->openGDetailsDrawer();
    QApplication::processEvents();
    ASSERT_TRUE(background.atWindowLeftEdge());
    // The strip is 5 wide, so at the right end it begins at the width less 5.
    EXPECT_EQ(background.edgeResizeRect().minX(), background.width() - 5);
    // A drag from 300 to 350 adds 50 to the starting width of 250, giving 300. On the right edge
    // the same drag would narrow the drawer.
    EXPECT_EQ(background.draggedWidth(300, 350, 250), 300);
}

TEST(DetailsDrawer, theBackgroundDrawsTheSeparatorAtTheInnerEdge)
{
    // Declared ahead of the fixture so that it outlives the window that draws with it.
    FakeUserInterfaceTheme theme;
    // A channel of 0.75 comes to 191 of 255. Fill and separator use different channels, so a pixel
    // shows which of the two painted it.
    theme.colors[kThemeSideBarColor] = GraphicsColor{0, 0.75, 0, 1};
    theme.colors[kThemeSideBarSeparatorColor] = GraphicsColor{0.75, 0, 0, 1};
    WindowServices themed;
    themed.theme = theme.handle();
    DocumentWindowFixture fixture({}, 2, {}, themed);
    fixture.document->setGDetailsDrawerEdgePreference(kDrawerEdgeRight);
    fixture.window->openGDetailsDrawer();
    QApplication::processEvents();
    CLVGDetailsBackgroundView &background = *fixture.window->graphicDetailsDrawer().graphicDetailsBackgroundView();
    const QImage image = background.grab().toImage();
    // The separator at x 3.5 covers the pixel column 3, beside the side-bar fill of the strip.
    EXPECT_EQ(QColor(image.pixel(3, 50)).red(), 191);
    EXPECT_EQ(QColor(image.pixel(1, 50)).green(), 191);
}

TEST(Drawer, togglingAndStillAlive)
{
    CLVLayersDrawer drawer;
    EXPECT_FALSE(drawer.stillAlive());
    drawer.clvToggleDrawer(); // without a window there is nothing to open
    EXPECT_EQ(drawer.clvDrawerState(), DrawerState::Closed);
    DocumentWindowFixture fixture;
    CLVLayersDrawer &layers = fixture.window->layersDrawer();
    EXPECT_TRUE(layers.stillAlive());
    layers.clvToggleDrawer();
    EXPECT_EQ(layers.clvDrawerState(), DrawerState::Open);
    EXPECT_EQ(layers.clvDrawerEdge(), DrawerEdge::Left);
    layers.clvToggleDrawer();
    EXPECT_EQ(layers.clvDrawerState(), DrawerState::Closed);
    // The drawer counts as gone from here on, although its window is still there.
    layers.shutDown();
    EXPECT_FALSE(layers.stillAlive());
}

TEST(Toolbar, aLabelOnlyToolbarGetsFivePushUpViewsSixHigh)
{
    // Both the display mode and the last argument matter: at 0x2400, IconAndLabel gives no views
    // when it is true and six when it is false.
    EXPECT_EQ(CLVToolbar::pushUpViewCount(ToolbarDisplayMode::LabelOnly, ToolbarSizeMode::Regular, 0x2400, true), 5);
    EXPECT_FALSE(CLVToolbar::pushUpViewCount(ToolbarDisplayMode::IconAndLabel, ToolbarSizeMode::Regular, 0x2400, true));
    EXPECT_EQ(CLVToolbar::pushUpViewCount(ToolbarDisplayMode::IconAndLabel, ToolbarSizeMode::Regular, 0x2400, false), 6);
    EXPECT_FALSE(CLVToolbar::pushUpViewCount(ToolbarDisplayMode::LabelOnly, ToolbarSizeMode::Regular, 0x1600, false));

    QWidget dialog;
    // The panel's single content widget, with a layout of its own; the push-up views end up inside
    // it.
    auto *stack = new QWidget(&dialog);
    new QVBoxLayout(stack);
    EXPECT_EQ(CLVToolbar::jiggerPanel(&dialog, ToolbarDisplayMode::LabelOnly, ToolbarSizeMode::Regular, true), 5);
    EXPECT_EQ(stack->findChildren<CLVPushUpView *>().size(), 5);
    CLVPushUpView view;
    // A height of 20 is asked for, but the view holds to 6.
    view.setFrame(QRect(0, 0, 100, 20));
    EXPECT_EQ(view.height(), 6);
    // A dialog with two content widgets is left alone.
    new QWidget(&dialog);
    EXPECT_EQ(CLVToolbar::jiggerPanel(&dialog, ToolbarDisplayMode::LabelOnly, ToolbarSizeMode::Regular, true), 0);
}

// The least a palette needs: the base class leaves the making of its window to makeWindow. The
// widget has no parent, so no Qt parent deletes it.
class TestPalette : public CLVWindowController {
protected:
    QWidget *makeWindow() override { return new QWidget(nullptr, Qt::Tool); }
};

TEST(WindowController, anInspectedDrawingWhoseWindowClosedIsForgotten)
{
    TestPalette palette;
    std::shared_ptr<CLVDocument> inspected;
    {
        DocumentWindowFixture fixture;
        palette.setInspectingDocument(fixture.document);
        EXPECT_EQ(palette.inspectingDocument(), fixture.document);
        // This reference keeps the drawing alive past the fixture, so the null below comes from
        // the closed window and not from a freed document.
        inspected = fixture.document;
    }
    // The window closed: the drawing lives on but has no controller.
    EXPECT_EQ(palette.inspectingDocument(), nullptr);
    // The test lets go of the drawing too, and the palette must still answer null without reaching
    // into it.
    inspected.reset();
    EXPECT_EQ(palette.inspectingDocument(), nullptr);
}

TEST(WindowController, controlSetSubmenusEnableTheMovesThatCanHappen)
{
    TestPalette palette;
    const auto controlSetRow = [](std::int64_t slot, bool included, const char *title) {
        CLVControlSet row;
        row.panelSlotControlSet = slot;
        row.includeControlSet = included;
        row.menuTitle = QString::fromLatin1(title);
        return row;
    };
    // Slots match the row order at first, and only the second set starts out excluded.
    palette.setControlSets({controlSetRow(0, true, "First"), controlSetRow(1, false, "Second"), controlSetRow(2, true, "Third")});
    palette.setDividerSlot(CLVWindowController::Divider::Furl, 1);
    QMenu menu;
    palette.appendControlSetMenu(menu);
    auto submenuOf = [&menu](const QString &title) -> QMenu * {
        for (QAction *action : menu.actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    };
    // Disabled entries are left out, so each list shows just what the user could choose.
    auto enabledTitles = [](QMenu *submenu) {
        QStringList titles;
        for (QAction *action : submenu->actions()) {
            if (action->isEnabled())
                titles << action->text();
        }
        return titles;
    };
    // The top set cannot go higher, so both upward moves are missing; for the third set it is the
    // downward ones. Exclude is offered because the set is included.
    EXPECT_EQ(enabledTitles(submenuOf(QStringLiteral("First"))),
              (QStringList{QStringLiteral("Exclude"), QStringLiteral("Move Down"), QStringLiteral("Move Bottom")}));
    EXPECT_EQ(enabledTitles(submenuOf(QStringLiteral("Second"))).first(), QStringLiteral("Include"));
    EXPECT_EQ(enabledTitles(submenuOf(QStringLiteral("Third"))),
              (QStringList{QStringLiteral("Exclude"), QStringLiteral("Move Up"), QStringLiteral("Move Top")}));
    // The furl divider stands before the second set, with the furl icon from the resources.
    QAction *divider = menu.actions().at(2);
    EXPECT_EQ(divider->text(), QStringLiteral(" "));
    const QImage icon = divider->icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(icon.isNull());
    // Alpha alone is compared, so the check follows the icon's shape down column 8 whatever its
    // color.
    EXPECT_EQ(qAlpha(icon.pixel(8, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(8, 1)), 255);
    // Not the roll-up icon (its arrow has a stem) nor the shorten one (its top arrow points down).
    EXPECT_EQ(qAlpha(icon.pixel(8, 8)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(8, 3)), 0);

    // The rows keep their places and only their slot numbers change: the third row takes slot 0
    // and the first is pushed down to slot 1.
    palette.moveTopControlSetMenuAction(2);
    EXPECT_EQ(palette.controlSets()[2].panelSlotControlSet, 0);
    EXPECT_EQ(palette.controlSets()[0].panelSlotControlSet, 1);
    // The argument is a slot, not a row index. Slot 1 now belongs to row 0, which was included, so
    // the action switches it to excluded.
    palette.includeControlSetMenuAction(1);
    EXPECT_FALSE(palette.controlSets()[0].includeControlSet);
}

} // namespace
} // namespace velloran::test
