// The report, centre and diameter dimensions: what they report attached and loose, their knobs'
// clamps, the leader bent to the measured outline with its faint line or diameter, the keys
// written for readers, and the end that follows its graphic.
#include "geometry/CLVMouseTrail.h"
#include "model/dimensiongraphics/CLVCenterDimension.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "platform/NotificationCenter.h"
#include "support/FakeViewHost.h"
#include "text/TextGraphicClasses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Builds a loose two-point dimension of the given kind without a mouse drag: p0 becomes end 0, the
// start, and p1 the hinge. The path is set directly, so the bounds are invalidated by hand.
// Nothing is attached and no layer is involved until a test inserts the graphic and calls
// attachStart, which may move p0 but leaves p1 where it was put.
template <class Kind>
std::shared_ptr<Kind> leader(Point p0, Point p1)
{
    auto graphic = std::make_shared<Kind>();
    BezierPath path;
    path.moveTo(p0);
    path.lineTo(p1);
    graphic->setBezPath(std::move(path));
    graphic->invalidateBounds();
    return graphic;
}

// Reduces a report to its bare numbers. A missing report and an empty one both give an empty
// vector, so a test that needs to tell them apart has to look at the optional itself.
std::vector<double> reportedValues(const std::optional<std::vector<CLVReportInfo>> &reports)
{
    std::vector<double> found;
    for (const CLVReportInfo &info : reports.value_or(std::vector<CLVReportInfo>{}))
        found.push_back(info.reportValue());
    return found;
}

// Answers an empty string when the annotation or its text is missing. A check that some text is
// absent would then pass for nothing, so the tests pair it with a check that something is present.
QString reportText(CLVBezier &graphic)
{
    const CLVAnnotation *annotation = graphic.annotation();
    return annotation && annotation->annotateText() ? annotation->annotateText()->text : QString();
}

// Compares each axis on its own. Points derived from where the leader crosses a circle's outline
// are given 1e-3 by the callers; the tight default suits points that come from plain sums.
void expectPointNear(Point found, Point wanted, double tolerance = 1e-6)
{
    EXPECT_NEAR(found.x, wanted.x, tolerance);
    EXPECT_NEAR(found.y, wanted.y, tolerance);
}

// Gives the graphic a number and the matching eight-digit upper-case hexadecimal string, 0xB1
// becoming 000000B1, before it enters the layer. Connection ends name their target by that string,
// so the two forms have to agree.
std::shared_ptr<CLVGraphic> tagged(std::shared_ptr<CLVGraphic> graphic, std::uint32_t tag, CLVLayer &layer)
{
    graphic->setGraphicTag(tag);
    graphic->setGraphicTagString(QStringLiteral("%1").arg(tag, 8, 16, QLatin1Char('0')).toUpper());
    layer.insertGraphic(graphic, kNotFound);
    return graphic;
}

// End 0 on the graphic's connection point, as a drawing read from a file links it.
void attachStart(CLVReportDimension &dimension, CLVLayer &layer, const CLVGraphic &target, Index index)
{
    // The ends are edited in a copy and set back whole. Only then is the dimension registered with
    // the layer and snapped, since both steps work from the target named here. Callers put the
    // target in the layer first.
    CLVConnectionTarget ends = dimension.connectionTarget();
    ends.setTargetGraphicTagString(target.graphicTagString(), 0);
    ends.setTargetIndex(index, 0);
    dimension.setConnectionTarget(ends);
    dimension.registerConnectorWithLayer(&layer);
    dimension.snapConnectorEnds();
}

// A circle of radius 50 round (100, 100).
std::shared_ptr<CLVGraphic> circle(CLVLayer &layer)
{
    // The frame runs from 49.5 to 150.5, half a unit beyond the outline on each side, which leaves
    // an outline from 50 to 150 on both axes. Connection index 0 of this circle is its centre.
    return tagged(CLVCircle::staticGraphicClass().makeDefault({{49.5, 49.5}, {101, 101}}), 0xB1, layer);
}

