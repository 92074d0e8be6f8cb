// Group connections, text links and flow-around: the numbering of the members' connection points
// (bad indexes included), the nearest point, text-link requests handed to the member they concern,
// the cache of active text-link targets as members come and go, the removal of text-link paths,
// the undoable swaps, and flow-around, reflow and the centre mark passed on to the members.
#include "support/ConnectorDouble.h"
#include "support/ConnectionPointsDouble.h"
#include "support/TextAreaRoleDouble.h"
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"

#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/group/CLVGroup.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using test::ShownDocument;

// A member whose connection points are listed; it records which of its indexes it was asked.
class PointsGraphic : public CLVGraphic, public ContentMetricsRole, public test::ConnectionPointsDouble {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<ContentMetricsRole, ConnectionPointsRole>(this, role, CLVGraphic::roleFor(role));
    }
    // The default argument allows a member with no points at all, and such a member must take up
    // no numbers in the group.
    explicit PointsGraphic(std::vector<Point> connectionPoints = {}) : points(std::move(connectionPoints)) {}

    Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &) override { return Index(points.size()); }
    Point pointForConnectionIndex(Index index, const CLVConnectorSpec &) override
    {
        // The index is noted before it is checked, so a bad index that the group wrongly passes on
        // leaves a trace as well. The tests for indexes outside the range rely on this.
        asked.push_back(index);
        // The answer for a bad index differs on purpose from the {0, 0} a group gives for one, so
        // a point that came from a member by mistake cannot look like the group's own refusal.
        return index >= 0 && index < Index(points.size()) ? points[std::size_t(index)] : Point{-999, -999};
    }
    std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t, Index index, const CLVConnectorSpec *) override
    {
        asked.push_back(index);
        // The report's value is simply the index received, so a test can read from the result
        // which of its own points the member was asked about.
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithXValue(double(index))};
    }
    bool hasContent(std::int32_t) override { return false; }
    std::int32_t primaryContentMetric() override { return kContentMetricNone; }
    double metricForContent(std::int32_t) override { return 0; }
    bool supportsDimensionReport(std::int32_t kind) override { return supportsBoundsReport(kind); }
    bool acceptsMarkCenter() const override { return true; }

    std::vector<Point> points;
    std::vector<Index> asked;
};

// A text area: two link points (in 0, out 1) under text-link settings, none under others. It
// records what the group handed on.
class ConnectionLinkText : public CLVGraphic, public CLVTextLinkTarget, public FlowAroundRole, public test::TextAreaRoleDouble,
                           public test::ConnectionPointsDouble {
public:
    // Four roles are offered through the helper, and an id it does not match gets CLVGraphic's
    // answer. The group can therefore find this member as a link target, a text area, a
    // flow-around graphic or a holder of points.
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<CLVTextLinkTarget, TextAreaRole, FlowAroundRole, ConnectionPointsRole>(this, role,
                                                                                                    CLVGraphic::roleFor(role));
    }
    explicit ConnectionLinkText(Rect area = {0, 0, 100, 100}) : area_(area) {}

    bool acceptsTextLink() const override { return true; }
    bool allowTextLink() const override { return allow; }
    bool acceptsFlowAround() const override { return true; }
    Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &spec) override
    {
        // With plain settings the text has no points and so takes no numbers in a group. With
        // text-link settings it takes two: point 0 for the in-link and point 1 for the out-link.
        return spec.connectorResolution() == CLVConnectorSpec::kTextLinkResolution ? 2 : 0;
    }
    bool graphicIsUnderPoint(Point point) override { return rectContainsPoint(area_, point); }
    // The answer is set by the test and ignores the point, which separates the group's choice of
    // member from the member's own measuring. The default of -1 means no point.
    Index connectionIndexNearestPoint(Point, const CLVConnectorSpec &, const CLVGraphic *) override { return nearest; }

    void setAllowTextLink(bool flag) override { allow = flag; }
    void swapWithUndoAllowTextLink(bool newFlag, bool) override { allow = newFlag; }
    void removeTextLinkedConnectors() override { ++removals; }
    CLVGraphic *preTextLinkTargetForPoint(Point point, CLVGraphic *source) override
    {
        // The question is counted before the answer is worked out, so a count of 0 proves that the
        // group never asked, not merely that it was refused.
        ++targetQuestions;
        // A text is never a link target for itself. When the point lies on the text that is passed
        // in, the null answer lets the group go on to a member below it.
        return source != this && graphicIsUnderPoint(point) ? this : nullptr;
    }
    CLVGraphic *postTextLinkTargetForPoint(Point point, CLVGraphic *destination) override
    {
        // Both directions follow the same rule here, so a question about either one adds to the
        // same counter.
        return preTextLinkTargetForPoint(point, destination);
    }
    GraphicList linkedTextConnectors() override { return {}; }
    GraphicList linkedTextObjects() override { return {}; }
    Index inLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &) override
    {
        return graphicIsUnderPoint(point) ? 0 : -1;
    }
    Index outLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &) override
    {
        return graphicIsUnderPoint(point) ? 1 : -1;
    }
    void drawLinkTargetBoxInView(GraphicViewHost *, Index connectionIndex, bool, Rect *handleRect) override
    {
        // The field starts at -99, which no test passes as an index. An unchanged -99 therefore
        // means not called, while a -1 would mean that a bad index had been handed on.
        boxIndex = connectionIndex;
        if (handleRect)
            *handleRect = area_;
    }
    double editingBoxLineWidth() const override { return 0; }
    CLVGraphic *preLinkTextWithConnectionTarget(const ConnectionTargetEnds &target) override
    {
        // The whole target is copied, so the test can compare the converted end with the untouched
        // one after the call. The received field stays empty if the group never gets this far.
        received = target;
        return this;
    }
    CLVGraphic *postLinkTextWithConnectionTarget(const ConnectionTargetEnds &target) override
    {
        received = target;
        return this;
    }
    GraphicList activeTextLinkTargets() override
    {
        if (!allow)
            return {};
        return {shared_from_this()};
    }
    void purgeReflow() override {}
    bool flowAround() const override { return flow; }
    void setFlowAround(bool flag) override { flow = flag; }
    void setNeedsReflow(bool flag) override { needsReflow = flag; }

    bool allow = true;
    bool flow = false;
    bool needsReflow = false;
    Index nearest = -1;
    int removals = 0;
    int targetQuestions = 0;
    Index boxIndex = -99;
    std::optional<ConnectionTargetEnds> received;

