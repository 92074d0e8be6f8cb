// The responses every route answers with: JSON bodies, JSON error bodies {"error", "path"}, the
// locked body of status 423 and the HTML error pages of 401, 404 and 500.
#pragma once

#include "api/ApiRequest.h"
#include "platform/PropertyList.h"

namespace velloran {

class ApiWireLog;
class CLVGraphic;

// Bodies and answers are logged cut to this many UTF-16 units, followed by kApiWireLogCut.
inline constexpr qsizetype kApiWireLogTextLimit = 4000;
extern const char16_t kApiWireLogCut[];
// The text cut as the wire log cuts it.
[[nodiscard]] QString apiWireLogText(const QString &text);

// A dictionary or array as compact JSON, status 200, "application/json", logged as "<-- " and
// the text. A dictionary holding what JSON cannot carry (binary data, dates) is written by the
// program's own JSON writer instead (data as base64 objects) and logged with its byte count.
// Anything else, or a writer failure, answers the 500 page "Failed to serialize JSON response".
[[nodiscard]] ApiResponse apiJsonResponse(const PlistValue &object, ApiWireLog *log);
// {"error": message, "path": path}, each member only when given, with the status.
[[nodiscard]] ApiResponse apiJsonErrorResponse(int status, const QString &message, const QString &path, ApiWireLog *log);
// The HTML error page: title "HTTP Error <status>", heading the title, ": " and the escaped message.
[[nodiscard]] ApiResponse apiPlainErrorResponse(int status, const QString &message);
// 401 "Missing or invalid bearer token" with WWW-Authenticate: Bearer realm="Velloran".
[[nodiscard]] ApiResponse apiUnauthorizedResponse();
// 423 {"error": reason + ". Retry with ?force=true to override.", "locks": the graphic's locks}.
[[nodiscard]] ApiResponse apiLockedResponse(const CLVGraphic *graphic, const QString &reason, ApiWireLog *log);

} // namespace velloran
