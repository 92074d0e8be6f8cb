// A press on the canvas followed by a script of drags, releases and other input, all sent to the
// viewport as real events, so that whatever handles them (a drag session of a tool) runs as it
// does for the user. Times are milliseconds after the press, stamped on the events.
#pragma once

#include "canvas/CLVDocumentView.h"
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

} // namespace velloran::test
