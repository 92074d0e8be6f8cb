// PNG files written through libpng, row by row: the caller hands each row when it is asked for
// it, so a large export converts its picture a strip at a time and never holds a second copy.
// The PNG export (CLVExportData::pngDataWithPNGColorSpace) and its tests call it.
//
// Drawings are mostly flat colour over large empty areas. On a drawing of 100,000 shapes the
// filter that takes the row above away (UP) at zlib's fastest level wrote a file a third larger
// than the adaptive filters at the default level, in well under half the time; the run-length
// strategy was no faster and twice the size, no filter three times the size.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>

namespace velloran {

enum class PngSamples { Gray, RGB, RGBA };

// What the file holds and how the caller's rows are laid out.
struct PngLayout {
    int width = 0;
    int height = 0;
    PngSamples samples = PngSamples::RGB;
    // 8 or 16 bits per sample; 16-bit samples come in the machine's byte order.
    int bitDepth = 8;
    // RGB rows carry a fourth sample after each pixel, which the file leaves out.
    bool rowsHaveFiller = false;
    // Dots per metre of the pHYs chunk; none when not positive.
    int dotsPerMeter = 0;
    // The iCCP chunk when not empty, under its name (Latin-1, 1 to 79 characters).
    QByteArray iccProfile;
    QByteArray iccName;
};

// Answers the row at y (0 at the top, asked in order), or nullptr to give up.
using PngRowSource = std::function<const std::uint8_t *(int y)>;

// The file, or none for a layout libpng refuses, a row source that gives up or a libpng error.
[[nodiscard]] std::optional<QByteArray> pngEncode(const PngLayout &layout, const PngRowSource &rows);

} // namespace velloran
