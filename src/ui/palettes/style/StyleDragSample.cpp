// The picture dragged from the style palette's library drag icon: a sample rounded rectangle in
// the style the palette shows, faded.
#include "ui/palettes/style/CLVStylePanel.h"

#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "ui/palettes/PaletteDragSample.h"

namespace velloran {

QImage CLVStylePanel::propertyDraggingImage() const
{
    const std::shared_ptr<const CLVGraphicStyle> &style = panelTarget_ ? panelTarget_ : userDefaultGraphicStyle();
    return paletteDragSampleImage([&style](CLVRadiusRectangle &sample) {
        if (!style)
            return false;
        sample.setGraphicStyle(style);
        return true;
    });
}

} // namespace velloran
