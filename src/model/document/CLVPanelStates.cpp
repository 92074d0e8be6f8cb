/*
 * Moves the palette settings between member fields and a property-list dictionary, and takes over
 * the values currently set in the application's palettes. Loading keeps a copy of the whole
 * dictionary in kept_ and then lets the keys it recognises overwrite their fields; saving starts
 * from that copy and writes the fields over it. The two directions mirror each other, so a setting
 * added to one needs its counterpart in the other. Saving reads only the fields, so values from
 * the palettes reach the record only if takeValues ran first.
 */
#include "model/document/CLVPanelStates.h"

#include "model/group/CLVGroup.h"

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

// These texts are the stored form of the settings. Changing one means that values already saved
// under the old text are no longer read, while the old entry lives on in the kept dictionary.
constexpr char kPanelReferenceGraphicsKey[] = "ReferenceGraphics";
constexpr char kPanelPerformAtDoubleClickKey[] = "PerformAtDoubleClick";
constexpr char kPanelNewDrawingsKey[] = "NewDrawings";
constexpr char kPanelPositionNewDrawingsKey[] = "PositionNewDrawings";
constexpr char kPanelMoveImageKey[] = "MoveImage";
constexpr char kPanelSnapVerticesKey[] = "SnapVertices";
constexpr char kPanelSnapGuidelinesKey[] = "SnapGuidelines";
constexpr char kPanelSoftSnapKey[] = "SoftSnap";
constexpr char kPanelSnapDrawingKey[] = "SnapDrawing";
constexpr char kPanelOpaqueCopyKey[] = "OpaqueCopy";
// Earlier builds nested every palette's window state here, in the layout-file form.
constexpr char kPanelPaletteLayoutKey[] = "PaletteLayoutInformation";
constexpr char kPanelColorListPathKey[] = "ColorListPath";
constexpr char kPanelLibButtonsIconPathKey[] = "LibButtonsIconPath";
constexpr char kPanelRigidGroupsKey[] = "RigidGroups";
constexpr char kPanelControlSetsKey[] = "PanelControlSets";
constexpr char kPanelDividerSlotsKey[] = "PanelDividerSlots";
constexpr char kPanelFineScalesKey[] = "FineScales";
constexpr char kPanelNextGraphicIDKey[] = "NextGraphicID";
constexpr char kPanelPreferCenteredTextKey[] = "PreferCenteredText";
constexpr char kPanelNLaunchesKey[] = "NLaunches";
constexpr char kPanelNGraphicsCreatedKey[] = "NGraphicsCreated";

QString panelStateKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Treats an entry holding no value like a missing one, so the readers have a single null test for
// both. On null they leave their field as it was.
const PlistValue *presentPanelState(const PlistDictionary &states, const char *key)
{
    const PlistValue &value = states.value(panelStateKey(key));
    return value.isNone() ? nullptr : &value;
}

void readPanelStateFlag(const PlistDictionary &states, const char *key, bool &field)
{
    // A missing flag keeps the field's current value, but a present one decides it: only the exact
    // text "YES" gives true. The text "yes" or a number object gives false.
    if (const PlistValue *value = presentPanelState(states, key))
        field = value->isString() && value->toString() == u"YES";
}

// An option by its unlocalised name; builds before names were written stored the decimal code,
// which reads as it stands. Any other text gives the option's fallback.
void readPanelStateOption(const PlistDictionary &states, const char *key, std::int32_t &field,
                          std::int32_t (*fromName)(const QString &, bool))
{
    const PlistValue *value = presentPanelState(states, key);
    if (!value)
        return;
    // Trimming serves the number test alone; a name is passed on to fromName exactly as it was
    // stored.
    const QString text = value->isString() ? value->toString().trimmed() : QString();
    bool isCode = false;
    const int code = text.toInt(&isCode);
    // Three forms are read in turn. An integer object is clamped to 32 bits, so 5000000000 becomes
    // 2147483647. Text such as "8832" is taken as the code itself, with no name lookup. Anything
    // else goes to fromName.
    if (value->type() == PlistValue::Type::Integer)
        field = std::int32_t(std::clamp<std::int64_t>(value->toInteger(), INT32_MIN, INT32_MAX));
    else if (isCode)
        field = code;
    else
        field = fromName(value->isString() ? value->toString() : QString(), false);
}

