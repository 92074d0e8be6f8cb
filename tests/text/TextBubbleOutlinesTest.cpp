// The outlines of the four bubble kinds: the rounded one's drawn and stored radius, the cloud's
// start and circles, the oval's tip on its perimeter and its gap, the shout's thirty edges.
#include "text/kinds/CLVCloudTextBubble.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/CLVRoundedTextBubble.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

int bubbleOutlineCount(const BezierPath &path, PathElement kind)
{
    int count = 0;
    for (Index i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == kind ? 1 : 0;
    return count;
}

void bubbleOutlineExpectRect(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

void bubbleOutlinePlace(CLVTextBubble &bubble, const Rect &box, double across, double down)
{
    bubble.setHiddenBounds(box);
    bubble.setPositionAcrossFractTip(across);
    bubble.setPositionDownFractTip(down);
    bubble.updateEdgeForTip();
    bubble.invalidateBubblePath();
}

TEST(TextBubbleOutlines, theRoundedBubbleDrawsWithAtMostHalfTheSmallerSide)
{
    CLVRoundedTextBubble bubble;
    bubbleOutlinePlace(bubble, {{0, 0}, {200, 100}}, 0.5, 0);
    bubble.setLengthFractTip(0);
    bubble.setAngleFromNormalDegreesTip(0);
    bubble.setRadiusTextBubble(80);
    bubble.invalidateBubblePath();
    // Drawn with 50, stored with 80: the base handle lies 30 beyond the drawn outline.
    EXPECT_EQ(bubble.radiusTextBubble(), 80);
    bubbleOutlineExpectRect(bubble.textBoxPath().bounds(), {{-50, -50}, {300, 200}});
    EXPECT_EQ(bubble.baseHandlePoint(), (Point{100, -80}));

    // A radius of 0: the box itself, starting at its top-left corner.
    bubble.setRadiusTextBubble(0);
    bubble.invalidateBubblePath();
    const BezierPath square = bubble.textBoxPath();
    EXPECT_EQ(square.elementPoints(0).front(), (Point{0, 0}));
    bubbleOutlineExpectRect(square.bounds(), {{0, 0}, {200, 100}});

    // Across 0 and down 0: the base centre at the outer rectangle's top-left corner, reached by
    // running back from the start of the top side.
    CLVRoundedTextBubble corner;
    bubbleOutlinePlace(corner, {{0, 0}, {200, 100}}, 0, 0);
    const BezierPath outline = corner.textBoxPath();
    EXPECT_EQ(outline.elementPoints(0).front(), (Point{0, -10}));
    EXPECT_EQ(outline.elementAt(1), PathElement::LineTo);
    EXPECT_NEAR(outline.elementPoints(1).front().x, -10 - 0.05 * 150, 1e-9);
}

TEST(TextBubbleOutlines, theRoundedTipIsStraightAlongTheNormal)
{
    CLVRoundedTextBubble bubble;
    bubbleOutlinePlace(bubble, {{0, 0}, {200, 100}}, 0.5, 1);
    bubble.setRadiusTextBubble(0);
    bubble.setAngleFromNormalDegreesTip(0);
    bubble.invalidateBubblePath();
    const BezierPath outline = bubble.textBoxPath();
    // The bottom side runs right to left: base start (107.5, 100), tip (100, 137.5).
    for (Index i = 0; i < outline.elementCount(); ++i) {
        if (outline.elementAt(i) != PathElement::CurveTo || outline.elementPoints(i)[2] != Point{100, 137.5})
            continue;
        const Point control = outline.elementPoints(i)[0];
        // A third of the way from the base start to the tip, on the straight side.
        EXPECT_NEAR(control.x, 107.5 - 7.5 / 3, 1e-3);
        EXPECT_NEAR(control.y, 100 + 37.5 * 0.3333, 1e-9);
        return;
    }
    ADD_FAILURE() << "no curve ends at the tip";
}

TEST(TextBubbleOutlines, theCloudStartsAtItsStretchedTemplateAndTrailsThreeCircles)
{
    CLVCloudTextBubble cloud;
    bubbleOutlinePlace(cloud, {{10, 20}, {200, 100}}, 0, 0.3);
    const BezierPath outline = cloud.textBoxPath();
    const Point start = outline.elementPoints(0).front();
    EXPECT_NEAR(start.x, 10 + 0.07475 * 200, 1e-9);
    EXPECT_NEAR(start.y, 20 - 0.07815 * 100, 1e-9);
    EXPECT_EQ(bubbleOutlineCount(outline, PathElement::CurveTo), 10);
    EXPECT_EQ(bubbleOutlineCount(outline, PathElement::ClosePath), 0);
    const std::vector<BezierPath> circles = cloud.bubbleExtraPaths();
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_GT(circles[0].bounds().width(), circles[1].bounds().width());
    EXPECT_GT(circles[1].bounds().width(), circles[2].bounds().width());
    // The rectangle the bubble takes holds the circles too.
    const Rect core = cloud.coreTextBubbleRect();
    for (const BezierPath &circle : circles)
        EXPECT_EQ(rectUnion(core, circle.bounds()), core);

    // Without a tip length the circles gather along +x about the base handle.
    cloud.setLengthFractTip(0);
    cloud.invalidateBubblePath();
    const Point base = cloud.baseHandlePoint();
    const Rect first = cloud.bubbleExtraPaths()[0].bounds();
    const double r1 = 0.75 * (0.1 * 150 / 2 + 4);
    EXPECT_NEAR(first.center().x, base.x + 0.75 * r1, 1e-6);
    EXPECT_NEAR(first.center().y, base.y, 1e-6);
}

TEST(TextBubbleOutlines, theOvalTipStandsOnItsPerimeterFraction)
{
    CLVOvalTextBubble oval;
    bubbleOutlinePlace(oval, {{0, 0}, {200, 100}}, 0, 0.3);
    EXPECT_NEAR(oval.baseFractionAround(), 0.925, 1e-12);
    const Point base = oval.baseHandlePoint();
    EXPECT_GT(base.x, 100);
    EXPECT_LT(base.y, 50);
    // On the ellipse: (x - 100)^2 / 100^2 + (y - 50)^2 / 50^2 = 1.
    EXPECT_NEAR(std::pow((base.x - 100) / 100, 2) + std::pow((base.y - 50) / 50, 2), 1, 1e-3);

    // A base width of 0 still cuts 0.01 of the perimeter on each side.
    oval.setBaseWidthFractTip(0);
    oval.invalidateBubblePath();
    const double perimeter = oval.ovalPerimeter();
    const Point start = oval.cachedTipBaseStartPoint();
    const Point end = oval.cachedTipBaseEndPoint();
    const double gap = std::hypot(start.x - end.x, start.y - end.y);
    EXPECT_GT(gap, 0.015 * perimeter);
    EXPECT_LT(gap, 0.021 * perimeter);
    // The tip's point is half the perimeter times its fraction from the gap's middle.
    const Point tip = oval.tipHandlePoint();
    const Point middle{(start.x + end.x) / 2, (start.y + end.y) / 2};
    EXPECT_NEAR(std::hypot(tip.x - middle.x, tip.y - middle.y), 0.25 * perimeter / 2, 1e-6);
    EXPECT_EQ(bubbleOutlineCount(oval.textBoxPath(), PathElement::ClosePath), 1);
}

TEST(TextBubbleOutlines, theShoutHasThirtyEdgesWhateverItsBase)
{
    for (const double baseWidth : {0.0, 0.1, 0.3}) {
        SCOPED_TRACE(baseWidth);
        CLVShoutTextBubble shout;
        bubbleOutlinePlace(shout, {{0, 0}, {200, 100}}, 0.4, 1);
        shout.setBaseWidthFractTip(baseWidth);
        shout.invalidateBubblePath();
        const BezierPath outline = shout.textBoxPath();
        EXPECT_EQ(bubbleOutlineCount(outline, PathElement::LineTo), 30);
        EXPECT_EQ(bubbleOutlineCount(outline, PathElement::CurveTo), 2);
        // Spikes stand outside the ellipse.
        EXPECT_GT(outline.bounds().height(), 100);
        EXPECT_EQ(shout.coreTextBoxPath().bounds(), (Rect{{0, 0}, {200, 100}}));
    }
}

} // namespace
} // namespace velloran::test
