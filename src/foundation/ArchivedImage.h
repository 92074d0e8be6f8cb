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

class QImageReader;

namespace velloran {

class DrawingReadBudget;

// Leading bytes needed before data is taken for JPEG or PNG.
inline constexpr qsizetype kArchivedImageMinBytes = 9;
// Pictures with more pixels than this are refused rather than decoded.
inline constexpr qint64 kArchivedImageMaxPixels = qint64(1) << 28;

// Whether the reader may go on to decode its picture: its stored size within maxPixels pixels
// and maxSide pixels in either direction, and, with a budget, its decoded bytes taken from the
// budget first. A picture whose header gives no size is let through with the reader's allocation
// limit lowered to what the budget has left; the caller charges it once decoded
// (chargeDecodedImage).
[[nodiscard]] bool admitImageDecode(QImageReader &reader, qint64 maxPixels, int maxSide, DrawingReadBudget *budget);
// After admitImageDecode let a picture of unknown size through: charges the decoded picture and
// answers it, or a null image when the budget refuses it.
[[nodiscard]] QImage chargeDecodedImage(QImage image, bool sizeWasKnown, DrawingReadBudget *budget);

// The image of image-file bytes in any format the image plug-ins read; a null image when they
// hold none, when the picture's stored size is beyond maxPixels pixels or maxSide pixels in
// either direction, or when the budget (when there is one) refuses its decoded bytes (all
// checked before any pixel is decoded).
[[nodiscard]] QImage decodeImageFileBytes(const QByteArray &bytes, qint64 maxPixels = kArchivedImageMaxPixels,
                                          int maxSide = std::numeric_limits<int>::max(),
                                          DrawingReadBudget *budget = nullptr);
// The data starts with the PNG signature (and has at least kArchivedImageMinBytes bytes).
[[nodiscard]] bool isPngImageData(QByteArrayView bytes);
// The image of image-file bytes, or of a legacy archive whose root is an image (then its size in
// points equals its pixel size); a null image when the bytes hold neither, when the archive
// holds anything else, for pictures beyond kArchivedImageMaxPixels or maxSide, and when the
// budget (when there is one) refuses the decoded picture.
[[nodiscard]] QImage imageFromArchivedBytes(const QByteArray &bytes, DrawingReadBudget *budget = nullptr,
                                            int maxSide = std::numeric_limits<int>::max());
// Takes from the budget what imageFromArchivedBytes would take for the bytes, decoding nothing
// (the sizes come from the pictures' headers); false when the budget refuses it.
[[nodiscard]] bool chargeArchivedImageBytes(const QByteArray &bytes, DrawingReadBudget &budget,
                                            int maxSide = std::numeric_limits<int>::max());

} // namespace velloran
