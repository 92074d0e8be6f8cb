/*
 * Runs a tool's drag as a small state machine. The first event decides between a held press, which
 * opens the menu, and a drag, which calls began and then step until the release calls ended. Drags
 * and the release pass through take and the hold timer through periodicTick; first_ lets only one
 * of the two outcomes happen, and done_ makes the ending happen once.
 */
#include "canvas/tools/CanvasToolTracking.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasDragHost.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "platform/EventTracking.h"

#include <QTimer>

#include <cmath>

namespace velloran {

namespace {

// Adding 0.5 before the cast rounds to the nearest millisecond, so a product of 499.99 gives 500
// and not 499.
constexpr std::uint64_t kHoldMilliseconds = std::uint64_t(kPressAndHoldDelaySeconds * 1000 + 0.5);

} // namespace

CanvasToolDragSession::CanvasToolDragSession(CanvasContext &context, const CanvasEvent &mouseDown, bool holdOpensMenu)
    : host_(context.dragHost()), context_(&context), document_(context.document()), mouseDown_(mouseDown),
      holdOpensMenu_(holdOpensMenu),
      tracking_(std::make_unique<TrackingInProgressGuard>()), holdTimer_(nullptr, [](QTimer *timer) {
          if (!timer)
              return;
          timer->stop();
          timer->deleteLater();
      })
{
    if (!holdOpensMenu_)
        return;
    holdTimer_.reset(new QTimer);
    holdTimer_->setSingleShot(true);
    // Capturing this is sound because destroying the session stops the timer through its deleter.
    QObject::connect(holdTimer_.get(), &QTimer::timeout, [this] { periodicTick(); });
    holdTimer_->start(int(std::lround(kPressAndHoldDelaySeconds * 1000)));
}

CanvasToolDragSession::~CanvasToolDragSession() = default;

bool CanvasToolDragSession::viewAlive() const
{
    return host_->canvasAlive();
}

bool CanvasToolDragSession::begin(std::shared_ptr<CanvasToolDragSession> session)
{
    if (!session)
        return false;
    // Copied first, because the move empties session and the host must last through the call.
    const std::shared_ptr<CanvasDragHost> host = session->host_;
    return host->beginDragSession(std::move(session));
}

int CanvasToolDragSession::periodicIntervalMilliseconds() const
{
    return holdTimer_ && holdTimer_->isActive() ? holdTimer_->interval() : 0;
}

void CanvasToolDragSession::mouseDragged(const CanvasEvent &event)
{
    take(event);
}

void CanvasToolDragSession::mouseUp(const CanvasEvent &event)
{
    take(event);
}

void CanvasToolDragSession::flagsChanged(const CanvasEvent &event)
{
    // A modifier change before the first event is ignored, so it neither starts the drag nor ends
    // the hold.
    if (!first_ && !done_ && takesModifierChanges() && viewAlive())
        step(event);
}

bool CanvasToolDragSession::keyDown(const CanvasEvent &event)
{
    (void)event;
    return true;
}

void CanvasToolDragSession::periodicTick()
{
    if (done_ || !first_ || !holdOpensMenu_)
        return;
    const std::shared_ptr<CanvasToolDragSession> self = weak_from_this().lock();
    first_ = false;
    if (holdTimer_)
        holdTimer_->stop();
    // The menu runs the event loop; the session goes only after it.
    if (viewAlive())
        host_->popUpContextMenu(mouseDown_);
    // Asked again, since the canvas may have closed while the menu was up.
    if (viewAlive())
        held();
    finish();
}

void CanvasToolDragSession::take(const CanvasEvent &event)
{
    if (done_)
        return;
    // With the canvas gone the context must not be read, so the session finishes without calling
    // ended.
    if (!viewAlive()) {
        finish();
        return;
    }
    if (first_) {
        if (holdTimer_)
            holdTimer_->stop();
        // Catches a hold whose timer has not been served yet. It must precede clearing first_, or
        // periodicTick would return at once.
        if (holdOpensMenu_ && event.timestamp >= mouseDown_.timestamp + kHoldMilliseconds) {
            periodicTick();
            return;
        }
        first_ = false;
        began();
    }
    if (event.type == CanvasEventType::LeftMouseUp) {
        // Keeps the session alive through ended and finish, even if its owner lets go of it
        // meanwhile.
        const std::shared_ptr<CanvasToolDragSession> self = weak_from_this().lock();
        ended(event);
        finish();
        return;
    }
    step(event);
}

// Unlike finish, this does not notify the host, and ended is not called.
void CanvasToolDragSession::abandonSession()
{
    done_ = true;
    if (holdTimer_)
        holdTimer_->stop();
    tracking_.reset();
}

void CanvasToolDragSession::finish()
{
    if (done_)
        return;
    // Set before the calls below, so that anything they trigger finds the session already over.
    done_ = true;
    if (holdTimer_)
        holdTimer_->stop();
    // Work parked during the drag runs once the gesture is done.
    tracking_.reset();
    host_->dragSessionDidFinish();
}

} // namespace velloran
