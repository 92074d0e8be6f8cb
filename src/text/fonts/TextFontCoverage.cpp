/*
 * Tests a font's glyphs against a text through QRawFont, which looks at that font alone and not at
 * substitutes. fontCoversAllCharacters() gives one answer for a range, walking it by grapheme;
 * compliantRanges() calls it for each code point and joins the hits into sub-ranges. Nothing is
 * stored between calls.
 */
#include "text/fonts/TextFontCoverage.h"

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace velloran {

namespace {

constexpr char16_t kCoverageFirstCheckedUnit = 33;
// Longer sequences (long emoji sequences) are taken as they come.
constexpr Index kCoverageLongestCheckedSequence = 31;

bool coverageRawFontHasAll(const QRawFont &raw, QStringView sequence)
{
    // toUcs4() joins surrogate pairs, so an emoji is looked up as one code point and not as two
    // halves.
    const QList<uint> codePoints = sequence.toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(), [&](uint c) { return raw.supportsCharacter(c); });
}

} // namespace

QFont textCoverageFallbackFont()
{
    QFont font(QStringLiteral("Avenir"));
    font.setPointSizeF(12);
    font.setWeight(QFont::Normal);
    return font;
}

bool fontCoversAllCharacters(const QFont &font, const QString &text, CLVRange range)
{
    // A range starting before the text loses the part outside: location -2 with length 5 gives 0
    // to 3. A negative length counts as empty.
    const Index start = std::clamp<Index>(range.location, 0, text.size());
    const Index end = std::clamp<Index>(range.location + std::max<Index>(range.length, 0), start, text.size());
    if (start == end)
        return true;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    // Only the range is looked at: a finder over the whole text would cost the whole text for
    // each run of a long one.
    const QStringView part = QStringView(text).mid(start, end - start);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, part);
    Index at = start;
    while (at < end) {
        const Index boundary = graphemes.toNextBoundary();
        Index next = boundary < 0 ? -1 : start + boundary;
        // The finder returns -1 when it has no further boundary; stepping one unit then keeps the
        // loop moving to its end.
        if (next < 0 || next <= at)
            next = at + 1;
        next = std::min(next, end);
        const Index count = next - at;
        const QStringView sequence = QStringView(text).mid(at, count);
        if (count == 1) {
            if (sequence.front().unicode() >= kCoverageFirstCheckedUnit && !raw.supportsCharacter(sequence.front()))
                return false;
        } else if (count <= kCoverageLongestCheckedSequence && !coverageRawFontHasAll(raw, sequence)) {
            return false;
        }
        at = next;
    }
    return true;
}

std::vector<CLVRange> compliantRanges(const QFont &font, const QString &text, CLVRange range)
{
    std::vector<CLVRange> ranges;
    if (range.location == kNotFound || range.location < 0 || range.location >= text.size() || range.length <= 0)
        return ranges;
    // Comparing with the space left, rather than adding first, keeps a huge length from
    // overflowing.
    const Index end = range.length >= text.size() - range.location ? Index(text.size()) : range.end();
    Index index = range.location;
    while (index < end) {
        // A pair is kept whole so that its halves are not tested apart; a high surrogate at the
        // range's end stands alone.
        const Index count = text.at(index).isHighSurrogate() && index + 1 < end ? 2 : 1;
        if (fontCoversAllCharacters(font, text, {index, count})) {
            // With a font lacking only the middle letter of three, the result is {0, 1} and {2,
            // 1}; if it has all three, the entry grows to {0, 3}.
            if (!ranges.empty() && ranges.back().end() == index)
                ranges.back().length += count;
            else
                ranges.push_back({index, count});
        }
        index += count;
    }
    return ranges;
}

} // namespace velloran
