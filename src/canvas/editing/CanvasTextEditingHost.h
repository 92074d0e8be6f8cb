// What in-place text editing needs of the canvas beyond its context: the widget's text input and
// focus, the graphic being created, the selectable graphics under a point, the drags' host and
// the canvas's text items of the context menu. Implemented over the canvas view by
// CanvasViewTextEditingHost (src/canvas/CanvasViewTextEditingHost.h); tests may give their own.
#pragma once

#include "platform/Geometry.h"
#include "text/editing/EditTextMenuItem.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVTextArea;
class CanvasDragHost;

class CanvasTextEditingHost {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    virtual ~CanvasTextEditingHost() = default;

    // The canvas takes input-method events (and, switched on, the keyboard focus) while a
    // session runs.
    virtual void setTakesTextInput(bool takes) = 0;
    // The graphic being created by the mouse; none.
    [[nodiscard]] virtual const CLVGraphic *creatingGraphic() const = 0;
    // The selectable graphics on screen under the document point, topmost first, within the hit
    // distance of a selection click.
    [[nodiscard]] virtual GraphicList selectableGraphicsUnderPoint(Point point) = 0;
    // The host of a drag that runs as the canvas's drag session (a tab marker's).
    [[nodiscard]] virtual std::shared_ptr<CanvasDragHost> dragHost() = 0;
    // The canvas's own text items for the area's context menu, in their order; none without a
    // menu presenter.
    [[nodiscard]] virtual std::vector<EditTextMenuItem> editTextMenuItems(CLVTextArea &area) = 0;
};

} // namespace velloran
