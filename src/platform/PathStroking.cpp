#include "platform/PathStroking.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

Qt::PenCapStyle qtCapStyle(LineCap cap)
{
    switch (cap) {
    case LineCap::Round:
        return Qt::RoundCap;
    case LineCap::Square:
        return Qt::SquareCap;
    case LineCap::Butt:
        break;
    }
    return Qt::FlatCap;
}

Qt::PenJoinStyle qtJoinStyle(LineJoin join)
{
    switch (join) {
    case LineJoin::Round:
        return Qt::RoundJoin;
    case LineJoin::Bevel:
        return Qt::BevelJoin;
    case LineJoin::Miter:
        break;
    }
    // The SVG miter join bevels beyond the limit, measured tip to tip in line widths.
    return Qt::SvgMiterJoin;
}

// The dashes in the stroker's terms (lengths in line widths, never in less than one, an even
// count), or none when the line strokes solid.
std::optional<QList<qreal>> qtDashes(const BezierPath &path, const PathStrokeSettings &settings)
{
    const std::vector<double> &pattern = settings.dash;
    if (pattern.empty())
        return std::nullopt;
    double period = 0;
    for (const double length : pattern) {
        if (!std::isfinite(length) || length < 0)
            return std::nullopt;
        period += length;
    }
    if (!(period > 0))
        return std::nullopt;
    const std::size_t count = pattern.size() % 2 == 0 ? pattern.size() : pattern.size() * 2;
    if (pattern.size() % 2 != 0)
        period *= 2;
    if (path.toQPainterPath().length() / period > kMaxStrokeDashRepetitions)
        return std::nullopt;
    const double unit = std::max(settings.lineWidth, 1.0);
    QList<qreal> dashes;
    dashes.reserve(qsizetype(count));
    for (std::size_t i = 0; i < count; ++i)
        dashes.append(pattern[i % pattern.size()] / unit);
    return dashes;
}

} // namespace

BezierPath strokedOutlineOfPath(const BezierPath &path, const PathStrokeSettings &settings)
{
    if (path.isEmpty() || !std::isfinite(settings.lineWidth) || settings.lineWidth <= 0)
        return {};
    QPainterPathStroker stroker;
    stroker.setWidth(settings.lineWidth);
    stroker.setCapStyle(qtCapStyle(settings.cap));
    stroker.setJoinStyle(qtJoinStyle(settings.join));
    if (std::isfinite(settings.miterLimit) && settings.miterLimit > 0)
        stroker.setMiterLimit(settings.miterLimit);
    if (const std::optional<QList<qreal>> dashes = qtDashes(path, settings)) {
        stroker.setDashPattern(*dashes);
        const double unit = std::max(settings.lineWidth, 1.0);
        stroker.setDashOffset(std::isfinite(settings.dashPhase) ? settings.dashPhase / unit : 0.0);
    }
    BezierPath outline = BezierPath::fromQPainterPath(stroker.createStroke(path.toQPainterPath()));
    outline.setWindingRule(WindingRule::NonZero);
    return outline;
}

} // namespace velloran
