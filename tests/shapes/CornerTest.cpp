// The frame corner: its path at the two ends of its smoothness, the frame-corner closing, the
// creation table with its modifiers, the smoothness knob, the conversions to an arc and a pie,
// the roles the drawer and the DXF export read, and the stored form.
#include "model/math/CLVCorner.h"

#include "foundation/Angles.h"
#include "model/graphic/GraphicKind.h"
#include "model/math/CornerRoles.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVPie.h"
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr double kCornerPi = std::numbers::pi;

// Sets the four values of the rotated frame and builds the path last, so that path() and the knob
// points describe the finished frame. A test that changes the smoothness or the frame closing
// afterwards calls bezCreate again before it reads the path.
std::shared_ptr<CLVCorner> cornerIn(double w, double h, double angle = 0, Point centre = {0, 0})
{
    auto corner = std::make_shared<CLVCorner>();
    corner->setCenterRotatedRect(centre);
    corner->setWidthRotatedRect(w);
    corner->setHeightRotatedRect(h);
    corner->setAngleRotatedRect(angle);
    corner->bezCreate();
    return corner;
}

void expectNear(Point a, Point b, double tolerance = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// The frame reaches from (30, 10) to (70, 30). The open path is a move to knob 1 and a single
// cubic to knob 8. Knob 3 is not on it: it is the centre of the quarter ellipse and comes into the
// outline when the corner is framed.
TEST(Corner, PathIsAQuarterEllipseAtOneAndSquarerAtOneHalf)
{
    // Centred at (50, 20), 40 by 20: knob 1 (30, 10), knob 8 (70, 30), knob 3 (70, 10).
    for (const double s : {1.0, 0.5}) {
        SCOPED_TRACE(s);
        const auto corner = cornerIn(40, 20, 0, {50, 20});
        corner->setYShiftExpMath(s);
        corner->bezCreate();
        const BezierPath &path = corner->path();
        ASSERT_EQ(path.elementCount(), 2);
        // k is the share of a side that each handle takes. At smoothness 1 it is 0.55228, which
        // gives handles at (30, 21.0456) and (47.9088, 30). At 0.5 it is 1.05228 and the handles,
        // (30, 31.0456) and (27.9088, 30), land just past the frame corner (30, 30), which makes
        // the curve squarer.
        const double k = (1 - s) + 0.55228;
        expectNear(path.elementPoints(0).back(), {30, 10});
        const auto curve = path.elementPoints(1);
        ASSERT_EQ(curve.size(), 3u);
        expectNear(curve[0], {30, 10 + k * 20});
        expectNear(curve[1], {70 - k * 40, 30});
        expectNear(curve[2], {70, 30});
        expectNear(corner->cornerKnobPoint(), {70, 10});
        expectNear(corner->markCenterPoint(), {70, 10});
    }
    // At 1 the middle of the curve lies on the ellipse about knob 3 with radii 40 and 20.
    const auto round = cornerIn(40, 20, 0, {50, 20});
    const Point mid = round->yShiftCurveIntersectPoint();
    // The tolerance is 1e-3 because one cubic comes close to an ellipse without matching it.
    // Halfway along, this curve is at about (41.716, 24.142), where the sum is slightly below 1.
    EXPECT_NEAR(std::pow((mid.x - 70) / 40, 2) + std::pow((mid.y - 10) / 20, 2), 1, 1e-3);

    // Framed: closed through knob 3.
    round->setFrameCorner(true);
    round->bezCreate();
    // The open corner has exactly two elements, so a higher count shows that closing steps were
    // added.
    EXPECT_TRUE(round->path().elementCount() > 2);
    EXPECT_TRUE(round->isGraphicClosedBezier());
}

// Smoothness stays in [0.5, 1] on both ways in, the setter and the stored form. The segment count
// stays 1 on both ways as well, so a stored 40 has no effect.
TEST(Corner, SmoothnessAndSegmentsKeepTheirLimits)
{
    CLVCorner corner;
    EXPECT_DOUBLE_EQ(corner.yShiftExpMath(), 1.0);
    EXPECT_EQ(corner.cubicSegments(), 1);
    // Below the range the lower limit is stored, above it the upper one: 0.2 becomes 0.5 and 3
    // becomes 1.
    corner.setMathVariable1(0.2);
    EXPECT_DOUBLE_EQ(corner.mathVariable1(), 0.5);
    corner.setMathVariable1(3);
    EXPECT_DOUBLE_EQ(corner.mathVariable1(), 1.0);
    // The drawer offers no segment count: one segment is stored whatever is typed.
    EXPECT_FALSE(corner.acceptsCubicSegmentsInput());
    corner.setCubicSegments(12);
    EXPECT_EQ(corner.cubicSegments(), 1);

    PlistDictionary stored;
    stored.insert(QStringLiteral("yShiftExpMath"), PlistValue::string(QStringLiteral("0.1")));
    stored.insert(QStringLiteral("CubicSegments"), PlistValue::string(QStringLiteral("40")));
    stored.insert(QStringLiteral("FrameCorner"), PlistValue::string(QStringLiteral("yes")));
    CLVCorner read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_DOUBLE_EQ(read.yShiftExpMath(), 0.5);
    EXPECT_EQ(read.cubicSegments(), 1);
    // Reading the flag is case-sensitive: "yes" leaves the corner open, while "YES" frames it.
    EXPECT_FALSE(read.frameCorner());
    stored.insert(QStringLiteral("FrameCorner"), PlistValue::string(QStringLiteral("YES")));
    read.loadPropertyListRepresentation(stored);
    EXPECT_TRUE(read.frameCorner());
    EXPECT_EQ(read.propertyListWith(ArchiveWriting{}).value(QStringLiteral("FrameCorner")).toString(), QStringLiteral("YES"));
    const std::shared_ptr<CLVGraphic> copy = read.copyWithZone();
    ASSERT_TRUE(graphicOfKind<CLVCorner>(copy.get()));
    EXPECT_TRUE(graphicOfKind<CLVCorner>(copy.get())->frameCorner());
}

// F is where the creation drag starts and P where it has got to. The quadrant of P about F picks
// the angle. Width and height belong to the unrotated frame, so they swap at 90 and 270 degrees: P
// = (60, 120) spans 40 by 20 but gives a frame 20 wide and 40 high.
TEST(Corner, CreationTableAndModifiers)
{
    const Point f{100, 100};
    const struct {
        Point p;
        std::uint64_t flags;
        double angle, width, height, smoothness;
        Point centre;
    } cases[] = {
        {{140, 120}, 0, 0, 40, 20, 1, {120, 110}},
        {{60, 120}, 0, 270, 20, 40, 1, {80, 110}},
        {{140, 80}, 0, 90, 20, 40, 1, {120, 90}},
        {{60, 80}, 0, 180, 40, 20, 1, {80, 90}},
        {{140, 120}, kShiftKeyModifierFlag, 0, 30, 30, 1, {115, 115}},
        {{140, 120}, kControlKeyModifierFlag, 180, 40, 20, 1, {120, 110}},
        {{140, 120}, kCommandKeyModifierFlag | kOptionKeyModifierFlag, 0, 40, 20, 0.75, {120, 110}},
        {{140, 120}, kOptionKeyModifierFlag, 0, 40, 20, 0.5, {120, 110}},
    };
    // Shift makes both sides the mean of the spans, (40 + 20) / 2 = 30, measured from F, hence the
    // centre (115, 115). Control adds half a turn. Option sets smoothness 0.5, and Command with
    // Option 0.75.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle + c.flags);
        const CornerCreationFrame frame = cornerCreationFrame(c.p, f, c.flags);
        EXPECT_DOUBLE_EQ(frame.angleDegrees, c.angle);
        EXPECT_DOUBLE_EQ(frame.width, c.width);
        EXPECT_DOUBLE_EQ(frame.height, c.height);
        EXPECT_DOUBLE_EQ(frame.smoothness, c.smoothness);
        expectNear(frame.center, c.centre);
    }

    // Without Control the arc runs from F to P with its corner point at (P.x, F.y); with it, at (F.x, P.y).
    for (const Point p : {Point{140, 120}, Point{60, 120}, Point{140, 80}, Point{60, 80}}) {
        CLVCorner corner;
        corner.beginCornerCreation(nullptr, f);
        corner.cornerCreationTo(p, 0);
        const Point start = corner.startCornerArc();
        const Point end = corner.endCornerArc();
        // Which end counts as the start depends on the quadrant's rotation, so either order of F
        // and P is accepted.
        const bool fromF = pointDistance(start, f) < 1e-9 && pointDistance(end, p) < 1e-9;
        const bool fromP = pointDistance(start, p) < 1e-9 && pointDistance(end, f) < 1e-9;
        EXPECT_TRUE(fromF || fromP) << p.x << " " << p.y;
        expectNear(corner.cornerKnobPoint(), {p.x, f.y}, 1e-9);
        // The drag goes on with the same corner: F is remembered from beginCornerCreation, and
        // each call works the frame out anew from F and the given point.
        corner.cornerCreationTo(p, kControlKeyModifierFlag);
        expectNear(corner.cornerKnobPoint(), {f.x, p.y}, 1e-9);
    }
}

