// The space bar as a temporary hand: while it is held, a drag with the mouse pans the canvas; its
// release ends the pan, whether or not a click came.

#include "canvas/keys/CanvasKeyChain.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/CanvasViewCursor.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/keys/CanvasKeyHosts.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVSnap.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/EventTracking.h"

#include <QCursor>
#include <QWidget>

#include <memory>
#include <optional>

namespace velloran {

namespace {

bool viewDrawsCursors(const CanvasContext &context)
{
    const CLVDocument *document = context.document();
    return document && viewSettingsOf(document)->cursorMode() != 0;
}

// The pan as a session on the canvas's input, from the space bar's press to its release (and,
// with the canvas drawing its own cursors, on to the button's release). Until the first click
// it only waits; while the bar is held a drag moves the scroll origin against the pointer from
// where the last press found it. The view's drags, clicks and keys go nowhere else meanwhile.
class SpacePanSession final : public CanvasToolSession {
public:
    SpacePanSession(CanvasContext &context, QuickKeyToolPanel *toolPanel)
        : context_(context), canvas_(context.weakReference()), toolPanel_(toolPanel)
    {
        // The hand stays while the pointer moves over the pages.
        viewCursor_ = context.viewCursor().graphicViewCursor();
        if (toolPanel_) {
            context.viewCursor().setGraphicViewCursor(toolPanel_->handCursor());
            if (QWidget *viewport = context.eventWidget())
                viewport->setCursor(toolPanel_->handCursor());
        }
    }

    // The pan's press (a click that came with the bar already down).
    void pressAt(Point locationInWindow)
    {
        if (canvas_.expired())
            return;
        phase_ = Phase::Panning;
        startLocation_ = locationInWindow;
        startOrigin_ = context_.geometry().scrollOrigin();
        buttonDown_ = true;
    }

    void mouseDown(const CanvasEvent &event) override
    {
        if (phase_ != Phase::Finishing)
            pressAt(event.locationInWindow);
    }
    void mouseDragged(const CanvasEvent &event) override
    {
        if (canvas_.expired())
            return;
        if (phase_ == Phase::Finishing) {
            followCursor();
            return;
        }
        if (phase_ != Phase::Panning)
            return;
        // Window pixels become document points; y runs down in both.
        const double zoom = context_.geometry().zoomPercent() / 100;
        if (zoom > 0)
            context_.setScrollOrigin(startOrigin_ - (event.locationInWindow - startLocation_) * (1 / zoom));
        context_.commandServices().queueUpdateOnScreenGraphics();
        context_.setDocViewFlag(kLastFocusClickValidBit, false);
        buttonDown_ = true;
    }
    void mouseUp(const CanvasEvent &event) override
    {
        (void)event;
        if (phase_ == Phase::Finishing) {
            followCursor();
            done();
            return;
        }
        if (phase_ == Phase::Panning)
            buttonDown_ = false;
    }
    // Presses of any key, the bar's own repeats among them, do nothing while the bar is held.
    bool keyDown(const CanvasEvent &event) override
    {
        (void)event;
        return true;
    }
    void keyUp(const CanvasEvent &event) override
    {
        (void)event;
        if (phase_ != Phase::Finishing)
            end(true);
    }
    // The canvas is going away: nothing to restore on it.
    void abandonSession() override { done(); }

    // Ends at once (the press that started it was the bar's release).
    void endNow() { end(false); }

private:
    enum class Phase { Waiting, Panning, Finishing, Done };

    // The bar came up: the selection's cursor comes back, and the canvas's own cursors follow the
    // pointer, until the button's release when it is still down.
    void end(bool mayFinishLater)
    {
        if (canvas_.expired() || phase_ == Phase::Done) {
            done();
            return;
        }
        const bool buttonDown = phase_ == Phase::Panning && buttonDown_;
        phase_ = Phase::Done;
        if (toolPanel_) {
            context_.viewCursor().setGraphicViewCursor(viewCursor_);
            if (QWidget *viewport = context_.eventWidget())
                viewport->setCursor(toolPanel_->selectionToolCursor());
        }
        const CLVSnap *hGuide = context_.snaps().existingSnapObject(SnapObjectKind::HorizontalGuide);
        if (!viewDrawsCursors(context_) && !context_.docViewFlag(kTapeCursorActiveBit) && !(hGuide && hGuide->watchingSnap()))
            return done();
        const std::optional<Point> mouse = context_.graphicViewHost().mouseLocationOutsideOfEventStream();
        if (!mouse || !rectContainsPoint(context_.visibleDocumentRect(), *mouse)) {
            context_.cursorTracking().mouseExited();
            return done();
        }
        if (!viewDrawsCursors(context_))
            return done();
        context_.cursorTracking().checkAndUpdateCursor(0, *mouse);
        if (buttonDown && mayFinishLater)
            phase_ = Phase::Finishing;
        else
            done();
    }

    void followCursor()
    {
        if (canvas_.expired())
            return;
        if (const std::optional<Point> now = context_.graphicViewHost().mouseLocationOutsideOfEventStream())
            context_.cursorTracking().checkAndUpdateCursor(0, *now);
    }

    void done()
    {
        phase_ = Phase::Done;
        tracking_.reset();
        if (!canvas_.expired() && !released_) {
            released_ = true;
            if (CanvasSessionHost *gestures = &context_.sessions())
                gestures->dragSessionDidFinish();
        }
    }

    CanvasContext &context_;
    // Expires with the canvas.
    std::weak_ptr<CanvasContext> canvas_;
    QuickKeyToolPanel *toolPanel_;
    std::optional<QCursor> viewCursor_;
    std::unique_ptr<TrackingInProgressGuard> tracking_ = std::make_unique<TrackingInProgressGuard>();
    Phase phase_ = Phase::Waiting;
    Point startLocation_;
    Point startOrigin_;
    bool buttonDown_ = false;
    bool released_ = false;
};

} // namespace

bool CanvasKeyChain::checkForSpacePan(const CanvasEvent &event)
{
    if (event.charactersIgnoringModifiers != QStringLiteral(" "))
        return false;
    panWithSpaceBar(event);
    return true;
}

void CanvasKeyChain::panWithSpaceBar(const CanvasEvent &event)
{
    CanvasSessionHost *gestures = &context_.sessions();
    if (!gestures || gestures->toolSession())
        return;
    if (viewDrawsCursors(context_))
        context_.cursorTracking().clearAllCursors();
    auto session = std::make_shared<SpacePanSession>(context_, toolPanel_);
    gestures->beginDragSession(session);
    if (event.type == CanvasEventType::LeftMouseDown)
        session->pressAt(event.locationInWindow);
    else if (event.type == CanvasEventType::KeyUp)
        session->endNow();
}

} // namespace velloran
