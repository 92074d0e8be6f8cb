// The extended cursors of the canvas: lines through the mouse position drawn over the drawing,
// in the style the document chooses, and up to seven secondary cursors that tools place (the
// anchor of a rubber band, the opposite corner of a rectangle being drawn). The slots live in
// the canvas view; the settings (model/properties/CLVCursorSettings.h) are application-wide.
#pragma once

#include "platform/Geometry.h"
#include "model/properties/CLVCursorSettings.h"
#include "platform/GraphicsContextColor.h"

#include <array>
#include <optional>
#include <cstdint>

namespace velloran {

struct CanvasServices;

// The document's cursor modes.
enum ExtendedCursorMode : std::int32_t {
    kNoExtendedCursor = 0,
    kFullScreenCursor = 1,
    kRulerEdgeCursor = 2,
    kToRulerCursor = 3,
};

// The factory settings: the arrow pointer, its sizes and colours.
[[nodiscard]] const CLVCursorSettings &factoryCursorSettings();
// The settings a canvas draws its extended cursor with (CanvasServices::cursorSettings); the
// factory settings while its services have none.
[[nodiscard]] const CLVCursorSettings &cursorSettingsOf(const CanvasServices &services);
// A colour of the settings as drawn: the factory one when it is unset.
[[nodiscard]] GraphicsColor cursorSettingsColor(const std::optional<Color> &color, const Color &factory);

// The eight cursor slots: slot 0 follows the mouse, slots 1 to 7 are placed by tools.
struct ExtendedCursorSlots {
    static constexpr int kSlotCount = 8;
    // The width of 16 screen points times this is the unit of the cursor line widths.
    static constexpr double kLineWidthUnitFraction = 0.08;
    static constexpr double kScreenPointsPerUnit = 16;
    // Slot 0's gap around the pointer, in units of 16 screen points.
    static constexpr double kPointerGapFraction = 0.35;

    std::int32_t mode = kNoExtendedCursor;
    double lineWidthUnit = 0;
    std::array<bool, kSlotCount> shown{};
    std::array<Point, kSlotCount> points{};
};

// The width of a slot's lines in view units: the setting's factor times the unit, 1.5 times
// that with the contrast line.
[[nodiscard]] double extendedCursorLineWidth(const CLVCursorSettings &settings, int slot, double unit);

// The point turned about the start so that its direction is the nearest multiple of 15
// degrees, at the same distance (the Shift constraint of the measuring tape).
[[nodiscard]] Point constrainTapePointToAngleSteps(Point start, Point point);

} // namespace velloran
