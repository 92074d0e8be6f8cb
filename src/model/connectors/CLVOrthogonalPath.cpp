#include "model/connectors/CLVOrthogonalPath.h"

#include "geometry/CLVMouseTrail.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/CursorKind.h"
#include "model/shapes/ShapeClassNames.h"

#include <cmath>

namespace velloran {

namespace {

// A stored radius that is no finite, non-negative number (or, in the JSON form, the text of one)
// is no radius anyone chose: a sharp corner, rather than a corner no drawing can make.
double storedPathRadius(const PlistValue &entry)
{
    double radius = 0;
    switch (entry.type()) {
    case PlistValue::Type::Real:
        radius = entry.toReal();
        break;
    case PlistValue::Type::Integer:
        radius = double(entry.toInteger());
        break;
    case PlistValue::Type::String: {
        // The JSON form writes every number as its text.
        bool number = false;
        radius = entry.toString().trimmed().toDouble(&number);
        if (!number)
            return 0;
        break;
    }
    default:
        return 0;
    }
    return std::isfinite(radius) && radius >= 0 ? radius : 0;
}

} // namespace

// --- the orthogonal path ------------------------------------------------------------------------

const CLVGraphicClass &CLVOrthogonalPath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVOrthogonalPathClassName,
        .superclass = &CLVOrthConnector::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVOrthogonalPath>,
        .menuNameKey = "Orthogonal Path",
        .makeDefault = [](const Rect &bounds) { return defaultOrthConnectorWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVOrthogonalPath>(source);
        },
        // Drawn like a path, with the path's cursor.
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Tab; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVOrthogonalPath::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVOrthogonalPath::roleFor(RoleId id)
{
    if (id == OrthogonalPathDetailsRole::kRoleId)
        return roleAs<OrthogonalPathDetailsRole>(this);
    if (id == OrthogonalPathEditRole::kRoleId)
        return roleAs<OrthogonalPathEditRole>(this);
    switch (id) {
    case RoleId::ConnectionTarget:
    case RoleId::Connector:
    case RoleId::ConnectionUpkeep:
    case RoleId::ConnectionMoveLock:
        return nullptr;
    default:
        break;
    }
    if (id == ConnectorEndRole::kRoleId || id == GroupConnectorRole::kRoleId || id == TextLinkDangleRole::kRoleId)
        return nullptr;
    return CLVOrthConnector::roleFor(id);
}

void CLVOrthogonalPath::setRadiusForPoint(double radius, Index)
{
    connectionTarget().connectorSpec().setOrthogonalJoinRadius(radius);
    didChange();
}

void CLVOrthogonalPath::setOrthogonalJoin(std::int32_t join)
{
    connectionTarget().connectorSpec().setOrthogonalJoin(join);
    didChange();
}

// --- the orthogonal radius path -----------------------------------------------------------------

CLVOrthRadiusPath::CLVOrthRadiusPath()
{
    connectionTarget().connectorSpec().setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
}

CLVOrthRadiusPath::CLVOrthRadiusPath(const CLVGraphic &source) : CLVOrthogonalPath(source)
{
    connectionTarget().connectorSpec().setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
    clvinitPathRadii();
}

const CLVGraphicClass &CLVOrthRadiusPath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVOrthRadiusPathClassName,
        .superclass = &CLVOrthogonalPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVOrthRadiusPath>,
        .menuNameKey = "Orthogonal Radius Path",
        .makeDefault = [](const Rect &bounds) { return defaultRadiusPathWithBounds(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVOrthRadiusPath>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Tab; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVOrthRadiusPath::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVOrthRadiusPath::defaultRadiusPathWithBounds(const Rect &bounds)
{
    auto path = std::make_shared<CLVOrthRadiusPath>();
    Rect box = bounds;
    if (box.size.width == 0)
        box.size = {140, 75};
    const double x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    BezierPath step;
    step.moveTo({x, y + h});
    step.lineTo({x + w / 2, y + h});
    step.lineTo({x + w / 2, y + 2 * h});
    step.lineTo({x + w, y + 2 * h});
    path->setBezPath(std::move(step));
    path->clvinitPathRadii();
    path->invalidateBounds();
    return path;
}

std::shared_ptr<CLVGraphic> CLVOrthRadiusPath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVOrthogonalPath::copyWithZone();
    if (auto *path = dynamic_cast<CLVOrthRadiusPath *>(copy.get()))
        path->radii_ = radii_;
    return copy;
}

void CLVOrthRadiusPath::clvinitPathRadii()
{
    radii_.clear();
    const Index n = path().elementCount();
    const double radius = connectionTarget().connectorSpec().orthogonalJoinRadius();
    for (Index i = 2; i < n; ++i)
        radii_.push_back(radius);
}

double CLVOrthRadiusPath::radiusForPoint(Index element) const
{
    return element > 0 && element <= Index(radii_.size()) ? radii_[std::size_t(element - 1)] : 0;
}

void CLVOrthRadiusPath::setRadiusForPoint(double radius, Index element)
{
    if (element <= 0 || element > Index(radii_.size()))
        return;
    radii_[std::size_t(element - 1)] = radius;
    didChange();
}

void CLVOrthRadiusPath::takeCornerRadius(double radius, Index vertex)
{
    if (vertex > 0 && vertex <= Index(radii_.size()))
        radii_[std::size_t(vertex - 1)] = radius;
}

void CLVOrthRadiusPath::addOnePathRadius()
{
    radii_.push_back(connectionTarget().connectorSpec().orthogonalJoinRadius());
}

std::unique_ptr<CLVMouseTrail> CLVOrthRadiusPath::firstPointBez(Point point)
{
    std::unique_ptr<CLVMouseTrail> trail = CLVOrthogonalPath::firstPointBez(point);
    addOnePathRadius();
    return trail;
}

void CLVOrthRadiusPath::addSegmentForTrail(CLVMouseTrail *trail)
{
    CLVOrthogonalPath::addSegmentForTrail(trail);
    addOnePathRadius();
}

void CLVOrthRadiusPath::removeLastPoint()
{
    CLVOrthogonalPath::removeLastPoint();
    if (!radii_.empty())
        radii_.pop_back();
}

void CLVOrthRadiusPath::lastPointBezInView(BezierCreationHost *view)
{
    const std::size_t noted = radii_.size();
    CLVOrthogonalPath::lastPointBezInView(view);
    if (noted > 0 && noted - 1 < radii_.size())
        radii_.erase(radii_.begin() + std::ptrdiff_t(noted - 1));
    // The clean-up may drop more corners than the one entry: no corner is left without a radius
    // and none has two.
    const Index corners = std::max<Index>(0, path().elementCount() - 2);
    radii_.resize(std::size_t(corners), connectionTarget().connectorSpec().orthogonalJoinRadius());
}

PlistDictionary CLVOrthRadiusPath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVOrthogonalPath::propertyListWith(writing);
    PlistArray radii;
    radii.reserve(Index(radii_.size()));
    for (const double radius : radii_)
        radii.append(PlistValue::real(radius));
    propertyList.insert(QString::fromLatin1(kOrthogonalPathRadiiKey), PlistValue(std::move(radii)));
    return propertyList;
}

void CLVOrthRadiusPath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVOrthogonalPath::loadPropertyListRepresentation(propertyList);
    const QString key = QString::fromLatin1(kOrthogonalPathRadiiKey);
    if (!propertyList.contains(key) || !propertyList.value(key).isArray())
        return;
    radii_.clear();
    for (const PlistValue &entry : propertyList.value(key).toArray())
        radii_.push_back(storedPathRadius(entry));
}

} // namespace velloran
