// The hatch's number and name forms, its per-family getters and setters, the fixes the DXF
// reader applies, and the walk test with its correction.
#include "attributes/CLVHatch.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/HatchWalk.h"
#include "foundation/Angles.h"

#include <algorithm>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// The DXF scale fix leaves scales this close to 1, or not above the minimum, alone.
constexpr double kHatchDxfUnitScaleTolerance = 0.01;
constexpr double kHatchDxfMinimumScale = 0.002;
// The walk correction turns the whole hatch by this much once moving offsets has not helped.
constexpr double kHatchCorrectionTurnDegrees = 15;

// Moves v away from 0 by the amount (adds to a value >= 0, subtracts from a negative one).
double awayFromZero(double v, double amount)
{
    return v >= 0 ? v + amount : v - amount;
}

// Moves v towards 0 and may pass it: v = 1 with amount 4 gives -3, after which awayFromZero moves
// further down.
double towardZero(double v, double amount)
{
    return v >= 0 ? v - amount : v + amount;
}

// Tests the family as it will be drawn: its offset is stored in the hatch's own frame, so the
// hatch angle is applied here first.
bool verifyWalkOfFamily(const CLVHatch &hatch, const CLVHatchPath &family)
{
    return family.verifyWalkHatchPath(hatchTurnedVector(family.offsetVectorHatchPath(), hatch.angleHatch()),
                                      hatchFamilyAngle(hatch, family));
}

} // namespace

// Built at the first call and kept, so the names stay in the language in use then. The order is
// not that of the HatchSeed codes, so an index cannot be turned into a code by adding.
const QStringList &seedHatchNameStrings()
{
    static const QStringList names = {seedHatchName(HatchSeed::Bounds, true), seedHatchName(HatchSeed::Drawing, true),
                                      seedHatchName(HatchSeed::Page, true)};
    return names;
}

// --- hatch path forms ---------------------------------------------------------------------------

std::optional<PlistDictionary> CLVHatchPath::colorHatchPathDictionary() const
{
    return propertyListFromColor(color_);
}

// Localised text for the controls; propertyListWith stores the unlocalised name instead.
QString CLVHatchPath::lineCapStyleHatchPathString() const
{
    return lineCapName(lineCap_, true);
}

bool CLVHatchPath::verifyWalkHatchPath(Point turnedOffset, double theta) const
{
    const HatchLineIntercepts spacing = hatchLineIntercepts(turnedOffset, theta);
    // The larger magnitude decides, so one of the two may be 0. The limit grows with the line
    // width; a width of 0 puts it at 0.
    return std::max(std::fabs(spacing.x), std::fabs(spacing.y)) >= kHatchMinimumSpacingInWidths * lineWidth_;
}

void CLVMutableHatchPath::setColorHatchPathDictionary(const PlistValue &dictionary)
{
    // Replaces the colour with whatever the dictionary gives, unlike the width setter below, which
    // keeps the old value when the number cannot be used.
    color_ = colorFromPropertyList(dictionary);
}

void CLVMutableHatchPath::setLinewidthHatchPathNumber(const PlistValue &number)
{
    if (const auto width = finiteDouble(number))
        lineWidth_ = *width;
}

void CLVMutableHatchPath::setLineCapStyleHatchPathString(QStringView name)
{
    lineCap_ = lineCapFromString(name, true);
}

// --- hatch forms --------------------------------------------------------------------------------

QStringList CLVHatch::capStylesHatch() const
{
    QStringList names;
    for (const auto &path : paths_)
        names.append(path->lineCapStyleHatchPathString());
    return names;
}

std::vector<PlistValue> CLVHatch::widthsHatch() const
{
    std::vector<PlistValue> widths;
    for (const auto &path : paths_)
        widths.push_back(path->linewidthHatchPathNumber());
    return widths;
}

std::vector<std::optional<PlistDictionary>> CLVHatch::lineColorsHatch() const
{
    std::vector<std::optional<PlistDictionary>> colors;
    for (const auto &path : paths_)
        colors.push_back(path->colorHatchPathDictionary());
    return colors;
}

bool CLVHatch::verifyWalkHatch() const
{
    bool answer = false;
    // The families are dereferenced unchecked here and in the getters above, so paths_ must hold
    // no null pointer.
    for (const auto &path : paths_)
        answer = verifyWalkOfFamily(*this, *path);
    return answer;
}

