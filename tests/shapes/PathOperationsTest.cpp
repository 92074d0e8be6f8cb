// The polyline's operations: orthogonal conversion, halving and doubling, the snapping lines,
// the extension line, point access, the default caret; and the SVG elements of the basic shapes.
#include "model/shapes/CLVPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "geometry/CLVBezSegment.h"
#include "model/graphic/CLVSnap.h"
#include "model/shapes/CLVRectangle.h"
#include "foundation/CLVXMLElement.h"
#include "ShapeCreationTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

using test::shapeVertices;

// Builds an open polyline. The first vertex becomes the move and each later one a line, so n
// vertices give n - 1 segments. Nothing closes the path, and an empty list gives a polyline with
// an empty outline.
std::shared_ptr<CLVPath> polylineThrough(std::initializer_list<Point> vertices)
{
    auto path = std::make_shared<CLVPath>();
    BezierPath p;
    for (const Point &v : vertices) {
        if (p.isEmpty())
            p.moveTo(v);
        else
            p.lineTo(v);
    }
    path->setBezPath(std::move(p));
    return path;
}

// Stands in for the orthogonal path of the connectors, which is built elsewhere.
class OrthogonalPathDouble : public CLVPath {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass()
    {
        // A function-local static, so each call answers the same object and its address can serve
        // as the superclass or target of other descriptors. The make entry is what lets a
        // conversion produce this double.
        static const CLVGraphicClass graphicClass{
            .name = "CLVOrthogonalPath",
            .superclass = &CLVPath::staticGraphicClass(),
            .make = makeGraphicOfKind<OrthogonalPathDouble>,
            .kindFacts = kindFacts(KindFact::OrthogonalSteps),
        };
        return graphicClass;
    }
    // Without this override an instance would report the class it inherits from CLVPath.
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

TEST(PathConversions, theOrthogonalThreeSegmentPath)
{
    auto path = polylineThrough({{0, 0}, {10, 50}, {100, 40}});
    ASSERT_TRUE(path->acceptsConvertToClass(OrthogonalPathDouble::staticGraphicClass()));
    const CLVGraphic::GraphicList converted = path->convertToClass(OrthogonalPathDouble::staticGraphicClass());
    ASSERT_EQ(converted.size(), 1u);
    const auto orthogonal = std::dynamic_pointer_cast<OrthogonalPathDouble>(converted[0]);
    ASSERT_NE(orthogonal, nullptr);
    // The ends lie 100 apart in x and 40 in y, so the path is wider than tall and its upright part
    // runs at the middle x, (0 + 100) / 2 = 50. Only the two ends count: the inner vertex (10, 50)
    // leaves no trace.
    EXPECT_EQ(shapeVertices(orthogonal->path()), (std::vector<Point>{{0, 0}, {50, 0}, {50, 40}, {100, 40}}));
    // The receiver never holds the temporary path.
    EXPECT_EQ(shapeVertices(path->path()), (std::vector<Point>{{0, 0}, {10, 50}, {100, 40}}));
    // Taller than wide: through the middle of the two y values.
    EXPECT_EQ(shapeVertices(*polylineThrough({{0, 0}, {30, 100}})->orthogonalThreeSegmentPath()),
              (std::vector<Point>{{0, 0}, {0, 50}, {30, 50}, {30, 100}}));
}

TEST(PathConversions, endsOnOneAxisLineAreRefused)
{
    EXPECT_FALSE(polylineThrough({{0, 0}, {0, 100}})->acceptsConvertToClass(OrthogonalPathDouble::staticGraphicClass()));
    // The ends differ by only 0.005 in y, which still counts as one horizontal line. The middle
    // vertex, 20 off that line, does not rescue the conversion because only the ends are compared.
    EXPECT_FALSE(polylineThrough({{0, 0}, {50, 20}, {100, 0.005}})->acceptsConvertToClass(OrthogonalPathDouble::staticGraphicClass()));
    // Classes not made yet give nothing.
    static const CLVGraphicClass connector{.name = "CLVConnector", .kindFacts = kindFacts(KindFact::AttachedEnds)};
    auto path = polylineThrough({{0, 0}, {10, 50}});
    // Acceptance depends on the ends and not on whether the target class can be made. This
    // descriptor has no make entry, so a caller has to expect an empty list even after a yes.
    EXPECT_TRUE(path->acceptsConvertToClass(connector));
    EXPECT_TRUE(path->convertToClass(connector).empty());
}

TEST(PathVertices, halvingKeepsEveryOtherVertex)
{
    // Four segments are an even count, so vertices 0, 2 and 4 stay and both ends survive.
    const auto four = std::dynamic_pointer_cast<CLVPath>(
        polylineThrough({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}})->halveVertices());
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(shapeVertices(four->path()), (std::vector<Point>{{0, 0}, {20, 0}, {40, 0}}));
    // Three segments cannot be paired off evenly. The ends stay and the two inner vertices, (10,
    // 0) and (10, 10), merge into their midpoint (10, 5).
    const auto three = std::dynamic_pointer_cast<CLVPath>(polylineThrough({{0, 0}, {10, 0}, {10, 10}, {20, 10}})->halveVertices());
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(shapeVertices(three->path()), (std::vector<Point>{{0, 0}, {10, 5}, {20, 10}}));
    // A polyline without vertices answers null, not an empty path, so the result must be checked
    // before use.
    EXPECT_EQ(std::make_shared<CLVPath>()->halveVertices(), nullptr);
}

