/*
 * Gathers the fonts and glyphs that an export's text uses and turns them into SVG font elements.
 * Text writers get the tables from svgFontTables and record into them while text is written.
 * fontElementsForGlyphSet then adds the fixed characters of the glyph set to the fonts gathered so
 * far and builds the elements, so it has to run after the last text. Glyphs are looked up at the
 * size first met and outlined at 2048 pixels; the glyph index links the two steps.
 */
#include "formats/svg/SvgFonts.h"

#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "geometry/PathText.h"
#include "platform/BezierPath.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <array>

namespace velloran {

namespace {

// One point is one font unit.
constexpr int kSvgFontUnitsPerEm = 2048;
constexpr char32_t kSvgFirstAllCharacter = 0x21;
constexpr char32_t kSvgLastAllCharacter = 0x3FFF;

QString svgFontNumber(double value)
{
    return compactNumberString(kExportNumberDigits, value);
}

QRawFont svgRawFont(const QString &name, double pixelSize)
{
    QFont font(name);
    // Rounds to whole pixels and keeps at least 1, as QFont takes no size of zero or less: 11.5
    // gives 12, 0.3 gives 1.
    font.setPixelSize(std::max(1, int(pixelSize + 0.5)));
    // Keeps Qt from taking missing characters out of other fonts, whose glyphs do not belong under
    // this name.
    font.setStyleStrategy(QFont::NoFontMerging);
    return QRawFont::fromFont(font);
}

// A font opens when the system has it by that name: another family standing in for it would
// embed the wrong outlines under its name.
bool svgFontOpens(const QString &name, const QRawFont &font)
{
    // Qt answers a substitute for an unknown name, so a valid font alone proves nothing.
    return font.isValid() && (font.familyName().compare(name, Qt::CaseInsensitive) == 0 || QFontDatabase::hasFamily(name));
}

// The glyph outline with y up, as SVG fonts have it, at the exports' digits.
QString svgGlyphPathData(const QRawFont &font, std::uint32_t glyph)
{
    const QPainterPath outline = font.pathForGlyph(glyph);
    // A space has no outline; the empty string makes the caller leave out the "d" attribute.
    if (outline.isEmpty())
        return {};
    // Qt's y runs down from the baseline: a point 700 units above it comes as -700 and is written
    // as 700.
    return svgPathWithPrecision(BezierPath::fromQPainterPath(QTransform::fromScale(1, -1).map(outline)), kExportNumberDigits);
}

QString svgGlyphUnicode(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

// Builds one font from its recorded glyphs; null when the font does not open. At 2048 pixels to
// the em, the measures Qt answers in pixels are font units already.
std::shared_ptr<CLVXMLElement> svgFontElement(const SvgFontTables::GatheredFont &gathered)
{
    const QRawFont raw = svgRawFont(gathered.name, kSvgFontUnitsPerEm);
    if (!svgFontOpens(gathered.name, raw))
        return nullptr;
    auto font = std::make_shared<CLVXMLElement>(QStringLiteral("font"));
    font->appendAttribute(QStringLiteral("horiz-adv-x"), svgFontNumber(raw.maxCharWidth()));
    font->setUseNewlines(true);
    auto face = std::make_shared<CLVXMLElement>(QStringLiteral("font-face"));
    face->appendAttribute(QStringLiteral("font-family"), gathered.name);
    face->appendAttribute(QStringLiteral("units-per-em"), QString::number(kSvgFontUnitsPerEm));
    face->appendAttribute(QStringLiteral("underline-thickness"), svgFontNumber(raw.lineThickness()));
    // Qt gives the distance below the baseline as a positive number, while SVG fonts count
    // upwards: 150 is written as -150.
    face->appendAttribute(QStringLiteral("underline-position"), svgFontNumber(-raw.underlinePosition()));
    font->addChild(std::move(face));
    font->addChild(svgMissingGlyphElement());
    // A font without recorded glyphs still gets its face and its missing glyph.
    if (gathered.glyphs.empty())
        return font;
    // The advances come back in the order of the glyphs, so one index finds a glyph, its character
    // and its advance.
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>(gathered.glyphs.begin(), gathered.glyphs.end()));
    for (std::size_t index = 0; index < gathered.glyphs.size(); ++index) {
        auto glyph = std::make_shared<CLVXMLElement>(QStringLiteral("glyph"));
        // The character itself: the writer makes an entity of what XML needs escaped.
        glyph->appendAttribute(QStringLiteral("unicode"), svgGlyphUnicode(gathered.characters[index]));
        // If Qt answers fewer advances than glyphs, the rest are written as 0 instead of reading
        // past the list.
        glyph->appendAttribute(QStringLiteral("horiz-adv-x"),
                               svgFontNumber(qsizetype(index) < advances.size() ? advances[qsizetype(index)].x() : 0));
        if (const QString data = svgGlyphPathData(raw, gathered.glyphs[index]); !data.isEmpty())
            glyph->appendAttribute(QStringLiteral("d"), data);
        glyph->setUseNewlines(true);
        font->addChild(std::move(glyph));
    }
    return font;
}

std::shared_ptr<CLVXMLElement> svgFontComment(const char *text)
{
    auto comment = std::make_shared<CLVXMLComment>();
    comment->setText(QString::fromLatin1(text));
    return comment;
}

} // namespace

// Only the space of these ends up as a glyph, since record skips the codes below 0x20.
const QString &svgBlankCharacters()
{
    static const QString blank = QStringLiteral(" \n\t\r");
    return blank;
}

// Full stop, comma and brackets are not in this set; the Roman set adds them. The last two
// characters are the no-break space and the soft hyphen.
const QString &svgCommonEnglishCharacters()
{
    static const QString english = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
                                   + QString::fromUtf16(u"\u20AC&\u2022\u00A9><\"\u201C\u201D\u2018\u2019\u00AE\u00A3\u2122\u00A0\u00AD");
    return english;
}

const QString &svgCommonRomanCharacters()
{
    static const QString roman = [] {
        QString text = svgCommonEnglishCharacters() + QStringLiteral("()%.+?; _^~*@|{}[]:,$!=-#\\/");
        // Both ends count, which gives 95 characters; the signs U+00D7 and U+00F7 lie among the
        // letters.
        for (char16_t c = 0x00C0; c <= 0x011E; ++c)
            text += QChar(c);
        return text;
    }();
    return roman;
}

// For CommonEnglish, CommonRoman and All the fonts are enough, because fontElementsForGlyphSet
// supplies the characters itself.
bool SvgFontTables::recordsUsedGlyphs(SvgGlyphSet glyphs)
{
    return glyphs == SvgGlyphSet::OnlyGlyphsUsed || glyphs == SvgGlyphSet::CommonEnglishAndGlyphsUsed
           || glyphs == SvgGlyphSet::CommonRomanAndGlyphsUsed;
}

// Finds the font by its exact name or appends it. The size first met stays: text at 10 and then at
// 24 leaves 10. The reference points into fonts_, so the next font gathered may make it invalid.
SvgFontTables::GatheredFont &SvgFontTables::gather(const QString &fontName, double pointSize)
{
    for (GatheredFont &font : fonts_) {
        if (font.name == fontName)
            return font;
    }
    GatheredFont &font = fonts_.emplace_back();
    font.name = fontName;
    font.pointSize = pointSize > 0 ? pointSize : 12;
    return font;
}

void SvgFontTables::record(GatheredFont &font, QStringView text)
{
    const QRawFont raw = svgRawFont(font.name, font.pointSize);
    if (!raw.isValid())
        return;
    // Surrogate pairs are joined here, so a character above U+FFFF is looked up whole.
    const QList<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        // Characters below the blank are never recorded.
        if (code < 0x20)
            continue;
        const char32_t character = char32_t(code);
        const QString one = QString::fromUcs4(&character, 1);
        quint32 glyph = 0;
        int count = 1;
        if (!raw.glyphIndexesForChars(one.constData(), int(one.size()), &glyph, &count) || count < 1 || glyph == 0)
            continue;
        // Repeats are found by glyph, not by character. In a font that draws U+0020 and U+00A0
        // with one glyph, the character recorded first keeps it and the other gets no entry.
        if (font.recorded.contains(glyph))
            continue;
        font.recorded.insert(glyph, true);
        // glyphs and characters grow together: svgFontElement pairs them by index and relies on
        // equal lengths.
        font.glyphs.push_back(glyph);
        font.characters.push_back(character);
    }
}

