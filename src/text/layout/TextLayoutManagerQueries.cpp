/*
 * Answers questions about finished layout: which characters a container holds, where lines and
 * carets lie, which character is under a point, and which rects cover a range. The queries bring
 * the layout up to date, directly or through another query, and then read the line fragments,
 * going to a paragraph's QTextLayout only when they need a position inside a line. Glyph indexes
 * and character indexes are the same numbers here, counted from the start of the storage.
 * Paragraph offsets are made by subtracting the paragraph's start, and results are in container
 * coordinates, in points.
 */
#include "text/layout/TextLayoutManager.h"

#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutParagraph_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace velloran {

namespace {

// Whether every character of the text is laid out left to right at the base level: none is
// right to left, an Arabic number or an explicit embedding, override or isolate.
bool allLeftToRight(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined and its second half skipped, so the direction is looked up
        // for the real character; a lone surrogate is looked up as it stands.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirNSM:
        case QChar::DirBN:
        case QChar::DirB:
        case QChar::DirS:
        case QChar::DirWS:
        case QChar::DirON:
            break;
        default:
            return false;
        }
    }
    return true;
}

// The x of the caret before the line's first character where the line is all left to right:
// where the line's text begins, as Qt's own caret answers there, without Qt shaping every item
// of the line again to walk to it. Qt keeps a caret of a wrapping line within the line.
std::optional<double> lineStartCaretX(const QTextLayout &layout, const QTextLine &line)
{
    // An empty result sends the caller back to Qt's own caret. The whole paragraph is checked, not
    // just this line, because one right-to-left character elsewhere can affect how the text is
    // ordered.
    if (layout.text().isEmpty() || layout.textOption().textDirection() == Qt::RightToLeft
        || !allLeftToRight(layout.text()))
        return std::nullopt;
    double x = line.naturalTextRect().x();
    if (layout.textOption().wrapMode() != QTextOption::NoWrap) {
        // The upper bound is applied first, so the lower bound of 0 wins if the two conflict.
        x = std::min(x, line.x() + line.width());
        x = std::max(x, 0.0);
    }
    return x;
}

// The x of the caret before the character, on its line (container coordinates).
double caretX(const TextLayoutManager::Paragraph &paragraph, const QTextLine &line, Index paragraphOffset)
{
    // Offsets outside the line are held to its ends, so an offset past the paragraph's text, such
    // as one after the separator, gives the caret at the line's end.
    const int cursor = static_cast<int>(std::clamp<Index>(paragraphOffset, line.textStart(),
                                                          line.textStart() + line.textLength()));
    // The shortcut covers only the first line's first caret; other carets have to be asked of the
    // line.
    if (cursor == 0 && line.textStart() == 0) {
        if (const std::optional<double> x = lineStartCaretX(*paragraph.layout, line))
            return paragraph.pointsX(line, *x);
    }
    return paragraph.pointsX(line, line.cursorToX(cursor));
}

} // namespace

CLVRange TextLayoutManager::glyphRangeForTextContainer(const TextContainer &container)
{
    ensureLayout();
    const Index index = containerIndexOf(container);
    // Starts as the "nothing seen" mark and takes part in the minimum below, so kNotFound has to
    // compare greater than any real location.
    Index first = kNotFound;
    Index end = 0;
    for (const LineFragment &fragment : fragments_) {
        if (fragment.containerIndex != index)
            continue;
        first = std::min(first, fragment.characterRange.location);
        end = std::max(end, fragment.characterRange.end());
    }
    // A container without lines gets an empty range placed at the end of the text.
    if (first == kNotFound)
        return {numberOfGlyphs(), 0};
    return {first, end - first};
}

Rect TextLayoutManager::usedRectForTextContainer(const TextContainer &container)
{
    ensureLayout();
    const Index index = containerIndexOf(container);
    Rect used;
    bool any = false;
    for (const LineFragment &fragment : fragments_) {
        if (fragment.containerIndex != index)
            continue;
        // The first line's rect is taken whole; joining it to the default rect could stretch the
        // result to a place with no text.
        if (!any) {
            used = fragment.usedRect;
            any = true;
            continue;
        }
        const double left = std::min(used.minX(), fragment.usedRect.minX());
        const double top = std::min(used.minY(), fragment.usedRect.minY());
        const double right = std::max(used.maxX(), fragment.usedRect.maxX());
        const double bottom = std::max(used.maxY(), fragment.usedRect.maxY());
        // Used rects at (5, 0) of 100 by 20 and at (0, 20) of 50 by 20 join into (0, 0) of 105 by
        // 40.
        used = Rect(left, top, right - left, bottom - top);
    }
    return any ? used : kZeroRect;
}