// Knob 10 moves on the line from the centre (0, 0), smoothness 0.5, to knob 2 at (0, -10),
// smoothness 1. At y = -5 it reads 0.5 + 0.5 * 5 / 10 = 0.75. Shift rounds to the nearest quarter:
// y = -4 would be 0.7 and becomes 0.75.
TEST(Corner, SmoothnessKnobRunsFromTheCentreToKnobTwo)
{
    const auto corner = cornerIn(40, 20, 0, {0, 0});
    expectNear(corner->pointForKnob(10), corner->pointForKnob(2));
    // Past knob 2: 1; below the centre: 0.5; with Shift only 0.5, 0.75 or 1.
    const struct {
        Point target;
        std::uint64_t flags;
        double smoothness;
    } drags[] = {{{0, -30}, 0, 1.0}, {{0, 8}, 0, 0.5}, {{0, -5}, 0, 0.75}, {{0, -4}, kShiftKeyModifierFlag, 0.75},
                 {{0, -1}, kShiftKeyModifierFlag, 0.5}, {{0, -9}, kShiftKeyModifierFlag, 1.0}};
    for (const auto &d : drags) {
        SCOPED_TRACE(d.target.y);
        // The rows share one corner, and each drag moves the knob. Taking the vector from the
        // knob's present place makes every target absolute, whatever the row before left behind.
        Point vector = d.target - corner->pointForKnob(10);
        EXPECT_EQ(corner->resizeByMovingKnob(10, vector, d.flags), 10);
        EXPECT_NEAR(corner->yShiftExpMath(), d.smoothness, 1e-9);
    }
}

