/*
 * Holds a hatch as a list of shared, immutable line families plus the angle, scale, seed and
 * reference position that apply to the whole hatch, and converts it to and from its dictionary.
 * Edits work on a mutable hatch, which replaces family pointers and leaves the families themselves
 * unchanged, so other holders of a family see no difference. A hatch frozen from a mutable one
 * writes a new dictionary from its values, while one read from a dictionary keeps that dictionary.
 * The hatch scale stays apart from the families until scaleHatchToDraw multiplies it in.
 */
#include "attributes/CLVHatch.h"

#include "attributes/AttributeValues_p.h"
#include "foundation/Angles.h"

#include <array>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

constexpr std::array<CodeName, 3> kHatchSeedNames = {{{87623, "Drawing"}, {87624, "Bounds"}, {87625, "Page"}}};
// The names are the stored text and the codes are positions in this list, not angles: code 3 is
// written as "45", code 5 as "15".
constexpr std::array<CodeName, 8> kHatchSnapAngleNames = {
    {{0, "None"}, {1, "90"}, {2, "60"}, {3, "45"}, {4, "30"}, {5, "15"}, {6, "10"}, {7, "1"}}};

// The store comparison is ten times looser than matchesHatch: scales 1 and 1.001 can share a store
// entry, yet matchesHatch tells them apart.
constexpr double kHatchStoreScaleTolerance = 0.002;
constexpr double kHatchMatchScaleTolerance = 0.0002;
// In radians, like angle_; about 0.29 degrees.
constexpr double kHatchAngleTolerance = 0.005;
// scaleHatchToDraw leaves the families alone for scales this close to 1 or not above the minimum.
constexpr double kHatchUnitScaleTolerance = 0.01;
constexpr double kHatchMinimumDrawScale = 0.002;
// normalizeAngleForExport leaves smaller hatch angles alone.
constexpr double kHatchMinimumExportAngle = 0.001;

// The one holder behind both defaultHatch and setUserDefault. Being a local static, it is built on
// first use and does not depend on the order in which other globals are initialised.
KeptUserDefault<CLVHatch> &keptDefaultHatch()
{
    static KeptUserDefault<CLVHatch> kept(kHatchDefaultsKey);
    return kept;
}

// Returns a new family and leaves the given one alone, since other hatches may point to it. The
// seed vector, offset vector and dashes are multiplied by the factor, so an offset of (0, 5) with
// factor 2 becomes (0, 10); whatever else the family holds is copied as it stands.
std::shared_ptr<const CLVHatchPath> scaledHatchPath(const CLVHatchPath &path, double factor)
{
    CLVMutableHatchPath scaled(path);
    scaled.setSeedVectorHatchPath(path.seedVectorHatchPath() * factor);
    scaled.setOffsetVectorHatchPath(path.offsetVectorHatchPath() * factor);
    if (path.dashPatternHatchPath()) {
        CLVMutableDashPattern dashes(*path.dashPatternHatchPath());
        dashes.applyScale(factor);
        scaled.setDashPatternHatchPath(std::make_shared<const CLVDashPattern>(dashes));
    }
    return std::make_shared<const CLVHatchPath>(scaled);
}

} // namespace

QString seedHatchName(HatchSeed seed, bool localize)
{
    return nameOfCode(kHatchSeedNames, static_cast<std::int32_t>(seed), localize);
}

HatchSeed seedHatchFromString(QStringView name, bool localize)
{
    if (name == seedHatchName(HatchSeed::Drawing, localize))
        return HatchSeed::Drawing;
    if (name == seedHatchName(HatchSeed::Page, localize))
        return HatchSeed::Page;
    // Reached for "Bounds" itself and for an unknown name alike.
    return HatchSeed::Bounds;
}

QString snapAngleHatchName(HatchSnapAngle code)
{
    return nameOfCode(kHatchSnapAngleNames, static_cast<std::int32_t>(code), false);
}

HatchSnapAngle snapAngleHatchFromString(QStringView name)
{
    // An unknown name gives code 5, "15", the same value readPropertyList takes when the key is
    // absent.
    return static_cast<HatchSnapAngle>(codeOfName(kHatchSnapAngleNames, name, false).value_or(5));
}

