// Rebuilding a group for a rotation, a scaling, a free transform or another class; the knife,
// the multi-cut knife and the vertex-insert picker reaching a member; filled shapes; nested pivot
// knobs; orientation and what the members contribute to colour lists and colour-space targets.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "attributes/CLVShadow.h"
#include "model/hosts/KnifeRoles.h"
#include "model/roles/NestedPivotRole.h"
#include "model/roles/PathConversionRole.h"
#include "support/WeakGraphicList.h"
#include "model/group/CLVJoin.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velloran {
namespace {

// A member whose capabilities and answers the test scripts.
class ConvertMember : public CLVGraphic, public NestedPivotRole, public KnifeTargetRole, public PathConversionRole {
public:
    // The function-local static gives the kind one class record at one address, so records can be
    // compared by address. The superclass link and the make function let it stand in the class
    // tree like any other graphic kind.
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "TestConvertMember",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<ConvertMember>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    std::shared_ptr<CLVGraphic> copyWithZone() const override
    {
        // The base makes the copy and this override adds only the transform flag. The cast is
        // unchecked and relies on the base answering an object of this same type. Scripted
        // answers, counters and recorded calls are not carried over here.
        std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
        static_cast<ConvertMember &>(*copy).takes = takes;
        return copy;
    }

    bool acceptsRotationTransform() const override { return takes; }
    bool acceptsScalingTransform() const override { return takes; }
    bool acceptsFreeTransform() const override { return takes; }
    const CLVGraphicClass *conversionClassForRotation() const override { return rotationClass; }
    GraphicList convertToClass(const CLVGraphicClass &graphicClass) override
    {
        // The class is kept by address, so a test can tell whether the group handed down the
        // member's own rotation class or the class the group itself was asked for.
        askedClasses.push_back(&graphicClass);
        return conversion.lock();
    }
    GraphicList convertForRotation() override { return conversion.lock(); }
    GraphicList convertForScaling() override { return conversion.lock(); }
    GraphicList convertForFreeTransform() override { return conversion.lock(); }
    // A count rather than a flag, so that a second call on the same member would show up as 2.
    void bezCreate() override { ++outlines; }

    GraphicList cutWithKnife(CLVGraphic &knife) override
    {
        // The address is recorded for comparison only. A knife that was a temporary copy may be
        // gone by the time the test looks, so these pointers must not be dereferenced.
        knivesSeen.push_back(&knife);
        return answer.lock();
    }
    GraphicList addVertexWithInsertPicker(CLVGraphic &) override { return answer.lock(); }
    bool acceptsKnife() override { return true; }
    bool acceptsKnifeCutPair() const override { return false; }

    // The member adds itself whatever its fills flag says; refusal is expressed only through
    // acceptsConvertToFilledShape.
    void convertToFilledShapes(GraphicList &shapes) override { shapes.push_back(shared_from_this()); }
    bool acceptsReversePath() const override { return false; }
    std::shared_ptr<CLVGraphic> reversePath() override { return shared_from_this(); }
    bool hasDashes() const override { return false; }
    GraphicList dashesToStrokes() override { return {}; }
    GraphicList seperateShadow() override { return {}; }
    bool acceptsConvertToFilledShape() const override
    {
        ++filledShapeAsks;
        return fills;
    }

    // Deriving from a role is not enough for code that looks capabilities up by id: each of the
    // three roles needs its branch here. Ids not handled here go to the base class.
    GraphicRole *roleFor(RoleId id) override
    {
        if (id == RoleId::KnifeTarget)
            return roleAs<KnifeTargetRole>(this);
        if (id == RoleId::PathConversion)
            return roleAs<PathConversionRole>(this);
        return id == RoleId::NestedPivots ? roleAs<NestedPivotRole>(this) : CLVGraphic::roleFor(id);
    }
    void drawNestedPivotHandlesInView(GraphicViewHost *) override {}
    Index numberNestedPivotKnobs() const override { return pivots; }
    bool anyNestedPivots() const override { return pivots > 0; }
    Index pivotNestedKnobUnderPoint(Point) override { return knobUnder; }
    Point nestedPivotForKnob(Index knob) override
    {
        pivotAsks.push_back(knob);
        // The knob number comes back as y, so the point shows which number the member was asked
        // for: knob 3 answers {100, 3}. The fixed 100 keeps it distinct from the zero point
        // expected for an invalid knob.
        return {100, double(knob)};
    }
    bool resizePivotKnob(Index knob, Point &, std::uint64_t) override
    {
        // This shares its log with nestedPivotForKnob, so one lookup followed by one resize of
        // knob 2 leaves {2, 2}.
        pivotAsks.push_back(knob);
        return true;
    }
    double orientationGraphic() const override { return orientation; }
    // Exactly one colour per member, which makes the collector's count equal to the number of
    // members reached.
    void addColorsToColorList(ColorCollector &colorList) const override { colorList.addColor(Color()); }

