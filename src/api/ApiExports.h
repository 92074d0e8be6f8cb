// Exports over the automation interface: the format names clients use, the resolution and render
// options read from the query, the bytes of a whole drawing, one printed page or one graphic, a
// file name safe to propose, and the download answer. The producers run on the main thread,
// inside a route's block; every export setting and selection they borrow is put back before they
// return, on every path.
#pragma once

#include "api/ApiRequest.h"
#include "model/archive/FileTypes.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVGraphic;

inline constexpr double kApiDefaultExportDPI = 144;

struct ApiExportSpec {
    FileTypeCode fileType = FileTypeCode::Unrecognized;
    QByteArray contentType;
    QString extension;
};
// "native", "svg", "pdf", "png" and "jpg" in any case; none for anything else.
[[nodiscard]] std::optional<ApiExportSpec> apiExportSpecForFormat(const QString &format);
// The refusal of any other format name.
[[nodiscard]] QString apiUnsupportedExportFormatMessage();

// "dpi" when it is a number from 36 to 600, else 144.
[[nodiscard]] double apiRenderDPIFromRequest(const ApiRequest &request);

// The bitmap background ("none" 0, "white" 2, "black" 3, "color" 4) and PNG alpha ("none" 0,
// "premultiplied" 3) the query asks for, any case; none when it asks for neither.
struct ApiRenderOptions {
    std::optional<std::int32_t> background;
    std::optional<std::int32_t> alpha;
};
[[nodiscard]] std::optional<ApiRenderOptions> apiRenderOptionsFromRequest(const ApiRequest &request);

// The whole drawing: native JSON (flat), SVG, PDF of every page, PNG or JPEG of the full drawing
// area at the resolution through the window's export settings. None when it cannot be made.
[[nodiscard]] std::optional<QByteArray> apiDrawingExportData(CLVDocument &document, FileTypeCode type, double dpi,
                                                             const std::optional<ApiRenderOptions> &options);
// One printed page (from 1): PDF, or PNG (transparent) and JPEG (on white) of the page at the
// resolution. None for other types and pages the drawing does not have.
[[nodiscard]] std::optional<QByteArray> apiDrawingPageExportData(CLVDocument &document, Index page, FileTypeCode type, double dpi);
// One graphic: PDF, its native JSON, or SVG, PNG and JPEG of it selected alone (the selection is
// put back). None without a canvas and export settings for the last three.
[[nodiscard]] std::optional<QByteArray> apiGraphicExportData(CLVGraphic &graphic, CLVDocument &document, FileTypeCode type,
                                                             double dpi, const std::optional<ApiRenderOptions> &options);

// The text with each of / \ : * ? " < > | and every control character (U+0000 to U+001F and
// U+007F) replaced by "_"; "untitled" for empty text.
[[nodiscard]] QString apiSafeFilenameComponent(const QString &text);
// Status 200 with the bytes and content type; with a file name, "Content-Disposition:
// attachment; filename="<ASCII form>"; filename*=UTF-8''<the name percent-encoded>". Never
// logged.
[[nodiscard]] ApiResponse apiResponseWithExportData(QByteArray data, const QByteArray &contentType, const QString &filename);

} // namespace velloran