void SvgFontTables::recordGlyphs(const QString &fontName, double pointSize, QStringView text, bool fontsOnly)
{
    // An empty text does not gather its font, even when only fonts are asked for.
    if (text.isEmpty() || fontName.isEmpty())
        return;
    GatheredFont &font = gather(fontName, pointSize);
    if (!fontsOnly)
        record(font, text);
}

// Reaches only the fonts gathered before the call; a font met later does not get these glyphs.
void SvgFontTables::recordGlyphsOfString(QStringView text)
{
    for (GatheredFont &font : fonts_)
        record(font, text);
}

void SvgFontTables::recordAllCoveredGlyphs()
{
    for (GatheredFont &font : fonts_) {
        const QRawFont raw = svgRawFont(font.name, font.pointSize);
        if (!raw.isValid())
            continue;
        QString covered;
        for (char32_t c = kSvgFirstAllCharacter; c <= kSvgLastAllCharacter; ++c) {
            if (QChar::category(c) == QChar::Other_Control || QChar::isSurrogate(c) || !raw.supportsCharacter(c))
                continue;
            // The cast loses nothing, as the last character tried, U+3FFF, fits in 16 bits.
            covered += QChar(char16_t(c));
        }
        record(font, covered);
    }
}

// Calling it again adds no glyph twice, since record skips those it has.
std::vector<std::shared_ptr<CLVXMLElement>> SvgFontTables::fontElementsForGlyphSet(SvgGlyphSet glyphs)
{
    switch (glyphs) {
    case SvgGlyphSet::SystemFont:
        return {};
    case SvgGlyphSet::OnlyGlyphsUsed:
        recordGlyphsOfString(svgBlankCharacters());
        break;
    case SvgGlyphSet::CommonEnglish:
    // Both English sets add the same characters. They differ earlier, in whether the text writers
    // recorded their own glyphs, as recordsUsedGlyphs answers; the Roman pair works the same way.
    case SvgGlyphSet::CommonEnglishAndGlyphsUsed:
        recordGlyphsOfString(svgBlankCharacters());
        recordGlyphsOfString(svgCommonEnglishCharacters());
        break;
    case SvgGlyphSet::CommonRoman:
    case SvgGlyphSet::CommonRomanAndGlyphsUsed:
        recordGlyphsOfString(svgBlankCharacters());
        recordGlyphsOfString(svgCommonRomanCharacters());
        break;
    case SvgGlyphSet::All:
        recordAllCoveredGlyphs();
        // The covered range starts at U+0021, so the space has to come from here.
        recordGlyphsOfString(svgBlankCharacters());
        break;
    default:
        return {};
    }
    return fontElements();
}

