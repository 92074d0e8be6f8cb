// The stars and the regular polygon's vertex knobs: counts, vertices, knob drags (the
// proportional drag from a vanished radius included), transforms and the stored keys.
#include "model/shapes/stellate/CLVStar.h"

#include "attributes/CLVArrow.h"
#include "foundation/Angles.h"
#include "model/graphic/GraphicKind.h"
#include "foundation/CLVAffineTrans.h"
#include "platform/PropertyList.h"
#include "foundation/PlaneGeometry.h"
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace velloran {
namespace {

Point onCircle(Point center, double radius, double degrees)
{
    const double a = radiansFromDegrees(degrees);
    return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
}

// Centred on (100, 100) and not on the origin, so that a calculation that leaves out the centre
// shows. The outline is built last, from the values just set; either radius may be 0, which the
// test of the vanished radius uses.
std::unique_ptr<CLVStar> starOf(Index points, double radius, double inside)
{
    auto star = std::make_unique<CLVStar>();
    star->setSidesStellate(points);
    star->setCenterStellate({100, 100});
    star->setRadiusStellate(radius);
    star->setInsideRadiusStellate(inside);
    star->bezCreate();
    return star;
}

TEST(Star, countsBelowFiveBecomeFourAndEveryOtherVertexIsANotch)
{
    const struct {
        Index asked;
        Index stored;
    } counts[] = {{3, 4}, {0, 4}, {-2, 4}, {5, 5}, {12, 12}};
    for (const auto &c : counts) {
        CLVStar star;
        star.setSidesStellate(c.asked);
        EXPECT_EQ(star.sidesStellate(), c.stored) << c.asked;
    }
    const std::unique_ptr<CLVStar> made = starOf(5, 100, 40);
    CLVStar &star = *made;
    // Knobs 9 .. 18, knob 10 the first notch on the inside radius.
    EXPECT_EQ(star.nKnobs(), 10);
    EXPECT_EQ(star.maxKnobIndex(), 19);
    EXPECT_NEAR(pointDistance(star.pointForKnob(10), {100, 100}), 40, 1e-9);
    // A star of 5 has 10 vertices 36 degrees apart, knob k standing for vertex k - 9. Knob 17 is
    // vertex 8, even and so on the outer radius, at 8 * 36 = 288 degrees; knob 18 is vertex 9, a
    // notch at 324.
    EXPECT_NEAR(pointDistance(star.pointForKnob(17), onCircle({100, 100}, 100, 288)), 0, 1e-9);
    EXPECT_NEAR(pointDistance(star.pointForKnob(18), onCircle({100, 100}, 40, 324)), 0, 1e-9);
    // A move, nine lines and the closing line and close.
    EXPECT_EQ(star.path().elementCount(), 12);
}

TEST(Star, knobDragsSetTheRadiiAndTurnTheStar)
{
    const Point center{100, 100};
    // The dragged knob sets its own radius, and its angle less the vertex's offset becomes the
    // start angle: notch 10 sits 36 degrees on, so 60 gives 60 - 36 = 24. Command scales the other
    // radius by the same ratio, 150 / 100 * 40 = 60 for the outer point and 20 / 40 * 100 = 50 for
    // the notch.
    const struct {
        const char *name;
        Index knob;
        double toRadius;
        double toDegrees;
        std::uint64_t flags;
        double outer, inside, startDegrees;
    } drags[] = {
        {"an outer point", 9, 150, 30, 0, 150, 40, 30},
        {"a notch turns the star back by half a period", 10, 70, 60, 0, 100, 70, 24},
        {"Command keeps the proportion", 9, 150, 0, kCommandKeyModifierFlag, 150, 60, 0},
        {"Command on a notch", 10, 20, 36, kCommandKeyModifierFlag, 50, 20, 0},
        {"Control keeps the angle", 9, 120, 45, kControlKeyModifierFlag, 120, 40, 0},
    };
    for (const auto &d : drags) {
        SCOPED_TRACE(d.name);
        const std::unique_ptr<CLVStar> made = starOf(5, 100, 40);
        CLVStar &star = *made;
        const Point from = star.pointForKnob(d.knob);
        Point vector = onCircle(center, d.toRadius, d.toDegrees) - from;
        // A copy of the request, since the drag rewrites vector.
        const Point asked = vector;
        EXPECT_EQ(star.resizeByMovingKnob(d.knob, vector, d.flags), d.knob);
        EXPECT_NEAR(star.radiusStellate(), d.outer, 1e-9);
        EXPECT_NEAR(star.insideRadiusStellate(), d.inside, 1e-9);
        EXPECT_NEAR(degreesFromRadians(star.startAngleStellate()), d.startDegrees, 1e-9);
        // The vector left is the movement made; without Control it is the one asked.
        EXPECT_NEAR(pointDistance(from + vector, star.pointForKnob(d.knob)), 0, 1e-9);
        // In the Control row the mouse goes to 45 degrees but the knob stays at 0, so the vector
        // comes back as (20, 0) and cannot equal the request.
        if (!(d.flags & kControlKeyModifierFlag)) {
            EXPECT_NEAR(pointDistance(vector, asked), 0, 1e-9);
        }
    }
}

// Scaling the other radius from a radius of 0 stored an infinite or undefined radius.
TEST(Star, aProportionalDragFromAVanishedRadiusChangesOnlyTheDraggedOne)
{
    // Knob 9 drags the outer radius from 0 and knob 10 the inside radius from 0, so both
    // directions of the scaling meet a ratio of 80 / 0.
    for (const Index knob : {Index(9), Index(10)}) {
        const std::unique_ptr<CLVStar> made = knob == 9 ? starOf(5, 0, 40) : starOf(5, 100, 0);
        CLVStar &star = *made;
        // With its radius at 0 the knob lies on the centre. The drag goes out along the angle its
        // vertex has in a star that starts at 0: 0 degrees for vertex 0, 36 for the first notch.
        const Point from = star.pointForKnob(knob);
        Point vector = onCircle({100, 100}, 80, knob == 9 ? 0 : 36) - from;
        star.resizeByMovingKnob(knob, vector, kCommandKeyModifierFlag);
        EXPECT_TRUE(std::isfinite(star.radiusStellate()));
        EXPECT_TRUE(std::isfinite(star.insideRadiusStellate()));
        // The dragged radius gets its 80; the other keeps its 40 or 100, as there is no proportion
        // to carry over.
        EXPECT_NEAR(knob == 9 ? star.radiusStellate() : star.insideRadiusStellate(), 80, 1e-9);
        EXPECT_NEAR(knob == 9 ? star.insideRadiusStellate() : star.radiusStellate(), knob == 9 ? 40 : 100, 1e-9);
    }
}

TEST(Star, aTurnAndScaleCarriesBothRadiiAndARebuildKeepsTheOutline)
{
    const std::unique_ptr<CLVStar> made = starOf(6, 50, 20);
    CLVStar &star = *made;
    // Each call acts before those already made, so a point is first taken to the origin by the
    // last translate, then doubled, turned and put back. That keeps the centre at (100, 100); in
    // the opposite order it would move.
    CLVAffineTrans turn;
    turn.translate(100, 100);
    turn.rotateByDegrees(90);
    turn.scale(2);
    turn.translate(-100, -100);
    star.transformGraphic(turn);
    EXPECT_NEAR(star.radiusStellate(), 100, 1e-9);
    EXPECT_NEAR(star.insideRadiusStellate(), 40, 1e-9);
    EXPECT_NEAR(degreesFromRadians(star.startAngleStellate()), 90, 1e-9);
    EXPECT_NEAR(pointDistance(star.centerStellate(), {100, 100}), 0, 1e-9);
    EXPECT_EQ(star.path().elementCount(), 14);
}

TEST(EquilateralPolygon, vertexKnobDragsTurnAndResizeThePolygon)
{
    const Point center{0, 0};
    // Knob 11 is vertex 2 of the hexagon, 2 * 60 = 120 degrees after the start angle, so a drag to
    // 150 leaves a start of 30. With Shift, 157 ends at the same 30. The radius becomes 80 in each
    // row, the Control row included.
    const struct {
        const char *name;
        double toDegrees;
        std::uint64_t flags;
        double startDegrees;
    } drags[] = {
        {"turned back by two steps", 150, 0, 30},
        {"Shift rounds to 15 degrees", 157, kShiftKeyModifierFlag, 30},
        {"Control keeps the angle", 150, kControlKeyModifierFlag, 0},
    };
    for (const auto &d : drags) {
        SCOPED_TRACE(d.name);
        CLVEquilateralPolygon hexagon;
        hexagon.setSidesStellate(6);
        hexagon.setRadiusStellate(50);
        hexagon.bezCreate();
        EXPECT_EQ(hexagon.maxKnobIndex(), 15);
        Point vector = onCircle(center, 80, d.toDegrees) - hexagon.pointForKnob(11);
        hexagon.resizeByMovingKnob(11, vector, d.flags);
        EXPECT_NEAR(hexagon.radiusStellate(), 80, 1e-9);
        EXPECT_NEAR(degreesFromRadians(hexagon.startAngleStellate()), d.startDegrees, 1e-9);
    }
}

TEST(EquilateralPolygon, flipsMapTheStartAngleAndKeepTheRest)
{
    // In these rows specs 1 and 2 mirror the angle: 30 becomes 180 - 30 = 150, or -30, which reads
    // as 330. Specs 3, 4 and 5 take 30 on by 90, -90 and 180 degrees. A start of 0 under spec 2
    // stays 0 and does not become 360.
    const struct {
        int spec;
        double fromDegrees;
        double toDegrees;
    } flips[] = {{1, 30, 150}, {2, 0, 0}, {2, 30, 330}, {3, 30, 120}, {4, 30, 300}, {5, 30, 210}};
    for (const auto &f : flips) {
        const std::unique_ptr<CLVStar> made = starOf(5, 100, 40);
        made->setStartAngleStellate(radiansFromDegrees(f.fromDegrees));
        made->bezCreate();
        ASSERT_TRUE(made->acceptsFlipWithFlipSpec(f.spec));
        (void)made->flipWithFlipSpec(f.spec);
        EXPECT_NEAR(degreesFromRadians(made->startAngleStellate()), f.toDegrees, 1e-9) << f.spec;
        EXPECT_EQ(made->centerStellate(), (Point{100, 100}));
        Point first[3];
        made->path().elementAt(0, first);
        // The outline has to begin at the flipped angle too, so the path must have gone along with
        // the stored value.
        EXPECT_NEAR(pointDistance(first[0], onCircle({100, 100}, 100, f.toDegrees)), 0, 1e-9);
    }
}

TEST(Star, storedKeysReadBackAndBadCountsKeepTheFormerOne)
{
    const std::unique_ptr<CLVStar> made = starOf(7, 100, 35);
    CLVStar &star = *made;
    // Set in radians but stored in degrees: the text is 90, and loading turns it back into kPi /
    // 2.
    star.setStartAngleStellate(radiansFromDegrees(90));
    const PlistDictionary stored = star.propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("StellateNumberSides")).toString(), QStringLiteral("7"));
    EXPECT_EQ(stored.value(QStringLiteral("StellateStartAngle")).toString(), QStringLiteral("90"));
    CLVStar read;
    read.loadPropertyListRepresentation(stored);
    read.bezCreate();
    EXPECT_EQ(read.sidesStellate(), 7);
    EXPECT_NEAR(read.startAngleStellate(), kPi / 2, 1e-12);
    EXPECT_NEAR(read.insideRadiusStellate(), 35, 1e-12);
    EXPECT_EQ(read.path().elementCount(), 16);

    // Values that a load must not take over: a count far too large, two texts that name numbers
    // but not finite ones, and one that is no number.
    const struct {
        const char *key;
        const char *text;
    } bad[] = {
        {"StellateNumberSides", "1000000000"},
        {"StellateRadius", "inf"},
        {"StellateInsideRadius", "nan"},
        {"StellateStartAngle", "a quarter"},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.key);
        PlistDictionary broken = stored;
        broken.insert(QString::fromLatin1(b.key), PlistValue::string(QString::fromLatin1(b.text)));
        // The star that reads starts with 9 points against the stored 7, so a count that was kept
        // can be told from one that was loaded. A bad entry under another key does not stop the 7
        // from being read.
        const std::unique_ptr<CLVStar> kept = starOf(9, 50, 10);
        kept->loadPropertyListRepresentation(broken);
        EXPECT_EQ(kept->sidesStellate(), QByteArray(b.key) == "StellateNumberSides" ? 9 : 7);
        EXPECT_TRUE(std::isfinite(kept->radiusStellate()));
        EXPECT_TRUE(std::isfinite(kept->insideRadiusStellate()));
        EXPECT_TRUE(std::isfinite(kept->startAngleStellate()));
    }
    // The read budget charges two elements a point.
    EXPECT_EQ(CLVStar::staticGraphicClass().storedPathElements(stored), 14u);
}

