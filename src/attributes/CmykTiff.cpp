#include "attributes/CmykTiff.h"

#include "attributes/images/BitmapTiffWriter.h"

namespace velloran {

std::optional<QByteArray> cmykTiffData(const CmykBitmap &bitmap)
{
    if (bitmap.width() == 0)
        return std::nullopt;
    const std::optional<BitmapImageRep> samples =
        BitmapImageRep::make(bitmap.width(), bitmap.height(), bitmap.hasAlpha() ? BitmapLayout::CMYKA40 : BitmapLayout::CMYK32,
                             8, bitmap.bytesPerRow(), bitmap.samples(), BitmapColorTag::DeviceCMYK);
    if (!samples)
        return std::nullopt;
    // Tiles carry no profile: every drawing holding one would grow by the CMYK profile's tables.
    QByteArray data = tiffDataWithBitmapRep(*samples, QByteArray(), bitmap.hasAlpha(), 1.0);
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

} // namespace velloran
