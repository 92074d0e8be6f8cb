// The polygon: its creation gestures, pulling a vertex out, doubling and dropping vertices, the
// shear initialiser, the tangent check, the position report and the default pentagon.
#include "model/shapes/CLVPolygon.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVAffineTrans.h"
#include "geometry/CLVBezSegment.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"
#include "support/FakeViewHost.h"
#include "ShapeCreationTestHost.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::ShapeCreationTestHost;
using test::shapeVertices;

// The flag chooses between two spellings of the same shape: the last edge is left to the close, or
// it is drawn as a line back to the first vertex before the close. The polygon's methods have to
// treat both alike.
BezierPath polygonTestOutline(std::initializer_list<Point> vertices, bool closingLine = false)
{
    BezierPath outline;
    for (const Point &p : vertices) {
        if (outline.isEmpty())
            outline.moveTo(p);
        else
            outline.lineTo(p);
    }
    // Reads the first vertex, so the list must not be empty when the closing line is asked for.
    if (closingLine)
        outline.lineTo(*vertices.begin());
    outline.closePath();
    return outline;
}

// The polygon belongs to no document or layer, which is enough for the tests of its geometry.
std::shared_ptr<CLVPolygon> polygonWith(std::initializer_list<Point> vertices, bool closingLine = false)
{
    auto polygon = std::make_shared<CLVPolygon>();
    polygon->setBezPath(polygonTestOutline(vertices, closingLine));
    return polygon;
}

struct PolygonCreationFixture : ::testing::Test {
    test::FakeViewHost view;
    CLVDocument document;
    // Members are initialised in the order they are declared, so the document and the view exist
    // before the controller receives their addresses.
    test::FakeDocumentController controller{&document, &view};
    ShapeCreationTestHost host;
    CLVPolygon polygon;

    PolygonCreationFixture()
    {
        document.setGraphicController(&controller);
        host.document = &document;
    }
    // Draws into the fixture's own polygon from the events queued on `host`; the tests run from
    // rows use a fresh polygon and host instead.
    bool create(Point at) { return test::createShape(polygon, host, at); }
};

// The corners of a rectangle 90 wide and 70 high, in drawing order. Vertex indexes and knobs in
// the tests below count along this order.
constexpr Point kA{10, 10};
constexpr Point kB{100, 10};
constexpr Point kC{100, 80};
constexpr Point kD{10, 80};

