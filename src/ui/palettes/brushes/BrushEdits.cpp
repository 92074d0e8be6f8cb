/*
 * Makes changed copies of a brush, one property at a time, and leaves the brush passed in
 * untouched. Most edits go through one helper, which copies the brush into a mutable one, runs the
 * change on it and takes the finished brush from it. Edits that depend on the brush type return
 * null when the type does not fit, and several also do so when the value is practically unchanged,
 * so callers must expect null. Limits are applied here, before a value reaches the mutable brush.
 */
#include "ui/palettes/brushes/BrushEdits.h"

#include "attributes/CLVMutableBrush.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

// Least distance kept between the start and end guides, and between the start and end of a cycle.
constexpr double kBrushGuideGap = 0.05;
// The limits for start and end lie one gap apart, 0.05 and 0.1 at the bottom, 0.9 and 0.95 at the
// top. Clamping a start that was held off a valid end therefore cannot close the gap; keep them in
// step.
constexpr double kBrushLowestStartBetween = 0.05;
constexpr double kBrushHighestStartBetween = 0.9;
constexpr double kBrushLowestEndBetween = 0.1;
constexpr double kBrushHighestEndBetween = 0.95;
constexpr double kBrushHighestPhase = 0.99;
constexpr double kBrushSmallestCycleScale = 0.2;
constexpr double kBrushLargestCycleScale = 5;
constexpr double kBrushHighestStartCycle = 0.95;

// The number allows tests on ranges of types. These tests rely on the order of the BrushType
// values, so inserting or moving one changes which edits apply.
int typeCode(const CLVBrush &brush)
{
    return int(brush.brushType());
}

// Decides which brushes accept a phase or an interval.
bool rigid(const CLVBrush &brush)
{
    return typeCode(brush) >= 5 && typeCode(brush) <= 9;
}

// Compares in percent, the unit of the typed value: a stored 0.25 against a typed 25 is no change
// and yields no new brush.
bool percentChanged(double fraction, double percent)
{
    return std::fabs(fraction * 100 - percent) > kBrushPercentTolerance;
}

// The change runs before this returns, which is why callers may capture their own parameters by
// reference.
BrushPtr edited(const CLVBrush &brush, const std::function<void(CLVMutableBrush &)> &change)
{
    CLVMutableBrush copy(brush);
    change(copy);
    return copy.brush();
}

BrushPtr startBetween(const CLVBrush &brush, double fraction)
{
    return edited(brush, [fraction](CLVMutableBrush &copy) {
        double start = fraction;
        // The moved guide gives way, not the other one: with the end at 0.5, a start of 0.48
        // becomes 0.45.
        if (copy.endGuideFraction() < start + kBrushGuideGap)
            start = copy.endGuideFraction() - kBrushGuideGap;
        copy.setStartGuideFraction(std::clamp(start, kBrushLowestStartBetween, kBrushHighestStartBetween));
    });
}

BrushPtr endBetween(const CLVBrush &brush, double fraction)
{
    return edited(brush, [fraction](CLVMutableBrush &copy) {
        double end = fraction;
        // Mirror of startBetween: with the start at 0.5, an end of 0.52 becomes 0.55.
        if (copy.startGuideFraction() > end - kBrushGuideGap)
            end = copy.startGuideFraction() + kBrushGuideGap;
        copy.setEndGuideFraction(std::clamp(end, kBrushLowestEndBetween, kBrushHighestEndBetween));
    });
}

BrushPtr phase(const CLVBrush &brush, double fraction)
{
    return edited(brush, [fraction](CLVMutableBrush &copy) {
        // A phase stops short of a whole turn, so 1 becomes 0.99 and a negative value 0.
        copy.setPhaseFractionBrush(std::clamp(fraction, 0.0, kBrushHighestPhase));
    });
}

double cycleScale(double value)
{
    return std::clamp(value, kBrushSmallestCycleScale, kBrushLargestCycleScale);
}

} // namespace

// The type is given to the constructor, so the mutable brush is built as the new type from the
// start.
BrushPtr brushWithType(const CLVBrush &brush, BrushType type)
{
    CLVMutableBrush copy(brush, type);
    return copy.brush();
}

BrushPtr brushWithStyle(const CLVBrush &brush, BrushStyle style)
{
    if (brush.brushStyle() == style)
        return nullptr;
    return edited(brush, [style](CLVMutableBrush &copy) { copy.setBrushStyle(style); });
}

BrushPtr brushWithName(const CLVBrush &brush, const QString &name)
{
    // An empty name is passed on as a null string, so empty and null input arrive alike.
    return edited(brush, [&name](CLVMutableBrush &copy) { copy.setNameBrush(name.isEmpty() ? QString() : name); });
}

BrushPtr brushWithStartBetweenPercent(const CLVBrush &brush, double percent)
{
    if (brush.brushType() != BrushType::StretchBetween || !percentChanged(brush.startGuideFraction(), percent))
        return nullptr;
    return startBetween(brush, percent / 100);
}

BrushPtr brushWithEndBetweenPercent(const CLVBrush &brush, double percent)
{
    if (brush.brushType() != BrushType::StretchBetween || !percentChanged(brush.endGuideFraction(), percent))
        return nullptr;
    return endBetween(brush, percent / 100);
}

