/*
 * Turns the path and options chosen for an export into written files. writeChosenExport is the way
 * in: it stores the folder, records the options, then picks by file type between one SVG per
 * visible layer, a single SVG and a plain write to the chosen path. Those branches all write
 * through exportRunWrite, which sees to it that a failure carries an error. The other functions
 * work out names, limits and a size estimate, and write no file.
 */
#include "formats/export/ExportRun.h"

#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/CLVExportData.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/NameRules.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kExportRunMinResolution = 10;
constexpr double kExportRunMaxResolution = 3000;
constexpr std::int32_t kExportRunIndividualLayers = 3;
constexpr std::int32_t kExportRunFullDrawingArea = 2;

// The names without extension of the SVG files in the folder.
QStringList exportRunSvgBaseNames(const QString &folder)
{
    QStringList names;
    // Hidden files count as well, because a layer whose name starts with a dot gives such a file.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        if (file.suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
            names.append(file.completeBaseName());
    }
    return names;
}

// The path with its last extension replaced (or added).
QString exportRunWithExtension(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    // Only the part after the last dot goes: with "svg", "plan.v2.pdf" becomes "plan.v2.svg", but
    // "plan.v2" becomes "plan.svg".
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(name + QLatin1Char('.') + extension);
}

bool exportRunWrite(CLVDocument &document, const QString &path, FileTypeCode type, CLVError *error)
{
    // The writer fills a local error, so a failure that leaves it null can be given the general
    // save error instead.
    CLVError own;
    if (document.writeSafelyToURL(path, typeNameForFileType(type), &own))
        return true;
    return setFirstError(error, own.isNull() ? fileSaveError() : own);
}

bool exportRunIndividualLayers(CLVDocument &document, const std::vector<CLVLayer *> &layers, const QString &chosenPath,
                               CLVError *error)
{
    // The files go beside the chosen one; a folder that is not there is refused rather than
    // written around.
    const QFileInfo chosen(chosenPath);
    const QFileInfo folder(chosen.path());
    if (!folder.exists() || !folder.isDir())
        return setFirstError(error, fileSaveError());
    const QStringList present = exportRunSvgBaseNames(folder.absoluteFilePath());
    CLVLayer *const active = document.activeLayer();
    // Puts the user's active layer back on every way out, including the early return when a write
    // fails.
    struct ActiveLayerRestore {
        CLVDocument &document;
        CLVLayer *layer;
        ~ActiveLayerRestore()
        {
            if (document.activeLayer() != layer)
                document.setActiveLayer(layer);
        }
    } const restore{document, active};
    for (CLVLayer *layer : layers) {
        // A layer without a name has nothing to call its file, so it is passed over without
        // failing the run.
        if (layer->layerName().isEmpty())
            continue;
        QString name = layer->layerName();
        if (!present.isEmpty())
            name = uniqueName(name, present, name + QStringLiteral("_01"));
        // exportRunWrite is handed no layer; the active layer is what differs in the document from
        // one write to the next, so it must be set first.
        document.setActiveLayer(layer);
        const QString path = QDir(folder.absoluteFilePath()).filePath(name + QStringLiteral(".svg"));
        if (!exportRunWrite(document, path, FileTypeCode::SVG, error))
            return false;
    }
    return true;
}

} // namespace

void recordExportOptions(const CLVExport &options, const FormatServices &services)
{
    CLVExport *application = services.applicationExportOptions;
    // The caller may pass the application's own options, which then need no copy.
    if (application && application != &options)
        *application = options;
    if (services.recordExportOptions)
        services.recordExportOptions(options.propertyListRepresentation());
}

double clampedExportResolution(double pixelsPerInch)
{
    // std::clamp would hand a NaN back unchanged. Infinity also ends here, so it gives 10 and not
    // 3000.
    if (!std::isfinite(pixelsPerInch))
        return kExportRunMinResolution;
    return std::clamp(pixelsPerInch, kExportRunMinResolution, kExportRunMaxResolution);
}

const std::vector<FileTypeCode> &exportSheetFileTypes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FileTypeCode> types{FileTypeCode::PDF, FileTypeCode::TIFF, FileTypeCode::JPEG,
                                                 FileTypeCode::PNG, FileTypeCode::GIF,  FileTypeCode::BMP,
                                                 FileTypeCode::SVG, FileTypeCode::DXF,  FileTypeCode::CSV,
                                                 FileTypeCode::Keynote};
    return types;
}

bool isExportSheetFileType(FileTypeCode type)
{
    const std::vector<FileTypeCode> &types = exportSheetFileTypes();
    // Compressed SVG is accepted though the list lacks it: writeChosenExport treats it as SVG with
    // the compress option deciding.
    return type == FileTypeCode::CompressedSVG || std::find(types.begin(), types.end(), type) != types.end();
}

QString proposedExportName(const CLVDocument &document)
{
    if (document.fileURL().isEmpty())
        return {};
    return QFileInfo(document.fileURL()).completeBaseName();
}

