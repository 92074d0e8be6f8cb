// The weld and the chain ordering: the order after every addition (the reader's included), the
// tie rules, the loose-end choice, and the welded outline.
#include "BezierTestSupport.h"

#include "geometry/PathChain.h"
#include "model/group/CLVWeld.h"
#include "model/group/GraphicChain.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::bezierWithPath;

// Adds the members one at a time, as a user of the weld would. The weld orders its members after
// each addition, so the resulting group may differ from the order of the list.
std::shared_ptr<CLVWeld> weldOf(std::initializer_list<std::shared_ptr<CLVGraphic>> members)
{
    auto weld = std::make_shared<CLVWeld>();
    for (const std::shared_ptr<CLVGraphic> &member : members)
        weld->groupAddGraphic(member);
    return weld;
}

// Piece a ends at (100, 0), where k starts, while the nearest end of b is 100 away, so k moves in
// front of b although it was added last.
TEST(Weld, threePiecesFollowTheNearestEndsFromTheFirst)
{
    auto a = bezierWithPath("M 0 0 L 100 0");
    auto b = bezierWithPath("M 100 100 L 0 100");
    auto k = bezierWithPath("M 100 0 L 100 100");
    auto weld = weldOf({a, b, k});
    EXPECT_EQ(weld->groupArray(), (CLVGraphic::GraphicList{a, k, b}));
    EXPECT_FALSE(weld->acceptsCombine()) << "the outline ends 100 points from where it starts";
}

// Both candidates touch a at distance 0: b ends on its start and k starts on its end. The start
// wins, so b comes first. The outline closes on itself, and the weld accepts combining.
TEST(Weld, aClosedRingKeepsItsOrderBecauseTheStartWinsTheTie)
{
    auto a = bezierWithPath("M 0 0 L 100 0");
    auto b = bezierWithPath("M 100 100 L 0 0");
    auto k = bezierWithPath("M 100 0 L 100 100");
    auto weld = weldOf({a, b, k});
    EXPECT_EQ(weld->groupArray(), (CLVGraphic::GraphicList{a, b, k}));
    EXPECT_TRUE(weld->acceptsCombine());
}

// The pieces share (0, 0), so the outline starts at the far end of the second, (0, 100), runs back
// to the shared point and goes on to (100, 0). The member list keeps its order; only the outline
// is turned round.
TEST(Weld, twoPiecesWeldedAtTheirStartsRunAlongTheSecondReversed)
{
    auto first = bezierWithPath("M 0 0 L 100 0");
    auto second = bezierWithPath("M 0 0 L 0 100");
    auto weld = weldOf({first, second});
    EXPECT_EQ(weld->groupArray(), (CLVGraphic::GraphicList{first, second}));
    const std::optional<BezierPath> outline = weld->bezPathForDrawing();
    ASSERT_TRUE(outline);
    EXPECT_EQ(pathChainStart(*outline), Point(0, 100));
    EXPECT_EQ(pathChainEnd(*outline), Point(100, 0));
    EXPECT_EQ(outline->elementCount(), 3) << "one subpath: the joined piece loses its move";
}

// The first three pieces leave a gap from 100 to 200, which d fills exactly. The chain still
// starts at a, and d goes in between a and k.
TEST(Weld, aFourthPieceIsOrderedIntoTheChainFromTheSameAnchor)
{
    auto a = bezierWithPath("M 0 0 L 100 0");
    auto b = bezierWithPath("M 300 0 L 400 0");
    auto k = bezierWithPath("M 200 0 L 300 0");
    auto weld = weldOf({a, b, k});
    ASSERT_EQ(weld->groupArray(), (CLVGraphic::GraphicList{a, k, b}));
    auto d = bezierWithPath("M 100 0 L 200 0");
    weld->groupAddGraphic(d);
    EXPECT_EQ(weld->groupArray(), (CLVGraphic::GraphicList{a, d, k, b}));
}

TEST(Weld, aWeldReadBackIsChainedFromItsFirstStoredMember)
{
    auto a = bezierWithPath("M 0 0 L 100 0");
    auto b = bezierWithPath("M 100 100 L 0 100");
    auto k = bezierWithPath("M 100 0 L 100 100");
    // A plain group is used because a weld would already have ordered its members. Changing the
    // class name afterwards yields a stored weld whose members are still in the order a, b, k.
    CLVGroup stored;
    stored.setGroupArray({a, b, k});
    PlistDictionary dictionary = stored.propertyListRepresentation();
    dictionary.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(kCLVWeldClassName)));

    std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(dictionary), nullptr, nullptr);
    auto *weld = dynamic_cast<CLVWeld *>(read.get());
    ASSERT_NE(weld, nullptr);
    ASSERT_EQ(weld->memberCount(), 3);
    // Reading creates new members, so they are recognised by their starting points instead of by
    // pointer. The expected points are those of a, k and b.
    std::vector<Point> starts;
    for (const auto &member : weld->groupArray())
        starts.push_back(pathChainStart(*member->bezPath()));
    EXPECT_EQ(starts, (std::vector<Point>{{0, 0}, {100, 0}, {100, 100}}));
}

