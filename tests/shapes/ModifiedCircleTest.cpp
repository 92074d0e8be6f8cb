// The modified circles: cogs and keys (a notch or tooth, a keyway or key in a circle) and flat
// and double flat circles, drawn out, dragged by their knobs, transformed, measured and stored.
#include "model/shapes/modcircles/CLVCogCircle.h"
#include "model/shapes/modcircles/CLVFlatCircle.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/NumberText.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/MeasurementReport.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr double kCircleDegree = std::numbers::pi / 180;

template <class Kind>
std::shared_ptr<Kind> drawnOut(Point center, Point to, std::uint64_t flags = 0)
{
    auto circle = std::make_shared<Kind>();
    circle->beginModifiedCircleCreation(nullptr, center);
    circle->modifiedCircleCreationTo(to, flags);
    return circle;
}

Point lastPoint(const BezierPath &path)
{
    for (Index i = path.elementCount() - 1; i >= 0; --i) {
        if (path.elementAt(i) != PathElement::ClosePath)
            return path.elementPoints(i).back();
    }
    return {};
}

Index dragKnob(CLVModifiedCircle &circle, Index knob, Point to, std::uint64_t flags = 0)
{
    Point vector = to - circle.pointForKnob(knob);
    return circle.resizeByMovingKnob(knob, vector, flags);
}

CLVAffineTrans aboutPoint(Point pivot, void (*step)(CLVAffineTrans &))
{
    CLVAffineTrans transform;
    transform.translate(pivot.x, pivot.y);
    step(transform);
    transform.translate(-pivot.x, -pivot.y);
    return transform;
}

TEST(ModifiedCircles, aDraggedCogHasItsTipAtThePointerInAThirtyDegreeGap)
{
    const auto cog = drawnOut<CLVCogCircle>({100, 100}, {100, 150});
    EXPECT_NEAR(cog->mainRadiusModifiedCircle(), 60, 1e-9);
    EXPECT_NEAR(cog->secondRadiusModifiedCircle(), 50, 1e-9);
    EXPECT_NEAR(cog->startAngleModifiedCircle(), 105 * kCircleDegree, 1e-9);
    EXPECT_NEAR(cog->endAngleModifiedCircle(), 75 * kCircleDegree, 1e-9);
    EXPECT_LT(pointDistance(cog->tipPoint(), {100, 150}), 1e-9);
    // The arc, then a line to the tip and back to the arc's start, open.
    const BezierPath &outline = cog->path();
    EXPECT_LT(pointDistance(lastPoint(outline), cog->circlePoint(cog->startAngleModifiedCircle())), 1e-9);
    EXPECT_NE(outline.elementAt(outline.elementCount() - 1), PathElement::ClosePath);
    EXPECT_TRUE(cog->endModifiedCircleCreation());
    // Nothing dragged: refused.
    auto dot = std::make_shared<CLVCogCircle>();
    dot->beginModifiedCircleCreation(nullptr, {10, 10});
    EXPECT_FALSE(dot->endModifiedCircleCreation());
    // Shift keeps the direction to 15 degrees; Command makes a flat circle's small segment.
    const auto stepped = drawnOut<CLVFlatCircle>({0, 0}, {100, 12}, kShiftKeyModifierFlag);
    EXPECT_NEAR(stepped->flatAngleModifiedCircle(), 0, 1e-9);
    EXPECT_TRUE(stepped->majorArcModifiedCircle());
    EXPECT_FALSE(drawnOut<CLVFlatCircle>({0, 0}, {100, 12}, kCommandKeyModifierFlag)->majorArcModifiedCircle());
    EXPECT_NEAR(drawnOut<CLVDoubleFlatCircle>({0, 0}, {0, 40})->secondRadiusDoubleFlatCircle(), 40, 1e-9);
}

