// Pictures that stored files keep as bytes: image-file data (PNG, JPEG, TIFF and whatever else
// the image plug-ins read) or a legacy typedstream archive of an image. Image graphics, data
// archives and pattern tiles all decode their stored bytes here, so that they agree on what
// such bytes hold.
//
// Plain functions without state: safe on loading threads.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <limits>

namespace velloran {

// Leading bytes needed before data is taken for JPEG or PNG.
inline constexpr qsizetype kArchivedImageMinBytes = 9;
// Pictures with more pixels than this are refused rather than decoded.
inline constexpr qint64 kArchivedImageMaxPixels = qint64(1) << 28;

// The image of image-file bytes in any format the image plug-ins read; a null image when they
// hold none, or when the picture's stored size is beyond maxPixels pixels or maxSide pixels in
// either direction (checked before any pixel is decoded).
[[nodiscard]] QImage decodeImageFileBytes(const QByteArray &bytes, qint64 maxPixels = kArchivedImageMaxPixels,
                                          int maxSide = std::numeric_limits<int>::max());
// The data starts with the PNG signature (and has at least kArchivedImageMinBytes bytes).
[[nodiscard]] bool isPngImageData(QByteArrayView bytes);
// The image of image-file bytes, or of a legacy archive whose root is an image (then its size in
// points equals its pixel size); a null image when the bytes hold neither, when the archive
// holds anything else, and for pictures beyond kArchivedImageMaxPixels.
[[nodiscard]] QImage imageFromArchivedBytes(const QByteArray &bytes);

} // namespace velloran
