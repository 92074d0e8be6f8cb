// The angle dimension: the angle at a square's corner, which neighbour gives the reference, the
// knob clamps, the text's gap in the arc, a curved target's tangent, graphics too small to give
// a reference, an outline changed under a still centre, and its stored keys.
#include "foundation/Angles.h"
#include "model/dimensiongraphics/CLVAngleDimension.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "support/FakeViewHost.h"
#include "support/GeometryAssertions.h"
#include "text/TextGraphicClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr double kAngleTestShift = 0x20000;

std::shared_ptr<CLVAngleDimension> angleDimension(Point centre, Point tip)
{
    auto angle = std::make_shared<CLVAngleDimension>();
    BezierPath path;
    path.moveTo(centre);
    path.lineTo(tip);
    angle->setBezPath(std::move(path));
    angle->invalidateBounds();
    return angle;
}

// An angle dimension whose ends sit on the graphic's connection points (the tip on none when
// tipIndex is negative: it then stands at `freeTip`).
std::shared_ptr<CLVAngleDimension> attachedAngle(const std::shared_ptr<CLVGraphic> &graphic, Index centreIndex, Index tipIndex,
                                                 Point freeTip = {})
{
    auto probe = std::make_shared<CLVAngleDimension>();
    const CLVConnectorSpec &spec = probe->connectorSpec();
    const Point centre = graphic->pointForConnectionIndex(centreIndex, spec);
    const Point tip = tipIndex < 0 ? freeTip : graphic->pointForConnectionIndex(tipIndex, spec);
    auto angle = angleDimension(centre, tip);
    angle->connectionTarget().setTargetGraphicO(graphic, 0);
    angle->connectionTarget().setTargetIndex(centreIndex, 0);
    if (tipIndex >= 0) {
        angle->connectionTarget().setTargetGraphicO(graphic, 1);
        angle->connectionTarget().setTargetIndex(tipIndex, 1);
    }
    return angle;
}

double angleReportedDegrees(CLVAngleDimension &angle)
{
    const std::optional<std::vector<CLVReportInfo>> report = angle.dimensionReport(kReportAuto, -1, nullptr);
    return report && report->size() == 1 ? report->front().reportValue() : std::nan("");
}

TEST(AngleDimension, atASquaresCornerTheOtherEdgeIsTheReferenceAndTheSpinnerPicksTheSide)
{
    std::shared_ptr<CLVGraphic> square = CLVRectangle::staticGraphicClass().makeDefault({{0, 0}, {50, 50}});
    // Halves: corners at even indexes, edge middles at odd ones. The centre on corner 2, the tip
    // along the edge that follows it.
    auto angle = attachedAngle(square, 2, 3);
    const CLVConnectorSpec &spec = angle->connectorSpec();
    ASSERT_EQ(spec.segmentDivisor(), 2);
    EXPECT_TRUE(angle->startAttachedToVertex());
    EXPECT_TRUE(angle->bothEndsAttachedToSameSegment());
    EXPECT_FALSE(angle->choicePossibleForReferenceEndPoint());
    test::expectNearPoint(angle->angleReferenceEndPoint(), square->pointForConnectionIndex(1, spec));

    const double clockwise = angleReportedDegrees(*angle);
    EXPECT_TRUE(std::fabs(clockwise - 90) < 1e-9 || std::fabs(clockwise - 270) < 1e-9) << clockwise;
    angle->setClockwiseSpinnerAngle(315);
    EXPECT_FALSE(angle->clockwiseAngleDimension());
    EXPECT_NEAR(angleReportedDegrees(*angle), 360 - clockwise, 1e-9);
    // In radians when the annotation asks for them.
    angle->dimension()->setDimensionReport(kReportRadians);
    const std::optional<std::vector<CLVReportInfo>> radians = angle->dimensionReport(kReportAuto, -1, nullptr);
    ASSERT_TRUE(radians && radians->size() == 1);
    EXPECT_NEAR(radians->front().reportValue(), (360 - clockwise) * std::numbers::pi / 180, 1e-9);

    // Both ends on one edge draw no centre-to-tip line; a corner gives no reference line.
    EXPECT_FALSE(angle->drawsAttachPath());
    EXPECT_FALSE(angle->drawsReferencePath());
    EXPECT_FALSE(angle->svgAngleIndicator());

    // The first point has only the next one beside it.
    auto first = attachedAngle(square, 0, 7);
    test::expectNearPoint(first->angleReferenceEndPoint(), square->pointForConnectionIndex(1, spec));
}

