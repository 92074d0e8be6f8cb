#include "formats/svg/in/SvgTextFont.h"

#include "formats/pdf/PdfFonts.h"
#include "formats/svg/in/SvgEmbeddedFonts.h"
#include "formats/svg/in/SvgTransforms.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "model/archive/ArchivedFont.h"
#include "model/archive/CLVFontMap.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextLayoutManager.h"


#include <QFontDatabase>

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

QFont svgFontNamed(const QString &family, double size)
{
    QFont font(family);
    font.setPointSizeF(size > 0 ? size : 12.0);
    return font;
}

// Whether the family is installed. Asking fontconfig resolves aliases each time, which costs
// more than laying out a short text, and a drawing names the same few families thousands of
// times: the answers are kept for the life of the program.
bool svgFontFamilyInstalled(const QString &family)
{
    static std::mutex mutex;
    static std::unordered_map<QString, bool> known;
    const std::lock_guard lock(mutex);
    const auto found = known.find(family);
    if (found != known.end())
        return found->second;
    const bool installed = QFontDatabase::hasFamily(family);
    if (known.size() < 4096)
        known.emplace(family, installed);
    return installed;
}

// The installed family fontconfig chooses for a pattern (a generic family such as "serif", or a
// family name), kept for the life of the program like the answers above; empty when it has none.
QString svgFontconfigFamily(const QString &patternText)
{
    static std::mutex mutex;
    static std::unordered_map<QString, QString> known;
    const std::lock_guard lock(mutex);
    if (const auto found = known.find(patternText); found != known.end())
        return found->second;
    const QString family = fontconfigMatchedFamily(patternText);
    if (known.size() < 4096)
        known.emplace(patternText, family);
    return family;
}

// The kinds of family a name that is not installed falls back by.
enum class SvgFontClass { Serif, Sans, Mono, Cursive, Symbol };

// An installed family of the class, as fontconfig chooses it for the class's generic name (the
// symbol class by the name "Symbol", which fontconfig's configuration aliases to the installed
// symbol font); the drawing's own generic names where fontconfig gives nothing.
QString svgInstalledFamilyOfClass(SvgFontClass kind)
{
    struct Generic {
        const char *pattern;
        const char *fallback;
    };
    static constexpr Generic generics[] = {{"serif", "Times"}, {"sans-serif", "Helvetica"}, {"monospace", "Courier"},
                                           {"cursive", "Apple Chancery"}, {"Symbol", "Symbol"}};
    const Generic &generic = generics[static_cast<int>(kind)];
    const QString family = svgFontconfigFamily(QString::fromLatin1(generic.pattern));
    return family.isEmpty() || !svgFontFamilyInstalled(family) ? QString::fromLatin1(generic.fallback) : family;
}

// The family fontconfig's configuration gives for a name it knows as an alias ("Times New Roman",
// "Helvetica", "Arial"), when that family is installed; none for a name it only meets with its
// default families.
std::optional<QString> svgInstalledAliasFamily(const QString &name)
{
    static std::mutex mutex;
    static std::unordered_map<QString, std::optional<QString>> known;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = known.find(name); found != known.end())
            return found->second;
    }
    std::optional<QString> alias = pdfFontconfigAliasFamily(name);
    if (alias && !svgFontFamilyInstalled(*alias))
        alias.reset();
    const std::lock_guard lock(mutex);
    if (known.size() < 4096)
        known.emplace(name, alias);
    return alias;
}

bool svgFontEqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool svgFontContainsNoCase(const QString &text, const char *word)
{
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

const std::string *svgFontProperty(const SvgAttributes &properties, std::string_view name)
{
    const std::string *value = svgAttribute(properties, name);
    return value && *value != "inherit" ? value : nullptr;
}

// The names of a family list: quoted names run to their closing quote, others to the next comma
// (a backslash makes the next character literal); spaces inside and after an unquoted name stay.
std::vector<QString> svgFamilyNames(std::string_view text)
{
    std::vector<QString> names;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ',' || text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        if (i >= text.size())
            break;
        std::string name;
        if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i++];
            const std::size_t end = text.find(quote, i);
            name = std::string(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            while (i < text.size() && text[i] != ',') {
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] != ',')
                    ++i;
                name.push_back(text[i++]);
            }
        }
        names.push_back(QString::fromUtf8(name));
    }
    return names;
}

