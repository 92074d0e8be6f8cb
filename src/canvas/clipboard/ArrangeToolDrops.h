// A library's arrange tool (align, distribute, flip, send) dragged onto a canvas: the drag
// carries a graphics copy with no graphics and the tool's library element under "CLVActionTool".
// The drag is taken where the tool can act: on the selection, or, with nothing selected, on the
// graphics under the pointer; the drop runs the tool there and inserts nothing.
//
// The tools are the arrange commands of the main menu, which live above the canvas:
// ArrangeToolActions (src/ui/palettes/) implements CanvasArrangeTools and the window program hands
// it to its canvases (CanvasServices::arrangeTools). Without it such drags are refused.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace velloran {

class CanvasContext;
class CLVDocument;
class CLVDocumentView;
class CLVGraphic;

class CanvasArrangeTools {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;
    virtual ~CanvasArrangeTools() = default;
    // Whether the tool of the button tag can act on the canvas's selection, or on the graphics.
    [[nodiscard]] virtual bool arrangeToolEnableWithTag(int tag, CanvasContext &canvas) = 0;
    [[nodiscard]] virtual bool arrangeToolEnableWithTag(int tag, CanvasContext &canvas, const GraphicList &graphics) = 0;
    // Runs the tool on the selection, or, with nothing selected, on the graphics under the point.
    virtual void dropArrangeToolActionWithTag(int tag, CanvasContext &canvas, Point point) = 0;
};

// The button tag of the arrange-tool element a graphics copy carries; none when the copy does not
// read, holds graphics, or carries no such element.
[[nodiscard]] std::optional<int> arrangeToolTagOfMimeData(CLVDocument &document, const QMimeData &data);
// The same of a copy's dictionary (an elements dictionary a library hands over).
[[nodiscard]] std::optional<int> arrangeToolTagOfCopy(const PlistDictionary &copy);
// Runs the copy's arrange tool on the selection, as its drop does: false when the copy carries
// none, the canvas has no arrange tools or the tool cannot act on the selection.
bool runArrangeToolOfCopy(CLVDocumentView &view, const PlistDictionary &copy);

// The button tag an arrange tool dragged out of the Arrange palette carries (its own drag type,
// a property list {"ToolTag": decimal text}); none when the drag has no such tool.
[[nodiscard]] std::optional<int> arrangeToolTagOfArrangeDrag(const QMimeData &data);

// Whether the view takes the tool's drag at the point.
[[nodiscard]] bool arrangeToolDropAccepted(CLVDocumentView &view, int tag, Point point);
// Runs the tool at the point; false without the canvas's arrange tools.
bool dropArrangeToolOnCanvas(CLVDocumentView &view, int tag, Point point);

} // namespace velloran
