#include "model/walls/CLVWallPath.h"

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

std::shared_ptr<CLVGraphic> CLVWallPath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVPath::copyWithZone();
    if (auto *wall = dynamic_cast<CLVWallPath *>(copy.get()))
        wall->wallSpec_ = wallSpec_;
    return copy;
}

PlistDictionary CLVWallPath::propertyListRepresentation()
{
    PlistDictionary propertyList = CLVPath::propertyListRepresentation();
    propertyList.insert(QString::fromLatin1(kWallSpecificationKey), PlistValue(wallSpec_.propertyListRepresentation()));
    return propertyList;
}

void CLVWallPath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVPath::loadPropertyListRepresentation(propertyList);
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kWallSpecificationKey));
    if (stored.isDictionary())
        wallSpec_.loadPropertyListRepresentation(stored.toDictionary());
}

} // namespace velloran
