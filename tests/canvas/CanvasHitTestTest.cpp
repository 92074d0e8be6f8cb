// How the canvas combines the graphics' hit answers, on small fixtures of unfilled rectangles
// that answer by their outline (no window needed).

#include "CanvasDrawTestKinds.h"

#include "canvas/hittest/CanvasHitTest.h"
#include "support/FakeCanvasServices.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/EventTracking.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr double kHitTestDistance = 16;

// An unfilled rectangle with a black outline one point wide.
std::shared_ptr<CLVRectangle> hitTestRectangle(const Rect &bounds)
{
    auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().make());
    rectangle->bezCreateWithRect(bounds);
    rectangle->setGraphicStyle(paintedRectStyle(std::nullopt, Color::gray(0), 1));
    rectangle->invalidateBounds();
    return rectangle;
}

// Two unfilled squares of 100 overlapping in the square (50, 50)–(100, 100).
struct OverlapFixture {
    std::shared_ptr<CLVRectangle> lower = hitTestRectangle({0, 0, 100, 100});
    std::shared_ptr<CLVRectangle> upper = hitTestRectangle({50, 50, 100, 100});
    HitGraphicList candidates{lower, upper};
};

TEST(CanvasHitTest, overlappingGraphicsNeedTheOutlineTestAndALoneGraphicDoesNot)
{
    OverlapFixture fixture;
    // Inside both, 25 from each outline: neither is close enough.
    EXPECT_TRUE(graphicsUnderPoint(fixture.candidates, {75, 75}, kHitTestDistance).empty());
    // Near the upper square's left edge.
    EXPECT_EQ(graphicsUnderPoint(fixture.candidates, {52, 75}, kHitTestDistance), HitGraphicList{fixture.upper});
    // Only the lower square covers the point: no outline test, though 30 from the outline.
    EXPECT_EQ(graphicsUnderPoint(fixture.candidates, {30, 30}, kHitTestDistance), HitGraphicList{fixture.lower});
}

TEST(CanvasHitTest, aHundredCandidatesSkipTheOutlineTests)
{
    // Stand-ins that are under every point of their bounds, as a filled graphic is.
    const HitGraphicList filled{makePaintedRect({0, 0, 100, 100}, std::nullopt),
                                makePaintedRect({50, 50, 100, 100}, std::nullopt)};
    HitGraphicList crowded = filled;
    for (int i = 0; crowded.size() < kHitTestCandidateLimit - 1; ++i)
        crowded.push_back(makePaintedRect({1000.0 + 20 * i, 1000, 10, 10}, std::nullopt));
    ASSERT_EQ(crowded.size(), 99u);
    EXPECT_TRUE(graphicsUnderPoint(crowded, {75, 75}, kHitTestDistance).empty());
    EXPECT_TRUE(selCheckGraphicsUnderPoint(crowded, {75, 75}, kHitTestDistance, nullptr).empty());

    crowded.push_back(makePaintedRect({3000, 3000, 10, 10}, std::nullopt));
    EXPECT_EQ(graphicsUnderPoint(crowded, {75, 75}, kHitTestDistance), filled);
    // The selection test uses the wide tolerance then: 25 is within 1.75 × 16, not 1.75 × 14.
    EXPECT_EQ(selCheckGraphicsUnderPoint(crowded, {75, 75}, kHitTestDistance, nullptr), filled);
    EXPECT_TRUE(selCheckGraphicsUnderPoint(crowded, {75, 75}, 14, nullptr).empty());
}

TEST(CanvasHitTest, aTextInsideAShapeIsHitOnlyByTheSelectionTestWhenNothingOverlapsIt)
{
    auto shape = makePaintedRect({0, 0, 100, 100}, Color::gray(1));
    auto text = makeCanvasGraphic<CanvasTestTextArea>({{10, 10}, {80, 80}});
    text->setContainingGraphicTagString(QStringLiteral("AAAAAAAA"));
    EXPECT_TRUE(graphicsUnderPoint({text}, {50, 50}, kHitTestDistance).empty());
    EXPECT_EQ(selCheckGraphicsUnderPoint({text}, {50, 50}, kHitTestDistance, nullptr), HitGraphicList{text});
    EXPECT_EQ(graphicsUnderPoint({shape, text}, {50, 50}, kHitTestDistance), HitGraphicList{shape});
    EXPECT_EQ(selCheckGraphicsUnderPoint({shape, text}, {50, 50}, kHitTestDistance, nullptr), HitGraphicList{shape});
    // A text standing alone is an ordinary candidate.
    text->setContainingGraphicTagString({});
    EXPECT_EQ(graphicsUnderPoint({shape, text}, {50, 50}, kHitTestDistance), (HitGraphicList{shape, text}));
}

TEST(CanvasHitTest, aShownGradientKnobHitsOutsideTheOutline)
{
    FakeGradientAdjuster adjuster;
    adjuster.knobPoint = {105, 50};
    // A thick stroke puts the knob inside the selection bounds but outside the rectangle.
    auto graphic = makePaintedRect({0, 0, 100, 100}, std::nullopt, Color::gray(0), 20);
    const HitGraphicList candidates{graphic};
    EXPECT_TRUE(selCheckGraphicsUnderPoint(candidates, {105, 50}, kHitTestDistance, &adjuster).empty());
    graphic->setGradientFill(adjustedGradientFill());
    EXPECT_EQ(selCheckGraphicsUnderPoint(candidates, {105, 50}, kHitTestDistance, &adjuster), candidates);
    EXPECT_TRUE(selCheckGraphicsUnderPoint(candidates, {105, 20}, kHitTestDistance, &adjuster).empty());
    // A canvas without an adjuster shows no gradient knob.
    EXPECT_TRUE(selCheckGraphicsUnderPoint(candidates, {105, 50}, kHitTestDistance, nullptr).empty());

    Index knob = 0;
    std::shared_ptr<CLVGraphic> knobGraphic;
    EXPECT_FALSE(knobsAtPoint({105, 50}, candidates, &knob, &knobGraphic, 0, nullptr));
    ASSERT_TRUE(knobsAtPoint({105, 50}, candidates, &knob, &knobGraphic, 0, &adjuster));
    EXPECT_EQ(knob, adjuster.knob);
    EXPECT_EQ(knobGraphic, graphic);
}

