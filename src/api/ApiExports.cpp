/*
 * Turns a drawing, a page or a graphic into the bytes of a requested format, and wraps such bytes
 * in a download response. A format name is looked up in a table, and the file type found there
 * selects the branch in the export functions. SVG and most bitmaps come from the document's export
 * writer, which works from settings and a selection that belong to the open document; the
 * functions change these for one call and guards put them back. An empty optional from an export
 * function means failure, without a reason.
 */
#include "api/ApiExports.h"

#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/CLVExportData.h"
#include "foundation/JsonWriter.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/UndoManager.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QScopeGuard>
#include <QUrl>

#include <array>
#include <cmath>

namespace velloran {

namespace {

constexpr double kApiMinimumExportDPI = 36;
constexpr double kApiMaximumExportDPI = 600;
// A resolution divided by this becomes the scale factor: 144 dpi gives 2, and 36, the lowest
// accepted, gives 0.5.
constexpr double kApiPointsPerInch = 72;
constexpr int kApiJpegQuality = 90;

struct ApiExportFormatRow {
    const char *name;
    FileTypeCode fileType;
    const char *contentType;
    const char *extension;
};

// One row per accepted format name. The names are repeated in the text of
// apiUnsupportedExportFormatMessage, and a row with a new file type also needs a branch in
// apiDrawingExportData, whose default returns nothing.
constexpr std::array<ApiExportFormatRow, 5> kApiExportFormats{{
    {"native", FileTypeCode::NativeJSON, "application/json", "vlojson"},
    {"svg", FileTypeCode::SVG, "image/svg+xml", "svg"},
    {"pdf", FileTypeCode::PDF, "application/pdf", "pdf"},
    {"png", FileTypeCode::PNG, "image/png", "png"},
    {"jpg", FileTypeCode::JPEG, "image/jpeg", "jpg"},
}};

bool isBitmapType(FileTypeCode type)
{
    return type == FileTypeCode::PNG || type == FileTypeCode::JPEG;
}

// The window's export settings for the length of one export: what the export changes of them
// (contents when it names its own, expand factor, file type, and the render options for JPEG and
// PNG) is recorded first and put back when this leaves scope, whatever way the export ends.
class BorrowedExportSettings {
public:
    // The initializers record contents, expand factor and file type before the body changes them.
    // Contents and expand may be absent, and then the current values stay in force. Background is
    // read and written under the type of this export. Alpha applies to PNG alone, so alpha=none on
    // a jpg request changes nothing.
    BorrowedExportSettings(CLVExport &settings, FileTypeCode type, std::optional<std::int32_t> contents,
                           std::optional<double> expand, const std::optional<ApiRenderOptions> &options)
        : settings_(settings), type_(std::int32_t(type)), contents_(settings.exportContents()), expand_(settings.expandFactor()),
          fileType_(settings.exportFileType())
    {
        if (options && isBitmapType(type)) {
            if (options->background) {
                background_ = settings.exportBackgroundWithType(type_);
                settings.setExportBackground(*options->background, type_);
            }
            if (options->alpha && type == FileTypeCode::PNG) {
                alpha_ = settings.imageAlpha();
                settings.setImageAlpha(*options->alpha);
            }
        }
        if (contents)
            settings.setExportContents(*contents);
        if (expand)
            settings.setExpandFactor(*expand);
        settings.setExportFileType(type_);
    }
    // Background goes back under type_, the type it was borrowed for, not under the restored file
    // type. Background and alpha are written only if they were recorded; the other three are
    // written back even when unchanged.
    ~BorrowedExportSettings()
    {
        if (background_)
            settings_.setExportBackground(*background_, type_);
        if (alpha_)
            settings_.setImageAlpha(*alpha_);
        settings_.setExportContents(contents_);
        settings_.setExpandFactor(expand_);
        settings_.setExportFileType(fileType_);
    }
    BorrowedExportSettings(const BorrowedExportSettings &) = delete;
    BorrowedExportSettings &operator=(const BorrowedExportSettings &) = delete;

private:
    CLVExport &settings_;
    std::int32_t type_;
    std::int32_t contents_;
    double expand_;
    std::int32_t fileType_;
    std::optional<std::int32_t> background_;
    std::optional<std::int32_t> alpha_;
};

CLVExport *exportSettingsOf(DocumentExportWriter *writer)
{
    return writer ? writer->exportSettings() : nullptr;
}

std::optional<QByteArray> jsonOf(const PlistDictionary &dictionary)
{
    QByteArray data;
    data.reserve(qsizetype(kJSONBufferMinBytes));
    if (!jsonDataWithDictionary(dictionary, data))
        return std::nullopt;
    return data;
}

std::optional<QByteArray> nativeDrawingData(CLVDocument &document)
{
    // Written flat, whatever the drawing's own setting, so a client reads every attribute in
    // place; the setting is put back.
    const int serialization = document.documentSerialization();
    // The guard runs after the return expression has been evaluated, so the dictionary is built
    // and written as JSON while the flat setting still holds.
    const auto restore = qScopeGuard([&document, serialization] { document.setDocumentSerialization(serialization); });
    document.setDocumentSerialization(kDocumentSerializationFlat);
    return jsonOf(document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeJSON));
}

std::optional<QByteArray> encodeImage(const QImage &image, FileTypeCode type)
{
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, type == FileTypeCode::JPEG ? "jpeg" : "png");
    if (type == FileTypeCode::JPEG)
        writer.setQuality(kApiJpegQuality);
    // JPEG has no alpha channel, so the image is brought to a format without one; PNG keeps the
    // image's own format.
    const QImage encoded = type == FileTypeCode::JPEG ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!writer.write(encoded))
        return std::nullopt;
    return data;
}

