// The image category's decoding: bytes to an image with its working bitmap (the one decoder that
// documents, libraries, pastes, drops, colour lists and the automation call), the pasteboard's
// picture, the working bitmap every pixel operation reads, and an image's colour-space code.
//
// The orientation rule: a file's recorded orientation is not applied, except that the rows are
// reversed for (flip false, orientation 4) and for (flip true, any other orientation). An image
// is one pixel a point whatever resolution its file records.
//
// Plain functions without state: safe on loading threads.
#pragma once

#include "attributes/Color.h"
#include "foundation/ArchivedImage.h"
#include "platform/ImageValue.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QMimeData;

namespace velloran {

// The image, or none and why.
struct ImageDataDecoding {
    std::optional<ImageValue> image;
    QString reason;
};

// The image of the bytes: image files through the decoder, anything else through the legacy
// archive reader first. None for 8 bytes or fewer, for data no decoder reads, past the limits,
// and when rows that are to be reversed cannot be.
[[nodiscard]] ImageDataDecoding decodeImageData(const QByteArray &data, bool flip,
                                                const ImageDecodeLimits &limits = {});
[[nodiscard]] std::optional<ImageValue> initCLVWithData(const QByteArray &data, bool flip = false);

// The MIME types a pasteboard's picture is taken from, in order of preference.
[[nodiscard]] const std::vector<QString> &pasteboardImageTypes();
// The picture of the first of those types the data holds, decoded with flip false; none when it
// holds none of them (or its bytes are no picture).
[[nodiscard]] std::optional<ImageValue> initCLVWithPasteboard(const QMimeData &mime);

// The working bitmap: the only representation when it is a bitmap, else the first bitmap of at
// least one pixel across; an image of PDF pages alone gets one rendered (one pixel a point, in
// the working RGB space), added once and found again. None for an image without representations
// or when no bitmap can be made (beyond the caps, too).
[[nodiscard]] std::optional<BitmapImageRep> bestBitmapImageRep(const ImageValue &image);

// The code of the first representation that names a colour space: grey, the RGB spaces, CMYK;
// a PDF page names none. None without one.
[[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace(const ImageValue &image);
[[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpaceOfBitmap(const BitmapImageRep &bitmap);

} // namespace velloran
