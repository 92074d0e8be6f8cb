// The image data of a PNG file (the zlib stream its IDAT chunks carry), made a strip of rows at
// a time on several threads: each strip's rows are packed into the file's sample layout,
// filtered with the row above (UP), and deflated on its own at zlib's fastest level, ending on a
// byte boundary (a sync flush) so the strips join into one stream; the stream's Adler-32 is
// combined from theirs. pngEncode (PngEncoder.h) writes the pieces as IDAT chunks.
#pragma once

#include "formats/export/PngEncoder.h"

#include <QByteArray>

#include <functional>

namespace velloran {

// Hands each piece of the stream, in order, to `write`; false when the strip source gave up or
// zlib failed (what was written then is no whole stream), or when `write` answered false.
[[nodiscard]] bool pngWriteImageData(const PngLayout &layout, const PngStripSource &strips,
                                     const std::function<bool(const QByteArray &piece)> &write);

} // namespace velloran