TEST(ModifiedCircles, theDefaultsForARectangle)
{
    const struct {
        const CLVGraphicClass &graphicClass;
        double second;
    } rows[] = {
        {CLVCogCircle::staticGraphicClass(), 50},
        {CLVKeyCircle::staticGraphicClass(), 50},
        {CLVFlatCircle::staticGraphicClass(), 50},
        {CLVDoubleFlatCircle::staticGraphicClass(), 50},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.graphicClass.name);
        const std::shared_ptr<CLVGraphic> made = row.graphicClass.defaultGraphicWithZone({0, 0, 0, 0});
        auto *circle = dynamic_cast<CLVModifiedCircle *>(made.get());
        ASSERT_NE(circle, nullptr);
        const std::shared_ptr<const CLVGraphicStyle> style = circle->graphicStyle();
        const double half = 50 - (style && style->drawsLine() ? style->lineWidth() / 2 : 0);
        EXPECT_NEAR(circle->mainRadiusModifiedCircle(), 1.2 * half, 1e-9);
        EXPECT_NEAR(circle->secondRadiusModifiedCircle(), half, 1e-9);
        EXPECT_EQ(circle->centerModifiedCircle(), (Point{50, 50}));
        if (auto *cog = dynamic_cast<CLVCogCircle *>(circle)) {
            EXPECT_NEAR(cog->startAngleModifiedCircle(), 15 * kCircleDegree, 1e-12);
            EXPECT_NEAR(cog->endAngleModifiedCircle(), 345 * kCircleDegree, 1e-12);
        }
        if (auto *twice = dynamic_cast<CLVDoubleFlatCircle *>(circle)) {
            EXPECT_NEAR(twice->secondRadiusDoubleFlatCircle(), half, 1e-9);
        }
        EXPECT_FALSE(circle->path().isEmpty());
    }
}

TEST(ModifiedCircles, radiusTipAndEndDragsOfACog)
{
    // From (100, 100): tip 50 to the right, circle 60, gap from 345 to 15 degrees.
    const auto cog = drawnOut<CLVCogCircle>({100, 100}, {150, 100});
    // A radius drag scales the tip with it; with Command the radius alone.
    dragKnob(*cog, kModifiedCircleTopKnob, {100, 220});
    EXPECT_NEAR(cog->mainRadiusModifiedCircle(), 120, 1e-9);
    EXPECT_NEAR(cog->secondRadiusModifiedCircle(), 100, 1e-9);
    dragKnob(*cog, kModifiedCircleBottomKnob, {100, 40}, kCommandKeyModifierFlag);
    EXPECT_NEAR(cog->mainRadiusModifiedCircle(), 60, 1e-9);
    EXPECT_NEAR(cog->secondRadiusModifiedCircle(), 100, 1e-9);
    // The tip outside the circle is a tooth; past the centre it goes to the centre.
    dragKnob(*cog, kModifiedCircleTipKnob, {180, 100});
    EXPECT_NEAR(cog->secondRadiusModifiedCircle(), 80, 1e-9);
    dragKnob(*cog, kModifiedCircleTipKnob, {60, 100});
    EXPECT_EQ(cog->secondRadiusModifiedCircle(), 0);
    // An end dragged to widen the gap past half a turn stays where it was.
    const double start = cog->startAngleModifiedCircle();
    dragKnob(*cog, kModifiedCircleStartKnob, cog->circlePoint(200 * kCircleDegree));
    EXPECT_NEAR(cog->startAngleModifiedCircle(), start, 1e-9);
    dragKnob(*cog, kModifiedCircleStartKnob, cog->circlePoint(60 * kCircleDegree));
    EXPECT_NEAR(cog->startAngleModifiedCircle(), 60 * kCircleDegree, 1e-9);
    // The back knob turns the gap about the centre.
    dragKnob(*cog, kModifiedCircleBackKnob, cog->circlePoint(cog->tipAngle() + std::numbers::pi + std::numbers::pi / 2));
    EXPECT_NEAR(normalizeAngle(cog->tipAngle()), normalizeAngle((22.5 + 90) * kCircleDegree), 1e-9);
    // Knobs outside 9 to 14 change nothing and are answered unchanged; a flat circle has no 13.
    const double radius = cog->mainRadiusModifiedCircle();
    EXPECT_EQ(dragKnob(*cog, 15, {0, 0}), 15);
    EXPECT_EQ(cog->mainRadiusModifiedCircle(), radius);
    const auto flat = drawnOut<CLVFlatCircle>({0, 0}, {50, 0});
    const double flatRadius = flat->mainRadiusModifiedCircle();
    EXPECT_EQ(dragKnob(*flat, kModifiedCircleStartKnob, {300, 300}), kModifiedCircleStartKnob);
    EXPECT_EQ(flat->mainRadiusModifiedCircle(), flatRadius);
    // A main radius of 1e-5 or less is not divided by: the second radius stays.
    const auto tiny = drawnOut<CLVCogCircle>({0, 0}, {0.000005, 0});
    const double second = tiny->secondRadiusModifiedCircle();
    dragKnob(*tiny, kModifiedCircleTopKnob, {0, 30});
    EXPECT_EQ(tiny->secondRadiusModifiedCircle(), second);
    EXPECT_EQ(cog->maxKnobIndex(), 14);
}

