#include "attributes/CLVArrow.h"

#include "attributes/AttributeValues_p.h"

namespace velloran {

using namespace attributevalues;

namespace {

KeptUserDefault<CLVArrow> &keptUserDefaultArrow()
{
    static KeptUserDefault<CLVArrow> kept(kArrowDefaultsKey);
    return kept;
}

} // namespace

CLVArrow::CLVArrow() : KeptPropertyListAttribute(PlistDictionary()) {}

CLVArrow::CLVArrow(const PlistDictionary &propertyList) : KeptPropertyListAttribute(propertyList) {}

const std::shared_ptr<const CLVArrow> &CLVArrow::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVArrow> shared = std::make_shared<const CLVArrow>();
    return shared;
}

bool CLVArrow::arrowWillDraw() const
{
    if (arrowAtFrontEnd() || arrowAtBackEnd())
        return true;
    const PlistValue &along = storedPropertyList().value(keyString(kAlongArrowShapeKey));
    return along.isDictionary() && positiveNumberForKey(along.toDictionary(), kRepeatAlongArrowShapeKey);
}

std::shared_ptr<const CLVArrow> userDefaultArrow()
{
    return keptUserDefaultArrow().get();
}

void setUserDefaultArrow(std::shared_ptr<const CLVArrow> arrow)
{
    keptUserDefaultArrow().set(std::move(arrow));
}

} // namespace velloran
