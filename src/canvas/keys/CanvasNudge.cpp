/*
 * Turns an arrow key and its modifiers into a step or a scroll, and judges whether a snapped step
 * may be used. The step is chosen in a fixed order: spacing of a snapping grid, Control jump, free
 * amount; each case returns, so a later one runs only when the earlier ones do not apply. Nothing
 * is remembered between presses, but the Control jump switches a grid's snapping on for the length
 * of one snap call.
 */
#include "canvas/keys/CanvasNudge.h"

#include "canvas/context/CanvasEvent.h"
#include "model/hosts/GridPairHost.h"
#include "platform/EventTracking.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The trial of a Control jump reaches just past half a spacing, so that the snapping takes the
// next grid line in the arrow's direction rather than the one the point sits on.
constexpr double kNudgeJumpTrialFraction = 0.51;
// How far a snapped step may differ from the plain one, and how small a component counts as gone.
constexpr double kNudgeSnapTolerance = 0.05;

// Up is negative because y grows downwards. A character that is no arrow gives no movement.
Point nudgeAlongArrow(char16_t arrowKey, double horizontal, double vertical)
{
    switch (arrowKey) {
    case kUpArrowFunctionKey:
        return {0, -vertical};
    case kDownArrowFunctionKey:
        return {0, vertical};
    case kLeftArrowFunctionKey:
        return {-horizontal, 0};
    case kRightArrowFunctionKey:
        return {horizontal, 0};
    default:
        return {0, 0};
    }
}

bool nudgeArrowIsVertical(char16_t arrowKey)
{
    return arrowKey == kUpArrowFunctionKey || arrowKey == kDownArrowFunctionKey;
}

double freeNudgeAmount(std::uint64_t modifierFlags, double h)
{
    if (modifierFlags & kShiftKeyModifierFlag)
        return 5 * h;
    if (modifierFlags & kCommandKeyModifierFlag)
        return h / 5;
    if (modifierFlags & kOptionKeyModifierFlag)
        return h / 15;
    return h;
}

// A zero on either side never counts as opposing, so a snap may add movement on the axis the arrow
// leaves alone.
bool nudgeOpposes(double step, double snapped)
{
    return (step > 0 && snapped < 0) || (step < 0 && snapped > 0);
}

} // namespace

bool isArrowKeyCharacter(char16_t character)
{
    // Clearing the two lowest bits makes four neighbouring codes compare equal, so this relies on
    // the arrow codes being consecutive and starting with Up.
    return (character & 0xFFFC) == kUpArrowFunctionKey;
}

Point nudgeWithArrowKey(char16_t arrowKey, std::uint64_t modifierFlags, GridPairHost *gridPair, CLVGraphic *graphic,
                        double h, Point referencePoint)
{
    const bool control = (modifierFlags & kControlKeyModifierFlag) != 0;
    const bool shift = (modifierFlags & kShiftKeyModifierFlag) != 0;
    const bool majorSnaps = gridPair && gridPair->snapsToGrid(GridPairGrid::Major);
    const bool minorSnaps = gridPair && gridPair->snapsToGrid(GridPairGrid::Minor);

    if ((majorSnaps || minorSnaps) && !control) {
        // The major grid wins when both snap. With a spacing of 10 by 4 and h = 5, Right steps 10
        // but Down steps 5, as h is the larger there; Shift makes them 20 and 10.
        const Size spacing = gridPair->spacingOfGrid(majorSnaps ? GridPairGrid::Major : GridPairGrid::Minor);
        const double factor = shift ? 2 : 1;
        return nudgeAlongArrow(arrowKey, factor * std::max(spacing.width, h), factor * std::max(spacing.height, h));
    }
    if (control && !majorSnaps && !minorSnaps && graphic && gridPair) {
        const GridPairGrid grid = shift ? GridPairGrid::Major : GridPairGrid::Minor;
        // Switched on just for the snap call below. This branch is reached only with both grids
        // off, so switching it off afterwards restores what was there.
        gridPair->setSnapsToGrid(grid, true);
        const Size spacing = gridPair->spacingOfGrid(grid);
        // Example: with lines every 10 and the point at 20, Right tries 25.1, which is nearer to
        // 30 than to 20, so snapping to the nearest line makes the step 10. A trial of exactly
        // half would be a tie.
        Point trial = nudgeAlongArrow(arrowKey, kNudgeJumpTrialFraction * spacing.width,
                                      kNudgeJumpTrialFraction * spacing.height);
        gridPair->snapVectorPointer(&trial, referencePoint, *graphic, modifierFlags);
        gridPair->setSnapsToGrid(grid, false);
        // Snapping may also shift the point across the arrow's direction; that part is dropped.
        return nudgeArrowIsVertical(arrowKey) ? Point{0, trial.y} : Point{trial.x, 0};
    }
    const double amount = freeNudgeAmount(modifierFlags, h);
    return nudgeAlongArrow(arrowKey, amount, amount);
}

bool snappedNudgeRefused(Point step, Point snapped)
{
    // Tested first, so a tiny plain step that snapping left alone, such as 0.03, is not refused
    // for being nearly zero.
    const bool differs = std::abs(snapped.x - step.x) > kNudgeSnapTolerance
                      || std::abs(snapped.y - step.y) > kNudgeSnapTolerance;
    if (!differs)
        return false;
    const bool vanishes = std::abs(snapped.x) < kNudgeSnapTolerance && std::abs(snapped.y) < kNudgeSnapTolerance;
    return vanishes || nudgeOpposes(step.x, snapped.x) || nudgeOpposes(step.y, snapped.y);
}

int nudgeScrollEdgeCode(char16_t arrowKey)
{
    switch (arrowKey) {
    case kUpArrowFunctionKey:
        return 8;
    case kDownArrowFunctionKey:
        return 9;
    case kLeftArrowFunctionKey:
        return 7;
    default:
        return 10;
    }
}

double nudgeScrollFraction(std::uint64_t modifierFlags)
{
    // The first match wins, in the order Shift, Command, Option, Control. Without a modifier the
    // scroll is a tenth of the visible area.
    if (modifierFlags & kShiftKeyModifierFlag)
        return 95.0;
    if (modifierFlags & kCommandKeyModifierFlag)
        return 0.02;
    if (modifierFlags & kOptionKeyModifierFlag)
        return 0.01;
    if (modifierFlags & kControlKeyModifierFlag)
        return 0.005;
    return 0.1;
}

} // namespace velloran
