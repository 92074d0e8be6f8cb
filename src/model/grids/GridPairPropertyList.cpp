/*
 * Both lists come from CLVGridPair::propertyList(), so a key added there shows up here without a
 * change.
 */
#include "model/grids/GridPairPropertyList.h"

#include "model/document/CLVDocument.h"
#include "model/grids/CLVGridPair.h"

namespace velloran {

PlistDictionary factoryGridPairPropertyList()
{
    return CLVGridPair::makeDefaultDefault().propertyList();
}

PlistDictionary gridPairPropertyList(const CLVDocument &document)
{
    return document.ownGridPair().propertyList();
}

} // namespace velloran