private:
    Rect area_;
};

// A text-link path whose two ends are set by the test.
class ConnectionLinkPath : public CLVGraphic, public ConnectionTargetRole, public test::ConnectorDouble {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return test::answerRoles<ConnectionTargetRole, ConnectorRole>(this, id, CLVGraphic::roleFor(id));
    }
    // One class object is made on first use and shared by all paths of this kind. Its name and its
    // TextLink fact mark the path as a text link for code that asks about the class rather than
    // the C++ type.
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kCLVTextLinkPathClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<ConnectionLinkPath>, .kindFacts = kindFacts(KindFact::TextLink)};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    ConnectionTargetEnds connectionTargetEnds() const override { return ends; }

    ConnectionTargetEnds ends;
};

// Dynamic snapping is turned off so that the distance stays exactly the one given. The
// nearest-point rows depend on the default of 5 for their edge cases.
CLVConnectorSpec settings(std::int32_t resolution, double snapDistance = 5)
{
    CLVConnectorSpec spec;
    spec.setConnectorResolution(resolution);
    spec.setSnapDistance(snapDistance);
    spec.setDynamicSnapDistance(false);
    return spec;
}

const CLVConnectorSpec kPlainSpec = settings(1);
const CLVConnectorSpec kTextLinkSpec = settings(CLVConnectorSpec::kTextLinkResolution);

// Points stand 10 apart on one line, so pointsMember(3, 50) has (0, 50), (10, 50) and (20, 50).
// Giving members different y values shows which of them a returned point came from.
std::shared_ptr<PointsGraphic> pointsMember(Index count, double y = 0)
{
    std::vector<Point> points;
    for (Index j = 0; j < count; ++j)
        points.push_back({double(10 * j), y});
    return std::make_shared<PointsGraphic>(std::move(points));
}

template <class Kind>
std::shared_ptr<Kind> withTag(std::shared_ptr<Kind> graphic, const char *tagString)
{
    graphic->setGraphicTagString(QString::fromLatin1(tagString));
    return graphic;
}

// An empty list is allowed and gives a group without members, which several tests use as their
// edge case.
std::shared_ptr<CLVGroup> connectedGroupOf(const CLVGraphic::GraphicList &members)
{
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics(members);
    return group;
}

// Order is kept and entries are compared by address, so a test checks both which graphics are
// listed and in what sequence. The pointers own nothing; the test's shared pointers must keep the
// graphics alive.
std::vector<const CLVGraphic *> raw(const CLVGraphic::GraphicList &graphics)
{
    std::vector<const CLVGraphic *> pointers;
    for (const auto &graphic : graphics)
        pointers.push_back(graphic.get());
    return pointers;
}

// --- numbering -------------------------------------------------------------------------------------

