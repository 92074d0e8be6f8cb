/*
 * Sets up an export's context from its options and tells, from the profile alone, which SVG
 * features the export may write.
 */
#include "formats/svg/SvgExportContext.h"

namespace velloran {

SvgExportContext::SvgExportContext(const SvgExportOptions &exportOptions)
    : options(exportOptions)
{
    // options is declared before writeOptions and is already filled here; a later change to
    // options does not reach writeOptions.
    writeOptions.tidyFormatting = options.tidyFormatting;
    writeOptions.domIDs = options.domIds;
}

bool svgProfileIsTiny(SvgProfile profile)
{
    return profile == SvgProfile::Tiny11 || profile == SvgProfile::Tiny11Plus || profile == SvgProfile::Tiny12;
}

bool svgProfileWritesOpacity(SvgProfile profile)
{
    return profile == SvgProfile::Svg10 || profile == SvgProfile::Svg11 || profile == SvgProfile::Basic11;
}

// Basic11 writes opacity but no filters, so only Svg10 and Svg11 pass.
bool svgProfileWritesFilters(SvgProfile profile)
{
    return !svgProfileIsTiny(profile) && profile != SvgProfile::Basic11;
}

} // namespace velloran