TEST(AngleDimension, theAttachSpinnerChoosesTheNeighbourWhenTheTipIsElsewhere)
{
    std::shared_ptr<CLVGraphic> square = CLVRectangle::staticGraphicClass().makeDefault({{0, 0}, {50, 50}});
    const Point middle = square->pointForConnectionIndex(3, CLVAngleDimension().connectorSpec());
    auto angle = attachedAngle(square, 3, -1, {middle.x + 40, middle.y + 30});
    ASSERT_TRUE(angle->choicePossibleForReferenceEndPoint());
    const CLVConnectorSpec &spec = angle->connectorSpec();
    for (const Index side : {2, 4}) {
        const Point neighbour = square->pointForConnectionIndex(side, spec);
        angle->setAttachSpinnerAngle(angleBetweenPoints(middle, neighbour));
        test::expectNearPoint(angle->angleReferenceEndPoint(), neighbour);
    }
    // On a straight edge with a free tip the arc and the centre-to-tip line show the angle.
    EXPECT_FALSE(angle->drawsReferencePath());
    EXPECT_TRUE(angle->drawsAttachPath());
    // Its centre-to-tip line is hit as its arc is; beside it nothing is.
    const Point tip = angle->tipAngleDimension();
    EXPECT_TRUE(angle->graphicHitPoint({(middle.x + tip.x) / 2, (middle.y + tip.y) / 2}, 2));
    EXPECT_FALSE(angle->graphicHitPoint({middle.x + 40, middle.y - 30}, 2));
}

TEST(AngleDimension, knobDragsKeepTheSpinnerNearTheTipLineAndTheSharesWithoutADistance)
{
    auto angle = angleDimension({0, 0}, {100, 0});
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    controller.halfHandleWidth = 3;
    angle->copyControllerTriad(&controller, nullptr);
    EXPECT_DOUBLE_EQ(angle->spinnerLength(), 18);
    test::expectNearPoint(angle->arcRadiusKnobPoint(), {75, 0});

    // The spinner turns about the arc-radius knob, measured from the tip line.
    const Point arcKnob = angle->arcRadiusKnobPoint();
    const struct {
        double wantedDegrees, keptDegrees;
    } spins[] = {{30, 30}, {90, 60}, {200, 300}, {330, 330}};
    for (const auto &spin : spins) {
        const double a = spin.wantedDegrees * std::numbers::pi / 180;
        angle->setClockwiseSpinnerAngleFromKnobPoint({arcKnob.x + 10 * std::cos(a), arcKnob.y + 10 * std::sin(a)});
        EXPECT_NEAR(angle->clockwiseSpinnerAngle(), spin.keptDegrees, 1e-9) << spin.wantedDegrees;
    }

    // A knob drag answers the movement made: the arc radius follows, the spinner is held.
    Point vector{-25, 0};
    EXPECT_EQ(angle->resizeByMovingKnob(kAngleArcRadiusKnob, vector, 0), kAngleArcRadiusKnob);
    EXPECT_DOUBLE_EQ(angle->arcRadiusFraction(), 0.5);
    test::expectNearPoint(vector, {-25, 0});
    EXPECT_EQ(angle->knobUnderPoint(angle->arcRadiusKnobPoint()), kAngleArcRadiusKnob);
    EXPECT_EQ(angle->maxKnobIndex(), 18);
    EXPECT_EQ(angle->pointForKnob(9), kZeroPoint);

    // Shift snaps a free attach spinner to 15 degrees.
    angle->setAttachSpinnerFromKnobPoint({50 * std::cos(0.3), 50 * std::sin(0.3)}, 0);
    EXPECT_DOUBLE_EQ(angle->attachSpinnerAngle(), 0.3);
    EXPECT_NEAR(angle->attachSpinnerRadiusFraction(), 0.5, 1e-12);
    angle->setAttachSpinnerFromKnobPoint({50 * std::cos(0.3), 50 * std::sin(0.3)}, std::uint64_t(kAngleTestShift));
    EXPECT_NEAR(angle->attachSpinnerAngle(), 15 * std::numbers::pi / 180, 1e-12);

    // On a graphic Shift changes nothing.
    std::shared_ptr<CLVGraphic> square = CLVRectangle::staticGraphicClass().makeDefault({{0, 0}, {50, 50}});
    auto attached = attachedAngle(square, 3, -1, {200, 200});
    const Point p0 = attached->centerAngleDimension();
    attached->setAttachSpinnerFromKnobPoint({p0.x + 10 * std::cos(0.3), p0.y + 10 * std::sin(0.3)}, std::uint64_t(kAngleTestShift));
    EXPECT_NEAR(attached->attachSpinnerAngle(), 0.3, 1e-12);

    // Centre on the tip: the shares stay.
    auto still = angleDimension({10, 10}, {10, 10});
    still->setArcRadiusFractionFromKnobPoint({40, 10});
    still->setAttachSpinnerFromKnobPoint({40, 10}, 0);
    EXPECT_DOUBLE_EQ(still->arcRadiusFraction(), 0.75);
    EXPECT_DOUBLE_EQ(still->attachSpinnerRadiusFraction(), 0.25);
    // and it draws and bounds itself all the same.
    const Rect bounds = still->generateSelectedBounds();
    EXPECT_TRUE(std::isfinite(bounds.origin.x) && std::isfinite(bounds.size.width));
    (void)still->bezPathForDrawing();
}