bool CLVHatch::allowDouble() const
{
    // A mutable hatch changes, so its answer is not kept.
    const bool keep = dynamic_cast<const CLVMutableHatch *>(this) == nullptr;
    if (keep) {
        if (const int known = allowDouble_.state.load(std::memory_order_acquire); known >= 0)
            return known == 1;
    }
    // The turn is made on a copy, so this hatch keeps its angle. The copy is asked for
    // verifyWalkHatch, not allowDouble, which would recurse without end.
    CLVMutableHatch turned(*this);
    turned.rollForDouble(kPi / 2);
    const bool answer = turned.verifyWalkHatch();
    // Two threads may both compute it; they store the same answer.
    if (keep)
        allowDouble_.state.store(answer ? 1 : 0, std::memory_order_release);
    return answer;
}

void CLVMutableHatch::setOnHatchNumber(const PlistValue &number)
{
    if (const auto value = wholeNumber(number))
        on_ = *value != 0;
}

void CLVMutableHatch::setDoubleHatchNumber(const PlistValue &number)
{
    if (const auto value = wholeNumber(number))
        double_ = *value != 0;
}

void CLVMutableHatch::setScaleHatchNumber(const PlistValue &number)
{
    if (const auto value = finiteDouble(number))
        scale_ = *value;
}

void CLVMutableHatch::setAngleHatchNumber(const PlistValue &number)
{
    // Stored as given, not wrapped as in rollForDouble: 7 radians stays 7.
    if (const auto value = finiteDouble(number))
        angle_ = *value;
}

// Families are shared and immutable, so each is copied, changed and replaced; other hatches
// holding the old ones see no change. The index is clamped to the last value: 2 values for 4
// families are applied as 0, 1, 1, 1.
void CLVMutableHatch::setValuesHatch(std::size_t valueCount,
                                     const std::function<void(CLVMutableHatchPath &, std::size_t)> &apply)
{
    if (valueCount == 0 || paths_.empty())
        return;
    HatchPaths changed;
    changed.reserve(paths_.size());
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        CLVMutableHatchPath family(*paths_[i]);
        apply(family, std::min(i, valueCount - 1));
        // Copying the mutable family into an immutable one also writes its kept dictionary from
        // the changed values.
        changed.push_back(std::make_shared<const CLVHatchPath>(family));
    }
    // Replaced in one step at the end, so an exception thrown by apply leaves the old families
    // whole.
    paths_ = std::move(changed);
}

void CLVMutableHatch::setCapStylesHatch(const QStringList &names)
{
    setValuesHatch(static_cast<std::size_t>(names.size()), [&](CLVMutableHatchPath &family, std::size_t i) {
        family.setLineCapStyleHatchPathString(names[static_cast<qsizetype>(i)]);
    });
}

void CLVMutableHatch::setWidthsHatch(const std::vector<PlistValue> &widths)
{
    setValuesHatch(widths.size(),
                   [&](CLVMutableHatchPath &family, std::size_t i) { family.setLinewidthHatchPathNumber(widths[i]); });
}

void CLVMutableHatch::setLineColorsHatch(const std::vector<std::optional<PlistDictionary>> &colors)
{
    setValuesHatch(colors.size(), [&](CLVMutableHatchPath &family, std::size_t i) {
        // A missing value leaves the family's colour.
        if (colors[i])
            family.setColorHatchPathDictionary(PlistValue(*colors[i]));
    });
}

// --- DXF fixes ----------------------------------------------------------------------------------

void CLVMutableHatch::dxfImportHatchScale(std::vector<CLVMutableHatchPath> &paths) const
{
    // The limits are those documented for scaleHatchToDraw; if they drifted apart, a length could
    // be divided here and not multiplied again when drawn. The negated tests also send a
    // not-a-number scale back unchanged. With scale 2, an offset of (0, 8) becomes (0, 4) and is
    // drawn as (0, 8).
    if (!(std::fabs(scale_ - 1) > kHatchDxfUnitScaleTolerance) || !(scale_ > kHatchDxfMinimumScale))
        return;
    for (CLVMutableHatchPath &family : paths) {
        family.setOffsetVectorHatchPath(family.offsetVectorHatchPath() * (1 / scale_));
        family.setSeedVectorHatchPath(family.seedVectorHatchPath() * (1 / scale_));
        if (family.dashPatternHatchPath()) {
            // The pattern is shared and const, so a copy is scaled.
            CLVMutableDashPattern dashes(*family.dashPatternHatchPath());
            dashes.applyScale(1 / scale_);
            family.setDashPatternHatchPath(std::make_shared<const CLVDashPattern>(dashes));
        }
    }
}

