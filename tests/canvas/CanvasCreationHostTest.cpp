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

TEST(CanvasCreationHost, theWindowSourceReadsKeysSkipsRepeatedReleasesAndRestoresMouseTracking)
{
    GestureFixture fixture;
    QWidget *viewport = fixture.view->viewport();
    viewport->setMouseTracking(false);
    {
        WindowCreationEventSource source(viewport, fixture.view, [](QPointF at) { return Point{at.x(), at.y()}; });
        EXPECT_TRUE(viewport->hasMouseTracking());
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(fixture.view, &backspace);
        QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCoreApplication::sendEvent(fixture.view, &repeatedRelease);
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QCoreApplication::sendEvent(fixture.view, &shift);

        const std::optional<CreationEvent> key = source.nextEventMatchingMask(kPathCreationEventMask);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->type, CreationEventType::KeyDown);
        EXPECT_EQ(key->charactersIgnoringModifiers, QString(QChar(kCreationKeyDelete)));
        const std::optional<CreationEvent> flags = source.nextEventMatchingMask(kPathCreationEventMask);
        ASSERT_TRUE(flags);
        EXPECT_EQ(flags->type, CreationEventType::FlagsChanged);
        EXPECT_TRUE(flags->modifierFlags & kShiftKeyModifierFlag);
    }
    EXPECT_FALSE(viewport->hasMouseTracking());
}

// The press that began a creation was the canvas's: the source goes on counting from it.
TEST(CanvasCreationHost, aDoubleClickWhoseFirstPressBeganTheCreationCountsTwo)
{
    GestureFixture fixture;
    QWidget *viewport = fixture.view->viewport();
    const QPointF at(40, 40);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    press.setTimestamp(5000);
    CanvasEventAdapter canvasAdapter(500, 4);
    (void)canvasAdapter.mouseEvent(press, {at.x(), at.y()});

    WindowCreationEventSource source(viewport, fixture.view, [](QPointF p) { return Point{p.x(), p.y()}; }, canvasAdapter);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(5050);
    QCoreApplication::sendEvent(viewport, &release);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    second.setTimestamp(5150);
    QCoreApplication::sendEvent(viewport, &second);

    const std::optional<CreationEvent> event = source.nextEventMatchingMask(creationEventMask(CreationEventType::LeftMouseDown));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->clickCount, 2);
}

} // namespace
} // namespace velloran::test
