// A drawing written as an SVG document: the XML declaration, the creator comment and an empty
// line, then the "svg" root with its size in SVG pixels and its view box in points, the shared
// definitions and one "g" per exported layer. The drawing comes from an open document (the
// document writer, the export controller) or a converter placeholder; it is the same afterwards.
#pragma once

#include "formats/svg/SvgExportOptions.h"
#include "platform/Geometry.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVDocumentPlaceHolder;
class CLVGraphic;
class CLVLayer;
class CLVXMLElement;

struct SvgDrawingSource {
    // The visible layers in list order; the last is written first.
    std::vector<CLVLayer *> visibleLayers;
    CLVLayer *activeLayer = nullptr;
    Size documentSize;
    double canvasMargin = 0;
    // The graphics of "Selected Graphics" and "Just Graphics"; the drawing's size otherwise.
    std::optional<std::vector<std::shared_ptr<CLVGraphic>>> graphics;
    // The drawing's definitions element, made on first request, and the one made (if any).
    std::function<CLVXMLElement &()> definitions;
    std::function<std::shared_ptr<CLVXMLElement>()> madeDefinitions;
    std::function<void()> dropDefinitions;
};

// The SVG text; none when another SVG export is running.
[[nodiscard]] std::optional<QByteArray> svgDataForDrawing(const SvgDrawingSource &source, const SvgExportOptions &options,
                                                          std::int32_t exportContents);

// The layer's "g" id: "&" becomes "a"; a name without "layer" in it is prefixed "layer_";
// "…-SFSymbol" names keep the part before the suffix.
[[nodiscard]] QString svgLayerIdentifier(const QString &layerName);

// The two routes: an open document under options and contents, a converter placeholder under
// the process-wide SVG options with every visible layer.
[[nodiscard]] std::optional<QByteArray> svgDataForDocument(CLVDocument &document, const SvgExportOptions &options,
                                                           std::int32_t exportContents,
                                                           std::optional<std::vector<std::shared_ptr<CLVGraphic>>> graphics);
[[nodiscard]] std::optional<QByteArray> svgDataForPlaceHolder(CLVDocumentPlaceHolder &placeHolder);

// Installs the placeholder's writer and the graphics' element function.
void installSvgWriter();

} // namespace velloran
