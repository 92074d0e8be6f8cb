// Graphics that arrive from another drawing (a paste, a drop, a library item) carry the drawing
// scale of their source. The layer brings them into its own scale so that they keep their
// real-world sizes, their axis directions and their place relative to the measuring origin.
#include "model/layer/CLVLayer.h"

#include "foundation/CLVAffineTrans.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Factors closer than this (relative to their sum) are the same scale; a layer factor at or
// below it cannot be divided by.
constexpr double kScaleMatchFactorTolerance = 0.0000000001;
// Origins that differ by no more than this, in points, are the same place.
constexpr double kScaleMatchOriginTolerance = 1;

enum ScaleMatchFlip : int { kScaleMatchFlipX = 1, kScaleMatchFlipY = 2 };

} // namespace

void CLVLayer::applyScaleWithTransform(const AffineTransform &transform, CLVGraphic &graphic)
{
    const Point origin = scale_.origin();
    AffineTransform composed = AffineTransform::translation(-origin.x, -origin.y);
    composed.append(transform);
    composed.append(AffineTransform::translation(origin.x, origin.y));
    // Graphics being built (perhaps on a loading thread) are not shown and nobody is told: the
    // canvas, the inspector and the notification centre belong to the main thread.
    if (buildingGraphics_) {
        graphic.transformGraphicAndGradientFill(CLVAffineTrans(composed));
        graphic.invalidateBounds();
        graphic.clearEffects();
        return;
    }
    if (GraphicViewHost *view = graphic.graphicView())
        view->invalidateGraphic(graphic);
    graphic.transformGraphicAndGradientFill(CLVAffineTrans(composed));
    graphic.didChange();
}

void CLVLayer::matchScaleGraphic(CLVGraphic &graphic)
{
    (void)matchScaleGraphicSteps(graphic, false);
}

std::shared_ptr<CLVGraphic> CLVLayer::matchScaleGraphicAllowSwap(std::shared_ptr<CLVGraphic> graphic)
{
    if (!graphic)
        return nullptr;
    return matchScaleGraphicSteps(*graphic, true);
}

std::shared_ptr<CLVGraphic> CLVLayer::matchScaleGraphicSteps(CLVGraphic &arriving, bool allowSwap)
{
    std::shared_ptr<CLVGraphic> graphic = arriving.shared_from_this();
    const std::optional<PlistDictionary> &travelingDictionary = graphic->travelingScaleDictionary();
    if (!travelingDictionary)
        return graphic;
    CLVScale traveling;
    traveling.loadPropertyListRepresentation(*travelingDictionary);

    const double layerFactor = scale_.scaleScale();
    const double travelingFactor = traveling.scaleScale();
    if (std::abs(layerFactor - travelingFactor) > (layerFactor + travelingFactor) * kScaleMatchFactorTolerance
        && std::abs(layerFactor) > kScaleMatchFactorTolerance) {
        const double factor = travelingFactor / layerFactor;
        if (std::isfinite(factor))
            applyScaleWithTransform(AffineTransform::scaling(factor, factor), *graphic);
    }

    // Text reads the same way whatever the axes do, so text areas are never mirrored.
    const bool mirrors = roleOf<TextAreaRole>(graphic.get()) == nullptr;
    const auto mirror = [&](int flipSpec, const AffineTransform &transform) {
        if (allowSwap && graphic->acceptsFlipWithFlipSpec(flipSpec)) {
            if (std::shared_ptr<CLVGraphic> flipped = graphic->flipWithFlipSpec(flipSpec)) {
                if (flipped == graphic)
                    return;
                if (replaceGraphic(*graphic, flipped)) {
                    graphic = std::move(flipped);
                    return;
                }
            }
        }
        applyScaleWithTransform(transform, *graphic);
    };
    if (mirrors && traveling.plusToRight() != scale_.plusToRight())
        mirror(kScaleMatchFlipX, AffineTransform::scaling(-1, 1));
    if (mirrors && traveling.plusDown() != scale_.plusDown())
        mirror(kScaleMatchFlipY, AffineTransform::scaling(1, -1));

    const double dx = scale_.origin().x - traveling.origin().x;
    const double dy = scale_.origin().y - traveling.origin().y;
    if (std::abs(dx) > kScaleMatchOriginTolerance || std::abs(dy) > kScaleMatchOriginTolerance)
        applyScaleWithTransform(AffineTransform::translation(dx, dy), *graphic);
    return graphic;
}

// The replacement takes the old graphic's place, identity and back references; false when the
// old graphic is not listed in this layer.
bool CLVLayer::replaceGraphic(CLVGraphic &old, const std::shared_ptr<CLVGraphic> &replacement)
{
    const auto found = std::find_if(graphics_.begin(), graphics_.end(), [&old](const auto &g) { return g.get() == &old; });
    if (found == graphics_.end())
        return false;
    const Index index = Index(found - graphics_.begin());
    // The identity first: placing it in the document tells the document's tag index its tag.
    replacement->setGraphicTag(old.graphicTag());
    replacement->setGraphicTagString(old.graphicTagString());
    replacement->setGraphicDocument(document_);
    replacement->setGraphicLayer(this);
    replacement->setGraphicLayerIndex(index);
    std::shared_ptr<CLVGraphic> held = std::move(*found);
    *found = replacement;
    held->setGraphicLayer(nullptr);
    held->setGraphicLayerIndex(kNotFound);
    markGraphicsChanged();
    return true;
}

} // namespace velloran