// The report's variables are masked before comparing, so further bits may be set. The diameter's
// are compared whole, which also proves that it lacks the centre-mark bit that the centre
// dimension carries.
TEST(ReportDimension, startsWithTheReportSettings)
{
    CLVReportDimension report;
    CLVDimensionAnnotation &d = *report.dimension();
    EXPECT_EQ(d.dimensionVariablesInUse() & kDimensionVariablesReport, kDimensionVariablesReport);
    EXPECT_EQ(d.dimensionReport(), kReportAuto);
    // Holds both when there is no arrow at all and when there is one without a back end.
    EXPECT_FALSE(d.dimensionArrow() && d.dimensionArrow()->arrowAtBackEnd());
    EXPECT_DOUBLE_EQ(d.annotatePosition(), 100);
    EXPECT_EQ(d.annotationFormat(), kAnnotationFormatTextBox);

    CLVCenterDimension center;
    EXPECT_EQ(center.dimension()->dimensionVariablesInUse() & (kDimensionVariablesReport | kDimensionVariablesCenterMark),
              kDimensionVariablesReport | kDimensionVariablesCenterMark);
    EXPECT_EQ(center.dimension()->dimensionReport(), kReportCenter);
    EXPECT_DOUBLE_EQ(center.dimension()->annotateWidth(), 120);
    EXPECT_EQ(center.connectorSpec().connectorResolution(), 0);

    CLVDiameterDimension diameter;
    EXPECT_EQ(diameter.dimension()->dimensionVariablesInUse(), kDimensionVariablesReport);
    EXPECT_EQ(diameter.dimension()->dimensionReport(), kReportDiameter);
    EXPECT_EQ(diameter.connectorSpec().connectorResolution(), 0);
    EXPECT_TRUE(diameter.graphicClass().isKindOf(CLVReportDimension::staticGraphicClass()));
}

