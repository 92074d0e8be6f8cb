#include "formats/svg/in/SvgTextPath.h"

#include "formats/svg/in/SvgTextFont.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/SegmentLengths.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextLayoutManager.h"

#include <algorithm>
#include <cmath>

namespace velloran {

double svgTextPathShift(const SvgTextFont *font)
{
    if (!font)
        return -12.0;
    if (font->embedded)
        return -font->pointSize();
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
    return ascent > 0 ? -ascent : svgTextPathShift(font);
}

namespace {

double svgTextAdvance(const AttributedText &text)
{
    double advance = 0;
    for (const TextRun &run : text.runs) {
        const QString piece = text.text.mid(run.location, run.length);
        if (run.attributes && run.attributes->font)
            advance += ExactFontMetrics(TextLayoutManager::layoutFont(*run.attributes->font)).horizontalAdvance(piece);
        else
            advance += 0.6 * 12.0 * double(piece.size());
    }
    return advance;
}

} // namespace

std::optional<SvgTextPathPlacement> svgTextPathPlacement(const BezierPath &path, const AttributedText &text,
                                                         double offset, bool offsetIsFraction, std::int32_t anchor)
{
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path);
    if (!segments || segments->empty())
        return std::nullopt;
    const double total = totalSegmentLength(*segments);
    if (!(total > 0) || !std::isfinite(total))
        return std::nullopt;
    const double advance = svgTextAdvance(text);
    double start = std::isfinite(offset) ? (offsetIsFraction ? offset * total : offset) : 0;
    if (anchor == kSvgAnchorMiddle)
        start -= advance / 2;
    else if (anchor == kSvgAnchorEnd)
        start -= advance;
    SvgTextPathPlacement placement;
    placement.startPercent = 100 * start / total;
    const double reach = std::clamp(start + advance, 0.0, total);
    placement.end = pointAtLengthAlongSegments(*segments, nullptr, reach);
    return placement;
}

} // namespace velloran