std::vector<CLVLayer *> individualExportLayers(const CLVDocument &document, const CLVExport &options, FileTypeCode type)
{
    // This counts all layers, hidden ones too, so the visible ones returned may still be one or
    // none; writeChosenExport checks their number again.
    if (type != FileTypeCode::SVG || options.exportContents() != kExportRunIndividualLayers || document.layers().size() < 2)
        return {};
    std::vector<CLVLayer *> visible;
    document.loadVisibleLayers(&visible);
    return visible;
}

QString proposedLayerExportName(const QString &folder, const std::vector<CLVLayer *> &layers)
{
    if (layers.empty())
        return {};
    CLVLayer *chosen = layers.front();
    const QStringList present = exportRunSvgBaseNames(folder);
    const auto hasFile = [&present](const CLVLayer *layer) {
        return std::any_of(present.begin(), present.end(), [layer](const QString &name) {
            return name.compare(layer->layerName(), Qt::CaseInsensitive) == 0;
        });
    };
    // The order of the layers decides, not that of the files: for layers Walls, Roof, Doors and
    // files doors.svg and roof.svg the proposal is "Roof.svg", in the layer's spelling.
    const auto withFile = std::find_if(layers.begin(), layers.end(), hasFile);
    if (withFile != layers.end())
        chosen = *withFile;
    if (chosen->layerName().isEmpty())
        return {};
    return chosen->layerName() + QStringLiteral(".svg");
}

QString svgExportFilePath(const QString &chosenPath, bool compress)
{
    const QString extension = compress ? QStringLiteral("svgz") : QStringLiteral("svg");
    // A path such as "Plan.SVG" is kept as typed; "plan.svg" turns into "plan.svgz" when
    // compressing.
    if (QFileInfo(chosenPath).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return chosenPath;
    return exportRunWithExtension(chosenPath, extension);
}

bool writeChosenExport(CLVDocument &document, CLVExport &options, const QString &chosenPath, const FormatServices &services,
                       CLVError *error)
{
    if (chosenPath.isEmpty())
        return setFirstError(error, fileSaveError());
    const QFileInfo chosen(chosenPath);
    // The folder is set before recording so that the recorded options include it. Both come before
    // the write, so they hold even if the export then fails.
    options.setExportPath(chosen.path());
    recordExportOptions(options, services);
    const auto type = FileTypeCode(options.exportFileType());
    if (type == FileTypeCode::SVG || type == FileTypeCode::CompressedSVG) {
        const std::vector<CLVLayer *> layers = individualExportLayers(document, options, FileTypeCode::SVG);
        // With a single visible layer the export goes on below as one ordinary SVG file.
        if (type == FileTypeCode::SVG && layers.size() >= 2)
            return exportRunIndividualLayers(document, layers, chosenPath, error);
        // The compress option, not the file type, sets both extension and written type, which
        // keeps the two in step.
        const bool compress = options.svgCompress();
        return exportRunWrite(document, svgExportFilePath(chosenPath, compress),
                              compress ? FileTypeCode::CompressedSVG : FileTypeCode::SVG, error);
    }
    // A type code without a type name is refused before the writer is called.
    if (typeNameForFileType(type).isEmpty())
        return setFirstError(error, fileSaveError());
    return exportRunWrite(document, chosenPath, type, error);
}

std::int64_t tiffExportSizeEstimate(const CLVExport &options, CLVDocument &document, ExportCanvas *canvas)
{
    const CLVExportData data(options, document, canvas);
    Rect bounds;
    if (options.exportContents() == kExportRunFullDrawingArea) {
        bounds = data.expFullDrawingBounds();
    } else {
        const std::optional<ExportGraphicList> graphics = graphicsForExportContents(options.exportContents(), document, canvas);
        if (!graphics || graphics->empty())
            return 0;
        bounds = data.visibleBoundsForGraphics(*graphics);
        // Antialiasing widens the bounds by 2 on each side, 100 by 50 becoming 104 by 54. Empty
        // bounds are left alone, as growing them would hide them from the check for 0 below.
        if (options.antialias() && !bounds.isEmpty())
            bounds = Rect(bounds.origin.x - 2, bounds.origin.y - 2, bounds.size.width + 4, bounds.size.height + 4);
    }
    if (bounds.isEmpty())
        return 0;
    std::int64_t bitsPerPixel = 24;
    // The codes are those of tiffDataWithTiffColorSpace: 1 is RGB at the default 24 bits, 0 has
    // alpha as well, and 4 is CMYK with alpha, five components of 8 bits.
    switch (options.tiffColorSpace()) {
    case 0: case 2: case 3: case 10: case 11: case 12:
        bitsPerPixel = 32;
        break;
    case 4:
        bitsPerPixel = 40;
        break;
    case 5: case 6: case 7: case 8: case 9:
        bitsPerPixel = 8;
        break;
    default:
        break;
    }
    const double expand = options.expandFactor();
    const auto height = std::int64_t(std::trunc(bounds.size.height * expand));
    const auto width = std::int64_t(std::trunc(bounds.size.width * expand));
    // Each row is cut to whole bytes before multiplying. Bounds of 100.5 by 50.2 at factor 2 give
    // 201 by 100 pixels; at 24 bits a row is 603 bytes and the estimate 60,300.
    return height * ((width * bitsPerPixel) / 8);
}

} // namespace velloran
