// The picture dragged from the hatch palette's library drag icon: a sample rounded rectangle
// carrying the hatch the palette shows, faded.
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "ui/palettes/PaletteDragSample.h"

namespace velloran {

QImage CLVHatchPanel::propertyDraggingImage() const
{
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    return paletteDragSampleImage([&hatch](CLVRadiusRectangle &sample) {
        if (!hatch)
            return false;
        sample.setGraphicHatch(hatch);
        return true;
    });
}

} // namespace velloran
