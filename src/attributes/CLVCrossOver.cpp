/*
 * Turns crossover settings into a sparse dictionary and back, compares them within a tolerance,
 * and derives from a style table what drawing must do. Reading lays the keys present over the
 * fields' current values, which start as the defaults, while writing leaves out whatever equals
 * those defaults, so both directions must agree on them. Style, position and direction are held as
 * plain codes and stored as unlocalised names. An editable crossover has its fields set freely,
 * then yields an immutable one by going through the dictionary. The crossover for new paths lives
 * in one shared holder behind a getter and a setter.
 */
#include "attributes/CLVCrossOver.h"

#include "attributes/AttributeValues_p.h"

#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// These repeat the field initialisers in the class. The writer omits a value near them and the
// reader then leaves the initialiser standing, so changing only one side would alter a crossover
// on its way through the dictionary.
constexpr double kDefaultCrossOverSide = 8;
constexpr double kDefaultAlongCrossOver = 0.5;

// The unlocalised texts are what dictionaries hold, compared exactly. Renaming one makes stored
// crossovers of that style read as Jumper.
const CodeName kCrossOverStyleNames[] = {
    {0, "Open"}, {1, "Jumper"}, {2, "Dash"},    {3, "Bar"},     {4, "Eye"},      {5, "Block"},    {6, "Break"},
    {7, "Dot"},  {8, "Square"}, {9, "Bridge"}, {10, "Hop"},    {11, "Z Break"}, {12, "S Break"}, {13, "N Break"},
};
const CodeName kCrossOverPositionNames[] = {
    {0, "Percent"}, {1, "Across"}, {2, "Down"}, {3, "Automatic"},
};
const CodeName kCrossOverDirectionNames[] = {
    {0, "Path Right"}, {1, "Path Left"}, {2, "Alternate"},
};

// What each style does, by code: the overlay marks (Dot, Square) stroke the path whole; Open and
// Dash stay within the stroke; only the humped and broken styles use the height, and only the
// jumps and jogs rise to a side.
struct CrossOverStyleTraits {
    bool inlineStroke;
    bool extendedBounds;
    bool heightApplies;
    bool directionApplies;
};
// Indexed directly by style code, so the rows must stay in code order: row 7 (Dot) and row 8
// (Square) are the two that are not stroked inline.
constexpr CrossOverStyleTraits kCrossOverStyleTraits[kCrossOverStyleCount] = {
    {true, false, false, false},  {true, true, true, true},   {true, false, false, false}, {true, true, true, false},
    {true, true, true, false},    {true, true, true, false},  {true, true, true, false},   {false, true, false, false},
    {false, true, false, false},  {true, true, true, true},   {true, true, true, true},    {true, true, true, true},
    {true, true, true, true},     {true, true, true, true},
};

// The style setter accepts any number, so a code past 13 can arrive here. It gets null, and
// callers test for that before reading a trait.
const CrossOverStyleTraits *traitsOf(std::uint32_t style)
{
    return style < kCrossOverStyleCount ? &kCrossOverStyleTraits[style] : nullptr;
}

// Strictly greater, where near() is strictly less. A NaN compares false in both, so it is never
// written and never matches another object's value.
bool differs(double value, double from)
{
    return std::fabs(value - from) > kCrossOverTolerance;
}

bool near(double a, double b)
{
    return std::fabs(a - b) < kCrossOverTolerance;
}

// The field is assigned only when a finite number was read, so the caller's current value serves
// as the fallback.
void readNumber(const PlistDictionary &propertyList, const char *key, double &field)
{
    if (const std::optional<double> number = strictFiniteDouble(propertyList.value(keyString(key))))
        field = *number;
}

} // namespace

// --- construction -------------------------------------------------------------------------------

CLVCrossOver::CLVCrossOver() = default;

CLVCrossOver::CLVCrossOver(const PlistDictionary &propertyList)
{
    readPropertyList(propertyList);
    keptPropertyList_ = propertyList;
}

// Copies the settings but leaves the kept dictionary unset, because an editable copy would soon
// disagree with it. Fields are listed by hand: a new one must be added here as well as to the
// reader, the writer and targetMatches.
CLVCrossOver::CLVCrossOver(const CLVCrossOver &other, NoKeptPropertyList) : ArchivableAttribute()
{
    active_ = other.active_;
    includeOtherLayers_ = other.includeOtherLayers_;
    style_ = other.style_;
    position_ = other.position_;
    direction_ = other.direction_;
    size_ = other.size_;
    across_ = other.across_;
    down_ = other.down_;
    along_ = other.along_;
}

CLVCrossOver::CLVCrossOver(const CLVCrossOver &other) : CLVCrossOver(other, NoKeptPropertyList{})
{
    keptPropertyList_ = other.keptPropertyList_;
}

CLVCrossOver::~CLVCrossOver() = default;

