/*
 * Supplies cursor settings with a built-in fallback, the line width of the extended cursors, and
 * the snapping of a tape point to fixed angles.
 */
#include "canvas/cursors/ExtendedCursors.h"

#include "canvas/context/CanvasServices.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Fifteen degrees, giving 24 directions in a full turn.
constexpr double kTapeAngleStepRadians = std::numbers::pi / 12;

} // namespace

const CLVCursorSettings &factoryCursorSettings()
{
    // Built on first use and kept until the program ends, so callers may hold the reference.
    static const CLVCursorSettings settings;
    return settings;
}

const CLVCursorSettings &cursorSettingsOf(const CanvasServices &services)
{
    return services.cursorSettings ? *services.cursorSettings : factoryCursorSettings();
}

GraphicsColor cursorSettingsColor(const std::optional<Color> &color, const Color &factory)
{
    return graphicsColorFromColor(color.value_or(factory));
}

double extendedCursorLineWidth(const CLVCursorSettings &settings, int slot, double unit)
{
    const double width = (slot == 0 ? settings.primaryWidth : settings.secondaryWidth) * unit;
    // A primary width of 2 at unit 0.5 gives 1, or 1.5 with contrast.
    return settings.drawContrast ? 1.5 * width : width;
}

Point constrainTapePointToAngleSteps(Point start, Point point)
{
    const double dx = point.x - start.x;
    const double dy = point.y - start.y;
    const double distance = std::hypot(dx, dy);
    // Written as a negation so that NaN is caught too; coincident points have no direction to
    // round.
    if (!(distance > 0) || !std::isfinite(distance))
        return point;
    // From (0, 0) to (10, 4) the angle is about 21.8 degrees, or 1.45 steps, which rounds to 15
    // degrees. Keeping the distance of 10.77 gives about (10.40, 2.79).
    const double angle = std::round(std::atan2(dy, dx) / kTapeAngleStepRadians) * kTapeAngleStepRadians;
    return {start.x + distance * std::cos(angle), start.y + distance * std::sin(angle)};
}

} // namespace velloran
