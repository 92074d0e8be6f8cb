/*
 * Fits text to a path. svgTextPathCharacters rewrites the runs so that the font's pair kerning
 * becomes explicit kern attributes, which lets characters be placed one at a time.
 * svgTextPathPlacement then turns offset, anchor and measured advance into a start percentage and
 * an end point. Its measuring helper, svgTextAdvance, counts on runs already divided that way, so
 * the division comes first. The svgTextPathShift overloads separately give the negated ascent that
 * brings the baseline onto the path.
 */
#include "formats/svg/in/SvgTextPath.h"

#include "formats/svg/in/SvgTextFont.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/SegmentLengths.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextLayoutManager.h"

#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace velloran {

double svgTextPathShift(const SvgTextFont *font)
{
    // Without a font the shift is that of the 12 points a new SvgTextFont starts with.
    if (!font)
        return -12.0;
    // The file's own glyphs are drawn at the native font's point size, so the full size stands for
    // the ascent.
    if (font->embedded)
        return -font->pointSize();
    // textFont() and not nativeFont: a new font still holds the generic "sans-serif" name, which
    // has to become an installed family before it is measured.
    return -ExactFontMetrics(TextLayoutManager::layoutFont(font->textFont())).ascent();
}

double svgTextPathShift(const AttributedText &text, const SvgTextFont *font)
{
    // The characters are laid out in the fonts their runs carry: the tallest of those lines
    // puts its baseline on the path.
    double ascent = 0;
    for (const TextRun &run : text.runs)
        if (run.attributes && run.attributes->font)
            ascent = std::max(ascent, ExactFontMetrics(TextLayoutManager::layoutFont(*run.attributes->font)).ascent());
    // Run ascents of 9 and 14 give -14. Zero means no run supplied a usable ascent, as with empty
    // text, and the element's font decides.
    return ascent > 0 ? -ascent : svgTextPathShift(font);
}

namespace {

// Below this a pair's adjustment is the measure's noise, not the font's kerning.
constexpr double kSvgPairKernTolerance = 1e-3;

bool svgTextPairKerns(QChar a, QChar b)
{
    // A character that leans on its neighbour (a surrogate half, a combining mark) is no pair.
    const auto alone = [](QChar c) {
        return !c.isSurrogate() && c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing &&
               c.category() != QChar::Mark_SpacingCombining;
    };
    return alone(a) && alone(b);
}

bool svgPairIsOneGlyph(const QString &pair, const QFont &font)
{
    QTextLayout layout(pair, font);
    // Glyph runs come from laid-out lines, so one line has to be created between beginLayout and
    // endLayout or the count would be zero.
    layout.beginLayout();
    (void)layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    // The glyphs may be spread over several glyph runs when the two characters come from different
    // fonts, hence the sum.
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphs += run.glyphIndexes().size();
    return glyphs < 2;
}

// The kerns of one run's characters, each the pair's adjustment with the next (0 for none).
std::vector<double> svgRunPairKerns(const QString &piece, const QFont &font)
{
    // The last entry stays 0, since that character has no next one in the run; pairs across two
    // runs are not measured.
    std::vector<double> kerns(std::size_t(piece.size()), 0.0);
    const QFont layoutFont = TextLayoutManager::layoutFont(font);
    const ExactFontMetrics metrics(layoutFont);
    QHash<QChar, double> alone;
    QHash<QString, double> pairs;
    const auto advanceOf = [&](QChar c) {
        auto found = alone.constFind(c);
        if (found == alone.constEnd())
            found = alone.insert(c, metrics.horizontalAdvance(QString(c)));
        return *found;
    };
    for (qsizetype i = 0; i + 1 < piece.size(); ++i) {
        const QChar a = piece[i];
        const QChar b = piece[i + 1];
        if (!svgTextPairKerns(a, b))
            continue;
        const QString both = QString(a) + b;
        auto known = pairs.constFind(both);
        if (known == pairs.constEnd()) {
            // If the pair measures 12.5 and its characters 7 each, the kern is -1.5. The layout
            // for the ligature test comes last, so it is made only for pairs with a real
            // adjustment.
            double pair = metrics.horizontalAdvance(both) - advanceOf(a) - advanceOf(b);
            // A ligature is one glyph for both: laid a character at a time they stay two, at
            // their own advances.
            if (!std::isfinite(pair) || std::fabs(pair) <= kSvgPairKernTolerance || svgPairIsOneGlyph(both, layoutFont))
                pair = 0;
            known = pairs.insert(both, pair);
        }
        kerns[std::size_t(i)] = *known;
    }
    return kerns;
}

double svgTextAdvance(const AttributedText &text)
{
    // The runs other than single kerned characters hold no kerned pair: each measures as its
    // characters laid one at a time.
    double advance = 0;
    for (const TextRun &run : text.runs) {
        const QString piece = text.text.mid(run.location, run.length);
        if (run.attributes && run.attributes->font) {
            advance += ExactFontMetrics(TextLayoutManager::layoutFont(*run.attributes->font)).horizontalAdvance(piece);
            // The kern counts after every character, the last included: 0.5 over four characters
            // adds 2.
            if (std::isfinite(run.attributes->kern))
                advance += run.attributes->kern * double(piece.size());
        } else {
            // With no font to measure, a character counts as 0.6 of 12 points, so five take 36.
            advance += 0.6 * 12.0 * double(piece.size());
        }
    }
    return advance;
}

} // namespace

