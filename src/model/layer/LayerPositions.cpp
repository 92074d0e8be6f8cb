#include "model/layer/LayerPositions_p.h"

#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

Index layerPositionOfGraphic(const CLVLayer &layer, const CLVGraphic *graphic)
{
    const auto &graphics = layer.graphics();
    // The recorded index is right but for a layer gone out of step: looking there first keeps a
    // run of removals or moves from walking the whole list for each graphic.
    if (graphic) {
        const Index recorded = graphic->graphicLayerIndex();
        if (recorded >= 0 && recorded < Index(graphics.size()) && graphics[std::size_t(recorded)].get() == graphic)
            return recorded;
    }
    const auto found = std::find_if(graphics.begin(), graphics.end(), [graphic](const auto &g) { return g.get() == graphic; });
    return found == graphics.end() ? kNotFound : Index(found - graphics.begin());
}

void layerRenumberGraphics(CLVLayer &layer)
{
    const auto &graphics = layer.graphics();
    for (std::size_t i = 0; i < graphics.size(); ++i)
        graphics[i]->setGraphicLayerIndex(Index(i));
}

} // namespace velloran
