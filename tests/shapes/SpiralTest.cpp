// The spiral: its generation (cubic counts and ends), its typed turns, its parameter checks, its
// inner-end limits, its knob numbering, and stored spirals whose numbers would never finish or
// would build without bound.
#include "model/shapes/arcs/CLVSpiral.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/layer/CLVLayer.h"
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// Builds spirals through their setters, typed keys, knob drags and stored dictionaries, and checks
// the turns, limits and outlines that result. Positions along the winding are given in
// revolutions: the outer end lies at the turn count, the inner end at the stop turn, and a stop of
// 0 reaches the centre. The helper sets all parameters first and calls bezCreate last, since the
// outline is generated from them. The stored-drawing tests register the spiral class before they
// read, because a drawing names its classes by string.
std::shared_ptr<CLVSpiral> spiralOf(double turns, double stop = 0)
{
    auto spiral = std::make_shared<CLVSpiral>();
    spiral->setCenterArc({100, 100});
    spiral->setRadiusArc(50);
    spiral->setTurns(turns);
    spiral->setStopTurn(stop);
    spiral->bezCreate();
    return spiral;
}

// Tallies drawn elements by kind; moves are left out.
struct SpiralElements {
    int cubics = 0;
    int lines = 0;
};

SpiralElements elementsOf(const BezierPath &path)
{
    SpiralElements counted;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        // The comparison counts as 1 or 0, so each element adds to at most one of the tallies.
        counted.cubics += kind == PathElement::CurveTo;
        counted.lines += kind == PathElement::LineTo;
    }
    return counted;
}

Point firstSpiralPoint(const BezierPath &path)
{
    // Room for three points, as a cubic would need; the opening move fills only the first.
    Point points[3];
    (void)path.elementAt(0, points);
    return points[0];
}

TEST(Spiral, DefaultIsSixteenCubicsFromTheRadiusToTheCentre)
{
    const auto spiral = spiralOf(3.9);
    const SpiralElements counted = elementsOf(spiral->bezPath());
    // 3.9 turns at the default 4 segments a turn come to 15.6, and 16 cubics are drawn.
    EXPECT_EQ(counted.cubics, 16);
    EXPECT_EQ(counted.lines, 1);
    // The outer end on the radius in the start direction, the inner end at the centre.
    EXPECT_TRUE(pointsNear(firstSpiralPoint(spiral->bezPath()), {150, 100}, 1e-9));
    EXPECT_TRUE(pointsNear(spiral->bezPath().currentPoint(), {100, 100}, 1e-9));
    // A quarter turn in from the outer end, the default profile has turned it a quarter round.
    const Point quarter = spiral->pointAtRevolution(3.65);
    // The outer end lies 50 to the right of the centre. Revolution 3.65 is 3.9 less a quarter,
    // where the point has wound away from that side, so its horizontal offset must be smaller.
    EXPECT_LT(std::abs(quarter.x - 100), 50);
}

TEST(Spiral, ShortSpiralsTakeFifteenEvenSteps)
{
    const SpiralElements counted = elementsOf(spiralOf(1.2)->bezPath());
    EXPECT_EQ(counted.cubics, 5);
    // Segments per turn set the count of long ones; a stop above 0 ends the winding there.
    auto spiral = spiralOf(3, 1);
    spiral->setSegmentsPerRevolution(8);
    // The helper has already built the outline with 4 segments a turn, so the new setting needs a
    // second build. From turn 3 down to turn 1 there are 2 turns, and 2 times 8 gives 16 cubics.
    spiral->bezCreate();
    EXPECT_EQ(elementsOf(spiral->bezPath()).cubics, 16);
    EXPECT_TRUE(pointsNear(spiral->bezPath().currentPoint(), spiral->pointAtRevolution(1), 1e-9));
}

TEST(Spiral, TypedTurns)
{
    struct Case {
        const char *keys;
        std::uint64_t flags;
        double turns;
    };
    // Two digits join into one number, so 1 then 2 gives 12. Command turns 4 into 34 and Control
    // turns 7 into 47. A lone 2 leaves the default of 3.9, while 5 takes effect at once. In the
    // last case the x drops the waiting 1, so the 3 counts alone and does not make 13.
    for (const Case c : {Case{"12", 0, 12}, Case{"4", kCommandKeyModifierFlag, 34}, Case{"7", kControlKeyModifierFlag, 47},
                         Case{"2", 0, 3.9}, Case{"5", 0, 5}, Case{"1x3", 0, 3}}) {
        CLVSpiral spiral;
        spiral.beginSpiralCreation(nullptr, {0, 0});
        spiral.spiralCreationTo({80, 0});
        // Declared outside the key loop, because it carries a first digit over to the next key; -1
        // means that none is waiting.
        int pending = -1;
        for (const QChar key : QString::fromLatin1(c.keys))
            spiral.spiralCreationKey(QString(key), c.flags, pending);
        EXPECT_EQ(spiral.turns(), c.turns) << c.keys;
    }
}

