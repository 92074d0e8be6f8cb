/*
 * Checks the slots that hold the positions of cross lines drawn over the canvas. The document's
 * cursor mode takes effect when the tracking loads it; from then on slots are shown, moved and
 * cleared, and each change repaints only the bands its lines cover. Slot 0 follows the mouse,
 * while other slots are set by callers. Repaints are compared as exact regions, so earlier paints
 * have to be flushed before each watched change.
 */
#include "CanvasTestFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// How many slots are drawn: those shown from slot 0 up to the first hidden one.
int drawnCursorSlotCount(const ExtendedCursorSlots &slots)
{
    int count = 0;
    while (count < ExtendedCursorSlots::kSlotCount && slots.shown[std::size_t(count)])
        ++count;
    return count;
}

// The two bands of a slot's lines across the canvas, as the view repaints them.
QRegion cursorBands(const CLVDocumentView &view, int slot, Point at)
{
    const CanvasGeometry &geometry = view.canvasGeometry();
    // The full line width is taken on each side of the line, so a band is twice as wide as the
    // line itself.
    const double half = extendedCursorLineWidth(cursorSettingsOf(view.services()), slot, view.cursorTracking().cursorSlots().lineWidthUnit);
    const Rect canvas = geometry.canvasRect();
    const QRect viewportRect(QPoint(0, 0), view.viewport()->size());
    // The negative inset grows the band by one point on each side. Clipping to the viewport is
    // needed because the band spans the whole canvas, while paint events report only the visible
    // part.
    QRegion region(geometry.alignedDeviceRect(rectInset({{canvas.minX(), at.y - half}, {canvas.width(), 2 * half}}, -1, -1))
                       .intersected(viewportRect));
    region += geometry.alignedDeviceRect(rectInset({{at.x - half, canvas.minY()}, {2 * half, canvas.height()}}, -1, -1))
                  .intersected(viewportRect);
    return region;
}

TEST(DocumentViewCursorSlots, withoutACursorModeNothingShowsOrRepaints)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    view.cursorTracking().loadCursorMode();
    PaintRegionSpy spy(view.viewport());
    // Takes in the paints still pending from showing the window, so that the empty region below
    // speaks for the cursor calls alone.
    spy.flush();
    view.cursorTracking().checkAndUpdateCursor(1, {50, 60});
    view.cursorTracking().clearCursor(0);
    view.cursorTracking().clearAllCursors();
    // Without a mode the call is dropped altogether: the slot is not even marked as shown.
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[1]);
    EXPECT_TRUE(spy.flush().isEmpty());
}

TEST(DocumentViewCursorSlots, movingASlotRepaintsTheBandsOfItsOldAndNewLines)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.document->setCursorMode(1);
    // Setting the mode on the document is not enough; the tracking has to load it before slots
    // react.
    view.cursorTracking().loadCursorMode();
    fixture.controller->setZoomPercent(200);
    view.setScrollOrigin({0, 0});
    PaintRegionSpy spy(view.viewport());
    spy.flush();
    // The zoom's tiles come over later turns: only the cursors' repaints are watched.
    view.drawing().finishDrawing();
    spy.flush();

    view.cursorTracking().checkAndUpdateCursor(1, {50, 60});
    // The slot was hidden until now, so there are no old lines to erase and just the new bands are
    // repainted.
    EXPECT_EQ(spy.flush(), cursorBands(view, 1, {50, 60}));
    view.cursorTracking().checkAndUpdateCursor(1, {70, 20});
    // The old bands must be part of the region, or the earlier lines would stay on the screen.
    EXPECT_EQ(spy.flush(), cursorBands(view, 1, {50, 60}) + cursorBands(view, 1, {70, 20}));
    view.cursorTracking().clearCursor(1);
    EXPECT_EQ(spy.flush(), cursorBands(view, 1, {70, 20}));
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[1]);

    // The pointer's lines are wider than the tools' and the contrast line widens both.
    const double unit = ExtendedCursorSlots::kLineWidthUnitFraction * ExtendedCursorSlots::kScreenPointsPerUnit;
    CLVCursorSettings contrast;
    contrast.drawContrast = true;
    EXPECT_GT(extendedCursorLineWidth({}, 0, unit), extendedCursorLineWidth({}, 1, unit));
    EXPECT_DOUBLE_EQ(extendedCursorLineWidth(contrast, 1, unit), 1.5 * extendedCursorLineWidth({}, 1, unit));
    // With default settings the pointer's line comes to 0.08 * 16 * 0.75 = 0.96.
    EXPECT_DOUBLE_EQ(extendedCursorLineWidth({}, 0, unit), 0.08 * 16 * 0.75);
}