    bool takes = false;
    // Null means the member names no class for a rotation; the class conversion test relies on
    // such a member being left out.
    const CLVGraphicClass *rotationClass = nullptr;
    // What the member answers; held weakly, since a member may answer itself. The test keeps
    // the pieces alive.
    test::WeakGraphicList conversion;
    std::vector<const CLVGraphicClass *> askedClasses;
    int outlines = 0;
    test::WeakGraphicList answer;
    std::vector<const CLVGraphic *> knivesSeen;
    bool fills = true;
    // Mutable because the question that counts itself is a const method.
    mutable int filledShapeAsks = 0;
    Index pivots = 0;
    // Deliberately not tied to pivots, so a test can script an answer larger than the number of
    // knobs the member has.
    Index knobUnder = 0;
    std::vector<Index> pivotAsks;
    double orientation = 0;
};

// A knife (and multi-cut knife and insert picker) that finds what the test tells it to.
class ScriptedKnife : public CLVGraphic, public KnifeRole, public MultiKnifeRole {
public:
    using GraphicList = CLVGraphic::GraphicList;

    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "TestScriptedKnife",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<ScriptedKnife>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::Cutting:
            return roleAs<KnifeRole>(this);
        case RoleId::MultiKnife:
            return roleAs<MultiKnifeRole>(this);
        default:
            return CLVGraphic::roleFor(id);
        }
    }
    std::shared_ptr<CLVGraphic> copyWithZone() const override
    {
        // A fresh knife receives the script and the targets, while found, runs and flagsSeen start
        // over. Runs of a copy therefore never show in the original's counter, which is how the
        // multi-cut test tells the two apart.
        auto copy = std::make_shared<ScriptedKnife>();
        copy->script = script;
        copy->targets = targets;
        return copy;
    }

    GraphicList graphicsForKnife() const override { return targets; }
    void setGraphicsForKnife(GraphicList graphics) override { targets = std::move(graphics); }
    void runIntersectCheckWithFlags(std::uint32_t flags) override
    {
        ++runs;
        flagsSeen = flags;
        // The previous result is dropped first, so a knife that now crosses none of its targets
        // reports no cut point instead of the old one.
        found = nullptr;
        for (const auto &target : targets) {
            // Targets are matched by address. The scripted graphic is found only if the caller has
            // put it among the targets before the run; otherwise the knife cuts nothing.
            if (target.get() == script.cuts)
                found = target.get();
        }
        // Swapping the marks here lets a test give one set before the check and another after it.
        // An empty second set leaves the first in place.
        if (!script.marksAfterRun.empty())
            script.marks = script.marksAfterRun;
    }
    bool haveCutPoint() const override { return found != nullptr; }
    CLVGraphic *graphicToCut() const override { return found; }
    Point cutPoint() const override { return script.point; }
    KnifeCut knifeCut() const override { return {0, 0, script.point, -1}; }
    std::vector<CutMark> knifeCutMarks() const override { return script.marks; }
    std::vector<Point> cutMarkPairPoints() const override { return {}; }
    void prepForCutMark(Index index) override
    {
        // The size is converted to the signed index type so that a negative index is compared
        // correctly. With three marks, 0 to 2 are accepted; -1 and 3 clear the found graphic.
        const bool inRange = index >= 0 && index < Index(script.marks.size());
        // A mark holds a const pointer while graphicToCut answers a mutable one, hence the cast.
        // This choice replaces whatever the last run found.
        found = inRange ? const_cast<CLVGraphic *>(script.marks[std::size_t(index)].graphicToCut) : nullptr;
    }

    struct Script {
        // Compared with the targets and never dereferenced by the knife. Null, the default, stands
        // for a knife that crosses no member.
        const CLVGraphic *cuts = nullptr;
        Point point;
        std::vector<CutMark> marks;
        std::vector<CutMark> marksAfterRun;
    } script;
    GraphicList targets;
    // Not owned: the test or the target list must keep the graphic alive while the knife reports
    // it.
    CLVGraphic *found = nullptr;
    int runs = 0;
    // Starts at a value other than the expected 0, so that a check for 0 also proves that the run
    // took place.
    std::uint32_t flagsSeen = 99;
};