TEST(GroupConnectionTest, IndexesMapToTheMemberThatHoldsThem)
{
    auto four = pointsMember(4);
    auto three = pointsMember(3, 50);
    auto group = connectedGroupOf({four, three});
    // The group's count is the sum over its members, 4 + 3 = 7, so the valid indexes are 0 to 6
    // and 7 is already one too many.
    EXPECT_EQ(group->maxConnectionsForConnectorSpec(kPlainSpec), 7);

    struct Row {
        const char *name;
        Index index;
        CLVGraphic *owner;
        Point point;
    };
    const Row rows[] = {
        {"first point", 0, four.get(), {0, 0}},
        {"last of the first member", 3, four.get(), {30, 0}},
        {"second member's first", 4, three.get(), {0, 50}},
        {"second member's index 1", 5, three.get(), {10, 50}},
        {"one past the end", 7, nullptr, {0, 0}},
        {"none", -1, nullptr, {0, 0}},
        {"below every range", -4, nullptr, {0, 0}},
        {"huge", std::numeric_limits<Index>::max(), nullptr, {0, 0}},
    };
    // An index is reduced by the counts of the members before its owner: 5 - 4 = 1, which is (10,
    // 50) on the second member. The largest possible index must fail just as plainly as 7, without
    // wrapping into a valid range.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The lists of asked indexes grow across rows, so both are emptied first. Otherwise a
        // question from an earlier, valid row would make the check for an unowned index fail.
        four->asked.clear();
        three->asked.clear();
        EXPECT_EQ(group->graphicWithConnectionIndex(row.index, &kPlainSpec), row.owner);
        EXPECT_EQ(group->pointForConnectionIndex(row.index, kPlainSpec), row.point);
        if (!row.owner) {
            // An index outside every range is never handed on (a negative one once reached the
            // first member).
            EXPECT_TRUE(four->asked.empty());
            EXPECT_TRUE(three->asked.empty());
        }
    }
}

TEST(GroupConnectionTest, MembersWithoutPointsTakeNoIndexes)
{
    auto first = pointsMember(2);
    auto empty = pointsMember(0);
    auto third = pointsMember(2, 9);
    auto group = connectedGroupOf({first, empty, third});
    // The first member takes 0 and 1 and the empty one takes nothing, so 2 is point 0 of the third
    // member. A member without points must not be returned as the owner of the index where it
    // stands.
    EXPECT_EQ(group->graphicWithConnectionIndex(2, &kPlainSpec), third.get());
    EXPECT_EQ(group->pointForConnectionIndex(3, kPlainSpec), (Point{10, 9}));
    // Index 1 is valid under the plain settings, yet without settings there is no way to count
    // points, so no owner is given.
    EXPECT_EQ(group->graphicWithConnectionIndex(1, nullptr), nullptr);

    auto report = group->dimensionReport(kReportPair, 3, &kPlainSpec);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->front().value(), 1) << "asked for its own index";
    // With four points in total, -1 and 4 lie just outside both ends. The group answers with no
    // report at all, so a caller cannot mistake the refusal for a measured value of zero.
    EXPECT_FALSE(group->dimensionReport(kReportPair, -1, &kPlainSpec).has_value());
    EXPECT_FALSE(group->dimensionReport(kReportPair, 4, &kPlainSpec).has_value());
    EXPECT_FALSE(connectedGroupOf({})->hasConnector());
    EXPECT_EQ(connectedGroupOf({})->maxConnectionsForConnectorSpec(kPlainSpec), 0);
}

TEST(GroupConnectionTest, NestedGroupsResolveToTheOwnerOfThePoint)
{
    auto inner = pointsMember(2);
    auto nested = withTag(connectedGroupOf({pointsMember(1), inner}), "N0000000");
    auto direct = withTag(pointsMember(3), "D0000000");
    auto group = connectedGroupOf({direct, nested});
    // The direct member takes 0-2 and the nested group 3-5. Index 5 is 2 within the nested group,
    // whose first member has one point, so it ends at point 1 of the inner member and not at the
    // nested group itself.
    EXPECT_EQ(group->graphicWithConnectionIndex(5, &kPlainSpec), inner.get());

    // The inner member gets a tag before the lookups, so the -1 expected for it comes from its
    // depth and not from a missing tag.
    inner->setGraphicTagString(QStringLiteral("I0000000"));
    // This is the way back from a member's index to the group's: the three points before the
    // nested group plus its own index 1 give 4.
    EXPECT_EQ(group->groupConnectionIndexForGraphicWithGraphicTag(QStringLiteral("N0000000"), 1, kPlainSpec), 4);
    EXPECT_EQ(group->groupConnectionIndexForGraphicWithGraphicTag(QStringLiteral("D0000000"), 2, kPlainSpec), 2);
    EXPECT_EQ(group->groupConnectionIndexForGraphicWithGraphicTag(QStringLiteral("I0000000"), 0, kPlainSpec), -1)
        << "only direct members match";
    EXPECT_EQ(connectedGroupOf({})->groupConnectionIndexForGraphicWithGraphicTag(QStringLiteral("D0000000"), 0, kPlainSpec), -1);
    // Index 3 is one past the direct member's last point. Added to its offset of 0 it would give
    // 3, which belongs to the nested group, so the index has to be checked against the member's
    // count first.
    for (Index missing : {Index(-1), Index(3), std::numeric_limits<Index>::max()})
        EXPECT_EQ(group->groupConnectionIndexForGraphicWithGraphicTag(QStringLiteral("D0000000"), missing, kPlainSpec), -1)
            << "no point " << missing << " on the member";
}

