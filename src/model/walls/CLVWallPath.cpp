#include "model/walls/CLVWallPath.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"

namespace velloran {

namespace {

constexpr char kWallSpecificationKey[] = "WallSpecification";

} // namespace

const CLVGraphicClass &CLVWallPath::staticGraphicClass()
{
    // No constructor: only its subclasses are made.
    static const CLVGraphicClass graphicClass{
        .name = "CLVWallPath",
        .superclass = &CLVPath::staticGraphicClass(),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVWallPath::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVWallPath::roleFor(RoleId id)
{
    return id == RoleId::WallGraphic ? roleAs<WallGraphicRole>(this) : CLVPath::roleFor(id);
}

std::shared_ptr<CLVGraphic> CLVWallPath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVPath::copyWithZone();
    if (auto *wall = graphicOfKind<CLVWallPath>(copy.get()))
        wall->wallSpec_ = wallSpec_;
    return copy;
}

std::vector<Point> CLVWallPath::wallVertices() const
{
    const BezierPath &centre = path();
    std::vector<Point> vertices;
    vertices.reserve(std::size_t(centre.elementCount()));
    Point subpathStart;
    for (Index i = 0; i < centre.elementCount(); ++i) {
        const PathElement kind = centre.elementAt(i);
        Point vertex = subpathStart;
        if (kind != PathElement::ClosePath) {
            const std::span<const Point> points = centre.elementPoints(i);
            if (points.empty())
                continue;
            vertex = points.back();
        }
        if (kind == PathElement::MoveTo)
            subpathStart = vertex;
        // A segment too short to give a direction would turn the faces at random.
        if (!vertices.empty() && distanceBetweenPoints(vertices.back(), vertex) < kAngleDirectionTolerance)
            continue;
        vertices.push_back(vertex);
    }
    return vertices;
}

PlistDictionary CLVWallPath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVPath::propertyListWith(writing);
    wallSpec_.setArchiveStoreRef(archiveStoreRef());
    PlistValue spec = wallSpec_.propertyListRepresentation(writing);
    wallSpec_.setArchiveStoreRef(nullptr);
    if (!spec.isNone())
        propertyList.insert(QString::fromLatin1(kWallSpecificationKey), std::move(spec));
    return propertyList;
}

void CLVWallPath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVPath::loadPropertyListRepresentation(propertyList);
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kWallSpecificationKey));
    if (stored.isNone())
        return;
    wallSpec_.setArchiveStoreRef(archiveStoreRef());
    wallSpec_.loadPropertyListRepresentation(stored);
    wallSpec_.setArchiveStoreRef(nullptr);
}

} // namespace velloran
