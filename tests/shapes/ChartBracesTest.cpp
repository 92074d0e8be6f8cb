// The braces: outlines in each direction, the three knobs with their limits and snapping, flips,
// the details drawer's parameters, snapping lines and points, and the stored form.
#include "model/chart/CLVBrace.h"

#include "model/graphic/GraphicKind.h"
#include "support/FakeGridPair.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace velloran {
namespace {

template <class Kind>
std::shared_ptr<Kind> brace(const Rect &frame, double tip = CLVBrace::kDefaultTip)
{
    auto shape = std::make_shared<Kind>();
    shape->setTipBraceFraction(tip);
    shape->bezCreateWithRect(frame);
    shape->invalidateBounds();
    return shape;
}

// The element kinds and every point, control points included.
struct BraceOutline {
    std::vector<PathElement> kinds;
    std::vector<Point> points;
};

BraceOutline braceOutlineOf(const BezierPath &path)
{
    BraceOutline outline;
    for (Index i = 0; i < path.elementCount(); ++i) {
        outline.kinds.push_back(path.elementAt(i));
        for (const Point &p : path.elementPoints(i))
            outline.points.push_back(p);
    }
    return outline;
}

void expectBracePoints(const std::vector<Point> &actual, const std::vector<Point> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

Point dragBraceKnobTo(CLVGraphic &shape, Index knob, Point to, std::uint64_t flags = 0)
{
    Point vector = to - shape.pointForKnob(knob);
    (void)shape.resizeByMovingKnob(knob, vector, flags);
    return vector;
}

Point swapped(Point p)
{
    return {p.y, p.x};
}

// The default Down brace in 200 by 100: rt = rc = 10, arms to y 80, spine at 90, tip (100, 100);
// each cubic as its two controls, then its end.
const std::vector<Point> kDefaultDownBrace{
    {0, 0},
    {0, 80.0 / 3}, {0, 160.0 / 3}, {0, 80},              // arm, controls at the thirds
    {0, 90}, {10, 90}, {10, 90},                         // corner
    {110.0 / 3, 90}, {110.0 / 3, 90}, {90, 90},          // inner run, both controls at one third
    {90, 90}, {100, 90}, {100, 100},                     // into the tip
    {100, 90}, {110, 90}, {110, 90},                     // out of it
    {410.0 / 3, 90}, {410.0 / 3, 90}, {190, 90},         // inner run
    {190, 90}, {200, 90}, {200, 80},                     // corner
    {200, 160.0 / 3}, {200, 80.0 / 3}, {200, 0},         // arm
};

TEST(BraceOutlines, eachDirectionBuildsItsOpenOutline)
{
    struct Row {
        const char *name;
        std::function<std::shared_ptr<CLVBrace>()> make;
        std::vector<Point> points;
    };
    std::vector<Point> right;
    std::vector<Point> up;
    std::vector<Point> left;
    for (const Point &p : kDefaultDownBrace) {
        right.push_back(swapped(p));
        up.push_back({p.x, 100 - p.y});
        left.push_back({100 - p.y, p.x});
    }
    const std::vector<Row> rows{
        {"default Down brace in 200 by 100", [] { return brace<CLVDownBrace>({0, 0, 200, 100}); }, kDefaultDownBrace},
        {"Up brace mirrors it top to bottom", [] { return brace<CLVUpBrace>({0, 0, 200, 100}); }, up},
        {"Right brace runs down the height", [] { return brace<CLVRightBrace>({0, 0, 100, 200}); }, right},
        {"Left brace from the top-right corner", [] { return brace<CLVLeftBrace>({0, 0, 100, 200}); }, left},
        // Tip 0: no tip and no corner radius, so no curves; the first inner run has no length.
        {"tip 0 leaves arms and inner runs",
         [] { return brace<CLVDownBrace>({0, 0, 200, 100}, 0); },
         {{0, 0}, {0, 100.0 / 3}, {0, 200.0 / 3}, {0, 100}, {0, 100}, {0, 100}, {0, 100},
          {200.0 / 3, 100}, {200.0 / 3, 100}, {200, 100}, {200, 200.0 / 3}, {200, 100.0 / 3}, {200, 0}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVBrace> shape = row.make();
        const BraceOutline outline = braceOutlineOf(shape->bezPath());
        expectBracePoints(outline.points, row.points);
        // Open: a move, then cubics only, and no close.
        EXPECT_EQ(outline.kinds.front(), PathElement::MoveTo);
        EXPECT_EQ(std::count(outline.kinds.begin(), outline.kinds.end(), PathElement::CurveTo),
                  Index(outline.kinds.size()) - 1);
        EXPECT_EQ(shape->bezPath().miterLimit(), 30);
    }
}

TEST(BraceOutlines, radiiFollowTheTipAndTheFractions)
{
    const struct {
        const char *name;
        double tip, approach, radius;
        Size extents;
        double rt, rc;
    } rows[] = {
        {"default in 200 by 100", 0.5, 0.9, 0.1, {200, 100}, 10, 10},
        {"tip at the end: no tip, no corner", 1, 0.9, 0.1, {200, 100}, 0, 0},
        {"a short length limits both", 0.5, 0.9, 0.1, {30, 100}, 10, 5},
        {"a radius fraction under the approach rounds the tip by it", 0.5, 0.5, 0.8, {400, 100}, 20, 50},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const BraceRadii radii = CLVBrace::braceRadii(row.tip, row.approach, row.radius, row.extents);
        EXPECT_DOUBLE_EQ(radii.tip, row.rt);
        EXPECT_DOUBLE_EQ(radii.corner, row.rc);
    }
}

TEST(BraceKnobs, knobPointsAndTheirDragsWithinTheBracesReach)
{
    auto down = brace<CLVDownBrace>({0, 0, 200, 100});
    EXPECT_EQ(down->pointForKnob(9), (Point{100, 100}));
    EXPECT_EQ(down->pointForKnob(10), (Point{150, 90}));
    EXPECT_NEAR(down->pointForKnob(11).x, 10, 1e-12);
    EXPECT_NEAR(down->pointForKnob(11).y, 80, 1e-12);
    EXPECT_EQ(down->pointForKnob(12), (Point{0, 0}));

    // Past the middle the tip stops at L - ((1 - app) + rad) D = 180, before it at 20; the drag
    // hands back the knob's real move.
    EXPECT_EQ(dragBraceKnobTo(*down, 9, {195, 60}), (Point{80, 0}));
    EXPECT_DOUBLE_EQ(down->tipBraceFraction(), 0.9);
    EXPECT_EQ(down->currentBraceParameter(), 0);
    dragBraceKnobTo(*down, 9, {5, 100});
    EXPECT_DOUBLE_EQ(down->tipBraceFraction(), 0.1);

    // The side: its depth fraction, kept short of the far side by the corner.
    auto side = brace<CLVDownBrace>({0, 0, 200, 100});
    dragBraceKnobTo(*side, 10, {150, 60});
    EXPECT_DOUBLE_EQ(side->approachBraceFraction(), 0.6);
    EXPECT_EQ(side->currentBraceParameter(), 1);
    // Shallower than the corner leaves room for stops at the radius; deeper reaches the far side.
    dragBraceKnobTo(*side, 10, {150, 5});
    EXPECT_DOUBLE_EQ(side->approachBraceFraction(), 0.1);
    dragBraceKnobTo(*side, 10, {150, 140});
    EXPECT_DOUBLE_EQ(side->approachBraceFraction(), 1);

    // The radius, measured up from the spine; kept within the approach.
    auto radius = brace<CLVDownBrace>({0, 0, 200, 100});
    dragBraceKnobTo(*radius, 11, {10, 70});
    EXPECT_DOUBLE_EQ(radius->radiusBraceFraction(), 0.2);
    EXPECT_EQ(radius->currentBraceParameter(), 2);
    dragBraceKnobTo(*radius, 11, {10, 100});
    EXPECT_DOUBLE_EQ(radius->radiusBraceFraction(), 0);

    // A right brace reads its tip along the height and its depth across the width.
    auto right = brace<CLVRightBrace>({0, 0, 100, 200});
    dragBraceKnobTo(*right, 9, {100, 60});
    EXPECT_DOUBLE_EQ(right->tipBraceFraction(), 0.3);
}

TEST(BraceKnobs, aCornerWiderThanTheRoomBesideTheTipShrinksBeforeTheApproach)
{
    // m L = 20 against a corner of rad D = 50: the radius becomes m L / (2 D) first.
    auto shape = brace<CLVDownBrace>({0, 0, 200, 100}, 0.1);
    shape->setRadiusBraceFraction(0.5);
    shape->setParameterValueWithIndex(0.95, 1);
    EXPECT_DOUBLE_EQ(shape->radiusBraceFraction(), 0.1);
    // 1 - min(20 - 10, 100 - 50, 5) / 100.
    EXPECT_DOUBLE_EQ(shape->approachBraceFraction(), 0.95);
    shape->setParameterValueWithIndex(0.2, 1);
    EXPECT_DOUBLE_EQ(shape->approachBraceFraction(), 0.9);
    // Indexes outside the three change nothing and read 0.
    shape->setParameterValueWithIndex(0.7, 3);
    EXPECT_EQ(shape->parameterValueWithIndex(3), 0);
    EXPECT_TRUE(shape->parameterNameWithIndex(-1).isEmpty());
    EXPECT_EQ(shape->parameterNameWithIndex(2), QStringLiteral("Radius"));
}

TEST(BraceKnobs, tipAndSideSnapThroughTheGridPairTheRadiusDoesNot)
{
    test::FakeGridPair grid;
    grid.gridSpacing = 25;
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    controller.grid = &grid;
    auto shape = brace<CLVDownBrace>({0, 0, 200, 100});
    shape->copyControllerTriad(&controller, nullptr);
    dragBraceKnobTo(*shape, 9, {62, 100});
    EXPECT_DOUBLE_EQ(shape->tipBraceFraction(), 0.25);
    ASSERT_EQ(grid.calls.size(), 1u);
    EXPECT_EQ(grid.calls[0].fromPoint, (Point{100, 100}));
    dragBraceKnobTo(*shape, 11, {10, 72});
    EXPECT_EQ(grid.calls.size(), 1u);
    EXPECT_DOUBLE_EQ(shape->radiusBraceFraction(), 0.18);
}

TEST(BraceKnobs, aFrameWithoutExtentKeepsTheParameters)
{
    auto flat = brace<CLVDownBrace>({10, 10, 0, 50}, 0.4);
    dragBraceKnobTo(*flat, 9, {40, 60});
    EXPECT_EQ(flat->tipBraceFraction(), 0.4);
    auto thin = brace<CLVDownBrace>({10, 10, 100, 0});
    dragBraceKnobTo(*thin, 10, {60, 30});
    dragBraceKnobTo(*thin, 11, {20, 40});
    EXPECT_EQ(thin->approachBraceFraction(), 0.9);
    EXPECT_EQ(thin->radiusBraceFraction(), 0.1);
    for (const Point &p : braceOutlineOf(thin->bezPath()).points)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(BraceKnobs, onlyTheRightBraceFitsItsRadiiToAResizedFrame)
{
    // Radius 90 and depth beyond the spine 80 overfill a width of 100: both fractions go to 0.5;
    // then the tip's room m H = 5 is less than r + t = 100, so the radius takes half of it.
    auto right = brace<CLVRightBrace>({0, 0, 100, 10});
    right->setRadiusBraceFraction(0.9);
    right->setApproachBraceFraction(0.2);
    right->checkAndFixRadiiWithBounds({0, 0, 100, 10});
    EXPECT_DOUBLE_EQ(right->radiusBraceFraction(), 5.0 / 200);
    EXPECT_DOUBLE_EQ(right->approachBraceFraction(), 1 - 5.0 / 200);
    auto down = brace<CLVDownBrace>({0, 0, 100, 10});
    down->setRadiusBraceFraction(0.9);
    down->checkAndFixRadiiWithBounds({0, 0, 10, 100});
    EXPECT_EQ(down->radiusBraceFraction(), 0.9);
}

TEST(BraceFlips, eachDirectionFlipsIntoItsTableAndRefusesTheMirrorAlongItsLength)
{
    const struct {
        const char *name;
        std::function<std::shared_ptr<CLVBrace>()> make;
        const char *flips[5];
    } rows[] = {
        {"Down", [] { return brace<CLVDownBrace>({0, 0, 100, 40}); },
         {nullptr, "CLVUpBrace", "CLVLeftBrace", "CLVRightBrace", "CLVUpBrace"}},
        {"Up", [] { return brace<CLVUpBrace>({0, 0, 100, 40}); },
         {nullptr, "CLVDownBrace", "CLVRightBrace", "CLVLeftBrace", "CLVDownBrace"}},
        {"Left", [] { return brace<CLVLeftBrace>({0, 0, 40, 100}); },
         {"CLVRightBrace", nullptr, "CLVUpBrace", "CLVDownBrace", "CLVRightBrace"}},
        {"Right", [] { return brace<CLVRightBrace>({0, 0, 40, 100}); },
         {"CLVLeftBrace", nullptr, "CLVDownBrace", "CLVUpBrace", "CLVLeftBrace"}},
    };
    for (const auto &row : rows) {
        for (int spec = 1; spec <= 5; ++spec) {
            SCOPED_TRACE(std::string(row.name) + " flip " + std::to_string(spec));
            const std::shared_ptr<CLVBrace> shape = row.make();
            const char *expected = row.flips[spec - 1];
            EXPECT_EQ(shape->acceptsFlipWithFlipSpec(spec), expected != nullptr);
            const std::shared_ptr<CLVGraphic> flipped = shape->flipWithFlipSpec(spec);
            if (!expected) {
                EXPECT_EQ(flipped.get(), shape.get());
                continue;
            }
            EXPECT_EQ(flipped->graphicClass().className(), QString::fromLatin1(expected));
        }
    }
    // A flip keeps the tip and approach; radius and miter are a new brace's.
    auto shape = brace<CLVDownBrace>({0, 0, 100, 40}, 0.3);
    shape->setApproachBraceFraction(0.7);
    shape->setRadiusBraceFraction(0.05);
    shape->setMiterLimitBraceDegrees(12);
    shape->setCurrentBraceParameter(2);
    const std::shared_ptr<CLVGraphic> turned = shape->flipWithFlipSpec(3);
    auto *flipped = graphicOfKind<CLVBrace>(turned.get());
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped->tipBraceFraction(), 0.3);
    EXPECT_EQ(flipped->approachBraceFraction(), 0.7);
    EXPECT_EQ(flipped->radiusBraceFraction(), 0.1);
    EXPECT_EQ(flipped->miterLimitBraceDegrees(), 30);
    EXPECT_EQ(flipped->hiddenBounds(), (Rect{30, -30, 40, 100}));
    EXPECT_EQ(flipped->orientationGraphic(), kChartLeftOrientAngle);
    // A copy keeps all four fractions and starts at the tip.
    const std::shared_ptr<CLVGraphic> copied = shape->copyWithZone();
    auto *copy = graphicOfKind<CLVBrace>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->radiusBraceFraction(), 0.05);
    EXPECT_EQ(copy->miterLimitBraceDegrees(), 12);
    EXPECT_EQ(copy->currentBraceParameter(), 0);
}

TEST(BraceSnapping, linesPointsAndGuidesOfTheDefaultDownBrace)
{
    auto shape = brace<CLVDownBrace>({0, 0, 200, 100});
    ASSERT_EQ(shape->nSnappingLines(), 6);
    Point a;
    Point b;
    shape->snappingLineAtIndex(4, &a, &b);
    EXPECT_EQ(a, (Point{0, 90}));
    EXPECT_EQ(b, (Point{200, 90}));
    shape->snappingLineAtIndex(5, &a, &b);
    EXPECT_EQ(a, (Point{100, 90}));
    EXPECT_EQ(b, (Point{100, 100}));
    shape->snappingLineAtIndex(9, &a, &b);
    EXPECT_EQ(a, (Point{0, 0}));
    EXPECT_EQ(b, (Point{200, 0}));

    EXPECT_EQ(shape->snappingPointAtIndex(0), (Point{0, 0}));
    EXPECT_EQ(shape->snappingPointAtIndex(1), (Point{200, 0}));
    EXPECT_EQ(shape->snappingPointAtIndex(2), (Point{100, 100}));
    Point found;
    EXPECT_DOUBLE_EQ(shape->bestDistanceFromPoint({190, 3}, &found, {}, nullptr), std::hypot(10, 3));
    EXPECT_EQ(found, (Point{200, 0}));
    EXPECT_EQ(shape->bestDistanceFromPoint({190, 3}, &found, {}, shape.get()), 1000000);

    EXPECT_EQ(shape->guidelinePoints(), 3);
    EXPECT_EQ(shape->guideLinePointWithIndex(0, nullptr), (Point{100, 100}));
    EXPECT_EQ(shape->guideLinePointWithIndex(2, nullptr), (Point{200, 0}));
    EXPECT_EQ(shape->snapFoundWithIndex(1), 3);
    EXPECT_EQ(shape->snapFoundWithIndex(0), 1);
}

TEST(BraceStoredForm, theFourFractionsRoundTripAndAMissingRadiusTakesTheApproach)
{
    auto shape = brace<CLVUpBrace>({0, 0, 100, 40}, 0.3);
    shape->setApproachBraceFraction(0.7);
    shape->setRadiusBraceFraction(0.05);
    shape->setMiterLimitBraceDegrees(45);
    PlistDictionary stored = shape->propertyListWith(ArchiveWriting{});
    EXPECT_EQ(stored.value(QStringLiteral("TipBraceFraction")).toString(), QStringLiteral("0.3"));
    EXPECT_EQ(stored.value(QStringLiteral("MiterBraceDegrees")).toString(), QStringLiteral("45"));
    CLVUpBrace loaded;
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(loaded.tipBraceFraction(), 0.3);
    EXPECT_EQ(loaded.approachBraceFraction(), 0.7);
    EXPECT_EQ(loaded.radiusBraceFraction(), 0.05);
    EXPECT_EQ(loaded.miterLimitBraceDegrees(), 45);

    // Read as written, unclamped; without a radius the approach serves.
    stored.remove(QStringLiteral("RadiusBraceFraction"));
    stored.insert(QStringLiteral("ApproachBraceFraction"), PlistValue::string(QStringLiteral("1.4")));
    CLVUpBrace older;
    older.loadPropertyListRepresentation(stored);
    EXPECT_EQ(older.approachBraceFraction(), 1.4);
    EXPECT_EQ(older.radiusBraceFraction(), 1.4);
}

} // namespace
} // namespace velloran
