// The document's zoom: the percent and centre the canvas reads, the commands that zoom to a size,
// to the canvas or to the selection, the zoom's undo, and the curve flatness that follows it.
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"

#include "model/document/ZoomLimits.h"

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicViewHost.h"

#include <QCoreApplication>

#include <cmath>

namespace velloran {

namespace {

// Sizes at or below this are no area to zoom to.
constexpr double kZoomMinimumArea = 0.000001;
// The share of the window that zoomToSize fills.
constexpr double kZoomFillShare = 0.95;
// A fitted zoom this close to the present one (in percent) is the zoom already shown.
constexpr double kZoomSameSizeTolerance = 0.001;

bool zoomUsablePercent(double percent)
{
    return std::isfinite(percent) && percent > 0;
}

CLVDocument::GraphicList zoomSelection(const DocumentControllerHost *controller)
{
    const GraphicViewHost *view = controller ? controller->graphicView() : nullptr;
    if (!view)
        return {};
    const auto selected = view->selectedGraphics();
    return {selected.begin(), selected.end()};
}

// The selection commands do nothing without a selection or for bounds without size either way.
bool zoomHasArea(const CLVDocument::GraphicList &selection, const Rect &bounds)
{
    return !selection.empty() && (bounds.width() > kZoomMinimumArea || bounds.height() > kZoomMinimumArea);
}

} // namespace

void CLVDocument::setZoomPercent(double percent)
{
    if (zoomUsablePercent(percent))
        zoomPercent_ = percent;
}

void CLVDocument::setZoomPercent(std::optional<double> percent, std::optional<double> xCenter,
                                 std::optional<double> yCenter, bool withUndo)
{
    // A zero, negative or undefined percent would make every screen length infinite.
    if (percent && zoomUsablePercent(*percent)) {
        const bool centred = xCenter && yCenter;
        const double oldPercent = zoomPercent_;
        std::optional<Point> oldCenter;
        if (centred)
            oldCenter = controller_ ? controller_->currentScreenCenter() : zoomCenter_;
        if (withUndo && isDocumentEdited_patch()) {
            undoManager_.registerUndo(this, [this, oldPercent, oldCenter] {
                setZoomPercent(oldPercent, oldCenter ? std::optional<double>(oldCenter->x) : std::nullopt,
                               oldCenter ? std::optional<double>(oldCenter->y) : std::nullopt);
            }, UndoManager::Scope::View);
            undoManager_.setActionName(QCoreApplication::translate("CLVDocument", "Zoom"));
        }
        zoomPercent_ = *percent;
        if (centred)
            zoomCenter_ = {*xCenter, *yCenter};
        if (controller_)
            controller_->zoomPercentChanged();
        const bool gridShown = gridPair_ && (gridPair_->showsMajorGrid() || gridPair_->showsMinorGrid());
        if (gridShown && gridPair_->linkGridToRulers() && pagesSpec_.displayRulers()) {
            if (controller_)
                controller_->refreshRulers();
            if (DocumentApplicationHost *application = services_->application) {
                application->syncRulerPanel();
                application->syncGridPanel();
            }
        }
    }
    if (controller_) {
        controller_->setScrollViewNeedsDisplay();
        controller_->invalidateZoomMenuView();
    }
}

void CLVDocument::autoZoomPercent(double percent)
{
    const GraphicList selection = zoomSelection(controller_);
    Point center = controller_ ? controller_->currentScreenCenter() : zoomCenter_;
    if (!selection.empty())
        center = selectedBoundsForGraphics(selection).center();
    setZoomPercent(percent, center.x, center.y);
}

void CLVDocument::zoomToSize(double width, double height, std::optional<double> xCenter, std::optional<double> yCenter)
{
    const std::optional<Rect> clip = controller_ ? controller_->clipViewBounds() : std::nullopt;
    const double smallest = 1 / kMaximumZoomPercent;
    if (!clip || !(width > smallest) || !(height > smallest))
        return;
    const double factor = kZoomFillShare * std::min(clip->width() / width, clip->height() / height);
    // The zoom shown already, compared in percent so that any new size takes effect; a zoom that
    // also centres goes ahead, so that centring on a selection at the same zoom still centres.
    if (!(xCenter && yCenter) && std::abs(factor * 100 - zoomPercent_) <= kZoomSameSizeTolerance)
        return;
    setZoomPercent(factor * 100, xCenter, yCenter);
}

void CLVDocument::zoomToFull()
{
    const Size document = documentSize();
    if (document.width <= kZoomMinimumArea || document.height <= kZoomMinimumArea)
        return;
    const Size canvas = canvasSize();
    zoomToSize(canvas.width, canvas.height, std::nullopt, std::nullopt);
}

void CLVDocument::zoomSelectedGraphics()
{
    const GraphicList selection = zoomSelection(controller_);
    const Rect bounds = selectedBoundsForGraphics(selection);
    if (zoomHasArea(selection, bounds))
        zoomToSize(bounds.width(), bounds.height(), bounds.center().x, bounds.center().y);
}

void CLVDocument::focusSelectedGraphics()
{
    const GraphicList selection = zoomSelection(controller_);
    const Rect bounds = hiddenBoundsForGraphics(selection);
    if (zoomHasArea(selection, bounds))
        zoomToSize(3 * bounds.width(), 3 * bounds.height(), bounds.center().x, bounds.center().y);
}

void CLVDocument::centerSelectedGraphics()
{
    const GraphicList selection = zoomSelection(controller_);
    const Rect bounds = hiddenBoundsForGraphics(selection);
    const std::optional<Rect> clip = controller_ ? controller_->clipViewBounds() : std::nullopt;
    if (zoomHasArea(selection, bounds) && clip)
        zoomToSize(clip->width(), clip->height(), bounds.center().x, bounds.center().y);
}

double CLVDocument::flatnessFromZoom() const
{
    const double z = zoomPercent_;
    if (z < 25)
        return 30;
    if (z < 50)
        return 10;
    if (z < 80)
        return 2;
    if (z <= 300)
        return 1.0;
    if (z <= 700)
        return 0.8;
    if (z <= 1000)
        return 0.5;
    if (z <= 1500)
        return 0.4;
    return 0.2;
}

} // namespace velloran
