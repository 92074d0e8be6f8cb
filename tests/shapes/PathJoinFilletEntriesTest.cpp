// The graphic's own entries into join, unjoin and fillet, called as the canvas commands call
// them: through the path role of a CLVGraphic, so that a class that forgot to override, or hid
// instead of overriding, answers the base's nothing.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVDashPattern.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "support/PathFixtures.h"
#include "ConversionTestDoubles.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::pathGraphicWith;
using test::polylinePath;

// Two open zigzags with a pen jump between them.
BezierPath entryTwoZigzags()
{
    BezierPath path = polylinePath({{0, 0}, {10, 10}, {20, 0}});
    path.moveTo({50, 0});
    path.lineTo({60, 10});
    path.lineTo({70, 0});
    return path;
}

TEST(PathJoinEntries, unjoinAndJoinLinesThroughTheGraphic)
{
    test::ensureLineClassForConversions();
    const std::shared_ptr<CLVGraphic> twoPieces = pathGraphicWith<CLVBezier>(entryTwoZigzags());
    EXPECT_TRUE(twoPieces->canUnjoin());
    EXPECT_EQ(twoPieces->role<PathRole>()->unjoinGraphicPath().size(), 2u);
    const CLVGraphic::GraphicList lines = twoPieces->role<PathRole>()->joinLines();
    ASSERT_EQ(lines.size(), 1u);
    const auto line = std::dynamic_pointer_cast<CLVBezier>(lines[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->path().elementPoints(0)[0], (Point{20, 0}));
    EXPECT_EQ(line->path().currentPoint(), (Point{50, 0}));
    EXPECT_TRUE(line->dashPattern() && line->dashPattern()->dash());

    const std::shared_ptr<CLVGraphic> onePiece = pathGraphicWith<CLVBezier>(polylinePath({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}}));
    EXPECT_FALSE(onePiece->canUnjoin());
    EXPECT_TRUE(onePiece->role<PathRole>()->joinLines().empty());
    // A line and a polygon are single outlines whatever their path says.
    EXPECT_FALSE(std::shared_ptr<CLVGraphic>(pathGraphicWith<CLVLine>(entryTwoZigzags()))->canUnjoin());
    EXPECT_FALSE(std::shared_ptr<CLVGraphic>(pathGraphicWith<CLVPolygon>(entryTwoZigzags()))->canUnjoin());
}

TEST(PathFilletEntries, twoPathFilletThroughTheGraphic)
{
    const std::shared_ptr<CLVGraphic> a = pathGraphicWith<CLVPath>(polylinePath({{-40, 0}, {-20, 0}, {0, 0}}));
    const std::shared_ptr<CLVGraphic> b = pathGraphicWith<CLVBezier>(polylinePath({{0, 0}, {0, 20}, {0, 40}}));
    Point centre{999, 999};
    const CLVGraphic::GraphicList rounded = a->role<PathRole>()->filletWithGraphic(*b, 10, 0, &centre);
    ASSERT_EQ(rounded.size(), 1u);
    // The result is a plain path whatever kind the receiver was.
    EXPECT_EQ(&rounded[0]->graphicClass(), &CLVBezier::staticGraphicClass());
    EXPECT_NEAR(centre.x, -10, 1e-9);
    EXPECT_NEAR(centre.y, 10, 1e-9);
    // Parallel ends, and another graphic that is no path, make nothing.
    const std::shared_ptr<CLVGraphic> parallel = pathGraphicWith<CLVBezier>(polylinePath({{0, 5}, {40, 5}}));
    EXPECT_TRUE(a->role<PathRole>()->filletWithGraphic(*parallel, 10, 0, nullptr).empty());
    CLVGraphic plain;
    EXPECT_TRUE(a->role<PathRole>()->filletWithGraphic(plain, 10, 0, nullptr).empty());
}

TEST(PathFilletEntries, openPathRoundsInnerCornersAndPolygonEveryCorner)
{
    const std::shared_ptr<CLVGraphic> open = pathGraphicWith<CLVPath>(polylinePath({{0, 0}, {40, 0}, {40, 40}, {0, 40}}));
    const CLVGraphic::GraphicList openResult = open->role<PathRole>()->filletWithRadius(5, 0, true);
    // Two inner corners: two marker circles, then the path, whose ends stay.
    ASSERT_EQ(openResult.size(), 3u);
    EXPECT_EQ(&openResult[0]->graphicClass(), &CLVCircle::staticGraphicClass());
    const auto openPath = std::dynamic_pointer_cast<CLVBezier>(openResult.back());
    ASSERT_NE(openPath, nullptr);
    EXPECT_EQ(openPath->path().elementPoints(0)[0], (Point{0, 0}));
    EXPECT_EQ(openPath->path().currentPoint(), (Point{0, 40}));

    const std::shared_ptr<CLVGraphic> polygon
        = pathGraphicWith<CLVPolygon>(polylinePath({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true));
    const CLVGraphic::GraphicList closedResult = polygon->role<PathRole>()->filletWithRadius(5, 0, false);
    ASSERT_EQ(closedResult.size(), 1u);
    const auto closedPath = std::dynamic_pointer_cast<CLVBezier>(closedResult[0]);
    ASSERT_NE(closedPath, nullptr);
    EXPECT_TRUE(closedPath->isGraphicClosedBezier());
    // The corner at the start is rounded too: no vertex is left on any corner.
    for (Index i = 0; i < closedPath->path().elementCount(); ++i)
        for (const Point &p : closedPath->path().elementPoints(i))
            for (const Point corner : {Point{0, 0}, Point{40, 0}, Point{40, 40}, Point{0, 40}})
                EXPECT_GT(pointDistance(p, corner), 1) << "element " << i;
}

} // namespace
} // namespace velloran
