/*
 * Hands left-button and key events to a caller one at a time, each call naming by mask the kinds
 * it will take. The scripted source pops them from a list. The window source filters what reaches
 * the view and its viewport, and keeps a nested event loop running while a call waits. The filter
 * and the waiting call meet in taken_: offer() fills it and wakes the loop,
 * nextEventMatchingMask() empties it.
 */
#include "canvas/keys/SpacePanEvents.h"

#include "canvas/CLVDocumentView.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace velloran {

std::optional<SpacePanEvent> ScriptedSpacePanEventSource::nextEventMatchingMask(SpacePanEventMask mask)
{
    // A skipped event is gone for later calls too. With kSpacePanFinishMask (0x10044) a KeyUp, bit
    // 11, is dropped and a LeftMouseUp, bit 2, is returned.
    while (!events_.empty()) {
        const SpacePanEvent event = events_.front();
        events_.pop_front();
        if (mask & spacePanMaskOf(event.type))
            return event;
    }
    return std::nullopt;
}

namespace {

// Collects the view's mouse and key events in a nested event loop; paints and timers go on.
class WindowSpacePanEventSource : public QObject, public SpacePanEventSource {
public:
    explicit WindowSpacePanEventSource(CLVDocumentView &view) : view_(&view), viewport_(view.viewport())
    {
        view.installEventFilter(this);
        viewport_->installEventFilter(this);
        // Once the view is gone the filter gets nothing more from it, so a waiting call would stay
        // in its loop without this wake-up.
        connect(&view, &QObject::destroyed, this, [this] { finishSpacePan(); });
    }
    ~WindowSpacePanEventSource() override
    {
        if (view_)
            view_->removeEventFilter(this);
        if (viewport_)
            viewport_->removeEventFilter(this);
    }

    std::optional<SpacePanEvent> nextEventMatchingMask(SpacePanEventMask mask) override
    {
        mask_ = mask;
        // An event already taken is returned even when the view has gone. A wake-up from
        // finishSpacePan() brings no event, so the loop comes round and leaves through ended_.
        while (!taken_) {
            if (!view_ || ended_)
                return std::nullopt;
            QEventLoop loop;
            wake_ = [&loop] { loop.quit(); };
            loop.exec();
            // wake_ refers to the loop on this stack frame and must be cleared before that loop is
            // destroyed.
            wake_ = nullptr;
        }
        const SpacePanEvent event = *taken_;
        taken_.reset();
        return event;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!view_ || (watched != view_ && watched != viewport_))
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            // X11 repeats a held key as release and press pairs; only the real release counts.
            if (!key->isAutoRepeat())
                offer(event->type() == QEvent::KeyPress ? SpacePanEventType::KeyDown : SpacePanEventType::KeyUp,
                      lastLocation_);
            return true;
        }
        // Accepting the override makes Qt deliver the key as a plain press, which the case above
        // swallows, instead of firing a shortcut bound to it.
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            if (watched != viewport_)
                return true;
            const auto *mouse = static_cast<const QMouseEvent *>(event);
            // A viewport lying 20 right and 40 down in its window turns (5, 5) into (25, 45).
            // Moves without the button are stored as well, so that a key event carries the latest
            // pointer position.
            const QPointF inWindow = viewport_->mapTo(view_->window(), mouse->position());
            lastLocation_ = {inWindow.x(), inWindow.y()};
            if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
                offer(SpacePanEventType::LeftMouseDragged, lastLocation_);
            else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                offer(SpacePanEventType::LeftMouseUp, lastLocation_);
            else if (event->type() != QEvent::MouseMove && mouse->button() == Qt::LeftButton)
                offer(SpacePanEventType::LeftMouseDown, lastLocation_);
            return true;
        }
        case QEvent::Wheel:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // Takes the event when the waiting call asked for its kind; the others are swallowed.
    void offer(SpacePanEventType type, Point location)
    {
        // There is room for one event: whatever comes before the caller has collected it is
        // dropped.
        if (taken_ || !(mask_ & spacePanMaskOf(type)))
            return;
        taken_ = SpacePanEvent{type, location};
        if (wake_)
            wake_();
    }
    void finishSpacePan()
    {
        ended_ = true;
        if (wake_)
            wake_();
    }

    QPointer<CLVDocumentView> view_;
    QPointer<QWidget> viewport_;
    // Zero matches no kind, so nothing is taken before the first call.
    SpacePanEventMask mask_ = 0;
    std::optional<SpacePanEvent> taken_;
    std::function<void()> wake_;
    Point lastLocation_;
    bool ended_ = false;
};

} // namespace

std::unique_ptr<SpacePanEventSource> makeWindowSpacePanEventSource(CLVDocumentView &view)
{
    return std::make_unique<WindowSpacePanEventSource>(view);
}

} // namespace velloran
