/*
 * Feeds drag loops one event at a time, from a script or from live window input. For live input,
 * an event filter turns mouse moves, releases and modifier keys into entries in a pending queue.
 * nextEventMatchingMask() takes from that queue and spins a nested event loop while nothing in it
 * matches. A shared depth counter, raised and lowered by guards, decides whether main-thread work
 * that comes due runs or is parked, and the last guard to go queues the parked work again. The
 * scripted source never waits, since its clock simply moves to the time of what it delivers.
 */
#include "platform/EventTracking.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The number of live guards. It is a plain int without a lock, so guards must be made and
// destroyed on the main thread, where queued work reads it.
int trackingDepth = 0;
// Work that came due while a drag ran, in the order it was queued. Main thread only.
std::vector<std::function<void()>> &parkedMainThreadWork()
{
    static std::vector<std::function<void()>> work;
    return work;
}

std::uint64_t millisecondsOf(double seconds)
{
    // Written as a negated test so that NaN gives 0 along with zero and negative values. The cap
    // below keeps the result at 86,400,000 at most, which fits the int that the timer calls cast
    // it to.
    if (!(seconds > 0))
        return 0;
    return static_cast<std::uint64_t>(std::llround(std::min(seconds, 86400.0) * 1000));
}

void runOrParkMainThreadWork(std::function<void()> work)
{
    // The depth is tested when the work comes due, not when it was queued, so work queued before a
    // drag is still held if the drag has begun by then.
    if (trackingInProgress())
        parkedMainThreadWork().push_back(std::move(work));
    else if (work)
        work();
}

} // namespace

TrackingInProgressGuard::TrackingInProgressGuard()
{
    ++trackingDepth;
}

TrackingInProgressGuard::~TrackingInProgressGuard()
{
    if (--trackingDepth > 0)
        return;
    // Back to the event loop first: the drag's caller finishes its gesture before the work runs.
    std::vector<std::function<void()>> parked;
    // The swap empties the shared list before anything is queued again. Each piece is tested anew
    // when it comes due, so a drag that starts first parks it once more.
    parked.swap(parkedMainThreadWork());
    for (std::function<void()> &work : parked)
        queueMainThreadWork(std::move(work));
}

bool trackingInProgress()
{
    return trackingDepth > 0;
}

void queueMainThreadWork(std::function<void()> work)
{
    QCoreApplication *application = QCoreApplication::instance();
    // Without an application object there is no event loop to run the work, so it is dropped.
    if (!application || !work)
        return;
    // The queued connection defers the work even when the caller is already on the main thread, so
    // it never runs inside this call. The lambda is mutable because it moves the captured work
    // out.
    QMetaObject::invokeMethod(
        application, [work = std::move(work)]() mutable { runOrParkMainThreadWork(std::move(work)); },
        Qt::QueuedConnection);
}

// Built on nextEvent(). A source whose nextEvent() calls this method, as both sources below do,
// must override it, or the two would call each other without end.
std::optional<TrackedMouseEvent> MouseTrackingSource::nextEventMatchingMask(TrackedEventMask mask)
{
    while (std::optional<TrackedMouseEvent> event = nextEvent()) {
        if (mask & trackedEventMaskOf(event->type))
            return event;
    }
    return std::nullopt;
}

std::uint64_t modifierFlagOfQtKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return kShiftKeyModifierFlag;
    case Qt::Key_Meta:
        return kControlKeyModifierFlag;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return kOptionKeyModifierFlag;
    case Qt::Key_Control:
        return kCommandKeyModifierFlag;
    default:
        // takeKeyEvent() relies on 0 to tell an ordinary key from a modifier key.
        return 0;
    }
}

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

void ScriptedMouseTrackingSource::drag(Point location, std::uint64_t modifierFlags, std::uint64_t timestamp)
{
    events_.push_back({TrackedMouseEventType::LeftMouseDragged, location, modifierFlags, timestamp});
}

void ScriptedMouseTrackingSource::mouseUp(Point location, std::uint64_t modifierFlags, std::uint64_t timestamp)
{
    events_.push_back({TrackedMouseEventType::LeftMouseUp, location, modifierFlags, timestamp});
}

void ScriptedMouseTrackingSource::flagsChanged(std::uint64_t modifierFlags, std::uint64_t timestamp)
{
    // The empty location is a placeholder; delivery fills in that of the last event delivered
    // before it.
    events_.push_back({TrackedMouseEventType::FlagsChanged, {}, modifierFlags, timestamp});
}