// Binary search over the fragments, which have to be in ascending order of location. The result
// points into fragments_, so it must not be kept across a change to the layout. Null means that no
// line holds the index.
const LineFragment *TextLayoutManager::lineFragmentForGlyphAtIndex(Index glyphIndex)
{
    ensureLayout();
    // Finds the first line that starts after the index; the line before it is the candidate. With
    // lines at 0 to 5 and 5 to 9, index 5 finds no later start, so the candidate is the second
    // line.
    const auto found = std::upper_bound(fragments_.begin(), fragments_.end(), glyphIndex,
                                        [](Index value, const LineFragment &fragment) {
                                            return value < fragment.characterRange.location;
                                        });
    // Either there are no lines or the index comes before the first one, so there is no previous
    // fragment to step back to.
    if (found == fragments_.begin())
        return nullptr;
    const LineFragment &fragment = *std::prev(found);
    if (fragment.characterRange.containsIndex(glyphIndex))
        return &fragment;
    // The empty last line of a text that ends with a paragraph separator answers for the end.
    if (fragment.characterRange.length == 0 && glyphIndex == fragment.characterRange.location)
        return &fragment;
    return nullptr;
}

Rect TextLayoutManager::lineFragmentRectForGlyphAtIndex(Index glyphIndex, CLVRange *effectiveRange)
{
    const LineFragment *fragment = lineFragmentForGlyphAtIndex(glyphIndex);
    // The out parameter is written even when no line is found, so a caller can tell that case from
    // a real rect by the range.
    if (effectiveRange != nullptr)
        *effectiveRange = fragment != nullptr ? fragment->characterRange : kNotFoundRange;
    return fragment != nullptr ? fragment->rect : kZeroRect;
}

Rect TextLayoutManager::lineFragmentUsedRectForGlyphAtIndex(Index glyphIndex, CLVRange *effectiveRange)
{
    const LineFragment *fragment = lineFragmentForGlyphAtIndex(glyphIndex);
    if (effectiveRange != nullptr)
        *effectiveRange = fragment != nullptr ? fragment->characterRange : kNotFoundRange;
    return fragment != nullptr ? fragment->usedRect : kZeroRect;
}

// The container remains held by containers_; the caller gets a plain pointer, null when no line
// holds the index.
TextContainer *TextLayoutManager::textContainerForGlyphAtIndex(Index glyphIndex)
{
    const LineFragment *fragment = lineFragmentForGlyphAtIndex(glyphIndex);
    return fragment != nullptr ? containers_[static_cast<std::size_t>(fragment->containerIndex)].get() : nullptr;
}

std::optional<Point> TextLayoutManager::locationForGlyphAtIndex(Index glyphIndex)
{
    const LineFragment *fragment = lineFragmentForGlyphAtIndex(glyphIndex);
    if (fragment == nullptr)
        return std::nullopt;
    const Paragraph &paragraph = paragraphOf(*fragment);
    const QTextLine line = paragraph.layout->lineAt(fragment->lineNumber);
    // The x is the caret before the character and the y is the line's baseline; a superscript or
    // baseline offset of the run is not added in.
    return Point{caretX(paragraph, line, glyphIndex - paragraph.start), fragment->baseline};
}

