// The simple entities and the polylines as graphics: the class each becomes, where it lies and
// how it is styled, from the edge cases of lines, points, circles, arcs, ellipses, rectangles,
// regular polygons and bulges.
#include "formats/DXFBuildSupport.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFPolyLineEntities.h"
#include "formats/dxf/entities/DXFPolylineBand.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/ovals/CLVSquare.h"

#include <cmath>
#include <typeinfo>

namespace velloran {
namespace {

using test::buildDXF;
using test::dxfFile;
using test::dxfText;
using test::expectNear;

// The one graphic of a drawing of one entity.
std::shared_ptr<CLVGraphic> only(const test::BuiltDXF &built)
{
    EXPECT_EQ(built.graphics.size(), 1u);
    return built.graphics.empty() ? nullptr : built.graphics.front();
}

Rect pathBounds(const CLVGraphic &graphic)
{
    const BezierPath *path = test::pathOf(graphic);
    return path ? path->bounds() : Rect();
}

TEST(DXFSimpleEntities, EachKindBuildsItsGraphicClassStyledFromTheEntity)
{
    struct Row {
        const char *pairs;
        const std::type_info *kind; // none: builds nothing
        bool filled = false;        // filled in the entity's colour, no line
    };
    const Row rows[] = {
        {"0 LINE;8 0;62 1;370 50;10 0;20 0;11 10;21 5", &typeid(CLVLine)},
        {"0 3DLINE;10 0;20 0;11 10;21 5", &typeid(CLVLine)},
        {"0 POINT;10 3;20 4", &typeid(CLVCircle)},
        {"0 CIRCLE;10 0;20 0;40 -2", &typeid(CLVCircle)},
        {"0 ARC;10 0;20 0;40 2;50 0;51 90", &typeid(CLVArc)},
        {"0 ELLIPSE;10 0;20 0;11 5;21 0;40 0.5;41 0.00005;42 6.283185307179586", &typeid(CLVOval)},
        {"0 ELLIPSE;10 0;20 0;11 5;21 0;40 0.5;41 0.001", &typeid(CLVArc)},
        {"0 ELLIPSE;10 0;20 0;11 5;21 0;40 0.5;42 3", &typeid(CLVArc)},
        {"0 ELLIPSE;10 0;20 0;11 3;21 4;40 0.5", &typeid(CLVRotatedOval)},
        {"0 ELLIPSE;10 0;20 0;11 0;21 5;40 0.5", &typeid(CLVOval)},
        {"0 TRACE;10 0;20 0;11 1;21 0;12 0;22 1;13 1;23 1", &typeid(CLVPolygon), true},
        {"0 SOLID;62 1;10 0;20 0;11 1;21 0;12 0;22 1;13 1;23 1", &typeid(CLVPolygon), true},
        {"0 SHAPE;10 0;20 0;40 1;2 S", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pairs);
        const test::BuiltDXF built = buildDXF(dxfFile(dxfText(row.pairs)));
        if (!row.kind) {
            EXPECT_TRUE(built.graphics.empty());
            continue;
        }
        const std::shared_ptr<CLVGraphic> graphic = only(built);
        ASSERT_TRUE(graphic);
        EXPECT_EQ(typeid(*graphic), *row.kind);
        // Styling: no fill, line drawn (a trace or solid the other way round), arrows off, the
        // default dashes.
        const std::shared_ptr<const CLVGraphicStyle> style = graphic->graphicStyle();
        ASSERT_TRUE(style);
        EXPECT_EQ(style->drawsFill(), row.filled);
        EXPECT_EQ(style->drawsLine(), !row.filled);
        const CLVBezier &bezier = graphic->role<PathRole>()->pathGraphic();
        ASSERT_TRUE(bezier.arrow());
        EXPECT_FALSE(bezier.arrow()->arrowAtFrontEnd());
        EXPECT_FALSE(bezier.arrow()->arrowAtBackEnd());
        EXPECT_TRUE(bezier.dashPattern());
        EXPECT_NE(graphic->graphicTag(), 0u) << "the read tags what it builds";
    }
}

// A dashed line's dashes are as long as its line type says: they end square-free (square ends
// would lengthen each by the line's width and close short gaps); a solid line keeps its ends.
TEST(DXFSimpleEntities, DashedLinesEndTheirDashesSquareFree)
{
    const test::BuiltDXF built = buildDXF(dxfText(
        "0 SECTION;2 TABLES;0 TABLE;2 LTYPE;70 1;"
        "0 LTYPE;2 DOT;70 0;3 dots;72 65;73 2;40 0.5;49 -0.5;74 0;49 0;74 0;"
        "0 ENDTAB;0 ENDSEC;0 SECTION;2 ENTITIES;"
        "0 LINE;8 0;6 DOT;10 0;20 0;11 10;21 0;"
        "0 LINE;8 0;6 CONTINUOUS;10 0;20 1;11 10;21 1;"
        "0 ENDSEC;0 EOF"));
    ASSERT_EQ(built.graphics.size(), 2u);
    for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics) {
        const CLVBezier &bezier = graphic->role<PathRole>()->pathGraphic();
        const bool dashed = bezier.dashPattern() && bezier.dashPattern()->dash();
        ASSERT_TRUE(graphic->graphicStyle());
        EXPECT_EQ(graphic->graphicStyle()->lineCapStyle(), dashed ? LineCap::Butt : LineCap::Square) << dashed;
        if (dashed) {
            // The dot, written after its gap, is drawn, not a dash of nothing.
            ASSERT_GE(bezier.dashPattern()->patternDash().size(), 2u);
            EXPECT_GT(bezier.dashPattern()->patternDash()[0], 0);
        }
    }
    EXPECT_NE(built.graphics[0]->graphicStyle()->lineCapStyle(), built.graphics[1]->graphicStyle()->lineCapStyle());
}

// A solid's third and fourth corners are taken crosswise, as CAD programs fill them: four
// corners given in "Z" order fill a square, and a triangle repeats its third corner. The extents
// reach every corner.
TEST(DXFSimpleEntities, SolidsFillTheirCornersCrosswise)
{
    const test::BuiltDXF square = buildDXF(dxfFile(dxfText("0 SOLID;10 0;20 0;11 10;21 0;12 0;22 10;13 10;23 10")));
    const std::shared_ptr<CLVGraphic> graphic = only(square);
    ASSERT_TRUE(graphic);
    const BezierPath *path = test::pathOf(*graphic);
    ASSERT_TRUE(path);
    const std::vector<Point> points = test::pathPoints(*path);
    ASSERT_GE(points.size(), 4u);
    expectNear(points[0], square.doc(0, 0), 1e-9);
    expectNear(points[1], square.doc(10, 0), 1e-9);
    expectNear(points[2], square.doc(10, 10), 1e-9);
    expectNear(points[3], square.doc(0, 10), 1e-9);
    EXPECT_EQ(square.drawing->dxfHeader().dxfBounds(), Rect(0, 0, 10, 10));

    const test::BuiltDXF triangle = buildDXF(dxfFile(dxfText("0 SOLID;10 0;20 0;11 10;21 0;12 5;22 8;13 5;23 8")));
    ASSERT_TRUE(only(triangle));
    EXPECT_EQ(test::pathPoints(*test::pathOf(*only(triangle))).size(), 4u) << "three corners, closed back to the first";

    // A mirrored solid's corners lie in the plane of its extrusion (0, 0, -1), whose x runs the
    // other way: from -10 to -20 there is from 10 to 20 in the drawing.
    const test::BuiltDXF mirrored =
        buildDXF(dxfFile(dxfText("0 SOLID;10 -10;20 0;11 -20;21 0;12 -10;22 10;13 -20;23 10;210 0;220 0;230 -1")));
    ASSERT_TRUE(only(mirrored));
    EXPECT_EQ(mirrored.drawing->dxfHeader().dxfBounds(), Rect(10, 0, 10, 10));
    const std::vector<Point> turned = test::pathPoints(*test::pathOf(*only(mirrored)));
    ASSERT_GE(turned.size(), 4u);
    expectNear(turned[0], mirrored.doc(10, 0), 1e-9);
    expectNear(turned[1], mirrored.doc(20, 0), 1e-9);
    expectNear(turned[2], mirrored.doc(20, 10), 1e-9);
}

// A layer the file never defines (no LAYER table, or not in it) draws in the foreground colour,
// black on the paper: a solid or a hatch on one is filled black, never white on white; a layer
// that is defined keeps its own colour.
TEST(DXFSimpleEntities, FillsOnLayersTheFileNeverDefinesAreForeground)
{
    const char *hatch = "0 HATCH;8 Nowhere;2 SOLID;70 1;71 0;91 1;92 2;72 0;73 1;93 4;10 20;20 0;10 30;20 0;10 30;20 10;10 20;20 10;"
                        "97 0;75 0;76 1;98 0";
    const char *layers = "0 SECTION;2 TABLES;0 TABLE;2 LAYER;0 LAYER;2 Nowhere;70 0;62 1;6 CONTINUOUS;0 ENDTAB;0 ENDSEC;";
    for (const bool defined : {false, true}) {
        SCOPED_TRACE(defined);
        QByteArray text = dxfFile(dxfText("0 SOLID;8 Nowhere;10 0;20 0;11 10;21 0;12 0;22 10;13 10;23 10;") + dxfText(hatch));
        if (defined)
            text.prepend(dxfText(layers));
        const test::BuiltDXF built = buildDXF(text);
        ASSERT_EQ(built.graphics.size(), 2u);
        for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics) {
            const std::optional<Color> fill = graphic->graphicStyle()->fillColor();
            ASSERT_TRUE(fill);
            EXPECT_NEAR(fill->components[0], defined ? 1.0 : 0.0, 1e-6);
            EXPECT_NEAR(fill->components[1], 0.0, 1e-6);
        }
    }
}

