// What the decoders of each kind share inside the decoder: the caps check, and the decoders
// themselves. Only the foundation's decoding files include it.
#pragma once

#include "foundation/ArchivedImage.h"

namespace velloran::imagedecode {

// Empty when a picture of that size, depth and frame count is within the limits (its bytes
// then charged to the budget); else why not.
[[nodiscard]] QString admitPixels(qint64 width, qint64 height, qint64 bytesPerPixel, int frames,
                                  const ImageDecodeLimits &limits);

[[nodiscard]] ImageFileDecodeResult decodeWithQt(QByteArrayView bytes, ImageFileKind kind,
                                                 const ImageDecodeLimits &limits);

} // namespace velloran::imagedecode
