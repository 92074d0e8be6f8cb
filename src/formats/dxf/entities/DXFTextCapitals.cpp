/*
 * Measures how tall a font's capitals are and uses that to find the vertical extent of a text
 * area's lines. dxfCapitalShare gives the height as a share of the point size,
 * dxfPointSizeForCapitals turns a wanted height back into a size, and dxfCapitalsExtents joins the
 * share to the glyph places that dxfAreaGlyphPlaces reads from a temporary layout. Where no extent
 * can be found the result is nullopt, not an empty rectangle.
 */
#include "formats/dxf/entities/DXFTextCapitals.h"

#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>
#include <memory>

namespace velloran {

namespace {

// Fonts round their metrics at small sizes and clamp them at very large ones: they are measured
// here and scaled.
constexpr double kDXFCapitalsMeasuredSize = 100;
// A face that answers no capitals (a symbol font) is taken to have the capitals of common text
// faces.
constexpr double kDXFCommonCapitalShare = 0.72;

} // namespace

double dxfCapitalShare(const QFont &font)
{
    QFont measured = font;
    measured.setPointSizeF(kDXFCapitalsMeasuredSize);
    const QFontMetricsF metrics(TextLayoutManager::layoutFont(measured));
    double capitals = metrics.capHeight();
    // Written as a negated comparison so that NaN is caught along with zero and negative heights;
    // the drawn height of an "H" is tried next.
    if (!(capitals > 0) || !std::isfinite(capitals))
        capitals = metrics.tightBoundingRect(QStringLiteral("H")).height();
    if (!(capitals > 0) || !std::isfinite(capitals) || capitals > 2 * kDXFCapitalsMeasuredSize)
        return kDXFCommonCapitalShare;
    return capitals / kDXFCapitalsMeasuredSize;
}

double dxfPointSizeForCapitals(const QFont &font, double capitals)
{
    // The share does not fall to zero, so the division holds: capitals of 14.4 at a share of 0.72
    // need a size of 20.
    return capitals / dxfCapitalShare(font);
}

std::optional<DXFAreaGlyphPlaces> dxfAreaGlyphPlaces(CLVTextArea &area, double stretch)
{
    const AttributedText &text = area.clvAttributedContents();
    if (text.text.isEmpty() || !(stretch > 0))
        return std::nullopt;
    const Rect box = area.hiddenBounds();
    TextStorage storage(text);
    TextLayoutManager manager;
    // Lines are broken at the unstretched width: a box 200 wide with a stretch of 2 is laid out
    // 100 wide.
    auto container = std::make_shared<TextContainer>(Size{box.size.width / stretch, box.size.height});
    container->setLineFragmentPadding(area.lineFragmentPadding());
    manager.addTextContainer(container);
    manager.setTextStorage(&storage);
    const std::optional<Point> first = manager.locationForGlyphAtIndex(0);
    const std::optional<Point> last = manager.locationForGlyphAtIndex(text.text.size() - 1);
    const Rect used = manager.usedRectForTextContainer(*container);
    manager.setTextStorage(nullptr);
    if (!first || !last)
        return std::nullopt;
    return DXFAreaGlyphPlaces{*first, *last, used};
}

std::optional<Rect> dxfCapitalsExtents(CLVTextArea &area)
{
    const AttributedText &text = area.clvAttributedContents();
    const double stretch = area.xStretch();
    const Rect box = area.hiddenBounds();
    if (text.text.isEmpty() || !(stretch > 0) || !(box.size.width > 0) || !(box.size.height > 0))
        return std::nullopt;
    // The first run with a length and a font decides the top, the last such run the bottom; they
    // may be the same run.
    const TextRun *firstRun = nullptr;
    const TextRun *lastRun = nullptr;
    for (const TextRun &run : text.runs) {
        if (run.length <= 0 || !run.attributes || !run.attributes->font)
            continue;
        if (!firstRun)
            firstRun = &run;
        lastRun = &run;
    }
    if (!firstRun)
        return std::nullopt;
    const std::optional<DXFAreaGlyphPlaces> places = dxfAreaGlyphPlaces(area, stretch);
    if (!places)
        return std::nullopt;
    const Point *first = &places->first;
    const Point *last = &places->last;
    const Rect &used = places->used;
    const QFont &firstFont = *firstRun->attributes->font;
    const double capitals = firstFont.pointSizeF() * dxfCapitalShare(firstFont);
    const double descent = ExactFontMetrics(TextLayoutManager::layoutFont(*lastRun->attributes->font)).descent();
    // Y grows downwards, and glyph places are relative to the box. A box at 100 with its first
    // baseline at 18 and capitals of 14.4 has its top at 103.6.
    const double top = box.origin.y + first->y - capitals;
    const double bottom = box.origin.y + last->y + descent;
    if (!std::isfinite(top) || !std::isfinite(bottom) || !(bottom > top))
        return std::nullopt;
    // Across, the glyphs' advances without the lines' padding; a stretched text keeps its box.
    double left = box.origin.x;
    double width = box.size.width;
    const double padding = area.lineFragmentPadding();
    // The used width includes the padding on both sides: 90 with a padding of 5 leaves 80,
    // starting 5 further in. A width of no more than both paddings would leave nothing, so the box
    // is kept.
    if (stretch == 1 && used.size.width > 2 * padding) {
        left = box.origin.x + used.origin.x + padding;
        width = used.size.width - 2 * padding;
    }
    return Rect(left, top, width, bottom - top);
}

} // namespace velloran
