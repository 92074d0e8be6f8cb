/*
 * Merges a loaded dictionary into the kept entries; keys it lacks keep their earlier values.
 */
#include "application/ApplicationSettingsObjects.h"

namespace velloran {

void KeptSettingsObject::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    for (const auto &[key, value] : propertyList)
        values_.insert(key, value);
}

} // namespace velloran
