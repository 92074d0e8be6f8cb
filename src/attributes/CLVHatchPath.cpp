/*
 * Builds, stores and compares one family of parallel hatch lines. An immutable family takes its
 * values from the defaults, a copy or a dictionary, and keeps a dictionary beside them; a mutable
 * one keeps none, since its setters would make it stale. Changes are made on a mutable copy, which
 * is then copied into a new immutable family, as mapToColorSpace does. targetMatches is the strict
 * equality, matchesHatchPath the loose one that ignores cap and colour. Both let switched-off dash
 * patterns match, because writing leaves such a pattern out and reading puts a standard one back.
 */
#include "attributes/CLVHatchPath.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"

#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

constexpr double kHatchPathStoreVectorTolerance = 0.01;
constexpr double kHatchPathStoreAngleTolerance = 0.00001;
// Shared by both equalities: targetMatches wants a difference below it, matchesHatchPath also
// takes one equal to it.
constexpr double kHatchPathWidthTolerance = 0.02;
// Twenty times the store tolerance: offsets 0.1 apart match in matchesHatchPath but not in
// targetMatches.
constexpr double kHatchPathMatchVectorTolerance = 0.2;
constexpr double kHatchPathMatchAngleTolerance = 0.005;

// The dotted pattern of a new family: 4 on, 4 off.
std::shared_ptr<const CLVDashPattern> makeHatchPathDashPattern(bool on, const QString &name)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(on);
    pattern.setCountDash(2);
    pattern.setPatternDash({4.0, 4.0});
    pattern.setNameDash(name);
    return std::make_shared<const CLVDashPattern>(pattern);
}

const std::shared_ptr<const CLVDashPattern> &defaultHatchPathDashPattern()
{
    static const auto pattern = makeHatchPathDashPattern(true, QStringLiteral("Dotted"));
    return pattern;
}

// What a stored family without dashes gets: the same lengths, switched off.
std::shared_ptr<const CLVDashPattern> offHatchPathDashPattern()
{
    return makeHatchPathDashPattern(false, clvLocalizedString(QStringLiteral("Short")));
}

// A point text; none for another kind or numbers that are not finite.
std::optional<Point> storedVector(const PlistValue &value)
{
    const auto pointText = text(value);
    if (!pointText)
        return std::nullopt;
    const Point point = pointFromString(*pointText);
    // A not-a-number coordinate would make targetMatches fail even against an equal copy, as its
    // distance is never below the tolerance.
    if (!isFinitePoint(point))
        return std::nullopt;
    return point;
}

} // namespace

CLVHatchPath::CLVHatchPath(const CLVHatchPath &other, NoKeptPropertyList)
{
    // Every value; the assignment of the protocol base carries no dictionary.
    CLVHatchPath::operator=(other);
}

CLVHatchPath::CLVHatchPath()
    : dashPattern_(defaultHatchPathDashPattern()), angle_(3 * kPi / 4), color_(Color::gray(0, 1))
{
    // Must come after all values are set, since the dictionary is written from them.
    keptPropertyList_ = propertyListRepresentation();
}

CLVHatchPath::CLVHatchPath(const CLVHatchPath &other) : CLVHatchPath(other, NoKeptPropertyList{})
{
    // A mutable source has no dictionary, so one is written from the values just copied.
    keptPropertyList_ = other.keptPropertyList_ ? *other.keptPropertyList_ : propertyListRepresentation();
}

CLVHatchPath::CLVHatchPath(const PlistDictionary &propertyList)
{
    readPropertyList(propertyList);
    // Kept as it came, so keys that readPropertyList does not look at survive as well.
    keptPropertyList_ = propertyList;
}

CLVHatchPath::~CLVHatchPath() = default;

const std::shared_ptr<const CLVHatchPath> &CLVHatchPath::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVHatchPath> shared = makeSharedDefault<CLVHatchPath>();
    return shared;
}

// Assigns every value, so nothing of an earlier state remains. The fallbacks are not the default
// family's: an empty dictionary gives angle 0 and dashes off, where the default constructor gives
// 3 pi / 4 and dots.
void CLVHatchPath::readPropertyList(const PlistDictionary &propertyList)
{
    const auto value = [&propertyList](const char *key) -> const PlistValue & {
        return propertyList.value(keyString(key));
    };
    seedVector_ = storedVector(value(kSeedVectorHatchPathKey)).value_or(Point{});
    offsetVector_ = storedVector(value(kOffsetVectorHatchPathKey)).value_or(Point{});
    const PlistValue &dashes = value(kDashPatternHatchPathKey);
    dashPattern_ = dashes.isDictionary() ? std::make_shared<const CLVDashPattern>(dashes.toDictionary())
                                         : offHatchPathDashPattern();
    color_ = colorFromPropertyList(value(kColorHatchPathKey));
    angle_ = finiteDouble(value(kAngleRadiansHatchPathKey)).value_or(0);
    lineWidth_ = nonNegativeDouble(value(kLineWidthHatchPathKey)).value_or(0);
    const auto cap = text(value(kLineCapStyleHatchPathKey));
    // Read and written unlocalised, so a stored hatch means the same in every language.
    lineCap_ = cap ? lineCapFromString(*cap, false) : LineCap::Butt;
}

