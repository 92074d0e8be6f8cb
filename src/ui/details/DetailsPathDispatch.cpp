#include "ui/details/DetailsPathDispatch.h"

#include "model/path/CLVBezier.h"

namespace velloran {

QString detailsPathDispatchPage(CLVGraphic &graphic)
{
    const QString line = QStringLiteral("Line");
    auto *path = dynamic_cast<CLVBezier *>(&graphic);
    if (!path)
        return {};
    if (graphic.isKindOfClassNamed("CLVLine"))
        return line;
    const QString type = graphic.graphicType();
    const bool plainPath = type == QLatin1String("CLVPath");
    if (plainPath && path->numSegments() == 1)
        return line;
    if (type == QLatin1String("CLVWallFreePath"))
        return line;
    // A path of three or more elements has the path page (not here yet).
    if ((plainPath || type == QLatin1String("CLVPathPath")) && path->path().elementCount() < 3)
        return line;
    if (type == QLatin1String("CLVPolygon"))
        return QStringLiteral("Polygon");
    return {};
}

} // namespace velloran