TEST(Stellate, convertsBetweenPolygonStarAndCrossStarKeepingItsCircle)
{
    auto hexagon = std::make_shared<CLVEquilateralPolygon>();
    hexagon->setSidesStellate(6);
    hexagon->setCenterStellate({40, 50});
    hexagon->setRadiusStellate(30);
    hexagon->setStartAngleStellate(0.5);
    hexagon->bezCreate();
    EXPECT_FALSE(hexagon->acceptsConvertToClass(CLVEquilateralPolygon::staticGraphicClass()));
    EXPECT_TRUE(hexagon->convertToClass(CLVEquilateralPolygon::staticGraphicClass()).empty());
    // The star keeps the 6 and gets an inside radius of 30 / 2 = 15. The cross star does not take
    // the 6 and comes out with 7 sides and an inside radius of 0.
    const struct {
        const CLVGraphicClass *target;
        Index sides;
        double inside;
    } rows[] = {{&CLVStar::staticGraphicClass(), 6, 15}, {&CLVCrossStar::staticGraphicClass(), 7, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.target->name);
        ASSERT_TRUE(hexagon->acceptsConvertToClass(*row.target));
        const CLVGraphic::GraphicList made = hexagon->convertToClass(*row.target);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(&made.front()->graphicClass(), row.target);
        const auto *stellate = made.front()->role<StellateDetailsRole>();
        ASSERT_NE(stellate, nullptr);
        EXPECT_EQ(stellate->sidesStellate(), row.sides);
        EXPECT_EQ(stellate->centerStellate(), (Point{40, 50}));
        EXPECT_DOUBLE_EQ(stellate->radiusStellate(), 30);
        EXPECT_DOUBLE_EQ(stellate->startAngleStellate(), 0.5);
        EXPECT_DOUBLE_EQ(stellate->insideRadiusStellate(), row.inside);
        // The cast to the polygon holds for both targets, since they derive from it. No bezCreate
        // is called here, so the conversion has to have built the outline.
        const auto drawn = std::dynamic_pointer_cast<CLVEquilateralPolygon>(made.front());
        ASSERT_NE(drawn, nullptr);
        EXPECT_FALSE(drawn->path().isEmpty());
    }
}

