// The layer dictionary: one layer as the document dictionary, the layers clipboard and the
// importers store it, whole or as a skeleton without its graphics; and the plain functions over
// lists of layers and layer dictionaries that loading and the clipboard use.
#include "model/layer/CLVLayer.h"

#include "foundation/CLVError.h"
#include "foundation/NumberText.h"
#include "foundation/PasteboardLayers.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/page/CLVPrintInfoStoredValues_p.h"

#include <limits>

namespace velloran {

namespace {

QString layerKey(const char *name)
{
    return QString::fromLatin1(name);
}

void setFlagFromDictionary(const PlistDictionary &dictionary, const char *name, bool &field)
{
    if (const std::optional<bool> flag = storedFlagValue(dictionary, layerKey(name)))
        field = *flag;
}

// The state a stored layer dictionary gives; none without a "LayerState" string.
std::optional<LayerState> storedLayerState(const PlistDictionary &dictionary)
{
    const std::optional<QString> name = storedStringValue(dictionary, layerKey(kLayerStateKey));
    if (!name)
        return std::nullopt;
    return layerStateFromName(name, false);
}

} // namespace

PlistDictionary CLVLayer::skeletonPropertyListRepresentation() const
{
    PlistDictionary dictionary;
    if (!layerName_.isEmpty())
        dictionary.insert(layerKey(kLayerNameKey), PlistValue::string(layerName_));
    if (!layerTagString_.isEmpty())
        dictionary.insert(layerKey(kLayerTagKey), PlistValue::string(layerTagString_));
    if (layerUUID_ && documentHasUUID(document_))
        dictionary.insert(layerKey(kLayerUUIDKey), PlistValue::string(*layerUUID_));
    const QString stateName = layerStateName(state_, false);
    dictionary.insert(layerKey(kLayerStateKey),
                      PlistValue::string(stateName.isEmpty() ? layerKey(kLayerStateOnName) : stateName));
    {
        // The modification and the count are written at the layer's own precision.
        const ArchivePrecisionScope precision(int(scale_.archivePrecision()));
        dictionary.insert(layerKey(kLayerColorModKey), layerColorModDictionary());
        if (displayGraphicsCountValid_)
            dictionary.insert(layerKey(kLayerGraphicsCountKey), storedInteger(displayGraphicsCount_));
    }
    dictionary.insert(layerKey(kLayerScaleKey), scale_.propertyListRepresentation());
    dictionary.insert(layerKey(kOutlineLayerKey), storedFlag(outlineLayer_));
    dictionary.insert(layerKey(kHideDimensionsKey), storedFlag(hideDimensions_));
    dictionary.insert(layerKey(kCloakLayerVerticesKey), storedFlag(verticesLayerCloak_));
    dictionary.insert(layerKey(kCloakLayerGuidelinesKey), storedFlag(guidelinesLayerCloak_));
    dictionary.insert(layerKey(kLayerLockKey), storedFlag(layerLock_));
    if (defaultTextStyle_)
        dictionary.insert(layerKey(kDefaultTextStyleKey), *defaultTextStyle_);
    return dictionary;
}

PlistDictionary CLVLayer::propertyListRepresentation() const
{
    PlistDictionary dictionary = skeletonPropertyListRepresentation();
    if (!graphics_.empty())
        dictionary.insert(layerKey(kGraphicsListKey), dictionariesForObjects(graphics_));
    return dictionary;
}

PlistArray CLVLayer::dictionariesForObjects(const GraphicList &graphics) const
{
    const ArchivePrecisionScope precision(int(scale_.archivePrecision()));
    PlistArray dictionaries;
    dictionaries.reserve(Index(graphics.size()));
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        dictionaries.append(graphic->propertyListRepresentation());
    return dictionaries;
}

void CLVLayer::setArchiveStore(CLVArchiveStore *store)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->setArchiveStoreRef(store);
}

void CLVLayer::loadSkeletonPropertyListRepresentation(const PlistDictionary &dictionary)
{
    if (std::optional<QString> name = storedStringValue(dictionary, layerKey(kLayerNameKey)))
        layerName_ = std::move(*name);
    if (std::optional<QString> tagString = storedStringValue(dictionary, layerKey(kLayerTagKey)))
        layerTagString_ = std::move(*tagString);
    if (std::optional<QString> uuid = storedStringValue(dictionary, layerKey(kLayerUUIDKey)))
        layerUUID_ = std::move(uuid);
    if (const std::optional<LayerState> state = storedLayerState(dictionary))
        state_ = *state;
    if (const PlistValue &colorMod = dictionary.value(layerKey(kLayerColorModKey)); colorMod.isDictionary())
        loadLayerColorModDictionary(colorMod.toDictionary());
    if (const PlistValue &scale = dictionary.value(layerKey(kLayerScaleKey)); scale.isDictionary())
        scale_.loadPropertyListRepresentation(scale.toDictionary());
    setFlagFromDictionary(dictionary, kOutlineLayerKey, outlineLayer_);
    setFlagFromDictionary(dictionary, kHideDimensionsKey, hideDimensions_);
    setFlagFromDictionary(dictionary, kCloakLayerVerticesKey, verticesLayerCloak_);
    setFlagFromDictionary(dictionary, kCloakLayerGuidelinesKey, guidelinesLayerCloak_);
    setFlagFromDictionary(dictionary, kLayerLockKey, layerLock_);

    // A count that is missing or cannot be a count (another kind of value, negative, beyond 64
    // bits) is rebuilt from the graphics when asked.
    const PlistValue &countValue = dictionary.value(layerKey(kLayerGraphicsCountKey));
    const std::optional<std::int64_t> count =
        countValue.isString() || countValue.type() == PlistValue::Type::Integer
            ? storedIntegerValue(dictionary, layerKey(kLayerGraphicsCountKey))
            : std::nullopt;
    displayGraphicsCountValid_ = count && *count >= 0 && *count < std::numeric_limits<std::int64_t>::max();
    displayGraphicsCount_ = displayGraphicsCountValid_ ? *count : 0;

    defaultTextStyle_.reset();
    if (const PlistValue &style = dictionary.value(layerKey(kDefaultTextStyleKey)); style.isDictionary())
        defaultTextStyle_ = style.toDictionary();
}

