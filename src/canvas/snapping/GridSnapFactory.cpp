#include "canvas/snapping/GridSnapFactory.h"

#include "model/grids/CLVSnapDrawing.h"
#include "model/grids/CLVSnapList.h"
#include "model/grids/CLVSnapVertex.h"

namespace velloran {

std::unique_ptr<CLVSnap> GridSnapFactory::makeSnap(SnapObjectKind kind, CLVDocumentController &, CLVDocument &document,
                                                   CanvasContext &)
{
    switch (kind) {
    case SnapObjectKind::Vertex:
        return std::make_unique<CLVSnapVertex>(&document);
    case SnapObjectKind::List:
        return std::make_unique<CLVSnapList>(&document);
    case SnapObjectKind::Drawing:
        return std::make_unique<CLVSnapDrawing>(&document);
    default:
        return nullptr;
    }
}

} // namespace velloran
