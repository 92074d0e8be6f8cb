// HATCH entities: their reading, boundaries and edges, the shapes boundaries become, gradients,
// pattern lines, associations and their export pairs.
#include "formats/DXFBuildSupport.h"
#include "formats/DXFTestPairs.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFHatchEntity.h"
#include "formats/dxf/entities/DXFPolyLineEntities.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "support/TestData.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "foundation/Angles.h"
#include "model/group/CLVJoin.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/ovals/CLVSquare.h"

#include <QColor>
#include <QFile>

#include <cmath>
#include <set>
#include <typeinfo>

namespace velloran {
namespace {

using test::buildDXF;
using test::dxfFile;
using test::dxfText;

// A square polyline boundary of side 10 at the origin.
constexpr char kSquareBoundary[] = "92 2;72 0;73 1;93 4;10 0;20 0;10 10;20 0;10 10;20 10;10 0;20 10;97 0";

// Wraps the boundary pairs in a solid hatch on layer 0. The colour pairs go in before the 91
// because a 62 counts as the hatch's own colour only there. The count is written as given and not
// worked out from the boundaries, so a caller that passes three boundaries must pass 3 as well.
QByteArray solidHatch(const char *before91, const char *boundaries, int count = 1, const char *after = "")
{
    const QByteArray text = "0 HATCH;8 0;" + QByteArray(before91) + ";2 SOLID;70 1;71 0;91 " + QByteArray::number(count)
                            + ";" + QByteArray(boundaries) + ";" + QByteArray(after);
    return dxfText(text.constData());
}

// Lets a QByteArray or a char array go through dxfText, which is called with a C string. The
// result can be joined with other pieces by +, so a hatch can be put together around a shared
// boundary.
QByteArray hatchText(const QByteArray &text)
{
    return dxfText(text.constData());
}

// Uses EXPECT rather than ASSERT because ASSERT can only return from a void function. With no
// graphic it records the failure and returns null, so callers check the pointer before using it.
// With several it records the failure and returns the first.
std::shared_ptr<CLVGraphic> onlyGraphic(const test::BuiltDXF &built)
{
    EXPECT_EQ(built.graphics.size(), 1u);
    return built.graphics.empty() ? nullptr : built.graphics.front();
}

// Returns the first hatch record in file order as a borrowed pointer into the drawing's entities,
// so it must not outlive the BuiltDXF passed in. It is null when there is no drawing or no hatch
// in it.
DXFHatchEntity *firstHatch(const test::BuiltDXF &built)
{
    if (!built.drawing)
        return nullptr;
    for (const auto &record : *built.drawing->dxfEntities()) {
        if (auto *hatch = dynamic_cast<DXFHatchEntity *>(record.get()))
            return hatch;
    }
    return nullptr;
}

// A boundary read from pairs and crosslinked with the identity conversion.
struct ReadBoundary {
    // Declared first so that it is destroyed last: the pair list holds plain pointers to pairs
    // read with this arena, and the boundary was built from that list.
    DXFPairArena arena;
    DXFPairList pairs;
    std::unique_ptr<DXFBoundaryPath> boundary;
    // The reading position, handed to the boundary's constructor by address. It starts at the
    // first pair.
    std::size_t mark = 0;
};

// With flipped, DXF's y axis runs up the page as the header's conversion makes it.
std::unique_ptr<ReadBoundary> readBoundary(const char *text, bool polyline = false, bool flipped = false)
{
    // Held on the heap so that the arena and the mark keep their addresses when the result is
    // returned to the caller.
    auto read = std::make_unique<ReadBoundary>();
    read->pairs = test::dxfPairsOfBytes(read->arena, dxfText(text));
    // The caller picks the kind because the texts start after the 92 whose flags would decide it.
    // Polyline texts begin at their 72 and edge texts at their 93.
    if (polyline)
        read->boundary = std::make_unique<DXFPolylineBoundaryPath>(read->pairs, &read->mark);
    else
        read->boundary = std::make_unique<DXFEdgeBoundaryPath>(read->pairs, &read->mark);
    DXFCrosslinkContext context;
    // Only the point conversion is replaced, so (2, 2) becomes (2, -2). Everything else in the
    // context keeps its default.
    if (flipped)
        context.documentPoint = [](double x, double y) { return Point{x, -y}; };
    // The conversion reaches the boundary here, so edges and shapes are looked at only after this
    // call, in converted coordinates.
    read->boundary->crosslink(context);
    return read;
}

// Writes each pair as its code, a space and its value, such as "49 -3", so that a whole export can
// be compared as one string list and a mismatch in order shows up too.
QStringList pairTexts(const DXFPairList &pairs)
{
    QStringList out;
    for (const DXFLinePair *pair : pairs)
        out << QString::number(pair->codeLinePair()) + QLatin1Char(' ') + pair->stringLinePair();
    return out;
}

// The pairs an exported entity writes after its subclass marker.
QStringList hatchPairs(DXFEntity &entity)
{
    // The entity builds its pairs on request, so this has to come before linePairsBase is walked.
    entity.loadEntityLinePairs();
    QStringList out;
    bool after = false;
    for (const DXFLinePair *pair : entity.linePairsBase()) {
        if (after)
            out << QString::number(pair->codeLinePair()) + QLatin1Char(' ') + pair->stringLinePair();
        // Set after the append above, which keeps the marker itself out of the result. If the
        // marker never comes, the list stays empty and every comparison with expected pairs fails.
        after = after || (pair->codeLinePair() == 100 && pair->stringLinePair() == QLatin1String("AcDbHatch"));
    }
    return out;
}

TEST(DXFHatch, SolidPolylineHatchIsAFilledPolygonWithoutLineByItsStyleRule)
{
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        // Colour 62 1 is red, which the fill must show below. The 75 after the boundaries carries
        // the style: 0 must give the even-odd rule and 1 the non-zero rule.
        const QByteArray text = solidHatch("62 1", kSquareBoundary, 1,
                                           style == 0 ? "75 0;76 1;450 0" : "75 1;76 1;450 0");
        const test::BuiltDXF built = buildDXF(dxfFile(text));
        const std::shared_ptr<CLVGraphic> graphic = onlyGraphic(built);
        ASSERT_TRUE(graphic);
        // typeid asks for the exact class. A square given as a polyline stays a CLVPolygon, while
        // four line edges of the same outline would be recognised as a CLVRectangle.
        EXPECT_EQ(typeid(*graphic), typeid(CLVPolygon));
        const std::shared_ptr<const CLVGraphicStyle> styleOf = graphic->graphicStyle();
        ASSERT_TRUE(styleOf);
        EXPECT_FALSE(styleOf->drawsLine());
        EXPECT_TRUE(styleOf->drawsFill());
        EXPECT_EQ(styleOf->clvWindingRule(), style == 0 ? WindingRule::EvenOdd : WindingRule::NonZero);
        ASSERT_TRUE(styleOf->fillColor());
        const GraphicsColor red = graphicsColorFromColor(*styleOf->fillColor());
        EXPECT_NEAR(red.red, 1.0, 0.02);
        EXPECT_NEAR(red.green, 0.0, 0.02);
    }
}

TEST(DXFHatch, SeveralBoundariesJoinWithFreshTagsEachFilledWithoutLine)
{
    // The circle's edge boundary is one whatever else its flags say: external, outermost,
    // external and derived, a text box's.
    for (const char *flags : {"1", "16", "5", "8"}) {
        SCOPED_TRACE(flags);
        // Three boundaries that don't overlap: the square, a triangle and a circle of radius 5
        // round (50, 5). Only the circle's flags vary, and it has to stay an edge boundary under
        // each of them.
        const QByteArray boundaries = QByteArray(kSquareBoundary) + ";"
                                      + "92 2;72 0;73 1;93 3;10 20;20 0;10 30;20 0;10 25;20 7;97 0;"
                                      + "92 " + flags + ";93 1;72 2;10 50;20 5;40 5;50 0;51 360;73 1;97 0";
        const test::BuiltDXF built = buildDXF(dxfFile(solidHatch("62 5", boundaries.constData(), 3, "75 0;76 1;450 0")));
        const std::shared_ptr<CLVGraphic> graphic = onlyGraphic(built);
        ASSERT_TRUE(graphic);
        auto *join = dynamic_cast<CLVJoin *>(graphic.get());
        ASSERT_TRUE(join);
        ASSERT_EQ(join->groupArray().size(), 3u);
        // The set starts with the join's own tag and then takes in the three members' tags. Four
        // entries at the end therefore prove that no two of the four graphics share one; a
        // repeated tag would leave three or fewer.
        std::set<std::uint32_t> tags{graphic->graphicTag()};
        std::set<QString> tagStrings{graphic->graphicTagString()};
        for (const std::shared_ptr<CLVGraphic> &member : join->groupArray()) {
            EXPECT_NE(member->graphicTag(), 0u);
            tags.insert(member->graphicTag());
            tagStrings.insert(member->graphicTagString());
            ASSERT_TRUE(member->graphicStyle());
            EXPECT_FALSE(member->graphicStyle()->drawsLine());
            EXPECT_TRUE(member->graphicStyle()->drawsFill());
        }
        EXPECT_EQ(tags.size(), 4u) << "each member and the join has its own tag";
        EXPECT_EQ(tagStrings.size(), 4u);
        // Members keep the order of the boundaries in the file, so the third is the circle,
        // recognised from one full arc edge.
        EXPECT_EQ(typeid(*join->groupArray()[2]), typeid(CLVCircle));
        EXPECT_EQ(join->graphicStyle()->clvWindingRule(), WindingRule::EvenOdd);
    }
}

// A text box's boundary inside the hatch leaves its hole round the text in the outer style too,
// where other islands are filled over; the style that ignores islands fills over it.
TEST(DXFHatch, ATextBoxLeavesItsHoleUnlessIslandsAreIgnored)
{
    // The flags 10 are 8 for a text box plus 2 for a polyline. The island below has the same
    // outline with 2 alone, so any difference in the result comes from the text box flag.
    const QByteArray inner = "92 10;72 0;73 1;93 4;10 3;20 3;10 7;20 3;10 7;20 6;10 3;20 6;97 0";
    const QByteArray island = "92 2;72 0;73 1;93 4;10 3;20 3;10 7;20 3;10 7;20 6;10 3;20 6;97 0";
    const struct {
        // A reference to one of the two arrays above, which outlive the table.
        const QByteArray &boundary;
        const char *style;
        bool hole;
        const char *what;
    } cases[] = {
        {inner, "75 1;76 1", true, "a text box in the outer style"},
        {inner, "75 2;76 1", false, "a text box where islands are ignored"},
        {island, "75 1;76 1", false, "an island in the outer style"},
        {island, "75 0;76 1", true, "an island in the odd style"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray boundaries = QByteArray(kSquareBoundary) + ";" + c.boundary;
        const test::BuiltDXF built = buildDXF(dxfFile(solidHatch("62 1", boundaries.constData(), 2, c.style)));
        const std::shared_ptr<CLVGraphic> graphic = onlyGraphic(built);
        ASSERT_TRUE(graphic);
        // Both outlines run counter-clockwise, so the rule alone decides about a point such as (5,
        // 5) inside both. Even-odd counts two crossings and leaves a hole, while non-zero counts a
        // winding of 2 and fills it.
        EXPECT_EQ(graphic->graphicStyle()->clvWindingRule(), c.hole ? WindingRule::EvenOdd : WindingRule::NonZero);
    }
}

TEST(DXFHatch, ColourCodesAfterTheBoundaryCountAreNotTheEntitysColour)
{
    // A 62 inside the boundary data (where edges and gradients keep codes of their own) and one
    // after the style codes: neither is the hatch's colour, which is the 62 before the 91.
    const QByteArray text = dxfText("0 HATCH;8 0;62 3;2 SOLID;70 1;71 0;91 1") + hatchText(kSquareBoundary)
                            + dxfText("62 1;420 16711680;75 0;76 1;450 0");
    const test::BuiltDXF built = buildDXF(dxfFile(text));
    const std::shared_ptr<CLVGraphic> graphic = onlyGraphic(built);
    ASSERT_TRUE(graphic && graphic->graphicStyle() && graphic->graphicStyle()->fillColor());
    // Index 3 is green. Both stray colours, index 1 and 420 16711680 (0xFF0000), are red, so
    // taking either of them would give red 1 and green 0 here.
    const GraphicsColor green = graphicsColorFromColor(*graphic->graphicStyle()->fillColor());
    EXPECT_NEAR(green.red, 0.0, 0.02);
    EXPECT_NEAR(green.green, 1.0, 0.02);
    // Without any colour before the 91 the layer's colour holds, even with one after it.
    const QByteArray later = dxfText("0 HATCH;8 0;2 SOLID;70 1;71 0;91 1") + hatchText(kSquareBoundary)
                             + dxfText("62 1;75 0;76 1;450 0");
    const test::BuiltDXF layerColored = buildDXF(dxfFile(later));
    DXFHatchEntity *hatch = firstHatch(layerColored);
    ASSERT_TRUE(hatch);
    // Looks at the entity's colour as read rather than at the graphic, so a 62 1 picked up after
    // the boundaries shows as index 1.
    EXPECT_NE(hatch->dxfColor().colorIndex(), 1u);
}

TEST(DXFHatch, ReadingCountsFlagsAndSourceHandles)
{
    // A boundary of other flags than the polyline's (here derived, of no edges) is an edge
    // boundary still; boundaries end where the file has no more of the count; two 330 codes keep
    // the first.
    const QByteArray text = dxfText("0 HATCH;8 0;2 SOLID;70 1;71 1;91 3") + hatchText(kSquareBoundary)
                            + dxfText("330 2A;330 2B;92 4;93 0;75 0;76 1;450 0");
    // The 91 announces three boundaries but the text holds two: the square, and one with flags 4
    // and no edges. Reading the second must not run on into the style codes that follow it.
    const test::BuiltDXF built = buildDXF(dxfFile(text));
    DXFHatchEntity *hatch = firstHatch(built);
    ASSERT_TRUE(hatch);
    // nBoundaryPaths gives the count the file states, while boundaries holds what was really read.
    // The two differ when a file ends its boundaries early, so the stated count can't serve as an
    // index limit.
    EXPECT_EQ(hatch->nBoundaryPaths(), 3);
    EXPECT_EQ(hatch->boundaries().size(), 2u);
    EXPECT_EQ(hatch->referenceSourceBoundaryObjects(), std::vector<QString>{QStringLiteral("2A")});
    EXPECT_TRUE(hatch->associated());
    EXPECT_EQ(hatch->entityType(), QStringLiteral("HATCH"));
    // The boundary without edges adds nothing, so the bounds are those of the square alone. An
    // empty rectangle wrongly joined in would not be noticed here, since it would lie at the
    // square's own corner.
    EXPECT_TRUE(hatch->dxfBounds() == Rect(0, 0, 10, 10));
    // No boundary count: no boundaries and no graphic.
    const test::BuiltDXF none = buildDXF(dxfFile(dxfText("0 HATCH;8 0;2 SOLID;70 1;71 0;75 0;76 1;450 0")));
    EXPECT_TRUE(none.graphics.empty());
    // Two boundaries of which neither makes a shape: no empty join either.
    const test::BuiltDXF empty = buildDXF(dxfFile(dxfText("0 HATCH;8 0;2 SOLID;70 1;71 0;91 2;92 2;72 0;73 1;93 2;"
                                                          "10 0;20 0;10 1;20 1;92 2;72 0;73 1;93 2;10 0;20 0;10 1;20 1;"
                                                          "75 0;76 1;450 0")));
    // Each of the two polylines has only two vertices and so encloses no area.
    EXPECT_TRUE(empty.graphics.empty());
}

TEST(DXFHatch, ArcEdgesTurnIntoDocumentAnglesAndFullCircles)
{
    struct Row {
        const char *angles;
        int ccw;
        double start;
        double end;
        bool circle;
    };
    // A DXF angle a turns into 360 - a, because the document's y axis runs the other way. With 73
    // 0 the ends keep their order, so 0 and 90 become 0 and 270. With 73 1 they also change
    // places, giving 270 and 0. Equal ends modulo 360 mean a full circle, but an arc from 0 to
    // 359.5 is half a degree short and must stay an arc from 0.5 to 0.
    const Row rows[] = {
        {"50 0;51 90", 0, 0, 270, false},
        {"50 0;51 90", 1, 270, 0, false},
        {"50 360;51 0", 1, 0, 0, true},
        {"50 0;51 0", 1, 0, 0, true},
        {"50 0;51 359.5", 1, 0.5, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.angles);
        const QByteArray text = "93 1;72 2;10 0;20 0;40 1;" + QByteArray(row.angles) + ";73 " + QByteArray::number(row.ccw);
        const auto read = readBoundary(text.constData());
        // The cast holds because readBoundary was called without polyline and so built an edge
        // boundary. The cast to a circular edge below relies in the same way on the 72 2 in the
        // text.
        const auto &edges = static_cast<DXFEdgeBoundaryPath &>(*read->boundary).edges();
        ASSERT_EQ(edges.size(), 1u);
        const auto &arc = static_cast<const DXFCircularEdge &>(*edges.front());
        // Normalising first lets a whole turn compare as 0, as in the row that starts at 360.
        EXPECT_NEAR(normalizeAngle(arc.startAngleCircle()), radiansFromDegrees(row.start), 1e-9);
        EXPECT_NEAR(normalizeAngle(arc.endAngleCircle()), radiansFromDegrees(row.end), 1e-9);
        EXPECT_EQ(arc.isCircle(), row.circle);
    }
}

TEST(DXFHatch, EdgeBoundariesReadByTheirCounts)
{
    // A spline edge's pairs end at its 97; the next boundary's 92 is found after the 330.
    const QByteArray text = dxfText("0 HATCH;8 0;2 SOLID;70 1;71 0;91 2;92 1;93 1;72 4;94 3;73 0;74 0;95 8;96 4;"
                                    "40 0;40 0;40 0;40 0;40 1;40 1;40 1;40 1;10 0;20 0;10 10;20 3;10 4;20 8;"
                                    "10 6;20 0;97 1;330 2A")
                            + hatchText(kSquareBoundary) + dxfText("75 0;76 1;450 0");
    const test::BuiltDXF built = buildDXF(dxfFile(text));
    DXFHatchEntity *hatch = firstHatch(built);
    ASSERT_TRUE(hatch);
    // The spline has 8 knots and 4 control points, and the reader has to step over all of them by
    // the counts in 95 and 96. A wrong count would leave it among the 40 or 10 pairs and lose the
    // square that follows.
    ASSERT_EQ(hatch->boundaries().size(), 2u);
    const auto *spline = dynamic_cast<DXFEdgeBoundaryPath *>(hatch->boundaries()[0].get());
    ASSERT_TRUE(spline);
    ASSERT_EQ(spline->edges().size(), 1u);
    // These are the bounds of the control points, not of the curve. The third control point lies
    // at y = 8, while the curve drawn from these points stays below 5.
    EXPECT_TRUE(spline->edges().front()->dxfBounds() == Rect(0, 0, 10, 8));
    EXPECT_TRUE(dynamic_cast<DXFPolylineBoundaryPath *>(hatch->boundaries()[1].get()));
    // An edge type outside 1-4 ends the list, keeping what was read.
    const auto read = readBoundary("93 3;72 1;10 0;20 0;11 1;21 0;72 9;72 1;10 1;20 0;11 0;21 0");
    // The 93 promises three edges. The second has type 9, so reading stops there, and the
    // well-formed line after it is not read either.
    EXPECT_EQ(static_cast<DXFEdgeBoundaryPath &>(*read->boundary).edges().size(), 1u);
    // Elliptic edges count as turned only with both axis components of 0.01 or more.
    for (const auto &[axis, rotated] : {std::pair{"11 5;21 0.005", false}, std::pair{"11 5;21 0.02", true}}) {
        // The major axis ends at (5, 0.005) or (5, 0.02). The first is level enough to count as
        // unturned, since its y component is under 0.01.
        const QByteArray ellipse = "93 1;72 3;10 0;20 0;" + QByteArray(axis) + ";40 0.5;50 0;51 360;73 1";
        const auto one = readBoundary(ellipse.constData());
        const auto &edges = static_cast<DXFEdgeBoundaryPath &>(*one->boundary).edges();
        ASSERT_EQ(edges.size(), 1u);
        EXPECT_EQ(static_cast<const DXFElipticEdge &>(*edges.front()).isRotatedElipse(), rotated) << axis;
    }
}

TEST(DXFHatch, BoundariesBecomeTheShapesTheirGeometryRecognises)
{
    struct Row {
        const char *pairs;
        bool polyline;
        const std::type_info *kind; // none: no graphic
        // An empty rectangle means that the bounds are not compared, as for the turned ellipse and
        // the boundary without edges.
        Rect bounds;
    };
    // The edge rows include the same 10 by 5 rectangle in both directions, a diamond with four
    // equal sides, and a triangle whose top is 0.01 off centre, which is enough to make it a plain
    // polygon. A last line that ends 0.02 from the first start leaves the outline open and gives
    // no graphic. So do half an ellipse and a single line on their own. A count of 0 still gives a
    // path object. In the last row the flag 72 1 promises a 42 for each vertex, and the third
    // vertex has none.
    const Row rows[] = {
        {"93 4;72 1;10 0;20 0;11 10;21 0;72 1;10 10;20 0;11 10;21 5;72 1;10 10;20 5;11 0;21 5;72 1;10 0;20 5;11 0;21 0",
         false, &typeid(CLVRectangle), Rect(0, 0, 10, 5)},
        {"93 4;72 1;10 0;20 5;11 10;21 5;72 1;10 10;20 5;11 10;21 0;72 1;10 10;20 0;11 0;21 0;72 1;10 0;20 0;11 0;21 5",
         false, &typeid(CLVRectangle), Rect(0, 0, 10, 5)},
        {"93 4;72 1;10 0;20 5;11 5;21 0;72 1;10 5;20 0;11 10;21 5;72 1;10 10;20 5;11 5;21 10;72 1;10 5;20 10;11 0;21 5",
         false, &typeid(CLVEquilateralPolygon), Rect(0, 0, 10, 10)},
        {"93 3;72 1;10 0;20 0;11 10;21 0;72 1;10 10;20 0;11 5.01;21 8.66;72 1;10 5.01;20 8.66;11 0;21 0", false,
         &typeid(CLVPolygon), Rect(0, 0, 10, 8.66)},
        {"93 4;72 1;10 0;20 0;11 10;21 0;72 1;10 10;20 0;11 10;21 5;72 1;10 10;20 5;11 0;21 5;72 1;10 0;20 5;11 0;21 0.02",
         false, nullptr, Rect()},
        {"93 2;72 1;10 -5;20 0;11 5;21 0;72 2;10 0;20 0;40 5;50 0;51 180;73 0", false, &typeid(CLVBezier), Rect(-5, 0, 10, 5)},
        {"93 1;72 3;10 0;20 0;11 3;21 4;40 0.5;50 0;51 360;73 1", false, &typeid(CLVRotatedOval), Rect()},
        {"93 1;72 3;10 0;20 0;11 0;21 6;40 0.5;50 0;51 360;73 1", false, &typeid(CLVOval), Rect(-3, -6, 6, 12)},
        {"93 1;72 3;10 0;20 0;11 0;21 6;40 0.5;50 0;51 180;73 1", false, nullptr, Rect()},
        {"93 1;72 2;10 1;20 1;40 2;50 0;51 360;73 1", false, &typeid(CLVCircle), Rect(-1, -1, 4, 4)},
        {"93 1;72 1;10 0;20 0;11 1;21 0", false, nullptr, Rect()},
        {"93 0", false, &typeid(CLVBezier), Rect()},
        {"72 0;73 1;93 2;10 0;20 0;10 1;20 1", true, nullptr, Rect()},
        {"72 0;73 1;93 3;10 0;20 0;10 4;20 0;10 0;20 3", true, &typeid(CLVPolygon), Rect(0, 0, 4, 3)},
        {"72 1;73 1;93 3;10 0;20 0;42 0;10 4;20 0;42 0;10 0;20 3", true, nullptr, Rect()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pairs);
        const auto read = readBoundary(row.pairs, row.polyline);
        const std::shared_ptr<CLVGraphic> graphic = read->boundary->clvGraphicWithZone();
        // Rows without a kind stop here, since there is no path whose bounds could be measured.
        if (!row.kind) {
            EXPECT_FALSE(graphic);
            continue;
        }
        ASSERT_TRUE(graphic);
        EXPECT_EQ(typeid(*graphic), *row.kind);
        const BezierPath *path = test::pathOf(*graphic);
        ASSERT_TRUE(path);
        // Lets through only rows that state their bounds. Rect() is empty and has no width, so it
        // skips the block.
        if (!row.bounds.isEmpty() || row.bounds.width() > 0) {
            const Rect b = path->bounds();
            EXPECT_NEAR(b.minX(), row.bounds.minX(), 0.02);
            EXPECT_NEAR(b.minY(), row.bounds.minY(), 0.02);
            EXPECT_NEAR(b.width(), row.bounds.width(), 0.02);
            EXPECT_NEAR(b.height(), row.bounds.height(), 0.02);
        }
    }
    const auto rotated = readBoundary("93 1;72 3;10 0;20 0;11 3;21 4;40 0.5;50 0;51 360;73 1");
    const auto oval = std::dynamic_pointer_cast<CLVRotatedOval>(rotated->boundary->clvGraphicWithZone());
    ASSERT_TRUE(oval);
    // The axis (3, 4) is 5 long, so the full width is 10. The ratio of 0.5 makes the height 5.
    // Both are measured along the oval's own turned axes, not the page's.
    EXPECT_NEAR(oval->widthRotatedRect(), 10, 1e-9);
    EXPECT_NEAR(oval->heightRotatedRect(), 5, 1e-9);
    // Takes the diamond from the table by its position, so a row added before it would put another
    // shape here.
    const auto diamond = readBoundary(rows[2].pairs);
    const auto regular = std::dynamic_pointer_cast<CLVEquilateralPolygon>(diamond->boundary->clvGraphicWithZone());
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->sidesStellate(), 4);
    // A closed polyline with one bulge of 1 draws a semicircle of radius 1 on its second side,
    // bulging out of the square.
    const auto bulged = readBoundary("72 1;73 1;93 4;10 0;20 0;42 0;10 2;20 0;42 1;10 2;20 2;42 0;10 0;20 2;42 0", true, true);
    const std::shared_ptr<CLVGraphic> arcs = bulged->boundary->clvGraphicWithZone();
    ASSERT_TRUE(arcs);
    EXPECT_EQ(typeid(*arcs), typeid(CLVBezier));
    const Rect b = test::pathOf(*arcs)->bounds();
    // The square is 2 wide and the semicircle adds its radius of 1, which makes 3. The height
    // stays 2 because the arc's ends are the side's own corners.
    EXPECT_NEAR(b.width(), 3, 0.01);
    EXPECT_NEAR(b.height(), 2, 0.01);
    // With y turned over, the side runs from (2, 0) to (2, -2) and the semicircle is centred on
    // (2, -1). The point lies 0.9 to the right of that centre, inside the radius of 1. Were the
    // arc turned inwards, the point would be outside.
    EXPECT_TRUE(test::pathOf(*arcs)->containsPoint(Point{2.9, -1}));
}

TEST(DXFHatch, LineAndEllipticArcBoundaryIsFilledAlongTheArc)
{
    // A line across the major axis and the upper half of an ellipse 20 wide and 10 high: the
    // fill follows the arc rather than closing across the line alone.
    const QByteArray text = dxfText("0 HATCH;8 0;62 1;2 SOLID;70 1;71 0;91 1;92 1;93 2;"
                                    "72 1;10 -10;20 0;11 10;21 0;"
                                    "72 3;10 0;20 0;11 10;21 0;40 0.5;50 0;51 180;73 1;97 0;75 0;76 1;450 0");
    const test::BuiltDXF built = buildDXF(dxfFile(text));
    const std::shared_ptr<CLVGraphic> graphic = onlyGraphic(built);
    ASSERT_TRUE(graphic);
    EXPECT_EQ(typeid(*graphic), typeid(CLVBezier));
    const BezierPath *path = test::pathOf(*graphic);
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->hasCurves());
    // built.doc turns drawing coordinates into document points, so the samples can be given in the
    // numbers of the file whatever unit and origin the import uses.
    const Point top = built.doc(0, 4.9);
    // At x = 8 the ellipse is 5 * sqrt(1 - 0.64) = 3 high, so 2.5 lies just inside the arc. A fill
    // made of straight lines from the ends to the top would reach only 1 there and miss the point.
    const Point nearEnd = built.doc(8, 2.5);
    const Point outside = built.doc(0, 5.5);
    // Below the line, where the fill would lie if the other half of the ellipse had been taken.
    const Point below = built.doc(0, -1);
    EXPECT_TRUE(path->containsPointWithRule(top, WindingRule::EvenOdd));
    EXPECT_TRUE(path->containsPointWithRule(nearEnd, WindingRule::EvenOdd));
    EXPECT_FALSE(path->containsPointWithRule(outside, WindingRule::EvenOdd));
    EXPECT_FALSE(path->containsPointWithRule(below, WindingRule::EvenOdd));
    const Rect bounds = path->bounds();
    EXPECT_NEAR(bounds.width(), built.doc(10, 0).x - built.doc(-10, 0).x, 0.05);
    // The absolute value makes the height independent of which way the document's y axis runs. It
    // is 5, half of the full ellipse.
    EXPECT_NEAR(bounds.height(), std::abs(built.doc(0, 5).y - built.doc(0, 0).y), 0.05);
}

