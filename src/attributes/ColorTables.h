// Colour tables for palette-based output (GIF frames, 16- and 256-colour BMP images, the DXF
// colour mapping): a list's colours packed as 3 bytes red, green, blue per entry in list order,
// the index of the entry nearest to a pixel, and whole pictures turned into one index byte per
// pixel. Used by the image writers and the DXF colour mapping; the colours come from a colour
// list (CLVColorList::colors()).
//
// Table bytes are a component × 255 cut toward zero, the component first held to 0-1 (wide-gamut
// colours converted to sRGB run outside it). Pattern colours take no entry (later colours move
// up); catalog colours and grey or CMYK colours are converted to the default RGB space; RGB
// colours keep their own RGB space.
//
// The nearest-index searches remember the index they answered last and try it first, so a run of
// pixels of one palette colour is answered without a scan; ties go to that index, then to the
// lowest. The remembered index belongs to the caller (a PaletteSearch, one per picture or per
// file read), so searches on different threads never disturb each other.
#pragma once

#include "attributes/Color.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <span>

class QImage;

namespace velloran {

// A component as a byte of a table or a colour's name: held to 0-1, × 255, cut toward zero. A
// component read back from its six-decimal text (0.062745 for 16/255) lies up to 1.3e-4 below
// its byte; so little is added before the cut that such a component keeps its byte while 0.5
// still gives 127.
[[nodiscard]] std::uint8_t colorComponentByte(double component);

// Bits per index of a table for n colours: 3 up to 8 colours, else the smallest depth whose
// table holds them all, at most 8.
[[nodiscard]] int colorTableBitDepth(int colorCount);

// R, G, B, A bytes of the colour, each cut toward zero and held to 0-255; four zeros for a
// pattern colour and for a colour that does not convert.
void colorToRGBA8(std::uint8_t out[4], const Color &color);

// 3 bytes per colour, in order; skipped colours leave zero bytes at the end.
[[nodiscard]] QByteArray rgbColorTableData(std::span<const Color> colors);
// A table of 2^colorTableBitDepth(n) entries, zero-filled, holding the first colours of the list
// (at most that many and 256).
[[nodiscard]] QByteArray colorTableWithColorTableSizeCList(std::span<const Color> colors, int colorTableSize);

// Each triple less its smallest channel, then the summed absolute differences of the three: how
// differently two colours balance their channels.
[[nodiscard]] int channelOffsetDistance(const std::uint8_t first[3], const std::uint8_t second[3]);

// Where a run of nearest-index searches starts: the index it answered last, 0 at first. Keep one
// per picture or per file read; a search touches nothing else.
struct PaletteSearch {
    int rememberedIndex = 0;
};

// The index of the entry nearest to the pixel's R, G and B (summed absolute differences, the
// channel offset distance breaking ties) among the first `count` entries of the table (never
// more than it holds, nor 256). 0 for an empty table.
[[nodiscard]] int nearestPaletteIndex(const std::uint8_t *pixel, std::span<const std::uint8_t> table, int count,
                                      PaletteSearch &search);
// nearestPaletteIndex for a pixel of R, G, B, A bytes.
[[nodiscard]] int indexForRGBAPixel(const std::uint8_t pixel[4], std::span<const std::uint8_t> table, int count,
                                    PaletteSearch &search);
// The same for R, G, B bytes, by the plain distance alone.
[[nodiscard]] int indexForRGBPixel(const std::uint8_t pixel[3], std::span<const std::uint8_t> table, int count,
                                   PaletteSearch &search);

// One index byte per pixel, rows from the top, into the table colorTableWithColorTableSizeCList
// makes of the colours: the RGBA form for pictures of 4 bytes a pixel (Format_RGBA8888, RGBX,
// premultiplied), the RGB form for 3 (Format_RGB888); rows are read from their own starts, so
// padded rows read true. None for another format, a null picture, or colours that give the table
// no entry (a writer reports that rather than indexing into nothing). Each picture is searched
// from index 0.
[[nodiscard]] std::optional<QByteArray> indexBitmapFromRGBAImageRep(std::span<const Color> colors, const QImage &image,
                                                                    int colorTableSize);
[[nodiscard]] std::optional<QByteArray> indexBitmapFromRGBImageRep(std::span<const Color> colors, const QImage &image,
                                                                   int colorTableSize);
[[nodiscard]] std::optional<QByteArray> indexBitmapFromBitmapRep(std::span<const Color> colors, const QImage &image,
                                                                 int colorTableSize);

// True when every channel of the two pixels differs by less than the tolerance (so a tolerance of
// 0 never matches).
[[nodiscard]] bool pixelWithinTolerance4(const std::uint8_t first[4], const std::uint8_t second[4], int tolerance);
[[nodiscard]] bool pixelWithinTolerance3(const std::uint8_t first[3], const std::uint8_t second[3], int tolerance);
[[nodiscard]] bool pixelWithinTolerance1(const std::uint8_t first[1], const std::uint8_t second[1], int tolerance);

} // namespace velloran