TEST(Stellate, halvingGivesARegularPolygonOnTheSameCircle)
{
    const std::unique_ptr<CLVStar> star = starOf(5, 100, 40);
    CLVEquilateralPolygon hexagon;
    hexagon.setSidesStellate(6);
    CLVEquilateralPolygon pentagon;
    EXPECT_FALSE(pentagon.acceptsHalveVertices());
    // A star of 5 has 10 vertices and halves to 5 sides, the hexagon to 3. The raw pointers borrow
    // from star and hexagon, which outlive the loop.
    const struct {
        CLVEquilateralPolygon *from;
        Index sides;
    } rows[] = {{star.get(), 5}, {&hexagon, 3}};
    for (const auto &row : rows) {
        ASSERT_TRUE(row.from->acceptsHalveVertices());
        const auto halved = std::dynamic_pointer_cast<CLVEquilateralPolygon>(row.from->halveVertices());
        ASSERT_NE(halved, nullptr);
        EXPECT_EQ(&halved->graphicClass(), &CLVEquilateralPolygon::staticGraphicClass());
        EXPECT_EQ(halved->sidesStellate(), row.sides);
        EXPECT_EQ(halved->centerStellate(), row.from->centerStellate());
        EXPECT_DOUBLE_EQ(halved->radiusStellate(), row.from->radiusStellate());
        EXPECT_EQ(halved->path().elementCount(), row.sides + 2);
    }
}

