// The corner radius knobs, checked by pixels: an orthogonal connector's drawn inside its corner in
// the theme's radius-knob colour while the corners are rounded, not at all while they are square;
// a radius path's knob dragged on the canvas tied to its vertex by a yellow line while it is held.
#include "CanvasDrawTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/dispatch/CanvasToolOperations.h"
#include "model/connectors/CLVOrthogonalPath.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran::test {
namespace {

constexpr QRgb kKnobRgb = qRgb(255, 0, 255);

TEST(ConnectorKnobDrawing, theRadiusKnobShowsInsideItsCornerWhileTheCornersAreRound)
{
    CanvasDrawFixture fixture;
    fixture.theme.colors[kThemeOrthogonalRadiusKnobColor] = {1, 0, 1, 1};
    auto connector = std::make_shared<CLVOrthConnector>();
    BezierPath path;
    path.moveTo({50, 100});
    path.lineTo({150, 100});
    path.lineTo({150, 140});
    connector->setBezPath(path);
    CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
    spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
    spec.setOrthogonalJoinRadius(10);
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(connector);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.view->selection().selectGraphic(connector);

    // Ten points back along each leg from the corner (150, 100).
    const QImage round = fixture.grab("orth-connector-radius-knob");
    EXPECT_TRUE(rgbNear(round.pixel(140, 110), kKnobRgb));
    EXPECT_FALSE(rgbNear(round.pixel(100, 130), kKnobRgb)) << "only the knob takes the colour";

    spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinSquare);
    connector->didChange();
    fixture.view->viewport()->update();
    const QImage square = fixture.grab("orth-connector-square");
    EXPECT_FALSE(rgbNear(square.pixel(140, 110), kKnobRgb));
}

// Whether a pixel of the 5 x 5 square about the document point (the viewport shows the page
// unscrolled at full size) passes the test: a thin line drawn at a slant covers none wholly.
bool anyPixelNear(const QImage &image, Point at, const std::function<bool(QRgb)> &test)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (test(image.pixel(int(at.x) + dx, int(at.y) + dy)))
                return true;
    return false;
}

bool yellowish(QRgb rgb)
{
    return qRed(rgb) > 200 && qGreen(rgb) > 200 && qBlue(rgb) < 90;
}

bool cyanish(QRgb rgb)
{
    return qRed(rgb) < 90 && qGreen(rgb) > 200 && qBlue(rgb) > 200;
}

struct KnobDragDrawing : CanvasDrawFixture {
    KnobDragDrawing()
    {
        view->gestures().setOperations(&tools);
        theme.colors[kThemeOrthogonalRadiusKnobColor] = {1, 0, 1, 1};
        // The theme's colour 13, a curve's control line: none of these knobs has one.
        theme.colors[kControlLineThemeIndex] = {0, 1, 1, 1};
    }
    ~KnobDragDrawing() { view->gestures().setOperations(nullptr); }

    void add(const std::shared_ptr<CLVGraphic> &graphic)
    {
        document->undoManager().disableUndoRegistration();
        document->addGraphic(graphic);
        document->undoManager().enableUndoRegistration();
        view->selection().selectGraphic(graphic);
    }

    static constexpr Index kControlLineThemeIndex = 13;
    CanvasToolOperations tools{*view};
};

TEST(ConnectorKnobDrawing, aRadiusPathsDraggedCornerKnobIsTiedToItsVertexInYellowWhileHeld)
{
    KnobDragDrawing fixture;
    auto path = std::make_shared<CLVOrthRadiusPath>();
    BezierPath points;
    points.moveTo({30, 40});
    points.lineTo({100, 40});
    points.lineTo({100, 140});
    points.lineTo({170, 140});
    path->setBezPath(points);
    path->setOrthogonalPathRadii({10, 10});
    fixture.add(path);

    // The second corner's knob, 10 in from (100, 140) along each leg, dragged out along the
    // corner's diagonal to 20.
    const Index knob = path->orthogonalPathBaseKnob() + 2;
    const Point start = path->pointForKnob(knob);
    ASSERT_EQ(start, (Point{110, 130}));
    const Point vertex{100, 140};
    const auto midway = [&] {
        const Point now = path->pointForKnob(knob);
        return Point{(now.x + vertex.x) / 2, (now.y + vertex.y) / 2};
    };
    EXPECT_FALSE(anyPixelNear(fixture.grab(), midway(), yellowish)) << "no link before the drag";
    bool linked = false;
    Point held;
    ViewportDrag(*fixture.view)
        .drag({115, 125}, 100)
        .drag({120, 120}, 200)
        .then([&] {
            held = path->pointForKnob(knob);
            linked = anyPixelNear(fixture.grab("radius-path-knob-held"), midway(), yellowish);
        })
        .up({120, 120}, 300)
        .pressAt(start);
    EXPECT_EQ(held, (Point{120, 120}));
    EXPECT_TRUE(linked) << "no yellow line from the held knob to its vertex";
    EXPECT_DOUBLE_EQ(path->radiusForPoint(2), 20);
    EXPECT_DOUBLE_EQ(path->radiusForPoint(1), 10);
    EXPECT_FALSE(anyPixelNear(fixture.grab("radius-path-knob-released"), midway(), yellowish)) << "the link outlives the drag";
}

TEST(ConnectorKnobDrawing, anOrthogonalConnectorsRadiusKnobDrawsNoLineWhileHeld)
{
    KnobDragDrawing fixture;
    auto connector = std::make_shared<CLVOrthConnector>();
    BezierPath points;
    points.moveTo({30, 40});
    points.lineTo({100, 40});
    points.lineTo({100, 140});
    connector->setBezPath(points);
    CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
    spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
    spec.setOrthogonalJoinRadius(10);
    fixture.add(connector);

    // The one knob's number lies among those a curve's control points would take; the line of
    // such a control point would run along the second segment.
    const Index knob = connector->orthogonalPathBaseKnob() + 1;
    bool stray = true;
    ViewportDrag(*fixture.view)
        .drag({85, 55}, 100)
        .drag({80, 60}, 200)
        .then([&] {
            const QImage held = fixture.grab("orth-connector-knob-held");
            stray = anyPixelNear(held, {100, 90}, cyanish) || anyPixelNear(held, {85, 55}, yellowish);
        })
        .up({80, 60}, 300)
        .pressAt(connector->pointForKnob(knob));
    EXPECT_DOUBLE_EQ(spec.orthogonalJoinRadius(), 20);
    EXPECT_FALSE(stray) << "a line drawn while the corner knob is held";
}

} // namespace
} // namespace velloran::test
