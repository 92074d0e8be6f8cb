// How the plug-in programs (thumbnailer, preview page, search metadata) read a drawing or library
// file: whole, once, and never when it is too short to be one or larger than the document readers
// take, so that a huge file is refused rather than read into memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

// The deepest nesting of groups (and of library elements) that the plug-ins walk; what lies
// deeper is neither read nor counted, and what was read before stands.
inline constexpr int kPluginMaximumNestingDepth = 256;

// The file's bytes, or none when it cannot be read, holds fewer than minimumBytes, or more than
// the document readers' own cap (maximumDocumentFileBytes); *reason says why.
[[nodiscard]] std::optional<QByteArray> readPluginFileBytes(const QString &path, std::int64_t minimumBytes,
                                                             QString *reason = nullptr);

} // namespace velloran
