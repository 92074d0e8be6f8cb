// The image source of the image routes, read on the server's thread before anything else:
//   "imageBase64": the bytes in Base64 (characters outside the alphabet ignored; an empty text
//   counts as absent), else "path": a regular file of at most the body limit (a leading "~" is the
//   home folder), read whole; and "quality": "screen" 72, "print" 300, anything else 144 dpi.
#pragma once

#include "api/ApiRequest.h"

#include <QJsonObject>

#include <optional>

namespace velloran {

struct ApiContext;

// The Base64 text decoded, characters outside the alphabet skipped; none when what is left does
// not decode (a dangling character) or decodes to nothing.
[[nodiscard]] std::optional<QByteArray> apiDecodeLenientBase64(const QString &text);

// The bytes, or none with the answer in *failure: 400 "\"imageBase64\" is not valid Base64", 404
// "No readable file at \"path\"" (with the expanded path), 422 for a path that is no regular file
// or is larger than the body limit, and 400 "Provide \"imageBase64\" or \"path\"".
[[nodiscard]] std::optional<QByteArray> apiImageSourceData(const QJsonObject &body, const ApiContext &context,
                                                          ApiResponse *failure);
[[nodiscard]] double apiImageTargetDPI(const QJsonObject &body);

} // namespace velloran