std::shared_ptr<ConvertMember> convertMember(const char *tagString, bool takes = false)
{
    // Members refuse the transforms unless the caller passes true, so in most tests a bare tag
    // gives a member that has to be converted.
    auto member = test::taggedGraphic<ConvertMember>(tagString);
    member->takes = takes;
    return member;
}

// Reduces a list to addresses so that comparisons test identity and order, not equal content. The
// result owns nothing, so the graphics need another owner if they are to be used afterwards.
std::vector<const CLVGraphic *> pointers(const CLVGraphic::GraphicList &graphics)
{
    std::vector<const CLVGraphic *> result;
    for (const auto &graphic : graphics)
        result.push_back(graphic.get());
    return result;
}

// The one group an operation answered; the test fails when the answer is anything else.
std::shared_ptr<CLVGroup> onlyGroup(const CLVGraphic::GraphicList &answer)
{
    // A wrong count is recorded as a failure but does not stop the helper: two graphics with a
    // group in front still yield that group.
    EXPECT_EQ(answer.size(), 1u);
    // A fatal assertion cannot be used in a function that returns a value, so an exception ends
    // the test here, before the cast below could act on a missing or wrong graphic.
    if (answer.empty() || !CLVGroup::asGroup(answer.front().get()))
        throw std::runtime_error("the answer is not one group");
    return std::static_pointer_cast<CLVGroup>(answer.front());
}

// Counts plain colours and ignores gradients, so a gradient contributed by a member would not
// change the total.
struct CountingColors : ColorCollector {
    void addColor(const Color &) override { ++colors; }
    void addGradientFill(const std::shared_ptr<const CLVGradientFill> &) override {}
    int colors = 0;
};

class GroupConversion : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the kinds are registered by the time a
    // test builds or copies a graphic.
    static void SetUpTestSuite() { test::registerGroupTestKinds(); }
};

// --- rebuilding the group ------------------------------------------------------------------------------

TEST_F(GroupConversion, AGroupThatTakesTheTransformAnswersItself)
{
    // With no members there is nothing that could refuse, so the empty group counts as taking both
    // transforms.
    const auto empty = std::make_shared<CLVGroup>();
    EXPECT_EQ(pointers(empty->convertForRotation()), std::vector<const CLVGraphic *>{empty.get()});
    EXPECT_EQ(pointers(empty->convertForScaling()), std::vector<const CLVGraphic *>{empty.get()});

    const auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({convertMember("10000000", true), convertMember("20000000", true)});
    EXPECT_EQ(pointers(group->convertForRotation()), std::vector<const CLVGraphic *>{group.get()});
    // A plain group never takes a free transform itself.
    const std::shared_ptr<CLVGroup> rebuilt = onlyGroup(group->convertForFreeTransform());
    // Both members accept the transform, yet the answer has to be a different group that still
    // holds two members.
    EXPECT_NE(rebuilt, group);
    EXPECT_EQ(rebuilt->memberCount(), 2);
}

