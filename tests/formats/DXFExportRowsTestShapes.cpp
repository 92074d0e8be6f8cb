// Shapes and groups to DXF: ovals by their longer side, circles by their width, arcs circular
// within 0.01, lines always written, pies, function curves and corners (through stand-ins of the
// kinds to come), groups tying their members' entities to themselves, transform groups of one
// member only; every graphic's tag unchanged afterwards.
#include "formats/DXFExportRowsSupport.h"

#include "attributes/CLVMutableArrow.h"
#include "formats/dxf/entities/DXFHatchBoundaries.h"
#include "formats/dxf/entities/DXFHatchEntity.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/entities/DXFSplineEntity.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/math/CLVCorner.h"
#include "model/math/CornerRoles.h"
#include "model/shapes/arcs/DxfPieExportRole.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

using test::ExportBench;
using test::exportStyle;
using test::pairValue;

// A new shape of the kind whose geometric bounds are the rectangle (a default shape keeps half
// a point inside the rectangle it is drawn in).
template <class Kind>
std::shared_ptr<Kind> shapeIn(const Rect &bounds)
{
    // Grows the rectangle by half a point on each side to make up for the inset: bounds of (0, 0,
    // 10, 40) are drawn as (-0.5, -0.5, 11, 41), and the shape comes back to the bounds asked for.
    const Rect drawn(bounds.minX() - 0.5, bounds.minY() - 0.5, bounds.width() + 1, bounds.height() + 1);
    auto shape = std::dynamic_pointer_cast<Kind>(Kind::staticGraphicClass().defaultGraphicWithZone(drawn));
    // An ASSERT returns without a value and so cannot stand in a function that returns one. A
    // failed cast is reported here and the null pointer goes back to the caller.
    EXPECT_TRUE(shape);
    if (shape) {
        // The tests work out radii, centres and ratios from these bounds, so a change in the inset
        // shows up here and not as a puzzling coordinate later.
        EXPECT_EQ(shape->hiddenBounds(), bounds);
    }
    return shape;
}

// A pie of the kinds to come: an arc that answers the pie's role.
class PieStandIn : public CLVArc, public DxfPieExportRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass pie{.name = "CLVPie", .superclass = &CLVArc::staticGraphicClass()};
        return pie;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    GraphicRole *roleFor(RoleId id) override
    {
        // Answers the pie's role itself and passes other ids on to the arc, so that what asks for
        // an arc's roles still gets them.
        return id == DxfPieExportRole::kRoleId ? roleAs<DxfPieExportRole>(this) : CLVArc::roleFor(id);
    }
    // The knobs are fixed points that do not follow the arc's fields. They fit a centre of (10,
    // 10), a radius of 10 and a quarter turn, which is what the pie test sets; change the two
    // together.
    Point startKnobPoint() const override { return {20, 10}; }
    Point endKnob() const override { return {10, 20}; }
};

// A corner whose smoothness may lie just outside the real one's range: a path in a turned box that
// answers the corner's role.
class CornerStandIn : public CLVBezier, public DxfCornerExportRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass corner{.name = "CLVCorner", .superclass = &CLVBezier::staticGraphicClass()};
        return corner;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    GraphicRole *roleFor(RoleId id) override
    {
        return id == DxfCornerExportRole::kRoleId ? roleAs<DxfCornerExportRole>(this) : CLVBezier::roleFor(id);
    }
    // The box of 20 by 10 gives the quarter ellipse its numbers: a long axis of 20 and a ratio of
    // 10 / 20 = 0.5. The path from quarterPath spans the same size.
    double widthRotatedRect() const override { return 20; }
    double heightRotatedRect() const override { return 10; }
    double angleRotatedRect() const override { return 0; }
    Point cornerKnobPoint() const override { return {5, 5}; }
    double yShiftExpMath() const override { return shift; }
    // An unframed corner is a condition for the quarter ellipse; a framed one is written as a
    // spline whatever its smoothness.
    bool frameCorner() const override { return false; }
    // Set directly by the test, with no limit on its range, so values just above 1 reach the
    // exporter unchanged.
    double shift = 1;
};