TEST(GroupConnectionTest, TargetInfoConvertsToTheMember)
{
    auto four = pointsMember(4);
    auto three = withTag(pointsMember(3), "30000000");
    three->setGraphicTag(3);
    auto group = connectedGroupOf({four, three});

    ConnectionTargetInfo groupEnd;
    groupEnd.graphic = group;
    groupEnd.index = 5;
    groupEnd.moveConnectionLock = true;
    // The four points of the first member are taken off, 5 - 4 = 1. The tag string and the numeric
    // tag come from the member, while the lock is carried over from the end that was passed in.
    const ConnectionTargetInfo memberEnd = group->targetInfoWithTargetInfo(groupEnd, kPlainSpec);
    EXPECT_EQ(memberEnd.graphic.lock(), three);
    EXPECT_EQ(memberEnd.index, 1);
    EXPECT_EQ(memberEnd.graphicTagString, QStringLiteral("30000000"));
    EXPECT_EQ(memberEnd.graphicTag, 3u);
    EXPECT_TRUE(memberEnd.moveConnectionLock);

    for (Index outside : {Index(7), Index(-1), Index(-3)}) {
        groupEnd.index = outside;
        // For an index without an owner the result is blank, with index -1 and no graphic. Keeping
        // the group as the graphic would leave an end that seems connected but has no point.
        const ConnectionTargetInfo none = group->targetInfoWithTargetInfo(groupEnd, kPlainSpec);
        EXPECT_EQ(none.index, -1) << outside;
        EXPECT_EQ(none.graphic.lock(), nullptr) << outside;
    }
}

// --- nearest point ---------------------------------------------------------------------------------

TEST(GroupConnectionTest, NearestPointWithinTheSnapDistance)
{
    // Two members whose points (0,0) and (10,0), and (20,0) and (10,0), meet at (10,0).
    auto left = std::make_shared<PointsGraphic>(std::vector<Point>{{0, 0}, {10, 0}});
    auto right = std::make_shared<PointsGraphic>(std::vector<Point>{{20, 0}, {10, 0}});
    auto group = connectedGroupOf({left, right});
    // The bounds are set by hand and then marked valid, so the rows can count on exactly this
    // rectangle. Grown by the snap distance of 5, it runs from (-5, -5) to (25, 15).
    group->setHiddenBounds({0, 0, 20, 10});
    group->setHiddenBoundsValid(true);

    struct Row {
        const char *name;
        Point point;
        const CLVGraphic *excluded;
        Index expected;
    };
    const Row rows[] = {
        {"near the first point", {1, 1}, nullptr, 0},
        {"equally near two points: the lower index", {10, 2}, nullptr, 1},
        {"the excluded member is skipped but still numbered", {10, 2}, left.get(), 3},
        {"inside the grown bounds but no point near enough", {-4.9, 9}, nullptr, -1},
        {"on the edge of the grown bounds", {-5, 0}, nullptr, -1},
        {"the group itself excluded", {1, 1}, group.get(), -1},
    };
    // At (10, 2) points 1 and 3 are both 2 away and the lower number wins; with the left member
    // excluded, 3 remains and is not renumbered. At (-4.9, 9) the nearest point, (0, 0), is about
    // 10.2 away, beyond the 5 allowed. A point exactly on the grown edge counts as outside.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(group->connectionIndexNearestPoint(row.point, kPlainSpec, row.excluded), row.expected);
    }
}

TEST(GroupConnectionTest, TextLinkNearestPointTakesTheTopMemberUnderThePoint)
{
    auto lower = std::make_shared<ConnectionLinkText>(Rect{0, 0, 50, 50});
    auto upper = std::make_shared<ConnectionLinkText>(Rect{0, 0, 50, 50});
    auto away = std::make_shared<ConnectionLinkText>(Rect{200, 200, 10, 10});
    lower->nearest = 0;
    upper->nearest = 1;
    away->nearest = 0;
    // Under text-link settings the members take 0-1, 2-3 and 4-5. The third one has a point to
    // offer as well, but it does not lie under (10, 10), so it must not win merely by being on
    // top.
    auto group = connectedGroupOf({lower, upper, away});
    group->setHiddenBounds({0, 0, 210, 210});
    group->setHiddenBoundsValid(true);

    // The upper text answers with its own point 1, which becomes 2 + 1 = 3 in the group's
    // numbering.
    EXPECT_EQ(group->connectionIndexNearestPoint({10, 10}, kTextLinkSpec, nullptr), 3);
    // A member that refuses links is passed over in the search, and the text below it answers with
    // point 0.
    upper->allow = false;
    EXPECT_EQ(group->connectionIndexNearestPoint({10, 10}, kTextLinkSpec, nullptr), 0);
    upper->allow = true;
    upper->nearest = -1;
    // The upper text lies under the point but offers nothing. Its -1 must not be added to its
    // offset of 2, which would give 1, a valid number that belongs to the lower text.
    EXPECT_EQ(group->connectionIndexNearestPoint({10, 10}, kTextLinkSpec, nullptr), 0) << "-1 keeps the result";
}

