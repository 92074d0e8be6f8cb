// The values that hold during one SVG export: the written switches, the profile, the points per
// SVG pixel, the definitions element of the drawing being written and the style of the layer
// being built. Each export makes its own and hands it down to every writer, so exports never
// share state: one begun while another runs (the automation server can try) writes its own
// drawing and leaves the other's alone. Main thread only.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "formats/svg/SvgExportOptions.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphicStyle;
class CLVXMLElement;
class SvgFontTables;

// A linear gradient definition written in an export: its ends in bounding-box units and its
// reference, under the definitions element that holds it.
struct SvgLinearVector {
    const CLVXMLElement *definitions = nullptr;
    Point first;
    Point second;
    QString reference;
};
// The linear gradients written, by the reference of their stop list and the cell of a grid their
// first end lies in.
using SvgLinearVectors = QHash<QString, std::vector<SvgLinearVector>>;

struct SvgExportContext {
    // A context for an export under the options: their switches set the XML written.
    explicit SvgExportContext(const SvgExportOptions &exportOptions);
    SvgExportContext() : SvgExportContext(SvgExportOptions()) {}

    SvgExportOptions options;
    XmlWriteOptions writeOptions;
    // The definitions element graphics add their filters, clip paths and hatches to; made on
    // first request by the writer's source.
    std::function<CLVXMLElement &()> definitions;
    // The style of the layer's "g" element being built; none outside a layer.
    const CLVGraphicStyle *layerStyle = nullptr;
    // The name of the layer being built (symbol layers name their graphics' ids).
    QString layerName;
    // The file being written: linked pictures and pattern tiles are saved beside it. Empty when
    // the text goes elsewhere (the clipboard, the automation interface): then nothing is saved
    // and pictures that would be linked are left out.
    QString destinationPath;
    // The pictures saved beside the SVG file in this export, by their bytes, and the file name
    // each was saved under: the same picture is written once.
    QHash<QByteArray, QString> linkedImageFiles;
    // The linear gradients written so far, so that a graphic whose fill runs within the stored
    // angle's precision of one already written takes that one.
    SvgLinearVectors linearVectors;
    // The fonts and glyphs the text gathers when fonts are embedded (formats/svg/SvgFonts.h).
    std::shared_ptr<SvgFontTables> fontTables;
};

// The layer style is the given one (none sets it aside) for the length of a scope: the styles
// written meanwhile hold only what differs from it.
class SvgLayerStyleScope {
public:
    SvgLayerStyleScope(SvgExportContext &context, const CLVGraphicStyle *style) : context_(context), saved_(context.layerStyle)
    {
        context_.layerStyle = style;
    }
    ~SvgLayerStyleScope() { context_.layerStyle = saved_; }
    SvgLayerStyleScope(const SvgLayerStyleScope &) = delete;
    SvgLayerStyleScope &operator=(const SvgLayerStyleScope &) = delete;

private:
    SvgExportContext &context_;
    const CLVGraphicStyle *saved_;
};

// The profile's abilities.
[[nodiscard]] bool svgProfileIsTiny(SvgProfile profile);
[[nodiscard]] bool svgProfileWritesOpacity(SvgProfile profile);
[[nodiscard]] bool svgProfileWritesFilters(SvgProfile profile);

} // namespace velloran
