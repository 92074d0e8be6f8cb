#include "model/connectors/CLVOrthConnector.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphicClass.h"

#include <cmath>

namespace velloran {

const CLVGraphicClass &CLVOrthConnector::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVOrthConnectorClassName,
        .superclass = &CLVConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVOrthConnector>,
        .menuNameKey = "Orthogonal Connector",
        .makeDefault = [](const Rect &bounds) { return defaultOrthConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVOrthConnector>(source);
        },
    };
    return graphicClass;
}

CLVOrthConnector *CLVOrthConnector::asOrthConnector(CLVGraphic *graphic)
{
    if (!graphic || !graphic->graphicClass().isKindOf(staticGraphicClass()))
        return nullptr;
    return static_cast<CLVOrthConnector *>(graphic);
}

const CLVGraphicClass &CLVOrthConnector::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVOrthConnector::defaultOrthConnectorWithBounds(const CLVGraphicClass &graphicClass,
                                                                             const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *connector = dynamic_cast<CLVOrthConnector *>(graphic.get());
    if (!connector)
        return nullptr;
    Rect box = bounds;
    if (box.size.width == 0)
        box.size = {140, 75};
    const auto &style = connector->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const double x = box.origin.x + inset, y = box.origin.y + inset;
    const double w = box.size.width - 2 * inset, h = box.size.height - 2 * inset;
    BezierPath path;
    path.moveTo({x, y + h});
    path.lineTo({x + w / 2, y + h});
    path.lineTo({x + w / 2, y + 2 * h});
    path.lineTo({x + w, y + 2 * h});
    connector->setBezPath(std::move(path));
    connector->invalidateBounds();
    return graphic;
}

bool CLVOrthConnector::pointsNonlinearAndDistinctFromIndex(Index k) const
{
    const Index n = path().elementCount();
    if (k < 0 || k > n - 2)
        return true;
    // Without a window there is no handle size: the orthogonality tolerance stands in.
    const double d = distinctDistance() > 0 ? distinctDistance() : kOrthogonalTolerance;
    const Point a = pointForPathIndex(k), b = pointForPathIndex(k + 1);
    if (std::hypot(b.x - a.x, b.y - a.y) < d)
        return false;
    if (k + 1 == n - 1)
        return true;
    const Point v = pointForPathIndex(k + 2);
    if (std::hypot(v.x - b.x, v.y - b.y) < d)
        return true;
    if (std::abs(a.x - b.x) < d)
        return !(std::abs(b.x - v.x) < d);
    if (std::abs(a.y - b.y) < d)
        return !(std::abs(b.y - v.y) < d);
    return true;
}

void CLVOrthConnector::lastPointBezInView(BezierCreationHost *)
{
    const Index n = path().elementCount();
    if (n <= 2)
        return;
    // The kept points; each following point is dropped until the test at the last tested index
    // answers that the next one is worth keeping.
    std::vector<Point> kept{pointForPathIndex(0)};
    for (Index k = 0; k < n - 1; ++k) {
        if (pointsNonlinearAndDistinctFromIndex(k))
            kept.push_back(pointForPathIndex(k + 1));
    }
    BezierPath rebuilt;
    rebuilt.moveTo(kept.front());
    for (std::size_t i = 1; i < kept.size(); ++i)
        rebuilt.lineTo(kept[i]);
    setBezPath(std::move(rebuilt));
    invalidateBounds();
}

void CLVOrthConnector::checkOrthogonal()
{
    const Index n = path().elementCount();
    if (n < 3)
        return;
    std::vector<Point> points;
    for (Index i = 0; i < n; ++i)
        points.push_back(pointForPathIndex(i));
    bool horizontal = std::abs(points[1].x - points[0].x) > std::abs(points[1].y - points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i, horizontal = !horizontal) {
        if (horizontal && std::abs(points[i].y - points[i - 1].y) > kOrthogonalTolerance)
            points[i].y = points[i - 1].y;
        else if (!horizontal && std::abs(points[i].x - points[i - 1].x) > kOrthogonalTolerance)
            points[i].x = points[i - 1].x;
    }
    BezierPath rebuilt;
    rebuilt.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        rebuilt.lineTo(points[i]);
    setBezPath(std::move(rebuilt));
    invalidateBounds();
}

} // namespace velloran
