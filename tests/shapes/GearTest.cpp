// The gears: tooth tops and valleys by the rise and fall fractions, the three handles and the
// focus with their clamps, the verified parameters and the stored keys.
#include "model/shapes/stellate/CLVGear.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace velloran {
namespace {

// Builds small gears of known size and checks them through what they report: outline points, knob
// positions, fractions and stored text. gearOf sets the teeth and radii first and calls bezCreate
// last, so the returned gear already has its outline; a test that changes a property and then
// reads the path calls bezCreate again. With 8 teeth a period is 45 degrees, which keeps the
// expected angles easy to work out. The expected numbers rest on the default fractions, 0.25 for
// the fall and 0.75 for the rise.
template <typename Gear>
std::unique_ptr<Gear> gearOf(Index teeth, double radius, double inside)
{
    auto gear = std::make_unique<Gear>();
    gear->setSidesStellate(teeth);
    gear->setRadiusStellate(radius);
    gear->setInsideRadiusStellate(inside);
    gear->bezCreate();
    return gear;
}

// The on-path points of the outline, the closing ones left out.
std::vector<Point> outlinePoints(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        switch (path.elementAt(i, p)) {
        case PathElement::MoveTo:
        case PathElement::LineTo:
            points.push_back(p[0]);
            break;
        case PathElement::CurveTo:
            points.push_back(p[2]);
            break;
        default:
            break;
        }
    }
    return points;
}

TEST(Gear, valleysRunFromFallToRiseAndTopsFromRiseToTheNextFall)
{
    const auto gear = gearOf<CLVGearStellate>(8, 100, 60);
    // Every point is on one of the radii; the valley points lie from 0.25 to 0.75 of a period.
    int valley = 0;
    for (const Point p : outlinePoints(gear->path())) {
        const double d = pointDistance({0, 0}, p);
        // The nudge of 1e-6 degrees keeps an angle that rounding left just short of a period's end
        // from reading as nearly a whole period instead of 0. It shifts the fraction by about
        // 2e-8, well inside the tolerance below.
        const double inPeriod = std::fmod(degreesFromRadians(angleOfVector(p.x, p.y)) + 1e-6, 45.0) / 45.0;
        if (std::abs(d - 60) < 1e-6) {
            ++valley;
            EXPECT_GE(inPeriod, 0.25 - 1e-6);
            EXPECT_LE(inPeriod, 0.75 + 1e-6);
        } else {
            EXPECT_NEAR(d, 100, 1e-6);
        }
    }
    // Two valley corners for each of 8 teeth make 16, and further points along the arcs may raise
    // the count. Without this check the loop could pass with no valley found at all.
    EXPECT_GE(valley, 16);
    EXPECT_TRUE(gear->acceptsInsideRadius());
    EXPECT_FALSE(gear->acceptsFillet());

    // The straight gear: four chords a tooth, symmetric when fall + rise is 1.
    const auto straight = gearOf<CLVStraightGearStellate>(8, 100, 60);
    EXPECT_FALSE(straight->path().hasCurves());
    // The move, 32 corners and the move a close leaves behind.
    EXPECT_EQ(outlinePoints(straight->path()).size(), 34u);
    EXPECT_TRUE(straight->acceptsFillet());
    // A fraction times 45 degrees gives the angle: 0.25 gives 11.25 and 0.75 gives 33.75, equally
    // far from the valley's middle at 22.5.
    const Point fallTop = straight->control1GearPoint();
    const Point riseTop = straight->control3GearPoint();
    EXPECT_NEAR(degreesFromRadians(angleOfVector(fallTop.x, fallTop.y)), 11.25, 1e-9);
    EXPECT_NEAR(degreesFromRadians(angleOfVector(riseTop.x, riseTop.y)), 33.75, 1e-9);

    // A focus gear whose focus sits on the centre draws the arc gear.
    const auto focused = gearOf<CLVFocusGearStellate>(8, 100, 60);
    focused->setFocusRadiusFraction(0);
    focused->bezCreate();
    // Joins of zero length leave repeated points; compare the distinct ones.
    const auto distinct = [](std::vector<Point> points) {
        // std::unique compares neighbours only, so a return to the starting point at the end of an
        // outline stays in the list.
        points.erase(std::unique(points.begin(), points.end(), [](Point p, Point q) { return pointDistance(p, q) < 1e-6; }),
                     points.end());
        return points;
    };
    const std::vector<Point> a = distinct(outlinePoints(gear->path()));
    const std::vector<Point> b = distinct(outlinePoints(focused->path()));
    // Stops the test on a mismatch, because the loop indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_LT(pointDistance(a[i], b[i]), 1e-6) << i;
}