TEST(DXFSimpleEntities, GraphicsOfAlikeStylesShareOneStyleObject)
{
    // Red, green and red again at one weight, red at another, then more true colours than the
    // build keeps to compare with, and the first red once more.
    QByteArray entities = dxfText("0 LINE;62 1;370 50;10 0;20 0;11 1;21 1;0 LINE;62 3;370 50;10 0;20 0;11 1;21 1;"
                                  "0 LINE;62 1;370 50;10 0;20 0;11 1;21 1;0 LINE;62 1;370 100;10 0;20 0;11 1;21 1");
    const int truePalette = 40;
    for (int i = 0; i < truePalette; ++i)
        entities += dxfText(QByteArray("0 LINE;420 " + QByteArray::number(0x010000 * (i + 1)) + ";10 0;20 0;11 1;21 1").constData());
    entities += dxfText("0 LINE;62 1;370 50;10 0;20 0;11 1;21 1");
    const test::BuiltDXF built = buildDXF(dxfFile(entities));
    ASSERT_EQ(built.graphics.size(), std::size_t(5 + truePalette));
    const auto style = [&](std::size_t i) { return built.graphics[i]->graphicStyle(); };
    EXPECT_EQ(style(0), style(2));
    EXPECT_NE(style(0), style(1));
    EXPECT_NE(style(0), style(3));
    EXPECT_NE(style(0)->lineColor(), style(1)->lineColor());
    EXPECT_NE(style(0)->lineWidth(), style(3)->lineWidth());
    // Each true colour keeps its own; the last red, made again once the first was let go, has
    // the first one's values and writes the same.
    for (int i = 0; i < truePalette; ++i) {
        for (int j = 0; j < i; ++j)
            EXPECT_NE(style(4 + std::size_t(i))->lineColor(), style(4 + std::size_t(j))->lineColor()) << i << " " << j;
    }
    const std::shared_ptr<const CLVGraphicStyle> last = style(built.graphics.size() - 1);
    EXPECT_EQ(last->propertyListRepresentation(), style(0)->propertyListRepresentation());
    EXPECT_EQ(last->lineWidth(), style(0)->lineWidth());
}

