/*
 * Keeps the complete property list a graphic was loaded from, beside whatever the base class reads
 * out of it, and hands that list on to copies.
 */
#include "model/graphic/CLVUnknownGraphic.h"

namespace velloran {

const CLVGraphicClass &CLVUnknownGraphic::staticGraphicClass()
{
    // Not registered: no stored name resolves to the placeholder.
    static const CLVGraphicClass graphicClass{
        .name = "CLVUnknownGraphic",
        .superclass = &CLVGraphic::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVUnknownGraphic>,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVUnknownGraphic::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVUnknownGraphic::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    // The cast relies on the base copy being made from the class that graphicClass() answers, so
    // that override and this cast belong together.
    static_cast<CLVUnknownGraphic &>(*copy).storedPropertyList_ = storedPropertyList_;
    return copy;
}

void CLVUnknownGraphic::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVGraphic::loadPropertyListRepresentation(propertyList);
    storedPropertyList_ = propertyList;
}

} // namespace velloran
