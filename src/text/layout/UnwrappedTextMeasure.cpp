#include "text/layout/UnwrappedTextMeasure.h"

#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextLayoutParagraph_p.h"
#include "text/layout/TextStorage.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace velloran {

namespace {

// Qt compares a line's width with its glyphs' in 1/64 of a point (its fixed point, in which the
// advances and bearings are already given): a line this much longer is sure to hold them.
constexpr double kOverhangRounding = 1.0 / 32;
// The fonts and characters the overhangs are kept for, per thread.
constexpr std::size_t kOverhangFonts = 16;
constexpr qsizetype kOverhangCharacters = 4096;

// The overhangs of characters of a font as the layout shapes them, kept for the thread: past
// 255 pixels the font engine keeps no glyph's metrics and loads the glyph again for each
// question, while a drawing's texts share a few fonts and characters.
// What tells one font from another for its glyphs' bearings, read from the font without making
// its text (QFont::key formats every field into a new string, an allocation per text that a
// large drawing's fragmented heap makes slow). Every field of that key is here, the families
// whole and in their case, so two fonts that share a table have the same key.
struct FontIdentity {
    QStringList families;
    QString styleName;
    double pointSize = 0;
    int pixelSize = 0;
    int weight = 0;
    int style = 0;
    int stretch = 0;
    int styleHint = 0;
    int styleStrategy = 0;
    int hintingPreference = 0;
    int capitalization = 0;
    int letterSpacingType = 0;
    double letterSpacing = 0;
    double wordSpacing = 0;
    bool fixedPitch = false;
    bool kerning = false;
    bool underline = false;
    bool strikeOut = false;
    bool overline = false;

    explicit FontIdentity(const QFont &font)
        : families(font.families()), styleName(font.styleName()), pointSize(font.pointSizeF()),
          pixelSize(font.pixelSize()), weight(font.weight()), style(font.style()), stretch(font.stretch()),
          styleHint(font.styleHint()), styleStrategy(font.styleStrategy()), hintingPreference(font.hintingPreference()),
          capitalization(font.capitalization()), letterSpacingType(font.letterSpacingType()),
          letterSpacing(font.letterSpacing()), wordSpacing(font.wordSpacing()), fixedPitch(font.fixedPitch()),
          kerning(font.kerning()), underline(font.underline()), strikeOut(font.strikeOut()), overline(font.overline())
    {
        if (families.isEmpty())
            families.push_back(font.family());
    }

    friend bool operator==(const FontIdentity &, const FontIdentity &) = default;
};

// The overhangs of characters of a font as the layout shapes them, kept for the thread: past
// 255 pixels the font engine keeps no glyph's metrics and loads the glyph again for each
// question, while a drawing's texts share a few fonts and characters.
class GlyphOverhangs {
public:
    // The table of the font: by what the font is, not the font itself, since a font kept past
    // the application's font caches (the main thread's tables go after it) would let go of its
    // engine after them.
    [[nodiscard]] QHash<char16_t, double> &overhangsOf(const QFont &shapingFont)
    {
        FontIdentity identity(shapingFont);
        auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const Font &font) { return font.identity == identity; });
        if (found != fonts_.end())
            return found->byCharacter;
        if (fonts_.size() >= kOverhangFonts)
            fonts_.erase(fonts_.begin());
        fonts_.push_back({std::move(identity), {}});
        return fonts_.back().byCharacter;
    }

    [[nodiscard]] static double overhang(QHash<char16_t, double> &byCharacter, const QFont &shapingFont, char16_t character)
    {
        if (const auto kept = byCharacter.constFind(character); kept != byCharacter.cend())
            return *kept;
        if (byCharacter.size() >= kOverhangCharacters)
            byCharacter.clear();
        // The shaping font's own engine: the bearings the line breaking meets, to the last bit.
        const double bearing = QFontMetricsF(shapingFont).rightBearing(QChar(character));
        const double overhang = std::isfinite(bearing) ? std::max(0.0, -bearing) : kUnboundedOverhang;
        byCharacter.insert(character, overhang);
        return overhang;
    }

    static constexpr double kUnboundedOverhang = std::numeric_limits<double>::infinity();