PlistDictionary CLVHatchPath::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    const int digits = writing.digits;
    dictionary.insert(keyString(kSeedVectorHatchPathKey), PlistValue::string(compactPointString(digits, seedVector_)));
    dictionary.insert(keyString(kOffsetVectorHatchPathKey),
                      PlistValue::string(compactPointString(digits, offsetVector_)));
    // An off pattern is left out; its lengths and name are lost on reading back.
    if (dashPattern_ && dashPattern_->dash())
        dictionary.insert(keyString(kDashPatternHatchPathKey), dashPattern_->immutablePropertyList());
    if (auto color = propertyListFromColor(color_))
        dictionary.insert(keyString(kColorHatchPathKey), std::move(*color));
    dictionary.insert(keyString(kAngleRadiansHatchPathKey), numberText(angle_, writing.digits));
    dictionary.insert(keyString(kLineWidthHatchPathKey), numberText(lineWidth_, writing.digits));
    const QString cap = lineCapName(lineCap_, false);
    // A cap without a name writes no key, and the missing key reads as Butt.
    if (!cap.isNull())
        dictionary.insert(keyString(kLineCapStyleHatchPathKey), PlistValue::string(cap));
    return dictionary;
}

std::shared_ptr<const CLVHatchPath> CLVHatchPath::mapToColorSpace(CLVSupportedColorSpace space) const
{
    CLVMutableHatchPath mapped(*this);
    mapped.setColorHatchPath(color_ ? colorConvertedToSupportedColorSpace(*color_, space) : std::nullopt);
    return std::make_shared<const CLVHatchPath>(mapped);
}

bool CLVHatchPath::matchesHatchPath(const CLVHatchPath &other) const
{
    if (pointDistance(seedVector_, other.seedVector_) > kHatchPathMatchVectorTolerance ||
        pointDistance(offsetVector_, other.offsetVector_) > kHatchPathMatchVectorTolerance)
        return false;
    if (!anglesWithinTolerance(angle_, other.angle_, kHatchPathMatchAngleTolerance) ||
        !(std::fabs(lineWidth_ - other.lineWidth_) <= kHatchPathWidthTolerance))
        return false;
    // Solid families match whatever lengths their switched-off patterns keep: the stored form
    // leaves an off pattern out, so a family read back would otherwise never match its source.
    const bool dashed = dashPattern_ && dashPattern_->dash();
    const bool otherDashed = other.dashPattern_ && other.dashPattern_->dash();
    if (!dashed || !otherDashed)
        return dashed == otherDashed;
    return dashPattern_->matchesPattern(*other.dashPattern_, true);
}

// Gives a bin from 0 to 15. A dashed family with offset (5, 1), angle 3 pi / 4 and seed (0, 0)
// gets 1 + 2 + 4 = 7. Width, cap and colour do not count.
int CLVHatchPath::hashIndex() const
{
    int bin = dashPattern_ && dashPattern_->dash() ? 1 : 0;
    if (std::fabs(offsetVector_.x) > std::fabs(offsetVector_.y))
        bin += 2;
    if (std::fabs(angle_) > kPi / 2)
        bin += 4;
    if (std::fabs(seedVector_.x) > std::fabs(seedVector_.y))
        bin += 8;
    return bin;
}

bool CLVHatchPath::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    const CLVHatchPath *other = matchCandidate<CLVHatchPath, CLVMutableHatchPath>(*this, object);
    if (!other)
        return false;
    // Written as a negated "less than" so that a distance that is not a number counts as
    // different.
    if (!(pointDistance(seedVector_, other->seedVector_) < kHatchPathStoreVectorTolerance) ||
        !(pointDistance(offsetVector_, other->offsetVector_) < kHatchPathStoreVectorTolerance))
        return false;
    if (!anglesWithinTolerance(angle_, other->angle_, kHatchPathStoreAngleTolerance) ||
        !(std::fabs(lineWidth_ - other->lineWidth_) < kHatchPathWidthTolerance) || lineCap_ != other->lineCap_)
        return false;
    // A family without dashes writes no pattern and reads back with a switched-off one of its
    // own, so switched-off patterns match whatever else they hold.
    const bool dashed = dashPattern_ && dashPattern_->dash();
    const bool otherDashed = other->dashPattern_ && other->dashPattern_->dash();
    const bool dashesMatch = dashed && otherDashed ? dashPattern_->targetMatches(*other->dashPattern_) : dashed == otherDashed;
    return dashesMatch && colorsAreEqual(color_, other->color_);
}

CLVMutableHatchPath::CLVMutableHatchPath()
{
    // The base constructor has just filled the dictionary; it is dropped because the setters do
    // not update it.
    keptPropertyList_.reset();
}

CLVMutableHatchPath::CLVMutableHatchPath(const CLVHatchPath &other) : CLVHatchPath(other, NoKeptPropertyList{}) {}

// Needed although it adds no members' work: the implicit copy would go through the base's public
// copy constructor, which writes a dictionary when the source has none.
CLVMutableHatchPath::CLVMutableHatchPath(const CLVMutableHatchPath &other) : CLVHatchPath(other, NoKeptPropertyList{})
{
}

CLVMutableHatchPath::CLVMutableHatchPath(const PlistDictionary &propertyList)
{
    // The base's default constructor runs first and leaves its own dictionary, which would
    // describe the default family rather than the values read next.
    keptPropertyList_.reset();
    readPropertyList(propertyList);
}

void CLVMutableHatchPath::setDashPatternHatchPath(std::shared_ptr<const CLVDashPattern> pattern)
{
    // A family always has a pattern; none means the switched-off default.
    dashPattern_ = pattern ? std::move(pattern) : offHatchPathDashPattern();
}

} // namespace velloran
