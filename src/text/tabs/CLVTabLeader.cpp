/*
 * Converts a tab leader to and from its stored dictionary, compares leaders, and hands their
 * colours to a colour-space conversion. Writing and loading share one set of keys but are not
 * mirror images: colours not in use are left out when written, and loading treats a missing key as
 * "keep" for some fields and "clear" for others. The colour methods exchange two-element arrays,
 * own colour first and alternate second, so a mapped array can go straight back into the leader.
 * Comparison follows the same idea of use, skipping settings that have no effect in the leader's
 * current state.
 */
#include "text/tabs/CLVTabLeader.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/archive/CLVArchiveStore.h"
#include "text/tabs/StoredTabNumber.h"

#include <cmath>

namespace velloran {

namespace {

// These strings are the stored format: a renamed key would no longer be found in drawings already
// written.
constexpr char kTypeLeaderKey[] = "TypeLeader";
constexpr char kAlternateColorLeaderKey[] = "AlternateColorLeader";
constexpr char kColorLeaderKey[] = "ColorLeader";
constexpr char kOnLeaderKey[] = "OnLeader";
constexpr char kUseAlternateColorLeaderKey[] = "UseAlternateColorLeader";
constexpr char kColorFromTextKey[] = "ColorFromText";
constexpr char kShiftLeaderKey[] = "ShiftLeader";
constexpr char kWeightLeaderKey[] = "WeightLeader";
constexpr char kArrowHeightFractionKey[] = "ArrowHeightFraction";
constexpr char kDashPatternLeaderKey[] = "DashPatternLeader";
constexpr char kArrowLeaderKey[] = "ArrowLeader";
// Stored as the type's value and also passed to clvLocalizedString as the text to look up, so a
// change here affects both.
constexpr char kSolidLeaderName[] = "Solid";
constexpr char kDotsLeaderName[] = "Dots";
// Weights, shifts and arrow fractions this close are the same.
constexpr double kLeaderMatchTolerance = 0.01;
constexpr double kDefaultAlternateLeaderGray = 0.5;

QString leaderKey(const char *key)
{
    return QString::fromLatin1(key);
}

PlistValue leaderYesNo(bool flag)
{
    return PlistValue::string(QString::fromLatin1(flag ? "YES" : "NO"));
}

// Only the exact string "YES" counts; "yes", "1" or a value that is not a string reads as false.
bool leaderIsYes(const PlistValue &value)
{
    return value.isString() && value.toString() == QLatin1String("YES");
}

PlistValue leaderNumber(double value)
{
    return PlistValue::string(compactNumberString(kDefaultArchivePrecision, value));
}

// The setter runs only when storedTabNumber yields a number; otherwise the leader keeps its
// present value.
void setLeaderNumber(const PlistDictionary &stored, const char *key, void (CLVTabLeader::*set)(double),
                     CLVTabLeader &leader)
{
    if (const auto number = storedTabNumber(stored.value(leaderKey(key))))
        (leader.*set)(*number);
}

bool leaderNumbersMatch(double a, double b)
{
    return std::fabs(a - b) < kLeaderMatchTolerance;
}

} // namespace

// A new leader has both colours set, black and mid grey, though it starts out using the text's.
// Loading can leave either one empty, so later code must allow for a missing colour.
CLVTabLeader::CLVTabLeader()
    : colorLeader_(Color::gray(0)), alternateColorLeader_(Color::gray(kDefaultAlternateLeaderGray))
{
}

QString CLVTabLeader::nameFromTypeLeader(std::int32_t type)
{
    if (type == kTabLeaderSolid)
        return leaderKey(kSolidLeaderName);
    if (type == kTabLeaderDots)
        return leaderKey(kDotsLeaderName);
    return {};
}

std::int32_t CLVTabLeader::typeLeaderFromName(QStringView name)
{
    return name == QLatin1String(kDotsLeaderName) ? kTabLeaderDots : kTabLeaderSolid;
}

QString CLVTabLeader::nameFromTypeLeader(std::int32_t type, bool localize)
{
    const QString name = nameFromTypeLeader(type);
    // An unknown code gives an empty name, which stays empty instead of being looked up.
    return localize && !name.isEmpty() ? clvLocalizedString(name) : name;
}

std::int32_t CLVTabLeader::typeLeaderFromName(QStringView name, bool localize)
{
    if (!localize)
        return typeLeaderFromName(name);
    // Compares with the dots name as localised now, so a name must be read back with the same
    // localize flag it was made with; anything unmatched becomes solid.
    return name == nameFromTypeLeader(kTabLeaderDots, true) ? kTabLeaderDots : kTabLeaderSolid;
}

const QStringList &CLVTabLeader::allNamesTypeLeader()
{
    // Built on the first call and kept, so later calls return the names as they were localised
    // then.
    static const QStringList names{nameFromTypeLeader(kTabLeaderSolid, true), nameFromTypeLeader(kTabLeaderDots, true)};
    return names;
}

CLVSupportedColorSpace CLVTabLeader::clvSupportedColorSpace() const
{
    // An own colour may still be set here, but it is not in use and must not influence the result.
    if (colorFromTextLeader_)
        return CLVSupportedColorSpace::None;
    return useAlternateColorLeader_ ? supportedColorSpaceOfColors(colorLeader_, alternateColorLeader_)
                                    : supportedColorSpaceOfColor(colorLeader_);
}

PlistArray CLVTabLeader::mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const
{
    const auto converted = [space](const std::optional<Color> &color) {
        std::optional<PlistDictionary> dictionary;
        if (color)
            dictionary = propertyListFromColorInSupportedColorSpace(*color, space);
        // Black replaces a colour that is missing or cannot be converted. If black fails too, an
        // empty dictionary keeps the place, so there are two entries in every case, as
        // mapWithColorDictionaries requires.
        if (!dictionary)
            dictionary = propertyListFromColorInSupportedColorSpace(Color::gray(0), space);
        return PlistValue(dictionary.value_or(PlistDictionary()));
    };
    PlistArray dictionaries;
    dictionaries.append(converted(colorLeader_));
    dictionaries.append(converted(alternateColorLeader_));
    return dictionaries;
}

PlistArray CLVTabLeader::unmappedColorDictionaries() const
{
    const auto written = [](const std::optional<Color> &color) {
        return PlistValue(propertyListFromColor(color ? color : std::optional<Color>(Color::gray(0))).value_or(PlistDictionary()));
    };
    PlistArray dictionaries;
    dictionaries.append(written(colorLeader_));
    dictionaries.append(written(alternateColorLeader_));
    return dictionaries;
}

void CLVTabLeader::mapWithColorDictionaries(const PlistArray &dictionaries)
{
    if (dictionaries.count() != 2)
        return;
    // A missing colour stays missing, so the black that stood in for it on the way out does not
    // become a real setting. An entry that cannot be read leaves the old colour.
    if (colorLeader_)
        if (const std::optional<Color> color = colorFromPropertyList(dictionaries.at(0)))
            colorLeader_ = color;
    if (alternateColorLeader_)
        if (const std::optional<Color> color = colorFromPropertyList(dictionaries.at(1)))
            alternateColorLeader_ = color;
}

bool CLVTabLeader::isEqualToTabLeader(const CLVTabLeader &other) const
{
    if (onLeader_ != other.onLeader_)
        return false;
    // Two leaders that are off are equal whatever else they hold.
    if (!onLeader_)
        return true;
    if (typeLeader_ != other.typeLeader_ || !leaderNumbersMatch(weightLeader_, other.weightLeader_) ||
        !leaderNumbersMatch(shiftLeader_, other.shiftLeader_))
        return false;
    // Both must have a pattern or both lack one; this check also makes the dereference of the
    // other leader's pattern below valid. The arrows follow the same scheme.
    if (bool(dashPatternLeader_) != bool(other.dashPatternLeader_))
        return false;
    if (dashPatternLeader_ && !dashPatternLeader_->matchesPattern(*other.dashPatternLeader_, false))
        return false;
    if (bool(arrowLeader_) != bool(other.arrowLeader_))
        return false;
    if (arrowLeader_ && !arrowLeader_->targetMatches(*other.arrowLeader_))
        return false;
    // The height fraction counts only when there is an arrow to size.
    if (arrowLeader_ && !leaderNumbersMatch(arrowHeightFractLeader_, other.arrowHeightFractLeader_))
        return false;
    if (colorFromTextLeader_ != other.colorFromTextLeader_)
        return false;
    if (colorFromTextLeader_)
        return true;
    if (!colorsAreEqual(colorLeader_, other.colorLeader_) || useAlternateColorLeader_ != other.useAlternateColorLeader_)
        return false;
    return !useAlternateColorLeader_ || colorsAreEqual(alternateColorLeader_, other.alternateColorLeader_);
}

PlistDictionary CLVTabLeader::propertyListRepresentationWithArichiveStore(CLVArchiveStore *store, const ArchiveWriting &writing) const
{
    PlistDictionary stored;
    stored.insert(leaderKey(kTypeLeaderKey), PlistValue::string(nameFromTypeLeader(typeLeader_)));
    // Unused colours are not written, and loading clears a colour without a key. A red own colour
    // on a leader that follows the text is therefore gone after a round trip.
    if (useAlternateColorLeader_)
        if (auto color = propertyListFromColor(alternateColorLeader_))
            stored.insert(leaderKey(kAlternateColorLeaderKey), PlistValue(std::move(*color)));
    if (!colorFromTextLeader_)
        if (auto color = propertyListFromColor(colorLeader_))
            stored.insert(leaderKey(kColorLeaderKey), PlistValue(std::move(*color)));
    stored.insert(leaderKey(kOnLeaderKey), leaderYesNo(onLeader_));
    stored.insert(leaderKey(kUseAlternateColorLeaderKey), leaderYesNo(useAlternateColorLeader_));
    stored.insert(leaderKey(kColorFromTextKey), leaderYesNo(colorFromTextLeader_));
    // Numbers are written as text at the default archive precision; the writing argument reaches
    // only the dash pattern and the arrow.
    stored.insert(leaderKey(kShiftLeaderKey), leaderNumber(shiftLeader_));
    stored.insert(leaderKey(kWeightLeaderKey), leaderNumber(weightLeader_));
    stored.insert(leaderKey(kArrowHeightFractionKey), leaderNumber(arrowHeightFractLeader_));
    if (dashPatternLeader_) {
        // The namespace is needed because this method's own name hides the free function that
        // archives attributes.
        PlistValue dash = velloran::propertyListRepresentationWithArichiveStore(*dashPatternLeader_, store, writing);
        if (!dash.isNone())
            stored.insert(leaderKey(kDashPatternLeaderKey), std::move(dash));
    }
    if (arrowLeader_) {
        PlistValue arrow = velloran::propertyListRepresentationWithArichiveStore(*arrowLeader_, store, writing);
        if (!arrow.isNone())
            stored.insert(leaderKey(kArrowLeaderKey), std::move(arrow));
    }
    return stored;
}

void CLVTabLeader::loadPropertyListRepresentation(const PlistDictionary &stored, const CLVArchiveStore *store)
{
    setLeaderNumber(stored, kArrowHeightFractionKey, &CLVTabLeader::setArrowHeightFractLeader, *this);
    const PlistValue &type = stored.value(leaderKey(kTypeLeaderKey));
    // Without a type key the current type stays; a value that is not a string becomes an empty
    // name and so reads as solid.
    if (!type.isNone())
        typeLeader_ = typeLeaderFromName(type.isString() ? type.toString() : QString());
    // The flags keep their value when the key is absent, but a key holding anything except "YES"
    // turns them off.
    if (stored.contains(leaderKey(kUseAlternateColorLeaderKey)))
        useAlternateColorLeader_ = leaderIsYes(stored.value(leaderKey(kUseAlternateColorLeaderKey)));
    const PlistValue &alternate = stored.value(leaderKey(kAlternateColorLeaderKey));
    // Unlike the flags, a colour is cleared when its key is absent or holds no dictionary, so
    // nothing from before the load survives.
    alternateColorLeader_ = alternate.isDictionary() ? colorFromPropertyList(alternate) : std::nullopt;
    const PlistValue &own = stored.value(leaderKey(kColorLeaderKey));
    colorLeader_ = own.isDictionary() ? colorFromPropertyList(own) : std::nullopt;
    if (stored.contains(leaderKey(kOnLeaderKey)))
        onLeader_ = leaderIsYes(stored.value(leaderKey(kOnLeaderKey)));
    if (stored.contains(leaderKey(kColorFromTextKey)))
        colorFromTextLeader_ = leaderIsYes(stored.value(leaderKey(kColorFromTextKey)));
    setLeaderNumber(stored, kShiftLeaderKey, &CLVTabLeader::setShiftLeader, *this);
    setLeaderNumber(stored, kWeightLeaderKey, &CLVTabLeader::setWeightLeader, *this);

    const PlistValue &dash = stored.value(leaderKey(kDashPatternLeaderKey));
    // No stored pattern means none, so loading into a leader that had one removes it.
    if (dash.isNone())
        dashPatternLeader_.reset();
    else
        dashPatternLeader_ = attributeFromArchiveValue<CLVDashPattern>(dash, QString::fromLatin1(kCLVDashPatternClassName),
                                                                       store, dashPatternLeader_);
    // A missing arrow leaves the leader's as it is; so does one the store cannot resolve.
    const PlistValue &arrow = stored.value(leaderKey(kArrowLeaderKey));
    if (!arrow.isNone())
        arrowLeader_ = attributeFromArchiveValue<CLVArrow>(arrow, QString::fromLatin1(kCLVArrowClassName), store,
                                                           arrowLeader_);
}

} // namespace velloran