TEST(DXFSimpleEntities, GeometryFollowsTheHeadersConversion)
{
    {
        // A line's weight and colour; its ends through the document conversion (y down).
        const auto built = buildDXF(dxfFile(dxfText("0 LINE;62 1;370 50;10 0;20 0;11 10;21 5")));
        const auto graphic = only(built);
        ASSERT_TRUE(graphic);
        EXPECT_NEAR(graphic->graphicStyle()->lineWidth(), 50 * 0.01 * 2.8346456692913384, 1e-9);
        const auto points = test::pathPoints(*test::pathOf(*graphic));
        ASSERT_EQ(points.size(), 2u);
        expectNear(points[0], built.doc(0, 0));
        expectNear(points[1], built.doc(10, 5));
        EXPECT_GT(points[0].y, points[1].y);
    }
    {
        // A line without 11 still builds, to x 0.
        const auto built = buildDXF(dxfFile(dxfText("0 LINE;10 4;20 2;21 0")));
        const auto graphic = only(built);
        ASSERT_TRUE(graphic);
        expectNear(test::pathPoints(*test::pathOf(*graphic)).back(), built.doc(0, 0));
    }
    {
        // A point is a circle 0.1 across; a negative radius reads positive.
        const auto built = buildDXF(dxfFile(dxfText("0 POINT;10 3;20 4;0 CIRCLE;10 0;20 0;40 -2")));
        ASSERT_EQ(built.graphics.size(), 2u);
        EXPECT_NEAR(pathBounds(*built.graphics[0]).size.width, 0.1, 1e-6);
        EXPECT_NEAR(pathBounds(*built.graphics[1]).size.width, 4, 1e-5);
    }
    {
        // Arc angles 0 and 90 become 0 and 3 pi / 2.
        const auto built = buildDXF(dxfFile(dxfText("0 ARC;10 0;20 0;40 2;50 0;51 90")));
        const auto *arc = dynamic_cast<const CLVArc *>(only(built).get());
        ASSERT_TRUE(arc);
        EXPECT_DOUBLE_EQ(arc->startAngleArc(), 0);
        EXPECT_DOUBLE_EQ(arc->endAngleArc(), 3 * kPi / 2);
        EXPECT_DOUBLE_EQ(arc->radiusArc(), 2);
    }
}

