/*
 * Checks the window's controller together with the canvas it shows: extent, zoom, scrolling,
 * command interfaces, undoable holds and drag handling. A drag position is first turned into an
 * edge code, and the code then decides the direction and size of the scroll step, so the tests on
 * codes and on scrolling describe two halves of one path. Several tests put the canvas back to
 * known bounds before each check, because zoom and scroll position live in the shared view.
 */
#include "CanvasTestFixture.h"
#include "canvas/roles/CanvasModelRoles.h"

#include "model/hosts/CanvasStructureRole.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/ContainedTextRole.h"
#include "model/hosts/GraphicCommandRole.h"
#include "model/hosts/GraphicDuplicationRole.h"
#include "model/hosts/GraphicPlacementRole.h"
#include "platform/EventTracking.h"
#include "support/FakeCanvasServices.h"
#include "support/FakeViewHost.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// Derives the size from the document's own page spec and print info, so tests can compare the
// view's extent with the model instead of with the view itself.
Size fixtureCanvasSize(const CanvasFixture &fixture)
{
    CLVPrintInfo printInfo = fixture.document->clvPrintInfo();
    return fixture.document->pagesSpec().canvasSize(printInfo.pageSize());
}

TEST(DocumentController, showsTheCanvasInItsWindowWithTheScrollableExtentOfTheZoom)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    EXPECT_EQ(fixture.controller->window()->centralWidget(), &view);
    EXPECT_EQ(fixture.document->graphicController(), fixture.controller.get());
    const Size canvas = fixtureCanvasSize(fixture);
    // Three pages across and two down plus 72 each way, which makes 1908 by 1656 points.
    EXPECT_EQ(canvas, (Size{3 * 612 + 72, 2 * 792 + 72}));
    for (double zoom : {100.0, 800.0}) {
        SCOPED_TRACE(zoom);
        fixture.controller->setZoomPercent(zoom);
        const QScrollBar *horizontal = view.horizontalScrollBar();
        const QScrollBar *vertical = view.verticalScrollBar();
        // A scroll bar's maximum leaves out the one page that is visible, so the page step is
        // added back to get the whole extent. At 800 percent the width comes to 1908 * 8 = 15264
        // pixels; adding 0.5 before the floor rounds to the nearest pixel.
        EXPECT_EQ(horizontal->maximum() + horizontal->pageStep(), int(std::floor(canvas.width * zoom / 100 + 0.5)));
        EXPECT_EQ(vertical->maximum() + vertical->pageStep(), int(std::floor(canvas.height * zoom / 100 + 0.5)));
    }
}

// The automation interface and the library reach the canvas's commands through the window's
// controller: the window's canvas takes them all; a controller without a canvas answers none.
TEST(DocumentController, answersItsCanvasForEachOfTheCanvasCommandInterfaces)
{
    CanvasFixture fixture;
    const DocumentControllerHost &host = *fixture.controller;
    CanvasModelRoles *roles = &fixture.view->modelRoles();
    // One object serves all these interfaces. Its base parts may lie at different addresses, so
    // the expected pointer is cast to the same base that the host returns.
    EXPECT_EQ(host.graphicCommands(), static_cast<GraphicCommandRole *>(roles));
    EXPECT_EQ(host.canvasStructure(), static_cast<CanvasStructureRole *>(roles));
    EXPECT_EQ(host.graphicPlacement(), static_cast<GraphicPlacementRole *>(roles));
    EXPECT_EQ(host.graphicDuplication(), static_cast<GraphicDuplicationRole *>(roles));
    EXPECT_EQ(host.containedText(), static_cast<ContainedTextRole *>(roles));
    // The model's insertion primitives and the groups' drawing reach the same roles.
    EXPECT_EQ(fixture.view->asInsertionViewRole(), static_cast<InsertionViewRole *>(roles));
    EXPECT_EQ(fixture.view->asKnobVisibilityRole(), static_cast<const KnobVisibilityRole *>(roles));
    // Set through the view and read through the role, which shows that the two share one flag.
    fixture.view->setKnobsHidden(true);
    EXPECT_TRUE(fixture.view->asKnobVisibilityRole()->knobsHidden());
    fixture.view->setKnobsHidden(false);
    EXPECT_FALSE(fixture.view->asKnobVisibilityRole()->knobsHidden());

    FakeViewHost fakeView;
    // A controller on the same document but with a fake view: the null answers below come from the
    // lack of a canvas, not from the document.
    const FakeDocumentController bare(fixture.document.get(), &fakeView);
    EXPECT_EQ(bare.graphicCommands(), nullptr);
    EXPECT_EQ(bare.canvasStructure(), nullptr);
    EXPECT_EQ(bare.graphicPlacement(), nullptr);
    EXPECT_EQ(bare.graphicDuplication(), nullptr);
    EXPECT_EQ(bare.containedText(), nullptr);
}

