#include "ui/details/DetailsPathDispatch.h"

#include "model/line/LineRole.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVPath.h"

#include <string_view>

namespace velloran {

namespace {

// The pages the path dispatch shows, as the kinds name them in their registration: free
// Beziers (a brush Bezier too) "Bez", continuous Beziers "continuousBezier", plain polygons
// "Polygon", orthogonal paths "OrthogonalPath", quadratic Beziers "Quad".
constexpr std::string_view kDispatchedPages[] = {"Bez", "continuousBezier", "Polygon", "OrthogonalPath", "Quad"};

} // namespace

QString detailsPathDispatchPage(CLVGraphic &graphic)
{
    auto *path = pathGraphicOf(&graphic);
    if (!path)
        return {};
    const QString line = QStringLiteral("Line");
    if (graphic.role<LineRole>())
        return line;
    const char *named = graphic.graphicClass().namedDetailsPage();
    const std::string_view page = named ? std::string_view(named) : std::string_view();
    // A free wall path, and a plain path of one segment, draw as a line.
    if (page == "Line")
        return line;
    if (page == "Path") {
        if (&graphic.graphicClass() == &CLVPath::staticGraphicClass() && path->numSegments() == 1)
            return line;
        return path->path().elementCount() >= 3 ? QStringLiteral("Path") : line;
    }
    for (std::string_view dispatched : kDispatchedPages) {
        if (page == dispatched)
            return QString::fromLatin1(dispatched.data(), qsizetype(dispatched.size()));
    }
    return {};
}

} // namespace velloran
