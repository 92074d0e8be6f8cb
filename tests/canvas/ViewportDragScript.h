// A press and the drag after it, sent as Qt mouse events to the canvas's viewport the way the
// window delivers them, so that the drag session the press began takes them one by one. Each
// step is stamped its milliseconds after the press, so that hold times cost no waiting, and aims
// at where its document point lay when it was listed.
#pragma once

#include "GestureTestDoubles.h"

#include "platform/ModifierFlags.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cstdint>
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
