// The smaller services of a group: crossover candidates, the text touch bar and text colour, the
// styled text of its members, editable content under a point, library records, icon-set
// specifiers, and ordering graphics by distance.
#include "support/PathRoleDouble.h"
#include "support/TextAreaRoleDouble.h"
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "model/graphic/GraphicDistanceOrder.h"
#include "support/WeakGraphicList.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::boxWithBounds;
using test::TestBoxGraphic;

// The static object exists once per Kind and is filled by whichever call comes first; later calls
// return it and ignore their arguments. Calls for the same Kind must therefore pass the same
// values, as the two that name RectangleShape do. With make set to null, the class offers no way
// to create a graphic from it.
template <class Kind>
const CLVGraphicClass &namedClass(const char *name, const CLVGraphicClass *superclass = &CLVGraphic::staticGraphicClass(),
                                  std::uint32_t facts = 0)
{
    static const CLVGraphicClass graphicClass{.name = name, .superclass = superclass, .make = nullptr, .kindFacts = facts};
    return graphicClass;
}

// A path that may carry an automatic crossover and records the candidates it is given.
class CrossingPath : public TestBoxGraphic {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return role == PathRole::kRoleId ? roleAs<PathRole>(&pathRole) : TestBoxGraphic::roleFor(role);
    }
    const CLVGraphicClass &graphicClass() const override { return namedClass<CrossingPath>(kCLVBezierClassName); }
    bool hasActiveAutomaticCrossover() const override { return crossing; }
    // Replaces the earlier list instead of adding to it. Since the path is itself among the
    // candidates, offered holds weak references: shared ones would make the path own itself, and
    // it would never be freed.
    void loadOnCopeeGraphicsToCheck(const GraphicList &graphics) override { offered = graphics; }

    bool crossing = false;
    test::PathRoleDouble pathRole;
    // The path itself is among what it is offered.
    test::WeakGraphicList offered;
};

// Paths do not cross by default, so a test has to ask for the one that is to receive candidates;
// the others only serve as material for its list.
std::shared_ptr<CrossingPath> path(const Rect &bounds, bool crossing = false)
{
    auto made = test::linelessBoxOfKind<CrossingPath>(bounds);
    made->crossing = crossing;
    return made;
}

TEST(GroupServices, CrossingMembersAreOfferedThePathsBeforeTheGroupAndTheirOwnGroupsNearby)
{
    // The crossing path ends at x = 150. The neighbour starting at 151 is 1 point away and counts
    // as near; the one at 153 is 3 points away and falls outside the reach of 2.
    const auto crossing = path({100, 100, 50, 50}, true);
    const auto nearMember = path({151, 100, 20, 20});
    const auto farMember = path({153, 100, 20, 20});
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({crossing, nearMember, farMember});
    const auto before = path({90, 90, 20, 20});
    const auto beforeFar = path({0, 0, 10, 10});
    const auto after = path({100, 100, 10, 10});

    // Position in the list matters as much as place on the page. The path called after overlaps
    // the crossing one but follows the group, so it is left out; beforeFar precedes the group but
    // lies too far off. What remains is the outer path first, then the group's own, including the
    // crossing path itself.
    group->loadOnCopeeGraphicsToCheck({beforeFar, before, group, after});
    EXPECT_EQ(crossing->offered.lock(), (CLVGraphic::GraphicList{before, crossing, nearMember}));

    // First in the list: only its own group's paths within 2 points.
    crossing->offered.clear();
    // The same overlapping path now comes after the group and is no longer offered. The last check
    // confirms that a path without an active crossover receives no list at all, although it is a
    // candidate for another.
    group->loadOnCopeeGraphicsToCheck({group, before});
    EXPECT_EQ(crossing->offered.lock(), (CLVGraphic::GraphicList{crossing, nearMember}));
    EXPECT_TRUE(nearMember->offered.empty());
}

// A text area that records the colours it is given and holds styled text.
class ColourText : public TestBoxGraphic, public test::TextAreaRoleDouble, public CLVTextTarget, public TouchBarRole {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<TextAreaRole, TouchBarRole, CLVTextTarget>(this, role, TestBoxGraphic::roleFor(role));
    }
    QString preferredTouchBar() const override { return {}; }
    const CLVGraphicClass &graphicClass() const override { return namedClass<ColourText>("CLVTextArea", &CLVGraphic::staticGraphicClass(), kindFacts(KindFact::IconSetLabel)); }
    void setNeedsReflow(bool) override {}
    // Only the undo flag is kept, one entry per call, so the size of undoFlags also tells how many
    // times the colour was set.
    void touchBarSetTextColor(const GraphicsColor &, bool withUndo) override { undoFlags.push_back(withUndo); }
    // Adds one run, or two when annotative text is wanted, to whatever the list already holds.
    // Appending is what lets a group pass one list through its members and gather their texts in
    // order.
    void loadAttributedStrings(AttributedStringList &strings, bool annotative) override
    {
        strings.push_back({contents, {}});
        if (annotative)
            strings.push_back({contents + QStringLiteral(" note"), {}});
    }
    QString clvContents() const override { return contents; }

    QString contents = QStringLiteral("text");
    std::vector<bool> undoFlags;
};

