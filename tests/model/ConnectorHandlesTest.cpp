// How a connector shows its ends and offers its points: handle colours from the theme, the handle
// of an end over a selected graphic's handle, snapping points without the ends (but for the free
// orthogonal paths), and the news a re-snap gives the drawer.
#include "model/connectors/CLVOrthogonalPath.h"

#include "support/ConnectorDrawing.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeViewHost.h"
#include "support/RecordingNotificationObserver.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr GraphicsColor kLocked{1, 0, 0, 1};
constexpr GraphicsColor kLoose{0, 1, 0, 1};
constexpr GraphicsColor kLockedInactive{0.5, 0, 0, 1};
constexpr GraphicsColor kOrthVertex{0, 0, 1, 1};
constexpr GraphicsColor kVertex{0.2, 0.2, 0.2, 1};

struct ThemedDrawing : LinkDrawing {
    ThemedDrawing()
    {
        theme.colors[kThemeConnectorLockedOnColor] = kLocked;
        theme.inactiveColors[kThemeConnectorLockedOnColor] = kLockedInactive;
        theme.colors[kThemeConnectorNotLockedOnColor] = kLoose;
        theme.colors[kThemeOrthogonalVertexColor] = kOrthVertex;
        theme.colors[kThemeGraphicHandleColor] = kVertex;
        services.theme = theme.handle();
    }
    test::FakeUserInterfaceTheme theme;
};

TEST(ConnectorHandles, endsShowWhetherTheyHoldAndOrthogonalVerticesTheirOwnColour)
{
    ThemedDrawing drawing;
    const auto left = drawing.box({{0, 0}, {100, 100}});
    const auto line = drawing.connector({{100, 0}, {200, 100}});
    LinkDrawing::attachEnd(*line, 0, *left, 3);
    EXPECT_EQ(line->graphicHandleColorForIndex(0), kLocked);
    EXPECT_EQ(line->graphicHandleColorForIndex(1), kLoose);

    // The elbow of three points: grey while an end is loose, the attached colour (of a window
    // that is not main) once both hold.
    const auto right = drawing.box({{300, 200}, {100, 100}});
    auto elbow = drawing.add(std::make_shared<CLVOrthConnector>());
    elbow->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
    BezierPath path;
    path.moveTo({50, 200});
    path.lineTo({200, 200});
    path.lineTo({200, 300});
    path.lineTo({250, 300});
    elbow->setBezPath(path);
    EXPECT_EQ(elbow->graphicHandleColorForIndex(1), kOrthVertex);
    BezierPath three;
    three.moveTo(left->pointForConnectionIndex(3, elbow->connectionTarget().connectorSpec()));
    three.lineTo({350, 50});
    three.lineTo({350, 200});
    elbow->setBezPath(three);
    LinkDrawing::attachEnd(*elbow, 0, *left, 3);
    EXPECT_EQ(elbow->graphicHandleColorForIndex(1), (GraphicsColor{0.5, 0.5, 0.5, 1}));
    LinkDrawing::attachEnd(*elbow, 1, *right, 1);
    ASSERT_TRUE(elbow->connectionTarget().isAttachedAtSpot(1));
    EXPECT_EQ(elbow->graphicHandleColorForIndex(1), kLockedInactive);
    EXPECT_EQ(elbow->graphicHandleColorForIndex(2), kLocked);

    // A free orthogonal path has no ends that hold.
    CLVOrthogonalPath free;
    free.setGraphicDocument(&drawing.document);
    free.setBezPath(path);
    EXPECT_EQ(free.graphicHandleColorForIndex(0), kOrthVertex);
}