// A code without a name keeps its number, so nothing the user chose is lost.
void writePanelStateOption(PlistDictionary &states, const char *key, std::int32_t code,
                           std::optional<QString> (*name)(std::int32_t, bool))
{
    // The number written for a nameless code is what readPanelStateOption accepts as decimal text.
    // A code 77 without a name is stored as "77" and comes back as 77.
    const std::optional<QString> text = name(code, false);
    states.insert(panelStateKey(key), PlistValue::string(text ? *text : QString::number(code)));
}

void writePanelStateFlag(PlistDictionary &states, const char *key, bool flag)
{
    states.insert(panelStateKey(key), PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")));
}

// The auto parameter keeps the argument's own type, so the 64-bit counts reach QString::number
// without being narrowed.
void writePanelStateNumber(PlistDictionary &states, const char *key, auto number)
{
    states.insert(panelStateKey(key), PlistValue::string(QString::number(number)));
}

} // namespace

// Copies every grabbed value without checks. The launch and graphics counters, the next tag, the
// library icon path and the palette window states are not part of GrabbedValues and keep what they
// hold.
void CLVPanelStates::takeValues(const GrabbedValues &values)
{
    referenceGraphics_ = values.referenceGraphics;
    performAtDoubleClick_ = values.performAtDoubleClick;
    newDrawings_ = values.newDrawings;
    positionNewDrawings_ = values.positionNewDrawings;
    moveImage_ = values.moveImage;
    groupEdit_ = values.groupEdit;
    snapVertices_ = values.snapVertices;
    snapGuidelines_ = values.snapGuidelines;
    softSnap_ = values.softSnap;
    snapDrawing_ = values.snapDrawing;
    opaqueCopy_ = values.opaqueCopy;
    colorListPath_ = values.colorListPath;
    preferCenteredText_ = values.preferCenteredText;
}

void CLVPanelStates::writeToPropertyList(PlistDictionary &propertyList) const
{
    if (const std::optional<QString> name = CLVGroup::groupEditName(groupEdit_, false))
        propertyList.insert(QString::fromLatin1(kGroupEditKey), PlistValue::string(*name));
}

void CLVPanelStates::readFromPropertyList(const PlistDictionary &propertyList)
{
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kGroupEditKey));
    // A stored value that is not text is treated as undetermined, as is a name that reads so, and
    // both end at kFactoryGroupEdit, 821. A missing entry ends there too, which is why
    // loadPropertyListRepresentation first checks that the key is present.
    const std::int32_t mode = stored.isString() ? CLVGroup::groupEditFromString(stored.toString(), false)
                                                : kGroupEditUndetermined;
    groupEdit_ = mode == kGroupEditUndetermined ? kFactoryGroupEdit : mode;
}