TEST(ModifiedCircles, flatDragsStopAtTheirLimits)
{
    // A flat 50 right of (0, 0) in a circle of 60.
    const auto flat = drawnOut<CLVFlatCircle>({0, 0}, {50, 0});
    dragKnob(*flat, kModifiedCircleTipKnob, {59.5, 0});
    EXPECT_NEAR(flat->secondRadiusModifiedCircle(), 50, 1e-9);
    dragKnob(*flat, kModifiedCircleTipKnob, {-10, 0});
    EXPECT_EQ(flat->secondRadiusModifiedCircle(), 0);
    dragKnob(*flat, kModifiedCircleTipKnob, {30, 0});
    EXPECT_NEAR(flat->secondRadiusModifiedCircle(), 30, 1e-9);
    dragKnob(*flat, kModifiedCircleTopKnob, {0, 5});
    EXPECT_NEAR(flat->mainRadiusModifiedCircle(), 30.001, 1e-9);
    // Two flats: the larger distance limits the radius; Option moves both flats.
    const auto twice = drawnOut<CLVDoubleFlatCircle>({0, 0}, {50, 0});
    dragKnob(*twice, kModifiedCircleBackKnob, {-40, 0});
    EXPECT_NEAR(twice->secondRadiusDoubleFlatCircle(), 40, 1e-9);
    EXPECT_NEAR(twice->secondRadiusModifiedCircle(), 50, 1e-9);
    dragKnob(*twice, kModifiedCircleBackKnob, {-30, 0}, kOptionKeyModifierFlag);
    EXPECT_NEAR(twice->secondRadiusModifiedCircle(), 30, 1e-9);
    dragKnob(*twice, kModifiedCircleTipKnob, {30.1, 0}, kOptionKeyModifierFlag);
    EXPECT_NEAR(twice->secondRadiusDoubleFlatCircle(), 30, 1e-9);
    dragKnob(*twice, kModifiedCircleTipKnob, {45, 0}, kOptionKeyModifierFlag);
    EXPECT_NEAR(twice->secondRadiusDoubleFlatCircle(), 45, 1e-9);
    dragKnob(*twice, kModifiedCircleBackKnob, {-20, 0});
    dragKnob(*twice, kModifiedCircleTopKnob, {0, 1});
    EXPECT_NEAR(twice->mainRadiusModifiedCircle(), 45.001, 1e-9);
}

