// The values that hold during one SVG export: the written switches, the profile, the points per
// SVG pixel, the definitions element of the drawing being written and the style of the layer
// being built. Process-wide, so one SVG export runs at a time: SvgExportScope refuses a second
// export begun while one runs (the automation server can try), and puts everything back when
// the export ends, however it ends. Main thread only.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "formats/svg/SvgExportOptions.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace velloran {

class CLVGraphicStyle;
class CLVXMLElement;
class SvgFontTables;

struct SvgExportContext {
    SvgExportOptions options;
    XmlWriteOptions writeOptions;
    // The definitions element graphics add their filters, clip paths and hatches to; made on
    // first request by the writer's source.
    std::function<CLVXMLElement &()> definitions;
    // The style of the layer's "g" element being built; none outside a layer.
    const CLVGraphicStyle *layerStyle = nullptr;
    // The name of the layer being built (symbol layers name their graphics' ids).
    QString layerName;
    // The pictures saved beside the SVG file in this export, by their bytes, and the file name
    // each was saved under: the same picture is written once.
    QHash<QByteArray, QString> linkedImageFiles;
    // The fonts and glyphs the text gathers when fonts are embedded (formats/svg/SvgFonts.h).
    std::shared_ptr<SvgFontTables> fontTables;
};

// The context of the export that runs; none outside one.
[[nodiscard]] SvgExportContext *currentSvgExport();

class SvgExportScope {
public:
    explicit SvgExportScope(const SvgExportOptions &options);
    ~SvgExportScope();
    SvgExportScope(const SvgExportScope &) = delete;
    SvgExportScope &operator=(const SvgExportScope &) = delete;
    // False when another export was running: this one must write nothing.
    [[nodiscard]] bool began() const { return began_; }
    [[nodiscard]] SvgExportContext &context() { return context_; }

private:
    SvgExportContext context_;
    bool began_ = false;
};

// The profile's abilities.
[[nodiscard]] bool svgProfileIsTiny(SvgProfile profile);
[[nodiscard]] bool svgProfileWritesOpacity(SvgProfile profile);
[[nodiscard]] bool svgProfileWritesFilters(SvgProfile profile);

} // namespace velloran