TEST(DXFHatch, ArcEdgesRunFromTheirStartSoThatEdgesFollowOneAnother)
{
    // A D of lines and a half circle bulging right, once round counter-clockwise (the arc from 270
    // to 90 degrees) and once clockwise (from 90 to 270): either way the outline is one loop that
    // never runs along the arc's chord (which a stroke added later would show), and both the
    // square part and the half disc fill under the even-odd rule.
    const char *outlines[] = {
        "93 4;72 1;10 0;20 0;11 10;21 0;72 2;10 10;20 5;40 5;50 270;51 90;73 1;"
        "72 1;10 10;20 10;11 0;21 10;72 1;10 0;20 10;11 0;21 0",
        "93 4;72 1;10 0;20 0;11 0;21 10;72 1;10 0;20 10;11 10;21 10;72 2;10 10;20 5;40 5;50 90;51 270;73 0;"
        "72 1;10 10;20 0;11 0;21 0",
    };
    for (const char *outline : outlines) {
        SCOPED_TRACE(outline);
        const QByteArray text = "0 HATCH;8 0;2 SOLID;70 1;71 0;91 1;92 1;" + QByteArray(outline) + ";97 0;75 0;76 1;450 0";
        const test::BuiltDXF built = buildDXF(dxfFile(dxfText(text.constData())));
        const std::shared_ptr<CLVGraphic> graphic = onlyGraphic(built);
        ASSERT_TRUE(graphic);
        const BezierPath *path = test::pathOf(*graphic);
        ASSERT_TRUE(path);
        EXPECT_TRUE(path->containsPointWithRule(built.doc(5, 5), WindingRule::EvenOdd)) << "the square part";
        // (13, 5) is 3 from the arc's centre at (10, 5), inside the radius of 5. (16, 5) on the
        // next line is 6 away and must stay empty. An arc taken the wrong way round would bulge
        // left and leave (13, 5) unfilled.
        EXPECT_TRUE(path->containsPointWithRule(built.doc(13, 5), WindingRule::EvenOdd)) << "the half disc";
        EXPECT_FALSE(path->containsPointWithRule(built.doc(16, 5), WindingRule::EvenOdd));
        const double chordX = built.doc(10, 0).x;
        // Holds the point where the element before ended, since an element stores its own points
        // but not its start.
        Point previous = path->elementPoints(0).back();
        for (Index i = 1; i < path->elementCount(); ++i) {
            const std::span<const Point> points = path->elementPoints(i);
            // An element without points has no end to compare, so previous keeps the last real
            // one.
            if (points.empty())
                continue;
            const Point end = points.back();
            // The arc's ends lie on x = 10, so a line with both ends there runs along the chord.
            // The last condition lets a line of next to no length pass: it may join two edges at a
            // corner without drawing anything along the chord.
            if (path->elementAt(i) == PathElement::LineTo) {
                EXPECT_FALSE(std::abs(previous.x - chordX) < 1e-6 && std::abs(end.x - chordX) < 1e-6
                             && std::abs(previous.y - end.y) > 1)
                    << "a line along the chord at element " << i;
            }
            previous = end;
        }
    }
}