void CLVPanelStates::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The copy replaces the one from an earlier load. The fields set directly below are different:
    // a key that is absent leaves its field alone, so loading into an object already in use merges
    // settings rather than resetting them.
    kept_ = propertyList;
    // Read below and never written again: the nested form becomes the flat keys, and the old
    // rigid-groups flag becomes the group edit mode.
    kept_.remove(panelStateKey(kPanelPaletteLayoutKey));
    kept_.remove(panelStateKey(kPanelRigidGroupsKey));

    // An empty array is passed over here, as are empty divider slots and fine scales below, so the
    // current contents stay. Saving leaves these three out when they are empty, which matches.
    if (const PlistValue *sets = presentPanelState(propertyList, kPanelControlSetsKey); sets && sets->isArray()
        && !sets->toArray().isEmpty())
        allPanelControlSets_ = sets->toArray();
    if (const PlistValue *slots = presentPanelState(propertyList, kPanelDividerSlotsKey); slots && slots->isArray()
        && !slots->toArray().isEmpty())
        panelDividerSlotDicts_ = slots->toArray();
    if (const PlistValue *scales = presentPanelState(propertyList, kPanelFineScalesKey); scales && scales->isDictionary()
        && !scales->toDictionary().isEmpty())
        panelFineScales_ = scales->toDictionary();
    // Unlike the three collections above, an empty array is accepted. Saving writes the reference
    // graphics even when there are none, so an emptied list has to survive the round trip.
    if (const PlistValue *references = presentPanelState(propertyList, kPanelReferenceGraphicsKey);
        references && references->isArray())
        referenceGraphics_ = references->toArray();

    if (presentPanelState(propertyList, kGroupEditKey)) {
        // A name of no mode (a damaged or foreign file) keeps the factory mode.
        readFromPropertyList(propertyList);
    }
    if (const PlistValue *path = presentPanelState(propertyList, kPanelColorListPathKey); path && path->isString())
        colorListPath_ = path->toString();
    if (const PlistValue *path = presentPanelState(propertyList, kPanelLibButtonsIconPathKey); path && path->isString())
        libButtonsIconPath_ = path->toString();
    bool rigidGroups = false;
    readPanelStateFlag(propertyList, kPanelRigidGroupsKey, rigidGroups);
    if (rigidGroups)
        groupEdit_ = kFactoryGroupEdit;
    readPanelStateFlag(propertyList, kPanelSnapVerticesKey, snapVertices_);
    readPanelStateFlag(propertyList, kPanelSnapGuidelinesKey, snapGuidelines_);
    readPanelStateFlag(propertyList, kPanelSoftSnapKey, softSnap_);
    readPanelStateFlag(propertyList, kPanelSnapDrawingKey, snapDrawing_);
    readPanelStateFlag(propertyList, kPanelOpaqueCopyKey, opaqueCopy_);
    readPanelStateOption(propertyList, kPanelPositionNewDrawingsKey, positionNewDrawings_, &positionNewDrawingsFromString);
    readPanelStateOption(propertyList, kPanelNewDrawingsKey, newDrawings_, &nuDrawingsFromString);
    readPanelStateOption(propertyList, kPanelMoveImageKey, moveImage_, &moveImageFromString);
    readPanelStateOption(propertyList, kPanelPerformAtDoubleClickKey, performAtDoubleClick_, &performAtDoubleClickFromString);

    readPanelStateFlag(propertyList, kPanelPreferCenteredTextKey, preferCenteredText_);
    // A tag beyond the counter's range would hand out tags that wrap around: it reads as never
    // stored, and the counter starts afresh.
    if (const PlistValue *tag = presentPanelState(propertyList, kPanelNextGraphicIDKey)) {
        // The range is tested on the signed 64-bit value before the cast. 4294967295 is still
        // accepted; 4294967296 and -1 both give 0.
        const std::int64_t next = panelStatesIntegerValue(*tag);
        nextGraphicTag_ = next < 0 || next > std::int64_t(std::numeric_limits<std::uint32_t>::max()) ? 0 : std::uint32_t(next);
    }
    // Negative values are raised to 0 before the cast to unsigned, where -1 would otherwise turn
    // into 18446744073709551615.
    if (const PlistValue *launches = presentPanelState(propertyList, kPanelNLaunchesKey))
        nLaunches_ = std::uint64_t(std::max<std::int64_t>(panelStatesIntegerValue(*launches), 0));
    // The count is written as its full 64-bit value and read back the same.
    if (const PlistValue *created = presentPanelState(propertyList, kPanelNGraphicsCreatedKey))
        nGraphicsCreated_ = std::uint64_t(std::max<std::int64_t>(panelStatesIntegerValue(*created), 0));

    // A record of an earlier build: its nested window states first, so that flat keys win.
    if (const PlistValue *layout = presentPanelState(propertyList, kPanelPaletteLayoutKey); layout && layout->isDictionary())
        loadPropertyListPalettesLayout(layout->toDictionary());
    readPaletteKeys(propertyList);
}