Index TextLayoutManager::glyphIndexForPoint(Point point, const TextContainer &container, double *fraction)
{
    ensureLayout();
    // Set before any return, so the early exits below leave 0 rather than the caller's old value.
    if (fraction != nullptr)
        *fraction = 0;
    const Index index = containerIndexOf(container);
    // The nearest line: distance in y first (0 inside the line), then in x.
    const LineFragment *best = nullptr;
    double bestDy = std::numeric_limits<double>::infinity();
    double bestDx = std::numeric_limits<double>::infinity();
    for (const LineFragment &fragment : fragments_) {
        if (fragment.containerIndex != index)
            continue;
        const Rect &r = fragment.rect;
        const double dy = point.y < r.minY() ? r.minY() - point.y : (point.y >= r.maxY() ? point.y - r.maxY() : 0.0);
        const double dx = point.x < r.minX() ? r.minX() - point.x : (point.x >= r.maxX() ? point.x - r.maxX() : 0.0);
        // For lines covering y 0 to 20 and 30 to 50, a point at y 27 is 7 from the first and 3
        // from the second, so the second wins. The x distance matters only between lines equally
        // far in y, and a full tie keeps the earlier fragment.
        if (dy < bestDy || (dy == bestDy && dx < bestDx)) {
            best = &fragment;
            bestDy = dy;
            bestDx = dx;
        }
    }
    // A NaN coordinate fails the comparisons above and counts as distance 0, so a line may have
    // been chosen; the point itself has to be checked as well.
    if (best == nullptr || !isFinitePoint(point))
        return kNotFound;
    const Paragraph &paragraph = paragraphOf(*best);
    const QTextLine line = paragraph.layout->lineAt(best->lineNumber);
    // An empty line has no character to clamp to: the upper bound below would fall under the lower
    // one.
    if (line.textLength() == 0)
        return best->characterRange.location;
    // The point is converted to layout units for Qt's hit test. A point beyond the line's end is
    // held to its last character, so that the caret after it can still be read.
    const int onCharacter = std::clamp(line.xToCursor(paragraph.layoutX(line, point.x), QTextLine::CursorOnCharacter),
                                       line.textStart(), line.textStart() + line.textLength() - 1);
    const double left = paragraph.pointsX(line, line.cursorToX(onCharacter));
    const double right = paragraph.pointsX(line, line.cursorToX(onCharacter + 1));
    // Measured from the character's left edge in either writing direction: between 30 and 40, an x
    // of 37 gives 0.7. A character without width leaves the 0 set above, which also avoids
    // dividing by zero.
    if (fraction != nullptr && right != left)
        *fraction = std::clamp((point.x - std::min(left, right)) / std::fabs(right - left), 0.0, 1.0);
    return paragraph.start + onCharacter;
}

std::vector<Rect> TextLayoutManager::rectsForCharacterRange(CLVRange range, const TextContainer &container)
{
    ensureLayout();
    std::vector<Rect> rects;
    const Index index = containerIndexOf(container);
    // Clipping to the text first keeps a range that runs past the end from reaching beyond the
    // last character.
    const CLVRange wanted = rangeClippedTo(range, numberOfGlyphs());
    for (const LineFragment &fragment : fragments_) {
        if (fragment.containerIndex != index)
            continue;
        const CLVRange part = rangeIntersection(wanted, fragment.characterRange);
        // An empty range intersects nothing, so the line containing its location is recognised
        // separately.
        const bool emptyAtLine = wanted.length == 0 && fragment.characterRange.containsIndex(wanted.location);
        if (part.length == 0 && !emptyAtLine)
            continue;
        const Paragraph &paragraph = paragraphOf(fragment);
        const QTextLine line = paragraph.layout->lineAt(fragment.lineNumber);
        const double x1 = caretX(paragraph, line, part.location - paragraph.start);
        double x2 = caretX(paragraph, line, part.end() - paragraph.start);
        // A range that takes the paragraph separator reaches the end of the line's fragment.
        if (part.end() > paragraph.start + paragraph.length)
            x2 = fragment.rect.maxX() - container.lineFragmentPadding();
        // As tall as the line itself: a line height multiple sets lines closer or further apart
        // than their fonts' whole height.
        rects.emplace_back(std::min(x1, x2), fragment.rect.minY(), std::fabs(x2 - x1), fragment.usedRect.height());
        // An empty range gets one rect, from the first line that contains it.
        if (emptyAtLine)
            break;
    }
    return rects;
}

Rect TextLayoutManager::boundingRectForGlyphRange(CLVRange range, const TextContainer &container)
{
    Rect bounds;
    bool any = false;
    // The layout is brought up to date inside this call. When it returns no rects, the default
    // rect is the result.
    for (const Rect &rect : rectsForCharacterRange(range, container)) {
        if (!any) {
            bounds = rect;
            any = true;
            continue;
        }
        const double left = std::min(bounds.minX(), rect.minX());
        const double top = std::min(bounds.minY(), rect.minY());
        // The right and bottom edges are read from the old bounds while the new rect is being
        // built, and only then is it assigned.
        bounds = Rect(left, top, std::max(bounds.maxX(), rect.maxX()) - left, std::max(bounds.maxY(), rect.maxY()) - top);
    }
    return bounds;
}

} // namespace velloran
