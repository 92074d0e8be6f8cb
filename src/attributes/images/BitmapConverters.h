// Bitmaps of one pixel layout turned into another layout and colour space: RGBA32 in calibrated
// RGB, CMYKA40 in device CMYK, GrayAlpha16 in device grey. The colour-space mapping of images
// picks one by the target and the source's model (ImageColorSpace.h). Four more serve the TIFF
// export of drawings: they join a rendering in the target space with the alpha of an RGBA
// rendering of the same drawing, or turn that alpha into a silhouette or a mask.
//
// Each converter is a small function over raw bytes (the `...Pixels` forms), wrapped over
// BitmapImageRep. The arithmetic is exact and part of the contract: components in 0 to 1 are
// stored as trunc(c × 255.5), all in double precision, so a colour converted here matches the
// same colour converted by the colour model (Color.h).
//
// What the bytes may hold: a source is read pixel by pixel across its pixel width and height,
// row by row at its bytes per row, so padded rows are skipped and never read as pixels; rows the
// buffer does not wholly hold stay zero in the result. 16-bit samples (machine order) are read by
// their high bytes. Un-premultiplied values are clamped at 255. Results are 8 bits a sample with
// packed rows.
//
// Plain functions without state: safe on any thread.
#pragma once

#include "platform/BitmapImageRep.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <optional>