TEST(PathVertices, doublingAddsTheMidpoints)
{
    // An open polyline of n vertices becomes one of 2n - 1, here 3 to 5. The old vertices keep
    // their order, with (5, 0) and (10, 10) put between them, so the drawn shape does not change.
    const CLVGraphic::GraphicList doubled = polylineThrough({{0, 0}, {10, 0}, {10, 20}})->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(shapeVertices(std::dynamic_pointer_cast<CLVPath>(doubled[0])->path()),
              (std::vector<Point>{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 20}}));
}

TEST(PathSnapping, snappingLinesAreTheSegments)
{
    auto path = polylineThrough({{0, 0}, {10, 0}, {10, 20}});
    EXPECT_EQ(path->nSnappingLines(), 2);
    Point a;
    Point b;
    // Index 1 is the second segment, given from its start to its end in path order.
    path->snappingLineAtIndex(1, &a, &b);
    EXPECT_EQ(a, (Point{10, 0}));
    EXPECT_EQ(b, (Point{10, 20}));
    // Past the end the points are left alone.
    path->snappingLineAtIndex(2, &a, &b);
    EXPECT_EQ(a, (Point{10, 0}));
    EXPECT_EQ(path->orientSegments(), 2);
    // While the graphic is being created one segment fewer is offered for orientation, so the
    // count drops from 2 to 1 although the outline is the same.
    path->setCreatingGraphic(true);
    EXPECT_EQ(path->orientSegments(), 1);
    // A diamond offers three lines: the closing edge from the left back to the top is not one.
    auto diamond = std::make_shared<CLVDiamond>();
    diamond->bezCreateWithRect({0, 0, 100, 60});
    EXPECT_EQ(diamond->nSnappingLines(), 3);
    // The outline runs from the top (50, 0) through the right (100, 30) and the bottom (50, 60) to
    // the left (0, 30), so the last line offered is the one from bottom to left.
    diamond->snappingLineAtIndex(2, &a, &b);
    EXPECT_EQ(a, (Point{50, 60}));
    EXPECT_EQ(b, (Point{0, 30}));
    // A rectangle's four edges.
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({0, 0, 100, 60});
    rectangle->invalidateBounds();
    EXPECT_EQ(rectangle->nSnappingLines(), 4);
    // Unlike the diamond, the rectangle does offer the side that leads back to its start.
    rectangle->snappingLineAtIndex(3, &a, &b);
    EXPECT_EQ(a, (Point{0, 60}));
    EXPECT_EQ(b, (Point{0, 0}));
}

