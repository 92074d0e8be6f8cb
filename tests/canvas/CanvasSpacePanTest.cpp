// The space bar as a temporary hand, on scripted events: a drag pans, a release before any
// click pans nothing, and auto-repeated presses of the held bar start no second pan.

#include "KeyTestDoubles.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct SpacePanFixture : KeyFixture {
    SpacePanFixture()
    {
        view->setScrollOrigin({200, 100});
        view->keyChain().setSpacePanSourceFactory([this] {
            ++sourcesMade;
            return std::make_unique<ScriptedSpacePanEventSource>(script);
        });
    }
    ~SpacePanFixture() { view->keyChain().setSpacePanSourceFactory(nullptr); }

    std::deque<SpacePanEvent> script;
    int sourcesMade = 0;
};

TEST(CanvasSpacePan, dragWhileTheSpaceBarIsHeldPansUntilItsRelease)
{
    SpacePanFixture fixture;
    fixture.controller->setZoomPercent(200);
    fixture.view->setScrollOrigin({200, 100});
    fixture.script = {{SpacePanEventType::KeyDown, {}},
                      {SpacePanEventType::LeftMouseDown, {50, 50}},
                      {SpacePanEventType::LeftMouseDragged, {40, 30}},
                      {SpacePanEventType::KeyDown, {}},
                      {SpacePanEventType::LeftMouseDragged, {30, 10}},
                      {SpacePanEventType::KeyUp, {}},
                      {SpacePanEventType::LeftMouseDragged, {0, 0}}};
    EXPECT_TRUE(fixture.press(keyDownEvent(u' ')));
    // 20 and 40 window pixels at 200 % are 10 and 20 points, against the drag.
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin(), (Point{210, 120}));
    EXPECT_EQ(fixture.view->viewport()->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(fixture.view->lastFocusClickValid());
}

TEST(CanvasSpacePan, releaseBeforeAnyClickEndsWithoutScrolling)
{
    SpacePanFixture fixture;
    fixture.script = {{SpacePanEventType::LeftMouseDragged, {10, 10}}, {SpacePanEventType::KeyUp, {}},
                      {SpacePanEventType::LeftMouseDown, {10, 10}}};
    EXPECT_TRUE(fixture.press(keyDownEvent(u' ')));
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin(), (Point{200, 100}));
    EXPECT_EQ(fixture.sourcesMade, 1);
}

TEST(CanvasSpacePan, autoRepeatedPressesOfTheHeldBarStartNoPan)
{
    SpacePanFixture fixture;
    EXPECT_TRUE(fixture.view->keyChain().keyDown(keyDownEvent(u' '), true));
    EXPECT_TRUE(fixture.view->keyChain().keyDown(keyDownEvent(u' '), true));
    EXPECT_EQ(fixture.sourcesMade, 0);
    // The space bar is never a quick key.
    fixture.quickKeys.records = {CLVUserTool{u' ', {}, QStringLiteral("Union")}};
    EXPECT_TRUE(fixture.press(keyDownEvent(u' ')));
    EXPECT_TRUE(fixture.responder.commands.empty());
}

} // namespace
} // namespace velloran::test