// --- text links ----------------------------------------------------------------------------------------

TEST(GroupConnectionTest, LinkIndexesForPointTakeTheTopMember)
{
    auto lower = std::make_shared<ConnectionLinkText>(Rect{0, 0, 50, 50});
    auto upper = std::make_shared<ConnectionLinkText>(Rect{0, 0, 50, 50});
    auto group = connectedGroupOf({pointsMember(3), lower, upper});
    // The plain member is not asked, but its three points come first in the numbering.
    EXPECT_EQ(group->inLinkConnectionIndexForPoint({5, 5}, kTextLinkSpec), 5);
    // The plain member takes 0-2, the lower text 3-4 and the upper one 5-6. The upper text's
    // out-link is point 1, so the group answers 5 + 1 = 6, and 4 once the upper text refuses
    // links.
    EXPECT_EQ(group->outLinkConnectionIndexForPoint({5, 5}, kTextLinkSpec), 6);
    upper->allow = false;
    EXPECT_EQ(group->outLinkConnectionIndexForPoint({5, 5}, kTextLinkSpec), 4);
    EXPECT_EQ(group->outLinkConnectionIndexForPoint({500, 5}, kTextLinkSpec), -1);
    // The point is over both texts, but the settings are not for text links, so the group answers
    // -1 before any numbering matters.
    EXPECT_EQ(group->outLinkConnectionIndexForPoint({5, 5}, kPlainSpec), -1);
    EXPECT_EQ(connectedGroupOf({})->inLinkConnectionIndexForPoint({5, 5}, kTextLinkSpec), -1);
}

TEST(GroupConnectionTest, LinkTargetForPointAsksFromTheTopOnlyWhenLinksAreAllowed)
{
    auto lower = std::make_shared<ConnectionLinkText>(Rect{0, 0, 50, 50});
    auto upper = std::make_shared<ConnectionLinkText>(Rect{0, 0, 50, 50});
    auto group = connectedGroupOf({lower, upper});
    EXPECT_EQ(group->preTextLinkTargetForPoint({5, 5}, nullptr), upper.get());
    // The upper text is passed as the other end of the link and turns itself down, so the search
    // has to go on to the lower text instead of stopping at the first member under the point.
    EXPECT_EQ(group->postTextLinkTargetForPoint({5, 5}, upper.get()), lower.get());

    // The only text member refusing links: the group refuses without asking it.
    auto alone = std::make_shared<ConnectionLinkText>();
    alone->allow = false;
    auto refusing = connectedGroupOf({pointsMember(2), alone});
    EXPECT_FALSE(refusing->allowTextLink());
    EXPECT_EQ(refusing->preTextLinkTargetForPoint({5, 5}, nullptr), nullptr);
    EXPECT_EQ(alone->targetQuestions, 0);
}

TEST(GroupConnectionTest, LinkEndsResolveThroughTheMemberThatHoldsTheIndex)
{
    auto first = std::make_shared<ConnectionLinkText>();
    auto inner = withTag(std::make_shared<ConnectionLinkText>(), "I0000000");
    auto nested = withTag(connectedGroupOf({std::make_shared<ConnectionLinkText>(), inner}), "N0000000");
    // The first text takes 0-1 and the nested group 2-5, of which 4-5 belong to the inner text.
    // Reaching that text takes two conversions, one in each group.
    auto group = connectedGroupOf({first, nested});

    ConnectionTargetEnds ends;
    ends.connectorSpec = kTextLinkSpec;
    ends.ends[0].index = 0;
    ends.ends[0].graphicTagString = QStringLiteral("S0000000");
    ends.ends[1].graphic = group;
    ends.ends[1].index = 4; // the nested group's index 2: its second member's in-link
    // The outer group turns 4 into 2 for the nested group, which turns it into 0 for the inner
    // text. Index, graphic and tag string must all describe the inner text when it receives the
    // target.
    EXPECT_EQ(group->preLinkTextWithConnectionTarget(ends), inner.get());
    ASSERT_TRUE(inner->received.has_value());
    EXPECT_EQ(inner->received->ends[1].index, 0);
    EXPECT_EQ(inner->received->ends[1].graphic.lock(), inner);
    EXPECT_EQ(inner->received->ends[1].graphicTagString, QStringLiteral("I0000000"));
    EXPECT_EQ(inner->received->ends[0].graphicTagString, QStringLiteral("S0000000")) << "the other end is kept";
    EXPECT_EQ(ends.ends[1].index, 4) << "the caller's target is left alone";

    // The other direction works from the source end. Its index is 0, which the first text holds,
    // and the group finds it by that index even though the end has no graphic set.
    EXPECT_EQ(group->postLinkTextWithConnectionTarget(ends), first.get());

    struct Row {
        const char *name;
        CLVConnectorSpec spec;
        Index destinationIndex;
    };
    const Row refused[] = {
        {"not text-link settings", kPlainSpec, 1},
        {"no point", kTextLinkSpec, -1},
        {"beyond every member", kTextLinkSpec, 6},
        {"below every member", kTextLinkSpec, -2},
    };
    // Each row overwrites the shared target, so these checks come after the ones that need the
    // original index of 4. The three texts give six points, which makes 6 the first index past the
    // end.
    for (const Row &row : refused) {
        SCOPED_TRACE(row.name);
        ends.connectorSpec = row.spec;
        ends.ends[1].index = row.destinationIndex;
        EXPECT_EQ(group->preLinkTextWithConnectionTarget(ends), nullptr);
    }
}

