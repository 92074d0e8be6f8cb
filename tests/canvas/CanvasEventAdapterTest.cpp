/*
 * Feeds hand-made Qt mouse and key events to the adapter and checks the canvas events that come
 * back: type, modifier flags, click count and characters. The adapter carries state from one event
 * to the next, namely the running click series, the last mouse location and the current modifier
 * flags. Tests of that state therefore send a sequence through one adapter, where the order of
 * calls matters, while the table tests build a new adapter for each row.
 */
#include "canvas/CanvasEventAdapter.h"

#include "platform/EventTracking.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace velloran {
namespace {

// The limits are handed to the adapter's constructor, so the results do not depend on the
// desktop's own double-click settings. The times and positions in the click test are chosen around
// these two values.
constexpr int kTestDoubleClickInterval = 400;
constexpr double kTestDoubleClickDistance = 5;

// Qt's events cannot be copied: each is made on the heap.
std::unique_ptr<QMouseEvent> mouseEventAt(QEvent::Type type, QPointF position, std::uint64_t timestamp,
                                          Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                          Qt::MouseButton button = Qt::LeftButton)
{
    // Qt's buttons state lists what is still held after the event, so a release of the only button
    // reports none, while a press includes the button itself.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // The same position serves as local, scene and global position. The canvas point is a separate
    // argument to the adapter, so a test can make the two differ.
    auto event = std::make_unique<QMouseEvent>(type, position, position, position, button, buttons, modifiers);
    event->setTimestamp(timestamp);
    return event;
}

TEST(CanvasEventAdapter, translatesModifierKeysToTheDesignedFlags)
{
    struct Row {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        std::uint64_t flags;
    };
    const Row rows[] = {
        {"none", Qt::NoModifier, 0},
        {"Shift", Qt::ShiftModifier, kShiftKeyModifierFlag},
        {"Ctrl is Command", Qt::ControlModifier, kCommandKeyModifierFlag},
        {"Alt is Option", Qt::AltModifier, kOptionKeyModifierFlag},
        {"Meta is Control", Qt::MetaModifier, kControlKeyModifierFlag},
        {"all four", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier,
         kShiftKeyModifierFlag | kCommandKeyModifierFlag | kOptionKeyModifierFlag | kControlKeyModifierFlag},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new adapter for each row keeps the presses, all at one time and place, from forming a
        // click series and keeps flags from carrying over.
        CanvasEventAdapter adapter(kTestDoubleClickInterval, kTestDoubleClickDistance);
        const auto press = mouseEventAt(QEvent::MouseButtonPress, {10, 10}, 1000, row.modifiers);
        EXPECT_EQ(adapter.mouseEvent(*press, {10, 10}).modifierFlags, row.flags);
    }
}

TEST(CanvasEventAdapter, countsClicksAcrossQtsDoubleClickEvent)
{
    CanvasEventAdapter adapter(kTestDoubleClickInterval, kTestDoubleClickDistance);
    // One full click: a press at the given time and a release 50 later, which has to repeat the
    // count of its press. The adapter is captured by reference, so successive calls continue the
    // same series. Both press types passed in, the plain one and Qt's double click, must come out
    // as LeftMouseDown.
    auto click = [&](QEvent::Type pressType, QPointF at, std::uint64_t time) {
        const CanvasEvent down = adapter.mouseEvent(*mouseEventAt(pressType, at, time), {at.x(), at.y()});
        const CanvasEvent up =
            adapter.mouseEvent(*mouseEventAt(QEvent::MouseButtonRelease, at, time + 50), {at.x(), at.y()});
        EXPECT_EQ(up.clickCount, down.clickCount);
        EXPECT_EQ(down.type, CanvasEventType::LeftMouseDown);
        return down.clickCount;
    };
    // The first three presses are 200 apart, under the limit of 400, and each lies within 5 of the
    // one before, so the count climbs 1, 2, 3. The fourth comes 1600 after the third and falls
    // back to 1.
    EXPECT_EQ(click(QEvent::MouseButtonPress, {10, 10}, 1000), 1);
    // Qt replaces the second press by a double-click event; it still counts as a press.
    EXPECT_EQ(click(QEvent::MouseButtonDblClick, {11, 10}, 1200), 2);
    // Qt has no triple click: a plain press follows.
    EXPECT_EQ(click(QEvent::MouseButtonPress, {12, 11}, 1400), 3);
    // Too late starts a new series, as does a press too far away.
    EXPECT_EQ(click(QEvent::MouseButtonPress, {12, 11}, 3000), 1);
    // Only 100 after the last press, but 28 and 29 away in x and y, so distance alone ends the
    // series.
    EXPECT_EQ(click(QEvent::MouseButtonPress, {40, 40}, 3100), 1);
    // A double-click event whose first press never reached the view is still a second press.
    EXPECT_EQ(click(QEvent::MouseButtonDblClick, {60, 60}, 3150), 2);
    // Another button starts a series of its own.
    const CanvasEvent right = adapter.mouseEvent(
        *mouseEventAt(QEvent::MouseButtonPress, {40, 40}, 3200, Qt::NoModifier, Qt::RightButton), {40, 40});
    EXPECT_EQ(right.type, CanvasEventType::RightMouseDown);
    EXPECT_EQ(right.clickCount, 1);
}

TEST(CanvasEventAdapter, remembersWhereItLastSawTheMouse)
{
    CanvasEventAdapter adapter(kTestDoubleClickInterval, kTestDoubleClickDistance);
    // No location exists until a mouse event has come through; the result is empty rather than a
    // zero point.
    EXPECT_FALSE(adapter.mouseLocation());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 6), QPointF(5, 6), QPointF(5, 6), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The event itself says (5, 6) while the caller passes (25, 36); the remembered location has
    // to be the caller's point.
    EXPECT_EQ(adapter.mouseEvent(move, {25, 36}).type, CanvasEventType::MouseMoved);
    EXPECT_EQ(adapter.mouseLocation(), (Point{25, 36}));
}

