// The painter's form of paths kept between drawings: found again for the path and its copies,
// never stale once the path changed in any way, and within its budget.
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/PainterPathCache.h"

#include <QPainterPath>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velloran {
namespace {

BezierPath curve()
{
    BezierPath path;
    path.moveTo({10, 10});
    path.curveTo({80, 40}, {20, 60}, {60, 0});
    path.lineTo({90, 90});
    path.closePath();
    return path;
}

bool sameElements(const QPainterPath &a, const QPainterPath &b)
{
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element &x = a.elementAt(i);
        const QPainterPath::Element &y = b.elementAt(i);
        if (x.type != y.type || x.x != y.x || x.y != y.y)
            return false;
    }
    return true;
}

TEST(PainterPathCache, aPathDrawnAgainAndItsCopiesFindOneForm)
{
    PainterPathCache cache;
    const BezierPath path = curve();
    EXPECT_TRUE(sameElements(cache.pathFor(path), path.toQPainterPath()));
    EXPECT_EQ(cache.size(), 0u) << "a path drawn once, as a work path is, is not kept";
    const QPainterPath *first = &cache.pathFor(path);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(sameElements(*first, path.toQPainterPath()));
    const BezierPath copy = path;  // as an undo keeps it
    EXPECT_EQ(&cache.pathFor(copy), first);
    // Stroke settings are not the painter's path: a copy styled for its stroke finds it too.
    BezierPath styled = path;
    styled.setLineWidth(7);
    styled.setLineDash({4, 2}, 1);
    styled.setLineCapStyle(LineCap::Round);
    styled.setWindingRule(path.windingRule());  // as drawing sets the style's rule
    EXPECT_EQ(&cache.pathFor(styled), first);
    EXPECT_EQ(cache.size(), 1u);
    // Another path of the same elements is another block: kept apart, drawn alike.
    EXPECT_TRUE(sameElements(cache.pathFor(curve()), *first));
}

TEST(PainterPathCache, everyChangeOfAPathIsMadeAnew)
{
    const struct {
        const char *name;
        std::function<void(BezierPath &)> change;
    } changes[] = {
        {"a point moved", [](BezierPath &p) { p.setElementPoints(2, std::vector<Point>{{95, 80}}); }},
        {"an element added", [](BezierPath &p) { p.lineTo({0, 50}); }},
        {"moved as a whole", [](BezierPath &p) { p.transform(AffineTransform::translation(5, 7)); }},
        {"the winding rule", [](BezierPath &p) { p.setWindingRule(WindingRule::EvenOdd); }},
        {"emptied and drawn again", [](BezierPath &p) {
             p.removeAllPoints();
             p.moveTo({1, 1});
             p.lineTo({2, 40});
         }},
        {"another path appended", [](BezierPath &p) { p.appendPath(curve()); }},
    };
    for (const bool shared : {false, true}) {
        for (const auto &change : changes) {
            SCOPED_TRACE(std::string(change.name) + (shared ? ", while a copy holds the path" : ""));
            PainterPathCache cache;
            BezierPath path = curve();
            std::optional<BezierPath> keeper;
            if (shared)
                keeper = path;
            (void)cache.pathFor(path);
            (void)cache.pathFor(path);
            const std::uint64_t stamp = path.contentStamp();
            change.change(path);
            EXPECT_NE(path.contentStamp(), stamp);
            for (int draw = 0; draw < 2; ++draw)
                EXPECT_TRUE(sameElements(cache.pathFor(path), path.toQPainterPath()));
            if (keeper)
                EXPECT_TRUE(sameElements(cache.pathFor(*keeper), curve().toQPainterPath())) << "the copy kept its form";
        }
    }
}

TEST(PainterPathCache, keptFormsStayWithinTheirBudget)
{
    PainterPathCache cache(16 * 1024);
    std::vector<BezierPath> paths;
    for (int i = 0; i < 200; ++i) {
        paths.push_back(curve());
        paths.back().transform(AffineTransform::translation(i, 0));
        for (int draw = 0; draw < 2; ++draw)
            EXPECT_TRUE(sameElements(cache.pathFor(paths.back()), paths.back().toQPainterPath()));
        EXPECT_LE(cache.bytes(), 16u * 1024);
    }
    EXPECT_LT(cache.size(), 200u);
    EXPECT_GT(cache.size(), 1u);
    // The oldest went first; what was dropped is made again, the same.
    EXPECT_TRUE(sameElements(cache.pathFor(paths.front()), paths.front().toQPainterPath()));
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

} // namespace
} // namespace velloran
