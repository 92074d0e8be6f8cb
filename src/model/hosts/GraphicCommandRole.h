// What outside callers that hold only the document (the automation interface) ask the canvas
// when they place, transform or delete one graphic: the canvas's own undoable commands, so that
// a graphic changed from outside changes exactly as it would under the user's hand. The canvas's
// model roles (CanvasModelRoles, src/canvas/roles) implement it; a caller asks the document
// controller's graphicCommands() for it. A drawing without a canvas has no role, and the caller
// answers that it cannot change the drawing.
//
// None of these names an undo step unless it says so; the caller opens and names the step.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVAffineTrans;
class CLVGraphic;
class CLVLayer;

class GraphicCommandRole {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // Inserts the graphics, in their order upwards, at the index of the layer (made active for
    // the insertion, the layer states recorded for undo), each named and given a UUID unique in
    // the drawing.
    virtual void insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer) = 0;
    // Selects the graphic alone and transforms it with its contained text, about the pivot or
    // about its own centre; the step is named "Transform". The transform's text morph method
    // says how text follows a scaling.
    virtual void morphGraphicWithTransform(const std::shared_ptr<CLVGraphic> &graphic, const CLVAffineTrans &transform,
                                           std::optional<Point> pivot) = 0;
    // Selects the graphic alone and, when it refuses rotation but converts for it, replaces it
    // in its layer by its conversion; answers what is now to rotate (the graphic itself when
    // nothing was converted, none when the conversion left nothing selected).
    virtual std::shared_ptr<CLVGraphic> convertGraphicForRotation(const std::shared_ptr<CLVGraphic> &graphic) = 0;
    // Removes a top-level graphic as the canvas's Delete removes it: editing ended, panels held
    // off, its layer made active for the removal and restored, its connections going with it;
    // names the step "Delete". The selection is left as it is.
    virtual void deleteTopLevelGraphic(const std::shared_ptr<CLVGraphic> &graphic) = 0;
    // The selection in the order it was made, and its replacement (none clears it).
    [[nodiscard]] virtual GraphicList selectionCopy() const = 0;
    virtual void replaceSelection(const GraphicList &graphics) = 0;

protected:
    ~GraphicCommandRole() = default;
};

} // namespace velloran