TEST(DXFHatch, GradientShapesColoursAndTints)
{
    // The first 463 colour is b (red), the second a (blue); INVCYLINDER in any case swaps them.
    const auto gradient = [](const char *shape) {
        // The entity colour is green and neither gradient colour is, so a fill that wrongly took
        // the entity's colour would stand out. The two 421 values are 0xFF0000 and 0x0000FF.
        const QByteArray text = "0 HATCH;8 0;62 3;2 SOLID;70 1;71 0;91 1;" + QByteArray(kSquareBoundary)
                                + ";75 0;76 1;450 1;451 0;460 0;461 0;452 0;462 1;453 2;463 0;63 1;421 16711680;"
                                  "463 1;63 5;421 255;470 "
                                + QByteArray(shape);
        return buildDXF(dxfFile(dxfText(text.constData())));
    };
    {
        const test::BuiltDXF built = gradient("invcylinder");
        DXFHatchEntity *hatch = firstHatch(built);
        ASSERT_TRUE(hatch);
        // The name is given in lower case and must still find its shape number.
        EXPECT_EQ(hatch->shapeHatchGradient(), 282);
        const std::shared_ptr<CLVGraphic> graphic = onlyGraphic(built);
        ASSERT_TRUE(graphic && graphic->gradientFill());
        const CLVGradientFill &fill = *graphic->gradientFill();
        EXPECT_EQ(fill.gradientFillType(), GradientFillType::Shade);
        const GraphicsColor start = graphicsColorFromColor(*fill.startGradientColor());
        const GraphicsColor end = graphicsColorFromColor(*fill.endGradientColor());
        EXPECT_NEAR(start.red, 1, 0.02);
        EXPECT_NEAR(end.red, 1, 0.02);
        // The inverted cylinder runs from red through blue and back to red. Of the three stops
        // between the ends, the one at index 1 is the middle and carries the pure second colour.
        ASSERT_EQ(fill.intermediateColors().size(), 3u);
        const GraphicsColor middle = graphicsColorFromColor(fill.intermediateColors()[1]);
        EXPECT_NEAR(middle.blue, 1, 0.02);
        EXPECT_NEAR(middle.red, 0, 0.02);
        // The gradient takes the place of the plain fill, so the style must not draw a fill of its
        // own as well.
        EXPECT_FALSE(graphic->graphicStyle()->drawsFill());
        EXPECT_FALSE(graphic->graphicStyle()->drawsLine());
    }
    {
        const test::BuiltDXF built = gradient("NoSuchShape");
        ASSERT_TRUE(firstHatch(built));
        // A name that isn't known falls back to 280 instead of dropping the gradient.
        EXPECT_EQ(firstHatch(built)->shapeHatchGradient(), 280);
    }
    // Shapes outside the table give no fill; the rest build their kinds.
    for (const auto &[shape, type] : {std::pair{279, GradientFillType::None}, std::pair{289, GradientFillType::None},
                                      std::pair{283, GradientFillType::Spot}, std::pair{280, GradientFillType::Shade}}) {
        // 279 and 289 lie on either side of the known shapes. For them clvGradientFill returns
        // null, which the next line maps to None so that all rows compare alike.
        const DXFGradient made(kDXFGradientTwoColors, shape, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), 0, 1, 0);
        EXPECT_EQ(made.clvGradientFill() ? made.clvGradientFill()->gradientFillType() : GradientFillType::None, type) << shape;
    }
    const DXFGradient spherical(kDXFGradientTwoColors, 283, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), 0, 1, 0);
    EXPECT_EQ(spherical.clvGradientFill()->gradientConvergence(), GradientConvergence::Exponential);
    EXPECT_NEAR(spherical.clvGradientFill()->gradientRadius(), 50, 1e-9);
    EXPECT_NEAR(spherical.clvGradientFill()->gradientAngle(), 3 * kPi / 4, 1e-9);
    // The step lies between 0.04 and 0.05: from there on a linear gradient gets one stop between
    // its two ends.
    for (const auto &[centered, stops] : {std::pair{0.04, 0u}, std::pair{0.05, 1u}}) {
        const DXFGradient linear(kDXFGradientTwoColors, 280, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), 0, centered, 0);
        EXPECT_EQ(linear.clvGradientFill()->intermediateColors().size(), stops) << centered;
    }
    // One colour: the tint makes the second.
    struct Tint {
        double tint;
        double hue;
        double saturation;
        double value;
    };
    // Blue has hue 240. Above 0.5 the tint thins the saturation, so 0.75 gives 2 * (1 - 0.75) =
    // 0.5 at full value. Below 0.5 it lowers the value, so 0.25 gives 2 * 0.25 = 0.5 at full
    // saturation. Near the ends it snaps: 0.02 gives true black, not a value of 0.04, and 0.97
    // gives true white, not a saturation of 0.06.
    for (const Tint &row : {Tint{0.75, 240, 0.5, 1}, Tint{0.02, -1, 0, 0}, Tint{0.97, -1, 0, 1}, Tint{0.25, 240, 1, 0.5}}) {
        SCOPED_TRACE(row.tint);
        const Color tinted = dxfGradientTintColor(Color::srgb(0, 0, 1), row.tint, CLVSupportedColorSpace::SRGB);
        EXPECT_EQ(tinted.space, CLVSupportedColorSpace::SRGB);
        const QColor q = QColor::fromRgbF(float(tinted.components[0]), float(tinted.components[1]), float(tinted.components[2]));
        // A hue of -1 marks the black and white rows. A colour without saturation has no hue, so
        // there is nothing to compare.
        if (row.hue >= 0) {
            EXPECT_NEAR(q.hsvHueF() * 360, row.hue, 0.5);
        }
        EXPECT_NEAR(q.hsvSaturationF(), row.saturation, 0.01);
        EXPECT_NEAR(q.valueF(), row.value, 0.01);
    }
    // A colour of another space (index colours are Display P3) tints in the working space.
    const Color fromP3 = dxfGradientTintColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 1, 0, 0), 0.75,
                                              CLVSupportedColorSpace::SRGB);
    EXPECT_EQ(fromP3.space, CLVSupportedColorSpace::SRGB);
    EXPECT_NEAR(QColor::fromRgbF(float(fromP3.components[0]), float(fromP3.components[1]), float(fromP3.components[2]))
                    .hsvSaturationF(), 0.5, 0.01);
    // With one colour the second is absent, and the end colour comes from the tint instead. The
    // tint of 0.02 lies in the range that snaps to black.
    const DXFGradient one(kDXFGradientOneColor, 280, Color::srgb(0, 0, 1), std::nullopt, 0, 0, 0.02);
    EXPECT_TRUE(colorsAreEqual(one.clvGradientFill()->endGradientColor(), Color::srgb(0, 0, 0)));
}