TEST(AngleDimension, theArcLeavesAGapForItsTextUnlessTheDirectionsAreWithinTwoDegrees)
{
    registerTextGraphicClasses();
    CLVDocument document;
    // Free ends: the attach spinner is the reference, straight up from the centre.
    auto angle = angleDimension({0, 200}, {200, 200});
    angle->setAttachSpinnerAngle(3 * std::numbers::pi / 2);
    // The spinner on the far side of the tip line: the quarter from the reference to the tip.
    angle->setClockwiseSpinnerAngle(315);
    document.activeLayer()->insertGraphic(angle, kNotFound);
    angle->didChange();
    ASSERT_GT(angle->dimension()->exactEnclosingRect().size.width, 0);
    EXPECT_NEAR(angleReportedDegrees(*angle), 90, 1e-9);
    const BezierPath whole = angle->angleArcPath();
    const BezierPath drawn = *angle->bezPathForDrawing();
    Index moves = 0;
    for (Index i = 0; i < drawn.elementCount(); ++i)
        moves += drawn.elementAt(i) == PathElement::MoveTo ? 1 : 0;
    EXPECT_EQ(moves, 2) << "the arc is broken round the text";
    // The text sits on the arc: the gap lies inside the grown text box.
    const Rect text = angle->dimension()->exactEnclosingRect();
    const double grow = 2 * angle->dimension()->dimensionVoid() + 1e-6;
    for (Index i = 0; i < drawn.elementCount(); ++i) {
        if (drawn.elementAt(i) == PathElement::MoveTo && i > 0) {
            EXPECT_TRUE(rectContainsPoint(rectInset(text, -grow, -grow), lineDimensionEnd(drawn, i)));
        }
    }
    EXPECT_GT(whole.elementCount(), 1);

    // Within 2 degrees there is no room for text: the arc is whole.
    angle->setAttachSpinnerAngle(1 * std::numbers::pi / 180);
    angle->didChange();
    const BezierPath narrow = *angle->bezPathForDrawing();
    for (Index i = 1; i < narrow.elementCount(); ++i)
        EXPECT_NE(narrow.elementAt(i), PathElement::MoveTo);
    // Without a graphic both lines are drawn and written.
    EXPECT_TRUE(angle->drawsReferencePath());
    EXPECT_TRUE(angle->svgAngleIndicator());
    EXPECT_TRUE(angle->svgAngleReferenceLine());
}

