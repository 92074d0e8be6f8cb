// Instant alpha through the canvas's own operations, on an image double that completes its
// region after a set number of steps: a click, growth while the button is held still (the
// periodic steps counted), small moves that recompute nothing, and a press beside the image.
#include "GestureTestFixture.h"

#include "canvas/instantalpha/InstantAlphaRole.h"
#include "canvas/tools/CanvasBeep.h"
#include "canvas/tools/CanvasToolOperations.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

class InstantAlphaTestImage : public CanvasTestRect, public InstantAlphaRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<InstantAlphaRole>(this, role, CanvasTestRect::roleFor(role)); }
    bool acceptsInstantAlpha() const override { return true; }
    void beginInstantAlphaWithPoint(Point point) override { begun.push_back(point); }
    bool iterateInstantAlpha(double tolerance) override
    {
        tolerances.push_back(tolerance);
        return int(tolerances.size()) >= completeAfter;
    }
    void endInstantAlphaSession() override { ++ends; }

    int completeAfter = 1;
    std::vector<Point> begun;
    std::vector<double> tolerances;
    int ends = 0;
};

struct InstantAlphaFixture : GestureFixture {
    InstantAlphaFixture()
    {
        view->gestures().setOperations(&toolOperations);
        image = add(makeCanvasGraphic<InstantAlphaTestImage>({{300, 50}, {80, 60}}), nullptr);
        view->selection().selectGraphic(image);
        EXPECT_TRUE(toolOperations.beginInstantAlpha());
        previousBeeper = setCanvasBeeper([this] { ++beeps; });
    }
    ~InstantAlphaFixture()
    {
        setCanvasBeeper(previousBeeper);
        view->gestures().setOperations(nullptr);
    }
    // The tolerance of a radius on this 80 x 60 image.
    [[nodiscard]] static double tolerance(double radius) { return radius / 70; }

    CanvasToolOperations toolOperations{*view};
    std::shared_ptr<InstantAlphaTestImage> image;
    std::function<void()> previousBeeper;
    int beeps = 0;
};

TEST(InstantAlpha, aClickRemovesTheColourAtTheMinimumToleranceAndEnds)
{
    InstantAlphaFixture fixture;
    {
        GestureScript script(*fixture.view);
        script.up({340, 80}, 100);
        pressOnCanvas(*fixture.view, {340, 80});
    }
    const double r0 = 2 * fixture.halfHandle;
    EXPECT_EQ(fixture.image->begun, (std::vector<Point>{{340, 80}}));
    EXPECT_EQ(fixture.image->tolerances, (std::vector<double>{InstantAlphaFixture::tolerance(r0)}));
    EXPECT_EQ(fixture.image->ends, 1);
    EXPECT_FALSE(fixture.toolOperations.instantAlphaImageSet());
    EXPECT_EQ(fixture.palettes.selectionResets, (std::vector<int>{0}));
    EXPECT_TRUE(fixture.view->drawing().overlays().instantAlphaPath.isEmpty());
}

TEST(InstantAlpha, heldStillTheRegionGrowsOnTheTicksUntilComplete)
{
    InstantAlphaFixture fixture;
    fixture.image->completeAfter = 5;
    GestureScript script(*fixture.view);
    script.drag({370, 80}, 100).up({370, 80}, 1000);
    pressOnCanvas(*fixture.view, {340, 80});
    // The press, the drag to 30 points, then three ticks until the fifth step completes.
    const double r0 = 2 * fixture.halfHandle;
    const double t30 = InstantAlphaFixture::tolerance(30);
    EXPECT_EQ(fixture.image->tolerances,
              (std::vector<double>{InstantAlphaFixture::tolerance(r0), t30, t30, t30, t30}));
    ASSERT_TRUE(script.source());
    EXPECT_EQ(script.source()->periodicStarts(), (std::vector<ScriptedMouseTrackingSource::PeriodicStart>{{50, 50}}));
    EXPECT_EQ(fixture.image->ends, 1);
}

TEST(InstantAlpha, movesInsideTheMinimumRadiusOrByLessThanTwoPercentRecomputeNothing)
{
    InstantAlphaFixture fixture;
    fixture.image->completeAfter = 2;
    const double r0 = 2 * fixture.halfHandle;
    GestureScript script(*fixture.view);
    script.drag({340 + r0 / 2, 80}, 100)
        .drag({360, 80}, 200)
        .drag({360 + 0.01 * r0, 80}, 300)
        .drag({340 + r0 / 2, 80}, 400)
        .up({340, 80}, 500);
    pressOnCanvas(*fixture.view, {340, 80});
    EXPECT_EQ(fixture.image->tolerances,
              (std::vector<double>{InstantAlphaFixture::tolerance(r0), InstantAlphaFixture::tolerance(20)}));
}

TEST(InstantAlpha, aPressBesideTheImageBeepsAndKeepsTheSession)
{
    InstantAlphaFixture fixture;
    {
        GestureScript script(*fixture.view);
        script.up({250, 80}, 100);
        pressOnCanvas(*fixture.view, {250, 80});
    }
    EXPECT_EQ(fixture.beeps, 1);
    EXPECT_TRUE(fixture.image->begun.empty());
    EXPECT_EQ(fixture.image->ends, 0);
    EXPECT_TRUE(fixture.toolOperations.instantAlphaImageSet());
}

} // namespace
} // namespace velloran::test
