// How CLVColorList::makeWithBitmapImageRep makes a palette of at most N colours for a picture,
// for the indexed-colour writers (GIF colour tables, BMP and ICO palettes).
//
// The picture's distinct colours are counted in a table of (pixels / s) entries, s the sample
// spacer (8 above 65536 pixels, 4 above 8192, 2 above 2048, else 1), visiting every s-th pixel,
// then the same from the next offset, until the table is full (colours not met by then are not
// counted). Black and white are entries 0 and 1 before any pixel is read and keep those places.
// When more than N colours were counted, up to four rounds each sort the rest by count (largest
// first, equal counts keeping their order) and merge, from the end, every colour whose top 8 - k
// bits of red, green and blue (k = 1, 2, 3, 4) agree with an earlier entry into it; the first
// N / 16, growing by N / 4 a round, are never merged away. The first N entries survive, as
// opaque colours of the default RGB space named "AU_" + the hexadecimal bytes.
#pragma once

#include "model/colorlists/CLVColorList.h"

#include <cstdint>
#include <vector>

class QImage;

namespace velloran {

// One counted colour of the table; count 0 marks a free entry (the used ones lead).
struct PixelInfo {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::int64_t count = 0;
};

// The palette itself is CLVColorList::makeWithBitmapImageRep; these are its steps, for its tests
// and benchmark.
[[nodiscard]] int sampleSpacerWithImageSize(std::int64_t pixelCount);
// Merges the table's `startSize` leading entries down to `finalSize` (nothing when they fit).
// Answers the entry count it ends with.
std::int64_t compressPixelInfoTableData(std::vector<PixelInfo> &table, std::int64_t startSize, std::int64_t finalSize);
// "AU_" + two upper-case hexadecimal digits each for red, green and blue.
[[nodiscard]] QString colorNameWithPixelInfo(const PixelInfo &info);

} // namespace velloran