// Whether the set lets a name be drawn in the file's own glyphs: a row of the name that turns
// embedded glyphs off takes a system font instead.
bool svgMapAllowsEmbedded(CLVFontMapSet *set, const QString &name, double pointSize)
{
    if (!set)
        return true;
    bool useEmbedded = true;
    (void)set->fontWithMappedName(name, FileTypeCode::SVG, FontMapDirection::Import, false, pointSize, &useEmbedded);
    return useEmbedded;
}

// The newest SVG font of the definitions whose face family or id is the first name of the list
// that names one; *matched is that name.
std::shared_ptr<const CLVSVGEmbeddedFont> svgEmbeddedFontForFamilies(std::string_view families,
                                                                     const std::vector<SvgDefinition> *definitions,
                                                                     CLVFontMapSet *set, double pointSize,
                                                                     QString *matched)
{
    if (!definitions)
        return nullptr;
    for (const QString &name : svgFamilyNames(families))
        for (auto entry = definitions->rbegin(); entry != definitions->rend(); ++entry)
            if (auto font = std::dynamic_pointer_cast<const CLVSVGEmbeddedFont>(entry->element))
                if ((font->fontFamily() == name || font->name() == name) && svgMapAllowsEmbedded(set, name, pointSize)) {
                    *matched = name;
                    return font;
                }
    return nullptr;
}

// The definitions' SVG fonts of the family, newest first.
std::vector<std::shared_ptr<const CLVSVGEmbeddedFont>> svgFontsOfFamily(const QString &family,
                                                                        const std::vector<SvgDefinition> *definitions)
{
    std::vector<std::shared_ptr<const CLVSVGEmbeddedFont>> fonts;
    if (!definitions || family.isEmpty())
        return fonts;
    for (auto entry = definitions->rbegin(); entry != definitions->rend(); ++entry)
        if (auto font = std::dynamic_pointer_cast<const CLVSVGEmbeddedFont>(entry->element))
            if (font->fontFamily() == family)
                fonts.push_back(std::move(font));
    return fonts;
}

template <typename Matches>
void svgTakeFirstFont(SvgTextFont &font, const std::vector<std::shared_ptr<const CLVSVGEmbeddedFont>> &fonts,
                      Matches matches)
{
    const auto found = std::find_if(fonts.begin(), fonts.end(), [&](const auto &candidate) { return matches(*candidate); });
    if (found != fonts.end())
        font.embedded = *found;
}

// Among several SVG fonts of one family, the one of the style; one for any style failing that.
void svgChooseFontOfStyle(SvgTextFont &font, std::int32_t style, const std::vector<SvgDefinition> *definitions)
{
    const auto fonts = svgFontsOfFamily(font.embedded->fontFamily(), definitions);
    if (fonts.size() < 2)
        return;
    const auto before = font.embedded;
    svgTakeFirstFont(font, fonts, [style](const CLVSVGEmbeddedFont &f) { return f.faceStyle() == style; });
    if (font.embedded == before)
        svgTakeFirstFont(font, fonts, [](const CLVSVGEmbeddedFont &f) { return f.faceStyle() == 0; });
}

// The plain weight a weight word falls back to: normal for the light ones, bold for the heavy.
std::int32_t svgFallbackWeight(std::int32_t weight)
{
    if (weight == 2 || weight >= 11)
        return 5;
    if (weight == 5)
        return 5;
    return 4;
}

// Among several SVG fonts of one family, the one of the weight (and the style asked for, 0 for
// none); failing that one of the style, then one of the plain weight it falls back to.
void svgChooseFontOfWeight(SvgTextFont &font, std::int32_t weight, std::int32_t style,
                           const std::vector<SvgDefinition> *definitions)
{
    const auto fonts = svgFontsOfFamily(font.embedded->fontFamily(), definitions);
    if (fonts.size() < 2)
        return;
    if (font.embedded->faceWeight() != weight)
        svgTakeFirstFont(font, fonts, [&](const CLVSVGEmbeddedFont &f) {
            return f.faceWeight() == weight && (style == 0 || f.faceStyle() == style);
        });
    if (font.embedded->faceWeight() != weight)
        svgTakeFirstFont(font, fonts, [&](const CLVSVGEmbeddedFont &f) {
            return style == 0 || f.faceStyle() == style || f.faceWeight() == 0;
        });
    const std::int32_t fallback = svgFallbackWeight(weight);
    if (font.embedded->faceWeight() != weight && font.embedded->faceWeight() != fallback)
        svgTakeFirstFont(font, fonts, [fallback](const CLVSVGEmbeddedFont &f) {
            return f.faceWeight() == fallback || f.faceWeight() == 0;
        });
}

} // namespace

