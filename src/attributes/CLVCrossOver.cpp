#include "attributes/CLVCrossOver.h"

#include "attributes/AttributeValues_p.h"

namespace velloran {

using namespace attributevalues;

CLVCrossOver::CLVCrossOver() : KeptPropertyListAttribute(PlistDictionary()) {}

CLVCrossOver::CLVCrossOver(const PlistDictionary &propertyList) : KeptPropertyListAttribute(propertyList) {}

CLVCrossOver::CLVCrossOver(const CLVCrossOver &other) : KeptPropertyListAttribute(other.storedPropertyList()) {}

const std::shared_ptr<const CLVCrossOver> &CLVCrossOver::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVCrossOver> shared = std::make_shared<const CLVCrossOver>();
    return shared;
}

bool CLVCrossOver::crossOverHasExtendedBounds() const
{
    // The style names of the jumpers are not known to this build; only the default style (no
    // stored name) is known to reach outside the stroke.
    return activeCrossOver() && storedPropertyList().value(keyString(kStyleCrossOverKey)).isNone();
}

} // namespace velloran
