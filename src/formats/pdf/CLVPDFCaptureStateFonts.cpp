// "Tf": PDF font dictionaries turned into an installed font, a character map name, a string
// encoding and a ToUnicode table.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfFonts.h"
#include "formats/pdf/PdfToUnicode.h"
#include "foundation/StringEncodings.h"
#include "model/archive/CLVFontMap.h"
#include "model/archive/FileTypes.h"

#include <cmath>

namespace velloran {

namespace {

// The font maps are asked at this size for a name's font; only the name of the answer is used.
constexpr double kPdfFontMapProbeSize = 1.0;
// A ToUnicode CMap longer than this is not read (real ones are a few kilobytes).
constexpr std::int64_t kPdfToUnicodeMaxBytes = 16 * 1024 * 1024;
// Font sizes are kept within what the text system draws.
constexpr double kPdfSmallestFontSize = 0.01;
constexpr double kPdfLargestFontSize = 1000.0;

double pdfFontSize(double size)
{
    if (!std::isfinite(size))
        return 12.0;
    return std::clamp(std::fabs(size), kPdfSmallestFontSize, kPdfLargestFontSize);
}

QFont pdfSizedFont(QFont font, double size)
{
    font.setPointSizeF(pdfFontSize(size));
    return font;
}

std::optional<QString> pdfNameText(const PdfObject &object)
{
    const std::optional<QByteArray> name = object.name();
    if (!name)
        return std::nullopt;
    return decodeWithStringEncoding(*name, kStringEncodingMacRoman);
}

} // namespace

bool CLVPDFCaptureState::setFontWithDictionary(const PdfObject &font, double size, PdfCaptureContext &context)
{
    const PdfObject subtype = font.value("Subtype");
    if (subtype.isName()) {
        const bool found = subtype.isNamed("Type0") ? setType0FontWithDictionary(font, size, context)
                                                    : setTrueTypeFontWithDictionary(font, size, context);
        if (found)
            return true;
    }
    // The current font stays, at the new size.
    m_font = pdfSizedFont(m_font, size);
    return false;
}

std::optional<QFont> CLVPDFCaptureState::fuzzyPickFontWithName(const QString &name, double size,
                                                               std::optional<QString> *charMapName) const
{
    const PdfFontCandidates candidates = pdfFontCandidates(name);
    const std::optional<PdfInstalledCandidate> installed = pdfInstalledFontCandidate(candidates, &pdfFontNameIsInstalled);
    if (!installed) {
        // No installed font has any of the names: the family fontconfig's aliases put in its
        // place (Helvetica's, Times's and the old URW names' successors), with the weight and
        // slant the name states.
        if (const std::optional<QString> alias = pdfFontconfigAliasFamily(pdfFontFamilyPart(name))) {
            if (std::optional<QFont> font = pdfInstalledFont(*alias, pdfFontSize(size)))
                return pdfFontWithNameStyle(*font, name);
        }
        return std::nullopt;
    }
    // The user's import map may put another installed font in its place.
    if (const std::shared_ptr<CLVFontMapSet> &maps = m_settings.fontMapSet) {
        std::optional<QString> shortened = installed->step >= 2 ? std::optional<QString>(installed->name) : std::nullopt;
        if (!shortened)
            shortened = candidates.beforeComma ? candidates.beforeComma
                                               : candidates.beforeDash ? candidates.beforeDash : candidates.beforeIdentity;
        for (const std::optional<QString> &key : {std::optional<QString>(candidates.full), candidates.trimmed, shortened}) {
            if (!key || key->isEmpty())
                continue;
            bool useEmbedded = false;
            if (std::optional<QFont> mapped = maps->fontWithMappedName(*key, FileTypeCode::PDF, FontMapDirection::Import,
                                                                      false, kPdfFontMapProbeSize, &useEmbedded)) {
                if (charMapName)
                    *charMapName = maps->characterMapNameWithMappedName(*key, FileTypeCode::PDF);
                return pdfSizedFont(*mapped, size);
            }
        }
    }
    // A name found without its style part ("Arial" of "Arial-BoldMT") takes the style the part states.
    if (std::optional<QFont> font = pdfInstalledFont(installed->name, pdfFontSize(size)))
        return installed->step >= 2 ? pdfFontWithNameStyle(*font, name) : *font;
    return std::nullopt;
}

bool CLVPDFCaptureState::resolvePdfFontName(const PdfObject &font, double size, PdfCaptureContext &context,
                                            bool *resolvedBaseName)
{
    *resolvedBaseName = false;
    const std::optional<QString> baseName = pdfNameText(font.value("BaseFont"));
    if (!baseName)
        return false;
    *resolvedBaseName = true;
    const PdfObject descriptor = font.value("FontDescriptor");
    bool answer = descriptor.isDictionary();
    if (baseName->size() < 2)
        return answer;

    // A name looked up once in a conversion is not looked up again (pages select their fonts
    // for every run of text).
    const auto pick = [this, &context, size](const QString &name, std::optional<QString> *charMap) {
        if (const PdfCaptureContext::ResolvedFontName *known = context.cachedFontName(name)) {
            if (known->font)
                *charMap = known->charMapName;
            return known->font ? std::optional<QFont>(pdfSizedFont(*known->font, size)) : std::nullopt;
        }
        std::optional<QString> found;
        std::optional<QFont> font = fuzzyPickFontWithName(name, size, &found);
        context.cacheFontName(name, {font, found});
        if (font)
            *charMap = found;
        return font;
    };
    std::optional<QString> charMap;
    std::optional<QFont> found = pick(*baseName, &charMap);
    if (!found && descriptor.isDictionary()) {
        if (const std::optional<QString> fontName = pdfNameText(descriptor.value("FontName"))) {
            found = pick(*fontName, &charMap);
            answer = true;
        }
    }
    if (found) {
        m_font = *found;
        m_charMapName = charMap;
        return answer;
    }

    // Not installed under any of its names: the user's import map decides, and the name is
    // recorded there for the font map window.
    const QString key = pdfFontMapKey(*baseName);
    if (const std::shared_ptr<CLVFontMapSet> &maps = m_settings.fontMapSet) {
        if (std::optional<QFont> mapped = maps->fontWithMappedName(key, FileTypeCode::PDF, FontMapDirection::Import, true,
                                                                  pdfFontSize(size))) {
            m_font = pdfSizedFont(*mapped, size);
            m_charMapName = maps->characterMapNameWithMappedName(key, FileTypeCode::PDF);
            return true;
        }
        maps->editFontMaps([&key](std::vector<CLVFontMap> &all) {
            for (CLVFontMap &map : all) {
                if (map.fileTypeFontMap() != FileTypeCode::PDF
                    || map.directionFontMap() != std::int32_t(FontMapDirection::Import))
                    continue;
                if (CLVFontMapRecord *record = map.fontMapRecordWithMappedName(key))
                    record->useEmbeddedGlyphs = false;
                break;
            }
        });
    }
    m_charMapName.reset();
    if (!context.captureMissingFonts().contains(key))
        context.captureMissingFonts().append(key);
    return false;
}

bool CLVPDFCaptureState::setTrueTypeFontWithDictionary(const PdfObject &font, double size, PdfCaptureContext &context)
{
    bool named = false;
    const bool answer = resolvePdfFontName(font, size, context, &named);
    if (!named)
        return false;
    const PdfObject descriptor = font.value("FontDescriptor");
    if (loadTrueTypeEncodingWithFontDescriptorRef(descriptor, font)) {
        m_charMapName.reset();
        m_cMapTable.reset();
        m_cMapExtension.reset();
    } else if (!(font.value("ToUnicode").isStream() && cmapEncodingWithToUnicodeStream(font.value("ToUnicode"), context))) {
        // The codes of this font are not those of an earlier font's CMap.
        m_cMapTable.reset();
        m_cMapExtension.reset();
    }
    return answer;
}

bool CLVPDFCaptureState::setType0FontWithDictionary(const PdfObject &font, double size, PdfCaptureContext &context)
{
    bool named = false;
    const bool answer = resolvePdfFontName(font, size, context, &named);
    if (!named)
        return false;
    const PdfObject descriptor = font.value("FontDescriptor");
    if (descriptor.isDictionary()) {
        (void)loadTrueTypeEncodingWithFontDescriptorRef(descriptor, font);
        return answer;
    }
    const PdfObject toUnicode = font.value("ToUnicode");
    if (toUnicode.isStream() && cmapEncodingWithToUnicodeStream(toUnicode, context)) {
        m_font = pdfSizedFont(m_font, size);
        m_charMapName.reset();
        return true;
    }
    const PdfObject descendants = font.value("DescendantFonts");
    if (font.value("Encoding").isNamed("Identity-H") && descendants.isArray() && descendants.count() == 1
        && descendants.at(0).isDictionary())
        (void)cmapEncodingWithCIDDictionary(descendants.at(0));
    m_stringEncoding = kStringEncodingShiftJIS;
    // Without a ToUnicode CMap of its own the codes are not those of an earlier font's CMap.
    m_cMapTable.reset();
    m_cMapExtension.reset();
    return answer;
}

bool CLVPDFCaptureState::loadTrueTypeEncodingWithFontDescriptorRef(const PdfObject &descriptor, const PdfObject &font)
{
    PdfObject encoding = descriptor.isDictionary() ? descriptor.value("Encoding") : PdfObject();
    if (encoding.isNull())
        encoding = font.value("Encoding");
    const std::optional<QByteArray> name = encoding.name();
    if (!name)
        return false;
    const std::optional<std::uint32_t> number = pdfNamedEncoding(*name);
    if (!number)
        return false;
    m_stringEncoding = *number;
    return true;
}

bool CLVPDFCaptureState::cmapEncodingWithToUnicodeStream(const PdfObject &stream, PdfCaptureContext &context)
{
    m_bytesPerCMapChar = 2;
    const PdfObject dictionary = stream.streamDictionary();
    const PdfObject length = dictionary.value("Length");
    if (!dictionary.isDictionary() || length.type() != PdfObject::Type::Integer
        || length.number().value_or(0) < double(kPdfCMapMinimumBytes))
        return false;
    // A font selected again and again reads its CMap once.
    const std::optional<std::int64_t> key = stream.objectKey();
    std::shared_ptr<const PdfParsedToUnicode> parsed = key ? context.cachedToUnicode(*key) : nullptr;
    if (!parsed) {
        const PdfStreamData data = stream.streamData(kPdfToUnicodeMaxBytes);
        auto made = std::make_shared<PdfParsedToUnicode>();
        if (data.status == PdfStreamDataStatus::Decoded && data.bytes.size() >= kPdfCMapMinimumBytes) {
            if (std::optional<PdfToUnicodeCMap> cmap = parsePdfToUnicodeCMap(data.bytes)) {
                made->bytesPerChar = cmap->bytesPerChar;
                PdfToUnicodeTable table = pdfToUnicodeTableWithLines(cmap->lines);
                made->table = std::make_shared<const std::vector<std::uint32_t>>(std::move(table.entries));
                if (!table.extension.empty())
                    made->extension = std::make_shared<const std::vector<QString>>(std::move(table.extension));
            }
        }
        parsed = made;
        if (key)
            context.cacheToUnicode(*key, parsed);
    }
    if (!parsed->table)
        return false;
    m_bytesPerCMapChar = parsed->bytesPerChar;
    m_cMapTable = parsed->table;
    m_cMapExtension = parsed->extension;
    return true;
}

void CLVPDFCaptureState::constructCMapTableWithEncodingNumberLines(const std::vector<PdfCMapLine> &lines)
{
    PdfToUnicodeTable table = pdfToUnicodeTableWithLines(lines);
    m_cMapTable = std::make_shared<const std::vector<std::uint32_t>>(std::move(table.entries));
    if (table.extension.empty())
        m_cMapExtension.reset();
    else
        m_cMapExtension = std::make_shared<const std::vector<QString>>(std::move(table.extension));
}

bool CLVPDFCaptureState::cmapEncodingWithCIDDictionary(const PdfObject &cidFont)
{
    (void)cidFont;
    return false;
}

} // namespace velloran
