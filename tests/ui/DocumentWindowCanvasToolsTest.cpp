// The canvas's mouse tools as the window installs them, driven through the viewport's own event
// handling. A drag's press opens a nested tracking loop that returns only on the release, so the
// moves and the release come from timers that fire inside that loop.
#include "DocumentWindowFixture.h"

#include "support/widgets/ViewportGesture.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/roles/InstantAlphaRole.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

QPointF viewportPointOf(const CLVDocumentView &view, Point documentPoint)
{
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    return {device.x, device.y};
}

TEST(DocumentWindowCanvasTools, aBandDraggedThroughTheViewportSelectsAndAClickClears)
{
    DocumentWindowFixture fixture;
    QWidget *viewport = fixture.view->viewport();

    // A band from beside the first rectangle over the second catches those two only.
    ASSERT_TRUE(dragThroughViewport(viewport, {viewportPointOf(*fixture.view, {60, 60}), viewportPointOf(*fixture.view, {120, 110}),
                                   viewportPointOf(*fixture.view, {180, 120})}));
    const std::vector<std::shared_ptr<CLVGraphic>> selected(fixture.view->selection().selectedGraphics().begin(),
                                                            fixture.view->selection().selectedGraphics().end());
    EXPECT_EQ(selected, (std::vector<std::shared_ptr<CLVGraphic>>{fixture.rects[0], fixture.rects[1]}));
    EXPECT_TRUE(fixture.view->drawing().overlays().rubberbandPath.isEmpty());
    EXPECT_EQ(fixture.rects[0]->moved, kZeroPoint);

    // A click on empty canvas clears the selection.
    ASSERT_TRUE(dragThroughViewport(viewport, {viewportPointOf(*fixture.view, {400, 400})}));
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
}

TEST(DocumentWindowCanvasTools, aClickBesideTheCanvasBringsAGraphicBack)
{
    DocumentWindowFixture fixture;
    // At 10 % the whole canvas is smaller than the viewport.
    fixture.controller->setZoomPercent(10);
    QApplication::processEvents();
    const std::shared_ptr<WindowTestRect> &lost = fixture.rects[2];
    fixture.document->undoManager().disableUndoRegistration();
    lost->setHiddenBounds({{-900, 100}, {40, 30}});
    lost->invalidateBounds();
    fixture.document->undoManager().enableUndoRegistration();
    // The rescue places the visible bounds, which reach a little beyond the hidden ones.
    const Rect lostVisible = lost->visibleBounds();

    const CanvasGeometry &geometry = fixture.view->canvasGeometry();
    const Point canvasCorner = geometry.documentToDevice({geometry.canvasSize().width, geometry.canvasSize().height});
    QWidget *viewport = fixture.view->viewport();
    ASSERT_LT(canvasCorner.x + 20, viewport->width());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(int(canvasCorner.x) + 10, 5));

    const double margin = 2 * fixture.controller->graphicHalfHandleWidth();
    EXPECT_EQ(lost->moved, (Point{margin - lostVisible.minX(), 0}));
    EXPECT_TRUE(lost->selected());
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Move Back Onto Drawing"));
}

// An image double that records where instant alpha picked its colour.
class InstantAlphaWindowRect : public WindowTestRect, public InstantAlphaRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<InstantAlphaRole>(this, role, WindowTestRect::roleFor(role)); }
    bool acceptsInstantAlpha() const override { return true; }
    void beginInstantAlphaWithPoint(Point point) override { begun.push_back(point); }
    bool iterateInstantAlpha(double) override { return true; }
    void endInstantAlphaSession() override {}
    void removeInstantAlpha() override {}
    std::vector<Point> begun;
};

// A graphic drawn across the canvas's right edge takes presses on its part beyond the canvas as
// on its part on it: the arrow tool selects it there and instant alpha picks its colour there;
// the window's rescue of graphics lying off the canvas does not run.
TEST(DocumentWindowCanvasTools, aPressOnTheGraphicPartBeyondTheCanvasReachesTheCanvasTools)
{
    DocumentWindowFixture fixture;
    // At 10 % the whole canvas is smaller than the viewport.
    fixture.controller->setZoomPercent(10);
    QApplication::processEvents();
    auto across = std::make_shared<InstantAlphaWindowRect>();
    fixture.document->undoManager().disableUndoRegistration();
    across->setHiddenBounds({{500, 300}, {400, 200}});
    across->invalidateBounds();
    fixture.document->addGraphic(across);
    fixture.document->undoManager().enableUndoRegistration();
    const CanvasGeometry &geometry = fixture.view->canvasGeometry();
    const Point beyond{800, 400};
    ASSERT_FALSE(rectContainsPoint(geometry.canvasRect(), beyond));
    int rescues = 0;
    fixture.window->setOffCanvasRescue([&](CLVDocumentView &) { ++rescues; });
    QWidget *viewport = fixture.view->viewport();

    ASSERT_TRUE(dragThroughViewport(viewport, {viewportPointOf(*fixture.view, beyond)}));
    EXPECT_TRUE(across->selected());
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);

    fixture.window->canvasCommands()->sendCanvasCommand(QStringLiteral("instantAlphaMenuAction:"));
    ASSERT_TRUE(dragThroughViewport(viewport, {viewportPointOf(*fixture.view, beyond)}));
    ASSERT_EQ(across->begun.size(), 1u);
    EXPECT_TRUE(pointsNear(across->begun.front(), beyond, 10));
    EXPECT_EQ(rescues, 0);

    // A press beside the canvas on nothing is still the window's.
    ASSERT_TRUE(dragThroughViewport(viewport, {viewportPointOf(*fixture.view, {1500, 100})}));
    EXPECT_EQ(rescues, 1);
    EXPECT_TRUE(across->selected());
}

} // namespace
} // namespace velloran::test