TEST(Weld, gradientsAndPivotsAsAWhole)
{
    auto a = bezierWithPath("M 0 0 L 100 0");
    auto weld = weldOf({a});
    CLVGraphic::GraphicList targets;
    // For gradients the weld offers itself as the target and not its members, while reversing a
    // path, checked below, works on the members.
    weld->expandedAllGradientFillGraphics(targets);
    EXPECT_EQ(targets, (CLVGraphic::GraphicList{weld}));
    EXPECT_FALSE(weld->gradientFillIsOn());
    EXPECT_FALSE(weld->anyNestedPivots());
    EXPECT_EQ(weld->objectsForReversePath(), (CLVGraphic::GraphicList{a}));
}

TEST(WeldChain, theLooseEndAnchorsTheChain)
{
    // M meets L at its start and R at its end; L's free end lies 50 points from every other end,
    // R's 100 points.
    auto m = bezierWithPath("M 0 0 L 200 0");
    auto l = bezierWithPath("M 0 0 L 0 50");
    auto r = bezierWithPath("M 200 0 L 200 100");
    CLVGraphic::GraphicList plain{m, l, r};
    // Without the loose-end search the first graphic is the anchor. Both l and r touch m, and l
    // wins because it touches the start.
    orderGraphicsIntoChain(plain, false);
    EXPECT_EQ(plain, (CLVGraphic::GraphicList{m, l, r}));
    CLVGraphic::GraphicList loose{m, l, r};
    // With the search, r becomes the anchor because its free end is 100 points from the nearest
    // other end, against 50 for l. The chain then runs from r through m to l.
    orderGraphicsIntoChain(loose, true);
    EXPECT_EQ(loose, (CLVGraphic::GraphicList{r, m, l}));

    std::vector<BezierPath> paths{m->path(), l->path(), r->path()};
    CLVGraphic::GraphicList graphics{m, l, r};
    // Moves the graphic and its path together, so the two lists must match index by index on entry
    // and still match afterwards. The others keep their order.
    moveLooseEndGraphicToFront(graphics, paths);
    EXPECT_EQ(graphics, (CLVGraphic::GraphicList{r, m, l}));
    EXPECT_EQ(paths.front(), r->path());
}

TEST(WeldChain, aRingOfCoincidentEndsHasNoLooseEnd)
{
    const std::vector<BezierPath> ring{test::bezierTestPath("M 0 0 L 10 0"), test::bezierTestPath("M 10 0 L 10 10"),
                                       test::bezierTestPath("M 10 10 L 0 0")};
    // Each end coincides with another, so no path is looser than the first and index 0 is
    // returned. That makes the order the same with and without the search.
    EXPECT_EQ(looseEndPathIndex(ring), 0);
    EXPECT_EQ(pathChainOrder(ring, true), pathChainOrder(ring, false));
    EXPECT_EQ(pathChainOrder(ring, false), (std::vector<Index>{0, 2, 1})) << "the anchor's start wins the tie";
}

TEST(WeldChain, degenerateListsKeepTheirOrder)
{
    EXPECT_TRUE(pathChainOrder({}, true).empty());
    // The free end of the second path is the looser one, 40 from (10, 0) against 10 for the first
    // path's, yet a list of two is left as it is.
    const std::vector<BezierPath> two{test::bezierTestPath("M 0 0 L 10 0"), test::bezierTestPath("M 50 0 L 10 0")};
    EXPECT_EQ(pathChainOrder(two, true), (std::vector<Index>{0, 1}));
    // Empty paths and paths far beyond the far distance are still placed, each once; the only
    // path with two elements has the loosest ends.
    const std::vector<BezierPath> odd{BezierPath(), test::bezierTestPath("M 5e6 0 L 6e6 0"), BezierPath()};
    EXPECT_EQ(pathChainOrder(odd, true), (std::vector<Index>{1, 0, 2}));
    EXPECT_EQ(pathChainOrder(odd, false), (std::vector<Index>{0, 2, 1}));
}

TEST(WeldChain, aClosedPieceEndsWhereItsLastSubpathStarts)
{
    // Closing returns to the start of the current subpath, so the end is (20, 20), neither the
    // last drawn point (30, 20) nor the start of the whole path (0, 0).
    const BezierPath closed = test::bezierTestPath("M 0 0 L 10 0 L 10 10 Z M 20 20 L 30 20 Z");
    EXPECT_EQ(pathChainEnd(closed), Point(20, 20));
}

} // namespace
} // namespace velloran
