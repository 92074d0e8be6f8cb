// The field editor's geometry and drawing: caret and selection rectangles, the text with its
// selection, marked text and spelling marks, the area's leaders and overlines over it, and the
// overflow tint.
#include "text/editing/CLVEditTextView.h"

#include "attributes/Color.h"
#include "model/archive/CLVRangeArray.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVColorModification.h"
#include "platform/GraphicsContext.h"
#include "text/area/CLVTextArea.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "text/area/TextAreaNamedColor.h"
#include "text/editing/HighlightDrawing.h"
#include "text/TextServices.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <algorithm>

namespace velloran {

namespace {

const GraphicsColor kEditSelectionFallback{0.7, 0.82, 1, 1};
const GraphicsColor kEditCaretColor{0, 0, 0, 1};
const GraphicsColor kEditOverflowTint{0.25, 0.5, 1, 1};
const GraphicsColor kEditOverflowLockedTint{1, 0, 0, 1};
// The overflow tint moves the background this far towards the tint colour.
constexpr double kEditOverflowTintFraction = 0.125;
constexpr double kEditCaretWidth = 1;
constexpr double kEditDefaultLineHeight = 15;

// Each channel, alpha included, moves in a straight line from one colour to the other: fraction 0
// gives the first, 1 the second. White tinted with kEditOverflowTint at 0.125 gets red 1 + (0.25 -
// 1) * 0.125 = 0.90625, green 0.9375 and blue 1.
GraphicsColor editBlendedColor(const GraphicsColor &from, const GraphicsColor &to, double fraction)
{
    return {from.red + (to.red - from.red) * fraction, from.green + (to.green - from.green) * fraction,
            from.blue + (to.blue - from.blue) * fraction, from.alpha + (to.alpha - from.alpha) * fraction};
}

} // namespace

// The caret stands at the end of the selection that is not the anchor. With selection {3, 4} and
// anchor 7 it is at 3, with anchor 3 it is at 7. The layout is asked for an empty range there
// first, then for the last character's right edge, and the font's line height serves when neither
// gives a rectangle.
Rect CLVEditTextView::caretRect()
{
    const Index length = storage_ ? storage_->length() : 0;
    const Index caret = anchor_ == selection_.end() ? selection_.location : selection_.end();
    Rect rect;
    std::vector<Rect> rects = length > 0 ? layoutManager_->rectsForCharacterRange({caret, 0}, *container_)
                                         : std::vector<Rect>{};
    if (!rects.empty()) {
        rect = rects.front();
    } else if (length > 0 && caret == length) {
        // After the last character of a line that no separator ends.
        rects = layoutManager_->rectsForCharacterRange({length - 1, 1}, *container_);
        if (!rects.empty())
            rect = Rect(rects.back().maxX(), rects.back().minY(), 0, rects.back().size.height);
    }
    // Reached with empty text, or when layout gave nothing for the position. The caret then sits
    // at the top left, inside the line padding, as tall as a line of the typing font.
    if (rects.empty()) {
        const double height = typingAttributes_ && typingAttributes_->font
                                  ? TextLayoutManager::defaultLineHeightForFont(*typingAttributes_->font)
                                  : kEditDefaultLineHeight;
        rect = Rect(container_->lineFragmentPadding(), 0, 0, height);
    }
    // Layout rectangles are relative to the container, so the frame's origin is added. The width
    // from layout is dropped for a fixed one.
    return Rect(frame_.origin.x + rect.origin.x, frame_.origin.y + rect.origin.y, kEditCaretWidth, rect.size.height);
}

std::vector<Rect> CLVEditTextView::selectionRects()
{
    std::vector<Rect> rects;
    if (!storage_ || selection_.length == 0)
        return rects;
    for (const Rect &rect : layoutManager_->rectsForCharacterRange(selection_, *container_))
        rects.emplace_back(frame_.origin.x + rect.origin.x, frame_.origin.y + rect.origin.y, rect.size.width,
                           rect.size.height);
    return rects;
}

// Painting runs from back to front: background, selection, glyphs, composition underline, spelling
// marks, the area's own parts, caret. Moving a step changes what covers what; the selection fill,
// for one, would hide glyphs drawn before it.
void CLVEditTextView::drawWithRect(const Rect &rect, bool caretOn)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !storage_)
        return;
    CLVTextArea *area = delegate();
    // A saved colour means checkViewHeight has found overflow, and only then is the background
    // filled here. The fill takes the larger height, so with a frame 40 high and text 65 high it
    // reaches down 65 and backs the lines that stick out.
    if (restoreBackgroundColor_ && backgroundColor_) {
        context->setFillColor(*backgroundColor_);
        context->fillRect(Rect(frame_.origin, {frame_.size.width, std::max(frame_.size.height, usedHeight())}));
    }
    const UserInterfaceTheme theme = area ? area->documentServices().theme : UserInterfaceTheme();
    context->setFillColor(textAreaNamedColor(theme, "CLV_Text_Selection", kEditSelectionFallback));
    for (const Rect &selected : selectionRects())
        context->fillRect(selected);

    const CLVRange glyphs = layoutManager_->glyphRangeForTextContainer(*container_);
    layoutManager_->drawBackgroundForGlyphRange(*context, glyphs, *container_, frame_.origin);
    layoutManager_->drawGlyphsForGlyphRange(*context, glyphs, *container_, frame_.origin);

    if (hasMarkedText()) {
        for (const Rect &marked : layoutManager_->rectsForCharacterRange(markedRange_, *container_)) {
            CLVHighlightRange underline{markedRange_, kHighlightTypePlain, std::nullopt, Color::gray(0)};
            drawHighlightWithRect(underline, {frame_.origin.x + marked.origin.x, frame_.origin.y + marked.origin.y,
                                              marked.size.width, marked.size.height}, 1);
        }
    }
    if (area) {
        // The spelling and grammar marks of the area, over the text being typed.
        if (const std::optional<CLVRangeArray> &highlights = area->highlightRanges()) {
            for (const CLVHighlightRange &mark : highlights->rangeArray()) {
                if (mark.highlightType != kHighlightTypeSpelling && mark.highlightType != kHighlightTypeGrammar)
                    continue;
                // A mark that wraps over lines has several rectangles, and each is drawn by
                // itself.
                for (const Rect &marked : layoutManager_->rectsForCharacterRange(mark.range, *container_))
                    drawHighlightWithRect(mark, {frame_.origin.x + marked.origin.x, frame_.origin.y + marked.origin.y,
                                                 marked.size.width, marked.size.height},
                                          area->adjustCompositeFractionForMainWindow());
            }
        }
        // The leaders and overlines that the area owns show around the edited text.
        if (area->anyTabLeaders() || area->hasOverlines()) {
            // The flag is up only during this call into the area, which draws on behalf of the
            // editor. It must come down again right after, so no early return may be put between
            // the two assignments.
            holdOffWhileDrawing_ = true;
            area->drawTextWithRect(rect, &CLVColorModification::noColorMod(), 1, true);
            holdOffWhileDrawing_ = false;
        }
    }
    // The caller's switch and the blink phase must both be on, and a selection with any length
    // shows no caret.
    if (caretOn && caretBlinkOn_ && selection_.length == 0) {
        const TextServices &services = textServices();
        context->setFillColor(services.insertionPointColor ? services.insertionPointColor() : kEditCaretColor);
        context->fillRect(caretRect());
    }
}

