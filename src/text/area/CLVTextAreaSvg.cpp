// What the SVG writer reads of a text area, answered from the canvas's shared layout exactly as
// the area is drawn: the text laid out in its box (or containing shape), lowered for the
// vertical alignment, each line cut after its tabs so that the text after a tab starts at the
// stop; the leaders placed over the tabs; and the glyph outlines for the "Outline" text mode.
#include "text/area/CLVTextArea.h"

#include "attributes/CLVArrow.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextContainer.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/TextLayoutManager.h"
#include "text/tabs/CLVTabLeader.h"

#include <algorithm>

namespace velloran {

std::shared_ptr<CLVXMLElement> CLVTextArea::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeTextArea(*this, *this, *this);
}

namespace {

// A null character counts as a line end too, so it is cut from the end of a line like a break.
bool svgIsLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0) || c == QChar(QChar::ParagraphSeparator)
           || c == QChar(QChar::LineSeparator);
}

// A run's end is exclusive: with runs {0, 3} and {3, 2}, index 3 takes its font from the second.
// The fallback serves an index outside the runs as well as a run without a font.
QFont svgFontAt(const AttributedText &text, Index index, const QFont &fallback)
{
    for (const TextRun &run : text.runs) {
        if (index >= run.location && index < run.location + run.length)
            return run.attributes && run.attributes->font ? *run.attributes->font : fallback;
    }
    return fallback;
}

// The area's text laid out as it is drawn, in its box (or containing shape), for the length of
// the object; `offset` lowers it for the vertical alignment.
class AreaSvgLayout {
public:
    // Members are initialised in the order they are declared, not in the order of this list: the
    // pass needs the bounds and the storage, and the offset is measured on the finished pass.
    AreaSvgLayout(CLVTextArea &area, CLVDrawTextView &view)
        : bounds(area.layoutBounds())
        , storage_(area.clvAttributedContents())
        , pass_(view, area, storage_, {bounds.size.width + kTextLayoutWidthSlack, bounds.size.height}, true)
        , offset(area.verticalAlignmentOffsetInLayoutManager(pass_.layoutManager(), pass_.container(), bounds.size.height))
    {
    }
    // This reference and the container's belong to the pass, so they must not be kept beyond the
    // life of this object.
    [[nodiscard]] TextLayoutManager &manager() { return pass_.layoutManager(); }
    [[nodiscard]] CLVTextContainer &container() { return pass_.container(); }
    [[nodiscard]] Index length() const { return storage_.length(); }

    const Rect bounds;

private:
    TextStorage storage_;
    TextAreaLayoutPass pass_;

public:
    // Declared after the pass on purpose. Moved up beside the bounds, it would be computed from a
    // pass that does not exist yet.
    const double offset;
};

} // namespace

