// What outside callers that hold only the document (the automation interface placing a library
// element) ask the canvas when they add graphics as a paste would. The canvas's model roles
// (CanvasModelRoles, src/canvas/roles) implement it; a caller asks the document controller's
// graphicPlacement() for it, and a drawing without a canvas places nothing this way.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

class GraphicPlacementRole {
public:
    // Builds the graphics of a pasteboard-style dictionary ({"GraphicsList": [graphic
    // dictionaries]}, with its "ArchiveMatchStore" when it has one) and adds them to the active
    // layer under new tags, centred on the last click while it is in sight, else on the centre
    // of the visible canvas moved by the paste cascade (each placement one step further), snapped
    // to the grids when they snap, connector ends attached, selected alone, as the step "Paste ".
    // False, with nothing changed, when the dictionary holds no graphic or the drawing has no
    // active layer or takes none.
    virtual bool addGraphicsWithArrayOfPropertyLists(const PlistDictionary &dictionary) = 0;

protected:
    ~GraphicPlacementRole() = default;
};

} // namespace velloran