TEST(DocumentController, zoomKeepsTheScreenCentreAndStopsAtFortyEightThousand)
{
    CanvasFixture fixture;
    fixture.controller->centerOnPoint({700, 500});
    const Point center = fixture.controller->currentScreenCenter();
    fixture.controller->setZoomPercent(400);
    const Point after = fixture.controller->currentScreenCenter();
    // Compared within half a point, since the centre is reached by scrolling and need not come
    // back exactly.
    EXPECT_NEAR(after.x, center.x, 0.5);
    EXPECT_NEAR(after.y, center.y, 0.5);
    EXPECT_EQ(fixture.document->zoomPercent(), 400);
    fixture.controller->setZoomPercent(90000);
    EXPECT_EQ(fixture.controller->zoomPercent(), 48000);
    // Handles keep their size on screen: in document points they shrink with the zoom.
    EXPECT_NEAR(fixture.controller->graphicHalfHandleWidth(), 12.0 / 480 * 1.15, 1e-12);
}

TEST(DocumentController, scrollsTowardsTheEdgeADragNames)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.controller->centerOnPoint({700, 500});
    const Rect bounds = view.canvasGeometry().clipBounds();
    // The offsets dx and dy are fractions of the visible size and are multiplied by the step of
    // 0.1 passed below. Code 3 thus moves left by 0.5 * 0.1, or 5 percent of the width, and code
    // 13 moves down by 20 percent of the height.
    struct Row {
        const char *name;
        int code;
        double dx;
        double dy;
    };
    const Row rows[] = {
        {"left, slow", 3, -0.5, 0}, {"top, slow", 4, 0, -0.5},   {"bottom, slow", 5, 0, 0.5}, {"right, slow", 6, 0.5, 0},
        {"left", 7, -1, 0},         {"bottom, fast", 13, 0, 2},  {"right, fast", 14, 2, 0},   {"no edge", 1, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the same bounds, otherwise the steps of earlier rows would add up.
        fixture.controller->restoreClipViewBounds(bounds);
        view.setLastFocusClickValid(true);
        fixture.controller->scrollDragForWindowPosition(row.code, 0.1);
        const Point origin = view.canvasGeometry().scrollOrigin();
        EXPECT_NEAR(origin.x, bounds.minX() + row.dx * 0.1 * bounds.width(), 1.0);
        EXPECT_NEAR(origin.y, bounds.minY() + row.dy * 0.1 * bounds.height(), 1.0);
        // The focus click is dropped for every code in the table, including code 1, which does not
        // scroll at all.
        EXPECT_FALSE(view.lastFocusClickValid());
    }
    // Never beyond the canvas.
    fixture.controller->restoreClipViewBounds({{0, 0}, bounds.size});
    // Code 11 asks for a step to the left while the view already stands at the left end, so the
    // origin has to stay at 0.
    fixture.controller->scrollDragForWindowPosition(11, 1);
    EXPECT_EQ(view.canvasGeometry().scrollOrigin().x, 0);
}

TEST(DocumentController, holdOffStackAndItsUndo)
{
    CanvasFixture fixture;
    CLVDocumentController &controller = *fixture.controller;
    EXPECT_FALSE(controller.anyHoldOffSync());
    controller.pushWithUndoHoldOffSync(HoldOffLevel::Attributes);
    EXPECT_TRUE(controller.attributesHoldOffSync());
    EXPECT_FALSE(controller.sizeHoldOffSync());
    // No history yet: nothing to undo.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    // The second pop has no matching push and must leave the base entry alone.
    controller.popWithUndoHoldOffSync();
    controller.popWithUndoHoldOffSync();
    EXPECT_FALSE(controller.anyHoldOffSync());

    fixture.makeHistory();
    // The push gets a group of its own, so the undo below takes back this hold and not the edit
    // that made the history.
    fixture.document->undoManager().beginUndoGrouping();
    controller.pushWithUndoHoldOffSync(HoldOffLevel::Size);
    fixture.document->undoManager().endUndoGrouping();
    EXPECT_TRUE(controller.sizeHoldOffSync());
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_FALSE(controller.anyHoldOffSync());

    controller.pushHoldOffSync(HoldOffLevel::Full);
    controller.pushHoldOffSync(HoldOffLevel::Full);
    // Two holds are open, and a single clear has to drop both, where a pop would leave one.
    controller.clearHoldOffSync();
    EXPECT_FALSE(controller.anyHoldOffSync());
}

