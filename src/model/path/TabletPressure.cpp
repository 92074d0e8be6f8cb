/*
 * Gives a graphic a copy of its style whose line width follows the pen's pressure.
 */
#include "model/path/BezierCreationHost.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

void applyTabletPressure(CLVGraphic &graphic, CreationTablet *tablet, double pressure)
{
    // Without a tablet, or at a pressure of 0, 1 or NaN, the graphic keeps its style.
    if (!tablet || !(pressure > 0 && pressure < 1))
        return;
    auto style = graphic.graphicStyle() ? std::make_shared<CLVMutableGraphicStyle>(*graphic.graphicStyle())
                                        : std::make_shared<CLVMutableGraphicStyle>();
    style->setLineWidth(tablet->lineWidthWithPressure(pressure));
    graphic.setGraphicStyle(std::move(style));
}

} // namespace velloran
