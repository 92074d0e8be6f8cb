// Running an export the user chose in the export sheet: the name and folder the save panel
// proposes, the recording of the options the export used, and the writing of the chosen file
// through the drawing's own writer. SVG with the contents "Individual Layers" writes one file per
// visible layer into the chosen folder. Headless: the sheet (ui/export/CLVExportSheet) asks the
// user and calls these. Main thread only.
#pragma once

#include "model/archive/FileTypes.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVError;
class CLVExport;
class CLVLayer;
class ExportCanvas;
struct FormatServices;

// The application-wide options become a copy of these (the next window made copies them) and
// are recorded by the services (the window program's keep them in the application states,
// "ExportParameters.Calvorn"; without a recorder nothing is stored).
void recordExportOptions(const CLVExport &options, const FormatServices &services);

// Resolutions typed in the sheet, in pixels per inch, are kept between 10 and 3000.
[[nodiscard]] double clampedExportResolution(double pixelsPerInch);

// The file types the sheet offers, in its order, and whether a code is one of them.
[[nodiscard]] const std::vector<FileTypeCode> &exportSheetFileTypes();
[[nodiscard]] bool isExportSheetFileType(FileTypeCode type);

// The name the save panel proposes: the drawing file's name without its extension; none for a
// drawing without a file.
[[nodiscard]] QString proposedExportName(const CLVDocument &document);
// The visible layers an SVG export of the contents "Individual Layers" writes one by one, top
// first; none for any other type or contents, or with fewer than two layers.
[[nodiscard]] std::vector<CLVLayer *> individualExportLayers(const CLVDocument &document, const CLVExport &options,
                                                            FileTypeCode type);
// The name proposed for an individual-layers export into the folder: the first layer's name
// with the SVG extension, unless the folder holds SVG files named like visible layers (ignoring
// case): then the first such layer's. None when that layer has no name.
[[nodiscard]] QString proposedLayerExportName(const QString &folder, const std::vector<CLVLayer *> &layers);
// The file a single SVG export writes for the chosen path: the chosen one when its extension
// fits ("svgz" compressed, "svg" otherwise), else the chosen path with its extension replaced.
[[nodiscard]] QString svgExportFilePath(const QString &chosenPath, bool compress);

// Writes the export of the options' file type to the chosen path, after recording the options
// with the chosen folder as their export folder. False with *error set on failure; files written
// for earlier layers stay when a later one fails.
bool writeChosenExport(CLVDocument &document, CLVExport &options, const QString &chosenPath, const FormatServices &services,
                       CLVError *error);

// The TIFF size estimate of the sheet in bytes, for the options' contents, antialias, expand
// factor and TIFF colour space; 0 for empty bounds.
[[nodiscard]] std::int64_t tiffExportSizeEstimate(const CLVExport &options, CLVDocument &document,
                                                  ExportCanvas *canvas);

} // namespace velloran