TEST(DocumentController, aPaletteThatTakesTheGraphicsCountsAsOutsideTheCanvas)
{
    // Declared before the fixture that uses its services, so it is destroyed after it.
    FakeCanvasServices fakes;
    CanvasFixture fixture(fakes.services());
    CLVDocumentView &view = *fixture.view;
    const QWidget *port = view.viewport();
    const QPoint centre(port->width() / 2, port->height() / 2);
    // A square of 5 by 5 pixels in global coordinates, reaching 2 pixels to each side of the
    // centre. The second probe, 30 pixels away, misses it and lies far enough from the edges to
    // answer 0.
    fakes.dropPaletteArea = QRect(port->mapToGlobal(centre) - QPoint(2, 2), QSize(5, 5));
    // Takes the canvas as an argument because two canvases are probed. The view expects window
    // coordinates, so the viewport point is mapped first.
    auto codeAt = [&](QPoint local, const CLVDocumentView &canvas) {
        const QPoint inWindow = canvas.viewport()->mapTo(canvas.viewport()->window(), local);
        return canvas.mousePositionOnWindow({double(inWindow.x()), double(inWindow.y())});
    };
    EXPECT_EQ(codeAt(centre, view), 1);
    EXPECT_EQ(codeAt(centre + QPoint(30, 30), view), 0);
    // A canvas made without the palettes' answer sees no palette there.
    CanvasFixture without;
    // The area moves to the second canvas's centre, so the 0 below cannot come from the palette
    // lying elsewhere.
    fakes.dropPaletteArea = QRect(without.view->viewport()->mapToGlobal(centre) - QPoint(2, 2), QSize(5, 5));
    EXPECT_EQ(codeAt(centre, *without.view), 0);
}

// A guide line drawn on another layer turns guide snapping and the guides layer on: the grid
// palette, which shows both switches, is asked to sync through the drawing's application.
TEST(DocumentController, aGuideLineDrawnOffTheGuidesLayerSyncsTheGridPalette)
{
    struct CountingApplication : DocumentApplicationHost {
        void syncGridPanel() override { ++gridSyncs; }
        int gridSyncs = 0;
    } application;
    CanvasFixture fixture;
    fixture.documentServices.application = &application;
    // If the guides layer were active, the guide would not be drawn off its layer and the test
    // would show nothing.
    ASSERT_NE(fixture.document->activeLayer(), fixture.document->guidesLayer());
    // Switched off first, so that finding it on proves the drawing turned it on.
    fixture.grid.snapGuidelines = false;

    auto guide = makeCanvasGraphic<CanvasTestGuideLine>({{0, 60}, {1000, 0}});
    // Adding the guide sends it to the guides layer instead of the active one, and both checks
    // after this depend on that move.
    fixture.document->addGraphic(guide);
    EXPECT_EQ(guide->graphicLayer(), fixture.document->guidesLayer());
    EXPECT_TRUE(fixture.grid.snapGuidelines);
    EXPECT_EQ(application.gridSyncs, 1);

    // An ordinary graphic leaves the palette alone.
    fixture.document->addGraphic(makeCanvasGraphic<CanvasTestRect>({{10, 10}, {20, 20}}));
    EXPECT_EQ(application.gridSyncs, 1);
}

TEST(DocumentController, edgeCodesOfADragNearTheVisibleArea)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.controller->centerOnPoint({700, 500});
    const QWidget *port = view.viewport();
    auto codeAt = [&](QPoint local) {
        const QPoint inWindow = port->mapTo(port->window(), local);
        return view.mousePositionOnWindow({double(inWindow.x()), double(inWindow.y())});
    };
    const int w = port->width();
    const int h = port->height();
    EXPECT_EQ(codeAt({w / 2, h / 2}), 0);
    EXPECT_EQ(codeAt({-5, h / 2}), 1);
    // Codes grow as the pointer nears an edge. On the left, 20 pixels in gives 3, 10 gives 7 and 3
    // gives 11; these are the codes that scroll by growing steps. Within each group of four the
    // order is left, top, bottom, right.
    EXPECT_EQ(codeAt({20, h / 2}), 3);
    EXPECT_EQ(codeAt({10, h / 2}), 7);
    EXPECT_EQ(codeAt({3, h / 2}), 11);
    EXPECT_EQ(codeAt({w - 3, h / 2}), 14);
    EXPECT_EQ(codeAt({w / 2, 3}), 12);
    EXPECT_EQ(codeAt({w / 2, h - 20}), 5);
    // At the canvas origin nothing lies further left or up.
    fixture.controller->restoreClipViewBounds({{0, 0}, {1, 1}});
    EXPECT_EQ(codeAt({3, h / 2}), 0);
    EXPECT_EQ(codeAt({w / 2, 3}), 0);

    // A drag at the right edge scrolls before answering its point.
    const Point before = view.canvasGeometry().scrollOrigin();
    const QPoint edge = port->mapTo(port->window(), QPoint(w - 3, h / 2));
    CanvasEvent drag;
    drag.type = CanvasEventType::LeftMouseDragged;
    drag.locationInWindow = {double(edge.x()), double(edge.y())};
    // The scroll happens inside this call, and the point is converted afterwards. A point
    // converted before the scroll would lag behind the canvas by the distance scrolled.
    const Point point = view.canvasContext().trackedPointFromEvent(drag);
    EXPECT_GT(view.canvasGeometry().scrollOrigin().x, before.x);
    // Converted again with the scroll position the call left behind, so equality shows that the
    // answer already includes the step.
    EXPECT_EQ(point, view.convertPointFromWindow(drag.locationInWindow));
}

} // namespace
} // namespace velloran::test
