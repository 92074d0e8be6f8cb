// The colour modification of bitmaps: each pixel mixed with a tint colour by a fraction and scaled
// by an opacity, into 8-bit samples with alpha whose colour samples are multiplied by that alpha.
// Layers, pattern fills and themes recolour pictures through it; vector graphics change their
// styles instead (model/graphic/CLVColorModification.h).
//
// Per pixel, with t the tint fraction, o the opacity, T = t x 255 and the tint term of a colour
// channel k = (tint component) x (tint alpha) x o x T:
//   A  = trunc(o x 255) for sources without alpha, trunc(source alpha x o) for sources with one;
//   ch = trunc((source channel x (1 - t) + k) x A / 255);
// the result keeps the source's channel order (red, green, blue or cyan, magenta, yellow, black)
// and appends A. 16-bit sources contribute the high byte of each sample. The builders over four
// samples a pixel run four pixels a step and give exactly what the per-pixel formula gives.
//
// Headless: no Qt Widgets, no model.
#pragma once

#include "attributes/Color.h"
#include "platform/BitmapImageRep.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace velloran {

// The four values the operation reads of a colour modification.
struct ImageColorModificationValues {
    bool on = false;
    double tintFraction = 0;
    std::optional<Color> tintColor;
    double opacity = 1;
};

// Whether the values change nothing: off, or a tint fraction of at most 0.05 with an opacity of
// at least 0.99.
[[nodiscard]] bool colorModificationLeavesImage(const ImageColorModificationValues &values);

// The tint components a builder mixes in (red, green, blue or cyan, magenta, yellow, black in
// order, then alpha), and the fraction and opacity.
struct ColorModificationMix {
    double components[4] = {0, 0, 0, 0};
    double alpha = 0;
    double tintFraction = 0;
    double opacity = 1;
};

// Which builder a mix is for: the tint colours they fall back on differ.
enum class ColorModificationTintUse {
    // The 3-sample RGB builders: a catalog tint as its components; a pattern tint, or one that
    // does not convert, gives all four components 0; a missing tint the RGB defaults.
    PackedRgb,
    // The 4-sample RGB builders and grey sources: the RGB defaults whenever the tint is a pattern
    // colour, missing or not convertible.
    Rgba,
    // The CMYK builders: the CMYK defaults in those same cases.
    Cmyk,
};
// The tint in the working RGB space (RGB uses) or generic CMYK. Defaults: RGB 0.7, 0.7, 0.7 with
// alpha 0.7; CMYK 0, 0.6, 0.6, 0.6 with alpha 0.9.
[[nodiscard]] ColorModificationMix colorModificationMix(const ImageColorModificationValues &values,
                                                        ColorModificationTintUse use);

// The builders: `out` receives nPixels result pixels (4 bytes each, or 5 for CMYK), `in` holds
// nPixels packed source pixels of the layout named. hasAlpha false reads the fourth sample as
// padding.
void buildColorModifiedRgb(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels, const ColorModificationMix &mix);
void buildColorModifiedRgba(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels,
                            const ColorModificationMix &mix, bool hasAlpha);
// 16-bit samples as machine-order words.
void buildColorModifiedRgb16(std::uint8_t *out, const std::uint16_t *in, std::size_t nPixels,
                             const ColorModificationMix &mix);
void buildColorModifiedRgba16(std::uint8_t *out, const std::uint16_t *in, std::size_t nPixels,
                              const ColorModificationMix &mix, bool hasAlpha);
void buildColorModifiedCmyk(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels, const ColorModificationMix &mix);
void buildColorModifiedCmyka(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels, const ColorModificationMix &mix);
// Grey (1 byte a pixel) or grey with alpha (2 bytes) into RGBA; a transparent pixel stays all 0.
void buildColorModifiedGray(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels,
                            const ColorModificationMix &mix, bool hasAlpha);

// The per-pixel formula for one pixel of four samples, the reference the stepped loops match.
void colorModifyPixel(std::uint8_t *out, const std::uint8_t source[4], int channels, double sourceAlpha,
                      const ColorModificationMix &mix);

// A drawable picture's colour modification: a new picture of premultiplied 8-bit RGBA (its
// colour space kept), or the picture itself when the values change nothing or it is null.
// Grey pictures are read as grey, 16-bit ones by their high bytes, every other layout as 8-bit
// RGB with or without alpha.
[[nodiscard]] QImage applyColorModification(const QImage &image, const ImageColorModificationValues &values);

// The working bitmap's colour modification: grey and RGB bitmaps give 8-bit RGBA (grey ones tagged
// Display P3, RGB ones keeping generic RGB, sRGB, Display P3 or Adobe RGB and taking sRGB for any
// other tag), CMYK bitmaps 8-bit CMYK with alpha. The builders' products are multiplied by alpha;
// bitmaps hold alpha apart, so they are divided back out of it. The bitmap itself when the values
// change nothing, or when it is null.
[[nodiscard]] BitmapImageRep applyColorModification(const BitmapImageRep &bitmap, const ImageColorModificationValues &values);

} // namespace velloran
