#include "platform/EventTracking.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>

namespace velloran {

std::uint64_t modifierFlagsFromQtModifiers(int qtKeyboardModifiers)
{
    const auto modifiers = Qt::KeyboardModifiers::fromInt(qtKeyboardModifiers);
    std::uint64_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShiftKeyModifierFlag;
    if (modifiers & Qt::MetaModifier)
        flags |= kControlKeyModifierFlag;
    if (modifiers & Qt::AltModifier)
        flags |= kOptionKeyModifierFlag;
    if (modifiers & Qt::ControlModifier)
        flags |= kCommandKeyModifierFlag;
    return flags;
}

void ScriptedMouseTrackingSource::drag(Point location, std::uint64_t modifierFlags)
{
    events_.push_back({TrackedMouseEventType::LeftMouseDragged, location, modifierFlags});
}

void ScriptedMouseTrackingSource::mouseUp(Point location, std::uint64_t modifierFlags)
{
    events_.push_back({TrackedMouseEventType::LeftMouseUp, location, modifierFlags});
}

std::optional<TrackedMouseEvent> ScriptedMouseTrackingSource::nextEvent()
{
    if (events_.empty())
        return std::nullopt;
    TrackedMouseEvent event = events_.front();
    events_.pop_front();
    ++delivered_;
    return event;
}

WindowMouseTrackingSource::WindowMouseTrackingSource(QObject *trackedObject) : tracked_(trackedObject)
{
    if (!tracked_) {
        ended_ = true;
        return;
    }
    tracked_->installEventFilter(this);
    connect(tracked_, &QObject::destroyed, this, [this] { finish(); });
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { finish(); });
}

WindowMouseTrackingSource::~WindowMouseTrackingSource()
{
    if (tracked_)
        tracked_->removeEventFilter(this);
}

void WindowMouseTrackingSource::postTrackedEvent(const TrackedMouseEvent &event)
{
    pending_.push_back(event);
    if (wake_)
        wake_();
}

void WindowMouseTrackingSource::finish()
{
    ended_ = true;
    if (wake_)
        wake_();
}

std::optional<TrackedMouseEvent> WindowMouseTrackingSource::nextEvent()
{
    if (pending_.empty() && !ended_ && tracked_) {
        // Wait in a nested loop: paints and timers go on, the filter collects the drag.
        QEventLoop loop;
        wake_ = [&loop] { loop.quit(); };
        loop.exec();
        wake_ = nullptr;
    }
    if (pending_.empty())
        return std::nullopt;
    TrackedMouseEvent event = pending_.front();
    pending_.pop_front();
    return event;
}

bool WindowMouseTrackingSource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != tracked_ || ended_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        const QPointF localPosition = mouse->position();
        Point position{localPosition.x(), localPosition.y()};
        if (locationMapper_)
            position = locationMapper_(position);
        const std::uint64_t flags = modifierFlagsFromQtModifiers(mouse->modifiers().toInt());
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            postTrackedEvent({TrackedMouseEventType::LeftMouseDragged, position, flags});
        else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            postTrackedEvent({TrackedMouseEventType::LeftMouseUp, position, flags});
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The drag is modal: nothing else acts on the tracked object until it ends.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace velloran
