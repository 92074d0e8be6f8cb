// Overline ranges: the command that adds and removes them, the hooks that keep them on their
// characters while the field editor inserts and deletes, and the bars drawn over them.
//
// Overline bars: each overline range is walked character by character and gathered into one bar
// per line, from the left of its first glyph's ink to the right of its last, lifted above the
// tallest ink by a gap. The bar's thickness follows the heaviest font of the segment.
#include "text/area/CLVTextArea.h"

#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"
#include "platform/UndoManager.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <algorithm>

namespace velloran {

namespace {

// A bar is this fraction of the font's size thick, bold fonts a little more; the gap above the
// ink is a fraction of the bar.
constexpr double kOverlineBoldThickness = 0.11;
constexpr double kOverlinePlainThickness = 0.095;
constexpr double kOverlineGapFraction = 0.7;
constexpr double kOverlineFallbackSize = 12;
constexpr char kAddOverlineActionName[] = "Add Overline";
constexpr char kRemoveOverlineActionName[] = "Remove Overline";

struct OverlineRunLook {
    QFont font;
    double thickness = 0;
    double gap = 0;
    Color color = Color::srgb(0, 0, 0);
    std::shared_ptr<const CLVShadow> shadow;
    CLVRange run{kNotFound, 0};
};

OverlineRunLook overlineRunLook(const TextStorage &storage, Index index, const QFont &fallback)
{
    OverlineRunLook look;
    const std::shared_ptr<const TextRunAttributes> attributes = storage.attributesAtIndex(index, &look.run);
    look.font = attributes && attributes->font ? *attributes->font : fallback;
    const double size = attributes && attributes->font ? look.font.pointSizeF() : kOverlineFallbackSize;
    look.thickness = (look.font.bold() ? kOverlineBoldThickness : kOverlinePlainThickness) * size;
    look.gap = kOverlineGapFraction * look.thickness;
    if (attributes && attributes->foreColor)
        look.color = *attributes->foreColor;
    if (attributes)
        look.shadow = attributes->shadow;
    return look;
}

struct OverlineSegment {
    bool active = false;
    bool startedOnBlank = false;
    double start = 0, width = 0, y = 0, thickness = 0;
};

void fillOverlineBar(GraphicsContext &context, const OverlineSegment &segment, const OverlineRunLook &look)
{
    if (!segment.active || segment.width <= 0)
        return;
    context.saveGraphicsState();
    if (look.shadow && look.shadow->shadowOn())
        context.setShadow(look.shadow->bitmapShadow());
    context.setFillColor(graphicsColorFromColor(look.color));
    context.fillRect({{segment.start, segment.y}, {segment.width, segment.thickness}});
    context.restoreGraphicsState();
}

} // namespace

void CLVTextArea::drawOverlinesWithLayoutManager(GraphicsContext &context, TextLayoutManager &layoutManager,
                                                 const TextContainer &container)
{
    TextStorage *storage = layoutManager.textStorage();
    if (!hasOverlines() || !storage || storage->length() == 0)
        return;
    const Point origin = storedHiddenBounds().origin;
    const CLVRange laid = layoutManager.glyphRangeForTextContainer(container);
    const QString &text = storage->string();
    for (const CLVHighlightRange &overline : overlines_->rangeArray()) {
        const Index end = std::min(overline.range.location + overline.range.length, laid.location + laid.length);
        Index index = std::max(overline.range.location, laid.location);
        OverlineSegment segment;
        OverlineRunLook look;
        CLVRange line{kNotFound, 0};
        while (index < end) {
            const LineFragment *fragment = layoutManager.lineFragmentForGlyphAtIndex(index);
            if (!fragment)
                break;
            if (line.location == kNotFound || index >= line.location + line.length) {
                // A new line: the bar so far ends, and the next starts with fresh attributes.
                fillOverlineBar(context, segment, look);
                segment = {};
                line = fragment->characterRange;
                look = {};
            }
            if (look.run.location == kNotFound || index >= look.run.location + look.run.length) {
                look = overlineRunLook(*storage, index, layoutManager.defaultFont());
                segment.thickness = std::max(segment.thickness, look.thickness);
            }
            const Index count = text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
            const QRectF ink = ExactFontMetrics(TextLayoutManager::layoutFont(look.font)).boundingRect(text.mid(index, count));
            const std::optional<Point> at = layoutManager.locationForGlyphAtIndex(index);
            if (at && ink.width() > 0) {
                const double left = origin.x + at->x + ink.left();
                const double top = origin.y + at->y + ink.top() - look.gap - look.thickness;
                if (segment.active) {
                    segment.width = left + ink.width() - segment.start;
                    segment.y = segment.startedOnBlank ? top : std::min(segment.y, top);
                } else {
                    segment = {true, false, left, ink.width(), top, segment.thickness};
                }
                segment.startedOnBlank = false;
            } else {
                const Rect blank = layoutManager.boundingRectForGlyphRange({index, count}, container);
                if (segment.active)
                    segment.width = std::max(segment.width, origin.x + blank.maxX() - segment.start);
                else
                    segment = {true, true, origin.x + blank.minX(), blank.size.width, origin.y + blank.minY(),
                               segment.thickness};
            }
            index += count;
        }
        fillOverlineBar(context, segment, look);
    }
}

// --- the command and the editing hooks ---------------------------------------------------------

void CLVTextArea::swapWithUndoOverlines(std::optional<CLVRangeArray> newOverlines,
                                        std::optional<CLVRangeArray> oldOverlines)
{
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, newOverlines, oldOverlines] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).swapWithUndoOverlines(oldOverlines, newOverlines);
        });
    }
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    // Not clipped to the text: the field editor moves the ranges before the contents take the
    // edit, and the contents clip them once they do.
    overlines_ = std::move(newOverlines);
}

