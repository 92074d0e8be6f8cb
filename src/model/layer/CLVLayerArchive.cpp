// The layer dictionary: one layer as the document dictionary, the layers clipboard and the
// importers store it, whole or as a skeleton without its graphics; and the plain functions over
// lists of layers and layer dictionaries that loading and the clipboard use.
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerSelectModeNames.h"

#include "foundation/CLVError.h"
#include "foundation/NumberText.h"
#include "foundation/PasteboardLayers.h"
#include "model/archive/StoredKey.h"
#include "model/graphic/CLVGraphic.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"

#include <limits>

namespace velloran {

namespace {

// Leaves the field as it is when the dictionary gives no flag under that name, so a missing key
// keeps the layer's present value instead of clearing it.
void setFlagFromDictionary(const PlistDictionary &dictionary, const QString &name, bool &field)
{
    if (const std::optional<bool> flag = storedFlagValue(dictionary, name))
        field = *flag;
}

// The state a stored layer dictionary gives; none without a "LayerState" string.
std::optional<LayerState> storedLayerState(const PlistDictionary &dictionary)
{
    const std::optional<QString> name = storedStringValue(dictionary, storedKey<kLayerStateKey>());
    if (!name)
        return std::nullopt;
    // A string that names no known state reads as On, not as none. Only a dictionary without the
    // string yields none, and callers treat the two differently.
    return layerStateFromName(name, false);
}

} // namespace

// Optional parts are left out when there is nothing to write, not written as empty values. That
// works together with loading, where a missing name, tag or UUID leaves the layer's own value
// alone.
PlistDictionary CLVLayer::skeletonPropertyListRepresentation() const
{
    PlistDictionary dictionary;
    if (!layerName_.isEmpty())
        dictionary.insert(storedKey<kLayerNameKey>(), PlistValue::string(layerName_));
    if (!layerTagString_.isEmpty())
        dictionary.insert(storedKey<kLayerTagKey>(), PlistValue::string(layerTagString_));
    // The document decides whether the identity is written. A layer without a document writes
    // none, even when it holds a UUID.
    if (layerUUID_ && documentHasUUID(document_))
        dictionary.insert(storedKey<kLayerUUIDKey>(), PlistValue::string(*layerUUID_));
    // The state is written under its unlocalized name, because loading compares with unlocalized
    // names whatever the user's language. A state outside the naming table gives an empty name and
    // is stored as On.
    const QString stateName = layerStateName(state_, false);
    dictionary.insert(storedKey<kLayerStateKey>(),
                      PlistValue::string(stateName.isEmpty() ? storedKey<kLayerStateOnName>() : stateName));
    // The modification is written at the layer's own precision, the scale at the default.
    dictionary.insert(storedKey<kLayerColorModKey>(), layerColorModDictionary(scale_.archiveWriting()));
    // The count is written as last recorded, without counting the graphics here. When it is not
    // valid the key is left out, and the reader then marks its own count invalid as well.
    if (displayGraphicsCountValid_)
        dictionary.insert(storedKey<kLayerGraphicsCountKey>(), storedInteger(displayGraphicsCount_));
    dictionary.insert(storedKey<kLayerScaleKey>(), scale_.propertyListRepresentation());
    dictionary.insert(storedKey<kOutlineLayerKey>(), storedFlag(outlineLayer_));
    dictionary.insert(storedKey<kHideDimensionsKey>(), storedFlag(hideDimensions_));
    dictionary.insert(storedKey<kCloakLayerVerticesKey>(), storedFlag(verticesLayerCloak_));
    dictionary.insert(storedKey<kCloakLayerGuidelinesKey>(), storedFlag(guidelinesLayerCloak_));
    dictionary.insert(storedKey<kLayerLockKey>(), storedFlag(layerLock_));
    if (defaultTextStyle_)
        dictionary.insert(storedKey<kDefaultTextStyleKey>(), *defaultTextStyle_);
    return dictionary;
}

PlistDictionary CLVLayer::propertyListRepresentation() const
{
    return propertyListRepresentationWithDictionaries(graphics_.empty() ? PlistArray() : dictionariesForObjects(graphics_));
}

// Takes graphic dictionaries that were already made, so a caller can supply its own list in place
// of the layer's graphics. With an empty list the key is left out, and loading then finds no array
// and reads no graphics.
PlistDictionary CLVLayer::propertyListRepresentationWithDictionaries(PlistArray graphicDictionaries) const
{
    PlistDictionary dictionary = skeletonPropertyListRepresentation();
    if (!graphicDictionaries.isEmpty())
        dictionary.insert(storedKey<kGraphicsListKey>(), std::move(graphicDictionaries));
    return dictionary;
}

// One writing setting, taken from the layer's scale, serves the whole list, so all its graphics
// are written alike. The array keeps the order of the list.
PlistArray CLVLayer::dictionariesForObjects(const GraphicList &graphics) const
{
    const ArchiveWriting writing = scale_.archiveWriting();
    PlistArray dictionaries;
    dictionaries.reserve(Index(graphics.size()));
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        dictionaries.append(graphic->propertyListWith(writing));
    return dictionaries;
}

// The layer keeps no copy of the pointer, so a graphic added after this call has not been told of
// the store.
void CLVLayer::setArchiveStore(CLVArchiveStore *store)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->setArchiveStoreRef(store);
}