TEST(ConnectorHandles, anEndOverASelectedGraphicsHandleGrowsOrShrinksByPaintingOrder)
{
    LinkDrawing drawing;
    test::FakeViewHost view;
    test::FakeDocumentController controller(&drawing.document, &view);
    const auto box = drawing.box({{0, 0}, {100, 100}});
    const auto under = drawing.connector({{100, 0}, {200, 100}});
    LinkDrawing::attachEnd(*under, 0, *box, 3);
    under->copyControllerTriad(&controller, drawing.layer.get());
    const Point end = under->pointForPathIndex(0);
    const Rect usual{{end.x - 3, end.y - 3}, {6, 6}};
    // Not selected: the usual handle.
    EXPECT_EQ(under->handleRectForPoint(end, usual), usual);
    view.selection = {box};
    // The box was drawn first: the connector comes after it, over it, and its handle shrinks.
    const Rect smaller = under->handleRectForPoint(end, usual);
    EXPECT_NEAR(smaller.size.width, 6 - 2 * 1.2, 1e-9);
    EXPECT_NEAR(smaller.origin.x, usual.origin.x + 1.2, 1e-9);
    // Sent behind the box: it grows.
    drawing.document.removeGraphic(under);
    drawing.document.insertGraphic(under, 0);
    under->copyControllerTriad(&controller, drawing.layer.get());
    ASSERT_LT(under->graphicLayerIndex(), box->graphicLayerIndex());
    EXPECT_NEAR(under->handleRectForPoint(end, usual).size.width, 6 + 2 * 1.2, 1e-9);
    // The other end lies on nothing selected.
    const Point loose = under->pointForPathIndex(1);
    const Rect there{{loose.x - 3, loose.y - 3}, {6, 6}};
    EXPECT_EQ(under->handleRectForPoint(loose, there), there);
}

TEST(ConnectorHandles, theEndsAreNoSnappingPointsButToWhoeverAsksForEveryVertex)
{
    CLVConnector line;
    BezierPath two;
    two.moveTo({0, 0});
    two.lineTo({100, 0});
    line.setBezPath(two);
    EXPECT_EQ(line.nSnappingPoints(), 0);
    EXPECT_EQ(line.snappingPointAtIndex(0), (Point{}));

    CLVOrthConnector step;
    BezierPath four;
    four.moveTo({0, 0});
    four.lineTo({50, 0});
    four.lineTo({50, 50});
    four.lineTo({100, 50});
    step.setBezPath(four);
    CLVBezier plain;
    plain.setBezPath(four);
    ASSERT_GT(plain.nSnappingPoints(), 2);
    EXPECT_EQ(step.nSnappingPoints(), plain.nSnappingPoints() - 2);
    for (Index i = 0; i < step.nSnappingPoints(); ++i)
        EXPECT_EQ(step.snappingPointAtIndex(i), plain.snappingPointAtIndex(i + 1)) << i;

    // Asked for every vertex, a connector answers as a plain path does, and so does a free
    // orthogonal path, whose ends are the points of a drawn line.
    CLVOrthogonalPath free;
    free.setBezPath(four);
    EXPECT_EQ(step.nUnreducedSnappingPoints(), plain.nSnappingPoints());
    EXPECT_EQ(free.nSnappingPoints(), plain.nSnappingPoints());
    for (Index i = 0; i < plain.nSnappingPoints(); ++i) {
        EXPECT_EQ(step.unreducedSnappingPointAtIndex(i), plain.snappingPointAtIndex(i)) << i;
        EXPECT_EQ(free.snappingPointAtIndex(i), plain.snappingPointAtIndex(i)) << i;
    }
}

TEST(ConnectorHandles, aLoneSelectedConnectorTellsTheDrawerWhenItReSnapsUnlessSizesAreHeldOff)
{
    for (const bool heldOff : {false, true}) {
        SCOPED_TRACE(heldOff ? "held off" : "not held off");
        LinkDrawing drawing;
        test::FakeViewHost view;
        test::FakeDocumentController controller(&drawing.document, &view);
        controller.sizeHoldOff = heldOff;
        const auto box = drawing.box({{0, 0}, {100, 100}});
        const auto line = drawing.connector({{100, 0}, {200, 100}});
        LinkDrawing::attachEnd(*line, 0, *box, 3);
        line->copyControllerTriad(&controller, drawing.layer.get());
        view.selection = {line};
        test::RecordingNotificationObserver observer({QString::fromLatin1(kGraphicDidChangeNotification)});
        box->moveBy(0, 10);
        line->snapConnectorEnds();
        EXPECT_EQ(observer.count(QString::fromLatin1(kGraphicDidChangeNotification)), heldOff ? 0 : 1);
    }
}

} // namespace
} // namespace velloran
