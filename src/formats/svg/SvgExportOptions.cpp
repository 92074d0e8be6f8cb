#include "formats/svg/SvgExportOptions.h"

#include "formats/export/CLVExport.h"

namespace velloran {

SvgProfile svgProfileFromString(const QString &title)
{
    return SvgProfile(svgProfileFromTitle(title));
}

SvgFontMode svgFontModeFromString(const QString &title)
{
    return SvgFontMode(svgFontModeFromTitle(title, false));
}

SvgGlyphSet svgGlyphSetFromString(const QString &title)
{
    return SvgGlyphSet(svgGlyphSetFromTitle(title, false));
}

SvgExportOptions svgExportOptionsFromExport(const CLVExport &options, double pixelScale)
{
    SvgExportOptions svg;
    svg.tidyFormatting = options.tidyFormatting();
    svg.embedImages = options.svgEmbedImages();
    svg.domIds = options.svgDOMIds();
    svg.overwriteImages = options.svgOverwriteImages();
    svg.pngInterlace = options.pngInterlace();
    svg.profile = SvgProfile(options.svgProfile());
    svg.glyphs = SvgGlyphSet(options.svgGlyphs());
    svg.fontMode = SvgFontMode(options.svgFont());
    svg.pixelScale = pixelScale;
    return svg;
}

SvgExportOptions &svgExportOptions()
{
    static SvgExportOptions options;
    return options;
}

void loadSVGExportDefaults(const PlistDictionary &applicationStates)
{
    // The stored export parameters read as the export options read them, over the factory values.
    CLVExport options;
    const PlistValue &stored = applicationStates.value(QStringLiteral("ExportParameters.Calvorn"));
    if (stored.isDictionary())
        options.loadPropertyListRepresentation(stored.toDictionary());
    const PlistValue &pixelSize = applicationStates.value(QStringLiteral("SVGPixelSize"));
    // Stored by name ("90 Pixels Per Inch"): its leading number decides.
    const QString pixels = pixelSize.isString() ? pixelSize.toString().trimmed().section(QLatin1Char(' '), 0, 0) : QString();
    double pixelScale = 1;
    if (pixels == QLatin1String("90"))
        pixelScale = 0.8;
    else if (pixels == QLatin1String("96"))
        pixelScale = 0.75;
    svgExportOptions() = svgExportOptionsFromExport(options, pixelScale);
}

} // namespace velloran
