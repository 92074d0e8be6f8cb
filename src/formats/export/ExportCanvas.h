// What an export asks of the canvas view that shows the drawing. The drawing window's export
// controller gets it from its canvas (ui/window/WindowExportController); a drawing without a
// window (the converter, scripts) has none, and its export works on the drawing alone.
#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class ExportCanvas {
public:
    virtual ~ExportCanvas() = default;
    // The canvas view's bounds in document points, margins included.
    [[nodiscard]] virtual Rect canvasBounds() const = 0;
    // The selected graphics in painting order.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> orderedSelectedGraphics() const = 0;
    // Selection handles are not drawn while the knobs are hidden.
    [[nodiscard]] virtual bool knobsHidden() const = 0;
    virtual void setKnobsHidden(bool flag) = 0;
};

} // namespace velloran
