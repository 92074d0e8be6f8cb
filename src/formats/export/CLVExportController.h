// The export controller of a drawing: the document writer's route to every export type but SVG.
// A drawing window holds one with its own copy of the application-wide export options and its
// canvas (the window's export member, ui/window/WindowExportMember); a drawing without a window
// (the converter) is written by one that has no canvas and exports each drawing under the
// application-wide options with the drawing's own stored settings over them, as its window would.
// It makes a CLVExportData for each export, with the options' file type set to the one asked;
// SVG goes to the SVG document writer (formats/svg/SvgDocumentWriter.h).
#pragma once

#include "formats/FormatServices.h"
#include "formats/export/CLVExport.h"
#include "model/document/FileTypeWriting.h"

#include <memory>
#include <optional>

namespace velloran {

class ExportCanvas;

// The export options of a drawing without a window, as its window would hold them: the
// application-wide options (FormatServices::applicationExportOptions; factory ones without them)
// with what the drawing stored for its window ("CLVExportDoc") laid over them. So one drawing
// exports the same area by every route.
[[nodiscard]] CLVExport drawingExportOptions(const CLVExport *application, const std::optional<PlistDictionary> &storedSettings);
// What the document stored for its window; none when it stored nothing.
[[nodiscard]] std::optional<PlistDictionary> storedDrawingExportSettings(const CLVDocument &document);

class CLVExportController final : public DocumentExportWriter {
public:
    // Works on the services' application-wide options, or on factory ones without them. The
    // services (not owned) beep for an export that cannot be made and record the options an
    // export used; they must outlive the controller.
    explicit CLVExportController(const FormatServices &services);
    // Works on its own copy of the options, with the canvas that shows the drawing (not owned;
    // it must outlive the controller or be taken away with setExportCanvas).
    CLVExportController(const FormatServices &services, const CLVExport &options, ExportCanvas *canvas);
    ~CLVExportController() override;

    // The options exports use: the window's own, or the application-wide ones. A controller
    // without a window of its own exports each drawing under drawingExportOptions of it.
    [[nodiscard]] CLVExport &clvExport();
    [[nodiscard]] const FormatServices &formatServices() const { return *services_; }
    void setExportCanvas(ExportCanvas *canvas) { canvas_ = canvas; }

    // The SVG text under the options' SVG settings and export contents, for the file at
    // destinationPath.
    [[nodiscard]] std::optional<QByteArray> svgDataForDocument(CLVDocument &document, const QString &destinationPath) override;
    // PDF, TIFF, JPEG, PNG, GIF, BMP, CSV and DXF under the options; none (with the services'
    // beep) otherwise. A DXF file that cannot be made leaves the DXF writer's reason in *error.
    [[nodiscard]] std::optional<QByteArray> exportDataWithType(CLVDocument &document, FileTypeCode type,
                                                              CLVError *error) override;
    // DXF files are written as they are made.
    [[nodiscard]] bool streamsExportType(FileTypeCode type) const override { return type == FileTypeCode::DXF; }
    // The DXF file of exportDataWithType written into the sink as it is made; false (with the
    // beep, the DXF writer's reason in *error unless the sink refused the bytes) for any other
    // type or a file that cannot be made.
    bool writeExportWithType(CLVDocument &document, FileTypeCode type, ByteSink &sink, CLVError *error) override;
    // The presentation package of the export contents under the Keynote options; none when the
    // prototype presentation or a theme picture cannot be read.
    [[nodiscard]] std::optional<FileWrapper> keynoteFileWrapper(CLVDocument &document) override;
    [[nodiscard]] CLVExport *exportSettings() override { return &clvExport(); }

    // The types exportDataWithType makes.
    [[nodiscard]] static std::vector<FileTypeCode> exportDataTypes();

private:
    // The options one export of the drawing runs under, kept in `drawing` when they are made for it.
    [[nodiscard]] CLVExport &optionsForDocument(const CLVDocument &document, std::optional<CLVExport> &drawing);

    // The beep of an export that made nothing.
    void beep() const;

    const FormatServices *services_;
    std::unique_ptr<CLVExport> ownOptions_;
    bool followsApplication_ = false;
    ExportCanvas *canvas_ = nullptr;
};

} // namespace velloran
