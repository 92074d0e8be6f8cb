// The interactive group family: modes by class whatever is stored or set, handle colours,
// conversions of the wrapped graphic, flip swaps, the grid-reference rule, and the uniform and
// frozen classes' own answers.
#include "InteractiveTestFixture.h"

#include "model/graphic/CLVGridRef.h"
#include "model/group/CLVInteractive.h"
#include "support/FakeUserInterfaceTheme.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::InteractiveFixture;
using test::TestBoxGraphic;

// A box whose conversion to any class gives the number of copies asked, and counts the requests.
class ConvertingBox : public TestBoxGraphic {
public:
    // The requested class is ignored. With pieceCount 3 the boxes stand at x = 0, 10 and 20, each
    // 5 wide, so they do not touch; with 0 the list is empty, which stands for a conversion that
    // yields nothing.
    GraphicList convertToClass(const CLVGraphicClass &) override
    {
        ++conversions;
        GraphicList pieces;
        for (int i = 0; i < pieceCount; ++i)
            pieces.push_back(TestBoxGraphic::make({double(10 * i), 0, 5, 5}));
        return pieces;
    }
    // Accepts every class, so a refusal by the member can never be what decides a test.
    bool acceptsConvertToClass(const CLVGraphicClass &) const override { return true; }

    int pieceCount = 1;
    int conversions = 0;
};

class InteractiveGroupTest : public InteractiveFixture {
protected:
    void SetUp() override
    {
        InteractiveFixture::SetUp();
        // The document insists on Solid: an interactive group must not care.
        services.groupEditOfDocument = [](const CLVDocument &) { return std::int32_t(kGroupEditSolid); };
    }

    // Makes a group through the class registry, as a stored name would, and gives it one rectangle
    // and the fixture's document. The name must belong to a group class, because the cast result
    // is used unchecked.
    std::shared_ptr<CLVGroup> makeNamed(const char *className)
    {
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(className));
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned below for the caller to assert on.
        EXPECT_NE(graphicClass, nullptr) << className;
        if (!graphicClass)
            return nullptr;
        std::shared_ptr<CLVGraphic> made = graphicClass->make();
        auto group = std::dynamic_pointer_cast<CLVGroup>(made);
        group->groupAddGraphic(rectangleMember());
        group->setGraphicDocument(&document);
        return group;
    }
};

