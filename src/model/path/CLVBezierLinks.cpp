// A path's links to its document: the crossover graphics painted above it are told to work their
// crossovers out again when it changes, and imported transforms go into its geometry.
#include "model/path/CLVBezier.h"

#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVAnnotation.h"

#include <cmath>

namespace velloran {

void CLVBezier::notifyConnectedGraphicsOfChange()
{
    CLVDocument *document = graphicDocument();
    if (!document || !documentContextOf(document)->visibleLoadedLayer(graphicLayer()))
        return;
    CLVGraphic::notifyConnectedGraphicsOfChange();
    GraphicViewHost *view = graphicView();
    if (!view || view->holdOnScreenNotice(*this))
        return;
    const std::vector<std::shared_ptr<CLVGraphic>> &crossOverGraphics = view->onScreenCrossOverGraphics();
    if (!crossOverGraphics.empty())
        notifyCrossOversOfChange(*this, crossOverGraphics, visibleBounds());
}

void notifyCrossOversOfChange(const CLVGraphic &changed, std::span<const std::shared_ptr<CLVGraphic>> crossOvers,
                              const Rect &drawn)
{
    // A copy: the graphics told below may refresh the view's list.
    const std::vector<std::shared_ptr<CLVGraphic>> crossOverGraphics(crossOvers.begin(), crossOvers.end());
    const bool placed = changed.graphicDocument() != nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : crossOverGraphics) {
        if (!graphic || graphic.get() == &changed || (placed && changed.comparePaintingOrder(graphic.get()) != -1))
            continue;
        if (!rectsIntersect(drawn, graphic->visibleBounds()))
            continue;
        graphic->invalidateBounds();
        graphic->clearEffects();
    }
}

void CLVBezier::transformGraphic(const CLVAffineTrans &transform)
{
    bezPath_.transform(transform);
}

void CLVBezier::transformAttachedAnnotation(const CLVAffineTrans &transform)
{
    if (!annotation_)
        return;
    const double scale = transform.transformScalar(1);
    // Moves and turns keep every length; only a scale lays the text out again.
    if (std::abs(scale - 1) < 1e-9)
        return;
    annotation_->transformAnnotation(scale);
    invalidateBounds();
}

} // namespace velloran
