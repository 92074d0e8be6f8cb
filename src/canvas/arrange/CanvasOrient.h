// Turning the selection: orienting graphics relative to the first selected one or to an absolute
// direction, and the five flips. Angles in canvas radians: y grows downward, so growing angles
// turn clockwise on screen.
#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;

using OrientGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// The graphics that now stand in the graphic's place: its turned copy or conversion, or the
// graphic itself when the drawing refused the replacement.
OrientGraphicList rotateGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, double angle,
                                Point pivot);
// The same by the flip that gives the turn when the graphic takes it; none when the angle is no
// turn.
std::optional<OrientGraphicList> orientGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                                               double angle, Point pivot);
OrientGraphicList flipOrientGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, int flipSpec);
// Whether the graphics took the old graphic's place; a graphic holding linked text refuses, and
// so does an empty list.
bool replaceGraphicWithGraphics(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                                const OrientGraphicList &graphics);
// Turn every graphic after the first to the first's direction plus the angle (relative), or
// every graphic to the direction (absolute); the caller names the step.
void alignWithRelativeRadians(CanvasContext &canvas, double angle);
void alignWithAbsoluteRadians(CanvasContext &canvas, double direction);
[[nodiscard]] bool selectedGraphicsCanOrientRelative(const CanvasContext &canvas);
[[nodiscard]] bool selectedGraphicsCanOrientAbsolute(const CanvasContext &canvas);
[[nodiscard]] bool canEnableOrientRelativeDegrees(const CanvasContext &canvas, double degrees);
[[nodiscard]] bool canEnableOrientRelativeToAngle(const CanvasContext &canvas, double angle);
[[nodiscard]] bool canEnableOrientAbsoluteDegrees(const CanvasContext &canvas, double degrees);
[[nodiscard]] bool canEnableOrientAbsoluteToAngle(const CanvasContext &canvas, double angle);
// Arrange > Orient (Make Parallel, Make Perpendicular, ...): one named orient command, relative
// (the first selected is the reference) or absolute, by the canvas angle in degrees: a command
// named "N degrees" counts counter-clockwise and passes 360 - N.
void orientRelativeCommand(CanvasContext &canvas, double degrees, const char *stepName);
void orientAbsoluteCommand(CanvasContext &canvas, double degrees, const char *stepName);
// Flips the selection in painting order; the caller names the step.
void flipGraphicsWithFlipSpec(CanvasContext &canvas, int flipSpec);
// The undoable in-place flip.
void flipGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, int flipSpec);
// Arrange > Flip > Horizontal, Vertical, 90 CW, 90 CCW, Mirror ("Flip ...").
void flipCommand(CanvasContext &canvas, int flipSpec);
// A selection, and every selected graphic takes the flip.
[[nodiscard]] bool allGraphicsAcceptFlipSpec(const CanvasContext &canvas, int flipSpec);

} // namespace velloran