TEST(Spiral, ParameterChecks)
{
    CLVSpiral spiral;
    // The rows give the code first, whereas verifyValue and setValue take the value first.
    struct Case {
        std::int32_t code;
        double value, verified;
    };
    // Segment counts out of range fall back to 4 and are not moved to the nearest limit: 1 and 25
    // both give 4. The flatten factor is clamped, 10 to 8 and 0.01 to 0.05, and radii of 0 or less
    // become 0.001. Inside turns of -2 and an axis of 400 degrees pass unchanged.
    for (const Case c : {Case{kSpiralTurnSegments, 1, 4}, Case{kSpiralTurnSegments, 25, 4}, Case{kSpiralTurnSegments, 6, 6},
                         Case{kSpiralFlattenFactor, 10, 8}, Case{kSpiralFlattenFactor, 0.01, 0.05},
                         Case{kSpiralMasterRadius, -3, 0.001}, Case{kSpiralInsideRadius, 0, 0.001},
                         Case{kSpiralInsideTurns, -2, -2}, Case{kSpiralFlattenAxis, 400, 400}})
        EXPECT_EQ(spiral.verifyValue(c.value, c.code), c.verified) << c.code << " " << c.value;
    EXPECT_EQ(CLVSpiral::parameterName(kSpiralTurnSegments), QStringLiteral("Turn Segments"));
    EXPECT_TRUE(CLVSpiral::parameterName(172).isEmpty());
    spiral.setValue(0.5, kSpiralOutsideTurns);
    EXPECT_EQ(spiral.valueWithParameter(kSpiralOutsideTurns), 0.5);
    // A code without a parameter reads as 0, just as an unknown code has an empty name.
    EXPECT_EQ(spiral.valueWithParameter(99), 0);
}

TEST(Spiral, FlattenFactorOfOneFlattensNothing)
{
    auto spiral = spiralOf(3.9);
    const Point before = spiral->pointAtRevolution(2.3);
    // The axis alone must move nothing while the factor is still at its default. Only the factor
    // of 0.5 set below makes the axis matter. No rebuild is needed between the checks, since
    // pointAtRevolution works from the current parameters.
    spiral->setFlattenAxisDegreesSpiral(17);
    EXPECT_TRUE(pointsNear(spiral->pointAtRevolution(2.3), before, 1e-12));
    spiral->setFlattenFactorSpiral(0.5);
    EXPECT_FALSE(pointsNear(spiral->pointAtRevolution(2.3), before, 1e-3));
}

// The inner end knob turned by a quarter about the centre: backwards or onwards.
Point quarterTurnOfInnerEnd(CLVSpiral &spiral, bool onwards)
{
    const Point end = spiral.pointForKnob(kSpiralInnerEndKnob);
    const Point c = spiral.centerArc();
    // Counter-clockwise spirals wind in through decreasing screen angles: onwards is increasing.
    const double a = std::atan2(end.y - c.y, end.x - c.x) + (onwards ? 1 : -1) * std::numbers::pi / 2;
    // The distance from the centre is kept, so the movement is a pure turn. The function returns
    // the difference from the present position, because resizeByMovingKnob expects a vector and
    // not a target point.
    const double d = std::hypot(end.x - c.x, end.y - c.y);
    return Point{c.x + d * std::cos(a), c.y + d * std::sin(a)} - end;
}

TEST(Spiral, InnerEndStaysWithinItsLimits)
{
    // With 3 turns the upper limit is 3 - 0.875 = 2.125. A stop of 2.1 moved onwards would be
    // 2.35, which is past it, so it lands on 3 - 1.875 = 1.125. A stop of 0.1 moved back would be
    // -0.15 and becomes 0.
    struct Case {
        double stop;
        bool onwards;
        double moved;
    };
    // Within the limits the stop turn follows by a quarter; below 0 it is 0; past the turns less
    // 0.875 it falls back a whole turn further.
    for (const Case c : {Case{1, true, 1.25}, Case{1, false, 0.75}, Case{0.1, false, 0}, Case{2.1, true, 3 - 1.875}}) {
        auto spiral = spiralOf(3, c.stop);
        // Worked out from the knob's present place, so it has to be taken before the resize moves
        // the knob.
        Point vector = quarterTurnOfInnerEnd(*spiral, c.onwards);
        spiral->resizeByMovingKnob(kSpiralInnerEndKnob, vector, 0);
        EXPECT_NEAR(spiral->stopTurn(), c.moved, 1e-9) << c.stop << (c.onwards ? " onwards" : " back");
    }
}

TEST(Spiral, KnobsAreNumberedToNineteen)
{
    CLVSpiral spiral;
    EXPECT_EQ(spiral.maxKnobIndex(), 19);
    EXPECT_EQ(spiral.nKnobs(), 19);
}

