// Windows BMP files, uncompressed: the header arithmetic of the five colour depths and the pixel
// rows, little-endian, rows bottom-up and padded to whole 32-bit words. Our own encoder: the BMP
// export (CLVExportData::bmpExportData) and its tests call it.
#pragma once

#include "formats/export/CLVWinImageSpec.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

// Pixels whose alpha is below this count as transparent.
inline constexpr int kBmpOpaqueAlpha = 192;

struct BmpLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitsPerPixel = 0;
    int colorTableEntries = 0;

    // Bytes of one row: width × bits rounded up to whole 32-bit words.
    [[nodiscard]] std::uint64_t rowLength() const { return ((std::uint64_t(width) * bitsPerPixel + 31) / 32) * 4; }
    [[nodiscard]] std::uint32_t offsetToBitmap() const { return 54 + 4 * std::uint32_t(colorTableEntries); }
    [[nodiscard]] std::uint64_t bitmapLength() const { return std::uint64_t(height) * rowLength(); }
    [[nodiscard]] std::uint64_t fileSize() const { return offsetToBitmap() + bitmapLength(); }
};

// The layout of a depth at a size; none for a depth that is none of the five or an empty size.
[[nodiscard]] std::optional<BmpLayout> bmpLayout(WinImageColorDepth depth, std::uint32_t width, std::uint32_t height);
// The 14-byte file header and the 40-byte information header.
[[nodiscard]] QByteArray bmpFileHeader(const BmpLayout &layout);
[[nodiscard]] QByteArray bmpInfoHeader(const BmpLayout &layout);

using BmpColor = std::array<std::uint8_t, 3>; // red, green, blue

// The whole file of a picture whose first row is the bottom row of the image, at a depth; the
// indexed depths take their colours from the table (at most 2, 16 or 256 are used; a black and
// white table is ordered darker first, since the bits mark white pixels with 1). None for an
// unknown depth, an empty picture, a picture too large for the format, or an indexed depth
// without colours.
[[nodiscard]] std::optional<QByteArray> bmpFileFromImage(const QImage &bottomUp, WinImageColorDepth depth,
                                                         std::vector<BmpColor> colorTable);

} // namespace velloran
