// What the decoders of each kind share inside the decoder: the caps check, and the decoders
// themselves. Only the foundation's decoding files include it.
#pragma once

#include "foundation/ArchivedImage.h"

class QImageReader;

namespace velloran::imagedecode {

// Tells a reader of bytes of that kind their format, so that Qt loads that format's handler
// alone: a reader left to guess loads every image plug-in installed to ask each of them, which a
// short run (the thumbnailer) pays for at its first picture. Unknown bytes are still guessed.
void tellReaderTheFormat(QImageReader &reader, ImageFileKind kind);

// Empty when a picture of that size, depth and frame count is within the limits (its bytes
// then charged to the budget); else why not.
[[nodiscard]] QString admitPixels(qint64 width, qint64 height, qint64 bytesPerPixel, int frames,
                                  const ImageDecodeLimits &limits);

// The orientation tag (274) of the first directory of a TIFF header, as EXIF blocks hold one:
// 1 to 8, 0 when there is none or the block is malformed. Reads nothing past the block.
[[nodiscard]] int orientationOfTiffHeader(QByteArrayView block);
// The tag of an RGB ICC profile: sRGB, Display P3 or Adobe RGB (1998) when it describes one of
// them, else calibrated RGB (drawn through the profile).
[[nodiscard]] BitmapColorTag tagOfRgbProfile(const QByteArray &profile);

[[nodiscard]] ImageFileDecodeResult decodePng(QByteArrayView bytes, const ImageDecodeLimits &limits);
[[nodiscard]] ImageFileDecodeResult decodeJpeg(QByteArrayView bytes, const ImageDecodeLimits &limits);
[[nodiscard]] ImageFileDecodeResult decodeTiff(QByteArrayView bytes, const ImageDecodeLimits &limits);
[[nodiscard]] ImageFileDecodeResult decodeHeif(QByteArrayView bytes, const ImageDecodeLimits &limits);
// Every other kind, through Qt's image plug-ins (GIF with its frames).
[[nodiscard]] ImageFileDecodeResult decodeWithQt(QByteArrayView bytes, ImageFileKind kind,
                                                 const ImageDecodeLimits &limits);

} // namespace velloran::imagedecode