TEST(CanvasEventAdapter, givesKeyCharactersIgnoringModifiers)
{
    struct Row {
        const char *name;
        int key;
        // The text Qt delivers with the key. It cannot simply be passed on: return and keypad
        // enter both carry "\r" yet must give 13 and 3, Command-A carries a control character but
        // must give a plain a, and the arrows carry nothing.
        QString text;
        Qt::KeyboardModifiers modifiers;
        char16_t character;
    };
    const Row rows[] = {
        {"up arrow", Qt::Key_Up, {}, Qt::NoModifier, 0xF700},
        {"down arrow", Qt::Key_Down, {}, Qt::NoModifier, 0xF701},
        {"left arrow", Qt::Key_Left, {}, Qt::NoModifier, 0xF702},
        {"right arrow", Qt::Key_Right, {}, Qt::NoModifier, 0xF703},
        {"F1", Qt::Key_F1, {}, Qt::NoModifier, 0xF704},
        {"F2", Qt::Key_F2, {}, Qt::NoModifier, 0xF705},
        {"forward delete", Qt::Key_Delete, {}, Qt::NoModifier, 0xF728},
        {"backspace", Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier, 127},
        {"return", Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, 13},
        {"keypad enter", Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier, 3},
        {"tab", Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier, 9},
        {"escape", Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier, 27},
        {"Command-A gives a", Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier, u'a'},
        {"Shift-A gives A", Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier, u'A'},
        {"a digit", Qt::Key_5, QStringLiteral("5"), Qt::NoModifier, u'5'},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CanvasEventAdapter adapter(kTestDoubleClickInterval, kTestDoubleClickDistance);
        const QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers, row.text);
        const CanvasEvent event = adapter.keyEvent(press);
        EXPECT_EQ(event.type, CanvasEventType::KeyDown);
        // Compared as a whole string, so exactly one character is expected, even for keys whose
        // text is empty.
        EXPECT_EQ(event.charactersIgnoringModifiers, QString(QChar(row.character)));
    }
}

TEST(CanvasEventAdapter, makesFlagsChangedEventsFromModifierKeys)
{
    CanvasEventAdapter adapter(kTestDoubleClickInterval, kTestDoubleClickDistance);
    // Whether the press of Shift reports Shift among its modifiers differs between platforms.
    const CanvasEvent shiftDown = adapter.keyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
    EXPECT_EQ(shiftDown.type, CanvasEventType::FlagsChanged);
    // The event was made with no modifiers, so the flag has to come from the key being pressed.
    EXPECT_EQ(shiftDown.modifierFlags, kShiftKeyModifierFlag);
    EXPECT_TRUE(shiftDown.charactersIgnoringModifiers.isEmpty());
    const CanvasEvent altDown = adapter.keyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::ShiftModifier));
    // Shift comes from the event's modifiers and Option from the key itself; the two are combined.
    EXPECT_EQ(altDown.modifierFlags, kShiftKeyModifierFlag | kOptionKeyModifierFlag);
    const CanvasEvent shiftUp =
        adapter.keyEvent(QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier | Qt::AltModifier));
    EXPECT_EQ(shiftUp.type, CanvasEventType::FlagsChanged);
    // The release still lists Shift among its modifiers, so the released key has to be taken out,
    // leaving Option alone.
    EXPECT_EQ(shiftUp.modifierFlags, kOptionKeyModifierFlag);
    EXPECT_EQ(adapter.modifierFlags(), kOptionKeyModifierFlag);

    // This call passes no modifiers, so the event takes the flags remembered from the key events
    // before it.
    const CanvasEvent proximity = adapter.tabletProximityEvent(true, 77);
    EXPECT_EQ(proximity.type, CanvasEventType::TabletProximity);
    EXPECT_TRUE(proximity.enteringProximity);
    EXPECT_EQ(proximity.modifierFlags, kOptionKeyModifierFlag);
}

} // namespace
} // namespace velloran
