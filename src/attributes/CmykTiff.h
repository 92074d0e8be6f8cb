// CMYK tiles written as TIFF data through libtiff, with their inks (Qt's TIFF plug-in writes no
// CMYK). They are read back by the image decoder (attributes/images/ImageDecoding.h).
#pragma once

#include "attributes/CmykBitmap.h"

#include <QByteArray>

#include <optional>

namespace velloran {

// The tile as an LZW-compressed CMYK TIFF at 72 dots per inch, alpha as an unassociated extra
// sample; none when libtiff fails.
[[nodiscard]] std::optional<QByteArray> cmykTiffData(const CmykBitmap &bitmap);

} // namespace velloran