PlistDictionary CLVPanelStates::propertyListRepresentation() const
{
    PlistDictionary states = kept_;
    // These five keys are written below only when there is something to write. Without the
    // removal, a value cleared since loading would come back from the kept dictionary: a
    // colour-list path that is now none would be saved again with its old text.
    for (const char *conditional : {kPanelControlSetsKey, kPanelDividerSlotsKey, kPanelFineScalesKey,
                                    kPanelColorListPathKey, kPanelLibButtonsIconPathKey})
        states.remove(panelStateKey(conditional));
    if (!allPanelControlSets_.isEmpty())
        states.insert(panelStateKey(kPanelControlSetsKey), allPanelControlSets_);
    if (!panelDividerSlotDicts_.isEmpty())
        states.insert(panelStateKey(kPanelDividerSlotsKey), panelDividerSlotDicts_);
    if (!panelFineScales_.isEmpty())
        states.insert(panelStateKey(kPanelFineScalesKey), panelFineScales_);
    // Written without a condition, so an empty list replaces whatever the kept dictionary held
    // under this key.
    states.insert(panelStateKey(kPanelReferenceGraphicsKey), referenceGraphics_);
    writeToPropertyList(states);
    if (colorListPath_)
        states.insert(panelStateKey(kPanelColorListPathKey), PlistValue::string(*colorListPath_));
    if (libButtonsIconPath_)
        states.insert(panelStateKey(kPanelLibButtonsIconPathKey), PlistValue::string(*libButtonsIconPath_));
    writePanelStateFlag(states, kPanelSnapVerticesKey, snapVertices_);
    writePanelStateFlag(states, kPanelSnapGuidelinesKey, snapGuidelines_);
    writePanelStateFlag(states, kPanelSoftSnapKey, softSnap_);
    writePanelStateFlag(states, kPanelSnapDrawingKey, snapDrawing_);
    writePanelStateFlag(states, kPanelOpaqueCopyKey, opaqueCopy_);
    // The four options are saved by name where one exists, using the function that pairs with the
    // reader passed in loadPropertyListRepresentation. The name and reader functions of an option
    // have to agree, or its setting would not survive a save and a load.
    writePanelStateOption(states, kPanelMoveImageKey, moveImage_, &moveImageName);
    writePanelStateOption(states, kPanelNewDrawingsKey, newDrawings_, &nuDrawingsName);
    writePanelStateOption(states, kPanelPositionNewDrawingsKey, positionNewDrawings_, &positionNewDrawingsName);
    writePanelStateOption(states, kPanelPerformAtDoubleClickKey, performAtDoubleClick_, &performAtDoubleClickName);
    // The counters go out as decimal text and come back through panelStatesIntegerValue, which
    // reads text as well as number objects.
    writePanelStateNumber(states, kPanelNLaunchesKey, nLaunches_);
    writePanelStateNumber(states, kPanelNGraphicsCreatedKey, nGraphicsCreated_);
    writePanelStateNumber(states, kPanelNextGraphicIDKey, nextGraphicTag_);
    writePanelStateFlag(states, kPanelPreferCenteredTextKey, preferCenteredText_);
    writePaletteKeys(states);
    return states;
}

CLVPanelStates &CLVPanelStates::shared()
{
    // The object is built on the first call and lives until the program ends. Callers get a
    // reference to this one instance, so a change made through it is seen by all of them.
    static CLVPanelStates states;
    return states;
}

} // namespace velloran