bool CLVLayer::loadLayerPropertyListRepresentation(const PlistDictionary &dictionary, CLVDocument *document,
                                                   CLVError *error)
{
    // A plain reference: the layer is not in the document's list yet and may be on a loading
    // thread, so its graphics are not told here but as they are built.
    document_ = document;
    loadSkeletonPropertyListRepresentation(dictionary);
    const PlistValue &graphics = dictionary.value(layerKey(kGraphicsListKey));
    if (!graphics.isArray())
        return true;
    return loadLayerGraphicsFromDictionaries(graphics.toArray(), documentLoadingArchiveStore(document), nullptr, error);
}

void skeletonLayersFromDictionaries(std::vector<std::shared_ptr<CLVLayer>> &layers, const PlistArray &dictionaries)
{
    for (const PlistValue &dictionary : dictionaries) {
        if (!dictionary.isDictionary())
            continue;
        auto layer = std::make_shared<CLVLayer>();
        layer->loadSkeletonPropertyListRepresentation(dictionary.toDictionary());
        layer->setLayerLoaded(false);
        layers.push_back(std::move(layer));
    }
}

PlistArray skeletonDictionariesOfLayers(std::span<const std::shared_ptr<CLVLayer>> layers)
{
    PlistArray dictionaries;
    dictionaries.reserve(Index(layers.size()));
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        dictionaries.append(layer->skeletonPropertyListRepresentation());
    return dictionaries;
}

void layerDictionariesForLayerSelect(const PlistArray &dictionaries, PlistArray &picked, LayerSelectMode mode)
{
    const auto stateAt = [&dictionaries](Index i) { return storedLayerState(dictionaries.at(i).toDictionary()); };
    Index active = kNotFound;
    for (Index i = 0; i < dictionaries.count() && active == kNotFound; ++i) {
        if (stateAt(i) == LayerState::Active)
            active = i;
    }
    // Without an active layer every position counts as above it and none as below.
    const auto above = [active](Index i) { return active == kNotFound || i < active; };
    const auto below = [active](Index i) { return active != kNotFound && i > active; };
    for (Index i = 0; i < dictionaries.count(); ++i) {
        const std::optional<LayerState> state = stateAt(i);
        if (!state)
            continue;
        const bool isActive = *state == LayerState::Active;
        const bool isOn = *state == LayerState::On;
        bool pick = false;
        switch (mode) {
        case LayerSelectMode::Unrecognised:
        case LayerSelectMode::ActiveOnly:
            if (isActive) {
                picked.append(dictionaries.at(i));
                return;
            }
            break;
        case LayerSelectMode::ShowOthers:
        case LayerSelectMode::SelectOthers:
            pick = isOn || isActive;
            break;
        case LayerSelectMode::ShowAll:
        case LayerSelectMode::SelectAll:
            pick = true;
            break;
        case LayerSelectMode::ShowAbove:
        case LayerSelectMode::SelectAbove:
            pick = (isActive && i == active) || (isOn && above(i));
            break;
        case LayerSelectMode::ShowBelow:
        case LayerSelectMode::SelectBelow:
            pick = (isActive && i == active) || (isOn && below(i));
            break;
        case LayerSelectMode::ShowAllAbove:
        case LayerSelectMode::SelectAllAbove:
            pick = active == kNotFound || i <= active;
            break;
        case LayerSelectMode::ShowAllBelow:
        case LayerSelectMode::SelectAllBelow:
            pick = active != kNotFound && i >= active;
            break;
        }
        if (pick)
            picked.append(dictionaries.at(i));
    }
}

PlistDictionary layersPasteboardDictionary(const PlistArray &layerDictionaries,
                                           const std::optional<PlistDictionary> &storeDictionary)
{
    PlistDictionary data;
    data.insert(layerKey(kLayersListKey), layerDictionaries);
    if (storeDictionary)
        data.insert(layerKey(kArchiveMatchStoreKey), *storeDictionary);
    return data;
}

CLVLayer::GraphicList graphicsOfLayers(std::span<const std::shared_ptr<CLVLayer>> layers)
{
    CLVLayer::GraphicList graphics;
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        graphics.insert(graphics.end(), layer->graphics().begin(), layer->graphics().end());
    return graphics;
}

PlistDictionary paperLayerDictionaryWithGraphics(const PlistArray &graphicDictionaries)
{
    PlistDictionary dictionary;
    dictionary.insert(layerKey(kLayerNameKey), PlistValue::string(layerKey(kPaperLayerName)));
    dictionary.insert(layerKey(kLayerStateKey), PlistValue::string(layerKey(kLayerStateActiveName)));
    for (const char *flag : {kOutlineLayerKey, kHideDimensionsKey, kCloakLayerVerticesKey, kCloakLayerGuidelinesKey,
                             kLayerLockKey})
        dictionary.insert(layerKey(flag), storedFlag(false));
    dictionary.insert(layerKey(kGraphicsListKey), graphicDictionaries);
    return dictionary;
}

} // namespace velloran