TEST(DXFHatch, PatternDashesImportAsPointLengthsWithTheirPhase)
{
    // The DXF list in drawing units, positive for a dash, negative for a gap and 0 for a dot.
    // After it come the expected lengths in points, dash and gap by turns, and the phase at which
    // the pattern starts.
    struct Row {
        std::vector<double> dxf;
        std::vector<double> lengths;
        double phase;
    };
    // Lengths are multiplied by 72, so 0.5 gives 36. A list that starts with a gap is turned to
    // start with a dash, and the phase of 36 skips that dash. In the third row the last dash of 18
    // runs on into the first of 36: they merge to 54, and starting 18 in leaves 36 to draw first.
    // A dot becomes a short dash and takes half its length from each neighbouring gap, as in 18 -
    // 1 = 17 and 1.08 - 0.5 = 0.58. A dash without any gap is a solid line and gives no lengths.
    const Row rows[] = {
        {{0.5, -0.25}, {36, 18}, 0},
        {{-0.25, 0.5}, {36, 18}, 36},
        {{0.5, -0.25, 0.25}, {54, 18}, 18},
        {{0, -0.1}, {1, 7.2}, 0},
        {{0.5, -0.25, 0, -0.25}, {36, 17, 2, 17}, 0},
        {{0.5, -0.015, 0, -0.015}, {36, 0.58, 1, 0.58}, 0},
        {{0.5}, {}, 0},
    };
    for (const Row &row : rows) {
        const DXFImportedDashes dashes = dxfImportDashes(row.dxf);
        // Asserted rather than expected because the loop below indexes both lists by the row's
        // length.
        ASSERT_EQ(dashes.lengths.size(), row.lengths.size());
        for (std::size_t i = 0; i < row.lengths.size(); ++i)
            EXPECT_NEAR(dashes.lengths[i], row.lengths[i], 1e-9) << i;
        EXPECT_NEAR(dashes.phase, row.phase, 1e-9);
    }
}

