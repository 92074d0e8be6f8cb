// The "Cog" and "FlatCircle" pages filled from doubles of the modified circles: a cog or key
// shows its radii, centre and angles under its kind's title; a flat circle shows its second side
// as the circle, disabled, with the major-arc box; a double flat circle the reverse. A plain
// modified circle leaves the page shown before in place.
#include "detailscircles/DetailsCircleDoubles.h"

#include <QCheckBox>

namespace velloran::test {
namespace {

struct CirclePages : ::testing::Test, DetailsCirclesFixture {
    std::shared_ptr<ModifiedCircleDouble> show(const CLVGraphicClass &graphicClass)
    {
        auto circle = std::make_shared<ModifiedCircleDouble>(graphicClass);
        circle->state.majorArc = true;
        return addSelected(circle);
    }
};

TEST_F(CirclePages, cogsAndKeysShowTheirNumbersUnderTheirKind)
{
    for (const auto &[kind, title] : {std::pair{&cogCircleClass(), "Cog"}, std::pair{&keyCircleClass(), "Key"}}) {
        SCOPED_TRACE(title);
        const auto circle = show(*kind);
        EXPECT_EQ(shownPage(), "Cog");
        EXPECT_EQ(pageTitle(), title);
        EXPECT_EQ(text("cogKeyRadiusTextField"), shownLength(50));
        EXPECT_EQ(text("cogKeyXCenterTextField"), shownAcross(200));
        EXPECT_EQ(text("cogKeyYCenterTextField"), shownDown(150));
        EXPECT_EQ(text("cogKeyTipRadiusTextField"), shownLength(30));
        EXPECT_EQ(text("cogKeyStartAngleTextField"), shownAngle(0.25));
        EXPECT_EQ(text("cogKeyEndAngleTextField"), shownAngle(5.5));
    }
}

TEST_F(CirclePages, aFlatCircleAndADoubleFlatCircleEnableOppositeControls)
{
    show(flatCircleClass());
    EXPECT_EQ(shownPage(), "FlatCircle");
    EXPECT_EQ(pageTitle(), "Flat Circle");
    EXPECT_EQ(text("flatCircleRadiusTextField"), shownLength(50));
    EXPECT_EQ(text("flatCircleSide1RadiusTextField"), shownLength(30));
    EXPECT_EQ(text("flatCircleSide2RadiusTextField"), shownLength(50));
    EXPECT_FALSE(field("flatCircleSide2RadiusTextField")->isEnabled());
    auto *majorArc = control<QCheckBox>("flatCircleMajorArcCheckbox");
    EXPECT_TRUE(majorArc->isEnabled());
    EXPECT_TRUE(majorArc->isChecked());
    EXPECT_EQ(text("flatCircleXCenterTextField"), shownAcross(200));
    EXPECT_EQ(text("flatCircleYCenterTextField"), shownDown(150));
    EXPECT_EQ(text("flatCircleAngleTextField"), shownAngle(0.5));

    show(doubleFlatCircleClass());
    EXPECT_EQ(pageTitle(), "2 Flat Circle");
    EXPECT_EQ(text("flatCircleSide2RadiusTextField"), shownLength(40));
    EXPECT_TRUE(field("flatCircleSide2RadiusTextField")->isEnabled());
    EXPECT_FALSE(majorArc->isEnabled());
}

TEST_F(CirclePages, aPlainModifiedCircleLeavesThePageShownBefore)
{
    auto rectangle = addRectangle({10, 10, 40, 30});
    select({rectangle});
    ASSERT_EQ(shownPage(), "Rect");
    const QString width = text("rectWidthTextField");
    show(modifiedCircleBaseClass());
    EXPECT_EQ(shownPage(), "Rect");
    EXPECT_EQ(text("rectWidthTextField"), width);
}

} // namespace
} // namespace velloran::test