// Sides of 30 and 30.1 still count as a circle and give a plain radius of 30. The arc's centre is
// knob 3 at (15, -15.05). Seen from there, the corner's ends lie towards +y, angle pi / 2, and
// towards -x, angle pi.
TEST(Corner, ConvertsToACircularOrEllipticalArcAndPie)
{
    const auto circle = cornerIn(30, 30.1, 0, {0, 0});
    EXPECT_TRUE(circle->acceptsConvertToClass(CLVArc::staticGraphicClass()));
    EXPECT_TRUE(circle->acceptsConvertToClass(CLVPie::staticGraphicClass()));
    EXPECT_FALSE(circle->acceptsConvertToClass(CLVCorner::staticGraphicClass()));
    const CLVGraphic::GraphicList arcs = circle->convertToClass(CLVArc::staticGraphicClass());
    ASSERT_EQ(arcs.size(), 1u);
    const auto *arc = graphicOfKind<CLVArc>(arcs.front().get());
    ASSERT_TRUE(arc);
    expectNear(arc->centerArc(), {15, -15.05});
    EXPECT_NEAR(arc->radiusArc(), 30, 1e-12);
    EXPECT_NEAR(arc->startAngleArc(), kCornerPi / 2, 1e-12);
    EXPECT_NEAR(arc->endAngleArc(), kCornerPi, 1e-12);
    EXPECT_TRUE(arc->clockwiseArc());

    const auto ellipse = cornerIn(40, 20, 0, {0, 0});
    const CLVGraphic::GraphicList pies = ellipse->convertToClass(CLVPie::staticGraphicClass());
    ASSERT_EQ(pies.size(), 1u);
    const auto *pie = graphicOfKind<CLVPie>(pies.front().get());
    ASSERT_TRUE(pie);
    // For unequal sides the radius is the shorter side and the axes scale it: 20 * 2 = 40 and 20 *
    // 1 = 20.
    EXPECT_NEAR(pie->radiusArc(), 20, 1e-12);
    expectNear(pie->axesArc(), {2, 1});
    EXPECT_NEAR(pie->orientationArc(), kCornerPi / 2, 1e-12);
    EXPECT_NEAR(pie->startAngleArc(), normalizeAngle(-kCornerPi / 2), 1e-12);

    // A drag straight down gives a corner without width: nothing to convert.
    CLVCorner flat;
    flat.beginCornerCreation(nullptr, {10, 10});
    flat.cornerCreationTo({10, 50}, 0);
    // An empty list means that nothing was converted, so callers must check it before they take
    // the first graphic.
    EXPECT_TRUE(flat.convertToClass(CLVArc::staticGraphicClass()).empty());
}

// Both roles work on the corner itself, so what is set through one is read through the other.
// Setting the start point moves the whole corner and keeps its size: the start goes from (30, 10)
// to (0, 0), so the centre goes from (50, 20) to (20, 10) and knob 3 from (70, 10) to (40, 0).
TEST(Corner, AnswersTheDrawersAndTheExportsRolesAndFlipsInPlace)
{
    const auto corner = cornerIn(40, 20, 0, {50, 20});
    auto *page = corner->role<CornerShapeRole>();
    ASSERT_TRUE(page);
    page->setStartCornerArc({0, 0});
    expectNear(corner->startCornerArc(), {0, 0});
    expectNear(corner->centerRotatedRect(), {20, 10});
    auto *dxf = corner->role<DxfCornerExportRole>();
    ASSERT_TRUE(dxf);
    expectNear(dxf->cornerKnobPoint(), {40, 0});
    EXPECT_DOUBLE_EQ(dxf->yShiftExpMath(), 1);

    const std::shared_ptr<CLVGraphic> flipped = corner->flipWithFlipSpec(1);
    // The flip changes the corner and returns the same object, so a caller must not take the
    // result for a separate copy.
    EXPECT_EQ(flipped.get(), corner.get());
    EXPECT_EQ(&flipped->graphicClass(), &CLVCorner::staticGraphicClass());
}

} // namespace
} // namespace velloran
