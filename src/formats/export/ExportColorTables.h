// The colour lists and colour tables of indexed exports (GIF): the built-in CSS keyword and
// Windows lists, a list reduced from a picture's colours, the table bytes of a list and the
// index of every pixel in it.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVColorList;

// The 17 CSS 2.1 keyword colours, and the 16 colours of the Windows default palette; built once.
[[nodiscard]] std::shared_ptr<const CLVColorList> cssKeywordColorList();
[[nodiscard]] std::shared_ptr<const CLVColorList> windows16ColorList();
// At most `limit` colours of the picture (un-premultiplied), by median cut when it holds more;
// a picture with transparent pixels gives a transparent first entry. None for a null picture
// or a limit below 2.
[[nodiscard]] std::shared_ptr<const CLVColorList> colorListFromBitmap(const QImage &image, int limit);

// Bits per index of a table of n colours: 3 below 5, else the smallest d with 2^d >= n.
[[nodiscard]] int colorTableBitDepth(int colorCount);
// 3 × 2^d bytes, red, green, blue per entry from the list in key order (at most n), the rest 0.
[[nodiscard]] QByteArray colorTableWithColorTableSize(const CLVColorList &list, int colorCount);
// One index byte per pixel, rows from the top: the nearest entry of the table (sum of the
// channels' absolute differences); a transparent pixel takes a transparent first entry when
// the list has one. Empty for a null picture.
[[nodiscard]] std::vector<std::uint8_t> indexBitmapFromBitmapRep(const CLVColorList &list, const QImage &image,
                                                                 int colorCount);

} // namespace velloran
