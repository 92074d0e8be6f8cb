// CMYK tiles in TIFF data, through libtiff (Qt's TIFF plug-in turns CMYK into RGB on reading).
// The reader answers whether the data is a CMYK TIFF at all, so callers hand every other image
// to the Qt decoders; a CMYK TIFF that cannot be read (damaged, hostile, an unsupported layout)
// is an error, never a crash.
#pragma once

#include "attributes/CmykBitmap.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace velloran {

class DrawingReadBudget;

// Not TIFF data, or TIFF in another colour model.
struct NotCmykTiff {};
// A CMYK TIFF that could not be read, with why.
struct CmykTiffError {
    QString message;
};
using CmykTiffReadResult = std::variant<NotCmykTiff, CmykBitmap, CmykTiffError>;

// Reads the first picture of TIFF data holding separated (CMYK) samples, 8 bits each, 4 samples
// or 5 with alpha (the fifth an extra sample), in strips of packed samples, no wider or higher
// than maxSide. With a budget, the decoded bytes are taken from it first.
[[nodiscard]] CmykTiffReadResult readCmykTiff(const QByteArray &data, int maxSide, DrawingReadBudget *budget = nullptr);
// The tile through the one TIFF writer (images/BitmapTiffWriter.h): CMYK at 72 dots per inch,
// no profile, alpha as an unassociated extra sample; none when libtiff fails.
[[nodiscard]] std::optional<QByteArray> cmykTiffData(const CmykBitmap &bitmap);

} // namespace velloran
