#include "canvas/snapping/GridSnapFactory.h"

#include "model/grids/CLVSnapVertex.h"

namespace velloran {

std::unique_ptr<CLVSnap> GridSnapFactory::makeSnap(SnapObjectKind kind, CLVDocumentController &, CLVDocument &document,
                                                   CanvasContext &)
{
    if (kind == SnapObjectKind::Vertex)
        return std::make_unique<CLVSnapVertex>(&document);
    return nullptr;
}

} // namespace velloran
