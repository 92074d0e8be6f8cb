/*
 * Turns attributed text into HTML and back, with a QTextDocument doing the writing and parsing in
 * both directions. Text attributes become character formats on the way out; on the way in, each
 * fragment's format is laid over a copy of the base attributes. The other functions cut a range
 * out of attributed text and check that the fonts of its runs can show their characters.
 * Attributed text here is a string plus runs whose locations count from its start, and code that
 * adds or cuts text must keep the two in step.
 */
#include "text/editing/EditRichText.h"

#include "attributes/Color.h"
#include "text/fonts/TextFontCoverage.h"
#include "text/layout/TextStorage.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>

namespace velloran {

namespace {

// The underline and strike-through styles a run takes from markup: single lines.
constexpr std::int64_t kRichSingleLineStyle = 1;


// Works on a copy, because the base is shared with other runs. Only properties the format really
// sets are changed: markup that gives just a weight keeps the base font's family and size.
std::shared_ptr<const TextRunAttributes> richAttributesOfFormat(const QTextCharFormat &format,
                                                               const std::shared_ptr<const TextRunAttributes> &base)
{
    auto attributes = base ? std::make_shared<TextRunAttributes>(*base) : std::make_shared<TextRunAttributes>();
    const bool setsFont = format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily)
                          || format.hasProperty(QTextFormat::FontPointSize)
                          || format.hasProperty(QTextFormat::FontPixelSize)
                          || format.hasProperty(QTextFormat::FontWeight) || format.hasProperty(QTextFormat::FontItalic);
    if (setsFont) {
        QFont font = attributes->font ? *attributes->font : textCoverageFallbackFont();
        // The list of families is preferred, and the single family name is read only when the list
        // is empty.
        const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
        if (!families.isEmpty())
            font.setFamilies(families);
        else if (format.hasProperty(QTextFormat::FontFamily))
            font.setFamily(format.property(QTextFormat::FontFamily).toString());
        // Text is laid out at 72 dots per inch: a pixel of markup is a point.
        if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
            font.setPointSizeF(format.fontPointSize());
        else if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > 0)
            font.setPointSizeF(format.intProperty(QTextFormat::FontPixelSize));
        // QFont accepts weights from 1 to 1000, so values outside that are pulled in.
        if (format.hasProperty(QTextFormat::FontWeight))
            font.setWeight(QFont::Weight(std::clamp(format.fontWeight(), 1, 1000)));
        if (format.hasProperty(QTextFormat::FontItalic))
            font.setItalic(format.fontItalic());
        attributes->font = font;
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        const QColor color = format.foreground().color().toRgb();
        attributes->foreColor = Color::srgb(color.redF(), color.greenF(), color.blueF(), color.alphaF());
    }
    // Markup that switches underlining off writes 0, which overrides an underlined base; markup
    // that says nothing leaves the base as it is.
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
        attributes->underline = format.fontUnderline() ? kRichSingleLineStyle : 0;
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        attributes->strike = format.fontStrikeOut() ? kRichSingleLineStyle : 0;
    return attributes;
}

void richAppend(AttributedText &text, const QString &piece, std::shared_ptr<const TextRunAttributes> attributes)
{
    if (piece.isEmpty())
        return;
    // The run is added before the string grows, since its location is the old length: appending
    // "cd" to "ab" gives the run {2, 2}. Empty pieces never get this far, so no run has length 0.
    text.runs.push_back({Index(text.text.size()), Index(piece.size()), std::move(attributes)});
    text.text += piece;
}

} // namespace

QTextCharFormat richFormatOfAttributes(const TextRunAttributes &attributes)
{
    QTextCharFormat format;
    if (attributes.font) {
        format.setFontFamilies(QStringList{attributes.font->family()});
        // A font sized in pixels reports -1 as its point size, so no size is written for it.
        if (attributes.font->pointSizeF() > 0)
            format.setFontPointSize(attributes.font->pointSizeF());
        format.setFontWeight(attributes.font->weight());
        format.setFontItalic(attributes.font->italic());
    }
    if (attributes.foreColor) {
        const GraphicsColor color = graphicsColorFromColor(*attributes.foreColor);
        format.setForeground(QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha)));
    }
    // Any style other than 0 becomes a plain underline, so the kind of line is not kept.
    format.setFontUnderline(attributes.underline != 0);
    format.setFontStrikeOut(attributes.strike != 0);
    return format;
}

// The range is clipped to the text and a negative length counts as 0. Runs are cut to it and
// counted from its start: range {3, 4} turns runs {0, 5} and {5, 5} into {0, 2} and {2, 2}.
AttributedText attributedSubstring(const AttributedText &text, CLVRange range)
{
    const Index start = std::clamp<Index>(range.location, 0, text.text.size());
    const Index end = std::clamp<Index>(range.location + std::max<Index>(range.length, 0), start, text.text.size());
    AttributedText result{text.text.mid(start, end - start), {}};
    for (const TextRun &run : text.runs) {
        const Index from = std::max(run.location, start);
        const Index to = std::min(run.location + run.length, end);
        if (from < to)
            result.runs.push_back({from - start, to - from, run.attributes});
    }
    return result;
}

QString richTextHtmlFromAttributedText(const AttributedText &text)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // Only characters covered by a run are written. A line feed inside a piece starts a new block
    // in the document, which the reader below turns back into a line feed.
    for (const TextRun &run : text.runs) {
        const QString piece = text.text.mid(run.location, run.length);
        cursor.insertText(piece, run.attributes ? richFormatOfAttributes(*run.attributes) : QTextCharFormat());
    }
    return document.toHtml();
}

AttributedText attributedTextFromRichTextHtml(const QString &html, const std::shared_ptr<const TextRunAttributes> &base)
{
    QTextDocument document;
    document.setHtml(html);
    AttributedText result;
    std::shared_ptr<const TextRunAttributes> last = base;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Line feeds go between blocks, not after the last, and take the attributes of the text
        // before them: paragraphs "a" and "b" give "a\nb" in three runs of length 1.
        if (block != document.begin())
            richAppend(result, QStringLiteral("\n"), last ? last : emptyTextRunAttributes());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString piece = fragment.text();
            // Images and other embedded objects appear in a fragment as this character and have no
            // text to keep.
            piece.remove(QChar::ObjectReplacementCharacter);
            piece.remove(QChar(u'\0'));
            // Each fragment starts again from base, not from last, so that bold in one does not
            // carry over into the next.
            last = richAttributesOfFormat(fragment.charFormat(), base);
            richAppend(result, piece, last);
        }
    }
    // Markup of nothing but paragraphs is no text.
    if (std::all_of(result.text.begin(), result.text.end(), [](QChar c) { return c == u'\n'; }))
        return {};
    return result;
}

// Runs without a font are tested with the fallback font, and text without runs counts as covered.
// One run with a character its font lacks makes the result false, which sends a paste through
// ourInsertText.
bool richTextFontsCoverCharacters(const AttributedText &text)
{
    const QFont fallback = textCoverageFallbackFont();
    return std::all_of(text.runs.begin(), text.runs.end(), [&](const TextRun &run) {
        const QFont &font = run.attributes && run.attributes->font ? *run.attributes->font : fallback;
        return fontCoversAllCharacters(font, text.text, {run.location, run.length});
    });
}

} // namespace velloran
