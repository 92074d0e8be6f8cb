// The DXF writer: a drawing's layers as a DXF file of a chosen revision. It never builds a file
// from nothing: it reads the revision's template from the resources (resources/dxf, written by
// scripts/make-dxf-templates), replaces its entities with those of the graphics, adds layer,
// line-type and text-style records and the groups, and writes every section in two passes
// (lengths, then bytes into one buffer of that size, or through a sink a chunk at a time).
//
// One export runs at a time (DXFExportContext.h): a second one waits for the first, and fails
// when it does not end in time. The export's handle set, palette and text encoding are its own.
// Used by the export of an open drawing (CLVExportData::dxfExportData) and by the command line
// (dxfDataFromDocDict, DXFDocDictExport.h).
#pragma once

#include "formats/dxf/DXFFont.h"
#include "foundation/CLVError.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class ByteSink;
class CLVLayer;
class DXFDrawing;

// The base name of the template file of a revision (AutoCAD_R12 ... AutoCAD_2013); empty for a
// code that names no revision. The export names the revisions to the user; the writer alone knows
// their files.
[[nodiscard]] QString dxfTemplateNameForRevision(std::int32_t revision);
// The template file of a revision: resources/dxf/<dxfTemplateNameForRevision>.dxf; empty for a
// code that names no revision.
[[nodiscard]] QString dxfTemplatePath(std::int32_t revision);
// The template of the revision read as a drawing of that revision (whatever its header says),
// its handles recorded into the running export's set; none, with the error, when it is missing
// or cannot be read.
[[nodiscard]] std::unique_ptr<DXFDrawing> readDXFTemplate(std::int32_t revision, CLVError *error);
// The same from a template file.
[[nodiscard]] std::unique_ptr<DXFDrawing> readDXFTemplateFile(const QString &path, std::int32_t revision, CLVError *error);

struct DXFWriteRequest {
    std::int32_t revision = 98371;
    // The layers to write, in the document's order; the last one's entities come first.
    std::vector<std::shared_ptr<CLVLayer>> layers;
    // With independent layer scales the layer whose unit and factor the styles and line types
    // are gathered for; none gathers from every layer.
    const CLVLayer *masterLayer = nullptr;
    // Runs around the writing of each layer's entities (last layer first); the command line
    // gives each layer its export scale there and puts the old one back. None writes directly.
    std::function<void(CLVLayer &layer, const std::function<void()> &writeEntities)> aroundLayer;
    // The fonts the text styles are named with: the program's font maps, handed by whoever asks
    // for the export. Empty: text names its fonts as they are.
    DXFFontServices fonts;
};

// The file's bytes, or none with the error: no layers, a template that cannot be read or lacks
// its STYLE or LTYPE table, another export that did not end in time, or a write pass that did
// not match its length pass.
[[nodiscard]] std::optional<QByteArray> writeDXFData(const DXFWriteRequest &request, CLVError *error);
// The same bytes written into the sink as they are made: the entities' bytes wait in a temporary
// file until the sections before them are written, and the file goes to the sink a chunk at a
// time, so that neither stands in memory whole. How many bytes were written, or none with the
// error (as above, or the sink or the temporary file refused them); the sink may then hold a
// part of the file, which its owner throws away.
[[nodiscard]] std::optional<std::uint64_t> writeDXF(const DXFWriteRequest &request, ByteSink &sink, CLVError *error);

} // namespace velloran
