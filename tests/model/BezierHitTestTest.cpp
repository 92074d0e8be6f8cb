// Which points hit a path graphic, whether it may be combined, what it measures, and the
// flattened outline that rubber bands are tested against.
#include "BezierTestSupport.h"

#include "model/graphic/ContentMetrics.h"
#include "support/BrushTestBrushes.h"
#include "support/PathFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

TEST(BezierHitTest, aPointHitsWithinTheToleranceAndHalfTheLine)
{
    auto line = bezierWithPath("M0,50 L100,50");
    line->setGraphicStyle(bezierTestStyle(false, true, 4));
    struct Row {
        Point point;
        double tolerance;
        bool hit;
    };
    // Beside the line, half its width adds to the tolerance: 2 + 0 lets 1.9 hit and 2.2 miss, 2 +
    // 3 lets 4.9 hit and 5.2 miss. Past the ends the tolerance counts alone: with 3, a point 2.5
    // before the start hits and one 3.5 after the end misses.
    const Row rows[] = {
        {{50, 51.9}, 0, true},  {{50, 52.2}, 0, false}, {{50, 54.9}, 3, true},
        {{50, 55.2}, 3, false}, {{-2.5, 50}, 3, true},  {{103.5, 50}, 3, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.point.x << ", " << row.point.y << " within " << row.tolerance);
        EXPECT_EQ(line->graphicHitPoint(row.point, row.tolerance), row.hit);
    }
}

TEST(BezierHitTest, aFilledPathHitsInsideAndAClickHitsNearTheLine)
{
    BezierTestWindow window;
    auto square = bezierWithPath("M20,20 L80,20 L80,80 L20,80 Z");
    // Only the fill is on and the tolerance is 0, so the hit at (50, 50) comes from the inside of
    // the shape.
    square->setGraphicStyle(bezierTestStyle(true, false, 1));
    window.attach(*square);
    EXPECT_TRUE(square->graphicHitPoint({50, 50}, 0));
    EXPECT_TRUE(square->graphicIsUnderPoint({50, 50}));
    EXPECT_TRUE(square->containsPoint({50, 50}));
    EXPECT_FALSE(square->containsPoint({90, 50}));

    auto line = bezierWithPath("M0,50 L100,50");
    line->setGraphicStyle(bezierTestStyle(false, true, 1));
    window.attach(*line);
    // The point tested at y = 60 is 10 off the line, within 16; the one at y = 200 is 150 off.
    window.controller.hitDistance = 16;
    window.controller.halfHandleBoundsWidth = 20;
    EXPECT_TRUE(line->graphicIsUnderPoint({50, 60}));
    EXPECT_FALSE(line->graphicIsUnderPoint({50, 200}));
    // Changed after the path was attached, and the same point now misses: the distance must be
    // read from the controller at each click, not kept by the path.
    window.controller.hitDistance = 5;
    EXPECT_FALSE(line->graphicIsUnderPoint({50, 60}));
}

TEST(BezierHitTest, aBrushedPathHitsAtItsCopiesAndNotOnTheBarePathBetween)
{
    BezierTestWindow window;
    // A filled open path with squares 10 wide every 40 points along it.
    auto path = bezierWithPath("M0,50 L200,50 L200,100");
    // The fill is on so that the test can show it no longer counts once a brush draws in its
    // place.
    path->setGraphicStyle(bezierTestStyle(true, true, 1));
    path->setBrush(brushLaying(BrushType::Interval,
                               brushPathSet({polylinePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true)},
                                            brushPathStyle(Color::srgb(0, 0, 1))),
                               [](CLVMutableBrush &brush) { brush.setIntervalSequenceBrush(40); }));
    window.attach(*path);
    window.controller.hitDistance = 3;
    window.controller.halfHandleBoundsWidth = 4;
    // The copy centred at (40, 50) spans 35 to 45 and 45 to 55. This point is on its lower edge,
    // the next one on its right edge.
    EXPECT_TRUE(path->graphicIsUnderPoint({40, 55}));
    EXPECT_TRUE(path->graphicHitPoint({45, 50}, 1));
    // Between copies on the path, and inside the path's own fill, which the brush does not draw.
    EXPECT_FALSE(path->graphicIsUnderPoint({20, 50}));
    // On the path, but 15 points from the copies on either side, which end at 5 and begin at 35.
    EXPECT_FALSE(path->graphicHitPoint({20, 50}, 1));
    // The fill would close the path from (200, 100) back to (0, 50); at x = 150 that edge lies at
    // y = 87.5, so y = 70 is inside it.
    EXPECT_FALSE(path->graphicIsUnderPoint({150, 70}));
    // A copy's inside is no hit of a rigid brush, only its outline.
    EXPECT_FALSE(path->containsPoint({40, 50}));
    // Rubber bands meet the copies: the outline holds a copy's corner off the path.
    const BezierPath &outline = path->bezPathForRubberBandSelect();
    bool corner = false;
    for (Index i = 0; i < outline.elementCount(); ++i) {
        const std::span<const Point> points = outline.elementPoints(i);
        // An element's last point is where it ends. An element may carry no points, and back() on
        // an empty span is undefined, hence the check before it.
        corner = corner || (!points.empty() && pointsNear(points.back(), {45, 55}, 1e-6));
    }
    EXPECT_TRUE(corner);
}

