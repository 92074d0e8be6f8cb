/*
 * Runs the tool that clears a colour region from one image by pressing and dragging. A menu
 * command or palette cell stores the first suitable selected image in image_, which doubles as the
 * sign that the mode is on. A press opens the work on the image's role, takes a first step and
 * hands the pointer to a drag session, which turns the dragged distance into a tolerance for
 * further steps. When the drag finishes, the session calls back into endSession, which clears
 * image_, the circle and the tool before it closes the role's work.
 */
#include "canvas/instantalpha/CanvasInstantAlpha.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "model/roles/InstantAlphaRole.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/drawing/CanvasOverlays.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/structure/CanvasGrouping.h"
#include "canvas/context/DocViewFlags.h"
#include "model/graphic/CLVGraphic.h"

#include <QTimer>

#include <chrono>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

// An image this small (width + height) has no region to grow.
constexpr double kInstantAlphaSmallestImage = 5;
// After a click of the instant-alpha tool the palette resets to this, or to the tape tool's.
constexpr int kInstantAlphaResetTool = 0;
constexpr int kInstantAlphaTapeResetTool = 3;

// The negative inset widens the square by the margin, so that the circle's stroke is repainted
// too: centre (100, 100), radius 20 and margin 1 give an origin of (79, 79) and sides of 42.
Rect instantAlphaCircleRect(Point centre, double radius, double margin)
{
    return rectInset({{centre.x - radius, centre.y - radius}, {2 * radius, 2 * radius}}, -margin, -margin);
}

// The press on the image to its release: the distance dragged from the press sets the radius of
// the circle and the tolerance; held still after a step that left the region incomplete, ticks
// grow it at the same tolerance until it is complete or the pointer moves again.
class InstantAlphaSession final : public CanvasToolSession {
public:
    // Lengths are in document units. minimumRadius is both the smallest radius a drag can set and
    // the unit of the step threshold; meanSide divides a radius to give the tolerance.
    struct Circle {
        Point centre;
        double minimumRadius = 0;
        double meanSide = 1;
        double margin = 0;
    };

    // radius_ starts at the minimum radius, the one instantAlphaWithEvent has already taken its
    // first step with.
    InstantAlphaSession(CanvasContext &context, std::shared_ptr<CLVGraphic> image, Circle circle,
                        std::function<void()> ended)
        : canvas_(context.weakReference()), image_(std::move(image)), circle_(circle), radius_(circle.minimumRadius),
          ended_(std::move(ended))
    {
        // 0.05 seconds becomes a 50 ms interval.
        ticks_.setInterval(std::chrono::milliseconds(std::lround(kInstantAlphaPeriodSeconds * 1000)));
        // The timer is a member, so the connection that captures this ends with the session.
        QObject::connect(&ticks_, &QTimer::timeout, [this] { tick(); });
    }

    void mouseDragged(const CanvasEvent &event) override
    {
        // Any move stops the ticks, even one too small to change the radius; they start again only
        // after an accepted step that leaves the region incomplete.
        ticks_.stop();
        const std::shared_ptr<CanvasContext> context = canvas_.lock();
        if (done_ || !context)
            return;
        auto *role = roleOf<InstantAlphaRole>(image_.get());
        const Point p = circle_.centre;
        const Point q = context->documentPointFromWindow(event.locationInWindow);
        // The old circle's area is marked before radius_ changes, otherwise its outline could stay
        // on screen when the circle shrinks.
        context->setMarksNeedDisplayInRect(instantAlphaCircleRect(p, radius_, circle_.margin));
        const double d = std::hypot(q.x - p.x, q.y - p.y);
        // With a minimum radius of 6 the threshold is 0.02 * 6 = 0.12: from a radius of 40, a
        // distance of 40.1 is ignored and 40.2 is taken. Dragging back inside the minimum circle
        // keeps the last accepted radius.
        if (!role || d <= circle_.minimumRadius || std::abs(d - radius_) <= kInstantAlphaRadiusStep * circle_.minimumRadius)
            return;
        radius_ = d;
        BezierPath circle;
        circle.moveTo(p);
        circle.appendOval({{p.x - d, p.y - d}, {2 * d, 2 * d}});
        context->overlays().instantAlphaPath = circle;
        context->setMarksNeedDisplayInRect(instantAlphaCircleRect(p, radius_, circle_.margin));
        // The tolerance is relative to the image's size: 30 units dragged on a 200 by 100 image,
        // mean side 150, give 0.2.
        if (!role->iterateInstantAlpha(d / circle_.meanSide))
            ticks_.start();
    }
    void mouseUp(const CanvasEvent &event) override
    {
        (void)event;
        finish();
    }
    // Abandoning takes the same path as a release, so the mode is closed in both cases.
    void abandonSession() override { finish(); }

private:
    // Repeats the step at the last accepted radius. The role is asked last, so a finished session
    // takes no further step.
    void tick()
    {
        auto *role = roleOf<InstantAlphaRole>(image_.get());
        if (done_ || !role || role->iterateInstantAlpha(radius_ / circle_.meanSide))
            ticks_.stop();
    }

    void finish()
    {
        ticks_.stop();
        // Without the canvas the callback is not run, because endSession works through the canvas
        // context.
        const std::shared_ptr<CanvasContext> context = canvas_.lock();
        if (done_ || !context)
            return;
        // Set before the outside calls below, so that a finish they might cause returns at once.
        done_ = true;
        context->setMarksNeedDisplayInRect(instantAlphaCircleRect(circle_.centre, radius_, circle_.margin));
        // Held in a local, so the callback can still run if the host lets go of this session in
        // dragSessionDidFinish.
        const std::function<void()> ended = std::move(ended_);
        if (CanvasSessionHost *gestures = &context->sessions())
            gestures->dragSessionDidFinish();
        if (ended)
            ended();
    }

