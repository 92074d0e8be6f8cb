/*
 * Resolves tag strings to graphics through hash indexes built on first need: the layer's index is
 * asked first, and the document's is built only after a miss there. The indexes hold raw pointers
 * and are not refreshed, so graphics must stay alive and keep their tag strings while a step is in
 * use.
 */
#include "model/layer/ConnectorLinkStep.h"

#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

// The first graphic to claim a tag string keeps it, because emplace leaves an existing key alone.
GraphicTagStringIndex::GraphicTagStringIndex(const CLVGraphic::GraphicList &graphics)
{
    CLVGraphic::GraphicList individual;
    individual.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // A group answers its own tag before its members', as a search of the group does.
        if (!graphic->graphicTagString().isEmpty())
            byTagString_.emplace(graphic->graphicTagString(), graphic.get());
        individual.clear();
        graphic->addIndividualGraphicsToMutableArray(individual);
        for (const std::shared_ptr<CLVGraphic> &member : individual) {
            if (!member->graphicTagString().isEmpty())
                byTagString_.emplace(member->graphicTagString(), member.get());
        }
    }
}

CLVGraphic *GraphicTagStringIndex::graphicWithTagString(QStringView tagString) const
{
    if (tagString.isEmpty())
        return nullptr;
    const auto found = byTagString_.find(tagString.toString());
    return found == byTagString_.end() ? nullptr : found->second;
}

CLVGraphic *ConnectorLinkStep::graphicWithTagString(const CLVLayer &layer, QStringView tagString)
{
    if (tagString.isEmpty())
        return nullptr;
    // One layer index is kept at a time, so callers should finish a layer before the next:
    // alternating between two rebuilds it at each switch.
    if (indexedLayer_ != &layer || !layerIndex_) {
        layerIndex_.emplace(layer.graphics());
        indexedLayer_ = &layer;
    }
    if (CLVGraphic *found = layerIndex_->graphicWithTagString(tagString))
        return found;
    if (!document_)
        return nullptr;
    if (!documentIndex_)
        documentIndex_.emplace(documentContextOf(document_)->graphicsForAllInstanciatedLayersIncludeGuides(true));
    return documentIndex_->graphicWithTagString(tagString);
}

} // namespace velloran