TEST_F(InteractiveGroupTest, ModeInEffectEquivalentModeAndColourAreTheClasss)
{
    test::FakeUserInterfaceTheme theme;
    // Each colour carries its own index in the red channel, so a group that asks the theme for the
    // wrong index gets a colour that does not compare equal.
    for (const Index index : {kThemeGroupIndicatorColor, kThemeInteractiveIndicatorColor, kThemeFreeTransformColor,
                              kThemeFreezeInteractiveColor})
        theme.colors[index] = GraphicsColor{double(index) / 100, 0, 0, 1};
    services.theme = theme.handle();
    struct Case {
        const char *className;
        std::int32_t inEffect;
        std::int32_t equivalent;
        Index colorIndex;
        const char *detailsName;
    };
    // The mode in effect and the equivalent mode are separate answers: the scale group is Fixed in
    // effect but equivalent to Free, while the frozen group is Solid in both.
    const Case cases[] = {
        {kCLVScaleEditInteractiveClassName, kGroupEditFree, kGroupEditRigid, kThemeInteractiveIndicatorColor, "Edit"},
        {kCLVScaleInteractiveClassName, kGroupEditFixed, kGroupEditFree, kThemeGroupIndicatorColor, "Scale"},
        {kCLVUniformScaleInteractiveClassName, kGroupEditFixed, kGroupEditFixed, kThemeInteractiveIndicatorColor,
         "Uniform"},
        {kCLVFreezeInteractiveClassName, kGroupEditSolid, kGroupEditSolid, kThemeFreezeInteractiveColor, "Freeze"},
        {CLVGraphic::kFreeTransformInteractiveClassName, kGroupEditFixed, kGroupEditFree, kThemeFreeTransformColor,
         "Free Transform"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        auto group = std::dynamic_pointer_cast<CLVInteractive>(makeNamed(c.className));
        ASSERT_TRUE(group);
        // Three ways of setting a mode are tried, with Rigid and Solid, and none may take hold.
        // Afterwards groupEdit() is Free for every class, and determineGroupEdit() gives the
        // class's own mode, even though the document asks for Solid.
        group->setGroupEdit(kGroupEditRigid);
        group->setGroupEditInEffect(kGroupEditRigid);
        group->assignGroupEdit(kGroupEditSolid);
        EXPECT_EQ(group->determineGroupEdit(), c.inEffect);
        EXPECT_EQ(group->groupEdit(), kGroupEditFree);
        EXPECT_EQ(group->equivalentGroupEdit(), c.equivalent);
        EXPECT_EQ(group->graphicHandleColor(), theme.colors[c.colorIndex]);
        EXPECT_EQ(group->graphicDetailsName(), QString::fromLatin1(c.detailsName));
        EXPECT_TRUE(group->requiresImageIcon());
        EXPECT_FALSE(group->acceptsMarkCenter());
    }
}

TEST_F(InteractiveGroupTest, AFrozenGroupReadAsRigidIsSolidAndWritesFree)
{
    auto frozen = makeNamed(kCLVFreezeInteractiveClassName);
    PlistDictionary stored = frozen->propertyListRepresentation();
    // Puts a mode in the stored form that the group itself does not write, to show that reading
    // ignores it.
    stored.insert(QString::fromLatin1(kGroupEditKey), PlistValue::string(QStringLiteral("Rigid")));

    std::shared_ptr<CLVGraphic> read =
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr);
    auto group = std::dynamic_pointer_cast<CLVFreezeInteractive>(read);
    ASSERT_TRUE(group);
    // Solid follows from the class alone; neither the stored Rigid nor the Free written below has
    // a part in it.
    EXPECT_EQ(group->determineGroupEdit(), kGroupEditSolid);
    EXPECT_EQ(group->memberCount(), 1);
    EXPECT_EQ(group->propertyListRepresentation().value(QString::fromLatin1(kGroupEditKey)).toString(),
              QStringLiteral("Free"));
}

TEST_F(InteractiveGroupTest, ConversionsKeepTheInteractiveBehaviourForOneGraphic)
{
    auto member = std::make_shared<ConvertingBox>();
    member->box = {0, 0, 10, 10};
    auto group = wrap<CLVScaleInteractive>(member);

    // Several pieces cannot stay in a group that wraps a single graphic, so they come back as one
    // plain group, with the Free mode, holding all three.
    member->pieceCount = 3;
    CLVGraphic::GraphicList converted = group->convertToClass(TestBoxGraphic::staticGraphicClass());
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_TRUE(CLVGroup::isPlainGroup(*converted.front()));
    auto *plain = CLVGroup::asGroup(converted.front().get());
    EXPECT_EQ(plain->memberCount(), 3);
    EXPECT_EQ(plain->groupEdit(), kGroupEditFree);

    member->pieceCount = 1;
    converted = group->convertToClass(TestBoxGraphic::staticGraphicClass());
    ASSERT_EQ(converted.size(), 1u);
    // A single piece is wrapped again in the class of the original group, so the scaling behaviour
    // survives the conversion.
    EXPECT_EQ(&converted.front()->graphicClass(), &CLVScaleInteractive::staticGraphicClass());
    EXPECT_EQ(CLVGroup::asGroup(converted.front().get())->memberCount(), 1);

    member->pieceCount = 0;
    // When the member converts to nothing, the result is an empty list and not an interactive
    // group without a member.
    EXPECT_TRUE(group->convertToClass(TestBoxGraphic::staticGraphicClass()).empty());

    // The image class converts the group as a whole: the member is not asked.
    const int asked = member->conversions;
    (void)group->convertToClass(test::TestImageTile::staticGraphicClass());
    EXPECT_EQ(member->conversions, asked);
}

