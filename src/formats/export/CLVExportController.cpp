/*
 * Runs one export of a drawing from choice of options to finished bytes. Each export method first
 * picks the options object through optionsForDocument, then stamps the requested file type into
 * it, and only then hands it to the code that makes the output. A controller that follows the
 * application works on a temporary merged copy, while one with its own options changes those in
 * place, so the last file type asked for stays in them. The results are a byte array, bytes
 * written into a sink, or a Keynote package.
 */
#include "formats/export/CLVExportController.h"

#include "formats/export/CLVExportData.h"
#include "formats/keynote/KeynoteImages.h"
#include "formats/keynote/KeynotePackage.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/export/SvgExportRoutes.h"
#include "formats/svg/SvgExportOptions.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "platform/ByteSink.h"

namespace velloran {

// Works on a copy, so loading the drawing's settings leaves the application's object untouched.
// The stored settings go in last and therefore win where both give a value.
CLVExport drawingExportOptions(const CLVExport *application, const std::optional<PlistDictionary> &storedSettings)
{
    CLVExport options = application ? *application : CLVExport();
    if (storedSettings)
        options.loadPropertyListRepresentation(*storedSettings);
    return options;
}

std::optional<PlistDictionary> storedDrawingExportSettings(const CLVDocument &document)
{
    const PlistValue &stored = document.storedDocumentValue(QString::fromLatin1(kExportDocKey));
    // A stored value of another kind counts as nothing stored, so the drawing then exports under
    // the application-wide options alone.
    if (!stored.isDictionary())
        return std::nullopt;
    return stored.toDictionary();
}

// The factory options made here are what clvExport falls back on when the services supply no
// application-wide ones.
CLVExportController::CLVExportController(const FormatServices &services)
    : services_(&services), ownOptions_(std::make_unique<CLVExport>()), followsApplication_(true)
{
}

CLVExportController::CLVExportController(const FormatServices &services, const CLVExport &options, ExportCanvas *canvas)
    : services_(&services), ownOptions_(std::make_unique<CLVExport>(options)), canvas_(canvas)
{
}

void CLVExportController::beep() const
{
    if (services_->beep)
        services_->beep();
}

CLVExportController::~CLVExportController() = default;

// A following controller returns the live application object, so a change made through this
// reference is application-wide, unlike one made through optionsForDocument.
CLVExport &CLVExportController::clvExport()
{
    if (followsApplication_) {
        if (CLVExport *application = services_->applicationExportOptions)
            return *application;
    }
    return *ownOptions_;
}

// The returned reference may point into the caller's `drawing`, which must therefore outlive every
// use of the options. With own options, `drawing` stays empty.
CLVExport &CLVExportController::optionsForDocument(const CLVDocument &document, std::optional<CLVExport> &drawing)
{
    if (!followsApplication_)
        return *ownOptions_;
    // Built afresh for every export, so that the application-wide options are never changed by
    // one and one drawing's settings never reach another.
    drawing.emplace(drawingExportOptions(services_->applicationExportOptions, storedDrawingExportSettings(document)));
    return *drawing;
}

std::optional<QByteArray> CLVExportController::svgDataForDocument(CLVDocument &document, const QString &destinationPath)
{
    std::optional<CLVExport> drawing;
    CLVExport &options = optionsForDocument(document, drawing);
    options.setExportFileType(std::int32_t(FileTypeCode::SVG));
    const std::int32_t contents = options.exportContents();
    std::optional<ExportGraphicList> graphics;
    // Contents 0 gives the canvas's selection, or the visible layers' graphics when nothing is
    // selected or there is no canvas; 1 always gives the latter. For other values the writer
    // receives no list, only the number.
    if (contents == 0 || contents == 1)
        graphics = graphicsForExportContents(contents, document, canvas_);
    // The points per SVG pixel are the application's preference, kept with the SVG options.
    return velloran::svgDataForDocument(document, svgExportOptionsFromExport(options, svgExportOptions().pixelScale),
                                        contents, std::move(graphics), destinationPath);
}

std::optional<QByteArray> CLVExportController::exportDataWithType(CLVDocument &document, FileTypeCode type,
                                                                  CLVError *error)
{
    std::optional<CLVExport> drawing;
    CLVExport &options = optionsForDocument(document, drawing);
    // The backgrounds and the dispatch follow the type asked for.
    options.setExportFileType(std::int32_t(type));
    CLVExportData data(options, document, canvas_);
    if (type == FileTypeCode::DXF && services_->dxfFonts)
        data.setDXFFontServices(services_->dxfFonts());
    std::optional<QByteArray> made = data.exportDataWithType(type);
    if (!made) {
        beep();
        // A type with no case in CLVExportData, such as SVG, ends here with a beep and no reason,
        // as neither error is set by it.
        if (!data.dxfExportError().isNull())
            setFirstError(error, data.dxfExportError());
        if (!data.pictureError().isNull())
            setFirstError(error, data.pictureError());
    }
    return made;
}

bool CLVExportController::writeExportWithType(CLVDocument &document, FileTypeCode type, ByteSink &sink, CLVError *error)
{
    // Turned away before the sink is touched, with *error left as it was.
    if (!streamsExportType(type)) {
        beep();
        return false;
    }
    std::optional<CLVExport> drawing;
    CLVExport &options = optionsForDocument(document, drawing);
    options.setExportFileType(std::int32_t(type));
    CLVExportData data(options, document, canvas_);
    if (services_->dxfFonts)
        data.setDXFFontServices(services_->dxfFonts());
    const std::optional<std::uint64_t> written = data.dxfExportTo(sink);
    // A count of 0 is a failure just like no count at all: both go on to the beep and false.
    if (written && *written > 0)
        return true;
    beep();
    // A refused write is the file's failure, which the save names; anything else is the writer's.
    if (!sink.failed() && !data.dxfExportError().isNull())
        setFirstError(error, data.dxfExportError());
    return false;
}

std::optional<FileWrapper> CLVExportController::keynoteFileWrapper(CLVDocument &document)
{
    std::optional<CLVExport> drawing;
    CLVExport &options = optionsForDocument(document, drawing);
    options.setExportFileType(std::int32_t(FileTypeCode::Keynote));
    CLVExportData data(options, document, canvas_);
    const std::optional<QByteArray> presentation = data.exportDataWithType(FileTypeCode::Keynote);
    if (!presentation) {
        beep();
        return std::nullopt;
    }
    // The pictures come from the same data object that made the presentation, so it has to live
    // until the package is built.
    return keynotePackage(*presentation, data.keynoteImages(), keynoteResourcesPath());
}

// SVG and Keynote are left out because they have methods of their own, svgDataForDocument and
// keynoteFileWrapper.
std::vector<FileTypeCode> CLVExportController::exportDataTypes()
{
    return {FileTypeCode::PDF, FileTypeCode::TIFF, FileTypeCode::JPEG, FileTypeCode::PNG, FileTypeCode::GIF, FileTypeCode::BMP,
            FileTypeCode::CSV, FileTypeCode::DXF};
}

} // namespace velloran
