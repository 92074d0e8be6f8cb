// The style's colours at drawing time and under the palette's one-component colour changes.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorChangeRecord.h"
#include "attributes/ColorPropertyList.h"
#include "platform/GraphicsContext.h"

namespace velloran {

void CLVGraphicStyle::applyFillColor(GraphicsContext &context) const
{
    // drawsFill_ is not consulted here or in applyLineColor: whether a fill or line is painted at
    // all is for the caller to decide beforehand.
    if (fillColor_)
        context.setColor(graphicsColorFromColor(*fillColor_));
}

void CLVGraphicStyle::applyLineColor(GraphicsContext &context) const
{
    if (lineColor_)
        context.setColor(graphicsColorFromColor(*lineColor_));
}

std::optional<PlistDictionary> CLVMutableGraphicStyle::fillColorComponentCheck() const
{
    return propertyListFromColor(fillColor_);
}

std::optional<PlistDictionary> CLVMutableGraphicStyle::lineColorComponentCheck() const
{
    return propertyListFromColor(lineColor_);
}

void CLVMutableGraphicStyle::setFillColorComponentCheck(const PlistDictionary &record)
{
    // The optional itself is handed over, not a colour taken out of it, so a style without a fill
    // colour reaches the helper too and is not filtered out here.
    applyColorChangeDictionary(record, fillColor_);
}

void CLVMutableGraphicStyle::setLineColorComponentCheck(const PlistDictionary &record)
{
    applyColorChangeDictionary(record, lineColor_);
}

} // namespace velloran