void CLVTextArea::applyOverline(bool flag)
{
    const CLVRange range = analyzeRange();
    if (range.location == kNotFound || range.length == 0)
        return;
    CLVDocument *document = graphicDocument();
    if (flag) {
        CLVRangeArray changed = overlines_.value_or(CLVRangeArray{});
        changed.addRange(range);
        swapWithUndoOverlines(std::move(changed), overlines_);
        if (document)
            documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kAddOverlineActionName)));
    } else {
        if (overlines_) {
            CLVRangeArray changed = *overlines_;
            changed.removeRange(range);
            swapWithUndoOverlines(std::move(changed), overlines_);
        }
        if (document)
            documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kRemoveOverlineActionName)));
    }
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
}

void CLVTextArea::checkOverlineInsertingRange(CLVRange inserted)
{
    if (!overlines_ || overlines_->count() == 0 || inserted.length <= 0)
        return;
    const Index at = inserted.location;
    CLVRangeArray moved;
    for (CLVHighlightRange range : overlines_->rangeArray()) {
        const Index start = range.range.location;
        const Index end = start + range.range.length;
        if (start < at && at < end)
            range.range.length += inserted.length;
        else if (start >= at)
            range.range.location += inserted.length;
        moved.addCLVRange(range);
    }
    swapWithUndoOverlines(std::move(moved), overlines_);
}

void CLVTextArea::checkOverlineDeletingRange(CLVRange deleted)
{
    if (!overlines_ || overlines_->count() == 0)
        return;
    if (deleted.length == 0) {
        // A backspace at an insertion point takes the character before it.
        if (deleted.location <= 0)
            return;
        deleted = {deleted.location - 1, 1};
    }
    const Index from = deleted.location;
    const Index to = deleted.location + deleted.length;
    // The ranges are rebuilt in order; addCLVRange joins two that meet where the span was.
    CLVRangeArray kept;
    for (CLVHighlightRange range : overlines_->rangeArray()) {
        const Index start = range.range.location;
        const Index end = start + range.range.length;
        if (end <= from) {
            // Before the span: unchanged.
        } else if (start >= to) {
            range.range.location -= deleted.length;
        } else {
            const Index before = std::max<Index>(0, from - start);
            const Index after = std::max<Index>(0, end - to);
            if (before + after == 0)
                continue;
            range.range = {std::min(start, from), before + after};
        }
        kept.addCLVRange(range);
    }
    swapWithUndoOverlines(std::move(kept), overlines_);
}

} // namespace velloran
