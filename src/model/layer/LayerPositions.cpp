#include "model/layer/LayerPositions_p.h"

#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

Index layerPositionOfGraphic(const CLVLayer &layer, const CLVGraphic *graphic)
{
    const auto &graphics = layer.graphics();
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
