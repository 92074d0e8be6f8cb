// Pictures that stored files keep as bytes: image-file data (PNG, JPEG, TIFF and whatever else
// the image plug-ins read) or a legacy typedstream archive of an image. Image graphics, data
// archives and pattern tiles all decode their stored bytes here, so that they agree on what
// such bytes hold.
//
// This is the program's one decoder of image files: PNG through libpng (grey, grey with alpha,
// palettes, 16-bit samples, embedded ICC profiles and EXIF), JPEG through libjpeg-turbo (CMYK and
// YCCK kept as CMYK, embedded ICC profiles, the EXIF orientation), TIFF through libtiff (strips,
// tiles and planes; 8 and 16-bit grey, RGB and CMYK; associated alpha divided out; any other
// layout as RGBA), HEIC through libheif, and everything else through Qt's image plug-ins. Each
// decoder is held to the caps below from the file's header, before any pixel is allocated.
//
// Plain functions without state: safe on loading threads.
#pragma once

#include "platform/BitmapImageRep.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>

#include <limits>
#include <optional>
#include <vector>

namespace velloran {

class DrawingReadBudget;

// Leading bytes needed before data is taken for JPEG or PNG.
inline constexpr qsizetype kArchivedImageMinBytes = 9;
// Pictures with more pixels than this are refused rather than decoded.
inline constexpr qint64 kArchivedImageMaxPixels = qint64(1) << 28;
// Encoded pictures larger than this are refused unread, and a decoder may allocate at most
// kImageAllocationLimitMegabytes for one picture, all its frames together: a small file must not
// claim gigabytes.
inline constexpr qsizetype kImageMaximumEncodedBytes = qsizetype(256) * 1024 * 1024;
inline constexpr int kImageAllocationLimitMegabytes = 1024;

// The kinds of image file, told by their leading bytes.
enum class ImageFileKind : std::int8_t { Unknown, JPEG, PNG, TIFF, GIF, HEIC, BMP, PDF, PostScript, Typedstream };
// The kind of data from its first eight bytes (fewer give Unknown), tested in the order of the
// program's file-type detection.
[[nodiscard]] ImageFileKind imageFileKindOfData(QByteArrayView data);

// What a decode may take: pixels, the longest side, and, with a budget, the decoded bytes charged
// to it before they are allocated.
struct ImageDecodeLimits {
    qint64 maxPixels = kArchivedImageMaxPixels;
    int maxSide = std::numeric_limits<int>::max();
    DrawingReadBudget *budget = nullptr;
    // Megabytes for all frames' samples together.
    int allocationLimitMegabytes = kImageAllocationLimitMegabytes;
};

// An image file decoded: its first image (all its frames), in the file's own layout and colour
// space, with the orientation its header records (1 to 8; 0 when it records none). No orientation
// is applied here.
struct DecodedImageFile {
    BitmapImageRep bitmap;
    int orientation = 0;
    ImageFileKind kind = ImageFileKind::Unknown;
};
// The decoded image, or none and why (damaged or truncated data, a header beyond the caps, a
// kind no decoder reads).
struct ImageFileDecodeResult {
    std::optional<DecodedImageFile> image;
    QString reason;
};
// Decodes image-file bytes (not legacy archives: ImageDecoding in attributes/images asks their
// reader first). PostScript gives none.
[[nodiscard]] ImageFileDecodeResult decodeImageFile(QByteArrayView bytes, const ImageDecodeLimits &limits = {});
// The orientation rule of decoding: the rows of a TIFF, JPEG, PNG or HEIC picture are reversed
// when flip is false and its orientation is 4, or flip is true and it is anything else; no other
// orientation is applied, and other kinds are never reversed.
[[nodiscard]] bool decodedRowsAreReversed(ImageFileKind kind, int orientation, bool flip);
// The MIME types of the pictures the decoder reads.
[[nodiscard]] const QList<QByteArray> &readableImageMimeTypes();
// The orientation the bytes record, 1 to 8; 1 when they record none.
[[nodiscard]] int imageOrientationOfData(const QByteArray &data);
// Whether the bytes begin as a JPEG file does.
[[nodiscard]] bool dataIsJpeg(QByteArrayView data);
// The first picture of the bytes under the orientation rule with flip false, as a Qt picture
// (BitmapImageRep::toQImage); none when they hold no picture, are past the caps, or its rows
// cannot be reversed.
[[nodiscard]] std::optional<QImage> imageWithData(const QByteArray &data);

// The pixel size a file's header gives and the bits a decoded pixel takes, decoding nothing;
// none when the header gives no size.
struct ImageFileHeader {
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 32;
};
[[nodiscard]] std::optional<ImageFileHeader> imageFileHeader(QByteArrayView bytes);
// The header of a picture file, read from its first bytes; none when no decoder reads the file.
[[nodiscard]] std::optional<ImageFileHeader> imageFileHeaderOfFile(const QString &path);

// The image of image-file bytes in any format the decoder reads; a null image when they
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