// Works per UTF-16 unit, so "Büro" becomes "B_ro" and a character stored as a surrogate pair
// becomes two underscores. The later toLatin1 then meets nothing it cannot represent.
QString asciiFilename(const QString &name)
{
    QString ascii = name;
    for (QChar &c : ascii) {
        if (c.unicode() > 0x7E)
            c = QLatin1Char('_');
    }
    return ascii;
}

} // namespace

std::optional<ApiExportSpec> apiExportSpecForFormat(const QString &format)
{
    for (const ApiExportFormatRow &row : kApiExportFormats) {
        if (format.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return ApiExportSpec{row.fileType, QByteArray(row.contentType), QString::fromLatin1(row.extension)};
    }
    return std::nullopt;
}

QString apiUnsupportedExportFormatMessage()
{
    return QStringLiteral("Unsupported export format; expected one of: native, svg, pdf, png, jpg");
}

// A missing, unreadable or out-of-range value is not an error but gives kApiDefaultExportDPI: 36
// and 600 are accepted as they are, 30 and "abc" give the default. The finite test matters because
// NaN compares false with both limits and would otherwise get through.
double apiRenderDPIFromRequest(const ApiRequest &request)
{
    bool isNumber = false;
    const double dpi = request.query.value(QStringLiteral("dpi")).toDouble(&isNumber);
    if (!isNumber || !std::isfinite(dpi) || dpi < kApiMinimumExportDPI || dpi > kApiMaximumExportDPI)
        return kApiDefaultExportDPI;
    return dpi;
}

// An unknown word leaves its option unset without an error. With neither option set the result is
// empty, and the export uses the settings as they stand.
std::optional<ApiRenderOptions> apiRenderOptionsFromRequest(const ApiRequest &request)
{
    ApiRenderOptions options;
    const QString background = request.query.value(QStringLiteral("background")).toLower();
    if (background == QLatin1String("none"))
        options.background = std::int32_t(ExportBackground::NoWhite);
    else if (background == QLatin1String("white"))
        options.background = std::int32_t(ExportBackground::White);
    else if (background == QLatin1String("black"))
        options.background = std::int32_t(ExportBackground::Black);
    else if (background == QLatin1String("color"))
        options.background = std::int32_t(ExportBackground::Color);
    const QString alpha = request.query.value(QStringLiteral("alpha")).toLower();
    if (alpha == QLatin1String("none"))
        options.alpha = std::int32_t(ImageAlphaCode::None);
    else if (alpha == QLatin1String("premultiplied"))
        options.alpha = std::int32_t(ImageAlphaCode::PremultiplyLast);
    if (!options.background && !options.alpha)
        return std::nullopt;
    return options;
}

// The PNG and JPEG branch alone uses dpi and options; SVG, PDF and native data ignore them. SVG
// and bitmaps give nothing without the document's writer, while PDF and native data do not need
// it.
std::optional<QByteArray> apiDrawingExportData(CLVDocument &document, FileTypeCode type, double dpi,
                                               const std::optional<ApiRenderOptions> &options)
{
    DocumentExportWriter *writer = document.documentExportWriter();
    switch (type) {
    case FileTypeCode::SVG: {
        if (!writer)
            return std::nullopt;
        // The SVG writer takes the settings' file type for its own; the window's comes back.
        CLVExport *settings = exportSettingsOf(writer);
        const std::int32_t fileType = settings ? settings->exportFileType() : 0;
        const auto restore = qScopeGuard([settings, fileType] {
            if (settings)
                settings->setExportFileType(fileType);
        });
        // The text goes back to the caller, not into a file: no pictures are linked beside one.
        return writer->svgDataForDocument(document, QString());
    }
    case FileTypeCode::PDF: {
        CLVError error;
        return document.pdfDataMultiPagination(PdfPagination::SinglePage, &error);
    }
    case FileTypeCode::NativeJSON:
        return nativeDrawingData(document);
    case FileTypeCode::PNG:
    case FileTypeCode::JPEG: {
        if (!writer)
            return std::nullopt;
        CLVExport *settings = exportSettingsOf(writer);
        if (!settings)
            return writer->exportDataWithType(document, type, nullptr);
        // The drawing's own export contents decide the area, as they do for the window's Export,
        // the converter and the SVG route; the route gives only the resolution. A drawing with no
        // graphics has no graphics' bounds: the route answers its whole area then, blank, where
        // the window's Export has nothing to write.
        std::optional<std::int32_t> contents;
        if (settings->exportContents() != std::int32_t(ExportContents::FullDrawingArea)) {
            const std::optional<ExportGraphicList> graphics =
                graphicsForExportContents(settings->exportContents(), document, nullptr);
            if (!graphics || graphics->empty())
                contents = std::int32_t(ExportContents::FullDrawingArea);
        }
        // At 300 dpi the expand factor is 300 / 72, about 4.17. The guard needs a name: an unnamed
        // temporary would put the settings back before the writer runs.
        const BorrowedExportSettings borrowed(*settings, type, contents, dpi / kApiPointsPerInch, options);
        return writer->exportDataWithType(document, type, nullptr);
    }
    default:
        return std::nullopt;
    }
}

// The lower page limit is tested here, the upper one in drawingExportRoute, against the page grid.
// PDF ignores dpi; a bitmap page is drawn at dpi / 72 and encoded here, without the export writer
// or its settings.
std::optional<QByteArray> apiDrawingPageExportData(CLVDocument &document, Index page, FileTypeCode type, double dpi)
{
    if (page < 1 || !(type == FileTypeCode::PDF || isBitmapType(type)))
        return std::nullopt;
    if (type == FileTypeCode::PDF) {
        CLVError error;
        return document.pdfDataMultiPagination(PdfPagination::SinglePage, PdfPageRange{page, 1}, &error);
    }
    const std::optional<QImage> image = document.pageImage(page, dpi / kApiPointsPerInch, type == FileTypeCode::JPEG);
    if (!image)
        return std::nullopt;
    return encodeImage(*image, type);
}

// PDF and native JSON are made without touching the selection. SVG and bitmaps go through the
// writer, whose calls here take a document and no graphic, so the graphic becomes the sole
// selection and the contents setting becomes SelectedGraphics. That path needs a controller with a
// view, and a writer.
std::optional<QByteArray> apiGraphicExportData(CLVGraphic &graphic, CLVDocument &document, FileTypeCode type, double dpi,
                                               const std::optional<ApiRenderOptions> &options)
{
    if (type == FileTypeCode::PDF)
        return document.pdfDataWithGraphics({graphic.shared_from_this()});
    if (type == FileTypeCode::NativeJSON) {
        const PlistDictionary propertyList = graphic.propertyListRepresentation();
        return propertyList.isEmpty() ? std::nullopt : jsonOf(propertyList);
    }
    if (type != FileTypeCode::SVG && !isBitmapType(type))
        return std::nullopt;
    DocumentControllerHost *controller = document.graphicController();
    DocumentExportWriter *writer = document.documentExportWriter();
    if (!controller || !controller->graphicView() || !writer)
        return std::nullopt;

    // The graphic is exported as the selection alone; the user's selection comes back after,
    // and the history keeps no step of either change.
    UndoManager &undo = document.undoManager();
    // Registration goes off before the first selection change. The guards below unwind in reverse
    // order: settings first, then the selection, and registration last, so the reselecting is not
    // recorded either.
    undo.disableUndoRegistration();
    const auto registerAgain = qScopeGuard([&undo] { undo.enableUndoRegistration(); });
    // Shared pointers keep the old selection alive during the export. The vector is declared
    // before the guard that refers to it, so it outlives that guard.
    std::vector<std::shared_ptr<CLVGraphic>> kept;
    for (CLVGraphic *selected : controller->orderedSelectedGraphics()) {
        if (selected)
            kept.push_back(selected->shared_from_this());
    }
    const auto reselect = qScopeGuard([controller, &kept] {
        controller->clearSelection();
        if (!kept.empty())
            controller->selectGraphics(kept);
    });
    std::optional<BorrowedExportSettings> borrowed;
    if (CLVExport *settings = exportSettingsOf(writer)) {
        const std::optional<double> expand = isBitmapType(type) ? std::optional<double>(dpi / kApiPointsPerInch) : std::nullopt;
        borrowed.emplace(*settings, type, std::int32_t(ExportContents::SelectedGraphics), expand, options);
    }
    controller->clearSelection();
    controller->selectGraphics({graphic.shared_from_this()});
    if (type == FileTypeCode::SVG)
        return writer->svgDataForDocument(document, QString());
    return writer->exportDataWithType(document, type, nullptr);
}

// Replaces one character for one, so "A/B: 1" becomes "A_B_ 1", and a second pass over the result
// changes nothing. Letters outside ASCII are kept. Empty text becomes "untitled", so a name joined
// from parts has no blank part.
QString apiSafeFilenameComponent(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("untitled");
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    QString safe = text;
    for (QChar &c : safe) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || unsafe.contains(c))
            c = QLatin1Char('_');
    }
    return safe;
}

ApiResponse apiResponseWithExportData(QByteArray data, const QByteArray &contentType, const QString &filename)
{
    ApiResponse response;
    response.status = 200;
    response.contentType = contentType;
    response.body = std::move(data);
    if (!filename.isEmpty()) {
        // This pass covers the joined name whatever the caller did to its parts: a double quote
        // would end the quoted value below, and a line break would break up the header.
        const QString safe = apiSafeFilenameComponent(filename);
        // The name is sent twice, in plain ASCII for clients that do not read the encoded form.
        // "Büro.pdf" gives filename="B_ro.pdf" and then filename*=UTF-8''B%C3%BCro.pdf.
        QByteArray disposition = QByteArrayLiteral("attachment; filename=\"") + asciiFilename(safe).toLatin1() + '"';
        disposition += QByteArrayLiteral("; filename*=UTF-8''") + QUrl::toPercentEncoding(safe);
        response.headers.emplace_back(QByteArrayLiteral("Content-Disposition"), std::move(disposition));
    }
    return response;
}

} // namespace velloran