TEST(AngleDimension, aCurvedTargetGivesItsTangentOnTheSpinnersSide)
{
    std::shared_ptr<CLVGraphic> circle = CLVCircle::staticGraphicClass().makeDefault({{0, 0}, {100, 100}});
    auto angle = attachedAngle(circle, 0, -1, {0, 0});
    const Point p0 = angle->centerAngleDimension();
    // The tip straight out from the circle's rightmost point.
    BezierPath path;
    path.moveTo(p0);
    path.lineTo({p0.x + 80, p0.y});
    angle->setBezPath(std::move(path));
    ASSERT_EQ(angle->connectorSpec().segmentDivisor(), 2);
    for (const double side : {-1.0, 1.0}) {
        angle->setAttachSpinnerAngle(side < 0 ? 3 * std::numbers::pi / 2 : std::numbers::pi / 2);
        const Point end = angle->angleReferenceEndPoint();
        // Along the vertical tangent, the attach spinner's distance (a quarter of 80) away.
        EXPECT_NEAR(end.x, p0.x, 0.05);
        EXPECT_NEAR(end.y, p0.y + side * 20, 0.05);
        // The line runs on through the centre.
        const Point start = angle->angleReferenceStartPoint();
        EXPECT_NEAR(start.x, p0.x, 0.05);
        EXPECT_LT((start.y - p0.y) * side, 0);
        EXPECT_TRUE(angle->drawsReferencePath());
    }
    EXPECT_NEAR(angleReportedDegrees(*angle), 90, 0.1) << "from the tangent downwards to the tip";
}

TEST(AngleDimension, aGraphicThatCannotGiveAReferenceLeavesItToTheAttachSpinner)
{
    // A single connection point (the centre only) has no neighbour.
    std::shared_ptr<CLVGraphic> square = CLVRectangle::staticGraphicClass().makeDefault({{0, 0}, {50, 50}});
    auto centred = attachedAngle(square, 0, -1, {100, 100});
    CLVConnectorSpec spec = centred->connectorSpec();
    spec.setConnectorResolution(CLVConnectorSpec::kCenterResolution);
    centred->connectionTarget().setConnectorSpec(spec);
    ASSERT_EQ(square->maxConnectionsForConnectorSpec(spec), 1);
    test::expectNearPoint(centred->angleReferenceEndPoint(), centred->attachSpinnerKnobPoint());

    // A curved outline asked for a segment past its end.
    std::shared_ptr<CLVGraphic> circle = CLVCircle::staticGraphicClass().makeDefault({{0, 0}, {100, 100}});
    auto beyond = attachedAngle(circle, 0, -1, {200, 50});
    beyond->connectionTarget().setTargetIndex(40, 0);
    test::expectNearPoint(beyond->angleReferenceEndPoint(), beyond->attachSpinnerKnobPoint());
}

TEST(AngleDimension, anOutlineChangedUnderAStillCentreTurnsTheReferenceAndRedrawsTheArc)
{
    registerTextGraphicClasses();
    test::FakeViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};
    document.setGraphicController(&controller);
    document.activeLayer()->setLayerLoaded(true);
    document.setDocLoadPhase(kDocLoadPhaseLoaded);
    const auto squareFrom = [](Point third) {
        BezierPath outline;
        outline.moveTo({0, 0});
        outline.lineTo({100, 0});
        outline.lineTo(third);
        outline.lineTo({0, 100});
        outline.closePath();
        return outline;
    };
    auto outline = std::make_shared<CLVPath>();
    outline->setBezPath(squareFrom({100, 100}));
    outline->setGraphicTagString(QStringLiteral("000000C1"));
    document.activeLayer()->insertGraphic(outline, kNotFound);
    // The centre on the corner at (100, 0), the tip free: the attach spinner, to its right,
    // takes the middle of the edge going down.
    auto angle = attachedAngle(outline, 2, -1, {150, -80});
    angle->setGraphicTagString(QStringLiteral("000000C2"));
    document.activeLayer()->insertGraphic(angle, kNotFound);
    angle->snapConnectorEnds();
    angle->didChange();
    const QString before = angle->dimension()->annotateText()->text;
    test::expectNearPoint(angle->angleReferenceEndPoint(), {100, 50}, 1e-6);

    // The far corner moved out: that edge now leans, the ends stay.
    outline->setBezPath(squareFrom({140, 100}));
    outline->invalidateBounds();
    view.clearRecords();
    outline->notifyConnectedGraphicsOfChange();
    test::expectNearPoint(angle->angleReferenceEndPoint(), {120, 50}, 1e-6);
    EXPECT_NE(angle->dimension()->annotateText()->text, before);
    EXPECT_NE(std::find(view.invalidatedGraphics.begin(), view.invalidatedGraphics.end(), angle.get()), view.invalidatedGraphics.end());
    document.setGraphicController(nullptr);
}