// Covers the two sources of a report: the measured graphic when end 0 is attached, and the
// dimension's own end 0 when it is loose.
TEST(ReportDimension, reportsWhatItsGraphicReportsOrItsOwnPositionOnce)
{
    registerTextGraphicClasses();
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    // Attached to a rectangle's corner: Bounds is the rectangle's x, y, width and height.
    std::shared_ptr<CLVGraphic> rectangle = tagged(CLVRectangle::staticGraphicClass().makeDefault({{9.5, 19.5}, {31, 41}}), 0xA1, layer);
    auto report = leader<CLVReportDimension>({10, 20}, {100, 0});
    layer.insertGraphic(report, kNotFound);
    attachStart(*report, layer, *rectangle, 0);
    ASSERT_EQ(report->measuredTarget(), rectangle);
    // The rectangle's frame of {9.5, 19.5} and {31, 41} loses half a unit on each side, which
    // gives 10, 20, 30 and 40.
    EXPECT_EQ(reportedValues(report->dimensionReport(kReportPositionAndSize, -1, nullptr)), (std::vector<double>{10, 20, 30, 40}));
    EXPECT_TRUE(report->supportsDimensionReport(kReportArea));

    // Loose: Auto and Free only, as end 0's position; with the scale's origin moved the text is
    // that position converted once.
    auto loose = leader<CLVReportDimension>({110, 50}, {200, 0});
    EXPECT_EQ(reportedValues(loose->dimensionReport(kReportAuto, -1, nullptr)), (std::vector<double>{110, 50}));
    // Tests the optional and not its values, because reportedValues would turn a refused report
    // into an empty list.
    EXPECT_FALSE(loose->dimensionReport(kReportArea, -1, nullptr));
    EXPECT_FALSE(loose->supportsDimensionReport(kReportArea));
    CLVScale scale = layer.clvScale();
    scale.setUnits(CLVUnits::points());
    scale.setOrigin({10, 20});
    layer.setCLVScale(scale);
    // With no decimals the text holds whole numbers that can be searched for as plain digits.
    loose->dimension()->setDimensionPrecision(0);
    layer.insertGraphic(loose, kNotFound);
    // Brings the annotation's text up to date with the new scale and precision before it is read.
    loose->didChange();
    const QString text = reportText(*loose);
    EXPECT_TRUE(text.contains(QStringLiteral("100"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("30"))) << text.toStdString();
    // End 0 at {110, 50} less the origin {10, 20} is {100, 30}. Taking the origin off a second
    // time would make x 90, so finding 90 would reveal a double conversion.
    EXPECT_FALSE(text.contains(QStringLiteral("90"))) << text.toStdString();
}

// The controller's half handle width of 3 goes with a knob adder of 12: the standoff knob is drawn
// that far beyond the tip so that it stays clear of it. With the starting standoff of 8 the tip is
// at 8 and the knob at 20.
TEST(ReportDimension, knobsKeepTheStandoffBetweenItsEndsAndTheArmSigned)
{
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    controller.halfHandleWidth = 3;
    auto report = leader<CLVReportDimension>({0, 0}, {100, 0});
    report->copyControllerTriad(&controller, nullptr);
    ASSERT_DOUBLE_EQ(report->standoffKnobAdder(), 12);
    expectPointNear(report->standoffKnobPoint(), {8 + 12, 0});
    expectPointNear(report->standoffTipPoint(), {8, 0});

    // Within the allowance of P0: no standoff. Towards P1: at most 0.9 d less the allowance.
    report->setReportStandoffFromKnobPoint({10, 0});
    // The knob point lies 10 from P0, less than the adder of 12, so the result is held at 0 and
    // does not become -2.
    EXPECT_DOUBLE_EQ(report->reportStandoff(), 0);
    Point vector{500, 0};
    EXPECT_EQ(report->resizeByMovingKnob(kReportStandoffKnob, vector, 0), kReportStandoffKnob);
    // The ends are 100 apart, so the cap is 0.9 * 100 - 12 = 78, however far the drag goes.
    EXPECT_DOUBLE_EQ(report->reportStandoff(), 78);
    EXPECT_DOUBLE_EQ(report->maxStandoffReportDimension(), 78);
    // The vector is passed by reference and comes back as the movement really made. The knob stood
    // at 12 with no standoff and stops at 90, which is 78.
    expectPointNear(vector, {78, 0});
    EXPECT_EQ(report->inspectingReport(), kInspectingStandoff);

    // Ends closer than the allowance: the cap holds at 0, the leader never starts behind P0.
    auto close = leader<CLVReportDimension>({0, 0}, {10, 0});
    close->copyControllerTriad(&controller, nullptr);
    close->setReportStandoffFromKnobPoint({30, 0});
    // Here the cap works out as 0.9 * 10 - 12 = -3 and is raised to 0.
    EXPECT_DOUBLE_EQ(close->reportStandoff(), 0);
    EXPECT_DOUBLE_EQ(close->maxStandoffReportDimension(), 0);

    // Knob 17 left of P1: a negative arm, pointing left.
    vector = {-70, 5};
    report->resizeByMovingKnob(kReportArmKnob, vector, 0);
    // The length is measured from P1 at 100 with its sign: the tip started at 140 and moves 70
    // left to 70, so the arm is 70 - 100 = -30. The 5 across the arm is dropped from the vector,
    // since the arm stays horizontal.
    EXPECT_DOUBLE_EQ(report->reportArmLength(), -30);
    expectPointNear(report->armTipPoint(), {70, 0});
    expectPointNear(vector, {-70, 0});
    EXPECT_EQ(report->inspectingReport(), kInspectingExtension);
    const BezierPath drawn = *report->bezPathForDrawing();
    // The three elements are the move to the standoff tip, the line to the hinge and the line to
    // the arm tip.
    ASSERT_EQ(drawn.elementCount(), 3);
    expectPointNear(lineDimensionEnd(drawn, 2), {70, 0});

    // The path's own knobs answer the zero point; 16 and 17 are found after the base's.
    EXPECT_EQ(report->pointForKnob(10), kZeroPoint);
    EXPECT_EQ(report->knobUnderPoint(report->armTipPoint()), kReportArmKnob);
    EXPECT_EQ(report->maxKnobIndex(), 17);
    // The third guideline point, at index 2, is the standoff tip, so a leader with a gap can be
    // aligned by its visible start as well as by its ends.
    EXPECT_EQ(report->guidelinePoints(), 3);
    expectPointNear(report->guideLinePointWithIndex(2, nullptr), report->standoffTipPoint());
}

// Moving the circle does not by itself move the dimension here; the snap does, and it touches only
// an end that has a target. The start goes from {100, 100} to {110, 105} while the hinge keeps its
// place.
TEST(ReportDimension, onlyTheAttachedEndFollowsItsGraphic)
{
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    std::shared_ptr<CLVGraphic> round = circle(layer);
    auto center = leader<CLVCenterDimension>({0, 0}, {200, 40});
    layer.insertGraphic(center, kNotFound);
    attachStart(*center, layer, *round, 0);
    expectPointNear(center->startPoint(), {100, 100});
    round->didMoveWithVector(10, 5);
    // What a moved graphic sends each connector registered with it.
    center->snapConnectorEnds();
    expectPointNear(center->startPoint(), {110, 105});
    expectPointNear(center->hingePoint(), {200, 40});
    EXPECT_FALSE(center->moveConnectionAppliesAtIndex(1));
}

// Runs the creation by mouse in its order: the document and layer are set first, the press yields
// a trail, and the trail and the release point finish the dimension. The press is one unit off the
// centre on each axis, yet the start lands on it exactly.
TEST(CenterDimension, aPressOnTheCentreAttachesTheStartAndTheDragPlacesTheHinge)
{
    CLVDocument document;
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    document.setGraphicController(&controller);
    CLVLayer &layer = *document.activeLayer();
    std::shared_ptr<CLVGraphic> round = circle(layer);
    auto center = std::make_shared<CLVCenterDimension>();
    center->setGraphicDocument(&document);
    center->setGraphicLayer(&layer);
    std::unique_ptr<CLVMouseTrail> trail = center->firstPointBez({101, 99});
    center->createWithPoint(trail.get(), {220, 60});
    EXPECT_EQ(center->measuredTarget(), round);
    expectPointNear(center->startPoint(), {100, 100});
    expectPointNear(center->hingePoint(), {220, 60});
    // The hinge is a free point, so the drag must not attach it even though the start is attached.
    EXPECT_FALSE(center->connectionTarget().isAttachedAtSpot(1));
    center->setGraphicLayer(nullptr);
    center->setGraphicDocument(nullptr);
    // The controller is declared after the document and is destroyed before it, so the document
    // has to let go of the pointer first.
    document.setGraphicController(nullptr);
}

// Each press is tried with both kinds. The outline point is the centre plus 50 * cos 45 degrees,
// about 35.36, along x and less the same along y. The inner one is about 22.4 from the centre,
// inside the radius of 50.
TEST(CenterDimension, aPressOnOrInsideTheGraphicAwayFromItsCentreMeasuresItToo)
{
    CLVDocument document;
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    document.setGraphicController(&controller);
    CLVLayer &layer = *document.activeLayer();
    CLVScale scale = layer.clvScale();
    // In points the text shows the drawing's own numbers, so 100 in the text can be compared
    // directly with the geometry.
    scale.setUnits(CLVUnits::points());
    layer.setCLVScale(scale);
    std::shared_ptr<CLVGraphic> round = circle(layer);
    const struct {
        const char *name;
        Point press;
        bool attaches;
    } rows[] = {
        {"on the outline", {135.36, 64.64}, true},
        {"inside, far from the centre", {80, 110}, true},
        {"in empty space", {300, 300}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool diameter : {false, true}) {
            // The pointer is to the centre kind in both cases; the diameter kind derives from it
            // and goes through the same calls.
            std::shared_ptr<CLVCenterDimension> made = diameter ? std::make_shared<CLVDiameterDimension>()
                                                                : std::make_shared<CLVCenterDimension>();
            made->setGraphicDocument(&document);
            made->setGraphicLayer(&layer);
            std::unique_ptr<CLVMouseTrail> trail = made->firstPointBez(row.press);
            made->createWithPoint(trail.get(), {250, 20});
            made->dimension()->setDimensionPrecision(0);
            made->didChange();
            EXPECT_EQ(made->measuredTarget() == round, row.attaches);
            const QString text = reportText(*made);
            if (row.attaches) {
                expectPointNear(made->startPoint(), {100, 100});
                expectPointNear(made->hingePoint(), {250, 20});
                // Both texts contain 100 for different reasons: it is the centre's coordinate for
                // one kind and twice the radius of 50 for the other.
                EXPECT_TRUE(text.contains(diameter ? QStringLiteral("100") : QStringLiteral("100 ")))
                    << text.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("NA"))) << text.toStdString();
            } else {
                // Without a graphic to measure, the start stays exactly where the press was.
                expectPointNear(made->startPoint(), row.press);
            }
            made->setGraphicLayer(nullptr);
            made->setGraphicDocument(nullptr);
        }
    }
    document.setGraphicController(nullptr);
}

