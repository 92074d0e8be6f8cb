#include "model/document/CLVPanelStates.h"

#include "model/group/CLVGroup.h"

#include <limits>

namespace velloran {

namespace {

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
// Every palette's window state (visibility, place, order, the stellate sides), as in a layout.
constexpr char kPanelPaletteLayoutKey[] = "PaletteLayoutInformation";
constexpr char kPanelColorListPathKey[] = "ColorListPath";
constexpr char kPanelNextGraphicIDKey[] = "NextGraphicID";
constexpr char kPanelPreferCenteredTextKey[] = "PreferCenteredText";
constexpr char kPanelNLaunchesKey[] = "NLaunches";
constexpr char kPanelNGraphicsCreatedKey[] = "NGraphicsCreated";

QString panelStateKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Decimal text (or a number written by another tool) within [low, high]; otherwise none.
std::optional<std::int64_t> panelStateNumber(const PlistDictionary &states, const char *key, std::int64_t low,
                                             std::int64_t high)
{
    const PlistValue &value = states.value(panelStateKey(key));
    std::int64_t number = 0;
    if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    } else if (value.type() == PlistValue::Type::Integer) {
        number = value.toInteger();
    } else {
        return std::nullopt;
    }
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

void readPanelStateCode(const PlistDictionary &states, const char *key, std::int32_t &field)
{
    if (auto number = panelStateNumber(states, key, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()))
        field = std::int32_t(*number);
}

void readPanelStateFlag(const PlistDictionary &states, const char *key, bool &field)
{
    const PlistValue &value = states.value(panelStateKey(key));
    if (value.isString())
        field = value.toString() == u"YES";
    else if (value.type() == PlistValue::Type::Boolean)
        field = value.toBoolean();
}

void writePanelStateFlag(PlistDictionary &states, const char *key, bool flag)
{
    states.insert(panelStateKey(key), PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")));
}

void writePanelStateNumber(PlistDictionary &states, const char *key, auto number)
{
    states.insert(panelStateKey(key), PlistValue::string(QString::number(number)));
}

} // namespace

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
    const std::int32_t mode = stored.isString() ? CLVGroup::groupEditFromString(stored.toString(), false)
                                                : kGroupEditUndetermined;
    groupEdit_ = mode == kGroupEditUndetermined ? kFactoryGroupEdit : mode;
}

void CLVPanelStates::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    kept_ = propertyList;
    readFromPropertyList(propertyList);
    if (const PlistValue &references = propertyList.value(panelStateKey(kPanelReferenceGraphicsKey)); references.isArray())
        referenceGraphics_ = references.toArray();
    readPanelStateCode(propertyList, kPanelPerformAtDoubleClickKey, performAtDoubleClick_);
    readPanelStateCode(propertyList, kPanelNewDrawingsKey, newDrawings_);
    readPanelStateCode(propertyList, kPanelPositionNewDrawingsKey, positionNewDrawings_);
    readPanelStateCode(propertyList, kPanelMoveImageKey, moveImage_);
    readPanelStateFlag(propertyList, kPanelSnapVerticesKey, snapVertices_);
    readPanelStateFlag(propertyList, kPanelSnapGuidelinesKey, snapGuidelines_);
    readPanelStateFlag(propertyList, kPanelSoftSnapKey, softSnap_);
    readPanelStateFlag(propertyList, kPanelSnapDrawingKey, snapDrawing_);
    readPanelStateFlag(propertyList, kPanelOpaqueCopyKey, opaqueCopy_);
    readPanelStateFlag(propertyList, kPanelPreferCenteredTextKey, preferCenteredText_);
    if (const PlistValue &path = propertyList.value(panelStateKey(kPanelColorListPathKey)); path.isString())
        colorListPath_ = path.toString();
    if (auto tag = panelStateNumber(propertyList, kPanelNextGraphicIDKey, 0, std::numeric_limits<std::uint32_t>::max()))
        nextGraphicTag_ = std::uint32_t(*tag);
    if (auto launches = panelStateNumber(propertyList, kPanelNLaunchesKey, 0, std::numeric_limits<std::int64_t>::max()))
        nLaunches_ = std::uint64_t(*launches);
    if (auto created = panelStateNumber(propertyList, kPanelNGraphicsCreatedKey, 0, std::numeric_limits<std::int64_t>::max()))
        nGraphicsCreated_ = std::uint64_t(*created);
    // A damaged entry (not a dictionary) leaves the factory window states.
    if (const PlistValue &layout = propertyList.value(panelStateKey(kPanelPaletteLayoutKey)); layout.isDictionary())
        loadPropertyListPalettesLayout(layout.toDictionary());
}

PlistDictionary CLVPanelStates::propertyListRepresentation() const
{
    PlistDictionary states = kept_;
    writeToPropertyList(states);
    if (!referenceGraphics_.isEmpty())
        states.insert(panelStateKey(kPanelReferenceGraphicsKey), referenceGraphics_);
    writePanelStateNumber(states, kPanelPerformAtDoubleClickKey, performAtDoubleClick_);
    writePanelStateNumber(states, kPanelNewDrawingsKey, newDrawings_);
    writePanelStateNumber(states, kPanelPositionNewDrawingsKey, positionNewDrawings_);
    writePanelStateNumber(states, kPanelMoveImageKey, moveImage_);
    writePanelStateFlag(states, kPanelSnapVerticesKey, snapVertices_);
    writePanelStateFlag(states, kPanelSnapGuidelinesKey, snapGuidelines_);
    writePanelStateFlag(states, kPanelSoftSnapKey, softSnap_);
    writePanelStateFlag(states, kPanelSnapDrawingKey, snapDrawing_);
    writePanelStateFlag(states, kPanelOpaqueCopyKey, opaqueCopy_);
    writePanelStateFlag(states, kPanelPreferCenteredTextKey, preferCenteredText_);
    if (colorListPath_)
        states.insert(panelStateKey(kPanelColorListPathKey), PlistValue::string(*colorListPath_));
    writePanelStateNumber(states, kPanelNextGraphicIDKey, nextGraphicTag_);
    writePanelStateNumber(states, kPanelNLaunchesKey, nLaunches_);
    writePanelStateNumber(states, kPanelNGraphicsCreatedKey, nGraphicsCreated_);
    states.insert(panelStateKey(kPanelPaletteLayoutKey), propertyListPalettesLayout());
    return states;
}

CLVPanelStates &CLVPanelStates::shared()
{
    static CLVPanelStates states;
    return states;
}

} // namespace velloran