TEST(DXFSimpleEntities, EllipseFlagsBoundsAndOvals)
{
    struct Row {
        const char *pairs;
        bool arc, rotated;
        Rect bounds; // DXF units
        Size oval;   // of an axis-parallel one
    };
    const Row rows[] = {
        {"0 ELLIPSE;10 0;20 0;11 5;21 0;40 0.5;41 0.00005;42 6.283185307179586", false, false, {-5, -2.5, 10, 5}, {10, 5}},
        {"0 ELLIPSE;10 0;20 0;11 -5;21 0;40 0.5", false, false, {-5, -2.5, 10, 5}, {10, 5}},
        {"0 ELLIPSE;10 0;20 0;11 0;21 5;40 0.5", false, false, {-2.5, -5, 5, 10}, {5, 10}},
        {"0 ELLIPSE;10 0;20 0;11 3;21 4;40 0.5", false, true, {-5, -5, 10, 10}, {}},
        {"0 ELLIPSE;10 0;20 0;11 5;21 0;40 0.5;41 0.001", true, true, {-5, -5, 10, 10}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pairs);
        const auto built = buildDXF(dxfFile(dxfText(row.pairs)));
        const auto &records = *built.drawing->dxfEntities();
        ASSERT_EQ(records.size(), 1u);
        const auto *ellipse = dynamic_cast<const DXFEllipseEntity *>(records.front().get());
        ASSERT_TRUE(ellipse);
        EXPECT_EQ(ellipse->isArcEllipse(), row.arc);
        EXPECT_EQ(ellipse->isRotatedEllipse(), row.rotated);
        EXPECT_EQ(ellipse->dxfBounds(), row.bounds);
        if (row.oval.width > 0) {
            const Rect drawn = pathBounds(*only(built));
            EXPECT_NEAR(drawn.size.width, row.oval.width, 1e-6);
            EXPECT_NEAR(drawn.size.height, row.oval.height, 1e-6);
        }
    }
    // A rotated one turns along its major axis: (3, 4) is 5 long, its minor half as long.
    const auto built = buildDXF(dxfFile(dxfText("0 ELLIPSE;10 0;20 0;11 3;21 4;40 0.5")));
    const auto *oval = dynamic_cast<const CLVRotatedOval *>(only(built).get());
    ASSERT_TRUE(oval);
    EXPECT_NEAR(oval->widthRotatedRect(), 10, 1e-9);
    EXPECT_NEAR(oval->heightRotatedRect(), 5, 1e-9);
    EXPECT_NEAR(oval->angleRotatedRect(), reverseAngle(std::atan2(4, 3)), 1e-9);
}

// --- polylines ---

QByteArray lwPolyline(const std::vector<Point> &points, bool closed, const std::vector<std::pair<std::size_t, double>> &bulges = {})
{
    QByteArray text = dxfText("0 LWPOLYLINE;8 0") + "90\n" + QByteArray::number(qsizetype(points.size())) + "\n70\n"
                      + (closed ? "1" : "0") + "\n";
    std::vector<std::vector<double>> bulgesOf(points.size());
    for (const auto &[vertex, bulge] : bulges)
        bulgesOf[vertex].push_back(bulge);
    for (std::size_t i = 0; i < points.size(); ++i) {
        text += "10\n" + QByteArray::number(points[i].x, 'g', 17) + "\n20\n" + QByteArray::number(points[i].y, 'g', 17) + "\n";
        for (const double bulge : bulgesOf[i])
            text += "42\n" + QByteArray::number(bulge, 'g', 17) + "\n";
    }
    return text;
}

