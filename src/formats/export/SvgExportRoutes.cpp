/*
 * Turns a drawing that has no window into SVG. The export options are narrowed to the SVG writer's
 * own, a placeholder supplies layers, size and definitions, and the text goes piece by piece into
 * a sink. The dictionary and opened-document routes each build a placeholder and share one helper
 * that names failures; the in-memory routes collect the same text in a byte array sink. The file
 * route streams plain SVG straight into an atomic file, but holds compressed SVG in memory, since
 * the compressor takes the whole text at once.
 */
#include "formats/export/SvgExportRoutes.h"

#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/svg/CLVDocumentPlaceHolder.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/Gzip.h"
#include "model/layer/CLVLayer.h"
#include "platform/AtomicFile.h"
#include "platform/ByteSink.h"

namespace velloran {

SvgProfile svgProfileFromString(const QString &title)
{
    return SvgProfile(svgProfileFromTitle(title));
}

SvgFontMode svgFontModeFromString(const QString &title)
{
    return SvgFontMode(svgFontModeFromTitle(title, false));
}

SvgGlyphSet svgGlyphSetFromString(const QString &title)
{
    return SvgGlyphSet(svgGlyphSetFromTitle(title, false));
}

// The three codes are cast straight to the SVG enums, so both sides must keep the same numbering.
// The pixel scale is handed in because it is not read from the export options.
SvgExportOptions svgExportOptionsFromExport(const CLVExport &options, double pixelScale)
{
    SvgExportOptions svg;
    svg.tidyFormatting = options.tidyFormatting();
    svg.embedImages = options.svgEmbedImages();
    svg.domIds = options.svgDOMIds();
    svg.overwriteImages = options.svgOverwriteImages();
    svg.pngInterlace = options.pngInterlace();
    svg.profile = SvgProfile(options.svgProfile());
    svg.glyphs = SvgGlyphSet(options.svgGlyphs());
    svg.fontMode = SvgFontMode(options.svgFont());
    svg.pixelScale = pixelScale;
    return svg;
}

void loadSVGExportDefaults(const PlistDictionary &applicationStates)
{
    // The stored export parameters read as the export options read them, over the factory values.
    CLVExport options;
    // When nothing is stored, or something other than a dictionary, the options keep their factory
    // values.
    const PlistValue &stored = applicationStates.value(QStringLiteral("ExportParameters.Calvorn"));
    if (stored.isDictionary())
        options.loadPropertyListRepresentation(stored.toDictionary());
    const PlistValue &pixelSize = applicationStates.value(QStringLiteral("SVGPixelSize"));
    // Stored by name ("90 Pixels Per Inch"): its leading number decides.
    const QString pixels = pixelSize.isString() ? pixelSize.toString().trimmed().section(QLatin1Char(' '), 0, 0) : QString();
    // Points per SVG pixel, at 72 points to the inch: 72 / 90 = 0.8 and 72 / 96 = 0.75. A missing,
    // non-text or other value, "72" included, stays at 1.
    double pixelScale = 1;
    if (pixels == QLatin1String("90"))
        pixelScale = 0.8;
    else if (pixels == QLatin1String("96"))
        pixelScale = 0.75;
    // Replaces the shared options whole, so nothing from an earlier call survives a second one.
    svgExportOptions() = svgExportOptionsFromExport(options, pixelScale);
}

// Gathers what the SVG writer needs from the placeholder, settles the area and the settings
// separately, then writes. The area comes from the stored settings laid over the application's,
// even when the drawing stored none; the SVG settings in that case are the conversion's.
bool writeSvgForPlaceHolder(CLVDocumentPlaceHolder &placeHolder, const SvgExportOptions &conversionOptions,
                            const CLVExport *applicationOptions, const QString &destinationPath, ByteSink &sink)
{
    SvgDrawingSource source;
    placeHolder.loadVisibleLayers(&source.visibleLayers);
    source.documentSize = placeHolder.documentSize();
    source.canvasMargin = placeHolder.canvasMargin();
    // These three callbacks hold the placeholder by reference, and the layers above are plain
    // pointers, so the source must not be used once the placeholder is gone.
    source.definitions = [&placeHolder]() -> CLVXMLElement & { return placeHolder.getSVGDefs(); };
    source.madeDefinitions = [&placeHolder] { return placeHolder.svgDefs(); };
    source.dropDefinitions = [&placeHolder] { placeHolder.setSVGDefs(nullptr); };
    source.destinationPath = destinationPath;
    // The drawing's own export options choose the area, as for its PNG and PDF and in its
    // window. Individual layers are one file each in a window; a conversion writes one file, so
    // it takes the whole drawing area then.
    const std::optional<PlistDictionary> &stored = placeHolder.storedExportSettings();
    const CLVExport drawing = drawingExportOptions(applicationOptions, stored);
    std::int32_t contents = drawing.exportContents();
    if (contents == std::int32_t(ExportContents::IndividualLayers))
        contents = std::int32_t(ExportContents::FullDrawingArea);
    // Only these two contents fill source.graphics: one flat list, layer after layer in the order
    // of visibleLayers, without the guides layers. With other contents it is left as constructed.
    if (contents == std::int32_t(ExportContents::SelectedGraphics) || contents == std::int32_t(ExportContents::JustGraphics)) {
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        for (CLVLayer *layer : source.visibleLayers) {
            if (layer->isGuidesLayer())
                continue;
            // The list holds shared pointers, so the graphics stay alive until the source is
            // destroyed, after the writing.
            const std::vector<std::shared_ptr<CLVGraphic>> shown = layer->layerGraphicsRespectingHideDimensions();
            graphics.insert(graphics.end(), shown.begin(), shown.end());
        }
        source.graphics = std::move(graphics);
    }
    // The SVG settings are the drawing's too when it stored some; otherwise the conversion's.
    const SvgExportOptions options = stored ? svgExportOptionsFromExport(drawing, conversionOptions.pixelScale) : conversionOptions;
    // The pixel scale is the conversion's whichever settings won. The contents passed are the
    // adjusted ones, so individual layers never reach the writer from here.
    const bool written = writeSvgForDrawing(source, options, contents, sink);
    // Runs after a failed write too, which is why the result is held in a variable instead of
    // being returned directly.
    placeHolder.setSVGDefs(nullptr);
    return written;
}

std::optional<QByteArray> svgDataForPlaceHolder(CLVDocumentPlaceHolder &placeHolder, const SvgExportOptions &conversionOptions,
                                                const CLVExport *applicationOptions, const QString &destinationPath)
{
    ByteArraySink sink;
    // On failure the sink may already hold the start of the text; it is dropped with the sink, so
    // a caller gets the whole SVG or none.
    if (!writeSvgForPlaceHolder(placeHolder, conversionOptions, applicationOptions, destinationPath, sink))
        return std::nullopt;
    return sink.takeBytes();
}

namespace {

// The place holder's SVG into the sink; a failure the drawing caused is named in *error, while a
// sink that refused its bytes (a full disk) is its owner's to report.
bool writeSvgNamingItsFailure(CLVDocumentPlaceHolder &placeHolder, const SvgExportOptions &conversionOptions,
                              const CLVExport *applicationOptions, const QString &destinationPath, ByteSink &sink,
                              CLVError *error)
{
    const bool written = writeSvgForPlaceHolder(placeHolder, conversionOptions, applicationOptions, destinationPath, sink);
    // The sink is asked because the writer answers false for both kinds of failure.
    if (!written && !sink.failed())
        setFirstError(error, drawingDataPreparationError());
    return written;
}

} // namespace

bool writeSVGForDocumentDictionary(const PlistDictionary &documentDictionary, const std::optional<QString> &configurationName,
                                   const SvgExportOptions &conversionOptions, const CLVExport *applicationOptions,
                                   const QString &destinationPath, ByteSink &sink, CLVError *error)
{
    CLVDocumentPlaceHolder placeHolder(documentDictionary, configurationName);
    return writeSvgNamingItsFailure(placeHolder, conversionOptions, applicationOptions, destinationPath, sink, error);
}

bool writeSVGForOpenedDocument(CLVDocument &document, const std::optional<QString> &configurationName,
                               const SvgExportOptions &conversionOptions, const CLVExport *applicationOptions,
                               const QString &destinationPath, ByteSink &sink, CLVError *error)
{
    CLVDocumentPlaceHolder placeHolder(document, configurationName);
    return writeSvgNamingItsFailure(placeHolder, conversionOptions, applicationOptions, destinationPath, sink, error);
}

std::optional<QByteArray> dataWriteSVG(const PlistDictionary &documentDictionary, const std::optional<QString> &configurationName,
                                       const SvgExportOptions &conversionOptions, const CLVExport *applicationOptions,
                                       const QString &destinationPath, CLVError *error)
{
    ByteArraySink sink;
    if (!writeSVGForDocumentDictionary(documentDictionary, configurationName, conversionOptions, applicationOptions,
                                       destinationPath, sink, error))
        return std::nullopt;
    return sink.takeBytes();
}

// Plain and compressed SVG take separate routes, but both leave the file at the path untouched
// until the new content is complete.
bool writeSVGFileForDocumentDictionary(const QString &path, std::int32_t fileType, const PlistDictionary &documentDictionary,
                                       const std::optional<QString> &configurationName,
                                       const SvgExportOptions &conversionOptions, const CLVExport *applicationOptions,
                                       CLVError *error, const SvgCompressor &compressor)
{
    if (fileType != kCompressedSvgFileType) {
        // Written into the file as it is made; without a commit the old file stays as it was.
        AtomicFile file(path);
        if (!file.open()) {
            setFirstError(error, fileSaveError());
            return false;
        }
        // If the file refused a piece, the error is still unnamed and becomes a save error here.
        // Otherwise the drawing failed and the helper has already named it.
        if (!writeSVGForDocumentDictionary(documentDictionary, configurationName, conversionOptions, applicationOptions,
                                           path, file, error))
            return file.failed() ? setFirstError(error, fileSaveError()) : false;
        // Only this step puts the new file in place, and it can fail even after every piece was
        // accepted.
        if (!file.commit()) {
            setFirstError(error, fileSaveError());
            return false;
        }
        return true;
    }
    std::optional<QByteArray> data =
        dataWriteSVG(documentDictionary, configurationName, conversionOptions, applicationOptions, path, error);
    if (!data)
        return false;
    // A default-constructed compressor tests false, which selects gzip.
    data = compressor ? compressor(*data) : gzipData(*data);
    // Even empty input gives a gzip stream with a header and trailer, so an empty result can only
    // mean failure.
    if (data->isEmpty()) {
        setFirstError(error, drawingDataPreparationError());
        return false;
    }
    // Reached only with compressed data in hand, so a failure in making or compressing the SVG
    // never touches the old file.
    if (!writeFileAtomically(path, *data)) {
        setFirstError(error, fileSaveError());
        return false;
    }
    return true;
}

} // namespace velloran
