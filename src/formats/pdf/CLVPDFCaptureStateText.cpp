// Text shown by the content stream decoded into styled text with the attributes of the moment.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "attributes/ColorBlending.h"
#include "formats/pdf/PdfToUnicode.h"
#include "foundation/StringEncodings.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVCharacterMap.h"

namespace velloran {

namespace {

// A positive stroke width outlines the glyphs, a negative one fills and outlines them.
constexpr double kPdfTextStrokeWidth = 3.0;

AttributedText pdfStyledText(QString text, std::shared_ptr<const TextRunAttributes> attributes)
{
    AttributedText styled;
    const Index length = text.size();
    styled.text = std::move(text);
    if (length > 0)
        styled.runs.push_back(TextRun{0, length, std::move(attributes)});
    return styled;
}

} // namespace

std::shared_ptr<const TextRunAttributes> CLVPDFCaptureState::textAttributesCaptureState() const
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = m_font;
    const std::optional<Color> fill = m_style.fillColor();
    const std::optional<Color> line = m_style.lineColor();
    switch (m_renderingMode) {
    case 0:
    case 4:
    case 7:
        if (!colorIsBlack(fill))
            attributes->foreColor = fill;
        break;
    case 1:
    case 5:
        if (!colorIsBlack(line))
            attributes->foreColor = line;
        attributes->strokeWidth = kPdfTextStrokeWidth;
        break;
    case 2:
    case 6:
        attributes->strokeWidth = -kPdfTextStrokeWidth;
        attributes->strokeColor = line;
        attributes->foreColor = fill;
        break;
    default:
        break;
    }
    if (!m_shownTextAttributes || !(*m_shownTextAttributes == *attributes))
        m_shownTextAttributes = std::move(attributes);
    return m_shownTextAttributes;
}

std::optional<AttributedText> CLVPDFCaptureState::attributedText(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return std::nullopt;
    std::optional<QString> decoded;
    if (m_cMapTable) {
        decoded = decodeWithPdfToUnicodeTable(bytes, m_bytesPerCMapChar, *m_cMapTable, m_cMapExtension.get());
    } else if (m_charMapName) {
        const std::shared_ptr<const CLVCharacterMapSet> maps = CharacterMapStore::shared().snapshotLoadingIfNeeded();
        const CLVCharacterMap *map = maps ? maps->characterMapWithName(*m_charMapName) : nullptr;
        QString text;
        text.reserve(bytes.size());
        for (const char byte : bytes) {
            const std::uint32_t code = std::uint8_t(byte);
            const std::uint32_t unicode = map ? map->unicodeCharWithMappedChar(code) : code;
            const char32_t scalar = char32_t(unicode);
            text.append(QString::fromUcs4(&scalar, 1));
        }
        decoded = std::move(text);
    } else {
        decoded = decodeWithStringEncoding(bytes, m_stringEncoding);
    }
    if (!decoded)
        return std::nullopt;
    // A PDF shows glyphs where it places them; a tab in a text area would move the text to a tab
    // stop instead. Fonts map the space glyph to U+0009 as well (Qt's PDF writer, our own export,
    // names it so), so tabs are shown as the spaces they draw.
    decoded->replace(u'\t', u' ');
    return pdfStyledText(std::move(*decoded), textAttributesCaptureState());
}

AttributedText CLVPDFCaptureState::returnAttributedText(QByteArrayView bytes) const
{
    return pdfStyledText(QString::fromUtf8(bytes), textAttributesCaptureState());
}

} // namespace velloran