TEST_F(PolygonCreationFixture, gestures)
{
    struct Row {
        const char *name;
        // Queues the events that follow the first press; that press is at the point handed to
        // createShape and is not part of the script.
        void (*script)(ShapeCreationTestHost &);
        // What createShape is to return: whether the finished gesture leaves a polygon worth
        // keeping.
        bool kept;
        std::vector<Point> vertices;
    };
    const Row rows[] = {
        {"press, drag, clicks and Return",
         [](ShapeCreationTestHost &h) {
             h.drag(kB);
             h.release(kB);
             h.click(kC);
             h.click(kD);
             h.key(kCreationKeyReturn);
         },
         true,
         {kA, kB, kC, kD}},
        // The place of a double click is the last corner, as users end a polygon.
        {"clicks only, the last corner double-clicked",
         [](ShapeCreationTestHost &h) {
             // Releasing where the press was makes the first vertex a plain click, without an edge
             // drawn by dragging.
             h.release(kA);
             h.click(kB);
             h.click(kC);
             h.click(kD);
             // A press with a click count of 2 ends the creation. It falls on the corner just
             // clicked and must not add that corner again.
             h.press(kD, 2);
         },
         true,
         {kA, kB, kC, kD}},
        {"the last corner clicked, then double-clicked",
         [](ShapeCreationTestHost &h) {
             h.drag(kB);
             h.release(kB);
             h.click(kC);
             // Two clicks and a double click on one spot still make a single vertex, so repeated
             // places at the end are merged before the polygon is kept.
             h.click(kD);
             h.click(kD);
             h.press(kD, 2);
         },
         true,
         {kA, kB, kC, kD}},
        {"three vertices and Return make a triangle",
         [](ShapeCreationTestHost &h) {
             h.drag(kB);
             h.release(kB);
             h.click(kC);
             h.key(kCreationKeyReturn);
         },
         true,
         {kA, kB, kC}},
        {"three vertices, the third double-clicked, make a triangle",
         [](ShapeCreationTestHost &h) {
             h.drag(kB);
             h.release(kB);
             h.click(kC);
             h.press(kC, 2);
         },
         true,
         {kA, kB, kC}},
        {"two vertices and Return are refused",
         [](ShapeCreationTestHost &h) {
             // A refused gesture still leaves its two vertices in the path, and the path is
             // closed; the return value alone says that it is not to be kept.
             h.drag(kB);
             h.release(kB);
             h.key(kCreationKeyReturn);
         },
         false,
         {kA, kB}},
        {"a click back on the first vertex keeps the triangle",
         [](ShapeCreationTestHost &h) {
             h.drag(kB);
             h.release(kB);
             h.click(kC);
             // The first vertex is an ordinary place to click: it becomes a fourth vertex equal to
             // the first, and the close then adds an edge of no length.
             h.click(kA);
             h.key(kCreationKeyReturn);
         },
         true,
         {kA, kB, kC, kA}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new polygon and a new host for each row keep vertices and queued events from running
        // over into the next.
        CLVPolygon drawn;
        ShapeCreationTestHost script;
        script.document = &document;
        row.script(script);
        EXPECT_EQ(test::createShape(drawn, script, kA), row.kept);
        EXPECT_EQ(shapeVertices(drawn.path()), row.vertices);
        EXPECT_TRUE(test::shapeIsClosed(drawn.path()));
    }
}

TEST_F(PolygonCreationFixture, betweenClicksTheLooseVertexFollowsThePointer)
{
    // There is no `kept` here, because each of these scripts stops before the creation has ended.
    struct Row {
        const char *name;
        void (*script)(ShapeCreationTestHost &);
        std::vector<Point> vertices;
    };
    const Row rows[] = {
        // A first click without a drag: the first edge runs from the click to the pointer.
        {"after the first click",
         [](ShapeCreationTestHost &h) {
             h.release(kA);
             h.moved({60, 40});
         },
         {kA, {60, 40}}},
        {"after a drawn edge, back to the first vertex",
         [](ShapeCreationTestHost &h) {
             h.drag(kB);
             h.release(kB);
             // The loose vertex may leave the area of the corners clicked so far; it simply takes
             // the pointer's position and stays last.
             h.moved({300, 300});
         },
         {kA, kB, {300, 300}}},
        {"clicked vertices stay where they were clicked",
         [](ShapeCreationTestHost &h) {
             h.release(kA);
             // Moves replace the loose vertex and do not add to the path: {60, 40} gives way to
             // {90, 20}, and the click then fixes it at the second corner. Only the last move of
             // the script is left in the result.
             h.moved({60, 40});
             h.moved({90, 20});
             h.click(kB);
             h.moved({120, 60});
             h.click(kC);
             h.moved({40, 90});
         },
         {kA, kB, kC, {40, 90}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVPolygon drawn;
        ShapeCreationTestHost script;
        script.document = &document;
        row.script(script);
        // The script runs out with the button up, before the creation ends.
        EXPECT_FALSE(test::createShape(drawn, script, kA));
        EXPECT_EQ(shapeVertices(drawn.path()), row.vertices);
    }

    // Clicks with the pointer moving between them, ended by Return: the loose vertex goes.
    host.release(kA);
    // Each move is followed by a click elsewhere, so none of these positions may survive. The last
    // one, {5, 40}, has no click after it; Return drops it, and four vertices remain instead of
    // five.
    host.moved({50, 30});
    host.click(kB);
    host.moved({110, 50});
    host.click(kC);
    host.moved({60, 85});
    host.click(kD);
    host.moved({5, 40});
    host.key(kCreationKeyReturn);
    EXPECT_TRUE(create(kA));
    EXPECT_EQ(shapeVertices(polygon.path()), (std::vector<Point>{kA, kB, kC, kD}));
    EXPECT_TRUE(test::shapeIsClosed(polygon.path()));
}

TEST(PolygonVertices, pullingAVertexOut)
{
    const std::initializer_list<Point> quad = {kA, kB, kC, kD};
    const struct {
        const char *name;
        // Vertex knobs follow the bounds knobs: 9 is the first vertex, so 11 stands for vertex 2.
        Index knob;
        std::uint64_t flags;
        // The vertices come out the same for each modifier in the middle; the difference is which
        // of the two equal vertices is held. With Option it is the first, knob 11, and with
        // Command or Shift the second, knob 12.
        Index heldKnob;
        std::vector<Point> vertices;
    } rows[] = {
        {"Option in the middle: the copy stays behind", 11, kOptionKeyModifierFlag, 11, {kA, kB, kC, kC, kD}},
        {"Command in the middle: the copy follows", 11, kCommandKeyModifierFlag, 12, {kA, kB, kC, kC, kD}},
        {"Shift in the middle", 11, kShiftKeyModifierFlag, 12, {kA, kB, kC, kC, kD}},
        {"the first vertex", 9, kOptionKeyModifierFlag, 9, {kA, kA, kB, kC, kD}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto polygon = polygonWith(quad);
        // The call rewrites the knob it is given, so it gets a copy and the row's own value stays
        // available for reading.
        Index knob = row.knob;
        // The doubled vertex appears in a new polygon; the caller has to go on dragging that one,
        // with the knob as rewritten.
        const auto pulled = std::dynamic_pointer_cast<CLVPolygon>(polygon->requireReplaceAndPrepareForTrackingKnob(&knob, row.flags));
        ASSERT_NE(pulled, nullptr);
        EXPECT_EQ(knob, row.heldKnob);
        EXPECT_EQ(shapeVertices(pulled->path()), row.vertices);
        // The drag moves the held knob's vertex; the other copy stays where vertex 2 was.
        pulled->movePointAtIndexToPoint(knob - kBezierFirstVertexKnob, {200, 200});
        const std::vector<Point> moved = shapeVertices(pulled->path());
        // A count of 1 proves that the two equal vertices have come apart; 2 would mean they move
        // together, and 0 that the held knob names another point.
        EXPECT_EQ(std::count(moved.begin(), moved.end(), Point{200, 200}), 1);
        // The original is left alone.
        EXPECT_EQ(shapeVertices(polygon->path()), (std::vector<Point>{kA, kB, kC, kD}));
    }
    // The last element of an open outline is written once more and its copy is dragged.
    auto open = std::make_shared<CLVPolygon>();
    BezierPath line;
    line.moveTo(kA);
    line.lineTo(kB);
    line.lineTo(kC);
    open->setBezPath(line);
    // Knob 11 is the end of this three-point line. Its copy is appended behind it, so the held
    // knob becomes 12.
    Index last = 11;
    const auto pulledEnd = open->requireReplaceAndPrepareForTrackingKnob(&last, kCommandKeyModifierFlag);
    ASSERT_NE(pulledEnd, nullptr);
    EXPECT_EQ(last, 12);
    EXPECT_EQ(shapeVertices(std::dynamic_pointer_cast<CLVPolygon>(pulledEnd)->path()), (std::vector<Point>{kA, kB, kC, kC}));
    // No modifier, a bounds knob or a knob beyond the path replaces nothing.
    for (const auto &[knob, flags] : {std::pair<Index, std::uint64_t>{11, 0}, {8, kCommandKeyModifierFlag}, {40, kCommandKeyModifierFlag}}) {
        // Knob 8 lies just before the first vertex knob and 40 would be vertex 31, which the quad
        // does not have.
        Index k = knob;
        EXPECT_EQ(polygonWith(quad)->requireReplaceAndPrepareForTrackingKnob(&k, flags), nullptr) << knob;
    }
}

TEST(PolygonVertices, aVertexKnobStepMovesThatVertexAlone)
{
    const struct {
        const char *name;
        Index knob;
        Point vector;
        std::vector<Point> vertices;
    } rows[] = {
        {"a middle vertex", 11, {5, 7}, {kA, kB, {105, 87}, kD}},
        {"the first vertex", 9, {-4, -6}, {{6, 4}, kB, kC, kD}},
        {"the last vertex", 12, {0, 10}, {kA, kB, kC, {10, 90}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto polygon = polygonWith({kA, kB, kC, kD});
        Point vector = row.vector;
        // The step is added to the one vertex: {100, 80} with {5, 7} gives {105, 87}. The same
        // knob comes back, so the caller keeps holding it.
        EXPECT_EQ(polygon->resizeByMovingKnob(row.knob, vector, 0), row.knob);
        EXPECT_EQ(shapeVertices(polygon->path()), row.vertices);
        // Moving the first vertex is the delicate case, since a closed outline returns to it; the
        // shape must still count as closed afterwards.
        EXPECT_TRUE(test::shapeIsClosed(polygon->path()));
    }
}

TEST(PolygonVertices, doublingWithAndWithoutTheClosingLine)
{
    // Both spellings must give the same eight vertices. With the closing line drawn, the edge from
    // {0, 10} to {0, 0} is already there, and the close must not contribute a further midpoint.
    for (const bool closingLine : {false, true}) {
        SCOPED_TRACE(closingLine);
        auto square = polygonWith({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, closingLine);
        const CLVGraphic::GraphicList doubled = square->doubleVertices();
        ASSERT_EQ(doubled.size(), 1u);
        const auto polygon = std::dynamic_pointer_cast<CLVPolygon>(doubled[0]);
        ASSERT_NE(polygon, nullptr);
        // Each edge gains its midpoint: {0, 0} to {10, 0} gives {5, 0}, and the closing edge gives
        // {0, 5} as the last vertex.
        EXPECT_EQ(shapeVertices(polygon->path()),
                  (std::vector<Point>{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}));
        EXPECT_TRUE(test::shapeIsClosed(polygon->path()));
    }
}

TEST(PolygonVertices, droppingAVertex)
{
    auto pentagon = polygonWith({{0, 0}, {10, 0}, {12, 8}, {5, 12}, {-2, 8}});
    // Dropping the first vertex is the special case, because the outline has to begin somewhere
    // else: {10, 0} becomes the new start and the rest keep their order.
    const CLVGraphic::GraphicList dropped = pentagon->dropVertex(0);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(shapeVertices(std::dynamic_pointer_cast<CLVPolygon>(dropped[0])->path()),
              (std::vector<Point>{{10, 0}, {12, 8}, {5, 12}, {-2, 8}}));
    // A triangle (five elements with its close) has no vertex to spare.
    EXPECT_TRUE(polygonWith({{0, 0}, {10, 0}, {5, 8}}, true)->dropVertex(1).empty());
}

TEST(PolygonVertices, theShearInitialiserMapsTheCornersInOrder)
{
    CLVPolygon source;
    source.setBezPath(polygonTestOutline({{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    // The third value adds half of y to x: {100, 50} goes to 100 + 25 = 125, and {0, 50} to 25.
    // Corners with y = 0 stay where they are.
    const CLVAffineTrans shear(AffineTransform{1, 0, 0.5, 1, 0, 0});
    const auto sheared = std::dynamic_pointer_cast<CLVPolygon>(
        CLVPolygon::staticGraphicClass().initWithGraphic(source, shear, kTransformPropertyValid | kTransformPropertySkews));
    ASSERT_NE(sheared, nullptr);
    EXPECT_EQ(shapeVertices(sheared->path()), (std::vector<Point>{{0, 0}, {100, 0}, {125, 50}, {25, 50}}));
}

TEST(PolygonVertices, tangentCheckAtAVertex)
{
    auto quad = polygonWith({kA, kB, kC, kD});
    CLVBezSegment segment;
    double angle = 0;
    const Point target{200, 200};
    // At vertex 0 the edge arriving there is the closing edge from the last vertex, with or
    // without the explicit closing line.
    EXPECT_EQ(quad->loadTangentCheckAngle(&angle, &segment, target, 0, kA), 2);
    // The segment runs from the neighbouring vertex to the target point, not to the vertex asked
    // about, so its start shows which edge was chosen.
    EXPECT_EQ(segment.start(), kD);
    auto closed = polygonWith({kA, kB, kC, kD}, true);
    EXPECT_EQ(closed->loadTangentCheckAngle(&angle, &segment, target, 0, kA), 2);
    EXPECT_EQ(segment.start(), kD);
    EXPECT_EQ(segment.end(), target);
    // With 0 as the fourth argument the arriving edge is taken, here the one from the second
    // corner, and the result is 2.
    EXPECT_EQ(quad->loadTangentCheckAngle(&angle, &segment, target, 0, kC), 2);
    EXPECT_EQ(segment.start(), kB);
    // With 1 the leaving edge is taken, so the segment starts at the following vertex and the
    // result is 1.
    EXPECT_EQ(quad->loadTangentCheckAngle(&angle, &segment, target, 1, kB), 1);
    EXPECT_EQ(segment.start(), kC);
    // A point that is no vertex gives 0. The segment may be null here, for a caller that wants no
    // segment back.
    EXPECT_EQ(quad->loadTangentCheckAngle(&angle, nullptr, target, 0, {50, 50}), 0);
}

TEST(PolygonReports, positionOfTheVertexAtAConnectionIndex)
{
    auto pentagon = polygonWith({{0, 0}, {10, 0}, {12, 8}, {5, 12}, {-2, 8}});
    CLVConnectorSpec spec;
    // A resolution of 2 divides each segment into two.
    spec.setConnectorResolution(2);
    // Both report kinds give the same position: with two steps to a segment, index 7 belongs to
    // the fourth vertex, {5, 12}, and its x comes before its y.
    for (const std::int32_t kind : {538, 542}) {
        const auto report = pentagon->dimensionReport(kind, 7, &spec);
        ASSERT_TRUE(report.has_value());
        // Checked before the elements are read, since the lines below index into the report.
        ASSERT_EQ(report->size(), 2u);
        EXPECT_EQ((*report)[0].value(), 5);
        EXPECT_EQ((*report)[1].value(), 12);
    }
    EXPECT_TRUE(pentagon->supportsDimensionReport(542));
}

TEST(PolygonDefaults, thePentagonOfTheDefaultBox)
{
    // A zone without size asks for the default box, 80 wide and 100 high.
    const auto polygon = std::dynamic_pointer_cast<CLVPolygon>(
        CLVPolygon::staticGraphicClass().defaultGraphicWithZone({0, 0, 0, 0}));
    ASSERT_NE(polygon, nullptr);
    const auto &style = polygon->graphicStyle();
    // Half the line width is kept free on each side, so that the stroke stays inside the box. The
    // width is read from the polygon's own style, so the expectation follows the default style if
    // that changes.
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const double w = 80 - 2 * inset;
    const double h = 100 - 2 * inset;
    const std::vector<Point> expected{{inset, inset + 0.5 * h}, {inset + 0.5 * w, inset}, {inset + w, inset + 0.6 * h},
                                      {inset + 0.8 * w, inset + h}, {inset + 0.2 * w, inset + 0.85 * h}};
    EXPECT_EQ(shapeVertices(polygon->path()), expected);
}

} // namespace
} // namespace velloran
