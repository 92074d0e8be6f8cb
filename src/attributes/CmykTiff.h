// CMYK tiles written as TIFF data with their inks, through the one TIFF writer
// (images/BitmapTiffWriter.h). They are read back by the image decoder (images/ImageDecoding.h).
#pragma once

#include "attributes/CmykBitmap.h"

#include <QByteArray>

#include <optional>

namespace velloran {

// The tile as a CMYK TIFF at 72 dots per inch without a profile, alpha as an unassociated extra
// sample; none when libtiff fails.
[[nodiscard]] std::optional<QByteArray> cmykTiffData(const CmykBitmap &bitmap);

} // namespace velloran
