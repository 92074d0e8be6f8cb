// What outside callers that hold only the document (the automation interface) ask the canvas
// when they duplicate a graphic: one copy placed right above the original. The canvas's model
// roles (CanvasModelRoles, src/canvas/roles) implement it; a caller asks the document
// controller's graphicDuplication() for it, and a drawing without a canvas gives no copy.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>

namespace velloran {

class CLVGraphic;
class CLVLayer;

class GraphicDuplicationRole {
public:
    // Copies the graphic (unselected, with its connections) under new tags for it and every
    // member, inserts the copy into the layer right above the graphic's index (the insertion
    // registers its undo and makes the copy's UUID and name unique in the drawing), then moves it
    // by the offset unless the offset is zero or the copy has a move lock. None when the graphic
    // cannot be copied. Names no undo step: the caller does.
    virtual std::shared_ptr<CLVGraphic> duplicateGraphicAbove(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer,
                                                              Index index, Point offset) = 0;

protected:
    ~GraphicDuplicationRole() = default;
};

} // namespace velloran