// The hinge at {200, 100} is level with the centre, so the whole leader lies on y = 100 and each
// distance can be read from x alone: centre 100, outline 150, hinge 200. The settings are changed
// step by step, and some are put back because later checks depend on them.
TEST(CenterDimension, onACircleTheLeaderStartsBeyondTheOutlineWithAFaintLineInside)
{
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    std::shared_ptr<CLVGraphic> round = circle(layer);
    auto center = leader<CLVCenterDimension>({0, 0}, {200, 100});
    layer.insertGraphic(center, kNotFound);
    attachStart(*center, layer, *round, 0);
    EXPECT_EQ(reportedValues(center->dimensionReport(kReportCenter, -1, nullptr)), (std::vector<double>{100, 100}));
    EXPECT_TRUE(center->supportsDimensionReport(kReportPair));
    EXPECT_FALSE(center->supportsDimensionReport(kReportDiameter));

    const std::optional<CenterDimensionGeometry> geometry = center->centerGeometry();
    ASSERT_TRUE(geometry && geometry->pointsIn);
    expectPointNear(geometry->intersect, {150, 100}, 1e-3);
    const BezierPath drawn = *center->bezPathForDrawing();
    // The standoff of 8 counts from the crossing at 150 and not from the centre. Its knob sits on
    // the tip itself, without the adder that the plain report dimension uses.
    expectPointNear(lineDimensionEnd(drawn, 0), {158, 100}, 1e-3);
    expectPointNear(center->standoffKnobPoint(), {158, 100}, 1e-3);
    // The faint line runs from the outline to the centre (standoff 0), then stops at the standoff.
    std::optional<std::pair<Point, Point>> faint = center->faintLine();
    ASSERT_TRUE(faint);
    expectPointNear(faint->first, {150, 100}, 1e-3);
    expectPointNear(faint->second, {100, 100});
    // The drag tells the dimension palette the centre-mark length it set.
    PlistDictionary told;
    // The observer writes into a local by reference, so it is removed straight after the drag.
    // That also leaves the dictionary holding what this drag posted and nothing from the later
    // setters.
    const ObserverToken watch = NotificationCenter::defaultCenter().addObserver(
        [&told](const Notification &note) { told = note.userInfo; }, QString::fromLatin1(kDimensionInspectingDidChangeNotification));
    Point vector = center->faintLineStandoffKnobPoint();
    vector = Point{130, 100} - vector;
    EXPECT_EQ(center->resizeByMovingKnob(kFaintLineKnob, vector, 0), kFaintLineKnob);
    NotificationCenter::defaultCenter().removeObserver(watch);
    // This standoff is measured from the centre outwards: the knob dragged to x = 130 gives 130 -
    // 100 = 30, and the faint line then ends at that point.
    EXPECT_DOUBLE_EQ(center->faintLineStandoff(), 30);
    EXPECT_EQ(told.value(QString::fromLatin1(kDimensionInspectingGroupsKey)).toInteger(), kDimensionVariablesCenterMark);
    EXPECT_EQ(told.value(QString::fromLatin1(kDimensionInspectingVariableKey)).toInteger(), kInspectingGap);
    faint = center->faintLine();
    ASSERT_TRUE(faint);
    expectPointNear(faint->second, {130, 100});
    // Closer than 0.75 of the mark length: no standoff, the line runs to the centre.
    center->setFaintLineStandoffFromKnobPoint({107, 100});
    EXPECT_DOUBLE_EQ(center->faintLineStandoff(), 0);
    // At or past the outline the faint line has no length.
    center->setFaintLineStandoff(60);
    // A standoff of 60 exceeds the radius of 50, so no part of the line would be left between the
    // outline and the centre.
    EXPECT_FALSE(center->faintLine());
    center->setFaintLineStandoff(0);

    // Knob 16 inside the outline gives no standoff; outside, its distance from the crossing,
    // at most 0.9 of the way to the hinge.
    center->setReportStandoffFromKnobPoint({140, 100});
    // The knob at 140 is 10 short of the outline, which counts as no standoff and not as a
    // negative one.
    EXPECT_DOUBLE_EQ(center->reportStandoff(), 0);
    center->setReportStandoffFromKnobPoint({170, 100});
    EXPECT_NEAR(center->reportStandoff(), 20, 1e-3);
    center->setReportStandoffFromKnobPoint({400, 100});
    // The cap is 0.9 of the distance from the crossing to the hinge: 0.9 * (200 - 150) = 45.
    EXPECT_NEAR(center->reportStandoff(), 45, 1e-3);
    // Restores the starting standoff, on which the leader's start at 108 further down depends.
    center->setReportStandoff(8);

    // Knob 18 sets the mark's half span; the cross is three dashes an axis.
    center->setCenterMarkSizeFromKnobPoint({100, 112});
    EXPECT_DOUBLE_EQ(center->centerMarkLength(), 12);
    // The size is the distance from the centre, whatever the direction of the drag. The knob is
    // shown on the left even though the size was set from a point on the vertical axis.
    expectPointNear(center->centerMarkSizePoint(), {88, 100});
    const BezierPath mark = center->centerMarkAtPoint({0, 0});
    // Two axes of three dashes, each a move and a line, make 12 elements. Element 8 opens the
    // right-hand dash of the horizontal axis, so that axis is not drawn in one run; its third dash
    // would then open at element 4.
    ASSERT_EQ(mark.elementCount(), 12);
    expectPointNear(lineDimensionEnd(mark, 0), {-12, 0});
    expectPointNear(lineDimensionEnd(mark, 1), {-6, 0});
    expectPointNear(lineDimensionEnd(mark, 8), {6, 0});
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    center->copyControllerTriad(&controller, nullptr);
    EXPECT_EQ(center->knobUnderPoint(center->centerMarkSizePoint()), kCenterMarkKnob);
    // The controller is destroyed before the dimension, so the dimension drops it here.
    center->copyControllerTriad(nullptr, nullptr);

    // The keys written for readers of the file.
    const PlistDictionary written = center->propertyListWith(ArchiveWriting{});
    // Readers find these points by the exact letters of the keys, and the points are written as
    // strings in braces.
    EXPECT_EQ(written.value(QStringLiteral("CenterPoint")).toString(), QStringLiteral("{100, 100}"));
    EXPECT_EQ(written.value(QStringLiteral("HingePoint")).toString(), QStringLiteral("{200, 100}"));
    EXPECT_EQ(written.value(QStringLiteral("InstersectPoint")).toString(), QStringLiteral("{150, 100}"));

    // With the hinge inside the circle: a plain leader from the centre, no faint line, and only
    // the centre written.
    Point inward = Point{120, 100} - center->hingePoint();
    center->movePointAtIndex(1, &inward, 0);
    // The geometry still exists with the hinge 20 from the centre, but the flag is false because
    // the leader no longer crosses the outline. The start then falls back to the centre plus the
    // standoff, 100 + 8 = 108.
    EXPECT_FALSE(center->centerGeometry()->pointsIn);
    EXPECT_FALSE(center->faintLine());
    expectPointNear(lineDimensionEnd(*center->bezPathForDrawing(), 0), {108, 100});
    const PlistDictionary inside = center->propertyListWith(ArchiveWriting{});
    EXPECT_TRUE(inside.contains(QStringLiteral("CenterPoint")));
    EXPECT_FALSE(inside.contains(QStringLiteral("HingePoint")));
}

