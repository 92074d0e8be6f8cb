// The segment cache of a graphic: its path's segments, or the edges of its bounds.
#include "model/graphic/CLVGraphicBSegs.h"

#include "model/graphic/CLVGraphic.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Overriding bezPath() is what sends the cache down its path branch; a plain CLVGraphic falls back
// to the edges of its bounds.
class PathOutlineGraphic : public CLVGraphic {
public:
    explicit PathOutlineGraphic(BezierPath path) : path_(std::move(path)) {}
    std::optional<BezierPath> bezPath() const override { return path_; }

private:
    BezierPath path_;
};

TEST(GraphicBSegs, GraphicWithoutPathGivesTheEdgesOfItsBounds)
{
    CLVGraphic graphic;
    // Origin and size, not two corners: x runs from 10 to 10 + 30 = 40 and y from 20 to 20 + 40 =
    // 60, which gives the corners and the lengths 30 and 40 below.
    const Rect bounds{{10, 20}, {30, 40}};
    graphic.setHiddenBounds(bounds);
    graphic.setHiddenBoundsValid(true);
    graphic.setGraphicTag(0xBEEF);

    CLVGraphicBSegs cache(graphic);
    EXPECT_EQ(cache.hiddenBounds(), bounds);
    EXPECT_EQ(cache.graphicTag(), 0xBEEFu);
    EXPECT_TRUE(cache.graphicClosed());
    struct Edge {
        Point from, to;
        double length;
    };
    // Bottom, right, top, left with y up.
    const Edge edges[] = {{{10, 20}, {40, 20}, 30}, {{40, 20}, {40, 60}, 40}, {{40, 60}, {10, 60}, 30},
                          {{10, 60}, {10, 20}, 40}};
    ASSERT_EQ(cache.bSegsForGraphic().size(), std::size(edges));
    for (std::size_t i = 0; i < std::size(edges); ++i) {
        SCOPED_TRACE(i);
        CLVBezSegment &segment = *cache.bSegsForGraphic()[i];
        EXPECT_EQ(segment.start(), edges[i].from);
        EXPECT_EQ(segment.end(), edges[i].to);
        EXPECT_TRUE(segment.lineSeg() && segment.segValid());
        // The fallback edges are four plain lines. The first corner gets no move segment, and the
        // last edge is not a close segment although it returns to (10, 20).
        EXPECT_FALSE(segment.moveSeg() || segment.closeSeg());
        EXPECT_EQ(segment.segmentLength(), edges[i].length);
    }
}

TEST(GraphicBSegs, GraphicWithPathGivesItsSegments)
{
    BezierPath open;
    open.moveTo({0, 0});
    open.lineTo({10, 0});
    open.curveTo({20, 10}, {15, 0}, {20, 5});
    PathOutlineGraphic openGraphic(open);
    openGraphic.setHiddenBounds(open.bounds());
    openGraphic.setHiddenBoundsValid(true);
    CLVGraphicBSegs openCache(openGraphic);
    EXPECT_FALSE(openCache.graphicClosed());
    // Three path elements give two segments, because moveTo only sets where the first line starts.
    ASSERT_EQ(openCache.bSegsForGraphic().size(), 2u);
    EXPECT_TRUE(openCache.bSegsForGraphic()[0]->lineSeg());
    EXPECT_TRUE(openCache.bSegsForGraphic()[1]->cubicSeg());
    EXPECT_EQ(openCache.bSegsForGraphic()[1]->end(), (Point{20, 10}));
    EXPECT_EQ(openCache.hiddenBounds(), open.bounds());

    BezierPath triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({10, 0});
    triangle.lineTo({5, 8});
    triangle.closePath();
    PathOutlineGraphic closedGraphic(triangle);
    CLVGraphicBSegs closedCache(closedGraphic);
    EXPECT_TRUE(closedCache.graphicClosed());
    // Two lines and the closing line back to the start.
    ASSERT_EQ(closedCache.bSegsForGraphic().size(), 3u);
    // closePath() yields this segment, which runs from (5, 8) back to the moveTo point.
    EXPECT_TRUE(closedCache.bSegsForGraphic()[2]->closeSeg());
    EXPECT_EQ(closedCache.bSegsForGraphic()[2]->end(), (Point{0, 0}));

    PathOutlineGraphic emptyGraphic{BezierPath()};
    // A path that is present but empty counts as a path: the list stays empty and the edges of the
    // bounds do not step in.
    EXPECT_TRUE(CLVGraphicBSegs(emptyGraphic).bSegsForGraphic().empty());
}

} // namespace
} // namespace velloran