namespace velloran {

// A source's pixels as a converter reads them. samplesPerPixel counts the colour samples and
// alpha, not a pad sample (RGBX32 has 3 samples in 32 bits a pixel).
struct BitmapPixelsView : BitmapBufferView {
    int samplesPerPixel = 0;
    int bitsPerPixel = 0;
    // Alpha before the colour samples; no layout of ours has it, foreign buffers may.
    bool alphaFirst = false;
};

// A converter's result: packed rows, 8 bits a sample.
struct ConvertedPixels {
    int pixelsWide = 0;
    int pixelsHigh = 0;
    BitmapLayout layout = BitmapLayout::RGBA32;
    BitmapColorTag tag = BitmapColorTag::CalibratedRGB;
    QByteArray bytes;
};

// The view of a bitmap's current frame.
[[nodiscard]] BitmapPixelsView bitmapPixelsView(const BitmapImageRep &bitmap);
// The result as a bitmap; none when it cannot be made.
[[nodiscard]] std::optional<BitmapImageRep> bitmapOfConvertedPixels(ConvertedPixels pixels);

// --- the rules, on one pixel ---

// trunc(c × 255.5) of a component in 0 to 1.
[[nodiscard]] inline std::uint8_t converterByteOfComponent(double component)
{
    return std::uint8_t(std::trunc(component * 255.5));
}
// Red, green, blue of cyan, magenta, yellow, black: as device CMYK shows (platform/DeviceCMYK.h).
void converterRGBOfCMYK(const std::uint8_t cmyk[4], std::uint8_t rgb[3]);
// Cyan, magenta, yellow, black of red, green, blue: black the least of 1 − r, 1 − g, 1 − b.
void converterCMYKOfRGB(const std::uint8_t rgb[3], std::uint8_t cmyk[4]);
// trunc((0.3 red + 0.59 green) + 0.11 blue) on the byte values.
[[nodiscard]] std::uint8_t converterWhiteOfRGB(int red, int green, int blue);
// The luminance of the inks' red, green and blue (converterRGBOfCMYK) on the byte values.
[[nodiscard]] std::uint8_t converterWhiteOfCMYK(int cyan, int magenta, int yellow, int black);

// --- layout converters over bytes: none when the view's bits per pixel, bytes per row or byte
// count is not above 0, or its pixels are too narrow for the source layout ---
[[nodiscard]] std::optional<ConvertedPixels> rgbaPixelsFromCMYKA40(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> rgbaPixelsFromCMYK32(const BitmapPixelsView &source);
// RGB24 or RGBX32 (3 samples in 24 or 32 bits, 48 or 64 at 16 bits, alpha not first); any other
// source gives a fully transparent result of its pixel size.
[[nodiscard]] std::optional<ConvertedPixels> rgbaPixelsFromRGB(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> rgbaPixelsFromGray8(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> rgbaPixelsFromGrayAlpha16(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> cmykaPixelsFromRGB24(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> cmykaPixelsFromRGBA32(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> cmykaPixelsFromCMYK32(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> cmykaPixelsFromGrayAlpha16(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> cmykaPixelsFromGray8(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> grayAlphaPixelsFromRGB24(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> grayAlphaPixelsFromRGBA32(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> grayAlphaPixelsFromCMYK32(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> grayAlphaPixelsFromCMYKA40(const BitmapPixelsView &source);
[[nodiscard]] std::optional<ConvertedPixels> grayAlphaPixelsFromGray8(const BitmapPixelsView &source);

// --- export converters over bytes: none on the failures above and, for the two-bitmap ones,
// when the two differ in pixel size ---
// CMYKA40 of a CMYK32 rendering drawn on blank paper and an RGBA32 rendering: alpha 0 clears the
// inks, 255 copies them, any other alpha a makes each ink trunc(ink × (255 / a)), at most 255.
[[nodiscard]] std::optional<ConvertedPixels> cmykAlphaPixelsFromRGBA(const BitmapPixelsView &cmyk,
                                                                     const BitmapPixelsView &rgba);
// GrayAlpha16 of a Gray8 rendering drawn on black and an RGBA32 rendering, by the same rule.
[[nodiscard]] std::optional<ConvertedPixels> grayAlphaPixelsFromRGBA(const BitmapPixelsView &gray,
                                                                     const BitmapPixelsView &rgba);
// GrayAlpha16: black, opaque wherever the RGBA32 rendering's alpha is not 0.
[[nodiscard]] std::optional<ConvertedPixels> blackMaskPixelsFromRGBA(const BitmapPixelsView &rgba);
// Gray8: 255 where the alpha is 0 and 0 elsewhere; inverted, 255 where it is not 0.
[[nodiscard]] std::optional<ConvertedPixels> alphaMaskPixelsFromRGBA(const BitmapPixelsView &rgba, bool invert);

// --- over bitmaps. When the bytes cannot be converted, the two CMYK-to-RGBA converters and the
// export converters answer none and the other layout converters the source itself; every one
// answers none when its result cannot be made ---
[[nodiscard]] std::optional<BitmapImageRep> rgbaBitmapFromCMYKA40(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> rgbaBitmapFromCMYK32(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> rgbaBitmapFromRGB(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> rgbaBitmapFromGray8(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> rgbaBitmapFromGrayAlpha16(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> cmykaBitmapFromRGB24(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> cmykaBitmapFromRGBA32(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> cmykaBitmapFromCMYK32(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> cmykaBitmapFromGrayAlpha16(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> cmykaBitmapFromGray8(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> grayAlphaBitmapFromRGB24(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> grayAlphaBitmapFromRGBA32(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> grayAlphaBitmapFromCMYK32(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> grayAlphaBitmapFromCMYKA40(const BitmapImageRep &source);
[[nodiscard]] std::optional<BitmapImageRep> grayAlphaBitmapFromGray8(const BitmapImageRep &source);

[[nodiscard]] std::optional<BitmapImageRep> cmykAlphaBitmapFromRGBA(const BitmapImageRep &cmyk, const BitmapImageRep &rgba);
[[nodiscard]] std::optional<BitmapImageRep> grayAlphaBitmapFromRGBA(const BitmapImageRep &gray, const BitmapImageRep &rgba);
[[nodiscard]] std::optional<BitmapImageRep> blackMaskBitmapFromRGBA(const BitmapImageRep &rgba);
[[nodiscard]] std::optional<BitmapImageRep> alphaMaskBitmapFromRGBA(const BitmapImageRep &rgba, bool invert);

} // namespace velloran