// A spiral of the kinds to come: its row reads only its path.
class SpiralStandIn : public CLVBezier {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass spiral{.name = "CLVSpiral", .superclass = &CLVBezier::staticGraphicClass()};
        return spiral;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// A quarter curve from (25, 5) to (5, 15), 20 wide and 10 high around the corner's knob at (5, 5).
// When the corner is not written as an ellipse, this path is what the spline is made from.
BezierPath quarterPath()
{
    BezierPath path;
    path.moveTo({25, 5});
    path.curveTo({5, 15}, {25, 10.5}, {16, 15});
    return path;
}

// Ellipses are written as a centre, a vector to the end of the long axis and a ratio of short to
// long. The cases make each side the longer one in turn, and then both equal.
TEST(DXFExportRowsShapes, OvalsCirclesAndTurnedOvalsAsEllipsesAndCircles)
{
    struct Case {
        const char *name;
        Rect bounds;
        // Measured from the oval's centre, so it is half the longer side: a height of 40 gives (0,
        // 20), and the ratio is 10 / 40 = 0.25. With equal sides the axis lies along x.
        Point majorEnd;  // before mapping
        double ratio;
    };
    const Case cases[] = {
        {"tall oval", Rect(0, 0, 10, 40), {0, 20}, 0.25},
        {"wide oval", Rect(0, 0, 40, 10), {20, 0}, 0.25},
        {"round oval", Rect(0, 0, 10, 10), {5, 0}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportBench bench;
        auto oval = bench.place(shapeIn<CLVOval>(c.bounds), "4F200000", exportStyle(true, true));
        dxfWriteGraphicEntities(*oval, bench.target);
        ASSERT_EQ(bench.types(), (QStringList{"HATCH", "ELLIPSE"}));
        auto &ellipse = *bench.entities[1];
        const DXFExportMapping map = bench.map();
        // Mapped as a length and not as a position: the pairs 11 and 21 of an ELLIPSE are relative
        // to its centre, so the layer's origin must not be added to them.
        EXPECT_NEAR(pairValue(ellipse, 11), map.length(c.majorEnd.x), 1e-9);
        EXPECT_NEAR(pairValue(ellipse, 21), map.length(c.majorEnd.y), 1e-9);
        EXPECT_NEAR(pairValue(ellipse, 40), c.ratio, 1e-9);
        EXPECT_NEAR(pairValue(ellipse, 10), map.x(c.bounds.minX() + c.bounds.width() / 2), 1e-9);
    }
    // A circle's radius and centre come from its width alone.
    ExportBench bench;
    // With a width of 8 the radius is 4, and the centre's y is 20 + 4 = 24.
    auto circle = bench.place(shapeIn<CLVCircle>(Rect(10, 20, 8, 8)), "4F200000");
    dxfWriteGraphicEntities(*circle, bench.target);
    ASSERT_EQ(bench.types(), QStringList{"CIRCLE"});
    const DXFExportMapping map = bench.map();
    EXPECT_NEAR(pairValue(*bench.entities[0], 40), map.length(4), 1e-9);
    EXPECT_NEAR(pairValue(*bench.entities[0], 20), map.y(24), 1e-9);

    // A turned oval's axis runs to the middle of its longer side.
    ExportBench turned;
    auto oval = turned.place(std::make_shared<CLVRotatedOval>(), "4F200000");
    oval->setCenterRotatedRect({50, 50});
    oval->setWidthRotatedRect(10);
    // The height is the longer side here, so the axis is half of 30 and the ratio is 10 / 30. An
    // exporter that took the width as the long axis would give a ratio of 3.
    oval->setHeightRotatedRect(30);
    oval->setAngleRotatedRect(std::numbers::pi / 2);
    oval->bezCreate();
    dxfWriteGraphicEntities(*oval, turned.target);
    ASSERT_EQ(turned.types(), QStringList{"ELLIPSE"});
    const DXFExportMapping m = turned.map();
    // The height axis turned by a quarter lies along x: 15 from the centre.
    EXPECT_NEAR(std::fabs(pairValue(*turned.entities[0], 11)), m.length(15), 1e-9);
    // After the quarter turn nothing of the axis is left along y. The sign along x is left open
    // above, because either end of the axis describes the same ellipse.
    EXPECT_NEAR(pairValue(*turned.entities[0], 21), 0, 1e-9);
    EXPECT_NEAR(pairValue(*turned.entities[0], 40), 1.0 / 3, 1e-9);
}

TEST(DXFExportRowsShapes, ArcsLinesAndPies)
{
    // Axis factors within 0.01 of 1: circular, the axis along x.
    ExportBench bench;
    auto arc = bench.place(std::make_shared<CLVArc>(), "4F200000");
    arc->setCenterArc({0, 0});
    arc->setRadiusArc(10);
    // The factors differ from 1 by 0.004 and from each other by 0.008. A ratio taken from them as
    // they stand would be about 0.992, which the check against 1 within 1e-12 would catch.
    arc->setAxesArc({1.004, 0.996});
    arc->setOrientationArc(0.7);
    arc->setStartAngleArc(0);
    arc->setEndAngleArc(std::numbers::pi / 2);
    arc->bezCreate();
    dxfWriteGraphicEntities(*arc, bench.target);
    ASSERT_EQ(bench.types(), QStringList{"ELLIPSE"});
    const DXFExportMapping map = bench.map();
    EXPECT_NEAR(pairValue(*bench.entities[0], 40), 1, 1e-12);
    // The axis is the plain radius of 10, not 10.04 as the first factor would make it. With no
    // part along y, the orientation of 0.7 is seen to be dropped for a circular arc.
    EXPECT_NEAR(pairValue(*bench.entities[0], 11), map.length(10), 1e-9);
    EXPECT_NEAR(pairValue(*bench.entities[0], 21), 0, 1e-12);
    // Squashed beyond that: an ellipse of the axes' ratio.
    bench.clear();
    // The axes change without another bezCreate, and the ratio expected below is already 1 / 2.
    // The ellipse is therefore taken from the arc's fields and not from its path.
    arc->setAxesArc({2, 1});
    dxfWriteGraphicEntities(*arc, bench.target);
    EXPECT_NEAR(pairValue(*bench.entities[0], 40), 0.5, 1e-12);

    // A line whose style draws no line still writes its LINE, without a colour.
    ExportBench lines;
    auto line = lines.place(std::make_shared<CLVLine>(), "4F200000", exportStyle(false, false));
    BezierPath segment;
    segment.moveTo({1, 2});
    segment.lineTo({3, 4});
    line->setBezPath(segment);
    dxfWriteGraphicEntities(*line, lines.target);
    ASSERT_EQ(lines.types(), QStringList{"LINE"});
    // Both forms of colour are checked, the true colour and the index, since either one alone
    // would give the LINE a colour of its own.
    EXPECT_FALSE(lines.entities[0]->dxfColor().trueColorPresent());
    EXPECT_FALSE(lines.entities[0]->dxfColor().indexPresent());

    // A pie: its arc, then a side to each end, three handles.
    ExportBench pies;
    auto pie = pies.place(std::make_shared<PieStandIn>(), "4F200000");
    pie->setCenterArc({10, 10});
    pie->setRadiusArc(10);
    pie->setAxesArc({1, 1});
    pie->setEndAngleArc(std::numbers::pi / 2);
    pie->bezCreate();
    dxfWriteGraphicEntities(*pie, pies.target);
    ASSERT_EQ(pies.types(), (QStringList{"ELLIPSE", "LINE", "LINE"}));
    const QStringList handles = pies.entityHandles();
    // The arc is written first and takes the pie's tag; the two sides need handles of their own.
    EXPECT_EQ(handles.front(), QStringLiteral("4F200000"));
    EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), 3);
    // Pair 11 is the x of a LINE's end, here the start knob at (20, 10). The next line checks pair
    // 21, the y of the end knob at (10, 20). Each is the coordinate in which the knob differs from
    // the centre.
    EXPECT_NEAR(pairValue(*pies.entities[1], 11), pies.map().x(20), 1e-9);
    EXPECT_NEAR(pairValue(*pies.entities[2], 21), pies.map().y(20), 1e-9);
    EXPECT_EQ(pie->graphicTagString(), QStringLiteral("4F200000"));
}