// The hinge shares the centre's x, so the diameter is vertical. Its first point is the crossing on
// the hinge's side, at y = 150, and its second the opposite one, at y = 50.
TEST(DiameterDimension, crossesTheWholeCircleAndReportsItsDiameter)
{
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    std::shared_ptr<CLVGraphic> round = circle(layer);
    auto diameter = leader<CLVDiameterDimension>({0, 0}, {100, 250});
    layer.insertGraphic(diameter, kNotFound);
    attachStart(*diameter, layer, *round, 0);
    EXPECT_EQ(reportedValues(diameter->dimensionReport(kReportDiameter, -1, nullptr)), std::vector<double>{100});
    EXPECT_FALSE(diameter->supportsDimensionReport(kReportCenter));
    const std::optional<std::pair<Point, Point>> across = diameter->diameterLine();
    ASSERT_TRUE(across);
    expectPointNear(across->first, {100, 150}, 1e-3);
    expectPointNear(across->second, {100, 50}, 1e-3);
    EXPECT_FALSE(diameter->svgCenterInsideLine());
    EXPECT_TRUE(diameter->svgDimensionPointerBent());
    // A point on the far half of the diameter hits it; knobs 18 and 19 are not offered.
    diameter->invalidateBounds();
    // The leader itself stays on the hinge's side of the circle, so this hit can only come from
    // the diameter line.
    EXPECT_TRUE(diameter->graphicHitPoint({100, 60}, 2));
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    diameter->copyControllerTriad(&controller, nullptr);
    // The mark's size point can still be computed, but knobUnderPoint answers 0, meaning no knob,
    // because this kind has no centre mark to size.
    EXPECT_EQ(diameter->knobUnderPoint(diameter->centerMarkSizePoint()), 0);
    EXPECT_EQ(diameter->knobUnderPoint(diameter->armTipPoint()), kReportArmKnob);
    diameter->copyControllerTriad(nullptr, nullptr);
    EXPECT_EQ(diameter->guidelinePoints(), 2);

    // The DXF export's role, from the graphic.
    auto *dxf = diameter->role<DxfCenterDimensionExportRole>();
    ASSERT_TRUE(dxf);
    EXPECT_TRUE(dxf->isDiameterDimension());
    EXPECT_EQ(dxf->measuredGraphic(), round.get());
    expectPointNear(dxf->hingePoint(), {100, 250});

    // With the hinge inside, no diameter line.
    Point inward = Point{100, 120} - diameter->hingePoint();
    diameter->movePointAtIndex(1, &inward, 0);
    EXPECT_FALSE(diameter->diameterLine());
}

