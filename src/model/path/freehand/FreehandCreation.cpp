/*
 * Scales a stroke's fit limit by zoom, leaving it unchanged at 1 % or below.
 */
#include "model/path/freehand/FreehandCreation.h"

namespace velloran {

double freehandFitLimit(double fitValue, bool dynamic, double zoomPercent)
{
    if (dynamic && zoomPercent > 1.0)
        return fitValue / (zoomPercent * 0.01);
    return fitValue;
}

} // namespace velloran