// Leaves the tables as they are and builds new elements on each call. When fonts were gathered but
// none opens, the two comments are still answered.
std::vector<std::shared_ptr<CLVXMLElement>> SvgFontTables::fontElements() const
{
    if (fonts_.empty())
        return {};
    std::vector<std::shared_ptr<CLVXMLElement>> elements;
    elements.push_back(svgFontComment("Warning Fonts often are registered or carry Copyright restirctions."));
    elements.push_back(svgFontComment("Before using font information check with appropriate notices provided by the font creator."));
    for (const GatheredFont &font : fonts_) {
        if (std::shared_ptr<CLVXMLElement> element = svgFontElement(font))
            elements.push_back(std::move(element));
    }
    return elements;
}

std::shared_ptr<CLVXMLElement> svgMissingGlyphElement()
{
    // The box is 500 by 700 units with y up, so its centre is (250, 350) and the first triangle's
    // tip lies 45 units above it. The box runs counter-clockwise and the triangles clockwise, so
    // the nonzero rule cuts them out as holes.
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({500, 0});
    path.lineTo({500, 700});
    path.lineTo({0, 700});
    path.closePath();
    constexpr std::array<std::array<Point, 3>, 4> triangles = {{{{{250, 395}, {80, 650}, {420, 650}}},
                                                                {{{280, 350}, {450, 605}, {450, 95}}},
                                                                {{{80, 50}, {250, 305}, {420, 50}}},
                                                                {{{50, 605}, {220, 350}, {50, 95}}}}};
    for (const auto &triangle : triangles) {
        // Filling closes each open triangle by itself, so closing only the last one draws the same
        // shape.
        path.moveTo(triangle[0]);
        path.lineTo(triangle[1]);
        path.lineTo(triangle[2]);
    }
    path.closePath();
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("missing-glyph"));
    element->appendAttribute(QStringLiteral("horiz-adv-x"), QStringLiteral("500"));
    element->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(path, kExportNumberDigits));
    return element;
}

// The context owns the tables, so the pointer must not outlive them. Null means that there is
// nothing to record.
SvgFontTables *svgFontTables(SvgExportContext &context)
{
    if (!context.options.gathersGlyphs())
        return nullptr;
    if (!context.fontTables)
        context.fontTables = std::make_shared<SvgFontTables>();
    return context.fontTables.get();
}

} // namespace velloran