// The fraction variants skip the comparison with the stored value, so a fitting brush yields a new
// one even for an equal fraction.
BrushPtr brushWithStartBetweenFraction(const CLVBrush &brush, double fraction)
{
    return brush.brushType() == BrushType::StretchBetween ? startBetween(brush, fraction) : nullptr;
}

BrushPtr brushWithEndBetweenFraction(const CLVBrush &brush, double fraction)
{
    return brush.brushType() == BrushType::StretchBetween ? endBetween(brush, fraction) : nullptr;
}

BrushPtr brushWithPhasePercent(const CLVBrush &brush, double percent)
{
    if (!rigid(brush) || !percentChanged(brush.phaseFractionBrush(), percent))
        return nullptr;
    return phase(brush, percent / 100);
}

BrushPtr brushWithPhaseFraction(const CLVBrush &brush, double fraction)
{
    return rigid(brush) ? phase(brush, fraction) : nullptr;
}

// The typed value is a percentage for a cycle brush, where 50 gives a scale of 0.5. For the other
// types it serves just as the lower limit, and the interval already converted to points is stored.
// The negated comparison also refuses NaN.
BrushPtr brushWithIntervalValue(const CLVBrush &brush, double typedValue, double intervalPoints)
{
    if (!rigid(brush) || !(typedValue > kBrushSmallestTypedInterval))
        return nullptr;
    if (brush.brushType() == BrushType::Cycle)
        return edited(brush, [typedValue](CLVMutableBrush &copy) { copy.setYScaleCycle(typedValue * 0.01); });
    return edited(brush, [intervalPoints](CLVMutableBrush &copy) { copy.setIntervalSequenceBrush(intervalPoints); });
}

BrushPtr brushWithCount(const CLVBrush &brush, int count)
{
    const int type = typeCode(brush);
    // Zero is accepted. A negative count has to stop here, because the unsigned conversion below
    // would turn -1 into an enormous number.
    if (type < 6 || type > 8 || count < 0)
        return nullptr;
    return edited(brush, [count](CLVMutableBrush &copy) { copy.setCountSequenceBrush(std::uint64_t(count)); });
}

BrushPtr brushWithCurveLinear(const CLVBrush &brush, bool on)
{
    const int type = typeCode(brush);
    if (type < 1 || type > 4)
        return nullptr;
    return edited(brush, [on](CLVMutableBrush &copy) { copy.setCurveLinear(on); });
}

BrushPtr brushWithSyncCycle(const CLVBrush &brush, bool on)
{
    if (brush.brushType() != BrushType::Cycle)
        return nullptr;
    return edited(brush, [on](CLVMutableBrush &copy) { copy.setSyncCycle(on); });
}

BrushPtr brushWithXScalePercent(const CLVBrush &brush, double percent)
{
    if (brush.brushType() != BrushType::Cycle || !percentChanged(brush.xScaleCycle(), percent))
        return nullptr;
    // The percentage becomes a factor first and is then limited, so 1000 gives 10 and is stored as
    // 5.
    return edited(brush, [percent](CLVMutableBrush &copy) { copy.setXScaleCycle(cycleScale(percent / 100)); });
}

BrushPtr brushWithStartCycleFraction(const CLVBrush &brush, double fraction)
{
    if (brush.brushType() != BrushType::Cycle)
        return nullptr;
    return edited(brush, [fraction](CLVMutableBrush &copy) {
        // With the end at 0.6, a start of 0.58 becomes 0.55 and one of -0.2 becomes 0.
        double start = fraction;
        if (start < 0)
            start = 0;
        else if (start > copy.endCycleFraction() - kBrushGuideGap)
            start = copy.endCycleFraction() - kBrushGuideGap;
        copy.setStartCycleFraction(std::min(start, kBrushHighestStartCycle));
    });
}

BrushPtr brushWithEndCycleFraction(const CLVBrush &brush, double fraction)
{
    if (brush.brushType() != BrushType::Cycle)
        return nullptr;
    return edited(brush, [fraction](CLVMutableBrush &copy) {
        double end = std::max(fraction, 0.0);
        // Pushed up to keep the gap and then capped at 1. As a start set here goes no higher than
        // 0.95, the cap still leaves room for the gap.
        if (end < copy.startCycleFraction() + kBrushGuideGap)
            end = copy.startCycleFraction() + kBrushGuideGap;
        copy.setEndCycleFraction(std::min(end, 1.0));
    });
}

BrushPtr brushWithYScaleCycleFraction(const CLVBrush &brush, double fraction)
{
    if (brush.brushType() != BrushType::Cycle)
        return nullptr;
    return edited(brush, [fraction](CLVMutableBrush &copy) { copy.setYScaleCycle(cycleScale(fraction)); });
}

BrushPtr brushWithTransform(const CLVBrush &brush, const AffineTransform &transform, bool sequence)
{
    return edited(brush, [&transform, sequence](CLVMutableBrush &copy) {
        // The flag picks which of the brush's two transforms is replaced; the other is left alone.
        if (sequence)
            copy.setSequenceBrushTransform(transform);
        else
            copy.setBrushTransform(transform);
    });
}

BrushPtr brushWithPaths(const CLVBrush &brush, CLVBrushPathsPtr paths)
{
    // Keeps the brush's type and hands the paths to the constructor, moving the pointer since it
    // is not used again here.
    CLVMutableBrush copy(brush, brush.brushType(), std::move(paths));
    return copy.brush();
}

} // namespace velloran
