// Pictures from encoded bytes (PNG, JPEG, TIFF, GIF, BMP and whatever else Qt's image plug-ins
// read), upright: the orientation that TIFF and JPEG files record is applied with the flip codes
// rather than left to the reader, so that every orientation, 1 to 8, ends the same way on every
// route. The flip codes are the graphics' own: 1 across, 2 up and down, 3 a quarter turn
// clockwise, 4 a quarter turn anticlockwise, 5 both axes; the quarter turns exchange width and
// height.
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>
#include <vector>

namespace velloran {

// Encoded pictures larger than this are refused unread, and a decoder may allocate at most
// kImageAllocationLimitMegabytes for one picture: a small file must not claim gigabytes.
inline constexpr qsizetype kImageMaximumEncodedBytes = qsizetype(256) * 1024 * 1024;
inline constexpr int kImageAllocationLimitMegabytes = 1024;

// The picture flipped or turned; the picture itself for a null picture or an unknown code.
[[nodiscard]] QImage flippedImage(const QImage &image, int flipCode);
// The flip codes, in order, that bring a picture stored with that orientation upright; values
// outside 1 to 8 count as 1.
[[nodiscard]] std::vector<int> flipCodesForOrientation(int orientation);
// The first picture of the bytes, upright; none when they hold no picture the reader decodes or
// are past the limits above.
[[nodiscard]] std::optional<QImage> imageWithData(const QByteArray &data);
// The orientation the bytes record, 1 to 8; 1 when they record none.
[[nodiscard]] int imageOrientationOfData(const QByteArray &data);
// Whether the bytes begin as a JPEG file does.
[[nodiscard]] bool dataIsJpeg(const QByteArray &data);

} // namespace velloran
