/*
 * Records a layer's setup by value, so later changes to the layer do not reach the record, and can
 * compare it, store it or put it back on a layer. The state is held as a plain number so that 0
 * can mean nothing was recorded; applying and writing both check the range before using it as a
 * state. An absent colour modification stands for one that is off.
 */
#include "model/layer/CLVLayerConfiguration.h"

#include "model/graphic/CLVColorModification.h"
#include "model/layer/CLVLayer.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"

namespace velloran {

namespace {

QString configKey(const char *name)
{
    return QString::fromLatin1(name);
}

// Relies on On and Active being the ends of the range: 1, 2 and 3 pass, while 0 and 4 do not.
bool isLayerStateCode(std::int32_t code)
{
    return code >= std::int32_t(LayerState::On) && code <= std::int32_t(LayerState::Active);
}

} // namespace

CLVLayerConfiguration::CLVLayerConfiguration(const CLVLayer &layer)
    : layerName_(layer.layerName())
    , layerState_(std::int32_t(layer.layerState()))
    , hideDimensions_(layer.hideDimensions())
    , layerLock_(layer.layerLock())
{
    // The settings of a colour modification that is off are not recorded.
    if (layer.layerColorMod()->onColorMod())
        layerColorModDict_ = layer.layerColorMod()->propertyListRepresentation();
}

void CLVLayerConfiguration::applyToLayer(CLVLayer &layer) const
{
    if (layerColorModDict_)
        layer.layerColorMod()->loadPropertyListRepresentation(*layerColorModDict_);
    else
        layer.layerColorMod()->setOnColorMod(false);
    // A configuration read without a state leaves the layer's as it is.
    if (isLayerStateCode(layerState_))
        layer.setLayerState(LayerState(layerState_));
    layer.setLayerLock(layerLock_);
    layer.setHideDimensions(hideDimensions_);
}

bool CLVLayerConfiguration::targetMatches(const CLVLayerConfiguration &other) const
{
    if (&other == this)
        return true;
    return layerState_ == other.layerState_ && hideDimensions_ == other.hideDimensions_
           && layerLock_ == other.layerLock_ && layerName_ == other.layerName_
           && colorModsMatch(layerColorModDict_, other.layerColorModDict_);
}

PlistDictionary CLVLayerConfiguration::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    if (!layerName_.isEmpty())
        propertyList.insert(configKey(kLayerNameKey), PlistValue::string(layerName_));
    if (isLayerStateCode(layerState_))
        propertyList.insert(configKey(kLayerStateKey), PlistValue::string(layerStateName(LayerState(layerState_), false)));
    if (layerColorModDict_)
        propertyList.insert(configKey(kLayerColorModKey), *layerColorModDict_);
    if (hideDimensions_)
        propertyList.insert(configKey(kHideDimensionsKey), storedFlag(true));
    if (layerLock_)
        propertyList.insert(configKey(kLayerLockKey), storedFlag(true));
    return propertyList;
}

// A missing name, colour modification or state keeps the present value, but a missing flag becomes
// false, because writing leaves out flags that are off.
void CLVLayerConfiguration::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    if (const PlistValue &name = propertyList.value(configKey(kLayerNameKey)); name.isString())
        layerName_ = name.toString();
    if (const PlistValue &colorMod = propertyList.value(configKey(kLayerColorModKey)); colorMod.isDictionary())
        layerColorModDict_ = colorMod.toDictionary();
    // An unknown name is recorded as On, so applying the record would then switch the layer on.
    if (const PlistValue &state = propertyList.value(configKey(kLayerStateKey)); state.isString())
        layerState_ = std::int32_t(layerStateFromName(state.toString(), false));
    hideDimensions_ = storedFlagValue(propertyList, configKey(kHideDimensionsKey)).value_or(false);
    layerLock_ = storedFlagValue(propertyList, configKey(kLayerLockKey)).value_or(false);
}

} // namespace velloran