TEST(BezierHitTest, aBrushedPathsCopiesHitAsFarAsTheirLinesArePainted)
{
    // Squares 10 wide every 40 points, each stroked 8 wide: the line reaches 4 beyond the outline.
    auto path = bezierWithPath("M0,50 L200,50");
    path->setGraphicStyle(bezierTestStyle(false, true, 1));
    path->setBrush(brushLaying(BrushType::Interval,
                               brushPathSet({polylinePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true)},
                                            brushPathStyle(Color::srgb(0, 0, 1), 8)),
                               [](CLVMutableBrush &brush) { brush.setIntervalSequenceBrush(40); }));
    // (45, 55) is a copy's corner.
    EXPECT_TRUE(path->graphicHitPoint({45, 58.5}, 0));
    // 4.5 below the corner: beyond the line's 4, but within 4 plus the tolerance of 1.
    EXPECT_TRUE(path->graphicHitPoint({45, 59.5}, 1));
    // 4.6 below the corner with nothing added to the line's 4.
    EXPECT_FALSE(path->graphicHitPoint({45, 59.6}, 0));
}

TEST(BezierHitTest, combinesClosedPathsAndOpenPathsWhoseEndsMeet)
{
    struct Row {
        const char *name;
        const char *svg;
        bool combines;
    };
    // With a line width of 2 the ends may lie 1 apart: 0.4 combines, 3 does not. In the last row a
    // close anywhere is enough, though the path ends in an open piece.
    const Row rows[] = {
        {"one element", "M0,0", false},
        {"an open line", "M0,0 L100,0", false},
        {"closed: a close and a move end it", "M0,0 L100,0 L100,100 Z", true},
        {"open, ends within half the path's line width", "M0,0 L100,0 L100,100 L0.4,0", true},
        {"open, ends apart", "M0,0 L100,0 L100,100 L3,0", false},
        {"a close inside", "M0,0 L10,0 L10,10 Z M50,50 L60,60", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BezierPath path = bezierTestPath(row.svg);
        // The width belongs to the path, not to a graphic style, and is set before the path is
        // handed over, because the row whose ends nearly meet depends on it.
        path.setLineWidth(2);
        auto bezier = std::make_shared<CLVBezier>();
        bezier->setBezPath(path);
        EXPECT_EQ(bezier->acceptsCombine(), row.combines);
    }
}

TEST(BezierHitTest, measuresAreaOfClosedAndLengthOfOpenPaths)
{
    auto square = bezierWithPath("M0,0 L60,0 L60,60 L0,60 Z");
    EXPECT_EQ(square->primaryContentMetric(), kContentMetricArea);
    // The sign of the area is left open; only its size, 60 times 60, is checked.
    EXPECT_NEAR(std::fabs(square->metricForContent(kContentMetricArea)), 3600, 1e-6);
    auto open = bezierWithPath("M0,0 L30,40");
    EXPECT_EQ(open->primaryContentMetric(), kContentMetricLength);
    EXPECT_NEAR(open->metricForContent(kContentMetricLength), 50, 1e-6);
    // An open path has an area to offer too, though length is its primary metric. A metric it
    // lacks, such as words, measures 0.
    EXPECT_TRUE(open->hasContent(kContentMetricArea));
    EXPECT_FALSE(open->hasContent(kContentMetricWords));
    EXPECT_EQ(open->metricForContent(kContentMetricWords), 0);
}

TEST(BezierHitTest, theRubberBandOutlineIsFlattened)
{
    auto curve = bezierWithPath("M0,0 C0,50 100,50 100,0 Z");
    curve->generateBezPathForRubberbandSelect();
    const BezierPath &outline = curve->bezPathForRubberBandSelect();
    // The curve has to be split into more pieces than the few elements it was given with.
    ASSERT_GT(outline.elementCount(), 4);
    EXPECT_FALSE(outline.hasCurves());
    // Both control points lie at y = 50, so the curve peaks half-way at three quarters of that,
    // 37.5. Bounds taken from control points would give 50.
    EXPECT_NEAR(outline.bounds().maxY(), 37.5, 0.5);

    auto lone = bezierWithPath("M5,5");
    lone->generateBezPathForRubberbandSelect();
    // A lone move has no line to flatten, so a rubber band has nothing to meet.
    EXPECT_TRUE(lone->bezPathForRubberBandSelect().isEmpty());
}

} // namespace
} // namespace velloran::test