TEST(AngleDimension, attachesToNoOtherAngleDimensionNorPlainText)
{
    registerTextGraphicClasses();
    auto angle = angleDimension({0, 0}, {10, 0});
    EXPECT_FALSE(angle->connectionAllowedToGraphic(*angleDimension({0, 0}, {5, 5})));
    const CLVGraphicClass *text = graphicClassNamed(u"CLVTextArea");
    ASSERT_TRUE(text && text->make);
    EXPECT_FALSE(angle->connectionAllowedToGraphic(*text->make()));
    EXPECT_TRUE(angle->connectionAllowedToGraphic(*CLVRectangle::staticGraphicClass().makeDefault({{0, 0}, {5, 5}})));
}

TEST(AngleDimension, writesItsEightKeysAndReadsOnlyNumbersBack)
{
    auto angle = angleDimension({0, 0}, {100, 0});
    angle->setClockwiseSpinnerAngle(310);
    angle->setArcRadiusFraction(0.5);
    angle->setAttachSpinnerAngle(1.25);
    angle->setAttachSpinnerRadiusFraction(0.4);
    (void)angle->bezPathForDrawing();
    const PlistDictionary stored = angle->propertyListWith(ArchiveWriting{});
    for (const char *key : {"ClockwiseSpinnerAngle", "ArcRadiusFraction", "AttachSpinnerAngle", "AttachSpinnerRadiusFraction",
                            "ShouldDrawReferencePath", "ShouldDrawAttachPath", "StartAngle", "EndAngle"})
        EXPECT_TRUE(stored.contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(stored.value(u"ClockwiseSpinnerAngle").toString(), QStringLiteral("310"));
    EXPECT_EQ(stored.value(u"StartAngle").toString(), QStringLiteral("1.25"));

    auto read = std::make_shared<CLVAngleDimension>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_DOUBLE_EQ(read->clockwiseSpinnerAngle(), 310);
    EXPECT_DOUBLE_EQ(read->arcRadiusFraction(), 0.5);
    EXPECT_DOUBLE_EQ(read->attachSpinnerAngle(), 1.25);
    EXPECT_DOUBLE_EQ(read->attachSpinnerRadiusFraction(), 0.4);
    EXPECT_DOUBLE_EQ(read->recordedStartAngle(), 1.25);
    const std::shared_ptr<CLVGraphic> copy = read->copyWithZone();
    EXPECT_DOUBLE_EQ(dynamic_cast<CLVAngleDimension &>(*copy).arcRadiusFraction(), 0.5);

    PlistDictionary damaged = stored;
    damaged.insert(QStringLiteral("ArcRadiusFraction"), PlistValue::string(QStringLiteral("wide")));
    damaged.insert(QStringLiteral("ClockwiseSpinnerAngle"), PlistValue::string(QStringLiteral("")));
    auto kept = std::make_shared<CLVAngleDimension>();
    kept->loadPropertyListRepresentation(damaged);
    EXPECT_DOUBLE_EQ(kept->arcRadiusFraction(), 0.75);
    EXPECT_DOUBLE_EQ(kept->clockwiseSpinnerAngle(), 45);
    EXPECT_DOUBLE_EQ(kept->attachSpinnerRadiusFraction(), 0.4);
}

} // namespace
} // namespace velloran
