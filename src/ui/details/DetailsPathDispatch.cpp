#include "ui/details/DetailsPathDispatch.h"

#include "model/line/LineRole.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

#include <initializer_list>
#include <string_view>

namespace velloran {

namespace {

bool isExactly(const QString &type, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
        if (type == QLatin1String(name.data(), qsizetype(name.size())))
            return true;
    return false;
}

} // namespace

QString detailsPathDispatchPage(CLVGraphic &graphic)
{
    auto *path = pathGraphicOf(&graphic);
    if (!path)
        return {};
    const QString line = QStringLiteral("Line");
    if (graphic.role<LineRole>())
        return line;
    const QString type = graphic.graphicType();
    const bool plainPath = type == QLatin1String("CLVPath");
    if (plainPath && path->numSegments() == 1)
        return line;
    if (type == QLatin1String("CLVWallFreePath"))
        return line;
    if (plainPath || type == QLatin1String("CLVPathPath"))
        return path->path().elementCount() >= 3 ? QStringLiteral("Path") : line;
    // Before the continuous row: a brush Bezier is a continuous Bezier that shows its segments.
    if (isExactly(type, {"CLVBezier", "CLVBezWall", "CLVSilhouette", "CLVPencilBez", "CLVBrushBez"}))
        return QStringLiteral("Bez");
    if (graphic.isKindOfClassNamed("CLVContinuousBezier") || type == QLatin1String("CLVSmoothWall"))
        return QStringLiteral("continuousBezier");
    if (type == QLatin1String("CLVPolygon"))
        return QStringLiteral("Polygon");
    if (isExactly(type, {"CLVOrthogonalPath", "CLVOrthRadiusPath"}))
        return QStringLiteral("OrthogonalPath");
    if (isExactly(type, {"CLVQuadraticBezier", "CLVQuadContinuousBezier"}))
        return QStringLiteral("Quad");
    return {};
}

} // namespace velloran
