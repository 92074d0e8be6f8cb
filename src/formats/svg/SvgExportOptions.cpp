#include "formats/svg/SvgExportOptions.h"

#include <array>
#include <utility>

namespace velloran {

namespace {

constexpr std::array<std::pair<SvgProfile, const char *>, 6> kSvgProfileTitles = {{
    {SvgProfile::Svg10, "SVG 1.0"},
    {SvgProfile::Svg11, "SVG 1.1"},
    {SvgProfile::Tiny11, "SVG Tiny 1.1"},
    {SvgProfile::Tiny11Plus, "SVG Tiny 1.1+"},
    {SvgProfile::Basic11, "SVG Basic 1.1"},
    {SvgProfile::Tiny12, "SVG Tiny 1.2"},
}};
constexpr std::array<std::pair<SvgFontMode, const char *>, 2> kSvgFontModeTitles = {{
    {SvgFontMode::Svg, "SVG"},
    {SvgFontMode::Outline, "Outline"},
}};
constexpr std::array<std::pair<SvgGlyphSet, const char *>, 7> kSvgGlyphSetTitles = {{
    {SvgGlyphSet::SystemFont, "System Font"},
    {SvgGlyphSet::OnlyGlyphsUsed, "Only Glyphs Used"},
    {SvgGlyphSet::CommonEnglish, "Common English"},
    {SvgGlyphSet::CommonEnglishAndGlyphsUsed, "Common English & Glyphs Used"},
    {SvgGlyphSet::CommonRoman, "Common Roman"},
    {SvgGlyphSet::CommonRomanAndGlyphsUsed, "Common Roman and Glyphs Used"},
    {SvgGlyphSet::All, "All (file size may be large)"},
}};

template <typename Code, std::size_t N>
Code svgCodeFromTitle(const std::array<std::pair<Code, const char *>, N> &titles, const QString &title, Code fallback)
{
    for (const auto &[code, text] : titles) {
        if (title == QLatin1String(text))
            return code;
    }
    return fallback;
}

bool svgOptionYes(const PlistDictionary &parameters, const char *key)
{
    const PlistValue &value = parameters.value(QString::fromLatin1(key));
    return value.isString() && value.toString() == QLatin1String("YES");
}

} // namespace

SvgProfile svgProfileFromString(const QString &title)
{
    return svgCodeFromTitle(kSvgProfileTitles, title, SvgProfile::Svg11);
}

SvgFontMode svgFontModeFromString(const QString &title)
{
    return svgCodeFromTitle(kSvgFontModeTitles, title, SvgFontMode::Svg);
}

SvgGlyphSet svgGlyphSetFromString(const QString &title)
{
    return svgCodeFromTitle(kSvgGlyphSetTitles, title, SvgGlyphSet::SystemFont);
}

SvgExportOptions &svgExportOptions()
{
    static SvgExportOptions options;
    return options;
}

void loadSVGExportDefaults(const PlistDictionary &applicationStates)
{
    SvgExportOptions options;
    const PlistValue &stored = applicationStates.value(QStringLiteral("ExportParameters.Calvorn"));
    if (stored.isDictionary()) {
        const PlistDictionary &parameters = stored.toDictionary();
        options.tidyFormatting = svgOptionYes(parameters, "SVGTidyFormatting");
        options.embedImages = svgOptionYes(parameters, "SVGEmbedImages");
        options.domIds = svgOptionYes(parameters, "SVGDOMIds");
        const auto title = [&parameters](const char *key) { return parameters.value(QString::fromLatin1(key)).toString(); };
        options.profile = svgProfileFromString(title("SVGProfile"));
        options.glyphs = svgGlyphSetFromString(title("SVGGlyphs"));
        options.fontMode = svgFontModeFromString(title("SVGFont"));
    }
    const PlistValue &pixelSize = applicationStates.value(QStringLiteral("SVGPixelSize"));
    // Stored by name ("90 Pixels Per Inch"): its leading number decides.
    const QString pixels = pixelSize.isString() ? pixelSize.toString().trimmed().section(QLatin1Char(' '), 0, 0) : QString();
    if (pixels == QLatin1String("90"))
        options.pixelScale = 0.8;
    else if (pixels == QLatin1String("96"))
        options.pixelScale = 0.75;
    svgExportOptions() = options;
}

} // namespace velloran
