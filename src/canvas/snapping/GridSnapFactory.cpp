/*
 * Turns a kind into a new marker bound to the document, which the caller then owns. Only the
 * drawing marker also gets the canvas's view host, and the controller is not used.
 */
#include "canvas/snapping/GridSnapFactory.h"

#include "canvas/context/CanvasContext.h"
#include "model/grids/CLVSnapDrawing.h"
#include "model/grids/CLVSnapGuide.h"
#include "model/grids/CLVSnapList.h"
#include "model/grids/CLVSnapVertex.h"

namespace velloran {

std::unique_ptr<CLVSnap> GridSnapFactory::makeSnap(SnapObjectKind kind, CLVDocumentController &, CLVDocument &document,
                                                   CanvasContext &canvas)
{
    switch (kind) {
    case SnapObjectKind::Vertex:
        return std::make_unique<CLVSnapVertex>(&document);
    case SnapObjectKind::List:
        return std::make_unique<CLVSnapList>(&document);
    case SnapObjectKind::Drawing:
        return std::make_unique<CLVSnapDrawing>(&document, &canvas.graphicViewHost());
    // Both guides are the same type; the kind is not passed on, so the two start out alike.
    case SnapObjectKind::HorizontalGuide:
    case SnapObjectKind::VerticalGuide:
        return std::make_unique<CLVSnapGuide>(&document);
    case SnapObjectKind::Orient:
        return std::make_unique<CLVSnapOrient>(&document);
    }
    return nullptr;
}

} // namespace velloran