TEST(GroupConnectionTest, LinkTargetBoxIsDrawnByTheMemberThatHoldsTheIndex)
{
    ShownDocument shown;
    auto first = std::make_shared<ConnectionLinkText>();
    auto second = std::make_shared<ConnectionLinkText>(Rect{5, 6, 7, 8});
    auto group = shown.add(connectedGroupOf({first, second}));
    Rect reported;
    // The first text holds 0-1, so 3 is point 1 of the second. The rectangle reported through the
    // pointer must be that member's area and not the bounds of the group.
    group->drawLinkTargetBoxInView(&shown.view, 3, false, &reported);
    EXPECT_EQ(second->boxIndex, 1);
    EXPECT_EQ(reported, (Rect{5, 6, 7, 8}));
    // These calls also pass no rectangle to fill, which is allowed. Neither index has an owner, so
    // both recorded box indexes must stay as they were.
    group->drawLinkTargetBoxInView(&shown.view, -1, true, nullptr);
    group->drawLinkTargetBoxInView(&shown.view, 4, true, nullptr);
    EXPECT_EQ(first->boxIndex, -99);
    EXPECT_EQ(second->boxIndex, 1);

    // The width follows the handle size of the view's controller: a half width of 3 gives a line
    // of 1.5.
    shown.controller.halfHandleWidth = 3;
    EXPECT_EQ(group->editingBoxLineWidth(), 1.5);
}

TEST(GroupConnectionTest, LinkedTextObjectsComeFromConnectedLinkPaths)
{
    auto source = withTag(std::make_shared<ConnectionLinkText>(), "A0000000");
    auto destination = withTag(std::make_shared<ConnectionLinkText>(), "B0000000");
    auto group = connectedGroupOf({source, destination});
    auto path = withTag(std::make_shared<ConnectionLinkPath>(), "P0000000");
    path->ends.connectorSpec = kTextLinkSpec;
    path->ends.ends[0] = {group, 1, {}, 0, false};
    path->ends.ends[1] = {group, 2, {}, 0, false};
    source->registerConnectionFromGraphic(path);
    destination->registerConnectionFromGraphic(path);
    // The path is now held in three registries, the group's and those of both texts. The list of
    // connectors has to merge them and name the path once.
    group->registerConnectionFromGraphic(path);

    EXPECT_EQ(raw(group->linkedTextConnectors()), (std::vector<const CLVGraphic *>{path.get()})) << "each once";
    EXPECT_EQ(raw(group->linkedTextObjects()), (std::vector<const CLVGraphic *>{destination.get(), source.get()}));

    // An end without a point breaks the link as a whole. The source end is still valid, yet
    // neither text may be listed.
    path->ends.ends[1].index = -1;
    EXPECT_TRUE(group->linkedTextObjects().empty());
}

// --- the cache of active text-link targets ---------------------------------------------------------------

TEST(GroupConnectionTest, ActiveTargetsNeverListAGraphicThatLeftTheGroup)
{
    auto a = std::make_shared<ConnectionLinkText>();
    auto b = std::make_shared<ConnectionLinkText>();
    auto c = std::make_shared<ConnectionLinkText>();
    auto refusing = std::make_shared<ConnectionLinkText>();
    refusing->allow = false;
    auto nested = connectedGroupOf({c});
    auto group = connectedGroupOf({a, refusing, b, nested});
    // The first call fills the cache. The order follows the members, with the nested group's text
    // at the nested group's place, and the text that refuses links is left out.
    EXPECT_EQ(raw(group->activeTextLinkTargets()), (std::vector<const CLVGraphic *>{a.get(), b.get(), c.get()}));

    // Index 0 is the first text. The answer was already cached, so the removal has to make the
    // group collect its targets again.
    group->groupRemoveGraphicAtIndex(0);
    EXPECT_EQ(raw(group->activeTextLinkTargets()), (std::vector<const CLVGraphic *>{b.get(), c.get()}));

    // Changes that bypass the membership operations: a new list, and a nested group's member.
    group->setGroupArray({refusing, nested});
    EXPECT_EQ(raw(group->activeTextLinkTargets()), (std::vector<const CLVGraphic *>{c.get()}));
    // This change is made on the nested group and the outer one is not called at all. Its next
    // answer must still drop the text, so a cached list cannot be trusted merely because its own
    // members stayed the same.
    nested->groupRemoveGraphicAtIndex(0);
    EXPECT_TRUE(group->activeTextLinkTargets().empty());
    EXPECT_FALSE(group->allowTextLink());

    group->setGroupArray({a, b});
    EXPECT_TRUE(group->allowTextLink());
    // The setter reaches the members and must also outdate the cached list, which would otherwise
    // go on offering two texts that now refuse links.
    group->setAllowTextLink(false);
    EXPECT_FALSE(a->allow);
    EXPECT_TRUE(group->activeTextLinkTargets().empty());
}