TEST(ModifiedCircles, outlinesOfTheFlatCircles)
{
    const struct {
        const char *name;
        double second;
        bool majorArc;
        // Of the outline drawn about (0, 0) with radius 60, flat angle 0 (the curves' controls
        // stand a hundredth off the circle).
        Rect bounds;
    } rows[] = {
        // Through the centre: the left half.
        {"a half circle", 0, true, {-60, -60, 60, 120}},
        {"a D", 30, true, {-60, -60, 90, 120}},
        {"the segment beyond the flat", 30, false, {30, -std::sqrt(2700.0), 30, 2 * std::sqrt(2700.0)}},
        // A flat at or beyond the circle: the whole circle, or nothing of the segment.
        {"a flat beyond the circle", 70, true, {-60, -60, 120, 120}},
        {"no segment beyond it", 70, false, {0, 0, 0, 0}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool clockwise : {false, true}) {
            CLVFlatCircle flat;
            flat.setMainRadiusModifiedCircle(60);
            flat.setSecondRadiusModifiedCircle(row.second);
            flat.setMajorArcModifiedCircle(row.majorArc);
            flat.setClockwiseModifiedCircle(clockwise);
            flat.bezCreate();
            if (row.bounds.width() == 0) {
                EXPECT_TRUE(flat.path().isEmpty());
                continue;
            }
            const Rect drawn = flat.path().bounds();
            EXPECT_NEAR(drawn.minX(), row.bounds.minX(), 0.02);
            EXPECT_NEAR(drawn.maxX(), row.bounds.maxX(), 0.02);
            EXPECT_NEAR(drawn.minY(), row.bounds.minY(), 0.02);
            EXPECT_NEAR(drawn.maxY(), row.bounds.maxY(), 0.02);
        }
    }
    // Two flats draw the same outline in either direction.
    CLVDoubleFlatCircle twice;
    twice.setMainRadiusModifiedCircle(60);
    twice.setSecondRadiusModifiedCircle(30);
    twice.setSecondRadiusDoubleFlatCircle(40);
    twice.setFlatAngleModifiedCircle(0.4);
    twice.bezCreate();
    const Rect forwards = twice.path().bounds();
    twice.setClockwiseModifiedCircle(true);
    twice.bezCreate();
    const Rect backwards = twice.path().bounds();
    EXPECT_NEAR(forwards.minX(), backwards.minX(), 1e-6);
    EXPECT_NEAR(forwards.maxX(), backwards.maxX(), 1e-6);
    EXPECT_NEAR(forwards.minY(), backwards.minY(), 1e-6);
    EXPECT_NEAR(forwards.maxY(), backwards.maxY(), 1e-6);
}

TEST(ModifiedCircles, uniformTransformsKeepTheShapeAndItsMeasures)
{
    const auto cog = drawnOut<CLVCogCircle>({100, 100}, {150, 100});
    const double start = cog->startAngleModifiedCircle();
    const double end = cog->endAngleModifiedCircle();
    cog->transformGraphic(aboutPoint({100, 100}, [](CLVAffineTrans &t) { t.scale(2); }));
    EXPECT_NEAR(cog->mainRadiusModifiedCircle(), 120, 1e-9);
    EXPECT_NEAR(cog->secondRadiusModifiedCircle(), 100, 1e-9);
    EXPECT_NEAR(cog->startAngleModifiedCircle(), start, 1e-9);
    EXPECT_NEAR(cog->endAngleModifiedCircle(), end, 1e-9);
    cog->transformGraphic(aboutPoint({0, 0}, [](CLVAffineTrans &t) { t.rotateByDegrees(90); }));
    EXPECT_NEAR(angleDifference(cog->startAngleModifiedCircle(), start), 90 * kCircleDegree, 1e-9);
    EXPECT_NEAR(angleDifference(cog->endAngleModifiedCircle(), end), 90 * kCircleDegree, 1e-9);
    EXPECT_LT(pointDistance(cog->tipPoint(), cog->centerModifiedCircle() + Point{0, 100}), 1e-6);

    for (const double degrees : {90.0, 180.0}) {
        auto twice = drawnOut<CLVDoubleFlatCircle>({0, 0}, {50, 0});
        twice->setSecondRadiusDoubleFlatCircle(20);
        twice->transformGraphic(aboutPoint({0, 0}, degrees == 90 ? [](CLVAffineTrans &t) { t.rotateByDegrees(90); }
                                                                  : [](CLVAffineTrans &t) { t.rotateByDegrees(180); }));
        EXPECT_NEAR(twice->secondRadiusModifiedCircle(), 50, 1e-9);
        EXPECT_NEAR(twice->secondRadiusDoubleFlatCircle(), 20, 1e-9);
        EXPECT_NEAR(twice->flatAngleModifiedCircle(), degrees * kCircleDegree, 1e-9);
    }
    // A flip mirrors the tip and reverses the outline; the numbers follow, so a copy is the same.
    const auto flipped = drawnOut<CLVCogCircle>({100, 100}, {130, 140});
    (void)flipped->flipWithFlipSpec(1);
    EXPECT_LT(pointDistance(flipped->tipPoint(), {70, 140}), 1e-6);
    EXPECT_TRUE(flipped->clockwiseModifiedCircle());
    const auto copy = std::dynamic_pointer_cast<CLVCogCircle>(flipped->copyWithZone());
    EXPECT_LT(pointDistance(copy->tipPoint(), {70, 140}), 1e-6);

    // A second radius of 0 is a half circle whose flat turns with it.
    auto half = drawnOut<CLVFlatCircle>({0, 0}, {50, 0});
    dragKnob(*half, kModifiedCircleTipKnob, {-5, 0});
    half->transformGraphic(aboutPoint({0, 0}, [](CLVAffineTrans &t) { t.rotateByDegrees(90); }));
    EXPECT_NEAR(half->path().bounds().maxY(), 0, 1e-6);
}