// --- construction -------------------------------------------------------------------------------

CLVHatch::CLVHatch(const CLVHatch &other, NoKeptPropertyList)
{
    // Every value; the assignment of the protocol base carries no dictionary.
    CLVHatch::operator=(other);
}

CLVHatch::CLVHatch() : angle_(kPi / 4), paths_{CLVHatchPath::sharedDefaultDefault()}
{
    // Written in the body because the dictionary is made from the members, which must have their
    // values first.
    keptPropertyList_ = propertyListRepresentation();
}

CLVHatch::CLVHatch(const CLVHatch &other) : CLVHatch(other, NoKeptPropertyList{})
{
    // A mutable hatch keeps no dictionary, so freezing one into a CLVHatch takes the second branch
    // and writes its current values.
    keptPropertyList_ = other.keptPropertyList_ ? *other.keptPropertyList_ : propertyListRepresentation();
}

CLVHatch::CLVHatch(const PlistDictionary &propertyList) : angle_(kPi / 4), paths_{CLVHatchPath::sharedDefaultDefault()}
{
    // The factory angle and family are set before this call because the reader leaves paths_
    // untouched when the dictionary has no array of paths.
    readPropertyList(propertyList, false);
    keptPropertyList_ = propertyList;
}

CLVHatch::~CLVHatch() = default;

const std::shared_ptr<const CLVHatch> &CLVHatch::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVHatch> shared = makeSharedDefault<CLVHatch>();
    return shared;
}

// Absent keys fall back to fixed defaults, not to the current values; the paths are the exception
// and stay as they are. mutableReader changes what an empty path array means and how each family
// is built.
void CLVHatch::readPropertyList(const PlistDictionary &propertyList, bool mutableReader)
{
    const auto value = [&propertyList](const char *key) -> const PlistValue & {
        return propertyList.value(keyString(key));
    };
    const auto snap = text(value(kSnapAngleHatchKey));
    snapAngle_ = snap ? snapAngleHatchFromString(*snap) : HatchSnapAngle::A15;
    name_ = text(value(kNameHatchKey)).value_or(QString());
    on_ = isYes(value(kOnHatchKey));
    const auto seed = text(value(kSeedHatchKey));
    seed_ = seed ? seedHatchFromString(*seed, false) : HatchSeed::Bounds;
    const auto position = text(value(kGridRefPositionHatchKey));
    position_ = position ? gridRefPositionFromName(*position, false) : GridRefPosition::TopLeft;
    angle_ = finiteDouble(value(kAngleHatchRadiansKey)).value_or(kPi / 4);
    // A scale must be positive to mean anything.
    const auto scale = finiteDouble(value(kScaleHatchKey));
    scale_ = scale && *scale > 0 ? *scale : 1.0;

    const PlistValue &stored = value(kPathsHatchKey);
    // An empty array clears the families of an immutable hatch, but a mutable one keeps those it
    // has.
    if (stored.isArray() && !(mutableReader && stored.toArray().isEmpty())) {
        HatchPaths paths;
        for (const PlistValue &element : stored.toArray()) {
            // Counts accepted families only, so skipped elements that are not dictionaries do not
            // use up the limit.
            if (static_cast<int>(paths.size()) >= kHatchMaximumPathCount)
                break;
            if (!element.isDictionary())
                continue;
            if (mutableReader)
                paths.push_back(std::make_shared<const CLVHatchPath>(CLVMutableHatchPath(element.toDictionary())));
            else
                paths.push_back(std::make_shared<const CLVHatchPath>(element.toDictionary()));
        }
        paths_ = std::move(paths);
    }
    double_ = isYes(value(kDoubleHatchKey));
}