// Without a family the text is in the sans-serif family the system has.
SvgTextFont::SvgTextFont() : nativeFont(svgFontNamed(QStringLiteral("sans-serif"), 12.0)) {}

QFont SvgTextFont::textFont() const
{
    if (nativeFont.family() != QLatin1String("sans-serif"))
        return nativeFont;
    QFont font = nativeFont;
    font.setFamily(svgInstalledFamilyOfClass(SvgFontClass::Sans));
    return font;
}

void SvgTextFont::scaleFontSize(double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    nativeFont.setPointSizeF(std::max(0.01, pointSize() * factor));
    scaledByFactor = factor;
}

double SvgTextFont::exScale(double value) const
{
    // An SVG font states no x-height: take the usual proportion of its size.
    if (embedded)
        return value * 0.49 * pointSize();
    // In user units, as the text is laid out: at 72 dots per inch, not the screen's resolution.
    return value * ExactFontMetrics(TextLayoutManager::layoutFont(nativeFont)).xHeight();
}

std::int32_t parseSvgTextAnchor(std::string_view value)
{
    if (value == "start" || value == "left")
        return kSvgAnchorStart;
    if (value == "middle")
        return kSvgAnchorMiddle;
    if (value == "end")
        return kSvgAnchorEnd;
    return -1;
}

std::int32_t parseSvgFontStyle(std::string_view value)
{
    if (value == "normal")
        return 1;
    if (value == "italic")
        return 2;
    if (value == "oblique" || value == "all")
        return 4;
    return -1;
}