std::optional<TrackedMouseEvent> ScriptedMouseTrackingSource::nextEvent()
{
    return nextEventMatchingMask(kLeftMouseDraggedMask | kLeftMouseUpMask);
}

void ScriptedMouseTrackingSource::startPeriodicEvents(double delaySeconds, double periodSeconds)
{
    const std::uint64_t delay = millisecondsOf(delaySeconds);
    // At least 1 ms: with a period of 0 the due time would never advance, and ticks would come for
    // ever ahead of the next listed event.
    period_ = std::max<std::uint64_t>(1, millisecondsOf(periodSeconds));
    periodicStarts_.push_back({delay, period_});
    periodicRunning_ = true;
    // Counted from the clock as it stands, so setStartTime() has to come before this call to have
    // an effect on the schedule.
    nextPeriodicDue_ = now_ + delay;
}

std::optional<TrackedMouseEvent> ScriptedMouseTrackingSource::nextEventMatchingMask(TrackedEventMask mask)
{
    for (auto it = events_.begin(); it != events_.end(); ++it) {
        // A tick due before the next listed event comes first; the script's events never carry
        // a time earlier than the clock.
        const std::uint64_t next = std::max(it->timestamp, now_);
        // With the clock at 100, a delay of 200 and a period of 50, a drag listed at 340 is
        // preceded by one tick at 300; the next is due at 350 and waits. On equal times the tick
        // goes first.
        if (periodicRunning_ && (mask & kPeriodicMask) && nextPeriodicDue_ <= next) {
            TrackedMouseEvent tick = last_;
            tick.type = TrackedMouseEventType::Periodic;
            tick.timestamp = now_ = nextPeriodicDue_;
            nextPeriodicDue_ += period_;
            ++delivered_;
            return tick;
        }
        if (!(mask & trackedEventMaskOf(it->type)))
            continue;
        TrackedMouseEvent event = *it;
        events_.erase(it);
        // The clock never runs back. If a drag listed at 340 was passed over while a tick at 350
        // was taken, it is later delivered stamped 350.
        event.timestamp = now_ = next;
        if (event.isFlagsChanged())
            event.locationInWindow = last_.locationInWindow;
        last_ = event;
        ++delivered_;
        return event;
    }
    // Ticks are made only ahead of a listed event, so an exhausted script ends the drag even while
    // the periodic schedule is on.
    return std::nullopt;
}

WindowMouseTrackingSource::WindowMouseTrackingSource(QObject *trackedObject) : tracked_(trackedObject)
{
    if (!tracked_) {
        ended_ = true;
        return;
    }
    tracked_->installEventFilter(this);
    // Wakes a waiting nested loop, which would otherwise get no more input from the vanished
    // object.
    connect(tracked_, &QObject::destroyed, this, [this] { finish(); });
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { finish(); });
}

WindowMouseTrackingSource::~WindowMouseTrackingSource()
{
    if (tracked_)
        tracked_->removeEventFilter(this);
    if (keyboard_)
        keyboard_->removeEventFilter(this);
    // The input held back during the drag reaches its object now, in the order it came.
    for (HeldInput &held : heldInput_) {
        // postEvent() takes ownership of the released event. Posting happens in the destructor's
        // body, before the guard member is destroyed and queues the parked work.
        if (held.target)
            QCoreApplication::postEvent(held.target, held.event.release());
    }
}

void WindowMouseTrackingSource::watchKeyboardOf(QObject *object)
{
    if (keyboard_)
        keyboard_->removeEventFilter(this);
    keyboard_ = object;
    if (keyboard_ && keyboard_ != tracked_)
        keyboard_->installEventFilter(this);
}

bool WindowMouseTrackingSource::takeKeyEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, so that the key comes as a key press, which waits, rather than as a shortcut.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // If Shift goes down while Qt's Control is held, the result is command plus shift whether or
    // not Qt already lists Shift; when Shift goes up, it is command alone.
    if (const std::uint64_t flag = modifierFlagOfQtKey(key->key())) {
        // Platforms differ in whether the key's own modifier is in the event's set.
        std::uint64_t flags = modifierFlagsFromQtModifiers(key->modifiers().toInt()) & ~flag;
        if (event->type() == QEvent::KeyPress)
            flags |= flag;
        postTrackedEvent({TrackedMouseEventType::FlagsChanged, last_.locationInWindow, flags, key->timestamp()});
        return true;
    }
    // Qt owns the event only for the length of its delivery, so a copy is kept, along with the
    // object it was meant for.
    heldInput_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

