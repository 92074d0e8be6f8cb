#include "model/path/periphery/PathTextExportHost.h"

#include "foundation/FormattedNumber.h"
#include "model/document/CLVFineScale.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"

namespace velloran {

namespace {

// A length in the units, with the decimals those units are shown with.
QString pathExportLengthText(double value, const CLVUnits &units)
{
    NumberFormatter formatter;
    CLVUnits::updateFormatter(formatter, static_cast<int>(CLVFineScale::defaultPrecisionWithUnits(units)));
    return formattedNumberString(formatter, value);
}

// The drawing's own display formats measure the position; a graphic in no drawing writes the
// scale position with the decimals its units are shown with, and one in no layer the coordinate.
std::optional<QString> pathExportPositionText(double position, const CLVGraphic &graphic, bool horizontal)
{
    if (!std::isfinite(position))
        return std::nullopt;
    const CLVLayer *layer = graphic.graphicLayer();
    if (!layer)
        return pathExportLengthText(position, CLVUnits::points());
    if (CLVDocument *document = layer->layerDocument()) {
        const double native = horizontal ? layer->xNativePositionFromXScreenPosition(position)
                                         : layer->yNativePositionFromYScreenPosition(position);
        if (!std::isfinite(layer->docLengthFromNativeLength(native)))
            return std::nullopt;
        CLVDisplayDetails &details = editContextOf(document)->displayDetails();
        return horizontal ? details.across(position, *layer) : details.down(position, *layer);
    }
    const CLVScale &scale = layer->clvScale();
    const Point measured = scale.scalePositionFromNativePosition(horizontal ? Point{position, scale.origin().y}
                                                                            : Point{scale.origin().x, position});
    const double value = horizontal ? measured.x : measured.y;
    if (!std::isfinite(value))
        return std::nullopt;
    return pathExportLengthText(value, scale.units());
}

} // namespace

std::optional<QString> PathTextExportHost::across(double x, const CLVGraphic &graphic) const
{
    return pathExportPositionText(x, graphic, true);
}

std::optional<QString> PathTextExportHost::down(double y, const CLVGraphic &graphic) const
{
    return pathExportPositionText(y, graphic, false);
}

QString PathTextExportHost::textTableSeparatorString() const
{
    return QStringLiteral("\t");
}

} // namespace velloran
