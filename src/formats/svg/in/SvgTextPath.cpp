#include "formats/svg/in/SvgTextPath.h"

#include "formats/svg/in/SvgTextFont.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/SegmentLengths.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "text/layout/TextLayoutManager.h"

#include <QFontMetricsF>

namespace velloran {

double svgTextPathShift(const SvgTextFont *font)
{
    if (!font)
        return -12.0;
    if (font->embedded)
        return -font->pointSize();
    return -QFontMetricsF(font->nativeFont).ascent();
}

std::optional<Point> svgTextPathEndPoint(const BezierPath &path, const AttributedText &text)
{
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path);
    if (!segments || segments->empty())
        return std::nullopt;
    double advance = 0;
    for (const TextRun &run : text.runs) {
        const QString piece = text.text.mid(run.location, run.length);
        if (run.attributes && run.attributes->font)
            advance += QFontMetricsF(TextLayoutManager::layoutFont(*run.attributes->font)).horizontalAdvance(piece);
        else
            advance += 0.6 * 12.0 * double(piece.size());
    }
    return pointAtLengthAlongSegments(*segments, nullptr, std::min(advance, totalSegmentLength(*segments)));
}

} // namespace velloran