TEST_F(GroupConversion, RebuildCopiesMembersThatTakeItAndConvertsTheOthers)
{
    using Convert = CLVGraphic::GraphicList (CLVGraphic::*)();
    struct Row {
        const char *name;
        // A pointer to the base class method still dispatches virtually, so one loop body can
        // drive all three conversions on a plain group and on a subclass.
        Convert convert;
        bool subclass;
        bool inDocument;
    };
    const Row rows[] = {
        {"rotation of a plain group outside a document", &CLVGraphic::convertForRotation, false, false},
        {"scaling of a group subclass in a document", &CLVGraphic::convertForScaling, true, true},
        {"free transform in a document", &CLVGraphic::convertForFreeTransform, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        test::ShownDocument shown;
        std::shared_ptr<CLVGroup> group =
            row.subclass ? std::make_shared<test::TestSubGroup>() : std::make_shared<CLVGroup>();
        const auto rotatable = convertMember("10000000", true);
        const auto converted = convertMember("20000000");
        const auto pieceA = convertMember("A0000000");
        const auto pieceB = convertMember("B0000000");
        // One refusing member is replaced by two pieces, while the third member below has an empty
        // conversion and disappears. The rebuilt group therefore holds 1 + 2 + 0 = 3 members.
        converted->conversion = {pieceA, pieceB};
        const auto refused = convertMember("30000000");
        group->groupAddGraphics({rotatable, converted, refused});
        // The shadow is set so that the rebuilt group can be checked for having one of its own;
        // convertToClass, by contrast, is expected to hand over the same one.
        group->setGraphicShadow(std::make_shared<CLVShadow>());
        if (row.inDocument)
            shown.add(group);

        const CLVGraphic::GraphicList answer = (group.get()->*row.convert)();
        const std::shared_ptr<CLVGroup> rebuilt = onlyGroup(answer);
        // Class records are compared by address: a subclass must be rebuilt as that subclass and
        // not fall back to a plain group.
        EXPECT_EQ(&rebuilt->graphicClass(), &group->graphicClass());
        EXPECT_NE(rebuilt->graphicShadow(), group->graphicShadow());
        ASSERT_EQ(rebuilt->memberCount(), 3);
        const auto &members = rebuilt->groupArray();
        // The accepting member is copied because the receiver keeps the original, while the pieces
        // below enter the new group as the very objects the member answered.
        EXPECT_NE(members[0].get(), rotatable.get());
        EXPECT_EQ(members[1].get(), pieceA.get());
        EXPECT_EQ(members[2].get(), pieceB.get());
        for (const auto &member : members) {
            // Each resulting member, copied or converted, has its outline created exactly once.
            // The copy starts at zero because the counter is not copied.
            EXPECT_EQ(static_cast<ConvertMember &>(*member).outlines, 1);
            // Only a document hands out new tags; outside one every graphic keeps its own.
            const bool keptTag = member->graphicTagString() == QStringLiteral("10000000")
                || member->graphicTagString() == QStringLiteral("A0000000")
                || member->graphicTagString() == QStringLiteral("B0000000");
            EXPECT_EQ(keptTag, !row.inDocument) << member->graphicTagString().toStdString();
        }
        // The receiver is untouched.
        EXPECT_EQ(pointers(group->groupArray()),
                  (std::vector<const CLVGraphic *>{rotatable.get(), converted.get(), refused.get()}));
    }
}

TEST_F(GroupConversion, AMemberThatAnswersItselfEntersTheNewGroupAsACopy)
{
    const auto group = std::make_shared<CLVGroup>();
    const auto stubborn = convertMember("10000000");
    // The script holds the member weakly, so this self-reference does not keep it alive for ever.
    stubborn->conversion = {stubborn};
    group->groupAddGraphic(stubborn);

    const std::shared_ptr<CLVGroup> rebuilt = onlyGroup(group->convertForRotation());
    ASSERT_EQ(rebuilt->memberCount(), 1);
    // Using the answer directly would put one graphic into two groups. The new group gets another
    // object of the same type and the receiver keeps its own.
    EXPECT_NE(rebuilt->groupArray()[0].get(), stubborn.get());
    EXPECT_EQ(rebuilt->groupArray()[0]->graphicType(), stubborn->graphicType());
    EXPECT_EQ(pointers(group->groupArray()), std::vector<const CLVGraphic *>{stubborn.get()});
}

TEST_F(GroupConversion, ConvertToClassRebuildsOnlyForTheGroupFamily)
{
    const CLVGraphicClass &join = CLVJoin::staticGraphicClass();
    // These class records are static because graphics and conversions refer to classes by address;
    // they must outlive whatever still points at them.
    static const CLVGraphicClass shape{.name = test::kTestShapeClassName};
    static const CLVGraphicClass image{.name = kCLVImageClassName, .kindFacts = kindFacts(KindFact::Picture)};
    static const CLVGraphicClass memberTarget{.name = "TestMemberTarget"};

    const auto group = std::make_shared<CLVGroup>();
    const auto rotatable = convertMember("10000000", true);
    const auto convertible = convertMember("20000000");
    // The member is to be asked for its own rotation class, not for the join class passed to the
    // group.
    convertible->rotationClass = &memberTarget;
    const auto piece = convertMember("A0000000");
    convertible->conversion = {piece};
    const auto noClass = convertMember("30000000");
    const auto notAsked = convertMember("B0000000");
    // This member has a conversion ready but names no rotation class. Its piece must not turn up,
    // which shows that the member is dropped without being asked.
    noClass->conversion = {notAsked};
    group->groupAddGraphics({rotatable, convertible, noClass});
    group->setGraphicShadow(std::make_shared<CLVShadow>());

    const std::shared_ptr<CLVGroup> rebuilt = onlyGroup(group->convertToClass(join));
    // The join class only selects the group family here; the result is a plain group. It holds the
    // copy of the accepting member and the one piece, so two members.
    EXPECT_TRUE(CLVGroup::isPlainGroup(*rebuilt));
    EXPECT_EQ(rebuilt->graphicShadow(), group->graphicShadow());
    ASSERT_EQ(rebuilt->memberCount(), 2);
    EXPECT_EQ(rebuilt->groupArray()[1].get(), piece.get());
    EXPECT_EQ(convertible->askedClasses, std::vector<const CLVGraphicClass *>{&memberTarget});
    EXPECT_TRUE(noClass->askedClasses.empty());

    EXPECT_TRUE(group->convertToClass(shape).empty());
    // An image may or may not be produced, so the check accepts an empty answer and rules out only
    // a group.
    const CLVGraphic::GraphicList asImage = group->convertToClass(image);
    EXPECT_TRUE(asImage.empty() || !CLVGroup::asGroup(asImage.front().get()));
}

TEST_F(GroupConversion, FilledShapesComeFromTheMembersAskedFromTheLast)
{
    CLVGroup group;
    EXPECT_TRUE(group.acceptsConvertToFilledShape());
    const auto first = convertMember("10000000");
    const auto refusing = convertMember("20000000");
    refusing->fills = false;
    const auto last = convertMember("30000000");
    group.groupAddGraphics({first, refusing, last});
    // The last member accepts, the middle one refuses and ends the search, so the first is never
    // asked. The counters below pin both the order and the early stop.
    EXPECT_FALSE(group.acceptsConvertToFilledShape());
    EXPECT_EQ(last->filledShapeAsks, 1);
    EXPECT_EQ(first->filledShapeAsks, 0);

    CLVGraphic::GraphicList shapes;
    group.convertToFilledShapes(shapes);
    // The conversion itself does not filter: the refusing member is included, and the shapes
    // follow member order although the acceptance question runs from the back.
    EXPECT_EQ(pointers(shapes), (std::vector<const CLVGraphic *>{first.get(), refusing.get(), last.get()}));
}

// --- knife cuts and vertex insertion --------------------------------------------------------------------

struct KnifeGroup {
    // The fields have their initial values before this body runs, so the group and the knife can
    // be filled from them whatever order they are declared in.
    KnifeGroup()
    {
        group->groupAddGraphics(members);
        // The sentinel belongs to no group. Finding it in the target list after a cut shows that
        // the caller's targets were put back.
        knife->targets = {sentinel};
    }
    std::shared_ptr<CLVGroup> answerGroup(const CLVGraphic::GraphicList &answer) const
    {
        std::shared_ptr<CLVGroup> copy = onlyGroup(answer);
        EXPECT_NE(copy, group);
        return copy;
    }

    std::shared_ptr<CLVGroup> group = std::make_shared<CLVGroup>();
    CLVGraphic::GraphicList members{convertMember("10000000"), convertMember("20000000"), convertMember("30000000")};
    std::shared_ptr<ScriptedKnife> knife = std::make_shared<ScriptedKnife>();
    std::shared_ptr<CLVGraphic> sentinel = std::make_shared<CLVGraphic>();
};

// The cast is unchecked, so this may only be given graphics made by convertMember.
ConvertMember &scripted(const std::shared_ptr<CLVGraphic> &graphic)
{
    return static_cast<ConvertMember &>(*graphic);
}

TEST_F(GroupConversion, KnifeCutReplacesTheMemberInACopy)
{
    for (const bool inDocument : {false, true}) {
        SCOPED_TRACE(inDocument ? "in a document" : "outside any document");
        test::ShownDocument shown;
        KnifeGroup fixture;
        if (inDocument)
            shown.add(fixture.group);
        const auto pieceA = convertMember("A0000000");
        const auto pieceB = convertMember("B0000000");
        scripted(fixture.members[1]).answer = {pieceA, pieceB};
        fixture.knife->script.cuts = fixture.members[1].get();

        const std::shared_ptr<CLVGroup> copy = fixture.answerGroup(fixture.group->cutWithKnife(*fixture.knife));
        // One of three members gives way to two pieces: 3 - 1 + 2 = 4, with the pieces at indexes
        // 1 and 2, where the cut member stood.
        ASSERT_EQ(copy->memberCount(), 4);
        EXPECT_EQ(copy->groupArray()[1].get(), pieceA.get());
        EXPECT_EQ(copy->groupArray()[2].get(), pieceB.get());
        // The cut moves the last tickled member to the index of the first piece.
        EXPECT_EQ(copy->lastTickledMember(), 1);
        // The uncut neighbour is a copy: it keeps its tag outside a document and gets a new one
        // inside.
        EXPECT_EQ(copy->groupArray()[0]->graphicTagString() == QStringLiteral("10000000"), !inDocument);
        EXPECT_EQ(fixture.knife->flagsSeen, 0u);
        EXPECT_EQ(pointers(fixture.knife->targets), std::vector<const CLVGraphic *>{fixture.sentinel.get()});
        // The receiver still holds its three original members in order, so the caller can swap the
        // groups or discard the copy.
        EXPECT_EQ(pointers(fixture.group->groupArray()), pointers(fixture.members));
    }
}

TEST_F(GroupConversion, NothingCutLeavesTheGroupItself)
{
    struct Row {
        const char *name;
        bool crossesMember;
        bool answersItself;
    };
    // The last row matters most: an empty answer from a crossed member means that nothing was cut,
    // not that the member should be removed.
    const Row rows[] = {
        {"the knife crosses no member", false, false},
        {"the member answers only itself", true, true},
        {"the member answers nothing", true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        KnifeGroup fixture;
        if (row.crossesMember)
            fixture.knife->script.cuts = fixture.members[2].get();
        if (row.answersItself)
            scripted(fixture.members[2]).answer = {fixture.members[2]};
        EXPECT_EQ(pointers(fixture.group->cutWithKnife(*fixture.knife)),
                  std::vector<const CLVGraphic *>{fixture.group.get()});
        EXPECT_EQ(pointers(fixture.knife->targets), std::vector<const CLVGraphic *>{fixture.sentinel.get()});
        // The same knife serves as picker, and the vertex path follows the same rule: no
        // replacement, no new group.
        EXPECT_EQ(pointers(fixture.group->addVertexWithInsertPicker(*fixture.knife)),
                  std::vector<const CLVGraphic *>{fixture.group.get()});
    }

    // A graphic that is no knife cuts nothing.
    KnifeGroup fixture;
    CLVGraphic notAKnife;
    EXPECT_EQ(pointers(fixture.group->cutWithKnife(notAKnife)), std::vector<const CLVGraphic *>{fixture.group.get()});
}

TEST_F(GroupConversion, APieceTheReceiverStillHoldsIsCopied)
{
    KnifeGroup fixture;
    const auto piece = convertMember("A0000000");
    // The answer mixes two graphics the receiver still holds, the cut member itself and its
    // neighbour, with one new piece. The first two must be copied, while the piece can be used as
    // it is.
    scripted(fixture.members[0]).answer = {fixture.members[0], piece, fixture.members[2]};
    fixture.knife->script.cuts = fixture.members[0].get();

    const std::shared_ptr<CLVGroup> copy = fixture.answerGroup(fixture.group->cutWithKnife(*fixture.knife));
    // Three replacements for member 0 plus copies of the two others make five.
    ASSERT_EQ(copy->memberCount(), 5);
    for (const auto &member : copy->groupArray()) {
        for (const auto &original : fixture.members)
            EXPECT_NE(member.get(), original.get());
    }
    EXPECT_EQ(copy->groupArray()[1].get(), piece.get());
    EXPECT_EQ(copy->groupArray()[0]->graphicTagString(), QStringLiteral("10000000"));
}

TEST_F(GroupConversion, MultiCutTakesTheNearestMarkWithAKnifeCopy)
{
    struct Row {
        const char *name;
        bool withController;
        double nearestDistance;
        Index cutMember;
        bool byCopy;
    };
    // The caller's knife itself would cut member 2; the marks name members 1 and 0.
    const Row rows[] = {
        {"nearest mark within three half handles", true, 5, 1, true},
        {"nearest mark too far", true, 12, 2, false},
        {"no window controller", false, 5, 2, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        test::ShownDocument shown;
        shown.controller.halfHandleWidth = 4;
        KnifeGroup fixture;
        // Without this the group is in no document and has no window controller to supply a handle
        // width, which leads to the single cut.
        if (row.withController)
            shown.add(fixture.group);
        const auto piece = convertMember("A0000000");
        // Every member can be cut, so the member that ends up replaced depends only on the choice
        // made by the group, not on a refusal.
        for (const auto &member : fixture.members)
            scripted(member).answer = {piece};
        auto &script = fixture.knife->script;
        script.cuts = fixture.members[2].get();
        script.marks = {{fixture.group.get(), {0, 0}}, {fixture.group.get(), {30, 0}}};
        // The marks of members 1 and 0 lie equally far from the origin, and member 1 comes first
        // in the list. Expecting member 1 pins how the tie is settled.
        script.marksAfterRun = {{fixture.members[2].get(), {40, 0}},
                                {fixture.members[1].get(), {row.nearestDistance, 0}},
                                {fixture.members[0].get(), {0, row.nearestDistance}}};

        const std::shared_ptr<CLVGroup> copy = fixture.answerGroup(fixture.group->cutWithKnife(*fixture.knife));
        EXPECT_EQ(copy->lastTickledMember(), row.cutMember);
        const auto &knives = scripted(fixture.members[std::size_t(row.cutMember)]).knivesSeen;
        // Exactly one knife reaches the chosen member, so a failed attempt with one knife followed
        // by another would be noticed.
        ASSERT_EQ(knives.size(), 1u);
        EXPECT_EQ(knives[0] != fixture.knife.get(), row.byCopy);
        // The caller's knife runs only for the single cut.
        EXPECT_EQ(fixture.knife->runs, row.byCopy ? 0 : 1);
        EXPECT_EQ(pointers(fixture.knife->targets), std::vector<const CLVGraphic *>{fixture.sentinel.get()});
    }
}

TEST_F(GroupConversion, InsertedVertexReplacesTheMemberInOrder)
{
    KnifeGroup fixture;
    // A value other than the index of the changed member, so the check further down can tell that
    // an insertion keeps the setting, unlike a knife cut, which moves it.
    fixture.group->setLastTickledMember(2);
    const CLVGraphic::GraphicList replacements{convertMember("A0000000"), convertMember("B0000000"),
                                               convertMember("C0000000")};
    scripted(fixture.members[1]).answer = replacements;
    fixture.knife->script.cuts = fixture.members[1].get();

    const std::shared_ptr<CLVGroup> copy = fixture.answerGroup(fixture.group->addVertexWithInsertPicker(*fixture.knife));
    // Three replacements take the place of one member: 3 - 1 + 3 = 5.
    ASSERT_EQ(copy->memberCount(), 5);
    EXPECT_EQ((std::vector<const CLVGraphic *>{copy->groupArray()[1].get(), copy->groupArray()[2].get(),
                                               copy->groupArray()[3].get()}),
              pointers(replacements));
    EXPECT_EQ(copy->lastTickledMember(), 2);
    // The picker keeps the members as its targets.
    EXPECT_EQ(pointers(fixture.knife->targets), pointers(fixture.members));
}

// --- nested pivots ------------------------------------------------------------------------------------

TEST_F(GroupConversion, PivotKnobsAreNumberedMemberAfterMember)
{
    CLVGroup group;
    EXPECT_FALSE(group.anyNestedPivots());
    const auto two = convertMember("10000000");
    two->pivots = 2;
    const auto none = convertMember("20000000");
    const auto three = convertMember("30000000");
    three->pivots = 3;
    group.groupAddGraphics({two, none, three});
    EXPECT_TRUE(group.anyNestedPivots());
    // Knobs count from 1 across the group: the first member owns 1 and 2, the second has none, and
    // the third owns 3 to 5.
    EXPECT_EQ(group.numberNestedPivotKnobs(), 5);

    struct Row {
        Index knob;
        ConvertMember *member;
        Index memberKnob;
    };
    // The group's number minus the knobs of earlier members gives the member's own number: knob 5
    // becomes 5 - 2 - 0 = 3. Zero, negative numbers and 6 belong to no member.
    const Row rows[] = {{1, two.get(), 1}, {2, two.get(), 2}, {3, three.get(), 1}, {5, three.get(), 3},
                        {0, nullptr, 0},   {-1, nullptr, 0},  {6, nullptr, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.knob);
        two->pivotAsks.clear();
        three->pivotAsks.clear();
        Point vector{1, 1};
        const Point expected = row.member ? Point{100, double(row.memberKnob)} : kZeroPoint;
        EXPECT_EQ(group.nestedPivotForKnob(row.knob), expected);
        EXPECT_EQ(group.resizePivotKnob(row.knob, vector, 0), row.member != nullptr);
        // Two equal entries, one from the lookup and one from the resize, show that both calls
        // translate the number the same way.
        if (row.member)
            EXPECT_EQ(row.member->pivotAsks, (std::vector<Index>{row.memberKnob, row.memberKnob}));
        else
            EXPECT_TRUE(two->pivotAsks.empty() && three->pivotAsks.empty());
    }

    EXPECT_EQ(group.pivotNestedKnobUnderPoint({0, 0}), 0);
    // An answer beyond the member's own knobs is not taken for another member's knob.
    two->knobUnder = 3;
    three->knobUnder = 2;
    // The first member's 3 exceeds its two knobs and is skipped; the third member's 2 is shifted
    // by the two knobs before it, giving 4.
    EXPECT_EQ(group.pivotNestedKnobUnderPoint({0, 0}), 4);
    two->knobUnder = 2;
    // Now both members report a valid knob, and the earlier member wins without any shift.
    EXPECT_EQ(group.pivotNestedKnobUnderPoint({0, 0}), 2);
}

// --- orientation and what the members contribute ---------------------------------------------------------

TEST_F(GroupConversion, OrientationAndColoursComeFromTheMembers)
{
    CLVGroup group;
    EXPECT_EQ(group.orientationGraphic(), 0);
    const auto first = convertMember("10000000");
    first->orientation = 0.5;
    const auto second = convertMember("20000000");
    second->orientation = 1.5;
    group.groupAddGraphics({first, second});
    // The first member's value is taken as it is; an average of 0.5 and 1.5 would give 1.
    EXPECT_EQ(group.orientationGraphic(), 0.5);

    CountingColors colors;
    group.addColorsToColorList(colors);
    EXPECT_EQ(colors.colors, 2);

    CLVGraphic::GraphicList targets;
    group.loadAllColorSpaceTargets(targets);
    // Both calls append to the same list without clearing it, so the members appear twice, in
    // member order each time.
    group.loadActiveColorSpaceTargets(targets);
    EXPECT_EQ(pointers(targets), (std::vector<const CLVGraphic *>{first.get(), second.get(), first.get(), second.get()}));
}

} // namespace
} // namespace velloran