std::int32_t parseSvgFontWeight(std::string_view value)
{
    static constexpr std::array<std::string_view, 15> words{"all", "medium", "bolder", "lighter", "normal", "bold", "100", "200",
                                                            "300", "400", "500", "600", "700", "800", "900"};
    for (std::size_t i = 0; i < words.size(); ++i)
        if (value == words[i])
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t parseSvgBaselineShift(std::string_view value)
{
    if (value == "sub")
        return kSvgBaselineSub;
    if (value == "super")
        return kSvgBaselineSuper;
    return kSvgBaselineNormal;
}

SvgFamilyResolution svgResolveFamilyList(std::string_view families, double pointSize, CLVFontMapSet *set)
{
    static const std::array<std::pair<const char *, SvgFontClass>, 5> generics{
        {{"serif", SvgFontClass::Serif}, {"sans-serif", SvgFontClass::Sans}, {"cursive", SvgFontClass::Cursive},
         {"fantasy", SvgFontClass::Cursive}, {"monospace", SvgFontClass::Mono}}};
    SvgFamilyResolution found;
    const auto mapped = [&](const QString &name, bool record, std::uint32_t bits) {
        if (!set)
            return false;
        std::optional<QFont> font =
            set->fontWithMappedName(name, FileTypeCode::SVG, FontMapDirection::Import, record, pointSize);
        if (!font)
            return false;
        found.font = std::move(font);
        found.characterMapName = set->characterMapNameWithMappedName(name, FileTypeCode::SVG);
        found.conversionBits = bits;
        found.externalName = name;
        return true;
    };
    // A symbol font the built-in font maps recode (Symbol, Wingdings, the Mathematica fonts),
    // when the set in use has no row of its own for it.
    const auto builtIn = [&](const QString &name, std::uint32_t bits) {
        const std::optional<CLVFontMapRecord> record = builtInImportRecordForName(name, FileTypeCode::SVG);
        if (!record || !record->characterMapName)
            return false;
        std::optional<QFont> font = record->osxNameFontMap ? installedFontNamed(*record->osxNameFontMap, pointSize)
                                                           : std::nullopt;
        found.font = font ? std::move(font) : svgFontNamed(svgInstalledFamilyOfClass(SvgFontClass::Sans), pointSize);
        found.characterMapName = record->characterMapName;
        found.conversionBits = bits;
        found.externalName = name;
        return true;
    };
    const auto named = [&](const QString &family, const QString &name, std::uint32_t bits) {
        found.font = svgFontNamed(family, pointSize);
        found.conversionBits = bits;
        found.externalName = name;
        return found;
    };
    std::optional<QString> firstUnknown;
    for (const QString &name : svgFamilyNames(families)) {
        const auto generic = std::find_if(generics.begin(), generics.end(),
                                          [&](const auto &entry) { return name == QLatin1String(entry.first); });
        if (generic != generics.end()) {
            if (mapped(name, true, 0x118))
                return found;
            return named(svgInstalledFamilyOfClass(generic->second), name, 0x12A);
        }
        if (mapped(name, false, 0x110) || builtIn(name, 0x110))
            return found;
        if (svgFontFamilyInstalled(name))
            return named(name, name, 0x102);
        if (const std::optional<QString> alias = svgInstalledAliasFamily(name))
            return named(*alias, name, 0x102);
        // Asked again to record it: a name the set does not know becomes a row to complete.
        if (mapped(name, true, 0x114))
            return found;
        if (!firstUnknown)
            firstUnknown = name;
    }
    if (!firstUnknown)
        return found;
    // A name nothing knows: its class guessed from the words in it, and an installed family of
    // that class taken, never a family the system does not have.
    static constexpr std::pair<const char *, SvgFontClass> words[] = {
        {"sans", SvgFontClass::Sans},   {"serif", SvgFontClass::Serif},    {"script", SvgFontClass::Cursive},
        {"mono", SvgFontClass::Mono},   {"symbol", SvgFontClass::Symbol},  {"times", SvgFontClass::Serif},
        {"roman", SvgFontClass::Serif}, {"courier", SvgFontClass::Mono},   {"helvetica", SvgFontClass::Sans},
        {"dingbat", SvgFontClass::Symbol}};
    for (const auto &[word, kind] : words)
        if (svgFontContainsNoCase(*firstUnknown, word))
            return named(svgInstalledFamilyOfClass(kind), *firstUnknown, 0x180);
    return named(svgInstalledFamilyOfClass(SvgFontClass::Sans), *firstUnknown, 0x101);
}

std::optional<QFont> svgFontFromFamilyList(std::string_view families, double pointSize)
{
    return svgResolveFamilyList(families, pointSize).font;
}

CLVFontMapSet *SvgFontMapping::fontMapSet()
{
    if (!set && !loaded_ && !setName.isEmpty())
        set = loadFontMapSetNamed(setName);
    loaded_ = true;
    return set.get();
}

bool parseSvgFontShorthand(std::string_view value, SvgAttributes &properties, CLVError *error)
{
    if (value.size() < 2)
        return true;
    std::size_t position = 0;
    const auto nextToken = [&]() {
        while (position < value.size() && value[position] == ' ')
            ++position;
        std::size_t end = position;
        while (end < value.size() && value[end] != ' ' && value[end] != ';')
            ++end;
        return std::pair{value.substr(position, end - position), std::min(end + 1, value.size())};
    };
    // Plain variables, not a structured binding: the lambda below captures them, which clang 14 refuses for bindings.
    std::string_view token;
    std::size_t after = 0;
    std::tie(token, after) = nextToken();
    const auto take = [&](std::string_view name) {
        setSvgAttribute(properties, name, token);
        position = after;
        std::tie(token, after) = nextToken();
    };
    if (token.size() >= 6 && (token.starts_with("italic") || token.starts_with("oblique") || token.starts_with("normal")))
        take("font-style");
    if (token.size() == 10 && token.starts_with("small-"))
        take("font-variant");
    const bool hundreds = token.size() == 3 && token[0] >= '1' && token[0] <= '9' && token.substr(1) == "00";
    if (hundreds || token == "bold" || token == "lighter" || token == "normal")
        take("font-weight");
    const bool size = !token.empty()
        && ((token[0] >= '0' && token[0] <= '9') || token == "medium" || token.starts_with("x-") || token.starts_with("xx-"));
    if (!size)
        return setSVGTextAnchorError(error);
    take("font-size");
    if (!token.empty() && token[0] >= '0' && token[0] <= '9')
        take("line-height");
    while (position < value.size() && value[position] == ' ')
        ++position;
    const std::string_view family = value.substr(std::min(position, value.size()));
    if (family.size() < 2)
        return setSVGTextAnchorError(error);
    setSvgAttribute(properties, "font-family", family);
    return true;
}

bool processSvgTextFont(SvgTextFont &font, const SvgAttributes &properties, double pixelFactor,
                        const std::vector<SvgDefinition> *definitions, CLVError *error, SvgFontMapping *mapping)
{
    double size = font.pointSize();
    bool sizeGiven = false;
    const std::string *sizeText = svgFontProperty(properties, "font-size");
    bool sizeKeyword = false;
    if (sizeText) {
        static constexpr std::array<std::pair<std::string_view, double>, 7> keywords{
            {{"xx-small", 7}, {"x-small", 9}, {"small", 10}, {"medium", 12}, {"large", 14}, {"x-large", 16}, {"xx-large", 18}}};
        for (const auto &[word, points] : keywords)
            if (svgFontEqualsNoCase(*sizeText, word)) {
                size = points;
                sizeKeyword = true;
            }
        if (svgFontEqualsNoCase(*sizeText, "larger")) {
            size *= 1.4;
            sizeKeyword = true;
        } else if (svgFontEqualsNoCase(*sizeText, "smaller")) {
            size *= 0.7;
            sizeKeyword = true;
        }
        sizeGiven = true;
    }
    if (const std::string *anchor = svgFontProperty(properties, "text-anchor")) {
        const std::int32_t code = parseSvgTextAnchor(*anchor);
        if (code < 0)
            return setSVGTextAnchorError(error);
        font.anchor = code;
    }
    if (const std::string *shift = svgFontProperty(properties, "baseline-shift"))
        font.baseline = parseSvgBaselineShift(*shift);
    if (sizeText && !sizeKeyword) {
        // A size from the font shorthand may carry its line height after a slash.
        const std::string length = sizeText->substr(0, sizeText->find('/'));
        const double reference = size;
        if (!parseSVGLength(&length, &reference, size, error, pixelFactor))
            return false;
    }
    if (!(size > 0) || !std::isfinite(size))
        size = font.pointSize();
    const std::string *families = svgFontProperty(properties, "font-family");
    if (families) {
        if (families->empty())
            return setSVGFontError(error);
        CLVFontMapSet *set = mapping ? mapping->fontMapSet() : nullptr;
        QString embeddedName;
        font.embedded = svgEmbeddedFontForFamilies(*families, definitions, set, size, &embeddedName);
        font.charMapName.reset();
        SvgFamilyResolution found;
        if (font.embedded) {
            found.conversionBits = 0x140;
            found.externalName = embeddedName;
        } else {
            found = svgResolveFamilyList(*families, size, set);
            if (found.font)
                font.nativeFont = *found.font;
            font.charMapName = found.characterMapName;
        }
        font.nativeFont.setPointSizeF(size);
        if (mapping && mapping->makeRecords)
            font.conversionRecord = std::make_shared<const CLVFontConversionRecord>(
                found.externalName.isEmpty() ? std::nullopt : std::optional<QString>(found.externalName),
                font.embedded ? std::nullopt : std::optional<QString>(font.nativeFont.family()), found.conversionBits,
                font.charMapName);
    } else if (sizeGiven && !font.embedded) {
        // Text in an SVG font keeps the font's size unless its family is named again.
        font.nativeFont.setPointSizeF(size);
    }
    std::int32_t style = 0;
    if (const std::string *styleText = svgFontProperty(properties, "font-style")) {
        style = parseSvgFontStyle(*styleText);
        if (style < 0)
            return setSVGFontError(error);
        if (!font.embedded)
            font.nativeFont.setStyle(style == 1 ? QFont::StyleNormal : QFont::StyleItalic);
        else if (families && style != font.embedded->faceStyle())
            svgChooseFontOfStyle(font, style, definitions);
    }
    if (const std::string *weightText = svgFontProperty(properties, "font-weight")) {
        const std::int32_t code = parseSvgFontWeight(*weightText);
        if (code < 0 || (code == 0 && !font.embedded))
            return setSVGFontError(error);
        if (!font.embedded) {
            const bool bold = code == 2 || code == 5 || code >= 12;
            font.nativeFont.setWeight(bold ? QFont::Bold : QFont::Normal);
        } else if (families && code != 0 && code != font.embedded->faceWeight()) {
            svgChooseFontOfWeight(font, code, style, definitions);
        }
    }
    return true;
}

} // namespace velloran
