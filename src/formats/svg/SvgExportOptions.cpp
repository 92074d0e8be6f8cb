/*
 * Keeps one set of options for the whole run; callers change it in place through the reference.
 */
#include "formats/svg/SvgExportOptions.h"

namespace velloran {

SvgExportOptions &svgExportOptions()
{
    static SvgExportOptions options;
    return options;
}

} // namespace velloran