void WindowMouseTrackingSource::postTrackedEvent(const TrackedMouseEvent &event)
{
    pending_.push_back(event);
    // Ticks are copied from last_ and leave it alone, so it keeps the latest location and flags
    // that came from other events.
    if (!event.isPeriodic())
        last_ = event;
    // Set only while nextEventMatchingMask() waits; at other times the event just stays queued.
    if (wake_)
        wake_();
}

void WindowMouseTrackingSource::startPeriodicEvents(double delaySeconds, double periodSeconds)
{
    if (!periodicTimer_) {
        periodicTimer_ = std::make_unique<QTimer>();
        // Single shot because the first wait is the delay and later ones are the period;
        // periodicTick() starts it again each time.
        periodicTimer_->setSingleShot(true);
        periodicTimer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(periodicTimer_.get(), &QTimer::timeout, this, [this] { periodicTick(); });
    }
    periodMilliseconds_ = std::max(1, static_cast<int>(millisecondsOf(periodSeconds)));
    periodicTimer_->start(static_cast<int>(millisecondsOf(delaySeconds)));
}

void WindowMouseTrackingSource::stopPeriodicEvents()
{
    if (periodicTimer_)
        periodicTimer_->stop();
    // A tick already queued belongs to the schedule just stopped.
    std::erase_if(pending_, [](const TrackedMouseEvent &event) { return event.isPeriodic(); });
}

void WindowMouseTrackingSource::periodicTick()
{
    // Started again before the check below, so the schedule goes on even when this tick is
    // dropped.
    periodicTimer_->start(periodMilliseconds_);
    // One tick waits at a time, as the platform coalesces them.
    for (const TrackedMouseEvent &event : pending_) {
        if (event.isPeriodic())
            return;
    }
    TrackedMouseEvent tick = last_;
    tick.type = TrackedMouseEventType::Periodic;
    tick.timestamp = last_.timestamp + static_cast<std::uint64_t>(periodMilliseconds_);
    postTrackedEvent(tick);
}

void WindowMouseTrackingSource::finish()
{
    ended_ = true;
    if (wake_)
        wake_();
}

std::optional<TrackedMouseEvent> WindowMouseTrackingSource::nextEvent()
{
    return nextEventMatchingMask(kLeftMouseDraggedMask | kLeftMouseUpMask);
}

std::optional<TrackedMouseEvent> WindowMouseTrackingSource::nextEventMatchingMask(TrackedEventMask mask)
{
    for (;;) {
        // The queue is searched before the end is checked, so events that arrived before finish()
        // are still delivered.
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (mask & trackedEventMaskOf(it->type)) {
                TrackedMouseEvent event = *it;
                pending_.erase(it);
                return event;
            }
        }
        if (ended_ || !tracked_)
            return std::nullopt;
        // Wait in a nested loop: paints and timers go on, the filter collects the drag.
        QEventLoop loop;
        // The callback refers to the local loop and must be cleared before that goes out of scope.
        // Any posted event wakes the loop, even one outside the mask; the search then finds no
        // match and a new wait begins.
        wake_ = [&loop] { loop.quit(); };
        loop.exec();
        wake_ = nullptr;
    }
}

bool WindowMouseTrackingSource::eventFilter(QObject *watched, QEvent *event)
{
    if (ended_ || (watched != tracked_ && watched != keyboard_))
        return QObject::eventFilter(watched, event);
    // Tested before the objects are told apart, because keys may come from either one; other
    // events of the keyboard object pass through.
    if (takeKeyEvent(watched, event))
        return true;
    if (watched != tracked_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        const QPointF localPosition = mouse->position();
        Point position{localPosition.x(), localPosition.y()};
        // Mapped before queueing, so last_, and the ticks and flag changes that copy its location,
        // are in window coordinates too.
        if (locationMapper_)
            position = locationMapper_(position);
        const std::uint64_t flags = modifierFlagsFromQtModifiers(mouse->modifiers().toInt());
        const std::uint64_t timestamp = mouse->timestamp();
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            postTrackedEvent({TrackedMouseEventType::LeftMouseDragged, position, flags, timestamp});
        else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            postTrackedEvent({TrackedMouseEventType::LeftMouseUp, position, flags, timestamp});
        // Moves without the left button and releases of other buttons make no tracked event, but
        // are still kept from the object.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // The drag is modal: nothing else acts on the tracked object until it ends.
        heldInput_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace velloran
