// What colours need of images, as free functions on QImage: the supported colour-space code of a
// picture, the equality of two pictures by their pixels, a picture converted into a supported
// colour space, and the PNG and TIFF data of a tile. Pattern colours and pattern tiles use them;
// the image graphics call them too.
//
// Plain functions without state: safe on loading threads.
#pragma once

#include "attributes/Color.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace velloran {

// Grey formats give Gray; RGB pictures give the code of their colour space (sRGB, Display P3,
// Adobe RGB (1998), the generic RGB of older documents), SRGB when they name none (they are
// drawn as sRGB), None for any other space and for a null picture.
[[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace(const QImage &image);
// Both null, the same picture, or the same format, pixel width and height and identical pixel
// bytes row by row. A null picture equals only a null one.
[[nodiscard]] bool imagesAreEqual(const QImage &a, const QImage &b);
// The picture in the space of a code 2-7: grey (a grey picture; pictures hold no grey with
// alpha, so one with transparent pixels keeps them in an sRGB picture of grey pixels), the RGB
// spaces through
// the picture's colour space (an untagged picture counts as sRGB). Pictures hold no CMYK pixels,
// so CMYK leaves the picture as it is. None for a null picture and a code outside 2-7.
[[nodiscard]] std::optional<QImage> imageConvertedToSupportedColorSpace(const QImage &image,
                                                                        CLVSupportedColorSpace space);
// The file data of a picture: PNG without interlacing; TIFF through the one TIFF writer
// (images/BitmapTiffWriter.h) with the picture's samples and its colour space's profile. None for
// a null picture or when the writer fails.
[[nodiscard]] std::optional<QByteArray> pngDataForImage(const QImage &image);
[[nodiscard]] std::optional<QByteArray> tiffDataForImage(const QImage &image);

} // namespace velloran
