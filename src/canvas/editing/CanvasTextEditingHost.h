// What in-place text editing needs of the canvas beyond its context: the widget's text input and
// focus, the graphic being created, the selectable graphics under a point, the drag of a tab
// marker and the canvas's text items of the context menu. Implemented over the canvas view by
// CanvasViewTextEditingHost (src/canvas/CanvasViewTextEditingHost.h); tests may give their own.
#pragma once

#include "platform/Geometry.h"
#include "text/editing/EditTextMenuItem.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVTextArea;
struct TabMarkerGrab;

class CanvasTextEditingHost {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    virtual ~CanvasTextEditingHost() = default;

    // The canvas takes input-method events (and, switched on, the keyboard focus) while a
    // session runs.
    virtual void setTakesTextInput(bool takes) = 0;
    // The graphic being created by the mouse; none.
    [[nodiscard]] virtual const CLVGraphic *creatingGraphic() const = 0;
    // Runs the drag of the area's tab marker that the press grabbed as the canvas's drag session:
    // the stop follows the pointer along the box (Option moves the later stops along), as one
    // undo step. Refused while another session runs.
    virtual void beginTabMarkerDrag(std::shared_ptr<CLVTextArea> area, const TabMarkerGrab &grab) = 0;
    // The canvas's own text items for the area's context menu, in their order; none without a
    // menu presenter.
    [[nodiscard]] virtual std::vector<EditTextMenuItem> editTextMenuItems(CLVTextArea &area) = 0;
};

} // namespace velloran