// Merges into the layer: a key that is missing or holds the wrong kind of value leaves the field
// unchanged. The graphics count and the default text style are the exceptions, since both are
// replaced on each load. Any graphics in the dictionary are ignored here.
void CLVLayer::loadSkeletonPropertyListRepresentation(const PlistDictionary &dictionary)
{
    if (std::optional<QString> name = storedStringValue(dictionary, storedKey<kLayerNameKey>()))
        layerName_ = std::move(*name);
    if (std::optional<QString> tagString = storedStringValue(dictionary, storedKey<kLayerTagKey>()))
        layerTagString_ = std::move(*tagString);
    if (std::optional<QString> uuid = storedStringValue(dictionary, storedKey<kLayerUUIDKey>()))
        layerUUID_ = std::move(uuid);
    if (const std::optional<LayerState> state = storedLayerState(dictionary))
        state_ = *state;
    // The settings are loaded into the colour modification the layer already owns; the object
    // itself is not exchanged.
    if (const PlistValue &colorMod = dictionary.value(storedKey<kLayerColorModKey>()); colorMod.isDictionary())
        loadLayerColorModDictionary(colorMod.toDictionary());
    if (const PlistValue &scale = dictionary.value(storedKey<kLayerScaleKey>()); scale.isDictionary())
        scale_.loadPropertyListRepresentation(scale.toDictionary());
    setFlagFromDictionary(dictionary, storedKey<kOutlineLayerKey>(), outlineLayer_);
    setFlagFromDictionary(dictionary, storedKey<kHideDimensionsKey>(), hideDimensions_);
    setFlagFromDictionary(dictionary, storedKey<kCloakLayerVerticesKey>(), verticesLayerCloak_);
    setFlagFromDictionary(dictionary, storedKey<kCloakLayerGuidelinesKey>(), guidelinesLayerCloak_);
    setFlagFromDictionary(dictionary, storedKey<kLayerLockKey>(), layerLock_);

    // A count that is missing or cannot be a count (another kind of value, negative, beyond 64
    // bits) is rebuilt from the graphics when asked.
    const PlistValue &countValue = dictionary.value(storedKey<kLayerGraphicsCountKey>());
    const std::optional<std::int64_t> count =
        countValue.isString() || countValue.type() == PlistValue::Type::Integer
            ? storedIntegerValue(dictionary, storedKey<kLayerGraphicsCountKey>())
            : std::nullopt;
    // The largest 64-bit value is refused along with the negative ones. A stored 0 or 42 is kept,
    // while -1 or the maximum leaves the count invalid and set to 0.
    displayGraphicsCountValid_ = count && *count >= 0 && *count < std::numeric_limits<std::int64_t>::max();
    displayGraphicsCount_ = displayGraphicsCountValid_ ? *count : 0;

    // Cleared first, so that a style from an earlier load does not outlive a dictionary that has
    // none.
    defaultTextStyle_.reset();
    if (const PlistValue &style = dictionary.value(storedKey<kDefaultTextStyleKey>()); style.isDictionary())
        defaultTextStyle_ = style.toDictionary();
}

// The skeleton fields, scale included, are in place before the graphics are read. If reading the
// graphics fails, the document pointer and those fields have already changed and are not put back.
bool CLVLayer::loadLayerPropertyListRepresentation(const PlistDictionary &dictionary, CLVDocument *document,
                                                   CLVError *error)
{
    // A plain reference: the layer is not in the document's list yet and may be on a loading
    // thread, so its graphics are not told here but as they are built.
    document_ = document;
    loadSkeletonPropertyListRepresentation(dictionary);
    const PlistValue &graphics = dictionary.value(storedKey<kGraphicsListKey>());
    // A missing graphics list is not an error: this is how a skeleton or an empty layer is stored.
    // The error is left untouched and the layer's graphics stay as they were.
    if (!graphics.isArray())
        return true;
    return loadLayerGraphicsFromDictionaries(graphics.toArray(), documentLoadingArchiveStore(document), nullptr, error,
                                             documentLoadingReadBudget(document));
}