TEST(DocumentViewCursorSlots, drawingStopsAtTheFirstHiddenSlot)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.document->setCursorMode(2);
    view.cursorTracking().loadCursorMode();
    view.cursorTracking().clearCursor(0);
    view.cursorTracking().checkAndUpdateCursor(1, {10, 10});
    // Slot 1 is shown, but slot 0 in front of it is hidden, so nothing is drawn.
    EXPECT_EQ(drawnCursorSlotCount(view.cursorTracking().cursorSlots()), 0);
    view.cursorTracking().checkAndUpdateCursor(0, {5, 5});
    view.cursorTracking().checkAndUpdateCursor(3, {5, 5});
    // Slots 0, 1 and 3 are shown now; the gap at slot 2 keeps slot 3 from being drawn.
    EXPECT_EQ(drawnCursorSlotCount(view.cursorTracking().cursorSlots()), 2);
    view.cursorTracking().clearAllCursors();
    for (int slot = 0; slot < ExtendedCursorSlots::kSlotCount; ++slot)
        EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[std::size_t(slot)]) << slot;
    // Slots outside the eight are ignored.
    view.cursorTracking().checkAndUpdateCursor(8, {1, 1});
    view.cursorTracking().checkAndUpdateCursor(-1, {1, 1});
    EXPECT_EQ(drawnCursorSlotCount(view.cursorTracking().cursorSlots()), 0);
}

TEST(DocumentViewCursorSlots, boundsPutThePointerAtTheNearestCornerAndSlotOneOpposite)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.document->setCursorMode(1);
    view.cursorTracking().loadCursorMode();
    const Rect rect{{10, 20}, {100, 50}};
    struct Row {
        const char *name;
        Point point;
        Point nearest;
        Point opposite;
    };
    // Each axis chooses by itself. The rectangle spans 10 to 110 across and 20 to 70 down, so
    // (100, 21) is 10 from the right edge and 1 from the top, which gives (110, 20). At (60, 45)
    // the distances are equal, 50 and 50 across and 25 and 25 down, and the greater edges win.
    const Row rows[] = {
        {"near top left", {15, 25}, {10, 20}, {110, 70}},
        {"near bottom right", {100, 60}, {110, 70}, {10, 20}},
        {"near top right", {100, 21}, {110, 20}, {10, 70}},
        {"tie takes the greater edges", {60, 45}, {110, 70}, {10, 20}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        view.cursorTracking().checkAndUpdateCursors(row.point, rect);
        EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], row.nearest);
        EXPECT_EQ(view.cursorTracking().cursorSlots().points[1], row.opposite);
    }
}

TEST(DocumentViewCursorSlots, thePointerSlotFollowsTheMouseAndAllShownSlotsFollowAScroll)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.document->setCursorMode(1);
    view.cursorTracking().loadCursorMode();
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), view.viewport()->mapToGlobal(QPointF(100, 100)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], (Point{100, 100}));
    view.cursorTracking().checkAndUpdateCursor(1, {150, 120});
    view.cursorTracking().checkAndUpdateCursor(3, {10, 10});
    // Clearing hides the slot but keeps its point, which the check after the scroll relies on.
    view.cursorTracking().clearCursor(3);

    view.setScrollOrigin({30, 40});
    // The mouse has not moved on the screen, but the canvas has moved under it by (30, 40), so
    // (100, 100) becomes (130, 140).
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], (Point{130, 140}));
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[1], (Point{180, 160}));
    // A hidden slot stays where it was.
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[3]);
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[3], (Point{10, 10}));

    // Loading mode 0 hides the pointer's cross; a mode puts it back at the mouse.
    fixture.document->setCursorMode(0);
    view.cursorTracking().loadCursorMode();
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[0]);
    fixture.document->setCursorMode(3);
    view.cursorTracking().loadCursorMode();
    EXPECT_TRUE(view.cursorTracking().cursorSlots().shown[0]);
    // The position comes from the mouse and not from a new event, since none was sent after the
    // scroll.
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], (Point{130, 140}));
}

TEST(DocumentViewCursorSlots, anAutoscrollStepClearsTheCursors)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    fixture.document->setCursorMode(1);
    view.cursorTracking().loadCursorMode();
    view.cursorTracking().checkAndUpdateCursor(0, {40, 40});
    // A scroll step of a drag hides the cursors, unlike the plain change of scroll origin above,
    // which carries them along.
    fixture.controller->scrollDragForWindowPosition(14, 0.05);
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[0]);
}

} // namespace
} // namespace velloran::test
