// The picture of copied graphics that other programs paste: their visible bounds drawn at the
// copy resolution (72 dpi gives one pixel per point), on white when the application copies
// opaquely, else on a transparent ground. Also the TIFF and PNG forms of that picture.
#pragma once

#include "canvas/clipboard/CanvasClipboard.h"

#include <QImage>

#include <optional>

namespace velloran {

// Pictures above this many bytes are not made: a copy at a high resolution must not exhaust
// memory.
inline constexpr qint64 kCopyPictureMaxBytes = qint64(1) << 30;

// None for no graphics, empty bounds, a resolution that is not positive and finite, or a
// picture above the limit.
[[nodiscard]] std::optional<QImage> copyPictureOfGraphics(CLVDocument &document, const ClipboardGraphics &graphics,
                                                          double dpi, bool opaque);
// The picture in the image format Qt writes under that name ("png"); empty when the format
// cannot be written.
[[nodiscard]] QByteArray encodedCopyPicture(const QImage &picture, const char *format);
// The picture's TIFF as the colour-space mapping writes an image for other programs: RGBA in the
// picture's own RGB space, its resolution the copy's; empty when it cannot be written.
[[nodiscard]] QByteArray copyPictureTiffData(const QImage &picture, double dpi);

} // namespace velloran