TEST(DXFHatch, PatternLinesReadCountsAndBuildTheHatch)
{
    DXFPairArena arena;
    // Two lines without a 0 or 49 between them: the second 53 ends the first. A count of 300
    // reads no dashes.
    const DXFPairList pairs = test::dxfPairsOfBytes(
        arena, dxfText("53 45;43 0;44 0;45 -0.1;46 0.1;79 0;53 135;43 1;44 2;45 0;46 0.5;79 2;49 0.5;49 -0.25;"
                       "53 0;79 300;49 1;49 -1;0 HATCH"));
    // One mark is shared by the four lines. Each constructor starts where the one before stopped,
    // so the order of these declarations is part of what is being read.
    std::size_t mark = 0;
    DXFPatternDefinitionLine first(pairs, &mark);
    DXFPatternDefinitionLine second(pairs, &mark);
    DXFPatternDefinitionLine third(pairs, &mark);
    DXFPatternDefinitionLine stray(pairs, &mark);
    EXPECT_EQ(first.patternLineAngleDegrees(), 45);
    EXPECT_EQ(second.patternLineAngleDegrees(), 135);
    EXPECT_EQ(second.dxfDashLengths(), (std::vector<double>{0.5, -0.25}));
    // The count of 300 leaves both 49 pairs unread, so the mark stays on the first of them. That
    // is where the stray line starts.
    EXPECT_TRUE(third.dxfDashLengths().empty());
    EXPECT_EQ(stray.ownPairs().size(), 0u) << "a line left at a 49 ends at once";
    // The point, offset, angle and dash values in document terms are filled in by crosslink and
    // can't be read before it.
    for (DXFPatternDefinitionLine *line : {&first, &second, &third})
        line->crosslink(DXFCrosslinkContext{});
    // The base point (1, 2) is scaled by 72 and has its y turned over. The offset (0, 0.5) is
    // scaled too but keeps its sign, giving (0, 36).
    test::expectNear(second.nsPatternLineBasePoint(), Point{72, -144});
    test::expectNear(second.nsPatternLineOffset(), Point{0, 36});
    EXPECT_NEAR(second.patternLineAngle(), reverseAngle(radiansFromDegrees(135)), 1e-12);
    // A line with a dash count of 0 has no list at all, which is how a solid line is told apart
    // from a dashed one.
    EXPECT_FALSE(first.nsDashLengths());
    ASSERT_TRUE(second.nsDashLengths());
    EXPECT_EQ(*second.nsDashLengths(), (std::vector<double>{36, 18}));

    // A pattern hatch imports as the program's hatch, one family per line, without a fill.
    const QByteArray text = dxfText("0 HATCH;8 0;62 1;2 ANSI31;70 0;71 0;91 1") + hatchText(kSquareBoundary)
                            + dxfText("75 0;76 1;52 0;41 1;77 0;78 2;53 45;43 0;44 0;45 -0.1;46 0.1;79 0;"
                                      "53 135;43 0;44 0;45 -0.1;46 -0.1;79 2;49 0.1;49 -0.05;98 1;10 0;20 0");
    const test::BuiltDXF built = buildDXF(dxfFile(text));
    const std::shared_ptr<CLVGraphic> graphic = onlyGraphic(built);
    ASSERT_TRUE(graphic && graphic->graphicHatch());
    const CLVHatch &hatch = *graphic->graphicHatch();
    EXPECT_TRUE(hatch.onHatch());
    EXPECT_EQ(hatch.nameHatch(), QStringLiteral("ANSI31"));
    // The families keep the order of the lines in the file, so the solid 45 degree line is first
    // and the dashed 135 degree line second.
    ASSERT_EQ(hatch.pathsHatch().size(), 2u);
    EXPECT_NEAR(hatch.pathsHatch()[0]->linewidthHatchPath(), 0.5, 1e-12);
    EXPECT_FALSE(hatch.pathsHatch()[0]->dashPatternHatchPath()->dash());
    EXPECT_TRUE(hatch.pathsHatch()[1]->dashPatternHatchPath()->dash());
    EXPECT_FALSE(graphic->graphicStyle()->drawsFill());
    EXPECT_FALSE(graphic->graphicStyle()->drawsLine());
    // A dash count beyond 199 leaves its lengths unread; what follows them makes no family of
    // zeros that would hide the pattern.
    const QByteArray unread = dxfText("0 HATCH;8 0;62 1;2 U;70 0;71 0;91 1") + hatchText(kSquareBoundary)
                             + dxfText("75 0;76 1;52 0;41 1;77 0;78 2;53 45;43 0;44 0;45 -10;46 10;79 300;49 0.1;49 -0.1");
    const test::BuiltDXF strayBuilt = buildDXF(dxfFile(unread));
    ASSERT_TRUE(firstHatch(strayBuilt));
    // The 78 promises two lines, but after the first only the unread 49 pairs are left. They start
    // no line of their own, so one remains.
    EXPECT_EQ(firstHatch(strayBuilt)->patternDefinitionLines().size(), 1u);
    const std::shared_ptr<CLVGraphic> strayGraphic = onlyGraphic(strayBuilt);
    ASSERT_TRUE(strayGraphic && strayGraphic->graphicHatch());
    // With a spacing of 10 units the remaining family can be walked. A family whose offset is all
    // zeros would never advance from one line to the next.
    EXPECT_TRUE(strayGraphic->graphicHatch()->verifyWalkHatch());
    // Without pattern lines the single graphic is filled in the entity colour instead.
    const QByteArray bare = dxfText("0 HATCH;8 0;62 1;2 ANSI31;70 0;71 0;91 1") + hatchText(kSquareBoundary)
                            + dxfText("75 0;76 1;52 0;41 1;77 0");
    const test::BuiltDXF filled = buildDXF(dxfFile(bare));
    const std::shared_ptr<CLVGraphic> plain = onlyGraphic(filled);
    ASSERT_TRUE(plain);
    // Passes both when there is no hatch object and when there is one that is switched off.
    EXPECT_FALSE(plain->graphicHatch() && plain->graphicHatch()->onHatch());
    EXPECT_TRUE(plain->graphicStyle()->drawsFill());
}

