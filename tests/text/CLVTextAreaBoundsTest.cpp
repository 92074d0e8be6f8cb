// The turned box of a text area: the three rotation thresholds, the shadow's rectangle rule,
// spin bounds about the box's centre and the alignment bounds of a turned area.
#include "support/FakeViewHost.h"

#include "attributes/CLVShadow.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

constexpr Rect kBoundsTestBox{{100, 100}, {100, 20}};

struct BoundsAreaFixture {
    FakeViewHost view;
    FakeDocumentController controller{nullptr, &view};
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();

    explicit BoundsAreaFixture(double radians)
    {
        area->setHiddenBounds(kBoundsTestBox);
        area->setRotateRadiansText(radians);
        area->copyControllerTriad(&controller, nullptr);
    }
};

TEST(CLVTextAreaBounds, theThreeRotationThresholds)
{
    struct Row {
        const char *name;
        double radians;
        bool spunBounds;
        bool turnedHitTest;
    };
    const Row rows[] = {
        {"0.01 rad: upright everywhere", 0.01, false, false},
        {"0.03 rad: spun bounds, rectangle hit test", 0.03, true, false},
        {"0.3 rad: turned everywhere", 0.3, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BoundsAreaFixture fixture(row.radians);
        EXPECT_EQ(fixture.area->isRotatedForBounds(), row.spunBounds);
        EXPECT_EQ(fixture.area->isRotatedForHitTest(), row.turnedHitTest);
        const Rect visible = fixture.area->visibleBounds();
        if (row.spunBounds)
            EXPECT_GT(visible.size.height, kBoundsTestBox.size.height + 2 + 0.5);
        else
            EXPECT_LE(visible.size.height, kBoundsTestBox.size.height + 2.01);
    }
}

TEST(CLVTextAreaBounds, aWholeTurnIsHitAsUprightWhileItsBoundsAreSpunToTheSameBox)
{
    BoundsAreaFixture fixture(0);
    // Stored directly: the setter would wrap a whole turn to 0.
    fixture.area->setRotateRadiansText(2 * std::numbers::pi - 1e-9);
    EXPECT_FALSE(fixture.area->isRotatedForHitTest());
    EXPECT_TRUE(fixture.area->isRotatedForBounds());
    const Rect spun = fixture.area->spinBoundsWithRect(kBoundsTestBox);
    EXPECT_NEAR(spun.origin.x, 100, 1e-6);
    EXPECT_NEAR(spun.size.height, 20, 1e-6);
}

TEST(CLVTextAreaBounds, aTurnedAreaIsHitByItsPolygonUnlessItCastsAShadow)
{
    BoundsAreaFixture fixture(std::numbers::pi / 2);  // now 20 wide and 100 tall about (150, 110)
    // Half the hit distance (8) and three half handles (12) around the box: 20 points.
    EXPECT_TRUE(fixture.area->graphicIsUnderPoint({150, 175}));
    EXPECT_TRUE(fixture.area->graphicIsUnderPoint({175, 110}));
    EXPECT_FALSE(fixture.area->graphicIsUnderPoint({190, 110}));
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Vector);
    fixture.area->setGraphicShadow(shadow);
    fixture.area->setVisibleBoundsValid(false);
    // The rectangle rule: the spun visible bounds (x 130.5 to 161), grown by half the hit
    // distance only, without the handles' margin.
    EXPECT_TRUE(fixture.area->graphicIsUnderPoint({166, 110}));
    EXPECT_FALSE(fixture.area->graphicIsUnderPoint({175, 110}));
}

TEST(CLVTextAreaBounds, spinBoundsTurnAboutTheBoxsCentreAndAlignmentUsesTheTurnedOutline)
{
    BoundsAreaFixture fixture(std::numbers::pi / 2);
    // A rectangle right of the box swings below it, about the box's centre (150, 110).
    const Rect spun = fixture.area->spinBoundsWithRect({{200, 100}, {20, 20}});
    EXPECT_NEAR(spun.origin.x, 140, 1e-6);
    EXPECT_NEAR(spun.origin.y, 160, 1e-6);

    BoundsAreaFixture turned(std::numbers::pi / 4);
    const Rect aligned = turned.area->alignmentBounds();
    const double half = (100 + 20) / 2 * std::sqrt(0.5);
    EXPECT_NEAR(aligned.size.width, 2 * half, 1e-6);
    EXPECT_NEAR(aligned.origin.x, 150 - half, 1e-6);
    BoundsAreaFixture upright(0.01);
    EXPECT_EQ(upright.area->alignmentBounds(), kBoundsTestBox);
}

} // namespace
} // namespace velloran::test