TEST(CrossStar, countsAndMethodsFollowTheirOwnRules)
{
    CLVCrossStar star;
    EXPECT_EQ(star.sidesStellate(), 7);
    // The even count 8 goes up to the next odd one, 9; a count as low as 2 is ignored and the
    // former 9 stays.
    star.setSidesStellate(8);
    EXPECT_EQ(star.sidesStellate(), 9);
    star.setSidesStellate(2);
    EXPECT_EQ(star.sidesStellate(), 9);
    // The current count gives the direction in which a count that is not allowed is passed over.
    // Across wants odd counts: 6 asked from 5 goes up to 7, asked from 9 down to 5, and 4 ends at
    // 5. Thirds passes over multiples of three: 9 asked from 7 becomes 10, from 11 it becomes 8.
    // With method 0 the 4 is taken as asked.
    const struct {
        std::int32_t method;
        Index current;
        Index requested;
        Index allowed;
    } requests[] = {
        {kCrossStarAcross, 5, 6, 7}, {kCrossStarAcross, 9, 6, 5}, {kCrossStarAcross, 9, 4, 5},
        {kCrossStarAcross, 9, 11, 11}, {kCrossStarThirds, 7, 9, 10}, {kCrossStarThirds, 11, 9, 8},
        {kCrossStarThirds, 7, 8, 8}, {0, 7, 4, 4},
    };
    for (const auto &r : requests) {
        star.setMethodCrossStar(r.method);
        star.setSidesStellate(r.current);
        EXPECT_EQ(star.allowedNSidesForRequestedNSides(r.requested), r.allowed) << r.method << " " << r.requested;
    }
    star.setSidesStellate(9);
    star.setMethodCrossStar(kCrossStarAlternate);
    // 9 + 1 = 10 is even, so Alternate goes on to 11, whereas Thirds accepts 9 - 1 = 8 at once.
    EXPECT_EQ(star.stepNSidesStellate(1), 11);
    star.setMethodCrossStar(kCrossStarThirds);
    EXPECT_EQ(star.stepNSidesStellate(-1), 8);
}

