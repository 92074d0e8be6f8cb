/*
 * Lays a text area's text out in a temporary layout manager and uses the result to decide whether
 * a second area continues the first one's line. The join compares the used rectangles of both last
 * lines: the gap between them settles whether the texts belong together and how many spaces go in
 * between. The first area is laid out on each attempt that gets past the bottoms check, the second
 * only when the caller brings no layout. The first area's contents and bounds are set only after
 * the checks have passed.
 */
#include "text/area/CLVTextAreaJoining.h"

#include "text/area/CLVTextArea.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <cmath>

namespace velloran {

namespace {

// Bottoms this close stand on one baseline.
constexpr double kJoinBottomTolerance = 1.0;
// The five spaces measured for the gap are wider than this when spaces are added.
constexpr double kJoinFiveSpacesMinimum = 2.0;
// Gaps of more spaces than this are not filled further (a hostile page could ask for millions).
constexpr double kJoinMostSpaces = 10000;

// The layout font is measured so that the width agrees with laid-out text. The kern counts once
// per space: five spaces of 3 points with a kern of 0.5 give 17.5, and a negative kern narrows
// them.
double joinFiveSpacesWidth(const TextRunAttributes *attributes)
{
    const QFont font = TextLayoutManager::layoutFont(attributes && attributes->font ? *attributes->font : QFont());
    double width = ExactFontMetrics(font).horizontalAdvance(QStringLiteral("     "));
    if (attributes)
        width += 5 * attributes->kern;
    return width;
}

} // namespace

std::optional<TextAreaImportLayout> textAreaImportLayout(CLVTextArea &area)
{
    const AttributedText &text = area.clvAttributedContents();
    if (text.text.isEmpty())
        return std::nullopt;
    const Rect hidden = area.hiddenBounds();
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(hidden.size);
    container->setLineFragmentPadding(area.lineFragmentPadding());
    manager.addTextContainer(container);
    TextStorage storage(text);
    // The manager holds a plain pointer to this local storage, which is destroyed before the
    // manager. Each way out below therefore detaches it first, after the last value has been read
    // from the layout.
    manager.setTextStorage(&storage);
    TextAreaImportLayout layout;
    const LineFragment *first = manager.lineFragmentForGlyphAtIndex(0);
    const std::optional<Point> location = manager.locationForGlyphAtIndex(0);
    const CLVRange glyphs = manager.glyphRangeForTextContainer(*container);
    if (!first || !location || glyphs.length <= 0) {
        manager.setTextStorage(nullptr);
        return std::nullopt;
    }
    layout.firstGlyph = {location->x - first->rect.origin.x, location->y - first->rect.origin.y};
    layout.glyphOrigin = {hidden.origin.x + location->x, hidden.origin.y + location->y};
    layout.firstLineUsed = first->usedRect.size;
    layout.padding = container->lineFragmentPadding();
    // The check above guarantees at least one glyph, so this index cannot fall below 0.
    Rect line = manager.lineFragmentUsedRectForGlyphAtIndex(glyphs.end() - 1);
    line.origin = hidden.origin;
    // The used rectangle counts the padding at both ends; the text's own width is without it.
    const double padding = layout.padding;
    // With a padding of 5, a line at x 100 and 60 wide becomes x 105 and 50 wide. The second
    // subtraction is skipped when it would leave nothing: a width of 8 becomes 3 and stays there.
    if (padding > 0 && padding < line.size.width) {
        line.origin.x += padding;
        line.size.width -= padding;
        if (line.size.width > padding)
            line.size.width -= padding;
    }
    layout.lastLineUsed = line;
    manager.setTextStorage(nullptr);
    return layout;
}

bool mergeTextAreaOnSameLine(CLVTextArea &first, CLVTextArea &second, const TextAreaImportLayout *secondLayout)
{
    const AttributedText &secondText = second.clvAttributedContents();
    const Index n = secondText.text.size();
    if (n == 0)
        return false;
    const Rect a = first.hiddenBounds();
    const Rect b = second.hiddenBounds();
    // The comparison is negated so that a bottom that is not a number is refused as well; the gap
    // check below works the same way.
    if (!(std::fabs(a.maxY() - b.maxY()) < kJoinBottomTolerance))
        return false;
    const std::optional<TextAreaImportLayout> firstLayout = textAreaImportLayout(first);
    // This local must live as long as secondLayout is used, since the pointer may be set to point
    // into it.
    const std::optional<TextAreaImportLayout> laidOut = secondLayout ? std::nullopt : textAreaImportLayout(second);
    if (!secondLayout && laidOut)
        secondLayout = &*laidOut;
    const Rect la = firstLayout ? firstLayout->lastLineUsed : Rect();
    const Rect lb = secondLayout ? secondLayout->lastLineUsed : Rect();
    const double gap = lb.minX() - (la.minX() + la.width());
    // For a second area 44 wide whose line uses 40 for 8 characters, the tolerance is 2 + 3.5 =
    // 5.5. A gap between -5.5 and 5.5 joins the texts directly, a larger one adds spaces and a
    // smaller one refuses the join.
    const double tolerance = (b.width() - lb.width()) * 0.5 + (lb.width() / double(n)) * 0.7;
    if (!(gap > -tolerance))
        return false;

    const std::shared_ptr<const TextRunAttributes> attributes =
        secondText.runs.empty() ? nullptr : secondText.runs.front().attributes;
    Index spaces = 0;
    if (gap > tolerance && attributes) {
        const double five = joinFiveSpacesWidth(attributes.get());
        // The minimum keeps the division away from widths of zero or less, which a negative kern
        // can cause. With five spaces 15 wide, a gap of 8 gives 2 spaces. The cap applies before
        // the conversion, so a huge gap cannot overflow the Index.
        if (five > kJoinFiveSpacesMinimum)
            spaces = Index(std::min(std::floor(gap / (five / 5)), kJoinMostSpaces));
    }
    AttributedText piece;
    if (spaces > 0) {
        // The spaces and the second text as one piece in the second's first attributes.
        piece.text = QString(spaces, u' ') + secondText.text;
        piece.runs.push_back(TextRun{0, piece.text.size(), attributes});
    } else {
        piece = secondText;
    }
    TextStorage joined(first.clvAttributedContents());
    joined.replaceCharactersWithAttributedText(CLVRange{joined.length(), 0}, piece);
    // The area is being built by an importer: no typing update, no undo.
    first.setCLVContents(joined.attributedText());
    // Left, top and height stay the first area's: with a left edge of 100 and a second right edge
    // of 202, the width becomes 102.
    first.setHiddenBounds(Rect(a.minX(), a.minY(), b.maxX() - a.minX(), a.height()));
    first.setVisibleBoundsValid(false);
    first.setSelectedBoundsValid(false);
    return true;
}

} // namespace velloran