TEST(GroupConnectionTest, RemovingTextLinkedConnectorsSkipsNoMember)
{
    auto text = std::make_shared<ConnectionLinkText>();
    auto plain = pointsMember(1);
    // Adjacent paths: removing one while walking forward would skip the next.
    CLVGraphic::GraphicList paths;
    for (const char *tagString : {"P1000000", "P2000000", "P3000000", "P4000000"})
        paths.push_back(withTag(std::make_shared<ConnectionLinkPath>(), tagString));
    // The paths stand in pairs at both ends of the list. If removing index 0 moved the next path
    // into its place while the walk went on to 1, that path would be left behind.
    auto group = connectedGroupOf({paths[0], paths[1], text, plain, paths[2], paths[3]});

    group->removeTextLinkedConnectors();
    EXPECT_EQ(group->memberCount(), 6) << "no link path connected to the group: nothing happens";
    EXPECT_EQ(text->removals, 0);

    // One path registered with one member text is enough to start the removal. After that all four
    // link paths leave the group, including the three that were not registered anywhere.
    text->registerConnectionFromGraphic(paths[0]);
    group->removeTextLinkedConnectors();
    EXPECT_EQ(raw(group->groupArray()), (std::vector<const CLVGraphic *>{text.get(), plain.get()}));
    EXPECT_EQ(text->removals, 1);
}

// --- undoable swaps ----------------------------------------------------------------------------------------

