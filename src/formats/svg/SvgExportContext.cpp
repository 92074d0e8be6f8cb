#include "formats/svg/SvgExportContext.h"

namespace velloran {

namespace {

SvgExportContext *&runningSvgExport()
{
    static SvgExportContext *context = nullptr;
    return context;
}

} // namespace

SvgExportContext *currentSvgExport()
{
    return runningSvgExport();
}

SvgExportScope::SvgExportScope(const SvgExportOptions &options)
{
    if (runningSvgExport())
        return;
    context_.options = options;
    context_.writeOptions.tidyFormatting = options.tidyFormatting;
    context_.writeOptions.domIDs = options.domIds;
    runningSvgExport() = &context_;
    began_ = true;
}

SvgExportScope::~SvgExportScope()
{
    if (began_)
        runningSvgExport() = nullptr;
}

bool svgProfileIsTiny(SvgProfile profile)
{
    return profile == SvgProfile::Tiny11 || profile == SvgProfile::Tiny11Plus || profile == SvgProfile::Tiny12;
}

bool svgProfileWritesOpacity(SvgProfile profile)
{
    return profile == SvgProfile::Svg10 || profile == SvgProfile::Svg11 || profile == SvgProfile::Basic11;
}

bool svgProfileWritesFilters(SvgProfile profile)
{
    return !svgProfileIsTiny(profile) && profile != SvgProfile::Basic11;
}

} // namespace velloran
