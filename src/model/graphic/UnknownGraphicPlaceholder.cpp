/*
 * Carries a graphic of an unknown class through loading, copying and writing: the base class reads
 * the fields it knows, and the untouched dictionary is kept beside them, so both must be filled
 * and copied together.
 */
#include "model/graphic/UnknownGraphicPlaceholder.h"

namespace velloran {

const CLVGraphicClass &UnknownGraphicPlaceholder::staticGraphicClass()
{
    // Not registered: no stored name resolves to the placeholder.
    static const CLVGraphicClass graphicClass{
        .name = "UnknownGraphicPlaceholder",
        .superclass = &CLVGraphic::staticGraphicClass(),
        .make = makeGraphicOfKind<UnknownGraphicPlaceholder>,
    };
    return graphicClass;
}

const CLVGraphicClass &UnknownGraphicPlaceholder::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> UnknownGraphicPlaceholder::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    // The cast relies on the base copy being an object of this class; the base knows nothing of
    // the dictionary.
    static_cast<UnknownGraphicPlaceholder &>(*copy).storedPropertyList_ = storedPropertyList_;
    return copy;
}

void UnknownGraphicPlaceholder::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVGraphic::loadPropertyListRepresentation(propertyList);
    storedPropertyList_ = propertyList;
}

} // namespace velloran
