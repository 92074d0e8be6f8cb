/*
 * Turns the viewport's mouse input into events that a caller fetches one at a time: an event
 * filter translates moves and left presses and leaves the latest in a single slot, and nextEvent
 * waits in a nested event loop until that slot is filled or the viewport is hidden or destroyed.
 * The slot, the ended flag and the loop pointer are shared between the two; the pointer is set
 * just while a wait is under way, so an event that comes between calls simply stays in the slot
 * for the next one.
 */
#include "canvas/rotate/RotationPhaseSource.h"

#include "platform/EventTracking.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QWidget>

namespace velloran {

WindowRotationPhaseSource::WindowRotationPhaseSource(QWidget *viewport) : viewport_(viewport)
{
    if (!viewport_)
        return;
    hadMouseTracking_ = viewport_->hasMouseTracking();
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
    connect(viewport_, &QObject::destroyed, this, [this] {
        ended_ = true;
        if (loop_)
            loop_->quit();
    });
}

WindowRotationPhaseSource::~WindowRotationPhaseSource()
{
    if (!viewport_)
        return;
    viewport_->removeEventFilter(this);
    viewport_->setMouseTracking(hadMouseTracking_);
}

void WindowRotationPhaseSource::post(const CanvasEvent &event)
{
    // Moves coalesce: only the latest position matters to the turn. A press is never replaced.
    if (pending_ && pending_->type == CanvasEventType::LeftMouseDown)
        return;
    pending_ = event;
    if (loop_)
        loop_->quit();
}

bool WindowRotationPhaseSource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != viewport_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool press = event->type() != QEvent::MouseMove;
        // Presses of the other buttons are swallowed unreported: they neither end the turn nor
        // reach the canvas.
        if (press && mouse->button() != Qt::LeftButton)
            return true;
        const QPointF inWindow = viewport_->mapTo(viewport_->window(), mouse->position());
        CanvasEvent tracked;
        tracked.type = press ? CanvasEventType::LeftMouseDown : CanvasEventType::MouseMoved;
        tracked.locationInWindow = {inWindow.x(), inWindow.y()};
        tracked.modifierFlags = modifierFlagsFromQtModifiers(mouse->modifiers().toInt());
        tracked.clickCount = press ? 1 : 0;
        tracked.timestamp = mouse->timestamp();
        post(tracked);
        // The ending click belongs to the rotation, not to a new gesture.
        return press;
    }
    case QEvent::Hide:
        ended_ = true;
        if (loop_)
            loop_->quit();
        return false;
    default:
        return false;
    }
}

std::optional<CanvasEvent> WindowRotationPhaseSource::nextEvent()
{
    // An event already in the slot is handed out even after the viewport was hidden; the end shows
    // on the call after it.
    while (!pending_ && !ended_ && viewport_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    if (!pending_)
        return std::nullopt;
    const CanvasEvent event = *pending_;
    pending_.reset();
    return event;
}

} // namespace velloran