TEST(CanvasHitTest, commandPutsTheGraphicsOwnKnobBeforeItsAnnotations)
{
    auto path = makePaintedRect({0, 0, 100, 100}, std::nullopt);
    path->ownKnob = 3;
    path->annotationKnob = 77;
    path->knobPoint = {100, 0};
    Index knob = 0;
    std::shared_ptr<CLVGraphic> knobGraphic;
    ASSERT_TRUE(knobsAtPoint({100, 0}, {path}, &knob, &knobGraphic, 0, nullptr));
    EXPECT_EQ(knob, 77);
    ASSERT_TRUE(knobsAtPoint({100, 0}, {path}, &knob, &knobGraphic, kCommandKeyModifierFlag, nullptr));
    EXPECT_EQ(knob, 3);

    // No knob anywhere: the outs stay as they were.
    knob = -1;
    knobGraphic.reset();
    EXPECT_FALSE(knobsAtPoint({50, 50}, {path}, &knob, &knobGraphic, 0, nullptr));
    EXPECT_EQ(knob, -1);
    EXPECT_EQ(knobGraphic, nullptr);
}

// Three unfilled squares around the point (50, 50) at outline distances 10, 20 and 30, in
// painting order far, middle, near.
struct StackFixture {
    std::shared_ptr<CLVRectangle> far = hitTestRectangle({20, 20, 60, 60});
    std::shared_ptr<CLVRectangle> middle = hitTestRectangle({30, 30, 40, 40});
    std::shared_ptr<CLVRectangle> nearest = hitTestRectangle({40, 40, 20, 20});
    HitGraphicList under{far, middle, nearest};

    // A click without Shift: selects what it means, alone.
    std::shared_ptr<CLVGraphic> click(std::uint64_t flags = 0)
    {
        std::shared_ptr<CLVGraphic> chosen = sortOutHitGraphicAtPoint({50, 50}, false, under, nullptr, flags, 4);
        for (const std::shared_ptr<CLVGraphic> &graphic : under)
            graphic->setSelected(graphic == chosen);
        return chosen;
    }
};

TEST(CanvasHitTest, repeatedClicksCycleThroughStackedGraphicsInDistanceOrder)
{
    StackFixture stack;
    EXPECT_EQ(stack.click(), stack.nearest);
    EXPECT_EQ(stack.click(), stack.middle);
    EXPECT_EQ(stack.click(), stack.far);
    EXPECT_EQ(stack.click(), stack.nearest);
}

TEST(CanvasHitTest, anOpaqueTopGraphicIsChosenEveryTimeUnlessCommandIsHeld)
{
    StackFixture stack;
    stack.nearest->setGraphicStyle(paintedRectStyle(Color::gray(1), Color::gray(0), 1));
    stack.under = {stack.middle, stack.far, stack.nearest};
    EXPECT_EQ(stack.click(), stack.nearest);
    EXPECT_EQ(stack.click(), stack.nearest);
    // Command goes on by distance from the selected top graphic.
    EXPECT_EQ(stack.click(kCommandKeyModifierFlag), stack.middle);
}

TEST(CanvasHitTest, equalDistancesKeepPaintingOrder)
{
    // Three equal squares on one place: every distance is the same, so the distance order is
    // the painting order. The first click means the top one, later clicks cycle from there.
    HitGraphicList same;
    for (int i = 0; i < 3; ++i)
        same.push_back(makePaintedRect({0, 0, 100, 100}, std::nullopt));
    for (const std::size_t expected : {2u, 0u, 1u, 2u, 0u, 1u}) {
        std::shared_ptr<CLVGraphic> chosen = sortOutHitGraphicAtPoint({50, 50}, false, same, nullptr, 0, 4);
        ASSERT_EQ(chosen, same[expected]);
        for (const std::shared_ptr<CLVGraphic> &graphic : same)
            graphic->setSelected(graphic == chosen);
    }
}

TEST(CanvasHitTest, sortOutPrefersTheTopGraphicUnlessTheNearestIsWithinTolerance)
{
    OverlapFixture fixture;
    // The upper square contains (75, 75); the lower one's outline is 25 away: too far.
    EXPECT_EQ(sortOutHitGraphicAtPoint({75, 75}, false, fixture.candidates, nullptr, 0, 4), fixture.upper);
    // Extending picks the nearest graphic that is not selected yet.
    fixture.upper->setSelected(true);
    EXPECT_EQ(sortOutHitGraphicAtPoint({98, 75}, true, fixture.candidates, nullptr, 0, 4), fixture.lower);
    // With a knob graphic the nearest selected graphic wins.
    EXPECT_EQ(sortOutHitGraphicAtPoint({98, 75}, false, fixture.candidates, fixture.upper.get(), 0, 4), fixture.upper);
    EXPECT_EQ(sortOutHitGraphicAtPoint({98, 75}, false, {}, nullptr, 0, 4), nullptr);
}

} // namespace
} // namespace velloran::test
