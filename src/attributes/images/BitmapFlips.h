// Flips and quarter turns of bitmaps: a patterned graphic that is flipped or turned flips or
// turns its tile the same way (CLVPattern::flipWithFlipSpec). The codes are those of the flip
// commands: 1 horizontal, 2 vertical, 3 a quarter turn by +90 degrees (clockwise on the canvas,
// whose y axis points down), 4 by -90 degrees, 5 both axes. For a source W × H, result pixel
// (x, y) is source pixel
//   1 (W − 1 − x, y)     2 (x, H − 1 − y)     5 (W − 1 − x, H − 1 − y)
//   3 (y, H − 1 − x)     4 (W − 1 − y, x)     (3 and 4 give H × W)
// so 3 undoes 4, and 1, 2 and 5 undo themselves. Pixels move whole, every sample of every size
// (8 or 16 bits, a pad sample too); no sample changes.
//
// Grey bitmaps are not flipped. RGB results are tagged as the source when it names generic RGB,
// Adobe RGB (1998), Display P3 or sRGB, else in the working RGB space; CMYK results pass through
// their TIFF and the decoder.
//
// Plain functions without state: safe on any thread (the working RGB space is read once set).
#pragma once

#include "platform/BitmapImageRep.h"
#include "platform/ImageValue.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace velloran {

// The tag of the working RGB space: Display P3 when the program works in it, else sRGB.
[[nodiscard]] BitmapColorTag workingRGBTag();

// Whether the code is one of the five; 3 and 4 exchange width and height.
[[nodiscard]] constexpr bool isFlipSpec(int spec) { return spec >= 1 && spec <= 5; }
[[nodiscard]] constexpr bool flipSpecTurns(int spec) { return spec == 3 || spec == 4; }

// The permutation of a source of wide × high pixels of pixelBytes bytes each, its rows
// sourceBytesPerRow apart, into a destination of packed rows (high pixels a row and wide rows
// for the turns). Nothing is written for a side of 0 or less, a pixel size outside 1-16 or a
// code outside 1-5.
void buildFlippedPixels(std::uint8_t *destination, const std::uint8_t *source, int wide, int high,
                        qsizetype sourceBytesPerRow, int pixelBytes, int spec);

// The bitmap's current frame permuted, with packed rows and the source's layout, bits and
// profile, tagged as above; none for a code outside 1-5, grey and the null bitmap.
[[nodiscard]] std::optional<BitmapImageRep> flippedBitmapRep(const BitmapImageRep &bitmap, int spec);

// A new image of the working bitmap flipped or turned, one point a pixel; the image itself when
// nothing can be done (a code outside 1-5, no working bitmap, grey). With newData given and an
// RGB result, the result's PNG is written into it (a CMYK result leaves it untouched).
[[nodiscard]] ImageValue flipWithFlipSpec(const ImageValue &image, int spec, QByteArray *newData = nullptr);

// The image turned upright as an image file's orientation (1 to 8) asks: 2 mirrored across, 3
// half a turn, 5 and 7 mirrored about a diagonal, 6 a quarter turn clockwise, 8 anticlockwise.
// Orientation 4 is the decoder's (its rows come reversed already), and 1, 0 and the rest ask for
// nothing: the image itself, newData untouched. newData as flipWithFlipSpec fills it.
[[nodiscard]] ImageValue uprightImageOfOrientation(const ImageValue &image, int orientation,
                                                   QByteArray *newData = nullptr);

// The bitmap as a PNG through libpng: grey, grey with alpha, RGB and RGBA, a pad sample left
// out, 16-bit samples declared in the machine's byte order, its profile embedded. Empty for CMYK,
// the null bitmap, or when libpng fails.
[[nodiscard]] QByteArray pngDataWithBitmapRep(const BitmapImageRep &bitmap);

} // namespace velloran