class RectangleShape : public TestBoxGraphic {
public:
    const CLVGraphicClass &graphicClass() const override { return namedClass<RectangleShape>("CLVRectangle", &CLVGraphic::staticGraphicClass(), kindFacts(KindFact::IconSetFrame)); }
};

// A rectangle by inheritance and by its superclass, but with a class object of its own that is
// given no kind facts. The icon-set test relies on this to show that descent from a rectangle is
// not enough.
class SquareShape : public RectangleShape {
public:
    const CLVGraphicClass &graphicClass() const override
    {
        return namedClass<SquareShape>("CLVSquare", &namedClass<RectangleShape>("CLVRectangle", &CLVGraphic::staticGraphicClass(), kindFacts(KindFact::IconSetFrame)));
    }
};

TEST(GroupServices, TextTouchBarForSmallGroupsWithOneOrOnlyTextAreas)
{
    struct Row {
        const char *name;
        int texts;
        int shapes;
        bool touchBar;
    };
    // Text areas alone qualify up to nine members, and ten is the first size refused. One text
    // area may be accompanied by a rectangle, but a second text area next to a rectangle is
    // refused. The empty group qualifies as well, having no member that speaks against it.
    const Row rows[] = {
        {"a text area and a rectangle", 1, 1, true}, {"three text areas", 3, 0, true},
        {"two rectangles", 0, 2, false},              {"two text areas and a rectangle", 2, 1, false},
        {"nine text areas", 9, 0, true},              {"ten text areas", 10, 0, false},
        {"empty", 0, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVGroup group;
        for (int i = 0; i < row.texts; ++i)
            group.groupAddGraphic(std::make_shared<ColourText>());
        for (int i = 0; i < row.shapes; ++i)
            group.groupAddGraphic(std::make_shared<RectangleShape>());
        EXPECT_EQ(group.preferredTouchBar(),
                  row.touchBar ? QStringLiteral("com.velloran.text.group.touchbarID") : QString());
    }
}

TEST(GroupServices, TextColourAndStyledTextReachTheTextMembers)
{
    CLVGroup group;
    const auto text = std::make_shared<ColourText>();
    auto nested = std::make_shared<CLVGroup>();
    const auto nestedText = std::make_shared<ColourText>();
    nestedText->contents = QStringLiteral("inner");
    nested->groupAddGraphic(nestedText);
    // The rectangle offers no text and has to be passed over without disturbing the sequence. The
    // strings then follow member order, with the nested group's text and its note coming after
    // those of the direct member.
    group.groupAddGraphics({std::make_shared<RectangleShape>(), text, nested});

    group.touchBarSetTextColor(GraphicsColor(), true);
    EXPECT_EQ(text->undoFlags, (std::vector<bool>{true}));

    AttributedStringList strings;
    group.loadAttributedStrings(strings, true);
    std::vector<QString> texts;
    for (const AttributedStringRun &run : strings)
        texts.push_back(run.string);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("text"), QStringLiteral("text note"), QStringLiteral("inner"),
                                           QStringLiteral("inner note")}));
}

TEST(GroupServices, IconSetSpecifierIsExactlyARectangleAndATextArea)
{
    struct Row {
        const char *name;
        bool square;
        bool textFirst;
        bool third;
        bool specifier;
    };
    // The flags build the group: square swaps the shape's kind, textFirst reverses the order,
    // third adds another rectangle. Order makes no difference, but the kind and the exact count of
    // two do. Where the group qualifies, its name is the text area's contents, otherwise it is
    // empty.
    const Row rows[] = {
        {"rectangle and text", false, false, false, true},
        {"text and rectangle", false, true, false, true},
        {"a square is not a rectangle here", true, false, false, false},
        {"three members", false, false, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVGroup group;
        const auto text = std::make_shared<ColourText>();
        text->contents = QStringLiteral("Home");
        std::shared_ptr<CLVGraphic> shape =
            row.square ? std::make_shared<SquareShape>() : std::make_shared<RectangleShape>();
        group.groupAddGraphics(row.textFirst ? CLVGraphic::GraphicList{text, shape} : CLVGraphic::GraphicList{shape, text});
        if (row.third)
            group.groupAddGraphic(std::make_shared<RectangleShape>());
        EXPECT_EQ(group.possibleIconSetSpecifier(), row.specifier);
        EXPECT_EQ(group.nameIconSet(), row.specifier ? QStringLiteral("Home") : QString());
    }
}

// Editable where its bounds are; records the library records it is asked to draw.
class RecordBox : public TestBoxGraphic, public LibraryRecordRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<LibraryRecordRole>(this, role, TestBoxGraphic::roleFor(role)); }
    bool isGraphicEditable() const override { return editable; }
    // Logs the rectangle it is handed instead of drawing, so the test can check placement by
    // number and an empty log means the member was left out.
    void drawLibraryRecord(const Rect &rect) override { records.push_back(rect); }

    bool editable = false;
    std::vector<Rect> records;
};

