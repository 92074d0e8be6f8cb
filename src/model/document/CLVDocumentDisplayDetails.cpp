// The drawing's display details kept in step with the units it is measured in.
#include "model/document/CLVDocument.h"

#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"

namespace velloran {

void CLVDocument::checkDisplayDetailsSettings()
{
    if (const CLVLayer *layer = activeLayer())
        displayDetails_->makeConsistentWithUnits(layer->clvScale().units());
}

} // namespace velloran