TEST(DXFHatch, AssociativeHatchMovesItsFillOntoItsSourcePolyline)
{
    // The handle 2A ties the two entities together: it is the polyline's 5 and the hatch's 330.
    const QByteArray polyline = dxfText("0 LWPOLYLINE;5 2A;8 0;62 7;90 3;70 1;10 0;20 0;10 10;20 0;10 5;20 8");
    const QByteArray hatch = dxfText("0 HATCH;5 2B;8 0;62 1;2 SOLID;70 1;71 1;91 1;92 7;72 0;73 1;93 3;"
                                     "10 0;20 0;10 10;20 0;10 5;20 8;97 1;330 2A;75 0;76 1;450 0");
    for (const bool single : {true, false}) {
        SCOPED_TRACE(single);
        // The second case adds a yellow hatch with two boundaries that names the same source. It
        // makes a join, which can't be replaced by the one polyline, so it has to stay as it is.
        const QByteArray extra = single ? QByteArray() : dxfText("0 HATCH;8 0;62 2;2 SOLID;70 1;71 1;91 2")
                                                            + hatchText(kSquareBoundary) + hatchText(kSquareBoundary)
                                                            + dxfText("330 2A;75 0;76 1;450 0");
        test::BuiltDXF built = buildDXF(dxfFile(polyline + hatch + extra));
        ASSERT_EQ(built.graphics.size(), single ? 2u : 3u);
        // The graphics are placed in a layer first, because the associated hatch is expected to be
        // taken out of the layer it lies in.
        auto layer = std::make_shared<CLVLayer>();
        for (const std::shared_ptr<CLVGraphic> &graphic : built.graphics)
            layer->addGraphic(graphic);
        // Associations are made only after every graphic exists and is in place, since a hatch may
        // name an entity that comes elsewhere in the file.
        for (const auto &record : *built.drawing->dxfEntities()) {
            if (auto *entity = dynamic_cast<DXFEntity *>(record.get()); entity && entity->hasAssociation({}))
                entity->establishAssociations(*built.drawing);
        }
        const std::shared_ptr<CLVGraphic> &source = built.graphics[0];
        ASSERT_TRUE(source->graphicStyle());
        EXPECT_TRUE(source->graphicStyle()->drawsFill());
        EXPECT_TRUE(source->graphicStyle()->drawsLine()) << "the polyline keeps its own line";
        EXPECT_EQ(source->graphicStyle()->strokePosition(), StrokePosition::Back);
        const GraphicsColor red = graphicsColorFromColor(*source->graphicStyle()->fillColor());
        EXPECT_NEAR(red.red, 1, 0.02);
        // Yellow would have green near 1, so this also shows that the second hatch did not pass
        // its colour on to the polyline.
        EXPECT_NEAR(red.green, 0, 0.02);
        // The associated hatch leaves the layer; one of two boundaries stays.
        EXPECT_EQ(layer->graphics().size(), single ? 1u : 2u);
        // The polyline was added first and must still be the same object, changed in place and not
        // replaced by a copy.
        EXPECT_EQ(layer->graphics().front().get(), source.get());
    }
}