const std::shared_ptr<const CLVCrossOver> &CLVCrossOver::sharedDefaultDefault()
{
    // Initialised on the first call, and the language guarantees that this happens once even when
    // several threads arrive together.
    static const std::shared_ptr<const CLVCrossOver> shared = makeSharedDefault<CLVCrossOver>();
    return shared;
}

void CLVCrossOver::readPropertyList(const PlistDictionary &propertyList)
{
    const auto present = [&propertyList](const char *key) { return propertyList.contains(keyString(key)); };
    // A value that is present but not text becomes a null string, which then takes the
    // unknown-name result: Jumper, Automatic or Path Right.
    const auto textOf = [&propertyList](const char *key) {
        return text(propertyList.value(keyString(key))).value_or(QString());
    };
    if (present(kIncludeOtherLayersKey))
        includeOtherLayers_ = isYes(propertyList.value(keyString(kIncludeOtherLayersKey)));
    if (present(kActiveCrossOverKey))
        active_ = isYes(propertyList.value(keyString(kActiveCrossOverKey)));
    if (present(kStyleCrossOverKey))
        style_ = styleCrossOverFromName(textOf(kStyleCrossOverKey), false);
    if (present(kPositionCrossOverKey))
        position_ = positionCrossOverFromName(textOf(kPositionCrossOverKey), false);
    if (present(kDirectionCrossOverKey))
        direction_ = directionCrossOverFromName(textOf(kDirectionCrossOverKey), false);
    // The height belongs with the width: a width alone brings the default height.
    if (present(kWidthCrossOverKey)) {
        // The order matters when loading over existing values: 20 x 30 loaded with only a width of
        // 12 becomes 12 x 8. A height without a width key is ignored, and a width that is not
        // finite keeps the old width but still resets the height.
        readNumber(propertyList, kWidthCrossOverKey, size_.width);
        size_.height = kDefaultCrossOverSide;
        readNumber(propertyList, kHeightCrossOverKey, size_.height);
    }
    readNumber(propertyList, kXCrossOverKey, across_);
    readNumber(propertyList, kYCrossOverKey, down_);
    readNumber(propertyList, kAlongCrossOverKey, along_);
}

// --- derived answers ----------------------------------------------------------------------------

bool CLVCrossOver::crossOverRequiresInlineStroke() const
{
    const CrossOverStyleTraits *traits = traitsOf(style_);
    return active_ && traits && traits->inlineStroke;
}

bool CLVCrossOver::crossOverRequiresOverlayFill() const
{
    const CrossOverStyleTraits *traits = traitsOf(style_);
    // Not simply the opposite of the inline answer: both are false when the crossover is inactive
    // or its style code has no traits.
    return active_ && traits && !traits->inlineStroke;
}

bool CLVCrossOver::crossOverHasExtendedBounds() const
{
    const CrossOverStyleTraits *traits = traitsOf(style_);
    return active_ && traits && traits->extendedBounds;
}

bool CLVCrossOver::crossOverHasActiveBounds() const
{
    return active_ && position_ == kCrossOverPositionAutomatic;
}

bool CLVCrossOver::heightAppliesCrossOver() const
{
    const CrossOverStyleTraits *traits = traitsOf(style_);
    return traits && traits->heightApplies;
}

bool CLVCrossOver::acceptsDirectionCrossOver() const
{
    const CrossOverStyleTraits *traits = traitsOf(style_);
    return traits && traits->directionApplies;
}

// --- names --------------------------------------------------------------------------------------

QString CLVCrossOver::nameFromSyleCrossOver(std::uint32_t code, bool localize)
{
    // A code above the signed range turns negative in the cast, matches no entry, and so takes the
    // fallback name.
    const QString name = nameOfCode(kCrossOverStyleNames, std::int32_t(code), localize);
    return name.isNull() ? nameOfCode(kCrossOverStyleNames, kCrossOverStyleJumper, localize) : name;
}

std::uint32_t CLVCrossOver::styleCrossOverFromName(QStringView name, bool localize)
{
    return std::uint32_t(codeOfName(kCrossOverStyleNames, name, localize).value_or(kCrossOverStyleJumper));
}

QString CLVCrossOver::nameFromPositionCrossOver(std::uint32_t code, bool localize)
{
    const QString name = nameOfCode(kCrossOverPositionNames, std::int32_t(code), localize);
    return name.isNull() ? nameOfCode(kCrossOverPositionNames, kCrossOverPositionPercent, localize) : name;
}

std::uint32_t CLVCrossOver::positionCrossOverFromName(QStringView name, bool localize)
{
    // Only the first three names are looked for: any other text is the Automatic position.
    for (std::uint32_t code = kCrossOverPositionPercent; code < kCrossOverPositionAutomatic; ++code) {
        if (name == nameFromPositionCrossOver(code, localize))
            return code;
    }
    // Unlike style and direction, unknown text does not give the field's default here: "percent"
    // in lower case reads as Automatic, while a missing key leaves Percent in place.
    return kCrossOverPositionAutomatic;
}