PlistDictionary CLVHatch::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    const QString snap = snapAngleHatchName(snapAngle_);
    // A code outside its name table has a null name. The key is then left out, and a reader falls
    // back to its default, as for the seed and position below.
    if (!snap.isNull())
        dictionary.insert(keyString(kSnapAngleHatchKey), PlistValue::string(snap));
    if (!name_.isEmpty())
        dictionary.insert(keyString(kNameHatchKey), PlistValue::string(name_));
    dictionary.insert(keyString(kOnHatchKey), yesNo(on_));
    const QString seed = seedHatchName(seed_, false);
    if (!seed.isNull())
        dictionary.insert(keyString(kSeedHatchKey), PlistValue::string(seed));
    const QString position = nameFromGridRefPosition(position_, false);
    if (!position.isNull())
        dictionary.insert(keyString(kGridRefPositionHatchKey), PlistValue::string(position));
    dictionary.insert(keyString(kAngleHatchRadiansKey), numberText(angle_, writing.digits));
    dictionary.insert(keyString(kScaleHatchKey), numberText(scale_, writing.digits));
    if (!paths_.empty()) {
        PlistArray paths;
        paths.reserve(static_cast<Index>(paths_.size()));
        for (const auto &path : paths_)
            paths.append(path->immutablePropertyList());
        dictionary.insert(keyString(kPathsHatchKey), std::move(paths));
    }
    dictionary.insert(keyString(kDoubleHatchKey), yesNo(double_));
    return dictionary;
}

// --- queries ------------------------------------------------------------------------------------

HatchPaths CLVHatch::scaleHatchToDraw() const
{
    // The comparisons are negated so that a scale that is not a number also returns the families
    // unscaled. A scale of 1.005 or 0.001 returns them as stored, while 2 goes on to build scaled
    // copies.
    if (!(std::fabs(scale_ - 1) > kHatchUnitScaleTolerance) || !(scale_ > kHatchMinimumDrawScale) || paths_.empty())
        return paths_;
    HatchPaths scaled;
    scaled.reserve(paths_.size());
    // The copies go to the caller and paths_ keeps its unscaled families, so repeated drawing does
    // not compound the scale.
    for (const auto &path : paths_)
        scaled.push_back(scaledHatchPath(*path, scale_));
    return scaled;
}

CLVSupportedColorSpace CLVHatch::clvSupportedColorSpace() const
{
    std::vector<CLVSupportedColorSpace> codes;
    codes.reserve(paths_.size());
    for (const auto &path : paths_)
        codes.push_back(path->supportedColorSpace());
    return supportedColorSpaceOfCodes(codes);
}

// Families already in the wanted colour space are shared with the new hatch, and the others are
// converted. The result is null when no family needed converting, which includes a hatch without
// families.
std::shared_ptr<const CLVHatch> CLVHatch::mapToColorSpace(CLVSupportedColorSpace space) const
{
    HatchPaths mapped;
    mapped.reserve(paths_.size());
    bool replaced = false;
    for (const auto &path : paths_) {
        if (path->supportedColorSpace() == space) {
            mapped.push_back(path);
        } else {
            mapped.push_back(path->mapToColorSpace(space));
            replaced = true;
        }
    }
    if (!replaced)
        return nullptr;
    // The mutable copy drops the kept dictionary, so the hatch returned below writes one that
    // describes the converted families.
    CLVMutableHatch hatch(*this);
    hatch.setPathsHatch(std::move(mapped));
    return std::make_shared<const CLVHatch>(hatch);
}

bool CLVHatch::matchesHatch(const CLVHatch &other) const
{
    if (on_ != other.on_ || seed_ != other.seed_ || position_ != other.position_ || double_ != other.double_)
        return false;
    // Written as a negated "within tolerance" so that a scale that is not a number never matches.
    // The size check also keeps the index loop below within both lists.
    if (!(std::fabs(scale_ - other.scale_) <= kHatchMatchScaleTolerance) ||
        !anglesWithinTolerance(angle_, other.angle_, kHatchAngleTolerance) || paths_.size() != other.paths_.size())
        return false;
    // Families are compared by position, so the same families in another order do not match.
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (!paths_[i]->matchesHatchPath(*other.paths_[i]))
            return false;
    }
    return true;
}

