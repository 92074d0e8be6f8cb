// How large a picture each bitmap export draws. In all, at most 2^28 pixels (a gigabyte at
// 8 bits a component, two at 16), whatever the format; a side as long as the format's file can
// hold, since a picture past 32,767 pixels a side is drawn in tiles (platform/
// TiledPictureDrawing.h): PNG and TIFF 2^31 - 1 (their 31- and 32-bit sizes; libpng's own guard
// of a million is lifted for what we write), BMP 2^31 - 1 (its signed 32-bit size), JPEG 65,500
// (libjpeg's largest) and GIF 65,535 (its 16-bit screen and image sizes). In practice a side is
// held by the total for every format but JPEG and GIF.
#pragma once

#include <optional>

namespace velloran {

class CLVError;

enum class ExportPictureFormat { Png, Tiff, Jpeg, Gif, Bmp };

inline constexpr double kExportLargestPicturePixels = 268435456.0;  // 2^28

[[nodiscard]] double exportLargestPictureSide(ExportPictureFormat format);

// The error that tells the user the picture's size and the format's limits, for a picture of
// this many pixels across and down past them; none for one within them.
[[nodiscard]] std::optional<CLVError> exportPictureTooLarge(double wide, double high, ExportPictureFormat format);

} // namespace velloran
