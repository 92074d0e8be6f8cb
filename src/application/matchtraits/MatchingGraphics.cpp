// The graphics that Apply selects: the visible layers' individual graphics filtered against the
// lead graphic.
#include "application/matchtraits/CLVMatchTrait.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

// The result starts with the lead, followed by its matches. It is empty, without even the lead,
// when there is no lead, no visible layer or no match.
std::vector<std::shared_ptr<CLVGraphic>> matchingGraphicsOfDocument(const CLVMatchTrait &tree,
                                                                    const CLVDocument &document,
                                                                    const std::shared_ptr<CLVGraphic> &lead)
{
    if (!lead)
        return {};
    std::vector<CLVLayer *> layers;
    document.loadVisibleLayers(&layers);
    if (layers.empty())
        return {};
    CLVMatchTrait::GraphicList candidates;
    for (const CLVLayer *layer : layers) {
        if (!layer)
            continue;
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (graphic)
                graphic->addIndividualMatchGraphicsToMutableArray(candidates);
        }
    }
    // With fewer than two candidates there is nothing to set against the lead.
    if (candidates.size() < 2)
        return {};
    // The lead is found by its tag and taken out, as it would otherwise match itself and appear
    // twice once it is put in front below.
    const std::uint32_t leadTag = lead->graphicTag();
    const auto leadCandidate = std::find_if(candidates.begin(), candidates.end(), [leadTag](const auto &graphic) {
        return graphic && graphic->graphicTag() == leadTag;
    });
    if (leadCandidate != candidates.end())
        candidates.erase(leadCandidate);
    // The list is narrowed in place, so what remains afterwards are the matches.
    tree.matchTraits(*lead, candidates);
    if (candidates.empty())
        return {};
    candidates.insert(candidates.begin(), lead);
    return candidates;
}

} // namespace velloran
