// The grid pair's stored form under "CLVGrids": the keys it knows written over those it carries.

#include "model/grids/CLVGridPair.h"

#include "model/archive/CLVPrintInfoStoredValues_p.h"

namespace velloran {

namespace {

constexpr char kPairMajorGridKey[] = "MajorGrid";
constexpr char kPairMinorGridKey[] = "MinorGrid";
constexpr char kSnapEndsKey[] = "SnapEnds";
constexpr char kSnapGuidelinesKey[] = "SnapGuidelines";
constexpr char kSoftSnapKey[] = "SoftSnap";
constexpr char kDynamicSnapGridKey[] = "DynamicSnapGrid";
constexpr char kSnapDrawingKey[] = "SnapDrawing";
constexpr char kSnapRadiusGridKey[] = "SnapRadiusGrid";
constexpr char kGuidesLayerKey[] = "GuidesLayer";
constexpr char kSnapSoundKey[] = "SnapSound";
// Read from older files, never written: kept they would win over what the pair writes.
constexpr const char *kGridReadOnlyKeys[] = {"GridColor", "GridSpacing"};

QString pairKey(const char *key) { return QString::fromLatin1(key); }

// A key that is missing or cannot be read as a flag leaves the field at its present value, so a
// partial dictionary changes just the flags it names.
void readPairFlag(const PlistDictionary &dictionary, const char *key, bool &field)
{
    if (std::optional<bool> flag = storedFlagValue(dictionary, pairKey(key)))
        field = *flag;
}

// A grid's list over the one carried, without the keys only older files write.
PlistDictionary gridOver(const PlistValue &carried, const PlistDictionary &grid)
{
    // A carried value that is no dictionary counts as an empty one, so the grid's own keys are
    // then the whole result.
    PlistDictionary merged = carried.isDictionary() ? carried.toDictionary() : PlistDictionary();
    // The removal touches the carried side alone: a GridSpacing inside the grid argument is put
    // back by the loop below. carried_ can therefore hold it after a load, and it drops out when
    // propertyListRepresentation passes that list in as the carried side.
    for (const char *key : kGridReadOnlyKeys)
        merged.remove(pairKey(key));
    for (const auto &[key, value] : grid)
        merged.insert(key, value);
    return merged;
}

} // namespace

PlistDictionary CLVGridPair::propertyListRepresentation() const
{
    // Working on a copy leaves carried_ as it was. Current fields are inserted over values read
    // earlier under the same key, while keys the pair does not know pass through.
    PlistDictionary dictionary = carried_;
    dictionary.insert(pairKey(kPairMajorGridKey), gridOver(carried_.value(pairKey(kPairMajorGridKey)), major_.propertyListRepresentation()));
    dictionary.insert(pairKey(kPairMinorGridKey), gridOver(carried_.value(pairKey(kPairMinorGridKey)), minor_.propertyListRepresentation()));
    dictionary.insert(pairKey(kSnapEndsKey), storedFlag(snapEnds_));
    dictionary.insert(pairKey(kSnapGuidelinesKey), storedFlag(snapGuidelines_));
    dictionary.insert(pairKey(kSoftSnapKey), storedFlag(softSnap_));
    dictionary.insert(pairKey(kDynamicSnapGridKey), storedFlag(dynamicSnapGrid_));
    dictionary.insert(pairKey(kSnapDrawingKey), storedFlag(snapDrawing_));
    dictionary.insert(pairKey(kSnapRadiusGridKey), storedNumber(snapRadiusGrid_));
    dictionary.insert(pairKey(kGuidesLayerKey), storedFlag(guidesLayer_));
    // Skipping the insert would not do for an empty name: the copy may still bring the name of an
    // earlier load, which would return on the next read.
    if (!snapSound_.isEmpty())
        dictionary.insert(pairKey(kSnapSoundKey), PlistValue::string(snapSound_));
    else
        dictionary.remove(pairKey(kSnapSoundKey));
    return dictionary;
}

// A load merges into the present state and does not reset it first. The change is reported after
// readKeys has filled the fields, since readKeys does not call changed() itself.
void CLVGridPair::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    readKeys(dictionary);
    changed();
}

void CLVGridPair::readKeys(const PlistDictionary &dictionary)
{
    // What this pair does not read travels with it.
    for (const auto &[key, value] : dictionary) {
        // Grids merge key by key: a carried grid with A and B and a new one with B and C leave A,
        // the new B and C. A grid value of another type replaces the carried one whole, and the
        // grid member below then keeps its state.
        const bool isGrid = key == QLatin1String(kPairMajorGridKey) || key == QLatin1String(kPairMinorGridKey);
        if (isGrid && value.isDictionary())
            carried_.insert(key, gridOver(carried_.value(key), value.toDictionary()));
        else
            carried_.insert(key, value);
    }
    // In the stored read order.
    if (const PlistValue &grid = dictionary.value(pairKey(kPairMajorGridKey)); grid.isDictionary())
        major_.loadPropertyListRepresentation(grid.toDictionary());
    if (const PlistValue &grid = dictionary.value(pairKey(kPairMinorGridKey)); grid.isDictionary())
        minor_.loadPropertyListRepresentation(grid.toDictionary());
    readPairFlag(dictionary, kSnapEndsKey, snapEnds_);
    readPairFlag(dictionary, kSnapGuidelinesKey, snapGuidelines_);
    readPairFlag(dictionary, kSoftSnapKey, softSnap_);
    readPairFlag(dictionary, kDynamicSnapGridKey, dynamicSnapGrid_);
    readPairFlag(dictionary, kSnapDrawingKey, snapDrawing_);
    // A radius that is no finite number, or negative, would make every distance test fail.
    if (std::optional<double> radius = storedNumberValue(dictionary, pairKey(kSnapRadiusGridKey)); radius && *radius >= 0)
        snapRadiusGrid_ = *radius;
    readPairFlag(dictionary, kGuidesLayerKey, guidesLayer_);
    // The name is kept as read even when loadSnapSound turns it down: "a/b" makes the player load
    // an empty name, yet stays in snapSound_ and is written back.
    if (std::optional<QString> sound = storedStringValue(dictionary, pairKey(kSnapSoundKey))) {
        snapSound_ = *sound;
        loadSnapSound();
    }
}

} // namespace velloran