AttributedText svgTextPathCharacters(const AttributedText &text)
{
    AttributedText laid;
    // The string is kept as it is and only the runs are divided, so locations stay valid.
    laid.text = text.text;
    // Each run's attributes left-aligned, once per set of attributes.
    std::map<const TextRunAttributes *, std::shared_ptr<const TextRunAttributes>> leftAligned;
    for (const TextRun &run : text.runs) {
        std::shared_ptr<const TextRunAttributes> base = run.attributes;
        if (base && base->paragraphStyle && base->paragraphStyle->alignment != kTextAlignmentLeft &&
            base->paragraphStyle->alignment != kTextAlignmentNatural) {
            std::shared_ptr<const TextRunAttributes> &shared = leftAligned[base.get()];
            if (!shared) {
                auto left = std::make_shared<TextRunAttributes>(*base);
                left->paragraphStyle->alignment = kTextAlignmentLeft;
                shared = std::move(left);
            }
            base = shared;
        }
        const TextRunAttributes *attributes = base.get();
        // An explicit kern of 0 turns pair kerning off; hasKern tells it from a kern that was
        // never set.
        const bool kerningOff = attributes && attributes->hasKern && attributes->kern == 0;
        if (!attributes || !attributes->font || kerningOff || run.length < 2 || run.location < 0 ||
            run.location + run.length > text.text.size()) {
            laid.runs.push_back({run.location, run.length, base});
            continue;
        }
        const std::vector<double> kerns = svgRunPairKerns(text.text.mid(run.location, run.length), *attributes->font);
        const double own = std::isfinite(attributes->kern) ? attributes->kern : 0.0;
        // One set of attributes for each adjustment, shared by every character that takes it.
        std::map<double, std::shared_ptr<const TextRunAttributes>> byKern;
        // First character not yet put in a run. For a run at 10 of length 5 with a kern only at
        // index 2, the result is {10, 2}, {12, 1} and {13, 2}.
        Index from = run.location;
        for (std::size_t i = 0; i < kerns.size(); ++i) {
            if (kerns[i] == 0)
                continue;
            const Index at = run.location + Index(i);
            if (at > from)
                laid.runs.push_back({from, at - from, base});
            std::shared_ptr<const TextRunAttributes> &shared = byKern[kerns[i]];
            if (!shared) {
                auto adjusted = std::make_shared<TextRunAttributes>(*attributes);
                // The pair's adjustment adds to the run's own spacing: 0.5 and -1.5 give -1.
                adjusted->kern = own + kerns[i];
                adjusted->hasKern = true;
                shared = std::move(adjusted);
            }
            laid.runs.push_back({at, 1, shared});
            from = at + 1;
        }
        if (run.location + run.length > from)
            laid.runs.push_back({from, run.location + run.length - from, base});
    }
    return laid;
}

std::optional<SvgTextPathPlacement> svgTextPathPlacement(const BezierPath &path, const AttributedText &text,
                                                         double offset, bool offsetIsFraction, std::int32_t anchor)
{
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path);
    if (!segments || segments->empty())
        return std::nullopt;
    const double total = totalSegmentLength(*segments);
    // The percentage below divides by the total, so a path without a positive, finite length gets
    // no placement.
    if (!(total > 0) || !std::isfinite(total))
        return std::nullopt;
    const double advance = svgTextAdvance(text);
    double start = std::isfinite(offset) ? (offsetIsFraction ? offset * total : offset) : 0;
    if (anchor == kSvgAnchorMiddle)
        start -= advance / 2;
    else if (anchor == kSvgAnchorEnd)
        start -= advance;
    SvgTextPathPlacement placement;
    // On a length of 200, a fraction of 0.25 starts at 50; middle-anchored text of advance 40
    // moves that to 30, or 15 percent. The start is not clamped: an advance of 160 gives -15
    // percent.
    placement.startPercent = 100 * start / total;
    // Only the end is held to the path, so text running past it ends at the path's last point.
    const double reach = std::clamp(start + advance, 0.0, total);
    placement.end = pointAtLengthAlongSegments(*segments, nullptr, reach);
    return placement;
}

} // namespace velloran