TEST(CrossStar, eachMethodJoinsTheVerticesInItsOrder)
{
    // Each order adds a fixed step and wraps at the number of sides. Across steps by (n - 1) / 2,
    // which is 3 for 7 sides: 0, 3, 6, then 9 - 7 = 2. Alternate steps by 2, and Thirds by 3 in
    // these rows. With 9 sides a step of 3 is back at vertex 0 after three vertices, so the order
    // has 3 entries and not 9.
    const struct {
        std::int32_t method;
        Index sides;
        std::vector<Index> order;
    } rows[] = {
        {kCrossStarAcross, 7, {0, 3, 6, 2, 5, 1, 4}},
        {kCrossStarAlternate, 7, {0, 2, 4, 6, 1, 3, 5}},
        {kCrossStarAcross, 11, {0, 5, 10, 4, 9, 3, 8, 2, 7, 1, 6}},
        {kCrossStarThirds, 11, {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8}},
        {kCrossStarThirds, 9, {0, 3, 6}},
    };
    for (const auto &row : rows) {
        CLVCrossStar star;
        star.setMethodCrossStar(row.method);
        star.setSidesStellate(row.sides);
        star.setRadiusStellate(10);
        EXPECT_EQ(star.vertexOrder(), row.order) << row.method << " " << row.sides;
        star.bezCreate();
        // The closing line and the close add 2 to the vertices visited, so the Thirds star of 9
        // has 3 + 2 = 5 elements.
        EXPECT_EQ(star.path().elementCount(), Index(row.order.size()) + 2);
    }
}

TEST(CrossStar, theMethodIsStoredByNameAndAnUnknownOneKeepsTheLoadedOutline)
{
    CLVCrossStar star;
    star.setMethodCrossStar(kCrossStarThirds);
    star.setRadiusStellate(30);
    star.bezCreate();
    PlistDictionary stored = star.propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("CrossStarMethod")).toString(), QStringLiteral("Thirds"));
    CLVCrossStar read;
    read.loadPropertyListRepresentation(stored);
    read.bezCreate();
    EXPECT_EQ(read.methodCrossStar(), kCrossStarThirds);
    EXPECT_EQ(read.path().elementCount(), star.path().elementCount());

    stored.insert(QStringLiteral("CrossStarMethod"), PlistValue::string(QStringLiteral("Sideways")));
    // The outline it holds (here the Across star of 7 drawn before) is left as it is.
    CLVCrossStar unknown;
    unknown.setRadiusStellate(30);
    unknown.bezCreate();
    const Index drawn = unknown.path().elementCount();
    unknown.loadPropertyListRepresentation(stored);
    // The load has left method 0, which names no order of vertices, so this rebuild must neither
    // empty nor redraw the path.
    unknown.bezCreate();
    EXPECT_EQ(unknown.methodCrossStar(), 0);
    EXPECT_EQ(unknown.path().elementCount(), drawn);
    EXPECT_EQ(methodCrossStarFromString(QStringLiteral("Sideways"), true), 0);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