TEST(Spiral, DoubleAndHalveSegments)
{
    // Both results are still spirals and differ from the source only in the count checked here: 4
    // becomes 8 or 2. The source keeps its 4, which is why halving it after the doubling gives 2.
    auto spiral = spiralOf(3.9);
    const CLVGraphic::GraphicList doubled = spiral->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    auto *twice = graphicOfKind<CLVSpiral>(doubled.front().get());
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->segmentsPerRevolution(), 8);
    EXPECT_TRUE(spiral->acceptsHalveVertices());
    // Held in a named pointer, because graphicOfKind gives back a bare pointer that would dangle
    // once a temporary owner was gone.
    const std::shared_ptr<CLVGraphic> halved = spiral->halveVertices();
    auto *half = graphicOfKind<CLVSpiral>(halved.get());
    ASSERT_TRUE(half);
    EXPECT_EQ(half->segmentsPerRevolution(), 2);
    // At 2 segments a turn the spiral refuses to be halved again.
    EXPECT_FALSE(half->acceptsHalveVertices());
}

// Builds the smallest drawing the tests need, from the inside out: one spiral in one graphics
// list, in one layer, in the layer list. Numbers are stored as strings, so a test can pass any
// text for the three values it varies. The centre, radius and flatten axis are ordinary values
// that must survive the read.
PlistDictionary drawingOfSpiral(const char *turns, const char *stop, const char *segments)
{
    PlistDictionary spiral;
    spiral.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVSpiral")));
    spiral.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{0, 0}, {100, 100}}")));
    spiral.insert(QStringLiteral("ClArcCenter"), PlistValue::string(QStringLiteral("{50, 50}")));
    spiral.insert(QStringLiteral("ClArcRadius"), PlistValue::string(QStringLiteral("40")));
    spiral.insert(QStringLiteral("SpiralTurns"), PlistValue::string(QString::fromLatin1(turns)));
    spiral.insert(QStringLiteral("SpiralStopTurn"), PlistValue::string(QString::fromLatin1(stop)));
    spiral.insert(QStringLiteral("SpiralSegmentsPerRevolution"), PlistValue::string(QString::fromLatin1(segments)));
    spiral.insert(QStringLiteral("FlattenAxisDegreesSpiral"), PlistValue::string(QStringLiteral("30")));
    PlistArray graphics;
    graphics.append(PlistValue(spiral));
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Plan")));
    layer.insert(QStringLiteral("GraphicsList"), PlistValue(graphics));
    PlistArray layers;
    layers.append(PlistValue(layer));
    PlistDictionary drawing;
    drawing.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));
    return drawing;
}

TEST(Spiral, StoredNumbersThatWouldNeverFinishAreBroughtIntoRange)
{
    registerGraphicClass(CLVSpiral::staticGraphicClass());
    struct Case {
        const char *turns, *stop, *segments;
        double readTurns, readStop, readSegments;
    };
    // A stop of 9 beyond 3 turns is pulled to just under the turn count, by kMinSpiralTurnDelta.
    // Turns of -2 become the default 3.9 and a stop of -1 becomes 0. Segment counts of 0.5 and 300
    // both become 4.
    for (const Case c : {Case{"3", "9", "4", 3, 3 - kMinSpiralTurnDelta, 4}, Case{"-2", "0", "4", 3.9, 0, 4},
                         Case{"5", "-1", "0.5", 5, 0, 4}, Case{"5", "1", "300", 5, 1, 4}}) {
        SCOPED_TRACE(c.turns);
        CLVDocument document;
        CLVError error;
        const CLVDocument::LayerList layers =
            document.layersFromDocumentDictionary(drawingOfSpiral(c.turns, c.stop, c.segments), &error, 1000);
        // Checked before front() is called, which is undefined on an empty list; the failure
        // reason is printed with it.
        ASSERT_FALSE(layers.empty()) << error.failureReason().toStdString();
        const auto &graphics = layers.front()->graphics();
        ASSERT_EQ(graphics.size(), 1u);
        auto *spiral = graphicOfKind<CLVSpiral>(graphics.front().get());
        ASSERT_TRUE(spiral);
        EXPECT_DOUBLE_EQ(spiral->turns(), c.readTurns);
        EXPECT_DOUBLE_EQ(spiral->stopTurn(), c.readStop);
        EXPECT_DOUBLE_EQ(spiral->segmentsPerRevolution(), c.readSegments);
        // The other values are kept, and the outline was built.
        EXPECT_DOUBLE_EQ(spiral->flattenAxisDegreesSpiral(), 30);
        EXPECT_DOUBLE_EQ(spiral->radiusArc(), 40);
        // More than a move and one segment, so the corrected numbers did lead to a wound outline.
        EXPECT_GT(spiral->bezPath().elementCount(), 2);
    }
}

TEST(Spiral, AHugeTurnCountStopsTheReadWithTheBudgetsError)
{
    registerGraphicClass(CLVSpiral::staticGraphicClass());
    CLVDocument document;
    CLVError error;
    // At 4 segments a turn, 1e12 turns would need about 4e12 cubics. The read has to give up with
    // an error instead of building them, and it returns no layers at all, not even an empty one.
    const CLVDocument::LayerList layers = document.layersFromDocumentDictionary(drawingOfSpiral("1e12", "0", "4"), &error, 1000);
    EXPECT_TRUE(layers.empty());
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
}

} // namespace
} // namespace velloran
