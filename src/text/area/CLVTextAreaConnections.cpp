/*
 * Ties a text area to the shape that contains it, through a weak pointer and the shape's tag
 * string, which are set, replaced and cleared together. While the pointer locks, bounds come from
 * the shape and the area's own moves are ignored; once the shape is gone, the area behaves as a
 * plain graphic again. The tag string allows the shape to be found again in a layer by
 * registerTextAreaWithLayer.
 */
#include "text/area/CLVTextArea.h"

#include "text/kinds/CenterTextLayout.h"

#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

void CLVTextArea::registerConnectionToGraphic(CLVGraphic &graphic)
{
    containingGraphic_ = graphic.weak_from_this();
    containingGraphicTagString_ = graphic.graphicTagString();
}

void CLVTextArea::unRegisterConnectionToGraphic(CLVGraphic &)
{
    containingGraphic_.reset();
    containingGraphicTagString_.clear();
}

void CLVTextArea::registerTextAreaWithLayer(CLVLayer *layer)
{
    if (layer == nullptr || containingGraphicTagString_.isEmpty())
        return;
    CLVGraphic *container = layer->layerGraphicWithTagString(containingGraphicTagString_);
    if (container == nullptr)
        return;
    const std::shared_ptr<CLVGraphic> shared = container->weak_from_this().lock();
    if (!shared)
        return;
    // The area must already be owned by a shared_ptr here, as shared_from_this requires.
    shared->registerConnectionFromGraphic(shared_from_this());
    containingGraphic_ = shared;
    containingGraphicTagString_ = shared->graphicTagString();
}

void CLVTextArea::removeConnections()
{
    // Tells the shape to let go but does not itself clear the pointer or the tag string;
    // deleteConnections clears both without telling the shape.
    CLVGraphic::removeConnections();
    if (const std::shared_ptr<CLVGraphic> container = containingGraphic_.lock())
        container->unRegisterConnectionFromGraphic(*this);
}

void CLVTextArea::deleteConnections()
{
    CLVGraphic::deleteConnections();
    containingGraphic_.reset();
    containingGraphicTagString_.clear();
}

void CLVTextArea::cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings)
{
    // With the tag "7" and valid tags "3" and "5" the link is dropped; with "7" among them it
    // stays.
    if (!containingGraphicTagString_.isEmpty() &&
        std::find(validTagStrings.begin(), validTagStrings.end(), containingGraphicTagString_) == validTagStrings.end()) {
        containingGraphic_.reset();
        containingGraphicTagString_.clear();
    }
    CLVGraphic::cleanDanglineConnectionsWithValidTagStrings(validTagStrings);
}

bool CLVTextArea::requiresConnectionCheck() const
{
    return CLVGraphic::requiresConnectionCheck() || !containingGraphicTagString_.isEmpty();
}

void CLVTextArea::changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag,
                                                const QString &newTagString,
                                                const std::shared_ptr<CLVGraphic> &newGraphic)
{
    // The test for an empty tag keeps an unconnected area from matching an empty old tag.
    if (!containingGraphicTagString_.isEmpty() && containingGraphicTagString_ == oldTagString) {
        containingGraphic_ = newGraphic;
        containingGraphicTagString_ = newTagString;
    }
    CLVGraphic::changeReferencesWithTagString(oldTagString, newTag, newTagString, newGraphic);
}

Rect CLVTextArea::hiddenBounds()
{
    if (const std::shared_ptr<CLVGraphic> container = containingGraphic_.lock()) {
        if (isCenterText())
            return centerTextBoundsInShape(*this, container->hiddenBounds());
        return container->hiddenBounds();
    }
    return CLVGraphic::hiddenBounds();
}

void CLVTextArea::moveBy(double dx, double dy)
{
    // Contained text takes its place from the shape's bounds, so it follows the shape without
    // being moved itself.
    if (containingGraphic_.lock())
        return;
    CLVGraphic::moveBy(dx, dy);
}

void CLVTextArea::didMoveWithVector(double dx, double dy)
{
    if (containingGraphic_.lock())
        return;
    CLVGraphic::didMoveWithVector(dx, dy);
}

} // namespace velloran
