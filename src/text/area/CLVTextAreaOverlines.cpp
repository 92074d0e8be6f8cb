// Overline bars: each overline range is walked character by character and gathered into one bar
// per line, from the left of its first glyph's ink to the right of its last, lifted above the
// tallest ink by a gap. The bar's thickness follows the heaviest font of the segment.
#include "text/area/CLVTextArea.h"

#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QFontMetricsF>

#include <algorithm>

namespace velloran {

namespace {

// A bar is this fraction of the font's size thick, bold fonts a little more; the gap above the
// ink is a fraction of the bar.
constexpr double kOverlineBoldThickness = 0.11;
constexpr double kOverlinePlainThickness = 0.095;
constexpr double kOverlineGapFraction = 0.7;
constexpr double kOverlineFallbackSize = 12;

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
            const QRectF ink = QFontMetricsF(TextLayoutManager::layoutFont(look.font)).boundingRect(text.mid(index, count));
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

} // namespace velloran