TEST(ModifiedCircles, reportsReverseAndStoredKeys)
{
    const auto cog = drawnOut<CLVCogCircle>({100, 100}, {100, 150});
    const std::optional<std::vector<CLVReportInfo>> degrees = cog->dimensionReport(kReportDegrees, 0, nullptr);
    ASSERT_TRUE(degrees && degrees->size() == 1);
    EXPECT_NEAR(degrees->front().value(), 90, 1e-9);
    EXPECT_NEAR(cog->dimensionReport(kReportRadians, 0, nullptr)->front().value(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(cog->dimensionReport(kReportDiameter, 0, nullptr)->front().value(), 120, 1e-9);
    // A flat circle reports the direction along its flat.
    EXPECT_NEAR(drawnOut<CLVFlatCircle>({0, 0}, {50, 0})->dimensionReport(kReportDegrees, 0, nullptr)->front().value(), 90,
                1e-9);

    // A key reversed runs the same outline the other way; twice it is as it was.
    const auto key = drawnOut<CLVKeyCircle>({0, 0}, {50, 0});
    const Rect bounds = key->path().bounds();
    (void)key->reversePath();
    EXPECT_TRUE(key->clockwiseModifiedCircle());
    const Rect reversed = key->path().bounds();
    EXPECT_NEAR(reversed.minX(), bounds.minX(), 1e-6);
    EXPECT_NEAR(reversed.maxX(), bounds.maxX(), 1e-6);
    EXPECT_NEAR(reversed.minY(), bounds.minY(), 1e-6);
    (void)key->reversePath();
    EXPECT_FALSE(key->clockwiseModifiedCircle());

    // The clockwise flag under its stored spelling; a missing centre leaves the centre.
    key->setClockwiseModifiedCircle(true);
    PlistDictionary stored = key->propertyListWith(ArchiveWriting{});
    EXPECT_EQ(stored.value(QStringLiteral("ClockwisesModifiedCircle")).toString(), QStringLiteral("YES"));
    stored.remove(QStringLiteral("CenterModifiedCircle"));
    CLVKeyCircle read;
    read.setCenterModifiedCircle({7, 8});
    read.loadPropertyListRepresentation(stored);
    EXPECT_EQ(read.centerModifiedCircle(), (Point{7, 8}));
    EXPECT_TRUE(read.clockwiseModifiedCircle());
    EXPECT_NEAR(read.startAngleModifiedCircle(), key->startAngleModifiedCircle(), 1e-9);

    // A second flat stored beyond the circle is read onto it.
    const auto twice = drawnOut<CLVDoubleFlatCircle>({0, 0}, {50, 0});
    PlistDictionary flats = twice->propertyListWith(ArchiveWriting{});
    flats.insert(QStringLiteral("SecondRadiusDoubleFlatCircle"), PlistValue::string(QStringLiteral("500")));
    CLVDoubleFlatCircle lowered;
    lowered.loadPropertyListRepresentation(flats);
    EXPECT_NEAR(lowered.secondRadiusDoubleFlatCircle(), 60, 1e-9);
}

TEST(ModifiedCircles, snappingPointsAndLinesOfEachKind)
{
    // Each drawn out from (0, 0) to (50, 0): circle 60, modification 50 to the right.
    const auto cog = drawnOut<CLVCogCircle>({0, 0}, {50, 0});
    const auto key = drawnOut<CLVKeyCircle>({0, 0}, {50, 0});
    const auto flat = drawnOut<CLVFlatCircle>({0, 0}, {50, 0});
    const auto twice = drawnOut<CLVDoubleFlatCircle>({0, 0}, {50, 0});
    twice->setSecondRadiusDoubleFlatCircle(30);
    twice->bezCreate();
    const double h1 = std::acos(50.0 / 60), h2 = std::acos(30.0 / 60);
    const Point keyHalf = cog->circlePoint(15 * kCircleDegree);
    const struct {
        const char *name;
        CLVModifiedCircle &circle;
        Index points, lines;
        Index index;
        Point expected;
    } rows[] = {
        {"the cog's tip", *cog, 7, 2, 3, {50, 0}},
        {"the cog's back", *cog, 7, 2, 6, {-60, 0}},
        {"the key's outer corner", *key, 9, 4, 7, {50, keyHalf.y}},
        {"the flat's end", *flat, 7, 1, 2, {50, 60 * std::sin(h1)}},
        {"the flat's middle", *flat, 7, 1, 6, {50, 0}},
        {"the second flat's middle", *twice, 9, 2, 5, {-30, 0}},
        {"the second flat's end", *twice, 9, 2, 8, {-30, -60 * std::sin(h2)}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.circle.nSnappingPoints(), row.points);
        EXPECT_EQ(row.circle.nSnappingLines(), row.lines);
        EXPECT_LT(pointDistance(row.circle.snappingPointAtIndex(row.index), row.expected), 1e-6);
        EXPECT_EQ(row.circle.snappingPointAtIndex(row.points), (Point{0, 0}));
        // Never a snap to itself; another graphic finds the nearest point.
        Point found;
        EXPECT_EQ(row.circle.bestDistanceFromPoint(row.expected, &found, {}, &row.circle), 1000000);
        EXPECT_LT(row.circle.bestDistanceFromPoint(row.expected + Point{0.5, 0}, &found, {}, nullptr), 0.51);
    }
    // The cog's snapping lines run from the arc's ends to the tip; the flat's along the flat.
    Point a, b;
    cog->snappingLineAtIndex(0, &a, &b);
    EXPECT_LT(pointDistance(b, {50, 0}), 1e-6);
    EXPECT_NEAR(pointDistance(a, {0, 0}), 60, 1e-6);
    flat->snappingLineAtIndex(0, &a, &b);
    EXPECT_NEAR(a.x, 50, 1e-6);
    EXPECT_NEAR(b.x, 50, 1e-6);
}

TEST(ModifiedCircles, aKnobDragThatClampsIsUndoneAndRedoneExactly)
{
    // Played backwards, a tip dragged past the centre (held at 0) or a flat radius held at its
    // flat would not come back: the drag records the numbers it changed.
    CLVDocument document;
    const auto cog = drawnOut<CLVCogCircle>({100, 100}, {150, 100});
    const auto flat = drawnOut<CLVFlatCircle>({300, 100}, {350, 100});
    for (CLVModifiedCircle *circle : {static_cast<CLVModifiedCircle *>(cog.get()), static_cast<CLVModifiedCircle *>(flat.get())})
        circle->setGraphicDocument(&document);
    const ModifiedCircleNumbers cogBefore = cog->modifiedCircleNumbers();
    const ModifiedCircleNumbers flatBefore = flat->modifiedCircleNumbers();
    document.undoManager().beginUndoGrouping();
    dragKnob(*cog, kModifiedCircleTipKnob, {120, 100});
    dragKnob(*cog, kModifiedCircleTipKnob, {60, 100});
    dragKnob(*cog, kModifiedCircleStartKnob, cog->circlePoint(40 * kCircleDegree));
    dragKnob(*flat, kModifiedCircleTopKnob, {300, 110});
    document.undoManager().endUndoGrouping();
    ASSERT_EQ(cog->secondRadiusModifiedCircle(), 0);
    const ModifiedCircleNumbers cogAfter = cog->modifiedCircleNumbers();
    const ModifiedCircleNumbers flatAfter = flat->modifiedCircleNumbers();
    ASSERT_NEAR(flatAfter.mainRadius, 50.001, 1e-9);
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(cog->modifiedCircleNumbers(), cogBefore);
    EXPECT_EQ(flat->modifiedCircleNumbers(), flatBefore);
    EXPECT_LT(pointDistance(cog->tipPoint(), {150, 100}), 1e-9);
    document.undoManager().redo();
    EXPECT_EQ(cog->modifiedCircleNumbers(), cogAfter);
    EXPECT_EQ(flat->modifiedCircleNumbers(), flatAfter);
}

} // namespace
} // namespace velloran
