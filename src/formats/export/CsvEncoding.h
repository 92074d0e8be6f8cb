// The text encodings of the CSV export, by the options' encoding codes: Unicode (UTF8) through
// Qt, the others (Western ASCII, Japanese, Windows Latin 1 and 2, Mac OS Roman) through iconv.
// Strict: a character the encoding cannot hold gives no data rather than a lossy file.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

[[nodiscard]] std::optional<QByteArray> csvEncodedText(const QString &text, std::uint64_t encoding);

} // namespace velloran
