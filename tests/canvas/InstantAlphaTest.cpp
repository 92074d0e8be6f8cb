// Instant alpha through the canvas's own operations, on an image double that completes its
// region after a set number of steps: a click, growth while the button is held still (the
// ticks counted, stopped by a drag and by the release), small moves that recompute nothing, and
// a press beside the image.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "model/roles/InstantAlphaRole.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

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
    void removeInstantAlpha() override { ++removals; }

    int completeAfter = 1;
    std::vector<Point> begun;
    std::vector<double> tolerances;
    int ends = 0;
    int removals = 0;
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
    ViewportDrag(*fixture.view).up({340, 80}, 100).pressAt({340, 80});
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
    const double r0 = 2 * fixture.halfHandle;
    const double t30 = InstantAlphaFixture::tolerance(30);
    std::vector<double> beforeTicks;
    ViewportDrag(*fixture.view)
        .drag({370, 80}, 100)
        .then([&] {
            beforeTicks = fixture.image->tolerances;
            // The press, the drag to 30 points, then three ticks until the fifth step completes;
            // none after that, though the button stays down.
            QTRY_COMPARE_WITH_TIMEOUT(fixture.image->tolerances.size(), std::size_t(5), 5000);
            // That no tick comes after the last step is checked over four tick periods: a
            // bounded wait, as a tick that does not come has no event to wait for.
            QTest::qWait(int(kInstantAlphaPeriodSeconds * 1000 * 4));
            EXPECT_EQ(fixture.image->ends, 0);
        })
        .up({370, 80}, 1000)
        .pressAt({340, 80});
    EXPECT_EQ(beforeTicks, (std::vector<double>{InstantAlphaFixture::tolerance(r0), t30}));
    EXPECT_EQ(fixture.image->tolerances,
              (std::vector<double>{InstantAlphaFixture::tolerance(r0), t30, t30, t30, t30}));
    EXPECT_EQ(fixture.image->ends, 1);
}

TEST(InstantAlpha, aDragStopsTheTicksAndTheReleaseEndsThem)
{
    InstantAlphaFixture fixture;
    fixture.image->completeAfter = 1000;
    std::size_t afterDrag = 0;
    ViewportDrag(*fixture.view)
        .drag({370, 80}, 100)
        .then([&] { QTRY_VERIFY_WITH_TIMEOUT(fixture.image->tolerances.size() > 3, 5000); })
        .drag({380, 80}, 200)
        .then([&] { afterDrag = fixture.image->tolerances.size(); })
        .up({380, 80}, 300)
        .pressAt({340, 80});
    const std::size_t atRelease = fixture.image->tolerances.size();
    // No tick after the release, over four tick periods (a bounded wait: nothing to wait for).
    QTest::qWait(int(kInstantAlphaPeriodSeconds * 1000 * 4));
    EXPECT_EQ(fixture.image->tolerances.size(), atRelease) << "no tick after the release";
    ASSERT_GE(afterDrag, 1u);
    EXPECT_DOUBLE_EQ(fixture.image->tolerances[afterDrag - 1], InstantAlphaFixture::tolerance(40));
    EXPECT_EQ(fixture.image->ends, 1);
}

TEST(InstantAlpha, movesInsideTheMinimumRadiusOrByLessThanTwoPercentRecomputeNothing)
{
    InstantAlphaFixture fixture;
    fixture.image->completeAfter = 2;
    const double r0 = 2 * fixture.halfHandle;
    ViewportDrag(*fixture.view)
        .drag({340 + r0 / 2, 80}, 100)
        .drag({360, 80}, 200)
        .drag({360 + 0.01 * r0, 80}, 300)
        .drag({340 + r0 / 2, 80}, 400)
        .up({340, 80}, 500)
        .pressAt({340, 80});
    EXPECT_EQ(fixture.image->tolerances,
              (std::vector<double>{InstantAlphaFixture::tolerance(r0), InstantAlphaFixture::tolerance(20)}));
}

TEST(InstantAlpha, aPressBesideTheImageBeepsAndKeepsTheSession)
{
    InstantAlphaFixture fixture;
    ViewportDrag(*fixture.view).up({250, 80}, 100).pressAt({250, 80});
    EXPECT_EQ(fixture.beeps, 1);
    EXPECT_TRUE(fixture.image->begun.empty());
    EXPECT_EQ(fixture.image->ends, 0);
    EXPECT_TRUE(fixture.toolOperations.instantAlphaImageSet());
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// What the mode asked of the palettes and the application, in order.
struct RecordingInstantAlphaHost : InstantAlphaHost {
    void postInstantAlphaMessage() override { calls.push_back("message"); }
    void closeInstantAlphaMessage() override { calls.push_back("close"); }
    void chooseInstantAlphaTool() override { calls.push_back("tool 7"); }
    void offerInstantAlphaRepeat() override { calls.push_back("repeat"); }
    std::vector<std::string> calls;
};

TEST(InstantAlpha, theCommandShowsTheMessageChoosesTheToolAndOffersRepeatOnceAndTheEndClosesTheMessage)
{
    GestureFixture fixture;
    CanvasToolOperations operations{*fixture.view};
    fixture.view->gestures().setOperations(&operations);
    RecordingInstantAlphaHost host;
    operations.instantAlpha().setHost(&host);
    // Nothing selected: nothing starts and nothing is asked.
    EXPECT_FALSE(operations.beginInstantAlpha());
    auto image = fixture.add(makeCanvasGraphic<InstantAlphaTestImage>({{300, 50}, {80, 60}}), nullptr);
    fixture.view->selection().selectGraphic(image);
    EXPECT_TRUE(operations.beginInstantAlpha());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"message", "tool 7", "repeat"}));
    // While the mode is on the command does nothing more.
    EXPECT_TRUE(operations.beginInstantAlpha());
    EXPECT_EQ(host.calls.size(), 3U);
    ViewportDrag(*fixture.view).up({340, 80}, 100).pressAt({340, 80});
    EXPECT_EQ(host.calls.back(), "close");
    EXPECT_EQ(image->ends, 1);
    fixture.view->gestures().setOperations(nullptr);
}

} // namespace
} // namespace velloran::test