// Gives the pieces in line order, with positions that include the box's origin and the vertical
// offset. Without a view or text the list is empty.
std::vector<SvgTextLinePiece> CLVTextArea::svgLinePieces()
{
    std::vector<SvgTextLinePiece> pieces;
    CLVDrawTextView *view = drawTextView();
    const QString &text = contents_.text;
    if (!view || text.isEmpty())
        return pieces;
    AreaSvgLayout laid(*this, *view);
    TextLayoutManager &manager = laid.manager();
    // Character and glyph indices are used interchangeably below: a line's character range is
    // tested against this glyph range, and character positions are passed where a glyph index is
    // asked for.
    const CLVRange glyphs = manager.glyphRangeForTextContainer(laid.container());
    Rect layout = laid.bounds;
    layout.origin.y += laid.offset;
    for (const LineFragment &fragment : manager.lineFragments()) {
        CLVRange line = fragment.characterRange;
        if (line.location < glyphs.location || line.end() > glyphs.end() || line.location >= text.size())
            continue;
        // The range is clamped first so that the look at its last character stays inside the text.
        // For "ab" and a newline, {0, 3} becomes {0, 2}.
        line.length = std::min<Index>(line.length, text.size() - line.location);
        if (line.length > 0 && svgIsLineEnd(text[line.end() - 1]))
            --line.length;
        // A blank line yields no piece. The lines after it keep their height on the page, because
        // each piece is placed from its own fragment and not from the piece before.
        if (line.length <= 0)
            continue;
        const std::optional<Point> first = manager.locationForGlyphAtIndex(line.location);
        if (!first)
            continue;
        SvgTextLinePiece piece;
        piece.range = line;
        const double x = layout.origin.x + first->x;
        // The height comes from the font of the line's first character alone, so a change of font
        // further along does not alter it.
        const double lineHeight =
            TextLayoutManager::defaultLineHeightForFont(svgFontAt(contents_, line.location, manager.defaultFont()));
        // The box runs from the first glyph to the fragment's right edge: a fragment ending at 200
        // whose first glyph sits at 30 gives a width of 170. Its top is the fragment's, while the
        // baseline comes from the glyph.
        piece.rect = {x, layout.origin.y + fragment.rect.origin.y, fragment.rect.maxX() - first->x, lineHeight};
        piece.baselineStart = {x, layout.origin.y + first->y};
        // The text after a tab starts where the tab ends: the tab stays with the text before it.
        for (Index p = line.location + 1; p < line.end(); ++p) {
            // In "a", tab, "bc" the split falls at p = 2, giving {0, 2} and {2, 2}. A tab that
            // ends the line starts no new piece, since p stops short of the end.
            if (text[p - 1] != u'\t')
                continue;
            const std::optional<Point> stop = manager.locationForGlyphAtIndex(p);
            if (!stop)
                continue;
            // The right part must be worked out before the left is shortened, because it reads the
            // old end and right edge. For a piece from 10 to 210 with a stop at 80, the right part
            // is 130 wide and the left 70.
            SvgTextLinePiece after = piece;
            after.range = {p, piece.range.end() - p};
            const double stopX = layout.origin.x + stop->x;
            after.rect.origin.x = stopX;
            after.rect.size.width = piece.rect.maxX() - stopX;
            after.baselineStart = {stopX, layout.origin.y + stop->y};
            piece.range.length = p - piece.range.location;
            piece.rect.size.width = stopX - piece.rect.origin.x;
            pieces.push_back(piece);
            // The remainder becomes the current piece, so a further tab in the line splits that
            // and not the whole line.
            piece = after;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// The text is laid out afresh on each call, so asking for many characters one by one is costly. An
// index outside the text gives no point.
std::optional<Point> CLVTextArea::svgBaselineStartOfCharacter(Index index)
{
    CLVDrawTextView *view = drawTextView();
    if (!view || index < 0 || index >= contents_.text.size())
        return std::nullopt;
    AreaSvgLayout laid(*this, *view);
    const std::optional<Point> location = laid.manager().locationForGlyphAtIndex(index);
    if (!location)
        return std::nullopt;
    return Point{laid.bounds.origin.x + location->x, laid.bounds.origin.y + laid.offset + location->y};
}

std::vector<SvgTextHighlight> CLVTextArea::svgTextHighlights()
{
    std::vector<SvgTextHighlight> highlights;
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty())
        return highlights;
    AreaSvgLayout laid(*this, *view);
    TextLayoutManager &manager = laid.manager();
    const CLVRange glyphs = manager.glyphRangeForTextContainer(laid.container());
    // Placed as the drawing places them: in the box, lowered for the vertical alignment.
    const Point origin{laid.bounds.origin.x, laid.bounds.origin.y + laid.offset};
    for (const TextLayoutManager::BackgroundRect &background : manager.backgroundRectsForGlyphRange(glyphs, laid.container())) {
        // A transparent highlight (the None preset) shows nothing.
        if (!(background.color.alpha > 0) || background.rect.size.width <= 0)
            continue;
        Rect placed = background.rect;
        placed.origin = placed.origin + origin;
        highlights.push_back({placed, background.color});
    }
    return highlights;
}

// Reads only the stored ranges and lays nothing out, so it answers without a view too.
std::vector<CLVRange> CLVTextArea::svgOverlineRanges() const
{
    std::vector<CLVRange> ranges;
    if (!overlines_)
        return ranges;
    for (const CLVHighlightRange &overline : overlines_->rangeArray())
        ranges.push_back(overline.range);
    return ranges;
}

std::vector<SvgTabLeaderPlacement> CLVTextArea::svgTabLeaderPlacements()
{
    std::vector<SvgTabLeaderPlacement> placements;
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty() || !anyTabLeaders())
        return placements;
    AreaSvgLayout laid(*this, *view);
    // The leaders sit on the text as drawn: lowered with it for the vertical alignment.
    const double offset = laid.offset;
    forEachTabLeader(laid.manager(), {0, laid.length()}, laid.container(),
                     [&](CLVTabLeader &leader, const Rect &rect, const Color &textColor, double descent, bool lineAlternate,
                         int lineNumber) {
                         // Written as a negated comparison so that a weight that is not a number
                         // is raised to the minimum as well. This and the two defaults below are
                         // set on the leader passed in, not just on the placement.
                         if (!(leader.weightLeader() >= kMinimumLeaderWeight))
                             leader.setWeightLeader(kMinimumLeaderWeight);
                         // Both colours are dereferenced when the placement is filled, so each
                         // must hold a value by then.
                         if (!leader.colorLeader())
                             leader.setColorLeader(Color::gray(0));
                         if (!leader.alternateColorLeader())
                             leader.setAlternateColorLeader(Color::gray(0.667));
                         SvgTabLeaderPlacement placement;
                         placement.lineNumber = lineNumber;
                         placement.rect = rect;
                         // Only the vertical offset is added here; otherwise the rectangle is
                         // passed on as the leader walk gives it.
                         placement.rect.origin.y += offset;
                         placement.textColor = textColor;
                         placement.baselineDescent = descent;
                         placement.lineAlternate = lineAlternate;
                         placement.dots = leader.typeLeader() == kTabLeaderDots;
                         placement.weight = leader.weightLeader();
                         placement.shift = leader.shiftLeader();
                         placement.colorFromText = leader.colorFromTextLeader();
                         placement.color = *leader.colorLeader();
                         placement.useAlternateColor = leader.useAlternateColorLeader();
                         placement.alternateColor = *leader.alternateColorLeader();
                         placement.dashPattern = leader.dashPatternLeader();
                         if (leader.arrowLeader() && leader.arrowLeader()->arrowWillDraw())
                             placement.arrow = leader.arrowLeader();
                         placements.push_back(std::move(placement));
                     });
    return placements;
}

// Null means that there were no outlines or that grouping did not end in exactly one graphic, so
// the caller must be ready for it.
std::shared_ptr<CLVGraphic> CLVTextArea::svgOutlineGroup()
{
    const GraphicList outlines = convertToBezierClass(CLVBezier::staticGraphicClass());
    if (outlines.empty())
        return nullptr;
    const GraphicList grouped = groupPaths(outlines);
    return grouped.size() == 1 ? grouped.front() : nullptr;
}

} // namespace velloran
