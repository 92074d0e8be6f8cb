// A press on the canvas followed by a script of drags, releases and other input, all sent to the
// viewport as real events, so that whatever handles them (a drag session of a tool) runs as it
// does for the user. Times are milliseconds after the press, stamped on the events.
#pragma once

#include "GestureTestDoubles.h"
#include "platform/ModifierFlags.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cstdint>
#include <functional>
#include <vector>

namespace velloran::test {

[[nodiscard]] inline Qt::KeyboardModifiers qtModifiersOfFlags(std::uint64_t flags)
{
    Qt::KeyboardModifiers modifiers;
    if (flags & kShiftKeyModifierFlag)
        modifiers |= Qt::ShiftModifier;
    if (flags & kOptionKeyModifierFlag)
        modifiers |= Qt::AltModifier;
    if (flags & kCommandKeyModifierFlag)
        modifiers |= Qt::ControlModifier;
    if (flags & kControlKeyModifierFlag)
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

class ViewportDrag {
public:
    explicit ViewportDrag(CLVDocumentView &view) : view_(view) {}

    ViewportDrag &drag(Point point, std::uint64_t atMilliseconds, std::uint64_t flags = 0)
    {
        steps_.push_back([this, point, atMilliseconds, flags] {
            send(QEvent::MouseMove, point, atMilliseconds, qtModifiersOfFlags(flags));
        });
        return *this;
    }
    // A drag to a point of the viewport itself (device pixels), wherever the canvas has scrolled.
    ViewportDrag &dragInViewport(Point local, std::uint64_t atMilliseconds, std::uint64_t flags = 0)
    {
        steps_.push_back([this, local, atMilliseconds, flags] {
            sendLocal(QEvent::MouseMove, local, atMilliseconds, qtModifiersOfFlags(flags));
        });
        return *this;
    }
    ViewportDrag &up(Point point, std::uint64_t atMilliseconds, std::uint64_t flags = 0)
    {
        steps_.push_back([this, point, atMilliseconds, flags] {
            send(QEvent::MouseButtonRelease, point, atMilliseconds, qtModifiersOfFlags(flags));
        });
        return *this;
    }
    // Any other input at this point of the script (keys sent to the view).
    ViewportDrag &then(std::function<void()> input)
    {
        steps_.push_back(std::move(input));
        return *this;
    }
    // Presses at the document point and plays the script.
    void pressAt(Point documentPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        static std::uint64_t clock = 3000000;
        clock += 10000;
        pressTime_ = clock;
        send(QEvent::MouseButtonPress, documentPoint, 0, modifiers);
        for (const std::function<void()> &step : steps_)
            step();
    }

private:
    void send(QEvent::Type type, Point point, std::uint64_t atMilliseconds, Qt::KeyboardModifiers modifiers)
    {
        sendLocal(type, view_.canvasGeometry().documentToDevice(point), atMilliseconds, modifiers);
    }
    void sendLocal(QEvent::Type type, Point device, std::uint64_t atMilliseconds, Qt::KeyboardModifiers modifiers)
    {
        const QPointF local(device.x, device.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, local, view_.viewport()->mapToGlobal(local), button, held, modifiers);
        event.setTimestamp(pressTime_ + atMilliseconds);
        QCoreApplication::sendEvent(view_.viewport(), &event);
    }

    CLVDocumentView &view_;
    std::vector<std::function<void()>> steps_;
    std::uint64_t pressTime_ = 0;
};

// A press and the drag after it, as steps of document points stamped with their milliseconds.
class ViewportDragScript {
public:
    explicit ViewportDragScript(CLVDocumentView &view) : view_(view) {}

    ViewportDragScript &drag(Point documentPoint, std::uint64_t atMilliseconds, std::uint64_t flags = 0)
    {
        steps_.push_back({Kind::Drag, devicePoint(documentPoint), atMilliseconds, flags});
        return *this;
    }
    ViewportDragScript &up(Point documentPoint, std::uint64_t atMilliseconds, std::uint64_t flags = 0)
    {
        steps_.push_back({Kind::Up, devicePoint(documentPoint), atMilliseconds, flags});
        return *this;
    }
    // A move with no button down, and a press and release of the left button.
    ViewportDragScript &move(Point documentPoint, std::uint64_t atMilliseconds, std::uint64_t flags = 0)
    {
        steps_.push_back({Kind::Move, devicePoint(documentPoint), atMilliseconds, flags});
        return *this;
    }
    ViewportDragScript &click(Point documentPoint, std::uint64_t atMilliseconds, std::uint64_t flags = 0)
    {
        steps_.push_back({Kind::Press, devicePoint(documentPoint), atMilliseconds, flags});
        steps_.push_back({Kind::Up, devicePoint(documentPoint), atMilliseconds + 50, flags});
        return *this;
    }
    // Presses at the point (pressOnCanvas), then sends the steps listed so far.
    void press(Point documentPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pressOnCanvas(view_, documentPoint, modifiers);
        pressTime_ = view_.currentEvent().timestamp;
        play();
    }
    // Sends the steps listed since the last press or play, on the clock of the press.
    void play()
    {
        std::vector<Step> steps;
        steps.swap(steps_);
        QWidget *port = view_.viewport();
        for (const Step &step : steps) {
            const QPointF local = step.local;
            const QEvent::Type type = step.kind == Kind::Up      ? QEvent::MouseButtonRelease
                                    : step.kind == Kind::Press ? QEvent::MouseButtonPress
                                                               : QEvent::MouseMove;
            const Qt::MouseButton button = step.kind == Kind::Up || step.kind == Kind::Press ? Qt::LeftButton : Qt::NoButton;
            const Qt::MouseButtons buttons = step.kind == Kind::Drag || step.kind == Kind::Press ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, local, local, port->mapToGlobal(local), button, buttons, qtModifiersOfFlags(step.flags));
            event.setTimestamp(pressTime_ + step.at);
            QCoreApplication::sendEvent(port, &event);
        }
    }
    [[nodiscard]] std::uint64_t pressTime() const { return pressTime_; }
    [[nodiscard]] Point windowPoint(Point documentPoint) const
    {
        const QPointF inWindow = view_.viewport()->mapTo(view_.window(), devicePoint(documentPoint));
        return {inWindow.x(), inWindow.y()};
    }

private:
    // Where the document point lies in the viewport when the step is listed, as a user aims.
    [[nodiscard]] QPointF devicePoint(Point documentPoint) const
    {
        const Point device = view_.canvasGeometry().documentToDevice(documentPoint);
        return {device.x, device.y};
    }

    enum class Kind { Drag, Up, Move, Press };
    struct Step {
        Kind kind;
        QPointF local;
        std::uint64_t at;
        std::uint64_t flags;
    };
    CLVDocumentView &view_;
    std::vector<Step> steps_;
    std::uint64_t pressTime_ = 0;
};

} // namespace velloran::test
