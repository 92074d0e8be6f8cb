// The snap markers of the drawing's grid pair, made for each canvas on first use: the vertex
// marker that shows a snapped point (model/grids/CLVSnapVertex), the horizontal and vertical
// guide markers and the orientation marker (CLVSnapGuide, CLVSnapOrient), the list marker of a
// moving selection (CLVSnapList) and the drawing marker of the page edges it met
// (CLVSnapDrawing). One factory serves every canvas; the program's root
// makes it and hands it to each canvas through CanvasServices.
#pragma once

#include "canvas/snapping/CanvasSnapObjects.h"

namespace velloran {

class GridSnapFactory final : public CanvasSnapFactory {
public:
    [[nodiscard]] std::unique_ptr<CLVSnap> makeSnap(SnapObjectKind kind, CLVDocumentController &controller,
                                                    CLVDocument &document, CanvasContext &canvas) override;
};

} // namespace velloran
