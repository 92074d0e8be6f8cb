#include "platform/PathStroking.h"

#include <QPainterPathStroker>

#include <cmath>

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
    BezierPath outline = BezierPath::fromQPainterPath(stroker.createStroke(path.toQPainterPath()));
    outline.setWindingRule(WindingRule::NonZero);
    return outline;
}

} // namespace velloran
