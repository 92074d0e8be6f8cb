// The canvas's snap objects: one of each kind (the drawing, a vertex, a horizontal or vertical
// guide, an orientation, a list of moving graphics), which find what a dragged point snaps to and
// show it as feedback on the canvas. Each canvas makes each kind once, on first use, through the
// snapping's CanvasSnapFactory (canvas/snapping/CanvasSnaps.h keeps them). The factory is
// implemented by the snapping engine, which makes the kinds; tests implement doubles.
#pragma once

#include "model/graphic/CLVSnap.h"
#include "model/hosts/SnapCanvasRole.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;


class CanvasSnapFactory {
public:
    virtual ~CanvasSnapFactory() = default;

    // A snap object of the kind for the window's controller, its document and its canvas; none
    // when the kind cannot be made.
    [[nodiscard]] virtual std::unique_ptr<CLVSnap> makeSnap(SnapObjectKind kind, CLVDocumentController &controller,
                                                            CLVDocument &document, CanvasContext &canvas) = 0;
};

} // namespace velloran
