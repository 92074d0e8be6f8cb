// The curve pages as the drawer fills them from real curves: the "Bez" and "Quad" segment pages
// on open and closed curves, straight, quadratic and closing segments, and the continuous
// Bezier's anchors with their handles, across the closing point too, and its error's sign.
#include "detailspaths/DetailsPathsFixture.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"

#include <cmath>

namespace velloran::test {
namespace {

// M, curve, line, quadratic inside a cubic Bezier, then closed.
BezierPath closedCurve()
{
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 0}, {30, -40}, {70, -40});
    path.lineTo({100, 100});
    path.quadraticCurveTo({0, 100}, {50, 150});
    path.closePath();
    return path;
}

TEST(DetailsCurvePages, aClosedCurveTickledAtZeroShowsItsLastSegmentAndStepsFromOne)
{
    DetailsPathsFixture fixture;
    const BezierPath outline = closedCurve();
    const auto curve = fixture.addOutline("CLVBezier", outline);
    const Index c = bezSegmentCount(outline);
    fixture.show(curve, 0);
    EXPECT_EQ(fixture.shownPage(), "Bez");
    EXPECT_EQ(fixture.text("bSegNumTextField"), QString::number(c));
    EXPECT_EQ(fixture.text("bSegNumSegmentsTextField"), QString::number(c));
    auto *stepper = fixture.control<QSpinBox>("bSegIndexStepper");
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->minimum(), 1);
    EXPECT_EQ(stepper->maximum(), c);
    EXPECT_EQ(stepper->value(), c);
    EXPECT_TRUE(stepper->wrapping());
    // The last segment is the close: it marks the vertex it returns to.
    ASSERT_EQ(outline.elementAt(c), PathElement::ClosePath);
    EXPECT_EQ(fixture.highlighted(*curve), std::vector<Index>{0});
    EXPECT_EQ(fixture.text("bSegXEndTextField"), fixture.shownAcross(0));
    EXPECT_EQ(fixture.text("bSegYEndTextField"), fixture.shownDown(0));
    // A step wraps round to the first segment.
    stepper->stepBy(1);
    EXPECT_EQ(curve->lastTickledVertex(), 1);
    EXPECT_EQ(fixture.text("bSegNumTextField"), "1");
}

TEST(DetailsCurvePages, eachSegmentShowsTheControlPointsItHas)
{
    DetailsPathsFixture fixture;
    const auto curve = fixture.addOutline("CLVBezier", closedCurve());
    const QString na = QStringLiteral("NA");
    const struct {
        Index vertex;
        QString xEnd, xC1, yC1, xC2;
        bool c1Enabled, c2Enabled;
    } rows[] = {
        {1, fixture.shownAcross(100), fixture.shownAcross(30), fixture.shownDown(-40), fixture.shownAcross(70), true, true},
        // A straight segment has no controls.
        {2, fixture.shownAcross(100), na, na, na, false, false},
        // A quadratic one has one.
        {3, fixture.shownAcross(0), fixture.shownAcross(50), fixture.shownDown(150), na, true, false},
    };
    for (const auto &row : rows) {
        fixture.show(curve, row.vertex);
        EXPECT_EQ(fixture.text("bSegXEndTextField"), row.xEnd) << row.vertex;
        EXPECT_EQ(fixture.text("bSegXC1TextField"), row.xC1) << row.vertex;
        EXPECT_EQ(fixture.text("bSegYC1TextField"), row.yC1) << row.vertex;
        EXPECT_EQ(fixture.text("bSegXC2TextField"), row.xC2) << row.vertex;
        EXPECT_EQ(fixture.enabled("bSegXC1TextField"), row.c1Enabled) << row.vertex;
        EXPECT_EQ(fixture.enabled("bSegYC2TextField"), row.c2Enabled) << row.vertex;
        ASSERT_TRUE(curve->highlightVertices());
        ASSERT_EQ(curve->highlightVertices()->size(), 1U);
        const CLVHighlighter mark = curve->highlightVertices()->front();
        EXPECT_EQ(mark.hIndex, row.vertex);
        EXPECT_EQ(mark.hControl1, row.c1Enabled);
    }

    // An open curve at vertex 0 shows its start point.
    BezierPath open;
    open.moveTo({20, 30});
    open.curveTo({100, 0}, {30, -40}, {70, -40});
    const auto openCurve = fixture.addOutline("CLVBezier", open);
    fixture.show(openCurve, 0);
    EXPECT_EQ(fixture.text("bSegNumTextField"), "0");
    EXPECT_EQ(fixture.text("bSegXEndTextField"), fixture.shownAcross(20));
    EXPECT_EQ(fixture.text("bSegYEndTextField"), fixture.shownDown(30));
    EXPECT_EQ(fixture.control<QSpinBox>("bSegIndexStepper")->minimum(), 0);
}

TEST(DetailsCurvePages, theQuadraticPageShowsItsOneControlPoint)
{
    DetailsPathsFixture fixture;
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.quadraticCurveTo({100, 0}, {50, 60});
    outline.quadraticCurveTo({200, 0}, {150, -60});
    const auto curve = fixture.addOutline("CLVQuadraticBezier", outline);
    fixture.show(curve, 2);
    EXPECT_EQ(fixture.shownPage(), "Quad");
    EXPECT_EQ(fixture.text("qSegNumSegmentsTextField"), "2");
    EXPECT_EQ(fixture.text("qSegXEndTextField"), fixture.shownAcross(200));
    EXPECT_EQ(fixture.text("qSegXCTextField"), fixture.shownAcross(150));
    EXPECT_EQ(fixture.text("qSegYCTextField"), fixture.shownDown(-60));
    auto *popup = fixture.control<QComboBox>("qSegSegTypePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentText(), "Quadratic");
}

// A smooth open curve through (0, 0), (100, 0) and (200, 0) with horizontal handles.
BezierPath smoothCurve()
{
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 0}, {20, -50}, {70, 0});
    path.curveTo({200, 0}, {140, 0}, {180, 50});
    return path;
}

