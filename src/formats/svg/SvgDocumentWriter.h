// A drawing written as an SVG document: the XML declaration, the creator comment and an empty
// line, then the "svg" root with its size in SVG pixels and its view box in points, the shared
// definitions and one "g" per exported layer. The drawing comes from an open document (the
// document writer, the export controller) or a converter placeholder; it is the same afterwards.
// Graphics written cropped to their bounds are moved by whole points, the view box starting at the
// fraction of the bounds' corner, so that their numbers keep their digits.
#pragma once

#include "formats/svg/SvgExportOptions.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class ByteSink;
class CLVDocument;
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
    // The file being written, for what is saved beside it; empty when the text goes elsewhere.
    QString destinationPath;
};

// The SVG text, written under a context of its own into the sink as it is made: the layers go
// out graphic by graphic and are never held whole. False once the sink refuses a piece.
[[nodiscard]] bool writeSvgForDrawing(const SvgDrawingSource &source, const SvgExportOptions &options,
                                      std::int32_t exportContents, ByteSink &sink);
// The same text in memory.
[[nodiscard]] std::optional<QByteArray> svgDataForDrawing(const SvgDrawingSource &source, const SvgExportOptions &options,
                                                          std::int32_t exportContents);

// The layer's "g" id: "&" becomes "a"; a name without "layer" in it is prefixed "layer_";
// "…-SFSymbol" names keep the part before the suffix.
[[nodiscard]] QString svgLayerIdentifier(const QString &layerName);

// An open document under options and contents, for the file at destinationPath (none: the text
// goes elsewhere). The converter's placeholder route is the export's (formats/export/SvgExportRoutes.h).
[[nodiscard]] std::optional<QByteArray> svgDataForDocument(CLVDocument &document, const SvgExportOptions &options,
                                                           std::int32_t exportContents,
                                                           std::optional<std::vector<std::shared_ptr<CLVGraphic>>> graphics,
                                                           const QString &destinationPath = QString());

} // namespace velloran