TEST(DXFPolylines, ClosedOutlinesBecomeTheMostSpecificShape)
{
    std::vector<Point> hexagon;
    for (int k = 0; k < 6; ++k)
        hexagon.push_back({10 + 5 * std::cos(k * kPi / 3 + 0.2), 20 + 5 * std::sin(k * kPi / 3 + 0.2)});
    std::vector<Point> bentHexagon = hexagon;
    bentHexagon[3].x += 0.01;
    struct Row {
        const char *name;
        std::vector<Point> points;
        const std::type_info *kind;
    };
    const std::vector<Row> rows = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, &typeid(CLVSquare)},
        {"rectangle from the lower left", {{0, 0}, {0, 5}, {10, 5}, {10, 0}}, &typeid(CLVRectangle)},
        {"rectangle from the lower right", {{10, 0}, {0, 0}, {0, 5}, {10, 5}}, &typeid(CLVRectangle)},
        {"rectangle from the upper right", {{10, 5}, {10, 0}, {0, 0}, {0, 5}}, &typeid(CLVRectangle)},
        {"rectangle from the upper left", {{0, 5}, {10, 5}, {10, 0}, {0, 0}}, &typeid(CLVRectangle)},
        {"fifth vertex repeats the first", {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0.005}}, &typeid(CLVRectangle)},
        {"fifth vertex 0.02 away", {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0.02}}, &typeid(CLVPolygon)},
        {"hexagon", hexagon, &typeid(CLVEquilateralPolygon)},
        {"hexagon with a vertex moved", bentHexagon, &typeid(CLVPolygon)},
        {"two points", {{0, 0}, {1, 1}}, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto built = buildDXF(dxfFile(lwPolyline(row.points, true)));
        if (!row.kind) {
            // A closed outline of two points is no polygon: no graphic.
            EXPECT_TRUE(built.graphics.empty());
            continue;
        }
        const auto graphic = only(built);
        ASSERT_TRUE(graphic);
        EXPECT_EQ(typeid(*graphic), *row.kind);
        if (*row.kind == typeid(CLVRectangle)) {
            // The rectangle starts at its smallest corner whichever corner the outline starts from.
            const Rect drawn = pathBounds(*graphic);
            expectNear(drawn.origin, Point{built.doc(0, 5).x, built.doc(0, 5).y}, 1e-6);
            EXPECT_NEAR(drawn.size.width, 10, 1e-6);
            EXPECT_NEAR(drawn.size.height, 5, 1e-6);
        }
    }
    const auto built = buildDXF(dxfFile(lwPolyline(hexagon, true)));
    const auto *polygon = dynamic_cast<const CLVEquilateralPolygon *>(only(built).get());
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->sidesStellate(), 6);
    EXPECT_NEAR(polygon->radiusStellate(), 5, 1e-9);
    expectNear(polygon->centerStellate(), built.doc(10, 20), 1e-9);
    EXPECT_NEAR(polygon->startAngleStellate(), angleBetweenPoints(built.doc(10, 20), built.doc(hexagon[0].x, hexagon[0].y)), 1e-9);
}

// The farthest a path's points reach from a centre, and the nearest, over densely sampled curves.
std::pair<double, double> reachAbout(const BezierPath &path, Point centre, Index firstElement, Index lastElement)
{
    double nearest = 1e300;
    double farthest = 0;
    Point current{};
    for (Index i = 0; i < path.elementCount(); ++i) {
        const auto points = path.elementPoints(i);
        if (path.elementAt(i) == PathElement::CurveTo && i >= firstElement && i <= lastElement) {
            for (int s = 0; s <= 20; ++s) {
                const double t = s / 20.0;
                const double u = 1 - t;
                const Point p{u * u * u * current.x + 3 * u * u * t * points[0].x + 3 * u * t * t * points[1].x + t * t * t * points[2].x,
                              u * u * u * current.y + 3 * u * u * t * points[0].y + 3 * u * t * t * points[1].y + t * t * t * points[2].y};
                const double d = std::hypot(p.x - centre.x, p.y - centre.y);
                nearest = std::min(nearest, d);
                farthest = std::max(farthest, d);
            }
        }
        if (!points.empty())
            current = points.back();
    }
    return {nearest, farthest};
}

