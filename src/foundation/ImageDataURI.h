// Images embedded as "data:" URIs, as SVG export writes them and SVG import reads them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringView>

namespace velloran {

// "data:image/<type>;base64," followed by the standard base64 of the bytes in lines of 76
// characters, each complete line ending in a line feed. Empty for empty bytes.
[[nodiscard]] QByteArray base64EncodeWithImageData(const QByteArray &imageBytes, const QString &imageType);

// The image of a "data:image/...;base64,..." text: at least 16 characters, the prefix exactly in
// lower case, the payload in the standard alphabet. A null image for anything else or for bytes
// that are no image. scratch is reused between calls to spare allocations.
[[nodiscard]] QImage base64Image(QStringView text, QByteArray &scratch);

} // namespace velloran