// Appends to the list without clearing it. Entries that are not dictionaries are skipped, so
// positions can shift: a dictionary, a string and a dictionary add two layers, the second of them
// at offset 1, not 2.
void skeletonLayersFromDictionaries(std::vector<std::shared_ptr<CLVLayer>> &layers, const PlistArray &dictionaries)
{
    for (const PlistValue &dictionary : dictionaries) {
        if (!dictionary.isDictionary())
            continue;
        auto layer = std::make_shared<CLVLayer>();
        layer->loadSkeletonPropertyListRepresentation(dictionary.toDictionary());
        // Only the skeleton was read, so the layer must not pass for one whose graphics are in
        // place.
        layer->setLayerLoaded(false);
        layers.push_back(std::move(layer));
    }
}

// Gives one entry for each layer in the same order, so positions in the array match positions in
// the list. The pointers must not be null.
PlistArray skeletonDictionariesOfLayers(std::span<const std::shared_ptr<CLVLayer>> layers)
{
    PlistArray dictionaries;
    dictionaries.reserve(Index(layers.size()));
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        dictionaries.append(layer->skeletonPropertyListRepresentation());
    return dictionaries;
}

// Appends the chosen dictionaries in their stored order. With the states On, Active, Off, On, the
// Above modes pick positions 0 and 1, the Below modes 1 and 3, the AllBelow modes 1, 2 and 3, and
// the Others modes 0, 1 and 3. The Show and Select variants of a mode pick alike.
void layerDictionariesForLayerSelect(const PlistArray &dictionaries, PlistArray &picked, LayerSelectMode mode)
{
    const auto stateAt = [&dictionaries](Index i) { return storedLayerState(dictionaries.at(i).toDictionary()); };
    Index active = kNotFound;
    // The first active entry is the reference point for above and below; the search stops there,
    // so a second one does not move it.
    for (Index i = 0; i < dictionaries.count() && active == kNotFound; ++i) {
        if (stateAt(i) == LayerState::Active)
            active = i;
    }
    // Without an active layer every position counts as above it and none as below.
    const auto above = [active](Index i) { return active == kNotFound || i < active; };
    const auto below = [active](Index i) { return active != kNotFound && i > active; };
    for (Index i = 0; i < dictionaries.count(); ++i) {
        const std::optional<LayerState> state = stateAt(i);
        // An entry without a stored state is passed over in every mode, ShowAll and SelectAll
        // included.
        if (!state)
            continue;
        const bool isActive = *state == LayerState::Active;
        const bool isOn = *state == LayerState::On;
        bool pick = false;
        switch (mode) {
        // An unrecognised mode falls back to the narrowest choice. At most one dictionary is
        // added, and none when no layer is active.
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
            // Only the reference entry is picked for being active, so a further active entry is
            // left out. With no active layer this picks every layer that is On, and the Below case
            // picks nothing.
            pick = (isActive && i == active) || (isOn && above(i));
            break;
        case LayerSelectMode::ShowBelow:
        case LayerSelectMode::SelectBelow:
            pick = (isActive && i == active) || (isOn && below(i));
            break;
        case LayerSelectMode::ShowAllAbove:
        case LayerSelectMode::SelectAllAbove:
            // The All variants go by position alone, so layers that are Off come along too. The
            // active layer itself is included.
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

// The layers key is present even for an empty list, while the store key appears only when a store
// was given.
PlistDictionary layersPasteboardDictionary(const PlistArray &layerDictionaries,
                                           const std::optional<PlistDictionary> &storeDictionary)
{
    PlistDictionary data;
    data.insert(storedKey<kLayersListKey>(), layerDictionaries);
    if (storeDictionary)
        data.insert(storedKey<kArchiveMatchStoreKey>(), *storeDictionary);
    return data;
}

// The result shares the graphics with their layers instead of copying them. They run layer by
// layer, each in its layer's own order.
CLVLayer::GraphicList graphicsOfLayers(std::span<const std::shared_ptr<CLVLayer>> layers)
{
    CLVLayer::GraphicList graphics;
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        graphics.insert(graphics.end(), layer->graphics().begin(), layer->graphics().end());
    return graphics;
}

// Builds the stored form directly, without making a layer. The graphics key is written even when
// the list is empty, unlike in a layer's own form. No count is written, so a layer loaded from
// this has an invalid count until it is rebuilt.
PlistDictionary paperLayerDictionaryWithGraphics(const PlistArray &graphicDictionaries)
{
    PlistDictionary dictionary;
    dictionary.insert(storedKey<kLayerNameKey>(), PlistValue::string(storedKey<kPaperLayerName>()));
    dictionary.insert(storedKey<kLayerStateKey>(), PlistValue::string(storedKey<kLayerStateActiveName>()));
    for (const QString *flag : {&storedKey<kOutlineLayerKey>(), &storedKey<kHideDimensionsKey>(),
                                &storedKey<kCloakLayerVerticesKey>(), &storedKey<kCloakLayerGuidelinesKey>(),
                                &storedKey<kLayerLockKey>()})
        dictionary.insert(*flag, storedFlag(false));
    dictionary.insert(storedKey<kGraphicsListKey>(), graphicDictionaries);
    return dictionary;
}

} // namespace velloran