std::shared_ptr<RecordBox> recordBox(const Rect &bounds, bool editable = false)
{
    auto box = test::linelessBoxOfKind<RecordBox>(bounds);
    box->editable = editable;
    return box;
}

TEST(GroupServices, EditableContentIsAskedOfTheTopMemberFirst)
{
    CLVGroup group;
    const auto back = recordBox({0, 0, 50, 50}, true);
    const auto front = recordBox({20, 20, 50, 50}, true);
    // The last member is on top and covers the whole area but is not editable, so the search has
    // to continue below it. At 30 both editable boxes contain the point and the upper one wins; at
    // 10 only the back one does; at 90 only the non-editable box is left, and the answer is null.
    group.groupAddGraphics({back, front, recordBox({0, 0, 100, 100})});
    EXPECT_EQ(group.editableContentAtPoint({30, 30}), front.get());
    EXPECT_EQ(group.editableContentAtPoint({10, 10}), back.get());
    EXPECT_EQ(group.editableContentAtPoint({90, 90}), nullptr);
}

TEST(GroupServices, LibraryRecordFitsTheGroupAndPlacesEachMember)
{
    CLVGroup group;
    const auto left = recordBox({100, 100, 50, 50});
    const auto right = recordBox({150, 125, 50, 25});
    group.groupAddGraphics({left, right});
    // 100 x 50 into 40 x 40: scale 0.4, centred vertically.
    group.drawLibRecordInRect({0, 0, 40, 40});
    EXPECT_EQ(left->records, (std::vector<Rect>{{0, 10, 20, 20}}));
    EXPECT_EQ(right->records, (std::vector<Rect>{{20, 20, 20, 10}}));

    // A group with practically no width or height gives no usable scale for the fit, so its
    // members must not be asked to draw. Each direction is tried separately, because one side of
    // 0.004 is enough to stop the drawing.
    for (const Rect thin : {Rect{0, 0, 0.004, 10}, Rect{0, 0, 10, 0.004}}) {
        CLVGroup flat;
        const auto member = recordBox(thin);
        flat.groupAddGraphic(member);
        flat.drawLibRecordInRect({0, 0, 40, 40});
        EXPECT_TRUE(member->records.empty());
    }
}

// --- ordering by distance --------------------------------------------------------------------------------

class DistantGraphic : public CLVGraphic {
public:
    // The distance is given by the test and returned whatever point is asked about, so the order
    // can be checked without any geometry.
    explicit DistantGraphic(double d) : distance(d) {}
    double nearestDistanceToPoint(Point) override { return distance; }
    double distance;
};

TEST(GraphicDistanceOrder, NearestFirstStableAndUnknownDistancesLast)
{
    const double nan = std::nan("");
    struct Row {
        const char *name;
        std::vector<double> distances;
        std::vector<int> order;
    };
    // order lists the original indices in the sequence expected after sorting. For {2, 1, 2, 1}
    // the two ones, at 1 and 3, come first and the twos, at 0 and 2, follow, each pair in its old
    // order. A NaN compares false with everything, so a plain less-than would give the sort no
    // consistent order; the last row requires such values at the end, also in their old order.
    const Row rows[] = {
        {"nearest first", {5, 1, 3}, {1, 2, 0}},
        {"equal distances keep their order", {2, 1, 2, 1}, {1, 3, 0, 2}},
        {"not a number sorts last", {nan, 4, nan, 0}, {3, 1, 0, 2}},
    };
    // Each row runs twice: once with a point, so that distances are measured during the sort, and
    // once without, so that it uses those stored beforehand. In the second case
    // computeDistanceToPoint has to run for each graphic before sorting.
    for (const bool withPoint : {true, false}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(row.name) + (withPoint ? " (measured now)" : " (stored distances)"));
            CLVGraphic::GraphicList graphics;
            for (const double d : row.distances) {
                graphics.push_back(std::make_shared<DistantGraphic>(d));
                if (!withPoint)
                    graphics.back()->computeDistanceToPoint({0, 0});
            }
            CLVGraphic::GraphicList expected;
            for (const int index : row.order)
                expected.push_back(graphics[std::size_t(index)]);
            sortGraphicsByDistance(graphics, withPoint ? std::optional<Point>(Point{0, 0}) : std::nullopt);
            // The lists hold shared pointers, which compare by address. Graphics with equal
            // distances are therefore still told apart, and a swap between them would fail the
            // check.
            EXPECT_EQ(graphics, expected);
        }
    }
    // The comparison is three-way: 0 for equal distances, -1 when the first graphic is nearer, 1
    // when it is farther. Swapping the arguments flips the sign, which a sort built on it depends
    // on.
    DistantGraphic one(1);
    DistantGraphic other(1);
    EXPECT_EQ(compareGraphicsByDistance(one, other, Point{}), 0);
    other.distance = 2;
    EXPECT_EQ(compareGraphicsByDistance(one, other, Point{}), -1);
    EXPECT_EQ(compareGraphicsByDistance(other, one, Point{}), 1);
}

} // namespace
} // namespace velloran