// restoreBackgroundColor_ doubles as the overflow state: while it holds a colour, backgroundColor_
// is the tinted one and the saved value is the original. A repaint is asked for only when that
// state changes.
void CLVEditTextView::checkViewHeight()
{
    if (!storage_ || storage_->length() == 0)
        return;
    CLVTextArea *area = delegate();
    const double boxHeight = area ? area->hiddenBounds().size.height : frame_.size.height;
    // The slack of 0.1 absorbs rounding in layout: in a box 100 high, text of 100.05 still fits
    // and text of 100.2 overflows.
    const bool fits = usedHeight() <= boxHeight + 0.1;
    if (fits) {
        if (restoreBackgroundColor_) {
            backgroundColor_ = restoreBackgroundColor_;
            restoreBackgroundColor_.reset();
            setNeedsDisplay();
        }
        return;
    }
    // An editor that is already tinted stops here. Otherwise the tinted colour would be saved as
    // the original, and each further check would push the background nearer to the tint.
    if (restoreBackgroundColor_ || !backgroundColor_)
        return;
    restoreBackgroundColor_ = backgroundColor_;
    // A locked area tints red; any other the tint that goes with the desktop's accent.
    const bool locked = area && area->moveLock();
    const TextServices &services = textServices();
    const GraphicsColor tint = locked                       ? kEditOverflowLockedTint
                               : services.overflowTintColor ? services.overflowTintColor()
                                                            : kEditOverflowTint;
    backgroundColor_ = editBlendedColor(*backgroundColor_, tint, kEditOverflowTintFraction);
    setNeedsDisplay();
}

} // namespace velloran