QString CLVCrossOver::nameFromDirectionCrossOver(std::uint32_t code, bool localize)
{
    const QString name = nameOfCode(kCrossOverDirectionNames, std::int32_t(code), localize);
    return name.isNull() ? nameOfCode(kCrossOverDirectionNames, kCrossOverDirectionRight, localize) : name;
}

std::uint32_t CLVCrossOver::directionCrossOverFromName(QStringView name, bool localize)
{
    return std::uint32_t(codeOfName(kCrossOverDirectionNames, name, localize).value_or(kCrossOverDirectionRight));
}

// --- identity and dictionary ----------------------------------------------------------------------

bool CLVCrossOver::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    const CLVCrossOver *other = matchCandidate<CLVCrossOver, CLVMutableCrossOver>(*this, object);
    // Nearness does not chain: widths 8 and 8.0004 match, as do 8.0004 and 8.0008, yet 8 and
    // 8.0008 do not. Values that match may therefore differ slightly, which is why they cannot be
    // spread over bins by their numbers.
    return other && active_ == other->active_ && style_ == other->style_ && position_ == other->position_
           && direction_ == other->direction_ && includeOtherLayers_ == other->includeOtherLayers_
           && near(size_.width, other->size_.width) && near(size_.height, other->size_.height) && near(across_, other->across_)
           && near(down_, other->down_) && near(along_, other->along_);
}

PlistDictionary CLVCrossOver::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary propertyList;
    if (includeOtherLayers_)
        propertyList.insert(keyString(kIncludeOtherLayersKey), PlistValue::string(QString::fromLatin1(kYes)));
    if (active_)
        propertyList.insert(keyString(kActiveCrossOverKey), PlistValue::string(QString::fromLatin1(kYes)));
    // An out-of-range code is written under its fallback name: style 20 stores "Jumper" and reads
    // back as 1.
    if (style_ != kCrossOverStyleJumper)
        propertyList.insert(keyString(kStyleCrossOverKey), PlistValue::string(nameFromSyleCrossOver(style_, false)));
    if (position_ != kCrossOverPositionPercent)
        propertyList.insert(keyString(kPositionCrossOverKey), PlistValue::string(nameFromPositionCrossOver(position_, false)));
    if (direction_ != kCrossOverDirectionRight)
        propertyList.insert(keyString(kDirectionCrossOverKey), PlistValue::string(nameFromDirectionCrossOver(direction_, false)));
    // The height is read only beside a width, so a height of its own brings the width along.
    const bool heightDiffers = differs(size_.height, kDefaultCrossOverSide);
    // A size of 8 x 12 writes both numbers, 10 x 8 writes the width alone and the reader supplies
    // the height of 8, and 8 x 8 writes neither.
    if (heightDiffers || differs(size_.width, kDefaultCrossOverSide))
        propertyList.insert(keyString(kWidthCrossOverKey), numberText(size_.width, writing.digits));
    if (heightDiffers)
        propertyList.insert(keyString(kHeightCrossOverKey), numberText(size_.height, writing.digits));
    if (differs(across_, 0))
        propertyList.insert(keyString(kXCrossOverKey), numberText(across_, writing.digits));
    if (differs(down_, 0))
        propertyList.insert(keyString(kYCrossOverKey), numberText(down_, writing.digits));
    // A fraction of 0.5003 is within the tolerance, so it is left out and reads back as exactly
    // 0.5.
    if (differs(along_, kDefaultAlongCrossOver))
        propertyList.insert(keyString(kAlongCrossOverKey), numberText(along_, writing.digits));
    return propertyList;
}

// --- the mutable crossover ----------------------------------------------------------------------

CLVMutableCrossOver::CLVMutableCrossOver(const CLVCrossOver &other) : CLVCrossOver(other, NoKeptPropertyList{}) {}

CLVMutableCrossOver::~CLVMutableCrossOver() = default;

std::shared_ptr<const CLVCrossOver> CLVMutableCrossOver::crossOver() const
{
    // Built from the dictionary rather than by copying fields, so the result holds what a reader
    // would get: near-default values snap to the default and unknown codes become known ones. The
    // working state of a drawing pass is not carried over.
    return std::make_shared<const CLVCrossOver>(propertyListRepresentation());
}

namespace {

// The getter and the setter must both go through this one object, created on first use, or a newly
// set default would not be seen by later reads.
KeptUserDefault<CLVCrossOver> &keptUserDefaultCrossOver()
{
    static KeptUserDefault<CLVCrossOver> kept(kCrossOverDefaultsKey);
    return kept;
}

} // namespace

std::shared_ptr<const CLVCrossOver> userDefaultCrossOver()
{
    return keptUserDefaultCrossOver().get();
}

template <>
void setUserDefault<CLVCrossOver>(std::shared_ptr<const CLVCrossOver> crossOver)
{
    keptUserDefaultCrossOver().set(std::move(crossOver));
}

} // namespace velloran