// The circle's outline runs from -400 to -300 in x, with its centre at {-350, 100}. The centre is
// read again after the fit because the fit moves the circle, and the start has to be on the new
// centre with its target kept.
TEST(DiameterDimension, aDrawingBroughtOntoThePagesTakesTheAttachedStartAlongWithItsCircle)
{
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    // A circle off the pages to the left, as a foreign drawing's coordinates may put it.
    std::shared_ptr<CLVGraphic> round = tagged(CLVCircle::staticGraphicClass().makeDefault({{-400.5, 49.5}, {101, 101}}), 0xB1, layer);
    auto diameter = leader<CLVDiameterDimension>({-350, 100}, {-200, 250});
    layer.insertGraphic(diameter, kNotFound);
    attachStart(*diameter, layer, *round, 0);
    ASSERT_EQ(diameter->measuredTarget(), round);
    ASSERT_TRUE(document.fitDXFDrawingToPages());
    const Point centre = round->nativeCenterGraphic();
    EXPECT_GE(round->hiddenBounds().minX(), 0);
    expectPointNear(diameter->startPoint(), centre, 1e-6);
    EXPECT_EQ(diameter->measuredTarget(), round);
}

// The tag names a graphic that is in no layer, so this is about the stored name surviving and not
// about finding the graphic. The dimension is copied and read back as the derived kind, whose
// settings must not fall back to those of its bases.
TEST(CenterDimension, aCopyAndAReadBackKeepTheKindItsSettingsAndItsEnd)
{
    auto center = leader<CLVDiameterDimension>({100, 100}, {200, 40});
    center->setReportArmLength(-25);
    center->connectionTarget().setTargetGraphicTagString(QStringLiteral("000000B1"), 0);
    center->connectionTarget().setTargetIndex(0, 0);
    const std::shared_ptr<CLVGraphic> copy = center->copyWithZone();
    auto *copied = dynamic_cast<CLVDiameterDimension *>(copy.get());
    // copyWithZone answers a pointer to the base class, so the cast is what proves that the copy
    // is still a diameter dimension.
    ASSERT_TRUE(copied);
    EXPECT_DOUBLE_EQ(copied->reportArmLength(), -25);
    EXPECT_EQ(copied->connectorSpec().connectorResolution(), 0);

    CLVDiameterDimension read;
    read.loadPropertyListRepresentation(center->propertyListRepresentation());
    EXPECT_DOUBLE_EQ(read.reportArmLength(), -25);
    EXPECT_EQ(read.dimension()->dimensionReport(), kReportDiameter);
    EXPECT_EQ(read.connectorSpec().connectorResolution(), 0);
    EXPECT_EQ(read.connectionTarget().targetGraphicTagStringForSpot(0), QStringLiteral("000000B1"));
    expectPointNear(read.hingePoint(), {200, 40});
}

} // namespace
} // namespace velloran
