/*
 * Builds, stores and shares the duplicate settings in layers: factory values first, then whatever
 * the user defaults hold, then a process-wide copy from which each default-constructed value is
 * filled. That shared copy is made on first request and afterwards lives in memory, so changing it
 * affects values constructed later and not those already made. The dictionary form is written and
 * read by a matching pair of methods that use the same keys.
 */
#include "model/properties/CLVDupArrayValues.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "model/page/PaperCatalogue.h"
#include "model/properties/SettingsText.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <memory>

namespace velloran {

namespace {

constexpr double kDupArrayInchPoints = 72.0;
// Two centimetres at 72 points to the inch: 2 / 2.54 * 72 = 56.6929.
constexpr double kDupArrayTwoCentimetresPoints = 56.69291338582677;

PlistValue dupArrayNumber(double value)
{
    // Counts also come through here as doubles, which hold every 32-bit integer exactly.
    return PlistValue::string(compactNumberString(kDefaultArchivePrecision, value));
}

// A function-local static is constructed at the first call, so the slot is usable however early
// another file's initialisation asks for it. It starts empty, which userDefaultDupArrayValues
// takes as not yet loaded.
std::unique_ptr<CLVDupArrayValues> &sharedDupArrayDefaultSlot()
{
    static std::unique_ptr<CLVDupArrayValues> shared;
    return shared;
}

} // namespace

double dupArrayFactoryDistance(bool metric)
{
    return metric ? kDupArrayTwoCentimetresPoints : kDupArrayInchPoints;
}

// Sets just the fields that depend on the locale; the others keep their member initialisers. With
// inches d is 72, giving a polar radius of 144 and linear offsets of 36.
CLVDupArrayValues::CLVDupArrayValues(FactoryTag)
{
    const double d = dupArrayFactoryDistance(usesMetricSystem());
    arrayXOffset_ = d;
    arrayYOffset_ = d;
    polarRadius_ = 2 * d;
    linearXOffset_ = d / 2;
    linearYOffset_ = d / 2;
}

CLVDupArrayValues CLVDupArrayValues::factoryValues()
{
    return CLVDupArrayValues(FactoryTag{});
}

// Delegating first gives every field a value before the shared default is copied over it. The path
// that builds the shared default must start from factoryValues and never from this constructor:
// the slot is still empty at that point, so the two would call each other without end.
CLVDupArrayValues::CLVDupArrayValues() : CLVDupArrayValues(FactoryTag{})
{
    copyDupArrayValues(*this, userDefaultDupArrayValues());
}

PlistDictionary CLVDupArrayValues::propertyListRepresentation() const
{
    PlistDictionary list;
    const auto flag = [&list](const char *key, bool value) { list.insert(settingsKey(key), settingsYesNo(value)); };
    const auto number = [&list](const char *key, double value) { list.insert(settingsKey(key), dupArrayNumber(value)); };
    flag("ArrayXDuplicate", arrayXDuplicate_);
    flag("ArrayYDuplicate", arrayYDuplicate_);
    number("ArrayXOffset", arrayXOffset_);
    number("ArrayYOffset", arrayYOffset_);
    number("ArrayXCopies", arrayXCopies_);
    number("ArrayYCopies", arrayYCopies_);
    flag("PolarRelative", polarRelative_);
    flag("PolarSpin", polarSpin_);
    number("PolarXCenter", polarXCenter_);
    number("PolarYCenter", polarYCenter_);
    number("PolarStartDegrees", polarStartDegrees_);
    number("PolarStepDegrees", polarStepDegrees_);
    number("PolarRadius", polarRadius_);
    number("PolarCopies", polarCopies_);
    number("LinearXOffset", linearXOffset_);
    number("LinearYOffset", linearYOffset_);
    number("LinearScaleFraction", linearScaleFraction_);
    number("LinearRotationDegrees", linearRotationDegrees_);
    number("LinearCopies", linearCopies_);
    // Written when off as well, since the key's presence is what marks a dictionary as these
    // settings.
    flag(kDupArraySaveWithDrawingKey, saveWithDrawing_);
    number("DupArrayTab", dupArrayTab_);
    number("DupToLayers", dupToLayers_);
    if (dupToSelectedLayerName_)
        list.insert(settingsKey("DupToSelectedLayerName"), PlistValue::string(*dupToSelectedLayerName_));
    return list;
}

// Overlays the dictionary on the current fields without resetting them first. A caller that wants
// stored settings over clean ones starts from factoryValues, as dupArrayValuesFromUserDefaults
// does.
void CLVDupArrayValues::loadPropertyListRepresentation(const PlistDictionary &list)
{
    const auto flag = [&list](const char *key, bool &field) {
        if (list.contains(settingsKey(key)))
            field = settingsIsYes(list.value(settingsKey(key)));
    };
    const auto real = [&list](const char *key, double &field) {
        if (list.contains(settingsKey(key)))
            field = plistDoubleValue(list.value(settingsKey(key)));
    };
    // A negative count from a hand-made file reads as none rather than wrapping round to billions.
    const auto count = [&list](const char *key, std::uint32_t &field) {
        // When settingsInt32 yields nothing the field keeps its value. The clamp has to come
        // before the cast, because a negative number converted to unsigned is already large: -1
        // would be 4294967295, while here it gives 0.
        if (const std::optional<std::int32_t> value = settingsInt32(list, key))
            field = std::uint32_t(std::max(*value, 0));
    };
    flag("ArrayXDuplicate", arrayXDuplicate_);
    flag("ArrayYDuplicate", arrayYDuplicate_);
    real("ArrayXOffset", arrayXOffset_);
    real("ArrayYOffset", arrayYOffset_);
    count("ArrayXCopies", arrayXCopies_);
    count("ArrayYCopies", arrayYCopies_);
    flag("PolarRelative", polarRelative_);
    flag("PolarSpin", polarSpin_);
    real("PolarXCenter", polarXCenter_);
    real("PolarYCenter", polarYCenter_);
    real("PolarStartDegrees", polarStartDegrees_);
    real("PolarStepDegrees", polarStepDegrees_);
    real("PolarRadius", polarRadius_);
    count("PolarCopies", polarCopies_);
    real("LinearXOffset", linearXOffset_);
    real("LinearYOffset", linearYOffset_);
    real("LinearScaleFraction", linearScaleFraction_);
    real("LinearRotationDegrees", linearRotationDegrees_);
    count("LinearCopies", linearCopies_);
    flag(kDupArraySaveWithDrawingKey, saveWithDrawing_);
    count("DupArrayTab", dupArrayTab_);
    // Stored as read, with no check against DupToLayersChoice, so code that switches on it must
    // cope with other numbers.
    if (const std::optional<std::int32_t> choice = settingsInt32(list, "DupToLayers"))
        dupToLayers_ = *choice;
    if (const std::optional<QString> name = settingsText(list, "DupToSelectedLayerName"))
        dupToSelectedLayerName_ = *name;
}

// A new setting has to be added here and in both property-list methods; the defaulted equality
// picks it up by itself. Missing it here would leave new sheets with the factory value whatever
// the shared default holds.
void copyDupArrayValues(CLVDupArrayValues &target, const CLVDupArrayValues &source)
{
    target.setArrayXDuplicate(source.arrayXDuplicate());
    target.setArrayYDuplicate(source.arrayYDuplicate());
    target.setArrayXOffset(source.arrayXOffset());
    target.setArrayYOffset(source.arrayYOffset());
    target.setArrayXCopies(source.arrayXCopies());
    target.setArrayYCopies(source.arrayYCopies());
    target.setPolarRelative(source.polarRelative());
    target.setPolarSpin(source.polarSpin());
    target.setPolarXCenter(source.polarXCenter());
    target.setPolarYCenter(source.polarYCenter());
    target.setPolarStartDegrees(source.polarStartDegrees());
    target.setPolarStepDegrees(source.polarStepDegrees());
    target.setPolarRadius(source.polarRadius());
    target.setPolarCopies(source.polarCopies());
    target.setLinearXOffset(source.linearXOffset());
    target.setLinearYOffset(source.linearYOffset());
    target.setLinearScaleFraction(source.linearScaleFraction());
    target.setLinearRotationDegrees(source.linearRotationDegrees());
    target.setLinearCopies(source.linearCopies());
    target.setSaveWithDrawing(source.saveWithDrawing());
    target.setDupArrayTab(source.dupArrayTab());
    target.setDupToLayers(source.dupToLayers());
    target.setDupToSelectedLayerName(source.dupToSelectedLayerName());
}

CLVDupArrayValues dupArrayValuesFromUserDefaults(const UserDefaults &defaults)
{
    CLVDupArrayValues values = CLVDupArrayValues::factoryValues();
    const PlistValue &stored = defaults.value(QString::fromLatin1(kDupArrayValuesDefaultsKey));
    // A missing or non-dictionary entry leaves the pure factory values. A partial one changes its
    // own keys: with just PolarCopies at 12, the polar radius and the rest stay as the factory set
    // them.
    if (stored.isDictionary())
        values.loadPropertyListRepresentation(stored.toDictionary());
    return values;
}

// Hands out the live object, not a copy, so a caller's edit reaches every later default
// construction. Nothing here writes such an edit back to the user defaults.
CLVDupArrayValues &userDefaultDupArrayValues()
{
    std::unique_ptr<CLVDupArrayValues> &shared = sharedDupArrayDefaultSlot();
    if (!shared)
        shared = std::make_unique<CLVDupArrayValues>(dupArrayValuesFromUserDefaults(UserDefaults::standard()));
    return *shared;
}

} // namespace velloran
