// DXF export of an open drawing: the chosen layers through the DXF writer.
#include "formats/export/CLVExportData.h"

#include "formats/dxf/DXFWriter.h"
#include "formats/export/CLVExport.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

namespace {

// The codes are those of kDxfLayersRows in ExportNameTables.cpp, so a choice read from its title
// arrives here as it is; the two must change together.
enum DXFExportLayerChoice : std::int32_t {
    ActiveLayer = 9823,
    VisibleLayers = 9824,
    OnLayers = 9825,
    AllLayers = 9826,
};

} // namespace

// A code outside the four choices gives no layers, not all of them.
std::vector<std::shared_ptr<CLVLayer>> CLVExportData::exportLayers() const
{
    switch (options_.dxfExportLayers()) {
    case ActiveLayer: {
        // The active layer comes as a bare pointer; the search finds the document's shared pointer
        // to it. Without a match the result is empty.
        const CLVLayer *active = document_.activeLayer();
        for (const std::shared_ptr<CLVLayer> &layer : document_.layers()) {
            if (layer.get() == active)
                return {layer};
        }
        return {};
    }
    case VisibleLayers: {
        std::vector<CLVLayer *> visible;
        document_.loadVisibleLayers(&visible);
        std::vector<std::shared_ptr<CLVLayer>> layers;
        layers.reserve(visible.size());
        // The order of loadVisibleLayers is kept, and a pointer that isn't among the document's
        // layers is left out.
        for (const CLVLayer *wanted : visible) {
            const auto found = std::find_if(document_.layers().begin(), document_.layers().end(),
                                            [wanted](const std::shared_ptr<CLVLayer> &layer) { return layer.get() == wanted; });
            if (found != document_.layers().end())
                layers.push_back(*found);
        }
        return layers;
    }
    case OnLayers:
        return document_.onLayers();
    case AllLayers:
        return document_.layers();
    default:
        return {};
    }
}

// Built anew for each export, so both forms below use the options and layers as they stand at the
// call.
DXFWriteRequest CLVExportData::dxfWriteRequest() const
{
    DXFWriteRequest request;
    request.revision = options_.dxfExportRevision();
    request.layers = exportLayers();
    // With independent layer scales the styles and line types are those of the active layer's
    // scale; otherwise every layer's graphics count.
    if (document_.independentLayerScales())
        request.masterLayer = document_.activeLayer();
    request.fonts = dxfFonts_;
    return request;
}

std::optional<QByteArray> CLVExportData::dxfExportData()
{
    // Reset first, so an error left by an earlier export isn't taken for one of this run.
    dxfError_ = CLVError();
    return writeDXFData(dxfWriteRequest(), &dxfError_);
}

// Works from the same request as dxfExportData, but writes into the caller's sink instead of
// returning the bytes.
std::optional<std::uint64_t> CLVExportData::dxfExportTo(ByteSink &sink)
{
    dxfError_ = CLVError();
    return writeDXF(dxfWriteRequest(), sink, &dxfError_);
}

} // namespace velloran