int CLVHatch::hashIndex() const
{
    // Builds a number from 0 to 15: none or one family gives 0, two give 1, three or more give 3.
    // An offset leaning towards x adds 4 and a dashed first family adds 8. Four families whose
    // first has offset (3, 1) and no dashes give 3 + 4 = 7.
    int bin = paths_.size() >= 3 ? 3 : paths_.size() == 2 ? 1 : 0;
    if (!paths_.empty()) {
        const CLVHatchPath &first = *paths_.front();
        if (std::fabs(first.offsetVectorHatchPath().x) > std::fabs(first.offsetVectorHatchPath().y))
            bin += 4;
        // The pattern pointer may be null, so it is tested before its dash flag is read.
        if (first.dashPatternHatchPath() && first.dashPatternHatchPath()->dash())
            bin += 8;
    }
    return bin;
}

bool CLVHatch::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    const CLVHatch *other = matchCandidate<CLVHatch, CLVMutableHatch>(*this, object);
    if (!other)
        return false;
    if (on_ != other->on_ || double_ != other->double_ || seed_ != other->seed_ || position_ != other->position_)
        return false;
    if (!(std::fabs(scale_ - other->scale_) < kHatchStoreScaleTolerance) ||
        !anglesWithinTolerance(angle_, other->angle_, kHatchAngleTolerance) || paths_.size() != other->paths_.size())
        return false;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (!paths_[i]->targetMatches(*other->paths_[i]))
            return false;
    }
    return true;
}

// --- the mutable hatch --------------------------------------------------------------------------

CLVMutableHatch::CLVMutableHatch()
{
    // The base constructor has just stored a dictionary of the factory values. It must go, because
    // later edits would not change it and a CLVHatch copied from this one would take it over.
    keptPropertyList_.reset();
}

CLVMutableHatch::CLVMutableHatch(const CLVHatch &other) : CLVHatch(other, NoKeptPropertyList{}) {}

// Needs spelling out: an implicit copy constructor would go through CLVHatch's public one, which
// fills in a dictionary.
CLVMutableHatch::CLVMutableHatch(const CLVMutableHatch &other) : CLVHatch(other, NoKeptPropertyList{}) {}

CLVMutableHatch::CLVMutableHatch(const PlistDictionary &propertyList)
{
    keptPropertyList_.reset();
    // Reads over the factory values the base constructor set, so absent or empty paths leave the
    // default family in place.
    readPropertyList(propertyList, true);
}

void CLVMutableHatch::rollForDouble(double radians)
{
    angle_ = normalizeAngle(angle_ + radians);
}

void CLVMutableHatch::applyScale(double factor)
{
    // Scales the families and leaves scale_ alone; the two multiply when drawn. With scale_ 2 and
    // factor 3, scaleHatchToDraw returns families at 6 times their earlier size.
    for (auto &path : paths_)
        path = scaledHatchPath(*path, factor);
}

// Moves the hatch angle into the families: with a hatch angle of 0.5 and a family at 0.2, the
// family is given 0.7 and the hatch 0. An angle too small to count stays in angle_.
void CLVMutableHatch::normalizeAngleForExport()
{
    if (!(std::fabs(angle_) > kHatchMinimumExportAngle))
        return;
    for (auto &path : paths_) {
        CLVMutableHatchPath turned(*path);
        turned.setAngleHatchPath(normalizeAngle(path->angleHatchPath() + angle_));
        path = std::make_shared<const CLVHatchPath>(turned);
    }
    // Cleared only after the loop, which adds angle_ to each family; left in place, it would be
    // counted a second time.
    angle_ = 0;
}

// --- defaults for new graphics ------------------------------------------------------------------

std::shared_ptr<const CLVHatch> defaultHatch()
{
    return keptDefaultHatch().get();
}

template <>
void setUserDefault<CLVHatch>(std::shared_ptr<const CLVHatch> hatch)
{
    keptDefaultHatch().set(std::move(hatch));
}

void setHatchOffInPropertyList(PlistDictionary &propertyList)
{
    // Sets just the on flag, so the hatch's other entries stay in the dictionary.
    propertyList.insert(keyString(kOnHatchKey), yesNo(false));
}

} // namespace velloran
