// Fillets and chamfers of the selection: two paths joined at their meeting corner, a chain of
// paths joined one after another from its loose end, or the corners of single shapes; then the
// gap of every path whose ends nearly meet is rounded too. Each command is one step, "Fillet".
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVFillet;
class CLVGraphic;
class CanvasContext;

// Two weldable paths of one layer, a shape that fillets its own corners, or a chain of paths.
[[nodiscard]] bool canFillet(const CanvasContext &canvas);
// The selection ordered into a chain from its end path; none for fewer than two graphics or one
// that cannot be joined by a fillet.
[[nodiscard]] std::optional<std::vector<std::shared_ptr<CLVGraphic>>> orderedFiletGraphics(const CanvasContext &canvas);
// Joins two paths at their meeting corner; beeps when they cannot be joined. False then.
bool filletGraphics(CanvasContext &canvas, const CLVFillet &fillet, const std::shared_ptr<CLVGraphic> &first,
                    const std::shared_ptr<CLVGraphic> &second);
// The whole command on the selection; it becomes the Edit menu's Repeat.
void performFillet(CanvasContext &canvas, const CLVFillet &fillet);
// performFillet with the last fillet performed in this run; nothing without one.
void repeatFillet(CanvasContext &canvas);
// A fillet was performed in this run and the selection takes one.
[[nodiscard]] bool canRepeatFillet(const CanvasContext &canvas);
// The fillet's menu text: its kind and radius in the units of the first selected graphic's layer
// (the active layer's without a selection), "+ Circle" when it adds circles.
[[nodiscard]] QString filletDisplayString(const CanvasContext &canvas, const CLVFillet &fillet);

} // namespace velloran