TEST(GroupConnectionTest, SwapsAreUndoableAndNeedNoDocument)
{
    struct Row {
        const char *name;
        void (*swap)(CLVGroup &, bool, bool);
        bool (*flag)(const ConnectionLinkText &);
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of the row. Both
    // swaps then run through the same steps and differ only in the flag they read.
    const Row rows[] = {
        {"text links", [](CLVGroup &g, bool n, bool o) { g.swapWithUndoAllowTextLink(n, o); },
         [](const ConnectionLinkText &t) { return t.allow; }},
        {"flow-around", [](CLVGroup &g, bool n, bool o) { g.swapWithUndoFLowAround(n, o); },
         [](const ConnectionLinkText &t) { return t.flow; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Outside a document the flag changes and no undo is registered (there is no manager).
        auto loose = std::make_shared<ConnectionLinkText>();
        auto looseGroup = connectedGroupOf({loose});
        // The starting value is read instead of assumed, because the two flags begin differently:
        // links are allowed and flow-around is off.
        const bool looseBefore = row.flag(*loose);
        row.swap(*looseGroup, !looseBefore, looseBefore);
        EXPECT_EQ(row.flag(*loose), !looseBefore);

        ShownDocument shown;
        auto text = std::make_shared<ConnectionLinkText>();
        auto group = shown.add(connectedGroupOf({text}));
        const bool before = row.flag(*text);
        UndoManager &undo = shown.document.undoManager();
        undo.beginUndoGrouping();
        // The new value comes first and the old one second. The old one is what an undo has to
        // bring back, so mixing up the two would leave the flag unchanged.
        row.swap(*group, !before, before);
        undo.endUndoGrouping();
        EXPECT_EQ(row.flag(*text), !before);
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(row.flag(*text), before);
        // Redo works only if the undo itself registered the opposite swap, so this step checks
        // that the swap can be reversed in both directions.
        ASSERT_TRUE(undo.redo());
        EXPECT_EQ(row.flag(*text), !before);
    }
}

// --- flow-around, reflow and the centre mark -----------------------------------------------------------------

TEST(GroupConnectionTest, FlowAroundAndReflowReachTheMembers)
{
    auto text = std::make_shared<ConnectionLinkText>();
    auto innerText = std::make_shared<ConnectionLinkText>();
    auto nested = connectedGroupOf({innerText});
    auto group = connectedGroupOf({pointsMember(1), text, nested});
    EXPECT_TRUE(group->acceptsFlowAround());
    EXPECT_FALSE(connectedGroupOf({pointsMember(1)})->acceptsFlowAround());

    EXPECT_FALSE(group->flowAround());
    innerText->flow = true;
    // A single flowing text is enough for the group to answer yes, even one level down and while
    // the other text is off.
    EXPECT_TRUE(group->flowAround());
    // Clearing the flag first gives the next step a clean start: both texts are off, so the checks
    // that follow show that turning it on reaches both depths.
    group->setFlowAround(false);
    EXPECT_FALSE(innerText->flow);
    group->setFlowAround(true);
    EXPECT_TRUE(text->flow);
    EXPECT_TRUE(innerText->flow);

    group->setNeedsReflow(false);
    EXPECT_TRUE(text->needsReflow) << "members reflow whatever the flag";
    EXPECT_TRUE(innerText->needsReflow);
}

TEST(GroupConnectionTest, FlowAroundCollectsTheMembersInFrontOfTheText)
{
    auto behind = test::graphicWithBounds({0, 0, 10, 10});
    auto text = test::graphicWithBounds({0, 0, 10, 10});
    text->setGraphicTag(7);
    auto inFront = test::graphicWithBounds({0, 0, 10, 10});
    auto elsewhere = test::graphicWithBounds({500, 500, 10, 10});
    for (const auto &graphic : {behind, text, inFront, elsewhere}) {
        // The visible bounds are set by hand and marked valid, so the test controls which graphics
        // meet the area. Three lie inside it and the fourth is far away.
        graphic->setVisibleBounds(graphic->storedHiddenBounds());
        graphic->setVisibleBoundsValid(true);
    }
    auto group = connectedGroupOf({behind, text, inFront, elsewhere});

    CLVGraphic::GraphicList collected;
    // Later members lie in front. Tag 7 is the second member, so collecting starts after it: the
    // one before it is behind the text, and the last is in front but outside the area.
    group->flowAroundGraphics(collected, {0, 0, 20, 20}, 7);
    EXPECT_EQ(raw(collected), (std::vector<const CLVGraphic *>{inFront.get()}));
    collected.clear();
    // Tag 0 names no text to start behind, so all members that meet the area are collected, from
    // back to front.
    group->flowAroundGraphics(collected, {0, 0, 20, 20}, 0);
    EXPECT_EQ(raw(collected), (std::vector<const CLVGraphic *>{behind.get(), text.get(), inFront.get()}));
    collected.clear();
    group->flowAroundGraphics(collected, {0, 0, 20, 20}, 99);
    EXPECT_TRUE(collected.empty()) << "no member holds the tag";
}

TEST(GroupConnectionTest, MarkCenterReachesAcceptingMembersAtAnyDepth)
{
    auto member = pointsMember(1);
    auto inner = pointsMember(1);
    // A bare CLVGraphic does not accept the mark. It must stay unmarked, and its unmarked state
    // must not keep the group from answering true at the end.
    auto refusing = std::make_shared<CLVGraphic>();
    auto group = connectedGroupOf({member, refusing, connectedGroupOf({inner})});
    EXPECT_TRUE(group->acceptsMarkCenter());
    EXPECT_FALSE(group->markCenter());
    group->setMarkCenter(true);
    EXPECT_TRUE(member->markCenter());
    EXPECT_TRUE(inner->markCenter());
    EXPECT_FALSE(refusing->markCenter());
    EXPECT_TRUE(group->markCenter());
}

// --- connection consistency ---------------------------------------------------------------------------------

TEST(GroupConnectionTest, ConnectionConsistencyReachesNestedMembers)
{
    auto connector = withTag(std::make_shared<test::TestConnector>(), "C0000000");
    auto memberConnector = std::make_shared<test::TestConnector>();
    auto inner = pointsMember(1);
    auto group = connectedGroupOf({pointsMember(1), connectedGroupOf({inner, memberConnector})});
    // The nested connector is a member but is registered with nobody. Being a member alone gives
    // no reason for a check; a registry entry does, as the next step shows.
    EXPECT_FALSE(group->requiresConnectionCheck());
    inner->registerConnectionFromGraphic(connector);
    EXPECT_TRUE(group->requiresConnectionCheck());

    auto replacement = withTag(std::make_shared<test::TestConnector>(), "R0000000");
    // The entry is matched by its tag string and sits in a member of a nested group, so the call
    // has to pass through both levels. The numeric tag given here is 0.
    group->changeReferencesWithTagString(QStringLiteral("C0000000"), 0, QStringLiteral("R0000000"), replacement);
    EXPECT_EQ(inner->connectedGraphicTagStrings(), (std::vector<QString>{QStringLiteral("R0000000")}));
    group->cleanDanglineConnectionsWithValidTagStrings({QStringLiteral("R0000000")});
    EXPECT_TRUE(group->requiresConnectionCheck());
    // The call before this one listed the replacement as valid and kept it. With an empty list no
    // tag is valid, so the last entry goes and the need for a check ends.
    group->cleanDanglineConnectionsWithValidTagStrings({});
    EXPECT_FALSE(group->requiresConnectionCheck());

    inner->registerConnectionFromGraphic(connector);
    // The connector is registered at two levels, with the group and with the inner member, so
    // deleteConnections() has to clear both before the last check can be false.
    group->registerConnectionFromGraphic(connector);
    group->snapConnectorEnds();
    // This connector is reached as a member of the nested group, since it is in no registry, and
    // it must be snapped exactly once.
    EXPECT_EQ(memberConnector->snaps, 1);
    group->deleteConnections();
    EXPECT_FALSE(group->requiresConnectionCheck());
}

} // namespace
} // namespace velloran
