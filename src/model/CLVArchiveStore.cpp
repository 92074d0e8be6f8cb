#include "model/CLVArchiveStore.h"

#include "attributes/AttributeSpecification.h"

namespace velloran {

// Looks for a match before storing, so that attributes the store finds equal share one copy and
// one index.
PlistValue propertyListRepresentationWithArichiveStore(const AttributeSpecification &attribute, CLVArchiveStore *store)
{
    if (!store)
        return attribute.propertyListRepresentation();
    std::optional<QString> index = store->archiveMatchIndexForTarget(attribute);
    if (!index)
        index = store->storePropertyListForImmutableTargetO(attribute);
    return index ? PlistValue::string(*index) : PlistValue();
}

} // namespace velloran