TEST(DXFExportRowsShapes, CornersAndFunctionCurves)
{
    struct Case {
        const char *name;
        double shift;
        QStringList types;
    };
    // The values lie on either side of the tolerance around 1: a difference of 0.003 still counts
    // as a true quarter ellipse, and one of 0.01 does not.
    const Case cases[] = {
        {"shift 1.003: a quarter ellipse", 1.003, {"ELLIPSE"}},
        {"shift 1.01: a spline", 1.01, {"SPLINE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportBench bench;
        auto corner = bench.place(std::make_shared<CornerStandIn>(), "4F200000", exportStyle(true, true));
        corner->shift = c.shift;
        corner->setBezPath(quarterPath());
        dxfWriteGraphicEntities(*corner, bench.target);
        QStringList types = bench.types();
        // Only the outline is compared here, so a fill does not matter for the spline. That the
        // quarter ellipse has none is checked by the count of entities below.
        types.removeAll(QStringLiteral("HATCH"));
        ASSERT_EQ(types, c.types);
        if (c.types.front() == QLatin1String("ELLIPSE")) {
            EXPECT_EQ(bench.entities.size(), 1u) << "no fill and no colour for the quarter ellipse";
            EXPECT_NEAR(pairValue(*bench.entities[0], 40), 0.5, 1e-12);
            // The axis is the full width of 20 and not half of it, because the box holds only a
            // quarter of the ellipse and the centre sits in its corner.
            EXPECT_NEAR(pairValue(*bench.entities[0], 11), bench.map().length(20), 1e-9);
            EXPECT_FALSE(bench.entities[0]->dxfColor().trueColorPresent());
        }
    }
    // The corner itself: smooth and open, a quarter ellipse; squarer or framed, a spline.
    const struct {
        double smoothness;
        bool framed;
        const char *type;
    } corners[] = {{1.0, false, "ELLIPSE"}, {0.75, false, "SPLINE"}, {1.0, true, "SPLINE"}};
    for (const auto &c : corners) {
        // The sum is only a label for failures, and it tells the three rows apart: 1, 0.75 and 2.
        SCOPED_TRACE(c.smoothness + c.framed);
        ExportBench bench;
        auto corner = bench.place(std::make_shared<CLVCorner>(), "4F200000", exportStyle(true, false));
        corner->setCenterRotatedRect({20, 20});
        corner->setWidthRotatedRect(40);
        corner->setHeightRotatedRect(20);
        corner->setYShiftExpMath(c.smoothness);
        corner->setFrameCorner(c.framed);
        corner->bezCreate();
        dxfWriteGraphicEntities(*corner, bench.target);
        QStringList types = bench.types();
        types.removeAll(QStringLiteral("HATCH"));
        // Must stop the test when nothing was written, because the next line takes the first
        // element of the list.
        ASSERT_FALSE(types.isEmpty());
        EXPECT_EQ(types.front(), QString::fromLatin1(c.type));
    }
    // A spiral's path rebuilt with curves, written as one spline; its own path put back.
    ExportBench bench;
    auto spiral = bench.place(std::make_shared<SpiralStandIn>(), "4F200000");
    // Made of straight lines only, which as an ordinary path would be written as an LWPOLYLINE.
    // The SPLINE expected below can come only from a path rebuilt with curves.
    BezierPath lines;
    lines.moveTo({0, 0});
    lines.lineTo({10, 0});
    lines.lineTo({10, 10});
    spiral->setBezPath(lines);
    dxfWriteGraphicEntities(*spiral, bench.target);
    EXPECT_EQ(bench.types(), QStringList{"SPLINE"});
    // The spiral must keep its three elements and its straight segment: writing a file may not
    // leave the rebuilt curves in the drawing.
    EXPECT_EQ(spiral->path().elementCount(), 3);
    EXPECT_EQ(spiral->path().elementAt(1), PathElement::LineTo);
}

// Two kinds of container: a plain group writes all its members and adds a reactor to each entity,
// while a transform group writes a changed copy of its single member.
TEST(DXFExportRowsShapes, GroupsTieTheirMembersAndTransformGroupsWriteOneMember)
{
    ExportBench bench;
    auto plain = bench.place(shapeIn<CLVCircle>(Rect(0, 0, 10, 10)), "4F200000");
    auto arrowed = bench.place(std::make_shared<CLVLine>(), "5F200000");
    BezierPath segment;
    segment.moveTo({0, 0});
    segment.lineTo({50, 0});
    arrowed->setBezPath(segment);
    CLVMutableArrow arrow;
    arrow.setArrowAtFrontEnd(true);
    // Heads at both ends, so one line graphic writes three entities: the LINE and a shape for each
    // head.
    arrow.setArrowAtBackEnd(true);
    arrowed->setArrow(std::make_shared<const CLVArrow>(arrow));
    auto group = bench.place(std::make_shared<CLVGroup>(), "6F200000");
    group->setGroupArray({plain, arrowed});
    dxfWriteGraphicEntities(*group, bench.target);
    const QStringList types = bench.types();
    // At least the circle, the line and two heads. It stops the test when there are fewer, because
    // the first two types are read by index.
    ASSERT_GE(types.size(), 4) << types.join(',').toStdString();
    EXPECT_EQ(types[0], QStringLiteral("CIRCLE"));
    EXPECT_EQ(types[1], QStringLiteral("LINE"));
    // The heads may be polylines or splines depending on their shape, so both kinds are counted
    // together and the sum has to be at least 2.
    EXPECT_GT(types.count(QStringLiteral("LWPOLYLINE")) + types.count(QStringLiteral("SPLINE")), 1)
        << "the arrowed member's two heads";
    for (const auto &entity : bench.entities) {
        ASSERT_FALSE(entity->entityReactors().empty());
        // The heads carry the group's handle too, not only the entity that stands for each member.
        // Without it a head would not belong to the group in the file.
        EXPECT_EQ(entity->entityReactors().back()->stringLinePair(), QStringLiteral("6F200000"));
    }
    EXPECT_EQ(arrowed->graphicTagString(), QStringLiteral("5F200000"));

    // A free-transform group of two members writes nothing; of one, its member transformed.
    ExportBench transformed;
    auto free = transformed.place(std::make_shared<CLVFreeTransformInteractive>(), "7F200000");
    auto a = transformed.place(std::make_shared<CLVBezier>(), "4F200000");
    a->setBezPath(segment);
    auto b = transformed.place(shapeIn<CLVCircle>(Rect(20, 0, 10, 10)), "5F200000");
    // With two members the export is expected to stay empty, which also leaves the bench ready for
    // the next export without a call to clear.
    free->setGroupArray({a, b});
    dxfWriteGraphicEntities(*free, transformed.target);
    EXPECT_TRUE(transformed.entities.empty());
    free->setGroupArray({a});
    // Doubles x and keeps y. The horizontal segment from 0 to 50 must come out 100 long, and the
    // member must still end at (50, 0) afterwards.
    free->setGraphicTransform(CLVAffineTrans(AffineTransform::scaling(2, 1)));
    dxfWriteGraphicEntities(*free, transformed.target);
    ASSERT_FALSE(transformed.entities.empty());
    // A path that takes no free transform of its own is converted, the converted path new.
    EXPECT_EQ(transformed.handles.knownHandleForGraphic(*a), transformed.entities.front()->handleEntity()->stringLinePair())
        << "the member answers for the entity written for it";
    EXPECT_EQ(a->graphicTagString(), QStringLiteral("4F200000"));
    ASSERT_EQ(transformed.types(), QStringList{"LWPOLYLINE"});
    // The last argument picks which pair 10 to read, as a polyline repeats that code for each
    // vertex. Taking the difference of the first two leaves out the position, so the group's
    // centre need not be known.
    EXPECT_NEAR(pairValue(*transformed.entities[0], 10, 1) - pairValue(*transformed.entities[0], 10, 0),
                transformed.map().length(100), 1e-9)
        << "doubled in width about the group's centre";
    EXPECT_EQ(a->path().elementAt(1), PathElement::LineTo);
    EXPECT_EQ(a->path().elementPoints(1).front(), (Point{50, 0})) << "the member itself is not transformed";

    // A circle is converted the same way.
    transformed.clear();
    // The bench has been cleared first, so the front entity below belongs to this export and not
    // to the segment's.
    free->setGroupArray({b});
    dxfWriteGraphicEntities(*free, transformed.target);
    ASSERT_FALSE(transformed.entities.empty());
    // The entity is written for a converted path and not for the circle itself, so it does not
    // bear the circle's tag. The lookup on the next line still leads from the circle to it.
    EXPECT_NE(transformed.entities.front()->handleEntity()->stringLinePair(), QStringLiteral("5F200000"));
    EXPECT_EQ(transformed.handles.knownHandleForGraphic(*b), transformed.entities.front()->handleEntity()->stringLinePair());
    EXPECT_EQ(b->graphicTagString(), QStringLiteral("5F200000"));
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// Writes four graphics and reads the file back. Sizes are compared with each other and not with
// the originals, so the test does not depend on the scale between the two.
TEST(DXFExportRowsShapes, WrittenShapesReadBackThroughOurReader)
{
    ExportBench bench;
    auto line = bench.place(std::make_shared<CLVLine>(), "41200000");
    BezierPath segment;
    segment.moveTo({0, 0});
    segment.lineTo({30, 0});
    line->setBezPath(segment);
    // The only one of the four with a fill, so it writes two entities: four graphics become five
    // entities, and the reader returns five graphics.
    auto circle = bench.place(shapeIn<CLVCircle>(Rect(0, 0, 20, 20)), "42200000", exportStyle(true, true));
    auto oval = bench.place(shapeIn<CLVOval>(Rect(40, 0, 40, 10)), "43200000");
    auto curve = bench.place(std::make_shared<CLVBezier>(), "44200000");
    BezierPath bulging;
    bulging.moveTo({0, 50});
    // Both ends are at y = 50 and 60 apart, with the controls at y = 90. The checks at the end use
    // the level ends, the width of 60 and a height above zero.
    bulging.curveTo({60, 50}, {20, 90}, {40, 90});
    curve->setBezPath(bulging);
    for (const auto &graphic : std::vector<std::shared_ptr<CLVGraphic>>{line, circle, oval, curve})
        dxfWriteGraphicEntities(*graphic, bench.target);
    // Fixes the places used below: 0 the line, 1 the circle's fill, 2 the circle, 3 the oval and 4
    // the curve.
    ASSERT_EQ(bench.types(), (QStringList{"LINE", "HATCH", "CIRCLE", "ELLIPSE", "SPLINE"}));
    const test::BuiltDXF read = bench.readBack();
    // Before the drawing ties the fill to its source, each entity is a graphic of its own.
    ASSERT_EQ(read.graphics.size(), 5u);
    EXPECT_TRUE(read.graphics[0]->graphicClass().isKindOf(CLVLine::staticGraphicClass()));
    EXPECT_TRUE(read.graphics[1]->drawsFill()) << "the circle's fill";
    EXPECT_TRUE(read.graphics[2]->graphicClass().isKindOf(CLVCircle::staticGraphicClass()));
    EXPECT_TRUE(read.graphics[3]->graphicClass().isKindOf(CLVOval::staticGraphicClass()));
    // The fill and the circle are read as separate graphics, so equal widths show that the
    // boundary written into the HATCH has the size of the outline.
    EXPECT_NEAR(read.graphics[1]->hiddenBounds().width(), read.graphics[2]->hiddenBounds().width(), 1e-6);
    // Sizes keep their proportions: the oval four times as wide as high, twice the circle's width.
    const Rect back = read.graphics[3]->hiddenBounds();
    EXPECT_NEAR(back.width() / back.height(), 4, 1e-6);
    EXPECT_NEAR(back.width(), 2 * read.graphics[2]->hiddenBounds().width(), 1e-6);
    // The spline comes back as a curve between the same ends, bulging off its chord.
    const BezierPath *spline = test::pathOf(*read.graphics[4]);
    ASSERT_TRUE(spline);
    const std::vector<Point> points = test::pathPoints(*spline);
    // A single cubic curve already has four points, its two ends and two controls, so fewer would
    // mean that the curve was lost.
    ASSERT_GE(points.size(), 4u);
    EXPECT_NEAR(points.front().y, points.back().y, 1e-6);
    EXPECT_NEAR(std::fabs(points.back().x - points.front().x), back.width() * 1.5, 1e-6) << "60 long, the oval 40";
    EXPECT_GT(spline->bounds().height(), 0);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// Nesting can go as deep as the drawing allows, so the export has to stop at some depth of its own
// and not follow the members without end.
TEST(DXFExportRowsShapes, GroupsNestedBeyondAllReasonWriteNoDeeper)
{
    ExportBench bench;
    // Held as the base type, because the loop replaces the circle with the group around it at each
    // turn.
    std::shared_ptr<CLVGraphic> inner = bench.place(shapeIn<CLVCircle>(Rect(0, 0, 10, 10)), "4F200000");
    for (int depth = 0; depth < 5000; ++depth) {
        auto group = std::make_shared<CLVGroup>();
        group->setGroupArray({inner});
        // These groups do not go through the bench's place, so each one gets its layer here.
        group->setGraphicLayer(bench.layer.get());
        inner = group;
    }
    dxfWriteGraphicEntities(*inner, bench.target);
    // The circle is the only thing that could write an entity, so an empty list means that the
    // descent ended somewhere before the 5000th group and that the groups add nothing themselves.
    EXPECT_TRUE(bench.entities.empty()) << "the circle lies too deep to be reached";
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// The fill's boundary is described by the shape's own geometry: four straight edges for a
// rectangle, and one curved edge for a circle or an oval, not many short segments.
TEST(DXFExportRowsShapes, FillBoundariesByKind)
{
    struct Case {
        const char *name;
        std::shared_ptr<CLVGraphic> graphic;
        QString outline;
        std::size_t edges;
    };
    const Case cases[] = {
        {"rectangle: its hidden bounds", shapeIn<CLVRectangle>(Rect(0, 0, 30, 10)), "LWPOLYLINE", 4},
        {"circle: its circle", shapeIn<CLVCircle>(Rect(0, 0, 10, 10)), "CIRCLE", 1},
        {"oval: its ellipse", shapeIn<CLVOval>(Rect(0, 0, 30, 10)), "ELLIPSE", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportBench bench;
        // The shape was made for the table, before there was a bench, so it gets its tag and style
        // only here. With the stroke behind, the outline comes first and the HATCH is at index 1.
        bench.place(c.graphic, "4F200000", exportStyle(true, true, StrokePosition::Back));
        dxfWriteGraphicEntities(*c.graphic, bench.target);
        ASSERT_EQ(bench.types(), (QStringList{c.outline, "HATCH"}));
        auto &hatch = dynamic_cast<DXFHatchEntity &>(*bench.entities[1]);
        ASSERT_EQ(hatch.boundaries().size(), 1u);
        // The cast gives null for a boundary of another kind, for example one made of polyline
        // vertices, and the next line then stops the test before the edges are counted.
        const auto *edges = dynamic_cast<const DXFEdgeBoundaryPath *>(hatch.boundaries().front().get());
        ASSERT_TRUE(edges);
        EXPECT_EQ(edges->edges().size(), c.edges);
        EXPECT_TRUE(edges->shouldDo47()) << "a solid fill's boundary asks for its pixel size";
    }
    // A turned oval wider than high takes its width axis.
    ExportBench bench;
    auto oval = bench.place(std::make_shared<CLVRotatedOval>(), "4F200000");
    oval->setCenterRotatedRect({0, 0});
    // The counterpart of the oval turned by a quarter above, whose height was the longer side.
    // Here half the width of 40 is the axis, and the ratio is 10 / 40 = 0.25.
    oval->setWidthRotatedRect(40);
    oval->setHeightRotatedRect(10);
    oval->setAngleRotatedRect(0);
    oval->bezCreate();
    dxfWriteGraphicEntities(*oval, bench.target);
    ASSERT_EQ(bench.types(), QStringList{"ELLIPSE"});
    EXPECT_NEAR(std::fabs(pairValue(*bench.entities[0], 11)), bench.map().length(20), 1e-9);
    EXPECT_NEAR(pairValue(*bench.entities[0], 40), 0.25, 1e-12);
}

} // namespace
} // namespace velloran