TEST(DetailsCurvePages, aContinuousBeziersAnchorsShowTheirHandles)
{
    DetailsPathsFixture fixture;
    const auto curve = fixture.addOutline("CLVContinuousBezier", smoothCurve());
    fixture.show(curve, 1);
    EXPECT_EQ(fixture.shownPage(), "continuousBezier");
    EXPECT_EQ(fixture.text("cbPointNumberTextField"), "2");
    EXPECT_EQ(fixture.text("cbNumberOfPointsTextField"), "3");
    EXPECT_EQ(fixture.text("cbXPointTextField"), fixture.shownAcross(100));
    EXPECT_EQ(fixture.text("cbControlAngleTextField"), fixture.shownAngle(0));
    EXPECT_EQ(fixture.text("cbTrailingControlLengthTextField"), fixture.shownLength(30));
    EXPECT_EQ(fixture.text("cbLeadingControlLengthTextField"), fixture.shownLength(40));
    EXPECT_EQ(fixture.text("cbErrorTextField"), fixture.shownLength(0));
    EXPECT_TRUE(fixture.enabled("cbErrorTextField"));
    // The anchor, its incoming handle (on its own element) and its outgoing one (on the next).
    EXPECT_EQ(fixture.highlighted(*curve), (std::vector<Index>{1, 2}));
    EXPECT_TRUE(curve->highlightVertices()->at(0).hVertex && curve->highlightVertices()->at(0).hControl2);
    EXPECT_TRUE(curve->highlightVertices()->at(1).hControl1);

    // The start of an open curve has no incoming handle and no error.
    fixture.show(curve, 0);
    EXPECT_EQ(fixture.text("cbTrailingControlLengthTextField"), "NA");
    EXPECT_FALSE(fixture.enabled("cbTrailingControlLengthTextField"));
    EXPECT_EQ(fixture.text("cbErrorTextField"), "NA");
    EXPECT_EQ(fixture.text("cbLeadingControlLengthTextField"), fixture.shownLength(std::hypot(20, 50)));
    EXPECT_EQ(fixture.text("cbControlAngleTextField"), fixture.shownAngle(angleBetweenPoints({0, 0}, {20, -50})));
    auto *stepper = fixture.control<QSpinBox>("cbPointNumberStepper");
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->minimum(), 1);
    EXPECT_EQ(stepper->maximum(), 3);
    stepper->stepBy(-1);
    EXPECT_EQ(curve->lastTickledVertex(), 2);
}

TEST(DetailsCurvePages, theErrorTakesItsSignFromTheSideOfTheHandlesLine)
{
    DetailsPathsFixture fixture;
    const struct {
        Point anchor;
        double error;
    } rows[] = {
        // +90 degrees from +x is towards +y: below the handles' line on the canvas.
        {{100, 5}, 5},
        {{100, -5}, -5},
        // The foot of the perpendicular beyond the handles keeps the side's sign.
        {{300, 5}, 5},
    };
    for (const auto &row : rows) {
        BezierPath path;
        path.moveTo({0, 0});
        path.curveTo(row.anchor, {20, -50}, {70, 0});
        path.curveTo({400, 0}, {140, 0}, {380, 50});
        const auto curve = fixture.addOutline("CLVContinuousBezier", path);
        fixture.show(curve, 1);
        EXPECT_EQ(fixture.text("cbErrorTextField"), fixture.shownLength(row.error)) << row.anchor.x << "," << row.anchor.y;
    }
}

TEST(DetailsCurvePages, aClosedContinuousBezierTakesItsHandlesAcrossTheClosingPoint)
{
    DetailsPathsFixture fixture;
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 0}, {0, -40}, {100, -40});
    path.curveTo({0, 0}, {100, 40}, {0.02, 40});
    path.closePath();
    const auto curve = fixture.addOutline("CLVContinuousBezier", path);
    // At the start the closing curve's handle comes in.
    fixture.show(curve, 0);
    EXPECT_EQ(fixture.text("cbTrailingControlLengthTextField"), fixture.shownLength(std::hypot(0.02, 40)));
    EXPECT_EQ(fixture.text("cbLeadingControlLengthTextField"), fixture.shownLength(40));
    EXPECT_TRUE(fixture.enabled("cbErrorTextField"));
    // At the last curve's end, before the close, the first curve's handle goes out.
    fixture.show(curve, 2);
    EXPECT_EQ(fixture.text("cbLeadingControlLengthTextField"), fixture.shownLength(40));
    EXPECT_EQ(fixture.text("cbControlAngleTextField"), fixture.shownAngle(angleBetweenPoints({0.02, 40}, {0, -40})));
    // The close itself shows no point.
    fixture.show(curve, 3);
    for (const char *name : {"cbXPointTextField", "cbYPointTextField", "cbControlAngleTextField",
                             "cbTrailingControlLengthTextField", "cbLeadingControlLengthTextField"}) {
        EXPECT_EQ(fixture.text(name), "NA") << name;
        EXPECT_FALSE(fixture.enabled(name)) << name;
    }
    // Beyond the last element the page stays as it was.
    fixture.show(curve, 9);
    EXPECT_EQ(fixture.text("cbPointNumberTextField"), "4");
}

} // namespace
} // namespace velloran::test
