// A blend written as SVG through a double of the blend role: the group with the first member's
// style, each step's path with only what differs from it, and the last member.
#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/BlendSvg.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "model/hosts/BlendSvgRole.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Builds a filled rectangle whose black line, one unit wide, is the same for each member, so the
// members of a blend differ only in bounds, fill and stroke position.
std::shared_ptr<CLVRectangle> blendMember(const Rect &bounds, const Color &fill, StrokePosition stroke)
{
    auto shape = std::make_shared<CLVRectangle>();
    shape->bezCreateWithRect(bounds);
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setFillColor(fill);
    style->setDrawsLine(true);
    style->setLineColor(Color::srgb(0, 0, 0));
    style->setLineWidth(1);
    style->setStrokePosition(stroke);
    shape->setGraphicStyle(style);
    return shape;
}

// The blend as the writer sees it: members, records, and steps that slide the first outline.
class BlendDouble final : public CLVRectangle, public BlendSvgRole {
public:
    // Answers its blend role as a blend kind does, the rectangle's others as the rectangle.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        // Only the blend role comes from this class. Other ids go to the rectangle, so the double
        // can still be written as an ordinary shape when its own element is asked for.
        return id == RoleId::SvgBlend ? roleAs<BlendSvgRole>(this) : CLVRectangle::roleFor(id);
    }
    std::vector<std::shared_ptr<CLVGraphic>> members;
    // blendSpecRecs() hands this list out by reference, so the writer can store a counted number
    // of steps in it and a test can read that number back.
    std::vector<BlendSpecRecord> records;
    // Kept apart from the records, so a test with an empty record list can tell when the writer
    // follows the master instead.
    BlendSpecRecord master{0, kBlendSpacingManual, 4};
    std::int32_t scope = kBlendScopeIndividual;
    // Notes the fractions asked of blendedPath() in call order. Nothing clears the list, so a test
    // that compares it needs a fresh double and a single writing.
    std::vector<double> fractions;

    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> sortedBlendArray() const override { return members; }
    [[nodiscard]] std::int32_t blendScope() const override { return scope; }
    [[nodiscard]] BlendSpecRecord masterBlendSpecRec() const override { return master; }
    [[nodiscard]] std::vector<BlendSpecRecord> &blendSpecRecs() override { return records; }
    [[nodiscard]] std::int64_t stepCount(const CLVGraphic &, std::int32_t, const CLVGraphic &, std::int32_t,
                                         const BlendSpecRecord &) override
    {
        // Differs from the 4 steps in the master and the manual records, so a count of 2 can only
        // have come from here.
        return 2;
    }
    [[nodiscard]] std::optional<BezierPath> blendedPath(const CLVGraphic &, std::int32_t, const CLVGraphic &, std::int32_t,
                                                        const BlendSpecRecord &, double fraction) override
    {
        fractions.push_back(fraction);
        BezierPath path;
        // The outline is a triangle that ignores both members and slides with the fraction: 0.5
        // gives the corners (50,0), (60,0) and (60,10). Its three corners set it apart from a
        // member's rectangle, which has four.
        path.moveTo({fraction * 100, 0});
        path.lineTo({fraction * 100 + 10, 0});
        path.lineTo({fraction * 100 + 10, 10});
        path.closePath();
        return path;
    }
};

