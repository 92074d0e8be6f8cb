// What outside callers that hold only the document (the automation interface placing a library
// element) ask the canvas when they add graphics as a paste would. The canvas (CLVDocumentView)
// derives from the role besides GraphicViewHost; a caller finds it with dynamic_cast on the
// document controller's graphic view, and a drawing without a canvas places nothing this way.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class GraphicPlacementRole {
public:
    // Adds graphics not yet in any document to the active layer under new tags, centred on the
    // paste point (the last click while it is in sight, else the centre of the visible canvas),
    // snapped to the grids when they snap, connector ends attached, selected alone, as the step
    // "Paste ". False, with nothing changed, when the drawing has no active layer or takes none.
    virtual bool placeGraphicsAtPastePoint(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) = 0;

protected:
    ~GraphicPlacementRole() = default;
};

} // namespace velloran
