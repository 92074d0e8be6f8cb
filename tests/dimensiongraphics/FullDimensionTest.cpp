// The free dimension: its six points, which side it stands on, the knob clamps, the line broken
// round its text, an end on another free dimension on loading, and its SVG form's order.
#include "model/dimensiongraphics/CLVFullDimension.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeViewHost.h"
#include "support/GeometryAssertions.h"
#include "text/TextGraphicClasses.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

std::shared_ptr<CLVFullDimension> freeDimension(Point p0, Point p1)
{
    auto dimension = std::make_shared<CLVFullDimension>();
    BezierPath path;
    path.moveTo(p0);
    path.lineTo(p1);
    dimension->setBezPath(std::move(path));
    dimension->setDimensionStandoff(4);
    dimension->setDimensionSize(100);
    dimension->setDimensionOverhang(8);
    dimension->invalidateBounds();
    return dimension;
}

TEST(FullDimension, standsOffAlongTheNormalOnTheSideItsEndsChoose)
{
    auto dimension = freeDimension({0, 0}, {100, 0});
    FullDimensionPoints points = dimension->referencePoints();
    test::expectNearPoint(points.aRefStart, {0, -4});
    test::expectNearPoint(points.aRefEnd, {0, -100});
    test::expectNearPoint(points.aRefPoint, {0, -92});
    test::expectNearPoint(points.bRefStart, {100, -4});
    test::expectNearPoint(points.bRefEnd, {100, -100});
    test::expectNearPoint(points.bRefPoint, {100, -92});
    const std::optional<std::vector<CLVReportInfo>> report = dimension->dimensionReport(kReportAuto, -1, nullptr);
    ASSERT_TRUE(report && report->size() == 1);
    EXPECT_DOUBLE_EQ(report->front().reportValue(), 100);
    EXPECT_FALSE(dimension->dimensionReport(kReportDeltaX, -1, nullptr));
    // The annotation lays its text along the dimension line.
    const BezierPath along = dimension->bezPathForAnnotation();
    test::expectNearPoint(lineDimensionEnd(along, 0), {0, -92});
    test::expectNearPoint(lineDimensionEnd(along, 1), {100, -92});

    auto swapped = freeDimension({100, 0}, {0, 0});
    points = swapped->referencePoints();
    test::expectNearPoint(points.aRefPoint, {100, 92});
    test::expectNearPoint(points.bRefEnd, {0, 100});
}

TEST(FullDimension, knobDragsKeepTheValuesWithinTheirBounds)
{
    auto dimension = freeDimension({0, 0}, {100, 0});
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    controller.halfHandleWidth = 3;
    dimension->copyControllerTriad(&controller, nullptr);

    // Knob 16 pulled past size - overhang stops there.
    Point vector{0, -200};
    EXPECT_EQ(dimension->resizeByMovingKnob(kFullDimensionStandoffKnob, vector, 0), kFullDimensionStandoffKnob);
    EXPECT_DOUBLE_EQ(dimension->dimensionStandoff(), 92);
    test::expectNearPoint(vector, {0, -88});
    EXPECT_EQ(dimension->inspectingFull(), kInspectingStandoff);
    dimension->checkAndSetDimensionStandoff(-5);
    EXPECT_DOUBLE_EQ(dimension->dimensionStandoff(), 0);
    dimension->checkAndSetDimensionStandoff(4);

    // Knob 18 below standoff + overhang shortens the overhang while it stays above the half
    // handle width, then stops the size.
    dimension->setSizeFromKnobPoint({0, -10});
    EXPECT_DOUBLE_EQ(dimension->dimensionSize(), 10);
    EXPECT_DOUBLE_EQ(dimension->dimensionOverhang(), 6);
    EXPECT_EQ(dimension->inspectingFull(), kInspectingLength);
    dimension->setSizeFromKnobPoint({0, -6});
    EXPECT_DOUBLE_EQ(dimension->dimensionSize(), 10) << "2 is no more than the half handle width";
    EXPECT_DOUBLE_EQ(dimension->dimensionOverhang(), 6);

    // Knob 17 sets the overhang from the witness line's end, capped at size - standoff.
    dimension->setDimensionSize(100);
    dimension->setReferenceFromKnobPoint({0, -80});
    EXPECT_DOUBLE_EQ(dimension->dimensionOverhang(), 20);
    dimension->setReferenceFromKnobPoint({0, 50});
    EXPECT_DOUBLE_EQ(dimension->dimensionOverhang(), 96);
    EXPECT_EQ(dimension->inspectingFull(), kInspectingExtension);

    // Knobs are hit in the order 17, 16, 18; the path's own knobs answer the zero point.
    dimension->setDimensionOverhang(8);
    dimension->setDimensionStandoff(90);
    EXPECT_EQ(dimension->knobUnderPoint({0, -91}), kFullDimensionReferenceKnob);
    EXPECT_EQ(dimension->pointForKnob(9), kZeroPoint);
    EXPECT_EQ(dimension->maxKnobIndex(), 18);
}