TEST(BlendSvg, stepsOfEachPairThenTheLastMemberWithStylesAgainstTheFirst)
{
    BlendDouble blend;
    blend.members = {blendMember({{0, 0}, {10, 10}}, Color::srgb(1, 0, 0), StrokePosition::Front),
                     blendMember({{100, 0}, {10, 10}}, Color::srgb(0, 0, 1), StrokePosition::Front)};
    // Two members make one pair. Its 4 manual steps give 4 step elements, and the last member
    // makes 5 children.
    blend.records = {{0, kBlendSpacingManual, 4}, {0, kBlendSpacingManual, 4}};
    SvgExportContext context;
    // The double is passed twice, once as the graphic and once as its blend role.
    const std::shared_ptr<CLVXMLElement> group = svgBlendRepresentation(blend, blend, context);
    const QString tag = blend.graphicTagString_Required();
    // A wrong count must end the test here, because the lines below index as far as child 4.
    ASSERT_EQ(group->children().size(), 5u);
    // After the tag comes 1 for the only pair, then the step counted from 0, so 4 steps run from 0
    // to 3.
    EXPECT_EQ(group->children()[0]->elementID(), QStringLiteral("blend_%1_1_0").arg(tag));
    EXPECT_EQ(group->children()[3]->elementID(), QStringLiteral("blend_%1_1_3").arg(tag));
    EXPECT_EQ(group->children()[4]->elementID(), QStringLiteral("blend_%1_end").arg(tag));
    // Fractions 0.25, 0.5, 0.75 and 1 are asked for; step 0 is the first member itself.
    EXPECT_EQ(blend.fractions, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    // These are the four corners of the first member's rectangle. An outline from blendedPath()
    // would have no corner at 0,10.
    EXPECT_EQ(group->children()[0]->valueForName(u"d"), QStringLiteral("M0,0 L10,0 L10,10 L0,10 z"));
    // The group carries the first member's fill; step 0 repeats nothing of it, later steps mix.
    EXPECT_TRUE(group->valueForName(u"style").value_or(QString()).contains(QStringLiteral("fill:#ff0000")));
    // A missing style attribute is read as an empty string and passes too, since a step that adds
    // nothing to the group's style needs none.
    EXPECT_FALSE(group->children()[0]->valueForName(u"style").value_or(QString()).contains(QStringLiteral("fill:#")));
    EXPECT_TRUE(group->children()[2]->valueForName(u"style").value_or(QString()).contains(QStringLiteral("fill:#")));
    // The last member is blue where the group is red, so it has to state its own fill or it would
    // inherit the red.
    EXPECT_TRUE(group->children()[4]->valueForName(u"style").value_or(QString()).contains(QStringLiteral("fill:#0000ff")));
}

TEST(BlendSvg, backStrokesComeFirstAndAutomaticSpacingCountsTheSteps)
{
    BlendDouble blend;
    blend.members = {blendMember({{0, 0}, {10, 10}}, Color::srgb(1, 0, 0), StrokePosition::Back),
                     blendMember({{100, 0}, {10, 10}}, Color::srgb(0, 0, 1), StrokePosition::Back)};
    // The stored 0 is only a starting value: with automatic spacing the writer asks stepCount()
    // and puts the answer in the record.
    blend.records = {{0, kBlendSpacingAuto, 0}};
    SvgExportContext context;
    const std::shared_ptr<CLVXMLElement> group = svgBlendRepresentation(blend, blend, context);
    const QString tag = blend.graphicTagString_Required();
    EXPECT_EQ(blend.records[0].blendSteps, 2);
    // Two steps and the last member would make 3 children with front strokes; strokes at the back
    // bring the count to 5.
    ASSERT_EQ(group->children().size(), 5u);
    EXPECT_EQ(group->children()[0]->elementID(), QStringLiteral("gv_%1_1_0").arg(tag));
    EXPECT_EQ(group->children()[1]->elementID(), QStringLiteral("blend_%1_1_0").arg(tag));
    // The stroke has already been written by the gv_ element before this one. Without stroke:none
    // the element would inherit the group's line and paint it again over the fill.
    EXPECT_TRUE(group->children()[1]->valueForName(u"style").value_or(QString()).contains(QStringLiteral("stroke:none")));
}

TEST(BlendSvg, oneMemberGivesTheGroupAloneAndNoRecordNoSteps)
{
    BlendDouble blend;
    blend.members = {blendMember({{0, 0}, {10, 10}}, Color::srgb(1, 0, 0), StrokePosition::Front)};
    SvgExportContext context;
    const std::shared_ptr<CLVXMLElement> alone = svgBlendRepresentation(blend, blend, context);
    // A single member forms no pair, so there are no steps, and no closing element is written for
    // it either.
    EXPECT_TRUE(alone->children().empty());
    EXPECT_EQ(alone->attributes().size(), 1u);
    // Three members, no records: only the last member is written.
    blend.members.push_back(blendMember({{50, 0}, {10, 10}}, Color::srgb(0, 1, 0), StrokePosition::Front));
    blend.members.push_back(blendMember({{100, 0}, {10, 10}}, Color::srgb(0, 0, 1), StrokePosition::Front));
    const std::shared_ptr<CLVXMLElement> bare = svgBlendRepresentation(blend, blend, context);
    // Two pairs without a record give no steps, which leaves the closing element as the only
    // child.
    ASSERT_EQ(bare->children().size(), 1u);
    // With the scope "All", every pair follows the master record: 4 steps each.
    blend.scope = kBlendScopeAll;
    const std::shared_ptr<CLVXMLElement> all = svgBlendRepresentation(blend, blend, context);
    // The record list is still empty, so the steps come from the master: 2 pairs x 4 steps + 1
    // last member = 9.
    EXPECT_EQ(all->children().size(), 9u);
}

TEST(BlendSvg, aGraphicAnsweringTheBlendRoleIsWrittenAsItsStepsInItsLayer)
{
    BlendDouble blend;
    // A fixed tag makes the ids predictable: the closing element becomes blend_b1_end and the
    // shape's own element b1.
    blend.setGraphicTagString(QStringLiteral("b1"));
    // Gives the double an outline of its own, apart from its members, for the plain element
    // written at the end of the test.
    blend.bezCreateWithRect({{0, 0}, {10, 10}});
    blend.members = {blendMember({{0, 0}, {10, 10}}, Color::srgb(1, 0, 0), StrokePosition::Front),
                     blendMember({{100, 0}, {10, 10}}, Color::srgb(0, 0, 1), StrokePosition::Front)};
    blend.records = {{0, kBlendSpacingManual, 4}, {0, kBlendSpacingManual, 4}};
    SvgExportContext context;
    const std::shared_ptr<CLVXMLElement> placed = svgRepresentationCallTop0(blend, context);
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->children().size(), 5u);
    EXPECT_EQ(placed->children()[4]->elementID(), QStringLiteral("blend_b1_end"));
    // Its own element is still the rectangle it is.
    const std::shared_ptr<CLVXMLElement> own = svgGraphicRepresentation(blend, context);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->elementID(), QStringLiteral("b1"));
}

} // namespace
} // namespace velloran