TEST(DXFHatch, ExportedHatchesBoundariesAndPatternLinesWriteTheirPairs)
{
    DXFPairArena arena;
    {
        DXFHatchEntity solid(arena, nullptr, Color::srgb(1, 0, 0), WindingRule::EvenOdd, QStringLiteral("7F"));
        // A rectangle is written as four line edges, starting at its origin and running through
        // (10, 0), (10, 5) and (0, 5) back to the start.
        solid.boundaries().push_back(std::make_unique<DXFEdgeBoundaryPath>(Rect(0, 0, 10, 5)));
        // The tag of the source shows in three places of the export: 71 1, the count in 97 1 and
        // the handle in 330 2A.
        solid.setAssociatedTagString(QStringLiteral("2A"));
        const QStringList pairs = hatchPairs(solid);
        EXPECT_EQ(solid.handleEntity()->stringLinePair(), QStringLiteral("7F"));
        // The whole list is compared because order matters in this format: 10, 20 and 97 have
        // different meanings depending on the pairs before them. A solid hatch still writes its
        // gradient block, switched off by 450 0, with the fill colour as 421 16711680 (0xFF0000).
        const QStringList expected{
            "10 0", "20 0", "30 0", "210 0", "220 0", "230 1", "2 SOLID", "70 1", "71 1", "91 1", "92 5", "93 4",
            "72 1", "10 0", "20 0", "11 10", "21 0", "72 1", "10 10", "20 0", "11 10", "21 5",
            "72 1", "10 10", "20 5", "11 0", "21 5", "72 1", "10 0", "20 5", "11 0", "21 0",
            "97 1", "330 2A", "75 0", "76 1", "98 1", "10 0", "20 0", "450 0", "451 0", "460 0", "461 0", "452 0",
            "462 1", "453 1", "463 0", "421 16711680", "470 LINEAR"};
        EXPECT_EQ(pairs, expected) << pairs.join(QLatin1Char('|')).toStdString();
    }
    {
        // A circle's boundary carries its own count; it asks for no 47, a polyline's does.
        DXFCircleEntity circle(arena, nullptr, 5, 6, 2);
        DXFHatchEntity solid(arena, nullptr, std::nullopt, WindingRule::NonZero, QString());
        solid.boundaries().push_back(std::make_unique<DXFEdgeBoundaryPath>(circle));
        const QStringList pairs = hatchPairs(solid);
        // Takes the 11 pairs from the boundary count up to the closing 97, so the check doesn't
        // depend on what is written around them.
        const QStringList boundary = pairs.mid(pairs.indexOf("91 1"), 11);
        EXPECT_EQ(boundary, (QStringList{"91 1", "92 5", "93 1", "72 2", "10 5", "20 6", "40 2", "50 0", "51 360", "73 1", "97 0"}))
            << "a hatch of no source counts none";
        EXPECT_FALSE(pairs.contains("47 0.0312328385957655"));
        // The non-zero rule is exported as style 2, just as the even-odd rule above is exported as
        // 75 0.
        EXPECT_TRUE(pairs.contains("75 2"));
        // The polyline entity comes from reading a small drawing. The outline pointer belongs to
        // that drawing, which has to live until the boundary has been made from it.
        const test::BuiltDXF read = buildDXF(dxfFile(dxfText("0 LWPOLYLINE;8 0;90 3;70 1;10 0;20 0;10 4;20 0;10 0;20 3")));
        const auto *outline = dynamic_cast<const DXFLWPolyLineEntity *>(read.drawing->dxfEntities()->front().get());
        ASSERT_TRUE(outline);
        DXFHatchEntity filled(arena, nullptr, Color::srgb(0, 0, 0), WindingRule::EvenOdd, QString());
        filled.boundaries().push_back(std::make_unique<DXFEdgeBoundaryPath>(*outline));
        const QStringList polylinePairs = hatchPairs(filled);
        // Made through the edge boundary class, yet written in polyline form: the flags 7 include
        // the 2 of a polyline, and plain vertices follow instead of 72 edges.
        EXPECT_EQ(polylinePairs.mid(polylinePairs.indexOf("91 1"), 12),
                  (QStringList{"91 1", "92 7", "72 0", "73 1", "93 3", "10 0", "20 0", "10 4", "20 0", "10 0", "20 3", "97 0"}));
        EXPECT_TRUE(polylinePairs.contains("47 0.0312328385957655"));
    }
    {
        // A pattern export folds the hatch's scale into its lines: 41 1 and twice the lengths.
        CLVMutableHatchPath path;
        path.setAngleHatchPath(0);
        path.setSeedVectorHatchPath(Point{0, 0});
        path.setOffsetVectorHatchPath(Point{0, 5});
        CLVMutableDashPattern dashes;
        dashes.setDash(true);
        dashes.setCountDash(3);
        // An odd number of entries. Export gives them signs by position, dash, gap, dash, which is
        // why they come out as 6, -3 and 1.
        dashes.setPatternDash({6, 3, 1});
        path.setDashPatternHatchPath(std::make_shared<const CLVDashPattern>(dashes));
        CLVMutableHatch hatch;
        hatch.setOnHatch(true);
        hatch.setNameHatch(QStringLiteral("LINES"));
        hatch.setPathsHatch({std::make_shared<const CLVHatchPath>(path)});
        // The line is made without a hatch, so its lengths come out unscaled. This is the base for
        // the doubled numbers further down.
        const QStringList single = pairTexts([&] {
            DXFPatternDefinitionLine line(path, nullptr, Point{0, 0});
            DXFPairList out;
            line.loadPatternLineLinePairs(out, arena);
            return out;
        }());
        EXPECT_EQ(single, (QStringList{"53 0", "43 0", "44 0", "45 0", "46 5", "79 3", "49 6", "49 -3", "49 1"}));
        hatch.setScaleHatch(2);
        hatch.setAngleHatch(kPi / 4);
        DXFHatchEntity pattern(arena, nullptr, hatch, WindingRule::EvenOdd, QString());
        pattern.boundaries().push_back(std::make_unique<DXFEdgeBoundaryPath>(Rect(0, 0, 10, 5)));
        const QStringList pairs = hatchPairs(pattern);
        const qsizetype at = pairs.indexOf("52 0");
        ASSERT_GE(at, 0);
        // The scale of 2 turns the offset 5 into 10 and the dashes into 12, -6 and 2, and the
        // angle of 45 degrees moves into the line's 53. The hatch's own angle and scale are
        // written as 52 0 and 41 1, so that a reader applying them doesn't scale or turn the lines
        // a second time.
        EXPECT_EQ(pairs.mid(at), (QStringList{"52 0", "41 1", "77 0", "78 1", "53 45", "43 0", "44 0", "45 0", "46 10",
                                              "79 3", "49 12", "49 -6", "49 2", "47 0.0312328385957655", "98 1", "10 0",
                                              "20 0"}));
        EXPECT_TRUE(pairs.contains("70 0"));
        EXPECT_TRUE(pairs.contains("76 0"));
    }
}

