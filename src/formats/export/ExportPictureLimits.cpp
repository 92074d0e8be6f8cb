/*
 * Measures a picture's pixel size against the format's side limit and a pixel total shared by all
 * formats.
 */
#include "formats/export/ExportPictureLimits.h"

#include "foundation/ErrorCatalogue.h"

namespace velloran {

double exportLargestPictureSide(ExportPictureFormat format)
{
    switch (format) {
    case ExportPictureFormat::Jpeg:
        return 65500;
    case ExportPictureFormat::Gif:
        return 65535;
    case ExportPictureFormat::Png:
    case ExportPictureFormat::Tiff:
    case ExportPictureFormat::Bmp:
        break;
    }
    return 2147483647.0;
}

std::optional<CLVError> exportPictureTooLarge(double wide, double high, ExportPictureFormat format)
{
    const double side = exportLargestPictureSide(format);
    // Limits are inclusive: 16,384 by 16,384 is exactly 2^28 and passes. A NaN size fails the
    // comparisons and gets the error.
    if (wide <= side && high <= side && wide * high <= kExportLargestPicturePixels)
        return std::nullopt;
    return pictureTooLargeError(wide, high, side, kExportLargestPicturePixels);
}

} // namespace velloran
