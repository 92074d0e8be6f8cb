/*
 * Each mouse or key call builds a fresh CanvasEvent and also records what later events borrow. Key
 * and proximity events take their position from the last mouse event, and proximity events take
 * their flags from the last mouse or key event, so events have to be fed in the order they arrive.
 * Presses run through the click counter, and the count they get is kept for the release that
 * follows.
 */
#include "canvas/CanvasEventAdapter.h"

#include "platform/EventTracking.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

namespace velloran {

namespace {

// Returns nullopt for a key outside the table, which sends the caller on to its letter and text
// rules.
std::optional<char16_t> functionKeyCharacter(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
        return kUpArrowFunctionKey;
    case Qt::Key_Down:
        return kDownArrowFunctionKey;
    case Qt::Key_Left:
        return kLeftArrowFunctionKey;
    case Qt::Key_Right:
        return kRightArrowFunctionKey;
    case Qt::Key_Delete:
        return kDeleteFunctionKey;
    case Qt::Key_Backspace:
        return kBackspaceCharacter;
    case Qt::Key_Return:
        return kReturnCharacter;
    case Qt::Key_Enter:
        return kEnterCharacter;
    case Qt::Key_Tab:
        return kTabCharacter;
    case Qt::Key_Backtab:
        return kBacktabCharacter;
    case Qt::Key_Escape:
        return kEscapeCharacter;
    case Qt::Key_Home:
        return kHomeFunctionKey;
    case Qt::Key_End:
        return kEndFunctionKey;
    default:
        break;
    }
    // Qt numbers F1 to F35 in a row, so the offset from F1 carries over: F5 gives kF1FunctionKey +
    // 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return char16_t(kF1FunctionKey + (qtKey - Qt::Key_F1));
    return std::nullopt;
}

// Presses and releases count as left for every button but the right one.
CanvasEventType mouseEventType(const QMouseEvent &event)
{
    const bool right = event.button() == Qt::RightButton;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return right ? CanvasEventType::RightMouseDown : CanvasEventType::LeftMouseDown;
    case QEvent::MouseButtonRelease:
        return right ? CanvasEventType::RightMouseUp : CanvasEventType::LeftMouseUp;
    default:
        // A move has no button of its own, so the held buttons decide; with both held, the left
        // one wins.
        if (event.buttons() & Qt::LeftButton)
            return CanvasEventType::LeftMouseDragged;
        if (event.buttons() & Qt::RightButton)
            return CanvasEventType::RightMouseDragged;
        return CanvasEventType::MouseMoved;
    }
}

} // namespace

ClickCounter::ClickCounter(int intervalMilliseconds, double distance)
    : intervalMilliseconds_(intervalMilliseconds), distance_(distance)
{
}

// Time is measured from the previous press but distance from the first press of the series, so
// small steps cannot add up to a long drift. With an interval of 400 and a distance of 5, presses
// at x 0, 4 and 8, 300 ms apart, count 1, 2 and 1: the third is 8 away from the first.
int ClickCounter::press(int button, Point location, std::uint64_t timestamp)
{
    // The order check keeps the unsigned subtraction from wrapping. A negative interval acts as 0,
    // which lets only presses with equal timestamps continue. After a reset count_ is 0, so the
    // next press starts a new series.
    const bool continues = count_ > 0 && button == button_ && timestamp >= lastTimestamp_ &&
                           timestamp - lastTimestamp_ <= std::uint64_t(std::max(0, intervalMilliseconds_)) &&
                           pointDistance(location, firstLocation_) <= distance_;
    if (continues) {
        ++count_;
    } else {
        count_ = 1;
        button_ = button;
        firstLocation_ = location;
    }
    lastTimestamp_ = timestamp;
    return count_;
}