TEST(Gear, handleDragsKeepTheFractionsApartAndInRange)
{
    // Places a target in periods of an 8-tooth gear centred on the origin with start angle 0: 0.5
    // is 22.5 degrees, and values below 0 or above 1 fall in a neighbouring period.
    const auto onCircle = [](double radius, double periods) {
        const double a = periods * kTwoPi / 8;
        return Point{radius * std::cos(a), radius * std::sin(a)};
    };
    // Under a drag the fractions stay 0.01 apart: rise pulled to 0.1 stops at 0.25 + 0.01 = 0.26,
    // and fall pulled to 0.9 stops at 0.75 - 0.01 = 0.74. A drag to 1.2 is held at 0.99, not
    // wrapped round to 0.2. The second knob also sets the inside radius from its distance to the
    // centre, hence 40 and 70; the third leaves it at 60.
    const struct {
        const char *name;
        Index knob;
        Point to;
        double fall, rise, inside;
    } drags[] = {
        {"rise below fall", kGearControl3Knob, onCircle(100, 0.1), 0.25, 0.26, 60},
        {"rise past the period", kGearControl3Knob, onCircle(100, 1.2), 0.25, 0.99, 60},
        {"fall before the start", kGearControl2Knob, onCircle(40, -0.3), 0.01, 0.75, 40},
        {"fall past rise", kGearControl2Knob, onCircle(70, 0.9), 0.74, 0.75, 70},
    };
    for (const auto &d : drags) {
        SCOPED_TRACE(d.name);
        // A fresh gear for each row keeps one clamped fraction from becoming the limit of the next
        // drag.
        const auto gear = gearOf<CLVGearStellate>(8, 100, 60);
        // resizeByMovingKnob takes a movement, not a position, so the knob's present place is
        // subtracted from the target.
        Point vector = d.to - gear->pointForKnob(d.knob);
        gear->resizeByMovingKnob(d.knob, vector, 0);
        EXPECT_NEAR(gear->gearFallFraction(), d.fall, 1e-9);
        EXPECT_NEAR(gear->gearRiseFraction(), d.rise, 1e-9);
        EXPECT_NEAR(gear->insideRadiusStellate(), d.inside, 1e-9);
    }
    // The outer handle turns and sizes the gear.
    const auto gear = gearOf<CLVGearStellate>(8, 100, 60);
    Point vector = onCircle(150, 0.5) - gear->pointForKnob(kGearControl1Knob);
    gear->resizeByMovingKnob(kGearControl1Knob, vector, 0);
    EXPECT_NEAR(gear->radiusStellate(), 150, 1e-9);
    EXPECT_NEAR(degreesFromRadians(gear->startAngleStellate()), 22.5, 1e-9);
    // The focus: at most 2.2 radii out, and nothing at a vanished radius.
    const auto focus = gearOf<CLVFocusGearStellate>(8, 100, 60);
    // The focus starts 0.25 of the radius out, 25 here, so a move of 500 ends far past the limit
    // of 220 whatever its starting direction.
    vector = {500, 0};
    focus->resizeByMovingKnob(kGearFocusKnob, vector, 0);
    EXPECT_NEAR(focus->focusRadiusFraction(), 2.2, 1e-12);
    const auto flat = gearOf<CLVFocusGearStellate>(8, 0, 0);
    // The focus distance is kept as a share of the radius, which a radius of 0 cannot express. The
    // call writes a zero movement back into vector and leaves the fraction at its default.
    vector = {10, 10};
    flat->resizeByMovingKnob(kGearFocusKnob, vector, 0);
    EXPECT_EQ(vector, (Point{0, 0}));
    EXPECT_DOUBLE_EQ(flat->focusRadiusFraction(), 0.25);
    EXPECT_EQ(focus->maxKnobIndex(), 13);
    EXPECT_EQ(gear->maxKnobIndex(), 12);
}

TEST(Gear, riseAndFallAreVerifiedAndStored)
{
    CLVGearStellate gear;
    // verifyValue keeps the same 0.01 gap to the other fraction as a drag does, but its outer
    // limits are 0 and 1 instead of 0.01 and 0.99.
    EXPECT_DOUBLE_EQ(gear.verifyValue(0.9, QStringLiteral("Fall")), 0.74);
    EXPECT_DOUBLE_EQ(gear.verifyValue(1.5, QStringLiteral("Rise")), 1);
    EXPECT_DOUBLE_EQ(gear.verifyValue(-1, QStringLiteral("Fall")), 0);
    // The limit still comes from the fall of 0.25: verifyValue returns the corrected number
    // without storing it, or the 0 from the call above would have let 0.1 through.
    EXPECT_DOUBLE_EQ(gear.verifyValue(0.1, QStringLiteral("Rise")), 0.26);
    EXPECT_DOUBLE_EQ(gear.verifyValue(7, QStringLiteral("Start Angle")), 7);
    EXPECT_EQ(CLVFocusStraightGearStellate().stellateParameterNameStrings().join(u','),
              QStringLiteral("Start Angle,Rise,Fall,Focus Angle,Focus Radius"));

    const auto focus = gearOf<CLVFocusStraightGearStellate>(6, 80, 50);
    focus->setGearFallFraction(0.3);
    focus->setFocusAngleFraction(0.5);
    const PlistDictionary stored = focus->propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("GearFallFraction")).toString(), QStringLiteral("0.3"));
    // The stored value is the fraction as it was set, not an angle in degrees, whatever the key
    // suggests.
    EXPECT_EQ(stored.value(QStringLiteral("FocusAngleDegreesFreeStellate")).toString(), QStringLiteral("0.5"));
    CLVFocusStraightGearStellate read;
    PlistDictionary edited = stored;
    // A rise that is not a number falls back to the default 0.75 on its own; the fall and the
    // focus angle beside it are still read.
    edited.insert(QStringLiteral("GearRiseFraction"), PlistValue::string(QStringLiteral("nan")));
    read.loadPropertyListRepresentation(edited);
    read.bezCreate();
    EXPECT_DOUBLE_EQ(read.gearFallFraction(), 0.3);
    EXPECT_DOUBLE_EQ(read.gearRiseFraction(), 0.75);
    EXPECT_DOUBLE_EQ(read.focusAngleFraction(), 0.5);
    // Worked out from the dictionary: 6 teeth with four corners each give 24.
    EXPECT_EQ(CLVFocusStraightGearStellate::staticGraphicClass().storedPathElements(stored), 24u);
}

} // namespace
} // namespace velloran
