// PNG files written through libpng, a strip of rows at a time: the caller hands each strip when
// it is asked for it, so a large export converts its picture a strip at a time and never holds a
// second copy. The strips are asked for, filtered and compressed on several threads at once
// (PngImageData.h); libpng writes the chunks around them. The PNG export
// (CLVExportData::pngDataWithPNGColorSpace) and its tests call it.
//
// Drawings are mostly flat colour over large empty areas. On a drawing of 100,000 shapes the
// filter that takes the row above away (UP) at zlib's fastest level wrote a file a third larger
// than the adaptive filters at the default level, in well under half the time; the run-length
// strategy was no faster and twice the size, no filter three times the size.
#pragma once

#include <QByteArray>
#include <QImage>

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

// Answers the rows [top, top + count) (0 at the top) as a picture of `count` rows laid out as the
// layout says, or a null picture to give up. Called from several threads at once, for strips in
// any order.
using PngStripSource = std::function<QImage(int top, int count)>;

// The file, or none for a layout libpng refuses, a strip source that gives up or a libpng error.
[[nodiscard]] std::optional<QByteArray> pngEncode(const PngLayout &layout, const PngStripSource &strips);

} // namespace velloran
