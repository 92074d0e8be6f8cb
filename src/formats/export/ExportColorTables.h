// The colour lists and colour tables of indexed exports (GIF): a list reduced from a picture's
// colours, the table bytes of a list and the index of every pixel in it, a transparent first
// entry taking the transparent pixels. The fixed lists are the built-in colour lists
// (CLVColorList.h); the table depth is colorTableBitDepth (attributes/ColorTables.h).
#pragma once

#include "attributes/ColorTables.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVColorList;

// At most `limit` colours of the picture (un-premultiplied): its palette by
// CLVColorList::makeWithBitmapImageRep (black and white first, then its colours by frequency,
// rare ones merged into similar frequent ones); a picture with transparent pixels gives a
// transparent first entry. None for a null picture or a limit below 2.
[[nodiscard]] std::shared_ptr<const CLVColorList> colorListFromBitmap(const QImage &image, int limit);

// 3 × 2^d bytes, red, green, blue per entry from the list in key order (at most n), the rest 0.
[[nodiscard]] QByteArray colorTableWithColorTableSize(const CLVColorList &list, int colorCount);
// One index byte per pixel, rows from the top: the nearest entry of the table
// (nearestPaletteIndex); a transparent pixel takes a transparent first entry when the list has
// one, and no other pixel does. Empty for a null picture.
[[nodiscard]] std::vector<std::uint8_t> exportIndexBitmap(const CLVColorList &list, const QImage &image,
                                                                 int colorCount);

} // namespace velloran