TEST(PathSnapping, theExtensionLineThroughAVertex)
{
    auto path = polylineThrough({{0, 0}, {10, 0}, {10, 20}});
    CLVBezSegment segment;
    Point move{3, 4};
    // The point (10, 19) is 1 away from the vertex (10, 20), within the check distance of 2. The
    // move (3, 4) has length 5, so the line reaches 2 + 5 = 7 each way: y 27 and 13, then 31 and
    // 17 once moved.
    ASSERT_TRUE(path->loadExtendCheckSegment(segment, &move, {10, 19}, 2));
    // Along the segment that arrives at (10, 20), reaching the check distance plus the move's
    // length both ways, then moved.
    EXPECT_NEAR(segment.start().x, 10 + 3, 1e-9);
    EXPECT_NEAR(segment.start().y, 20 + 7 + 4, 1e-9);
    EXPECT_NEAR(segment.end().y, 20 - 7 + 4, 1e-9);
    EXPECT_TRUE(segment.segValid());
    EXPECT_FALSE(segment.curved());
    // The closest vertex, (10, 20), is 50 away from this point, so no line is loaded and the
    // answer is false.
    EXPECT_FALSE(path->loadExtendCheckSegment(segment, &move, {50, 50}, 2));
}

TEST(PathSnapping, orientationParallelAndPerpendicularToASegment)
{
    // Segments at 30 degrees; the dragged graphic measures from the origin.
    const double c = std::cos(std::numbers::pi / 6);
    const double s = std::sin(std::numbers::pi / 6);
    auto path = polylineThrough({{100, 100}, {100 + 50 * c, 100 + 50 * s}, {100 + 100 * c, 100 + 100 * s}});
    CLVPath dragged;
    // Reach is measured from this point, not from the segments, which start at (100, 100).
    dragged.setReferenceOrientSnap({0, 0});
    const struct {
        const char *name;
        Point reference;
        std::int32_t kind;
        Point direction;
    } rows[] = {
        {"parallel", {20 * c + 0.3, 20 * s - 0.2}, 10, {c, s}},
        {"perpendicular", {-20 * s + 0.2, 20 * c + 0.1}, 11, {-s, c}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new snap for each row, so a result found for the first cannot pass for the second. It
        // has to be prepared before the path tests its guides against it.
        CLVSnap snap;
        snap.prepareForSnapCheckWithTestPoint(row.reference, 2, &dragged, row.reference, kZeroRect);
        path->oGuideIntraTest(snap);
        ASSERT_TRUE(snap.snapFound());
        EXPECT_EQ(snap.snapKind(), row.kind);
        // As far from the reference origin as the point, along or across the segments.
        const double reach = std::hypot(row.reference.x, row.reference.y);
        // The point is turned onto the guide about the reference origin, not dropped onto it at a
        // right angle. In the parallel row the reach is about 20.1624, while a projection would
        // give about 20.1598, a gap the tolerance of 1e-9 catches.
        EXPECT_NEAR(snap.snapPoint()->x, reach * row.direction.x, 1e-9);
        EXPECT_NEAR(snap.snapPoint()->y, reach * row.direction.y, 1e-9);
    }
    // Along an axis the horizontal and vertical guides answer instead.
    CLVSnap axis;
    axis.prepareForSnapCheckWithTestPoint({20, 0}, 2, &dragged, {20, 0}, kZeroRect);
    path->oGuideIntraTest(axis);
    EXPECT_FALSE(axis.snapFound());
}

TEST(PathPoints, pointAccessOrientationAndTheDefaultCaret)
{
    auto path = polylineThrough({{0, 0}, {10, 10}});
    EXPECT_EQ(path->pointForPathIndex(1), (Point{10, 10}));
    // An index outside the vertices answers the zero point instead of failing. Vertex 0 here is
    // also (0, 0), so that answer alone does not tell a caller that the index was out of range.
    EXPECT_EQ(path->pointForPathIndex(2), kZeroPoint);
    EXPECT_EQ(path->pointForPathIndex(-1), kZeroPoint);
    EXPECT_NEAR(path->orientationGraphic(), std::atan2(10, 10), 1e-12);
    // A zone without size gives the default caret, 140 wide and 75 high, starting at the zone's
    // origin: x from 5 to 145, y from 5 to 80, apex at the middle x of 75.
    const auto caret = std::dynamic_pointer_cast<CLVPath>(CLVPath::staticGraphicClass().defaultGraphicWithZone({5, 5, 0, 0}));
    ASSERT_NE(caret, nullptr);
    const auto &style = caret->graphicStyle();
    // Half the line width moves the vertices inwards. A width of 1 puts the first at (5.5, 79.5);
    // a style that draws no line leaves it at (5, 80).
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    EXPECT_EQ(shapeVertices(caret->path()),
              (std::vector<Point>{{5 + inset, 80 - inset}, {75, 5 + inset}, {145 - inset, 80 - inset}}));
}

TEST(ShapeSvg, polylinePolygonRectAndTheCurveFallback)
{
    auto path = polylineThrough({{0, 0}, {10, 5}});
    const std::optional<CLVXMLElement> polyline = path->svgElement();
    ASSERT_TRUE(polyline.has_value());
    EXPECT_EQ(polyline->name(), QStringLiteral("polyline"));
    EXPECT_EQ(polyline->valueForName(QStringLiteral("points")), QStringLiteral("0,0 10,5"));
    EXPECT_TRUE(polyline->valueForName(QStringLiteral("id")).has_value());

    auto polygon = std::make_shared<CLVPolygon>();
    BezierPath triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({10, 0});
    triangle.lineTo({5, 8});
    triangle.closePath();
    polygon->setBezPath(triangle);
    const std::optional<CLVXMLElement> polygonElement = polygon->svgElement();
    ASSERT_TRUE(polygonElement.has_value());
    EXPECT_EQ(polygonElement->name(), QStringLiteral("polygon"));
    // The close adds no pair of its own: an SVG polygon closes itself, so the start is not
    // repeated after 5,8.
    EXPECT_EQ(polygonElement->valueForName(QStringLiteral("points")), QStringLiteral("0,0 10,0 5,8"));

    BezierPath curved;
    curved.moveTo({0, 0});
    // The end point comes first and the two controls after it, so this side runs from (0, 0) to
    // (10, 0) and bulges towards y = 5.
    curved.curveTo({10, 0}, {3, 5}, {7, 5});
    curved.lineTo({5, 8});
    curved.closePath();
    // The same polygon gets a new outline, so the element is chosen from the outline at the time
    // of the call and not from the class. One curved side is enough, since a points list can only
    // hold straight ones.
    polygon->setBezPath(curved);
    const std::optional<CLVXMLElement> fallback = polygon->svgElement();
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(fallback->name(), QStringLiteral("path"));
    EXPECT_TRUE(fallback->valueForName(QStringLiteral("d")).has_value());

    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({10, 20, 30, 40.5});
    rectangle->invalidateBounds();
    const std::optional<CLVXMLElement> rect = rectangle->svgElement();
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->name(), QStringLiteral("rect"));
    std::vector<QString> rectAttributeNames;
    for (const CLVXMLElement::Attribute &attribute : rect->attributes())
        rectAttributeNames.push_back(attribute.name);
    // Comparing the whole list fixes the order of the attributes as well as their names, and fails
    // if another one is added.
    EXPECT_EQ(rectAttributeNames, (std::vector<QString>{QStringLiteral("id"), QStringLiteral("x"), QStringLiteral("y"),
                                                             QStringLiteral("width"), QStringLiteral("height")}));
    EXPECT_EQ(rect->valueForName(QStringLiteral("height")), QStringLiteral("40.5"));

    auto diamond = std::make_shared<CLVDiamond>();
    diamond->bezCreateWithRect({0, 0, 10, 6});
    EXPECT_EQ(diamond->svgElement()->name(), QStringLiteral("polygon"));
}

} // namespace
} // namespace velloran