QString charactersIgnoringModifiersForKey(int qtKey, const QString &text, bool shift)
{
    if (const std::optional<char16_t> character = functionKeyCharacter(qtKey))
        return QString(QChar(*character));
    if (modifierFlagOfQtKey(qtKey) != 0)
        return {};
    // Qt's letter codes are the upper-case ASCII ones, so Key_A without Shift gives "a". Only the
    // Shift argument sets the case; that of the text is ignored.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        const QChar letter{char16_t(qtKey)};
        return QString(shift ? letter.toUpper() : letter.toLower());
    }
    // With Command or Control held the text is a control character or empty; the key code then
    // names the character.
    if (!text.isEmpty() && text.front().isPrint())
        return text;
    // The bounds come before the cast, which would cut a larger key code down to an unrelated
    // character. Control+5 with empty text gives "5" here.
    if (qtKey >= 0x20 && qtKey < 0xFFFF && QChar(char16_t(qtKey)).isPrint())
        return QString(QChar(char16_t(qtKey)));
    return {};
}

// The style hints are read once, so a later change of the platform's settings does not reach an
// existing adapter.
CanvasEventAdapter::CanvasEventAdapter()
    : CanvasEventAdapter(QGuiApplication::styleHints()->mouseDoubleClickInterval(),
                         QGuiApplication::styleHints()->mouseDoubleClickDistance())
{
}

CanvasEventAdapter::CanvasEventAdapter(int doubleClickIntervalMilliseconds, double doubleClickDistance)
    : clicks_(doubleClickIntervalMilliseconds, doubleClickDistance)
{
}

CanvasEvent CanvasEventAdapter::mouseEvent(const QMouseEvent &event, Point locationInWindow)
{
    CanvasEvent result;
    result.type = mouseEventType(event);
    result.locationInWindow = locationInWindow;
    result.modifierFlags = modifierFlagsFromQtModifiers(event.modifiers().toInt());
    result.timestamp = event.timestamp();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The double-click event stands for the second press: counted like any press, and never
        // as a first one, even when the press before it never reached the view.
        lastClickCount_ = clicks_.press(int(event.button()), locationInWindow, event.timestamp());
        if (event.type() == QEvent::MouseButtonDblClick)
            lastClickCount_ = std::max(lastClickCount_, 2);
        result.clickCount = lastClickCount_;
        break;
    // A release repeats the count of the latest press, so the up event of a triple click carries 3
    // like its down event.
    case QEvent::MouseButtonRelease:
        result.clickCount = lastClickCount_;
        break;
    // Moves leave the click series alone, so a slight movement between two presses does not end
    // it.
    default:
        break;
    }
    mouseLocation_ = locationInWindow;
    modifierFlags_ = result.modifierFlags;
    return result;
}

CanvasEvent CanvasEventAdapter::keyEvent(const QKeyEvent &event)
{
    CanvasEvent result;
    const bool press = event.type() == QEvent::KeyPress;
    std::uint64_t flags = modifierFlagsFromQtModifiers(event.modifiers().toInt());
    result.timestamp = event.timestamp();
    if (const std::uint64_t keyFlag = modifierFlagOfQtKey(event.key())) {
        // Platforms disagree on whether the modifiers of a modifier key's own event include it.
        flags = press ? (flags | keyFlag) : (flags & ~keyFlag);
        result.type = CanvasEventType::FlagsChanged;
    } else {
        result.type = press ? CanvasEventType::KeyDown : CanvasEventType::KeyUp;
        result.characters = event.text();
        result.charactersIgnoringModifiers =
            charactersIgnoringModifiersForKey(event.key(), event.text(), (flags & kShiftKeyModifierFlag) != 0);
        // Text that is empty or starts with a control character gives way to the plain character:
        // Control+C, arriving as character code 3, leaves as "c".
        if (result.characters.isEmpty() || !result.characters.front().isPrint())
            result.characters = result.charactersIgnoringModifiers;
    }
    result.modifierFlags = flags;
    if (mouseLocation_)
        result.locationInWindow = *mouseLocation_;
    modifierFlags_ = flags;
    return result;
}

CanvasEvent CanvasEventAdapter::tabletProximityEvent(bool entering, std::uint64_t timestamp)
{
    CanvasEvent result;
    result.type = CanvasEventType::TabletProximity;
    result.enteringProximity = entering;
    result.timestamp = timestamp;
    result.modifierFlags = modifierFlags_;
    if (mouseLocation_)
        result.locationInWindow = *mouseLocation_;
    return result;
}

} // namespace velloran