// Turns by minus the hatch angle, which the walk test adds back, so angle_ must have its final
// value before this is called. The families' own angles are not changed.
void CLVMutableHatch::dxfImportTransformVectors(std::vector<CLVMutableHatchPath> &paths) const
{
    for (CLVMutableHatchPath &family : paths) {
        family.setOffsetVectorHatchPath(hatchTurnedVector(family.offsetVectorHatchPath(), -angle_));
        family.setSeedVectorHatchPath(hatchTurnedVector(family.seedVectorHatchPath(), -angle_));
    }
}

// Its own inverse: a second call restores the first position, so call it once per import.
// Positions other than the four corners stay.
void CLVMutableHatch::dxfYFlipFixRefPoint()
{
    switch (position_) {
    case GridRefPosition::TopLeft:
        position_ = GridRefPosition::BottomLeft;
        break;
    case GridRefPosition::TopRight:
        position_ = GridRefPosition::BottomRight;
        break;
    case GridRefPosition::BottomLeft:
        position_ = GridRefPosition::TopLeft;
        break;
    case GridRefPosition::BottomRight:
        position_ = GridRefPosition::TopRight;
        break;
    default:
        break;
    }
}

void CLVMutableHatch::setSeedRefWithRefPoint(Point point, const Rect &bounds)
{
    // A base point far from every corner anchors the hatch at its bottom left.
    const GridRefPosition corner = rectCornerNearPoint(point, bounds);
    position_ = corner == GridRefPosition::UserDefined ? GridRefPosition::BottomLeft : corner;
}

// --- walk correction ----------------------------------------------------------------------------

bool CLVMutableHatch::verifyWalkHatchAllowCorrect(bool allowCorrect, bool reset)
{
    if (paths_.empty())
        return false;
    if (!allowCorrect)
        return verifyWalkHatch();
    bool answer = false;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (verifyWalkOfFamily(*this, *paths_[i])) {
            answer = true;
            continue;
        }
        // The count is cleared at the first failure, not on entry, so a hatch that passes outright
        // keeps the count of an earlier correction.
        if (reset) {
            verifyWalkSafetyTrapCounter_ = 0;
            reset = false;
        }
        if (!correctFailingFamily(i, paths_.size()))
            return false;
        ++verifyWalkSafetyTrapCounter_;
        // Starts again from the first family, because a turn of the whole hatch can make a family
        // fail that passed before. Passing false keeps the count running, which is what bounds the
        // recursion.
        answer = verifyWalkHatchAllowCorrect(true, false);
    }
    return answer;
}

// Makes one change, chosen by the running count m, which all families share. For a family of width
// 1 that keeps failing in a hatch of two, offset (3, 4) goes to (5, 4), (3, 2), (7, 4) and (3, 0)
// for m = 0 to 3: even steps widen x, odd steps take x back and bring y down by a growing amount.
// False means the steps are used up; changes already made stay.
bool CLVMutableHatch::correctFailingFamily(std::size_t index, std::size_t familyCount)
{
    const std::uint64_t m = verifyWalkSafetyTrapCounter_;
    const std::uint64_t n = familyCount;
    if (m < 3 * n) {
        const CLVHatchPath &family = *paths_[index];
        // The step is based on the square of the line width, so wide lines move much further than
        // thin ones.
        const double u = family.linewidthHatchPath() * family.linewidthHatchPath();
        const double h = static_cast<double>(m / 2);
        Point offset = family.offsetVectorHatchPath();
        if (m % 2 == 0) {
            if (m >= 2)
                offset.y = awayFromZero(offset.y, 2 * h * u);
            offset.x = awayFromZero(offset.x, 2 * (h + 1) * u);
        } else {
            offset.x = towardZero(offset.x, 2 * (h + 1) * u);
            offset.y = towardZero(offset.y, 2 * (h + 1) * u);
        }
        CLVMutableHatchPath changed(family);
        changed.setOffsetVectorHatchPath(offset);
        // This may destroy the old family, so the reference taken above must not be used after it.
        paths_[index] = std::make_shared<const CLVHatchPath>(changed);
        return true;
    }
    if (m < 3 * n + 3) {
        // Reached for m = 3 n to 3 n + 2, so the hatch turns by at most 45 degrees in one
        // correction.
        angle_ = normalizeAngle(angle_ + radiansFromDegrees(kHatchCorrectionTurnDegrees));
        return true;
    }
    return false;
}

} // namespace velloran