private:
    struct Font {
        FontIdentity identity;
        QHash<char16_t, double> byCharacter;
    };
    std::vector<Font> fonts_;
};

// The largest overhang of the text's glyphs; unbounded where the layout's widths are not the
// sums of advances that the overhangs add to.
double textOverhang(const AttributedText &text, const QFont &defaultFont)
{
    thread_local GlyphOverhangs overhangs;
    if (text.text.isEmpty() || text.text.back().isSpace())
        return GlyphOverhangs::kUnboundedOverhang;
    // The text is measured on one line, so in one paragraph: the scale its layout took.
    std::vector<double> sizes;
    for (const TextRun &run : text.runs)
        if (run.length > 0 && run.attributes)
            sizes.push_back(textRunLayoutFont(*run.attributes, defaultFont).pointSizeF());
    const double scale = textLayoutScale(sizes);
    double largest = 0;
    for (const TextRun &run : text.runs) {
        if (run.length <= 0 || !run.attributes)
            continue;
        const TextRunAttributes &attributes = *run.attributes;
        if (std::isfinite(attributes.kern) && attributes.kern < 0)
            return GlyphOverhangs::kUnboundedOverhang;
        if (const auto &style = attributes.paragraphStyle;
            style && (style->firstLineHeadIndent != 0 || style->headIndent != 0 || style->tailIndent != 0))
            return GlyphOverhangs::kUnboundedOverhang;
        const QFont font = textRunShapingFont(textRunLayoutFont(attributes, defaultFont), scale);
        QHash<char16_t, double> &byCharacter = overhangs.overhangsOf(font);
        const Index end = std::min<Index>(run.location + run.length, text.text.size());
        for (Index i = std::max<Index>(run.location, 0); i < end; ++i) {
            const QChar character = text.text[i];
            if (character.isSurrogate())
                return GlyphOverhangs::kUnboundedOverhang;
            largest = std::max(largest, GlyphOverhangs::overhang(byCharacter, font, character.unicode()) / scale);
        }
    }
    return largest;
}

} // namespace

bool UnwrappedTextMeasure::laysOutAsMeasured(double lineWidth, double containerHeight) const
{
    if (!oneLine || !(lineFragmentHeight <= containerHeight))
        return false;
    return lineWidth >= kLargeTextContainerExtent || lineWidth >= used.width + overhang + kOverhangRounding;
}

UnwrappedTextMeasure measureUnwrappedText(const AttributedText &text)
{
    UnwrappedTextMeasure measure;
    if (text.text.isEmpty())
        return measure;
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>();
    container->setLineFragmentPadding(0);
    manager.addTextContainer(container);
    TextStorage storage(text);
    manager.setTextStorage(&storage);
    measure.used = manager.usedRectForTextContainer(*container).size;
    const std::span<const LineFragment> lines = manager.lineFragments();
    if (lines.size() == 1 && manager.firstUnlaidCharacterIndex() >= storage.length()
        && lines.front().characterRange.location == 0) {
        measure.oneLine = true;
        measure.baseline = lines.front().baseline - lines.front().rect.minY();
        measure.lineFragmentHeight = lines.front().rect.height();
        measure.overhang = textOverhang(storage.attributedText(), manager.defaultFont());
        // Where the line stands in the unbounded container tells nothing: Qt aligns no line that
        // long. Its paragraph's alignment, direction and indents do.
        const auto &style = storage.attributesAtIndex(0)->paragraphStyle;
        const std::int64_t alignment = style ? style->alignment : ParagraphStyle{}.alignment;
        const bool leading = alignment == kTextAlignmentNatural || alignment == kTextAlignmentJustified;
        const bool indented = style && (style->firstLineHeadIndent != 0 || style->headIndent != 0);
        measure.startsAtLineStart =
            !indented && (alignment == kTextAlignmentLeft || (leading && !storage.string().isRightToLeft()));
    }
    manager.setTextStorage(nullptr);
    return measure;
}

} // namespace velloran