TEST(DXFPolylines, BulgesDrawArcsOfTheirCircles)
{
    {
        // Bulge 1 on the first of (0,0) (2,0) (2,2): a half circle of radius 1 about (1, 0), below
        // the chord in DXF terms (counter-clockwise from start to end), then a straight piece.
        const auto built = buildDXF(dxfFile(lwPolyline({{0, 0}, {2, 0}, {2, 2}}, false, {{0, 1.0}})));
        const auto graphic = only(built);
        ASSERT_TRUE(graphic);
        EXPECT_EQ(typeid(*graphic), typeid(CLVBezier));
        const BezierPath &path = *test::pathOf(*graphic);
        const Point centre = built.doc(1, 0);
        const auto [nearest, farthest] = reachAbout(path, centre, 1, path.elementCount() - 2);
        EXPECT_NEAR(nearest, 1, 0.01);
        EXPECT_NEAR(farthest, 1, 0.01);
        // Below the chord: the lowest DXF y is -1, which the document puts below (greater y).
        EXPECT_NEAR(path.bounds().maxY(), built.doc(0, -1).y, 0.01);
        expectNear(path.currentPoint(), built.doc(2, 2));
    }
    {
        // tan(22.5 degrees) turns a quarter: (1,0) to (0,1) about the origin, then straight on.
        const auto built = buildDXF(dxfFile(lwPolyline({{1, 0}, {0, 1}, {-1, 1}}, false, {{0, std::tan(kPi / 8)}})));
        const BezierPath &path = *test::pathOf(*only(built));
        const auto [nearest, farthest] = reachAbout(path, built.doc(0, 0), 1, path.elementCount() - 2);
        EXPECT_NEAR(nearest, 1, 0.01);
        EXPECT_NEAR(farthest, 1, 0.01);
    }
    {
        // A closed outline whose last vertex has a bulge closes with an arc: from (2, 2) back to
        // (0, 0), a half circle about (1, 1).
        const auto built = buildDXF(dxfFile(lwPolyline({{0, 0}, {2, 0}, {2, 2}}, true, {{2, 1.0}})));
        const BezierPath &path = *test::pathOf(*only(built));
        const auto [nearest, farthest] = reachAbout(path, built.doc(1, 1), 3, path.elementCount());
        EXPECT_NEAR(nearest, std::sqrt(2.0), 0.01);
        EXPECT_NEAR(farthest, std::sqrt(2.0), 0.01);
        bool closes = false;
        for (Index i = 0; i < path.elementCount(); ++i)
            closes = closes || path.elementAt(i) == PathElement::ClosePath;
        EXPECT_TRUE(closes);
    }
    {
        // Two vertices with a bulge are an arc, and closed with two bulges a circle, as CAD
        // programs write them. Bulges of 0 draw straight.
        const auto two = buildDXF(dxfFile(lwPolyline({{0, 0}, {2, 0}}, false, {{0, 1.0}})));
        ASSERT_EQ(typeid(*only(two)), typeid(CLVBezier));
        const Rect half = test::pathOf(*only(two))->bounds();
        EXPECT_NEAR(half.size.width, std::abs(two.doc(2, 0).x - two.doc(0, 0).x), 1e-6);
        EXPECT_NEAR(half.size.height, std::abs(two.doc(0, 1).y - two.doc(0, 0).y), 0.01) << "a half circle of radius 1";
        const auto round = buildDXF(dxfFile(lwPolyline({{0, 0}, {2, 0}}, true, {{0, 1.0}, {1, 1.0}})));
        const BezierPath &circle = *test::pathOf(*only(round));
        const auto [nearest, farthest] = reachAbout(circle, round.doc(1, 0), 1, circle.elementCount());
        EXPECT_NEAR(nearest, std::abs(round.doc(1, 0).x - round.doc(0, 0).x), 0.01);
        EXPECT_NEAR(farthest, std::abs(round.doc(1, 0).x - round.doc(0, 0).x), 0.01);
        const auto zeros = buildDXF(dxfFile(lwPolyline({{0, 0}, {2, 0}, {2, 2}}, false, {{0, 0.0}, {1, 0.0}})));
        const auto graphic = only(zeros);
        EXPECT_EQ(typeid(*graphic), typeid(CLVBezier));
        const Rect drawn = test::pathOf(*graphic)->bounds();
        EXPECT_NEAR(drawn.size.width, 2, 1e-9);
        EXPECT_NEAR(drawn.size.height, 2, 1e-9);
    }
}

TEST(DXFPolylines, PolylineVerticesRunUntilTheirEnd)
{
    // VERTEX bulges below 0.001 are dropped: the polyline is straight.
    const QByteArray vertices = dxfText("0 POLYLINE;66 1;70 0;0 VERTEX;10 0;20 0;42 0.0005;0 VERTEX;10 5;20 0;0 VERTEX;10 5;20 5");
    {
        const auto built = buildDXF(dxfFile(vertices + dxfText("0 SEQEND;0 LINE;10 0;20 0;11 1;21 1")));
        ASSERT_EQ(built.graphics.size(), 2u);
        EXPECT_EQ(typeid(*built.graphics[0]), typeid(CLVPath));
        EXPECT_EQ(typeid(*built.graphics[1]), typeid(CLVLine));
    }
    {
        // Without SEQEND the next entity is the section's again, not a vertex.
        const auto built = buildDXF(dxfFile(vertices + dxfText("0 LINE;10 0;20 0;11 1;21 1")));
        ASSERT_EQ(built.graphics.size(), 2u);
        EXPECT_EQ(test::pathPoints(*test::pathOf(*built.graphics[0])).size(), 3u);
        EXPECT_EQ(typeid(*built.graphics[1]), typeid(CLVLine));
    }
    {
        // In an AC1006 drawing a last vertex on the first closes the outline (within 0.01 points:
        // the header's inches make 0.0001 units 0.0072 points).
        const QByteArray header = dxfText("9 $ACADVER;1 AC1006");
        const QByteArray open = dxfText("0 POLYLINE;70 0;0 VERTEX;10 0;20 0;0 VERTEX;10 5;20 0;0 VERTEX;10 5;20 5;0 VERTEX;10 2;20 7;"
                                        "0 VERTEX;10 0;20 0.0001;0 SEQEND");
        const auto old = buildDXF(dxfFile(open, {}, header));
        EXPECT_EQ(old.drawing->dxfHeader().autoCADVersion(), 10);
        EXPECT_EQ(typeid(*only(old)), typeid(CLVPolygon));
        const auto later = buildDXF(dxfFile(open, {}, dxfText("9 $ACADVER;1 AC1015")));
        EXPECT_EQ(typeid(*only(later)), typeid(CLVPath));
    }
    {
        // One vertex is no polyline.
        const auto built = buildDXF(dxfFile(dxfText("0 POLYLINE;70 0;0 VERTEX;10 0;20 0;0 SEQEND")));
        EXPECT_TRUE(built.graphics.empty());
    }
}

