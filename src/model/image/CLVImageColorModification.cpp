/*
 * Reduces a colour modification to four plain values and recolours pictures through them.
 */
#include "model/image/CLVImageColorModification.h"

#include "model/graphic/CLVColorModification.h"

namespace velloran {

ImageColorModificationValues imageColorModificationValues(const CLVColorModification &colorModification)
{
    // Filled by position: tint fraction and opacity, if swapped, would still compile.
    return {colorModification.onColorMod(), colorModification.tintFractionColorMod(),
            colorModification.tintColorColorMod(), colorModification.opacityColorMod()};
}

QImage applyColorModification(const QImage &image, const CLVColorModification &colorModification)
{
    // The values type selects the bitmap arithmetic's overload, so this does not recurse.
    return applyColorModification(image, imageColorModificationValues(colorModification));
}

} // namespace velloran