TEST(DXFHatch, FixtureHatchesOfEachBoundaryAndFillKind)
{
    QFile file(test::testDataPath(QStringLiteral("dxf/hatches.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const test::BuiltDXF built = buildDXF(file.readAll());
    // The loop and the checks below index the graphics up to 4, so any other count has to end the
    // test here.
    ASSERT_EQ(built.graphics.size(), 5u);
    // Polyline with a bulge, line and half ellipse, spline and line, gradient rectangle, pattern circle.
    const std::type_info *kinds[] = {&typeid(CLVBezier), &typeid(CLVBezier), &typeid(CLVBezier), &typeid(CLVRectangle),
                                     &typeid(CLVCircle)};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CLVGraphic &graphic = *built.graphics[i];
        EXPECT_EQ(typeid(graphic), *kinds[i]);
        ASSERT_TRUE(graphic.graphicStyle());
        EXPECT_FALSE(graphic.graphicStyle()->drawsLine());
        // Only the first three are solid. The fourth is filled by its gradient and the fifth by
        // its pattern lines, and neither may draw a plain fill too.
        EXPECT_EQ(graphic.graphicStyle()->drawsFill(), i < 3);
    }
    const BezierPath *half = test::pathOf(*built.graphics[1]);
    ASSERT_TRUE(half);
    // The document's y runs downwards, so the point 15 higher in the drawing has the smaller y and
    // the difference is positive.
    EXPECT_NEAR(half->bounds().height(), built.doc(0, 0).y - built.doc(0, 15).y, 0.05) << "the arc rises 15 mm";
    ASSERT_TRUE(built.graphics[3]->gradientFill());
    EXPECT_EQ(built.graphics[3]->gradientFill()->gradientFillType(), GradientFillType::Shade);
    ASSERT_TRUE(built.graphics[4]->graphicHatch());
    const CLVHatch &pattern = *built.graphics[4]->graphicHatch();
    EXPECT_EQ(pattern.nameHatch(), QStringLiteral("ANSI31"));
    ASSERT_EQ(pattern.pathsHatch().size(), 1u);
    // The pattern lines are millimetres as the drawing is: ANSI31 at scale 0.5 repeats every
    // 1.5875 mm, drawn (the hatch scale applied again) as the file spaces them.
    const Point offset = pattern.pathsHatch().front()->offsetVectorHatchPath();
    // The lines are slanted, so the distance between them is the length of the offset and not one
    // of its components. The stored offset is before the hatch scale. The expected value is 1.5875
    // * 72 / 25.4 = 4.5 points.
    const double spacing = std::hypot(offset.x, offset.y) * pattern.scaleHatch();
    EXPECT_NEAR(spacing, 1.5875 * 72 / 25.4, 0.01);
}

TEST(DXFHatch, ImportedHatchMatchesItsStoredFormSoThatASavedDrawingKeepsIt)
{
    // A saved drawing shares each hatch through its archive store, which finds a hatch by its
    // stored form: a family without dashes must read back as the same family.
    QFile file(test::testDataPath(QStringLiteral("dxf/hatches.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const test::BuiltDXF built = buildDXF(file.readAll());
    ASSERT_EQ(built.graphics.size(), 5u);
    const std::shared_ptr<const CLVHatch> hatch = built.graphics[4]->graphicHatch();
    ASSERT_TRUE(hatch);
    // Builds a second hatch from the property list of the first, which is the way it comes back
    // from a saved drawing.
    const CLVHatch stored(hatch->propertyListRepresentation());
    EXPECT_TRUE(hatch->targetMatches(stored));
    // The hash must agree as well as the comparison: a lookup by hash would not find an equal
    // hatch whose hash differs.
    EXPECT_EQ(hatch->hashIndex(), stored.hashIndex());
}

} // namespace
} // namespace velloran
