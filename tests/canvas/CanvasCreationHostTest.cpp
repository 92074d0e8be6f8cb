// The canvas as the host of a graphic's own creation loop: the creation source's mapping of the
// viewport's and keyboard's Qt events.
#include "GestureTestFixture.h"

#include "canvas/creation/CanvasCreationEvents.h"
#include "model/shapes/CLVRectangle.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(CanvasCreationHost, canvasEventsBecomeCreationEvents)
{
    CanvasEvent press;
    press.type = CanvasEventType::LeftMouseDown;
    press.locationInWindow = {3, 4};
    press.modifierFlags = kShiftKeyModifierFlag;
    press.clickCount = 2;
    const std::optional<CreationEvent> doubleClick = creationEventOf(press, 0.5);
    ASSERT_TRUE(doubleClick);
    EXPECT_EQ(doubleClick->type, CreationEventType::LeftMouseDown);
    EXPECT_EQ(doubleClick->clickCount, 2);
    EXPECT_EQ(doubleClick->locationInWindow, (Point{3, 4}));
    EXPECT_EQ(doubleClick->modifierFlags, kShiftKeyModifierFlag);
    EXPECT_EQ(doubleClick->pressure, 0);

    CanvasEvent drag;
    drag.type = CanvasEventType::LeftMouseDragged;
    EXPECT_EQ(creationEventOf(drag, 0.5)->pressure, 0.5);
    CanvasEvent other;
    for (CanvasEventType type : {CanvasEventType::RightMouseDown, CanvasEventType::KeyUp}) {
        other.type = type;
        EXPECT_FALSE(creationEventOf(other, 0));
    }
}

} // namespace
} // namespace velloran::test
