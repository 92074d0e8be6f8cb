#include "platform/PathStroking.h"

#include "platform/QtDashPattern.h"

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
    return qtDashesOfPattern(settings.dash, std::max(settings.lineWidth, 1.0),
                             [&path] { return path.toQPainterPath().length(); }, kMaxStrokeDashRepetitions);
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
