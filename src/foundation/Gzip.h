// gzip compression of data (documents written compressed, compressed SVG) and its inverse.
#pragma once

#include "platform/Types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace velloran {

// The gzip form of the bytes; empty for empty input (or when zlib cannot start). Any input,
// however short or incompressible, compresses.
[[nodiscard]] QByteArray gzipData(QByteArrayView data);

inline constexpr Index kNoGunzipLimit = -1;

// The inflated bytes of gzip data (one or more concatenated members). Truncated or corrupt data,
// trailing bytes that are no gzip member, and output beyond maxSize (a negative maxSize sets no
// limit) answer nothing, with the reason in *error; *beyondLimit tells the last case from the
// others. With a limit the output is reserved once at that size, so that inflating never holds
// an old and a new buffer at once; the pages of it never written are never touched. Throws
// std::bad_alloc when that much cannot be reserved.
[[nodiscard]] std::optional<QByteArray> gunzipData(QByteArrayView data, Index maxSize = kNoGunzipLimit,
                                                   QString *error = nullptr, bool *beyondLimit = nullptr);

} // namespace velloran