TEST(DXFPolylines, SmoothedPolylinesDrawTheirCurveAndMeshesTheirEdges)
{
    // The vertices a path draws through, its subpaths each begun by a move: a smoothed
    // polyline's frame (vertices flagged 16) is left out where its curve is written; a mesh's
    // edges are drawn, never lines through its face records (which stand at the origin: the
    // polyline through every vertex held them), and counts or corners naming vertices it lacks
    // draw nothing of them.
    struct Case {
        const char *name;
        const char *pairs;
        std::size_t moves, points;
    };
    const Case cases[] = {
        {"the curve of a smoothed polyline, not its frame",
         "0 POLYLINE;70 4;0 VERTEX;70 16;10 0;20 0;0 VERTEX;70 16;10 50;20 90;0 VERTEX;70 16;10 100;20 0;"
         "0 VERTEX;70 8;10 0;20 0;0 VERTEX;70 8;10 50;20 40;0 VERTEX;70 8;10 100;20 0;0 SEQEND",
         1, 3},
        {"a frame alone is drawn", "0 POLYLINE;70 4;0 VERTEX;70 16;10 0;20 0;0 VERTEX;70 16;10 50;20 90;0 SEQEND", 1, 2},
        {"a polyface's two faces, one edge of the second invisible",
         "0 POLYLINE;70 64;71 4;72 2;0 VERTEX;70 192;10 10;20 10;0 VERTEX;70 192;10 50;20 10;"
         "0 VERTEX;70 192;10 50;20 50;0 VERTEX;70 192;10 10;20 50;"
         "0 VERTEX;70 128;71 1;72 2;73 3;0 VERTEX;70 128;71 1;72 3;73 -4;0 SEQEND",
         2, 3 + 3},
        {"a face naming a vertex the mesh lacks",
         "0 POLYLINE;70 64;0 VERTEX;70 192;10 10;20 10;0 VERTEX;70 192;10 50;20 10;"
         "0 VERTEX;70 128;71 1;72 2;73 99;0 SEQEND",
         1, 2},
        {"a polygon mesh of 2 by 3, its rows and columns",
         "0 POLYLINE;70 16;71 2;72 3;0 VERTEX;10 0;20 0;0 VERTEX;10 10;20 0;0 VERTEX;10 20;20 0;"
         "0 VERTEX;10 0;20 10;0 VERTEX;10 10;20 10;0 VERTEX;10 20;20 10;0 SEQEND",
         5, 2 * 3 + 3 * 2},
        {"a polygon mesh counting more vertices than it holds",
         "0 POLYLINE;70 16;71 4000000000;72 4000000000;0 VERTEX;10 0;20 0;0 VERTEX;10 10;20 0;0 SEQEND", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto built = buildDXF(dxfFile(dxfText(c.pairs)));
        if (c.points == 0) {
            EXPECT_TRUE(built.graphics.empty());
            continue;
        }
        ASSERT_EQ(built.graphics.size(), 1u);
        const BezierPath *path = test::pathOf(*built.graphics[0]);
        ASSERT_TRUE(path);
        std::size_t moves = 0, points = 0;
        for (Index i = 0; i < path->elementCount(); ++i) {
            const auto kind = path->elementAt(i);
            moves += kind == PathElement::MoveTo ? 1 : 0;
            points += kind == PathElement::ClosePath ? 0 : path->elementPoints(i).size();
        }
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(points, c.points);
    }
}

TEST(DXFPolylines, WidePolylinesAreBandsMiteredAtTheirCorners)
{
    // In DXF axes: a band 2 wide along (0, 0) to (10, 0), turning left up to (10, 10): a piece
    // per segment and one filling the outer corner to its mitre at (11, -1); an arc of bulge 1
    // (a half circle) in pieces; a segment of no width nothing; every piece counter-clockwise.
    const auto area = [](const std::vector<Point> &outline) {
        double twice = 0;
        for (std::size_t i = 0; i < outline.size(); ++i)
            twice += outline[i].x * outline[(i + 1) % outline.size()].y - outline[(i + 1) % outline.size()].x * outline[i].y;
        return twice / 2;
    };
    const std::vector<DXFBandVertex> corner{{{0, 0}, 2, 2, 0}, {{10, 0}, 2, 2, 0}, {{10, 10}, 0, 0, 0}};
    const auto pieces = dxfPolylineBandPieces(corner, false);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NEAR(area(pieces[0]), 20, 1e-9);
    EXPECT_NEAR(area(pieces[1]), 20, 1e-9);
    bool mitre = false;
    for (const Point &p : pieces[2])
        mitre = mitre || (std::abs(p.x - 11) < 1e-9 && std::abs(p.y + 1) < 1e-9);
    EXPECT_TRUE(mitre) << "the outer corner filled to its mitre";
    const auto arc = dxfPolylineBandPieces({{{0, 0}, 2, 2, 1}, {{10, 0}, 0, 0, 0}}, false);
    double arcArea = 0;
    for (const auto &piece : arc)
        arcArea += area(piece);
    // Half a ring of radii 4 and 6, within the pieces' chords.
    EXPECT_NEAR(arcArea, kPi / 2 * (36 - 16), 0.3);
    EXPECT_TRUE(dxfPolylineBandPieces({{{0, 0}, 0, 0, 0}, {{10, 0}, 0, 0, 0}}, false).empty());
    EXPECT_FALSE(dxfPolylineHasWidth({{{0, 0}, 0, 0, 0}, {{10, 0}, 0, 0, 0}}));
    for (const auto &piece : pieces)
        EXPECT_GT(area(piece), 0);

    // Read: a light polyline of constant width 4 and one whose last segment alone is wide (an
    // arrow) build a filled band, the arrow's shaft a line beside it; one without width a path.
    const auto band = buildDXF(dxfFile(dxfText("0 LWPOLYLINE;90 2;43 4;10 0;20 0;10 50;20 0")));
    ASSERT_EQ(band.graphics.size(), 1u);
    ASSERT_TRUE(band.graphics[0]->graphicStyle());
    EXPECT_TRUE(band.graphics[0]->graphicStyle()->drawsFill());
    EXPECT_FALSE(band.graphics[0]->graphicStyle()->drawsLine());
    const auto arrow = buildDXF(dxfFile(dxfText("0 LWPOLYLINE;90 3;10 0;20 0;10 30;20 0;40 8;41 0;10 45;20 0")));
    ASSERT_EQ(arrow.graphics.size(), 1u);
    const CLVGroup *group = CLVGroup::asGroup(arrow.graphics[0].get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 2u);
    EXPECT_TRUE(group->groupArray()[0]->graphicStyle()->drawsFill());
    EXPECT_TRUE(group->groupArray()[1]->graphicStyle()->drawsLine());
    // Its members are graphics of the drawing like any other: each with a tag of its own.
    EXPECT_TRUE(isValidGraphicTag(group->groupArray()[0]->graphicTag()));
    EXPECT_TRUE(isValidGraphicTag(group->groupArray()[1]->graphicTag()));
    EXPECT_NE(group->groupArray()[0]->graphicTag(), group->groupArray()[1]->graphicTag());
}

// The pairs after an export entity's subclass marker, as "code value" texts.
QStringList kindPairs(DXFEntity &entity, const char *subclass)
{
    entity.loadEntityLinePairs();
    QStringList out;
    bool after = false;
    for (const DXFLinePair *pair : entity.linePairsBase()) {
        if (after)
            out << QString::number(pair->codeLinePair()) + QLatin1Char(' ') + pair->stringLinePair();
        after = after || (pair->codeLinePair() == 100 && pair->stringLinePair() == QLatin1String(subclass));
    }
    return out;
}

TEST(DXFSimpleEntities, ExportedKindsWriteTheirOwnPairsAfterTheCommonOnes)
{
    DXFPairArena arena;
    DXFLineEntity line(arena, nullptr, 1, 2, 3.5, 4);
    EXPECT_EQ(line.entityType(), QStringLiteral("LINE"));
    EXPECT_EQ(kindPairs(line, "AcDbLine"), (QStringList{"10 1", "20 2", "30 0", "11 3.5", "21 4", "31 0"}));
    DXFCircleEntity circle(arena, nullptr, 5, 6, 2.25);
    EXPECT_EQ(kindPairs(circle, "AcDbCircle"), (QStringList{"10 5", "20 6", "30 0", "40 2.25"}));
    DXFEllipseEntity ellipse(arena, nullptr, 0, 0, 4, 0, 0.5, 0, 3);
    EXPECT_EQ(kindPairs(ellipse, "AcDbEllipse"), (QStringList{"10 0", "20 0", "30 0", "11 4", "21 0", "40 0.5", "41 0", "42 3"}));
    EXPECT_FALSE(ellipse.isArcEllipse());
    DXFLWPolyLineEntity closed(arena, nullptr, {"0", "10.25", "10.25"}, {"0", "0", "5"}, true);
    EXPECT_EQ(kindPairs(closed, "AcDbPolyline"), (QStringList{"90 3", "70 1", "10 0", "20 0", "10 10.25", "20 0", "10 10.25", "20 5"}));
    DXFLWPolyLineEntity open(arena, nullptr, {"0", "1"}, {"0", "1"}, false);
    EXPECT_EQ(kindPairs(open, "AcDbPolyline"), (QStringList{"90 2", "10 0", "20 0", "10 1", "20 1"})) << "no flags when 0";
}

} // namespace
} // namespace velloran