TEST(Star, naturalSizeSnappingLinesAndFillet)
{
    const std::unique_ptr<CLVStar> made = starOf(5, 100, 30);
    CLVStar &star = *made;
    // Natural size halves the outer radius inside; the current properties put 30 back.
    const std::optional<PlistDictionary> natural = star.naturalProperties();
    // Fetched before anything is overlaid, because it has to hold the 30 that the natural size
    // replaces.
    const std::optional<PlistDictionary> current = star.currentNaturalProperties();
    ASSERT_TRUE(natural && current);
    EXPECT_EQ(natural->value(QStringLiteral("StellateInsideRadius")).toString(), QStringLiteral("50.000000"));
    star.overlayProperties(*natural);
    EXPECT_DOUBLE_EQ(star.insideRadiusStellate(), 50);
    // Element 1 ends at vertex 1, the first notch. No bezCreate stands between, so
    // overlayProperties has to rebuild the outline itself.
    EXPECT_NEAR(pointDistance(star.path().elementPoints(1)[0], {100, 100}), 50, 1e-9);
    star.overlayProperties(*current);
    EXPECT_DOUBLE_EQ(star.insideRadiusStellate(), 30);

    // Every side is a snapping line, the last running from vertex 2n - 1 back to vertex 0; the
    // centre is the last snapping point.
    EXPECT_EQ(star.nSnappingLines(), 10);
    Point a, b;
    // On the closing side a receives vertex 0 and b vertex 9; on side 3, a is vertex 3 and b the
    // next one.
    star.snappingLineAtIndex(9, &a, &b);
    EXPECT_LT(pointDistance(a, star.apexStar(0)), 1e-9);
    EXPECT_LT(pointDistance(b, star.apexStar(9)), 1e-9);
    star.snappingLineAtIndex(3, &a, &b);
    EXPECT_LT(pointDistance(a, star.apexStar(3)), 1e-9);
    EXPECT_LT(pointDistance(b, star.apexStar(4)), 1e-9);
    EXPECT_EQ(star.snappingPointAtIndex(star.nSnappingPoints() - 1), (Point{100, 100}));

    // A fillet rounds every corner into a new closed path.
    ASSERT_TRUE(star.acceptsFillet());
    const CLVGraphic::GraphicList filleted = star.filletWithRadius(3, 0, false);
    ASSERT_EQ(filleted.size(), 1u);
    const auto *rounded = graphicOfKind<CLVBezier>(filleted.front().get());
    ASSERT_NE(rounded, nullptr);
    EXPECT_GT(rounded->path().elementCount(), star.path().elementCount());
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

TEST(Stellate, reversingKeepsThroughRebuildsAndMovesALoneArrow)
{
    // The outline's turning sense: the signed area of its vertices.
    const auto turning = [](const BezierPath &path) {
        // The sum of cross products is twice the signed area; it is left undivided because the
        // tests use its sign alone.
        double area = 0;
        Point previous = path.elementPoints(0)[0];
        for (Index i = 1; i < path.elementCount(); ++i) {
            const std::span<const Point> points = path.elementPoints(i);
            // The close has no points and ends the sum. The closing line before it has already
            // brought previous back to the first vertex, so the last side is counted.
            if (points.empty())
                break;
            area += previous.x * points.back().y - points.back().x * previous.y;
            previous = points.back();
        }
        return area;
    };
    auto star = std::make_shared<CLVStar>();
    star->setSidesStellate(5);
    star->setCenterStellate({100, 100});
    star->setRadiusStellate(100);
    star->setInsideRadiusStellate(40);
    star->bezCreate();
    const double forwards = turning(star->path());
    PlistDictionary front;
    front.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    star->setArrow(std::make_shared<const CLVArrow>(front));
    ASSERT_TRUE(star->arrow()->arrowAtFrontEnd());
    // reversePath works in place and returns the same shared graphic. The former front end is the
    // back of the reversed path, so the arrow's flag has to change ends with it.
    EXPECT_EQ(star->reversePath(), star);
    EXPECT_TRUE(star->reversedPath());
    EXPECT_TRUE(star->arrow()->arrowAtBackEnd());
    EXPECT_FALSE(star->arrow()->arrowAtFrontEnd());
    // A rebuild (after a drag, a load or an undo) keeps the outline running the other way.
    star->bezCreate();
    // A negative product means opposite signs, so the test does not depend on which way the star
    // runs at first.
    EXPECT_LT(turning(star->path()) * forwards, 0);
    // The second reversal restores flag and direction. No bezCreate follows, so reversePath has to
    // update the path as well as the flag.
    star->reversePath();
    EXPECT_FALSE(star->reversedPath());
    EXPECT_GT(turning(star->path()) * forwards, 0);
}

} // namespace
} // namespace velloran