    // Expires with the canvas.
    std::weak_ptr<CanvasContext> canvas_;
    // Shared, so the image lives through the drag whatever happens to the selection.
    std::shared_ptr<CLVGraphic> image_;
    Circle circle_;
    // The last accepted radius, not the pointer's present distance.
    double radius_;
    std::function<void()> ended_;
    QTimer ticks_;
    bool done_ = false;
};

} // namespace

// On failure image_ is left as it was; both callers come here only while it is empty.
bool CanvasInstantAlpha::beginWithSelection()
{
    for (const std::shared_ptr<CLVGraphic> &graphic : context_.orderedSelectedGraphics()) {
        if (graphic->acceptsInstantAlpha() && graphic->role<InstantAlphaRole>()) {
            image_ = graphic;
            return true;
        }
    }
    return false;
}

// While an image is held the answer is true at once, so a repeated command neither changes the
// image nor posts the message again.
bool CanvasInstantAlpha::instantAlphaMenuAction()
{
    if (image_)
        return true;
    if (context_.orderedSelectedGraphics().empty() || !beginWithSelection())
        return false;
    return start(true);
}

bool CanvasInstantAlpha::instantAlphaUserToolPalette()
{
    if (image_)
        return true;
    if (!beginWithSelection()) {
        if (host_)
            host_->resetToolPaletteToArrow();
        return false;
    }
    return start(false);
}

// Expects image_ to be set already. Without a host only text editing is ended, and the mode still
// counts as on.
bool CanvasInstantAlpha::start(bool offerRepeat)
{
    if (host_)
        host_->postInstantAlphaMessage();
    if (context_.selection().editingGraphic())
        context_.selection().endEditing();
    if (host_) {
        host_->chooseInstantAlphaTool();
        if (offerRepeat)
            host_->offerInstantAlphaRepeat();
    }
    return true;
}

void CanvasInstantAlpha::endSession()
{
    // The image moves to a local first: the mode already reads as off while the palette and host
    // are called, and the role can still be reached at the end.
    const std::shared_ptr<CLVGraphic> image = std::move(image_);
    image_.reset();
    context_.overlays().instantAlphaPath = BezierPath();
    CanvasSessionHost *gestures = &context_.sessions();
    if (CanvasSelectionToolsPalette *palette = gestures ? gestures->selectionToolsPalette() : nullptr)
        palette->selectionToolWasUsedResetTool(context_.docViewFlag(kTapeCursorActiveBit) ? kInstantAlphaTapeResetTool
                                                                                          : kInstantAlphaResetTool);
    if (host_)
        host_->closeInstantAlphaMessage();
    if (auto *role = roleOf<InstantAlphaRole>(image.get()))
        role->endInstantAlphaSession();
}

void CanvasInstantAlpha::instantAlphaWithEvent(const CanvasEvent &mouseDown)
{
    auto *role = roleOf<InstantAlphaRole>(image_.get());
    if (!role)
        return;
    const Rect hidden = image_->hiddenBounds();
    const double meanSide = (hidden.width() + hidden.height()) * 0.5;
    // Also keeps the divisor away from zero: past this test the mean side is above 2.5. The mode
    // stays on after this return.
    if (hidden.width() + hidden.height() <= kInstantAlphaSmallestImage)
        return;
    const Point p = context_.documentPointFromWindow(mouseDown.locationInWindow);
    // image_ is kept here, so the next press is tried on the same image.
    if (!rectContainsPoint(hidden, p)) {
        canvasBeep();
        return;
    }
    const double halfHandle = context_.controller() ? context_.halfKnobWidth() : 3;
    const double zoom = context_.zoomPercent() > 0 ? context_.zoomPercent() / 100 : 1;
    // Dividing by the zoom keeps the smallest circle the same size on screen: a half handle of 3
    // gives 3 units at 200 percent and 12 at 50 percent.
    const double r0 = 2 * halfHandle / zoom;
    role->beginInstantAlphaWithPoint(p);
    // A click without a drag therefore still takes one step, at the smallest tolerance.
    role->iterateInstantAlpha(r0 / meanSide);
    CanvasSessionHost *gestures = &context_.sessions();
    // With the button already up, or another tool session running, no drag can be followed, so the
    // mode ends after that one step.
    if (mouseDown.type == CanvasEventType::LeftMouseUp || !gestures || gestures->toolSession()) {
        endSession();
        return;
    }
    const InstantAlphaSession::Circle circle{p, r0, meanSide, context_.drawing().rubberBandRectStrokeWidth()};
    // The callback captures this, so this object has to live until the drag ends.
    gestures->beginDragSession(std::make_shared<InstantAlphaSession>(context_, image_, circle, [this] { endSession(); }));
}

// The crop and frame flags are read after the menu state is prepared; keep that order. A crop or
// frame ends the work here, and the cleared colours of the selection are then left alone.
void removeCropFrameClearColor(CanvasContext &canvas)
{
    canvas.menuState().prepareImagesMenu();
    if (canvas.docViewFlag(kFirstSelectedIsCropBit) || canvas.docViewFlag(kFirstSelectedIsFrameBit)) {
        unGroupGraphicsAction(canvas);
        return;
    }
    // The walk goes over a copy, so it does not depend on the live selection while the images
    // change.
    const std::vector<std::shared_ptr<CLVGraphic>> selection(canvas.orderedSelectedGraphics().begin(),
                                                             canvas.orderedSelectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : selection)
        if (graphic && graphic->acceptsRemoveInstantAlpha())
            if (auto *role = graphic->role<InstantAlphaRole>())
                role->removeInstantAlpha();
}

} // namespace velloran