TEST_F(InteractiveGroupTest, FlipSwapIsNeededForAFreeTransformMember)
{
    auto empty = std::make_shared<CLVScaleInteractive>();
    // With no member there is nothing that could need the swap, and the empty group must answer
    // without reaching for one.
    EXPECT_FALSE(empty->flipRequiesSwap(1));

    auto plainMember = wrap<CLVScaleInteractive>(rectangleMember());
    EXPECT_FALSE(plainMember->flipRequiesSwap(1));

    auto swapping = rectangleMember();
    swapping->swapsOnFlip = true;
    // Here the answer comes from the member, which the group passes on.
    EXPECT_TRUE(wrap<CLVScaleInteractive>(swapping)->flipRequiesSwap(2));

    // The innermost rectangle does not ask for a swap, so the true answer can only come from the
    // free transform group between it and the outer group.
    auto nested = wrap<CLVScaleInteractive>(wrap<CLVFreeTransformInteractive>(rectangleMember()));
    EXPECT_TRUE(nested->flipRequiesSwap(1));
}

TEST_F(InteractiveGroupTest, GridReferenceFollowsTheOnlyMemberUntilSetOwn)
{
    auto member = rectangleMember();
    const auto memberRef = std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, Point{0.25, 0.75});
    member->setGridRef(memberRef);
    auto group = wrap<CLVScaleInteractive>(member);

    // Setting the default means that the group has no reference of its own and follows its member.
    group->setGridRef(CLVGridRef::sharedDefaultDefault());
    // The default was pushed to the member too.
    EXPECT_EQ(member->gridRef(), CLVGridRef::sharedDefaultDefault());
    member->setGridRef(memberRef);
    // The member was changed after the group was set, so the group must look the reference up when
    // asked and not keep an earlier one.
    EXPECT_EQ(group->gridRef(), memberRef);

    const auto own = std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, Point{1, 0});
    group->setGridRef(own);
    EXPECT_EQ(group->gridRef(), own);
    // An own reference stays with the group; only a default is passed down to the member.
    EXPECT_EQ(member->gridRef(), memberRef);

    // A default made apart from the shared one still counts as the default.
    group->setGridRef(std::make_shared<const CLVGridRef>());
    EXPECT_EQ(group->gridRef(), member->gridRef());
    // Going back to the default overwrites the member's own reference too, so memberRef is not
    // restored.
    EXPECT_EQ(member->gridRef(), CLVGridRef::sharedDefaultDefault());
}

TEST_F(InteractiveGroupTest, ClassAnswersOfTheUniformAndFrozenGroups)
{
    auto uniform = wrap<CLVUniformScaleInteractive>(rectangleMember());
    // The two questions are answered independently: free scaling is refused while uniform scaling
    // is accepted.
    EXPECT_FALSE(uniform->acceptsScalingTransform());
    EXPECT_TRUE(uniform->acceptsUniformScalingTransform());
    // No modifier is held, and the tracking line is shown all the same.
    uniform->checkKnobTrackingWithModifiers(0);
    EXPECT_TRUE(uniform->knobTrackingLineShown());

    auto frozen = wrap<CLVFreezeInteractive>(rectangleMember());
    EXPECT_DOUBLE_EQ(frozen->groupBorder(), 2);
    // The point asked about is exactly where the top left knob would be, so a frozen group offers
    // no knob to grab even there.
    EXPECT_EQ(frozen->knobUnderPoint(frozen->groupPointForKnob(kTopLeftKnob)), kNoKnob);

    // Expanded to its leaves, the selection keeps an interactive group whole.
    CLVGraphic::GraphicList leaves;
    auto plain = std::make_shared<CLVGroup>();
    plain->groupAddGraphic(frozen);
    plain->expandedAllGraphics(leaves);
    // The only leaf is the frozen group itself. A plain group is opened up, but the rectangle
    // inside the frozen one does not appear.
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves.front(), frozen);
}

} // namespace
} // namespace velloran