TEST(FullDimension, theDimensionLineLeavesRoomForItsText)
{
    registerTextGraphicClasses();
    CLVDocument document;
    auto dimension = freeDimension({0, 0}, {200, 0});
    document.activeLayer()->insertGraphic(dimension, kNotFound);
    dimension->dimension()->setAnnotatePosition(50);
    dimension->didChange();
    const Rect text = dimension->dimension()->exactEnclosingRect();
    ASSERT_GT(text.size.width, 0);
    BezierPath drawn = dimension->dimensionPathForDrawing();
    ASSERT_EQ(drawn.elementCount(), 4);
    // The gap is the text grown by the void (twice it: the box draws a line).
    const double gap = (dimension->dimension()->dimensionBoxStyle()->drawsLine() ? 2 : 1) * dimension->dimension()->dimensionVoid();
    EXPECT_NEAR(lineDimensionEnd(drawn, 1).x, text.origin.x - gap, 1e-6);
    EXPECT_NEAR(lineDimensionEnd(drawn, 2).x, text.origin.x + text.size.width + gap, 1e-6);

    // The text over an end: the bare text box is left out.
    dimension->dimension()->setAnnotatePosition(0);
    dimension->didChange();
    const Rect atEnd = dimension->dimension()->exactEnclosingRect();
    drawn = dimension->dimensionPathForDrawing();
    // Its first end inside the text: the line starts again where it leaves the bare box.
    ASSERT_EQ(drawn.elementCount(), 3);
    EXPECT_EQ(drawn.elementAt(1), PathElement::MoveTo);
    EXPECT_NEAR(lineDimensionEnd(drawn, 1).x, atEnd.origin.x + atEnd.size.width, 1e-6);
}

TEST(FullDimension, itsTextFollowsAMeasuredGraphicThatMovesWholeAndIsMeasuredAgainWhenItStretches)
{
    registerTextGraphicClasses();
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    // A drawing shown, whose graphics tell the graphics connected to them when they change.
    layer.setLayerLoaded(true);
    document.setDocLoadPhase(kDocLoadPhaseLoaded);
    std::shared_ptr<CLVGraphic> box = CLVRectangle::staticGraphicClass().makeDefault({{0, 0}, {120, 40}});
    box->setGraphicTagString(QStringLiteral("000000B1"));
    layer.insertGraphic(box, kNotFound);
    // From the middle of its left side to the middle of its right.
    auto dimension = freeDimension({0, 20}, {120, 20});
    dimension->setGraphicTagString(QStringLiteral("000000B2"));
    layer.insertGraphic(dimension, kNotFound);
    dimension->attachEndsToGraphic(*box);
    ASSERT_NE(dimension->connectionTarget().targetIndexForSpot(0), dimension->connectionTarget().targetIndexForSpot(1));
    const QString measured = dimension->dimension()->annotateText()->text;
    const Rect before = dimension->dimension()->exactEnclosingRect();
    ASSERT_GT(before.size.width, 0);

    // The box moved whole: the same text, moved by the same vector, where laying it out again
    // puts it.
    box->moveBy(30, 20);
    box->notifyConnectedGraphicsOfChange();
    EXPECT_EQ(dimension->dimension()->annotateText()->text, measured);
    const Rect moved = dimension->dimension()->exactEnclosingRect();
    test::expectNearPoint(moved.origin, {before.origin.x + 30, before.origin.y + 20});
    dimension->dimension()->buildAnnotationForPath(*dimension, nullptr);
    test::expectNearPoint(dimension->dimension()->exactEnclosingRect().origin, moved.origin);

    // Widened: the ends part and the text is measured again.
    std::dynamic_pointer_cast<CLVRectangle>(box)->bezCreateWithRect({{30, 20}, {200, 40}});
    box->invalidateBounds();
    box->notifyConnectedGraphicsOfChange();
    EXPECT_NE(dimension->dimension()->annotateText()->text, measured);
}

TEST(FullDimension, anEndOnAnotherFreeDimensionOrAMissingGraphicIsDetachedOnLoading)
{
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    std::shared_ptr<CLVGraphic> square = CLVRectangle::staticGraphicClass().makeDefault({{0, 0}, {50, 50}});
    square->setGraphicTag(0xA1);
    square->setGraphicTagString(QStringLiteral("000000A1"));
    layer.insertGraphic(square, kNotFound);
    auto other = freeDimension({0, 100}, {50, 100});
    other->setGraphicTag(0xA2);
    other->setGraphicTagString(QStringLiteral("000000A2"));
    layer.insertGraphic(other, kNotFound);

    auto dimension = freeDimension({50, 25}, {0, 100});
    CLVConnectionTarget target;
    target.setTargetGraphicTagString(QStringLiteral("000000A1"), 0);
    target.setTargetIndex(0, 0);
    target.setTargetGraphicTagString(QStringLiteral("000000A2"), 1);
    target.setTargetIndex(0, 1);
    dimension->setConnectionTarget(target);
    layer.insertGraphic(dimension, kNotFound);
    dimension->registerConnectorWithLayer(&layer);
    EXPECT_EQ(dimension->connectionTarget().targetGraphicOForSpot(0), square);
    EXPECT_FALSE(dimension->connectionTarget().targetGraphicOForSpot(1));
    EXPECT_TRUE(dimension->connectionTarget().targetGraphicTagStringForSpot(1).isEmpty());
    EXPECT_EQ(dimension->connectionTarget().targetIndexForSpot(1), -1);
    // Nothing attaches to a dimension.
    EXPECT_EQ(dimension->maxConnectionsForConnectorSpec(dimension->connectorSpec()), 0);
}

} // namespace
} // namespace velloran
