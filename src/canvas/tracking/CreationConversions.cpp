#include "canvas/tracking/CreationConversions.h"

namespace velloran {

std::optional<QStringView> creationConversionClassName(QStringView className, Index elementCount)
{
    // A two-point polyline is a line, and a line that grew a third element a polyline; freehand
    // kinds with nothing to smooth become plain paths, a pencil stroke always does, and a brush
    // stroke keeps its continuity as a continuous path.
    if (className == u"CLVPath")
        return elementCount == 2 ? std::optional<QStringView>(u"CLVLine") : std::nullopt;
    if (className == u"CLVLine")
        return elementCount >= 3 ? std::optional<QStringView>(u"CLVPath") : std::nullopt;
    if (className == u"CLVContinuousBezier")
        return elementCount <= 2 ? std::optional<QStringView>(u"CLVBezier") : std::nullopt;
    if (className == u"CLVPencilBez")
        return u"CLVBezier";
    if (className == u"CLVBrushBez")
        return elementCount <= 2 ? u"CLVBezier" : u"CLVContinuousBezier";
    return std::nullopt;
}

} // namespace velloran
