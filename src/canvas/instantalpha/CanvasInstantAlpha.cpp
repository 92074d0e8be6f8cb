#include "canvas/instantalpha/CanvasInstantAlpha.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/instantalpha/InstantAlphaRole.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/graphic/CLVGraphic.h"

#include <QPointer>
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

Rect instantAlphaCircleRect(Point centre, double radius, double margin)
{
    return rectInset({{centre.x - radius, centre.y - radius}, {2 * radius, 2 * radius}}, -margin, -margin);
}

// The press on the image to its release: the distance dragged from the press sets the radius of
// the circle and the tolerance; held still after a step that left the region incomplete, ticks
// grow it at the same tolerance until it is complete or the pointer moves again.
class InstantAlphaSession final : public CanvasToolSession {
public:
    struct Circle {
        Point centre;
        double minimumRadius = 0;
        double meanSide = 1;
        double margin = 0;
    };

    InstantAlphaSession(CLVDocumentView &view, std::shared_ptr<CLVGraphic> image, Circle circle,
                        std::function<void()> ended)
        : view_(&view), image_(std::move(image)), circle_(circle), radius_(circle.minimumRadius),
          ended_(std::move(ended))
    {
        ticks_.setInterval(std::chrono::milliseconds(std::lround(kInstantAlphaPeriodSeconds * 1000)));
        QObject::connect(&ticks_, &QTimer::timeout, [this] { tick(); });
    }

    void mouseDragged(const CanvasEvent &event) override
    {
        ticks_.stop();
        if (done_ || !view_)
            return;
        auto *role = roleOf<InstantAlphaRole>(image_.get());
        const Point p = circle_.centre;
        const Point q = view_->convertPointFromWindow(event.locationInWindow);
        view_->setMarksNeedDisplayInRect(instantAlphaCircleRect(p, radius_, circle_.margin));
        const double d = std::hypot(q.x - p.x, q.y - p.y);
        if (!role || d <= circle_.minimumRadius || std::abs(d - radius_) <= kInstantAlphaRadiusStep * circle_.minimumRadius)
            return;
        radius_ = d;
        BezierPath circle;
        circle.moveTo(p);
        circle.appendOval({{p.x - d, p.y - d}, {2 * d, 2 * d}});
        view_->drawing().overlays().instantAlphaPath = circle;
        view_->setMarksNeedDisplayInRect(instantAlphaCircleRect(p, radius_, circle_.margin));
        if (!role->iterateInstantAlpha(d / circle_.meanSide))
            ticks_.start();
    }
    void mouseUp(const CanvasEvent &event) override
    {
        (void)event;
        finish();
    }
    void abandonSession() override { finish(); }

private:
    void tick()
    {
        auto *role = roleOf<InstantAlphaRole>(image_.get());
        if (done_ || !role || role->iterateInstantAlpha(radius_ / circle_.meanSide))
            ticks_.stop();
    }

    void finish()
    {
        ticks_.stop();
        if (done_ || !view_)
            return;
        done_ = true;
        view_->setMarksNeedDisplayInRect(instantAlphaCircleRect(circle_.centre, radius_, circle_.margin));
        const std::function<void()> ended = std::move(ended_);
        view_->canvasContext().sessions().dragSessionDidFinish();
        if (ended)
            ended();
    }

    QPointer<CLVDocumentView> view_;
    std::shared_ptr<CLVGraphic> image_;
    Circle circle_;
    double radius_;
    std::function<void()> ended_;
    QTimer ticks_;
    bool done_ = false;
};

} // namespace

bool CanvasInstantAlpha::beginWithSelection()
{
    for (const std::shared_ptr<CLVGraphic> &graphic : view_.selection().orderedSelectedGraphics()) {
        if (graphic->acceptsInstantAlpha() && graphic->role<InstantAlphaRole>()) {
            image_ = graphic;
            return true;
        }
    }
    return false;
}

void CanvasInstantAlpha::endSession()
{
    const std::shared_ptr<CLVGraphic> image = std::move(image_);
    image_.reset();
    view_.drawing().overlays().instantAlphaPath = BezierPath();
    if (CanvasSelectionToolsPalette *palette = view_.canvasContext().sessions().selectionToolsPalette())
        palette->selectionToolWasUsedResetTool(view_.tapeCursorActive() ? kInstantAlphaTapeResetTool
                                                                         : kInstantAlphaResetTool);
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
    if (hidden.width() + hidden.height() <= kInstantAlphaSmallestImage)
        return;
    const Point p = view_.convertPointFromWindow(mouseDown.locationInWindow);
    if (!rectContainsPoint(hidden, p)) {
        canvasBeep();
        return;
    }
    const double halfHandle = view_.graphicController() ? view_.graphicController()->graphicHalfHandleWidth() : 3;
    const double zoom = view_.zoomPercent() > 0 ? view_.zoomPercent() / 100 : 1;
    const double r0 = 2 * halfHandle / zoom;
    role->beginInstantAlphaWithPoint(p);
    role->iterateInstantAlpha(r0 / meanSide);
    if (mouseDown.type == CanvasEventType::LeftMouseUp || view_.canvasContext().sessions().toolSession()) {
        endSession();
        return;
    }
    const InstantAlphaSession::Circle circle{p, r0, meanSide, view_.drawing().rubberBandRectStrokeWidth()};
    view_.canvasContext().sessions().beginDragSession(std::make_shared<InstantAlphaSession>(view_, image_, circle, [this] { endSession(); }));
}

} // namespace velloran
