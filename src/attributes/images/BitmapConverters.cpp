/*
 * Converts bitmap pixels between layouts: to RGBA, CMYKA or grey with alpha, and into masks. A
 * BitmapPixelsView describes the source; convertPixels has startConversion check it and make a
 * zero-filled result, then convertRows passes each readable pixel as bytes to a small rule. Export
 * converters with two sources use joinWithAlpha, which takes the alpha from the RGBA rendering.
 * The bitmap functions wrap these pixel converters and build a new bitmap from their bytes.
 * Results have 8 bits a sample and rows without padding.
 */
#include "attributes/images/BitmapConverters.h"

#include "platform/DeviceCMYK.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace velloran {

namespace {

// Samples of one source pixel as bytes: 16-bit samples by their high bytes.
constexpr int kMostSamples = 8;

// What startConversion works out and convertRows reads. It refers to the view without copying it,
// so the view must outlive the frame.
struct ConverterFrame {
    const BitmapPixelsView &source;
    int stride = 0;         // bytes a source pixel
    int readableWide = 0;   // pixels of a row inside the row's bytes
};

// A zero-filled result of the pixel size; none when it cannot be allocated.
std::optional<ConvertedPixels> zeroResult(int wide, int high, BitmapLayout layout, BitmapColorTag tag)
{
    // Negative sizes are refused, but a width or height of zero passes and gives an empty result
    // rather than none.
    if (wide < 0 || high < 0)
        return std::nullopt;
    ConvertedPixels result;
    result.pixelsWide = wide;
    result.pixelsHigh = high;
    result.layout = layout;
    result.tag = tag;
    const qsizetype rowBytes = qsizetype(wide) * samplesPerPixelOfLayout(layout);
    // Checks by division that the product below fits, since multiplying first could already
    // overflow. A height of zero is left out because it cannot divide.
    if (high != 0 && rowBytes > std::numeric_limits<qsizetype>::max() / high)
        return std::nullopt;
    // The size comes from the source's own numbers and may be huge, so a failed allocation becomes
    // an empty optional instead of an exception for the caller.
    try {
        result.bytes = QByteArray(rowBytes * high, '\0');
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    return result;
}

// The common frame: the view's numbers checked, the zero-filled result made. None when the view
// cannot be read as `samples` samples a pixel, or the result cannot be allocated.
std::optional<ConvertedPixels> startConversion(const BitmapPixelsView &source, int samples, BitmapLayout layout,
                                               BitmapColorTag tag, ConverterFrame &frame)
{
    if (source.bitsPerPixel <= 0 || source.bytesPerRow <= 0 || source.byteCount <= 0 || !source.bytes)
        return std::nullopt;
    // Pixels must be whole bytes and large enough for the samples asked for. Four 8-bit samples
    // need 32 bits, so a 24-bit source is refused; a larger pixel is accepted and its further
    // bytes are skipped.
    if ((source.bitsPerSample != 8 && source.bitsPerSample != 16) || source.bitsPerPixel % 8 != 0 ||
        source.bitsPerPixel < samples * source.bitsPerSample)
        return std::nullopt;
    // At least 1 after the checks above, so the division on the next line has no zero divisor.
    frame.stride = source.bitsPerPixel / 8;
    // A row may be too short for the width it claims: 40 bytes at 4 bytes a pixel give 10 readable
    // pixels even if the width is 12. The result keeps the full width, and its last 2 pixels stay
    // zero.
    frame.readableWide = int(std::min<qsizetype>(source.pixelsWide, source.bytesPerRow / frame.stride));
    return zeroResult(source.pixelsWide, source.pixelsHigh, layout, tag);
}

// Runs `rule(in, out)` over every pixel the buffer holds whole: `in` the source pixel's samples
// as bytes, `out` the result pixel.
template <typename Rule>
void convertRows(const ConverterFrame &frame, int samples, ConvertedPixels &result, Rule rule)
{
    // The rows written are those of the result, whose size startConversion took from this same
    // view; a result of another size would break the offsets below.
    const BitmapPixelsView &source = frame.source;
    // Less than one whole row, or nothing across: the zero-filled result as it is.
    if (source.bytesPerRow > source.byteCount || frame.readableWide <= 0)
        return;
    const int resultBytes = samplesPerPixelOfLayout(result.layout);
    // Result rows have no padding, so their length follows from the width alone and differs from
    // the source's row length.
    const qsizetype resultRow = qsizetype(result.pixelsWide) * resultBytes;
    // Counts just the bytes that are read, without row padding, so that a buffer ending right
    // after its last pixel still gives its last row.
    const qsizetype rowNeeds = qsizetype(frame.readableWide) * frame.stride;
    auto *out = reinterpret_cast<std::uint8_t *>(result.bytes.data());
    // Holds one pixel's samples, so `samples` must not exceed kMostSamples; the largest number
    // asked for here is 5, for CMYKA.
    std::uint8_t in[kMostSamples];
    for (int y = 0; y < source.pixelsHigh; ++y) {
        const qsizetype start = qsizetype(y) * source.bytesPerRow;
        // The right side cannot be negative, as a row's pixels fit its row and the row fits the
        // buffer. With 16-byte rows of 12 pixel bytes, the third row starts at 32 and is read if
        // the buffer holds 44 bytes.
        if (start > source.byteCount - rowNeeds)
            break; // the rows from here are not in the buffer: they stay zero
        const std::uint8_t *pixel = source.bytes + start;
        std::uint8_t *target = out + qsizetype(y) * resultRow;
        // Source and result advance by their own pixel sizes, so padding samples in the source are
        // stepped over. Result pixels right of the readable width are not touched.
        for (int x = 0; x < frame.readableWide; ++x, pixel += frame.stride, target += resultBytes) {
            if (source.bitsPerSample == 8) {
                std::memcpy(in, pixel, std::size_t(samples));
            } else {
                for (int s = 0; s < samples; ++s) {
                    std::uint16_t word;
                    // Copied rather than read through a pointer because the row may not be aligned
                    // for 16-bit access. The word is in the machine's byte order.
                    std::memcpy(&word, pixel + 2 * s, 2);
                    // Keeps the high byte without rounding: 0x12FF becomes 0x12.
                    in[s] = std::uint8_t(word >> 8);
                }
            }
            rule(in, target);
        }
    }
}

// `samples` is the number of leading samples the rule may read, not the number the source has. The
// rule must write to `out` only the samples of one pixel of `layout`.
template <typename Rule>
std::optional<ConvertedPixels> convertPixels(const BitmapPixelsView &source, int samples, BitmapLayout layout,
                                             BitmapColorTag tag, Rule rule)
{
    ConverterFrame frame{source};
    std::optional<ConvertedPixels> result = startConversion(source, samples, layout, tag, frame);
    // Without a result the frame may be only partly filled in, so the rows are not run.
    if (result)
        convertRows(frame, samples, *result, rule);
    return result;
}

// Recovers a colour value that was multiplied by its alpha. 64 at alpha 128 is 64 * 1.9921875 =
// 127.5, cut to 127; 200 at alpha 100 would be 510 and is held at 255. The alpha must not be 0,
// which both callers handle first.
std::uint8_t unpremultiplied(std::uint8_t value, std::uint8_t alpha)
{
    const double quotient = 255.0 / double(alpha);
    return std::uint8_t(std::min(255.0, std::trunc(double(value) * quotient)));
}

// The two-bitmap export frame: `colour` and `rgba` of one pixel size; rule(colour, alpha, out).
template <typename Rule>
std::optional<ConvertedPixels> joinWithAlpha(const BitmapPixelsView &colour, int colourSamples,
                                             const BitmapPixelsView &rgba, BitmapLayout layout, Rule rule)
{
    // Both renderings are addressed by one pixel index below, so their sizes must be equal;
    // nothing is scaled.
    if (colour.pixelsWide != rgba.pixelsWide || colour.pixelsHigh != rgba.pixelsHigh)
        return std::nullopt;
    // The alphas first, as one-sample pixels of the RGBA rendering.
    ConverterFrame alphaFrame{rgba};
    // The frame asks for 4 samples although one is kept, because the alpha is the fourth sample of
    // each pixel.
    std::optional<ConvertedPixels> alphas = startConversion(rgba, 4, BitmapLayout::Gray8, BitmapColorTag::Gray, alphaFrame);
    if (!alphas)
        return std::nullopt;
    // Afterwards there is one alpha byte a pixel, without padding. Pixels that the RGBA rendering
    // does not hold have alpha 0.
    convertRows(alphaFrame, 4, *alphas, [](const std::uint8_t *in, std::uint8_t *out) { out[0] = in[3]; });
    ConverterFrame frame{colour};
    // The grey tag is provisional: a caller with another colour model sets its own tag on the
    // result.
    std::optional<ConvertedPixels> result = startConversion(colour, colourSamples, layout, BitmapColorTag::Gray, frame);
    if (!result)
        return std::nullopt;
    const auto *alpha = reinterpret_cast<const std::uint8_t *>(alphas->bytes.constData());
    const int resultBytes = samplesPerPixelOfLayout(layout);
    // Must be the same storage that convertRows writes to. The fresh byte array is not shared, so
    // asking for writable data there does not move it.
    const auto *base = reinterpret_cast<const std::uint8_t *>(result->bytes.constData());
    convertRows(frame, colourSamples, *result, [&](const std::uint8_t *in, std::uint8_t *out) {
        // The rule is given no coordinates, so the pixel's index comes from its address: byte 15
        // of a 5-byte layout is pixel 3.
        const qsizetype index = (out - base) / resultBytes;
        rule(in, alpha[index], out);
    });
    // Pixels the colour rendering did not hold still take their alpha.
    auto *out = reinterpret_cast<std::uint8_t *>(result->bytes.data());
    const qsizetype count = qsizetype(result->pixelsWide) * result->pixelsHigh;
    // Writes the last sample of every pixel, so the layout must have its alpha last and the rules
    // need to write only colour.
    for (qsizetype i = 0; i < count; ++i)
        out[i * resultBytes + resultBytes - 1] = alpha[i];
    return result;
}

} // namespace

// A null bitmap gives a view with its default values. For others, the buffer part is assigned
// through the base type and the pixel's own numbers are added.
BitmapPixelsView bitmapPixelsView(const BitmapImageRep &bitmap)
{
    BitmapPixelsView view;
    if (bitmap.isNull())
        return view;
    static_cast<BitmapBufferView &>(view) = bitmapBufferView(bitmap);
    view.bitsPerPixel = bitmap.bitsPerPixel();
    // The pad sample is no sample of the picture.
    view.samplesPerPixel = bitmap.layout() == BitmapLayout::RGBX32 ? 3 : bitmap.samplesPerPixel();
    return view;
}

// Takes the pixels by value and moves the bytes on, so a caller that moves its result in avoids a
// copy of the picture.
std::optional<BitmapImageRep> bitmapOfConvertedPixels(ConvertedPixels pixels)
{
    return BitmapImageRep::make(pixels.pixelsWide, pixels.pixelsHigh, pixels.layout, 8, 0, std::move(pixels.bytes),
                                pixels.tag);
}

void converterRGBOfCMYK(const std::uint8_t cmyk[4], std::uint8_t rgb[3])
{
    deviceCMYKBytesToRGB(cmyk, rgb);
}

// Takes the common part of the three inks out and puts it in black. RGB 51, 102, 204 has inks 0.8,
// 0.6 and 0.2; black takes 0.2 and leaves 0.6, 0.4 and 0. Pure black gives black ink alone, as all
// three inks are 1.
void converterCMYKOfRGB(const std::uint8_t rgb[3], std::uint8_t cmyk[4])
{
    const double c = 1.0 - double(rgb[0]) / 255.0;
    const double m = 1.0 - double(rgb[1]) / 255.0;
    const double y = 1.0 - double(rgb[2]) / 255.0;
    const double black = std::min({c, m, y});
    cmyk[0] = converterByteOfComponent(c - black);
    cmyk[1] = converterByteOfComponent(m - black);
    cmyk[2] = converterByteOfComponent(y - black);
    cmyk[3] = converterByteOfComponent(black);
}

// A weighted sum cut to a whole number: 100, 150, 200 gives 30 + 88.5 + 22 = 140.5, so 140.
// Because of the cut, regrouping the additions can change a result by one. The samples must be 0
// to 255, as nothing is clamped here.
std::uint8_t converterWhiteOfRGB(int red, int green, int blue)
{
    return std::uint8_t(std::trunc((0.3 * double(red) + 0.59 * double(green)) + 0.11 * double(blue)));
}

// Goes through RGB so that grey from CMYK uses the same weights as grey from RGB. Inks outside the
// byte range are clamped first: 300 counts as 255 and -5 as 0.
std::uint8_t converterWhiteOfCMYK(int cyan, int magenta, int yellow, int black)
{
    const auto byte = [](int ink) { return std::uint8_t(std::clamp(ink, 0, 255)); };
    const std::uint8_t cmyk[4] = {byte(cyan), byte(magenta), byte(yellow), byte(black)};
    std::uint8_t rgb[3];
    deviceCMYKBytesToRGB(cmyk, rgb);
    return converterWhiteOfRGB(rgb[0], rgb[1], rgb[2]);
}

// --- layout converters ---

std::optional<ConvertedPixels> rgbaPixelsFromCMYKA40(const BitmapPixelsView &source)
{
    // The colour step fills the first three bytes only; the fifth source sample becomes the fourth
    // of the result.
    return convertPixels(source, 5, BitmapLayout::RGBA32, BitmapColorTag::CalibratedRGB,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             converterRGBOfCMYK(in, out);
                             out[3] = in[4];
                         });
}

std::optional<ConvertedPixels> rgbaPixelsFromCMYK32(const BitmapPixelsView &source)
{
    return convertPixels(source, 4, BitmapLayout::RGBA32, BitmapColorTag::CalibratedRGB,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             converterRGBOfCMYK(in, out);
                             out[3] = 255;
                         });
}

// Takes three-sample RGB of 24 or 32 bits a pixel, or 48 or 64 with 16-bit samples. Alpha-first
// pixels are left out, since their first sample is not red.
std::optional<ConvertedPixels> rgbaPixelsFromRGB(const BitmapPixelsView &source)
{
    const int bits = source.bitsPerSample;
    const bool accepted = source.samplesPerPixel == 3 && (bits == 8 || bits == 16) &&
                          (source.bitsPerPixel == 3 * bits || source.bitsPerPixel == 4 * bits) && !source.alphaFirst;
    if (accepted) {
        return convertPixels(source, 3, BitmapLayout::RGBA32, BitmapColorTag::CalibratedRGB,
                             [](const std::uint8_t *in, std::uint8_t *out) {
                                 std::memcpy(out, in, 3);
                                 out[3] = 255;
                             });
    }
    // Any other source: fully transparent black of its pixel size.
    if (source.bitsPerPixel <= 0 || source.bytesPerRow <= 0 || source.byteCount <= 0)
        return std::nullopt;
    // This is a success, not a failure: a four-sample source gives a clear picture, and
    // rgbaBitmapFromRGB returns that rather than the source.
    return zeroResult(source.pixelsWide, source.pixelsHigh, BitmapLayout::RGBA32, BitmapColorTag::CalibratedRGB);
}

std::optional<ConvertedPixels> rgbaPixelsFromGray8(const BitmapPixelsView &source)
{
    return convertPixels(source, 1, BitmapLayout::RGBA32, BitmapColorTag::CalibratedRGB,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = out[1] = out[2] = in[0];
                             out[3] = 255;
                         });
}

std::optional<ConvertedPixels> rgbaPixelsFromGrayAlpha16(const BitmapPixelsView &source)
{
    return convertPixels(source, 2, BitmapLayout::RGBA32, BitmapColorTag::CalibratedRGB,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = out[1] = out[2] = in[0];
                             out[3] = in[1];
                         });
}

// The source has no alpha, so each converted pixel is opaque. Result pixels the buffer did not
// hold stay zero and thus clear, as in the other converters with an alpha sample.
std::optional<ConvertedPixels> cmykaPixelsFromRGB24(const BitmapPixelsView &source)
{
    return convertPixels(source, 3, BitmapLayout::CMYKA40, BitmapColorTag::DeviceCMYK,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             converterCMYKOfRGB(in, out);
                             out[4] = 255;
                         });
}

std::optional<ConvertedPixels> cmykaPixelsFromRGBA32(const BitmapPixelsView &source)
{
    return convertPixels(source, 4, BitmapLayout::CMYKA40, BitmapColorTag::DeviceCMYK,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             converterCMYKOfRGB(in, out);
                             out[4] = in[3];
                         });
}

std::optional<ConvertedPixels> cmykaPixelsFromCMYK32(const BitmapPixelsView &source)
{
    return convertPixels(source, 4, BitmapLayout::CMYKA40, BitmapColorTag::DeviceCMYK,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             std::memcpy(out, in, 4);
                             out[4] = 255;
                         });
}

// Grey becomes black ink alone, and inverted, as ink grows where light falls: grey 200 gives black
// 55. The other three inks stay 0.
std::optional<ConvertedPixels> cmykaPixelsFromGrayAlpha16(const BitmapPixelsView &source)
{
    return convertPixels(source, 2, BitmapLayout::CMYKA40, BitmapColorTag::DeviceCMYK,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = out[1] = out[2] = 0;
                             out[3] = std::uint8_t(255 - in[0]);
                             out[4] = in[1];
                         });
}

std::optional<ConvertedPixels> cmykaPixelsFromGray8(const BitmapPixelsView &source)
{
    return convertPixels(source, 1, BitmapLayout::CMYKA40, BitmapColorTag::DeviceCMYK,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = out[1] = out[2] = 0;
                             out[3] = std::uint8_t(255 - in[0]);
                             out[4] = 255;
                         });
}

std::optional<ConvertedPixels> grayAlphaPixelsFromRGB24(const BitmapPixelsView &source)
{
    return convertPixels(source, 3, BitmapLayout::GrayAlpha16, BitmapColorTag::Gray,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = converterWhiteOfRGB(in[0], in[1], in[2]);
                             out[1] = 255;
                         });
}

std::optional<ConvertedPixels> grayAlphaPixelsFromRGBA32(const BitmapPixelsView &source)
{
    return convertPixels(source, 4, BitmapLayout::GrayAlpha16, BitmapColorTag::Gray,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = converterWhiteOfRGB(in[0], in[1], in[2]);
                             out[1] = in[3];
                         });
}

// Each pixel is turned into RGB first, then weighted, so this costs more than the converters from
// RGB.
std::optional<ConvertedPixels> grayAlphaPixelsFromCMYK32(const BitmapPixelsView &source)
{
    return convertPixels(source, 4, BitmapLayout::GrayAlpha16, BitmapColorTag::Gray,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = converterWhiteOfCMYK(in[0], in[1], in[2], in[3]);
                             out[1] = 255;
                         });
}

std::optional<ConvertedPixels> grayAlphaPixelsFromCMYKA40(const BitmapPixelsView &source)
{
    return convertPixels(source, 5, BitmapLayout::GrayAlpha16, BitmapColorTag::Gray,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = converterWhiteOfCMYK(in[0], in[1], in[2], in[3]);
                             out[1] = in[4];
                         });
}

std::optional<ConvertedPixels> grayAlphaPixelsFromGray8(const BitmapPixelsView &source)
{
    return convertPixels(source, 1, BitmapLayout::GrayAlpha16, BitmapColorTag::Gray,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = in[0];
                             out[1] = 255;
                         });
}

// --- export converters ---

std::optional<ConvertedPixels> cmykAlphaPixelsFromRGBA(const BitmapPixelsView &cmyk, const BitmapPixelsView &rgba)
{
    // Only the alpha of `rgba` is used. Inks are divided by it: an ink of 64 at alpha 128 becomes
    // 127. Alpha 0 gives no ink, which also avoids a division by zero, and alpha 255 keeps the ink
    // exactly. The fifth sample is left to joinWithAlpha.
    std::optional<ConvertedPixels> result =
        joinWithAlpha(cmyk, 4, rgba, BitmapLayout::CMYKA40, [](const std::uint8_t *in, std::uint8_t a, std::uint8_t *out) {
            for (int i = 0; i < 4; ++i)
                out[i] = a == 0 ? 0 : (a == 255 ? in[i] : unpremultiplied(in[i], a));
        });
    if (result)
        result->tag = BitmapColorTag::DeviceCMYK;
    return result;
}

std::optional<ConvertedPixels> grayAlphaPixelsFromRGBA(const BitmapPixelsView &gray, const BitmapPixelsView &rgba)
{
    // The rule writes the grey sample only; joinWithAlpha fills in the alpha. The tag it sets
    // already suits this layout.
    return joinWithAlpha(gray, 1, rgba, BitmapLayout::GrayAlpha16,
                         [](const std::uint8_t *in, std::uint8_t a, std::uint8_t *out) {
                             out[0] = a == 0 ? 0 : (a == 255 ? in[0] : unpremultiplied(in[0], a));
                         });
}

// Any alpha but 0 counts as drawn, so a faint edge pixel of alpha 1 becomes fully opaque black.
// The mask has no soft edges.
std::optional<ConvertedPixels> blackMaskPixelsFromRGBA(const BitmapPixelsView &rgba)
{
    return convertPixels(rgba, 4, BitmapLayout::GrayAlpha16, BitmapColorTag::Gray,
                         [](const std::uint8_t *in, std::uint8_t *out) {
                             out[0] = 0;
                             out[1] = in[3] != 0 ? 255 : 0;
                         });
}

std::optional<ConvertedPixels> alphaMaskPixelsFromRGBA(const BitmapPixelsView &rgba, bool invert)
{
    return convertPixels(rgba, 4, BitmapLayout::Gray8, BitmapColorTag::Gray,
                         [invert](const std::uint8_t *in, std::uint8_t *out) {
                             // Without `invert`, drawn pixels become 0 and clear ones 255; with
                             // it, drawn pixels become 255 and clear ones 0.
                             const bool drawn = in[3] != 0;
                             out[0] = (invert ? drawn : !drawn) ? 255 : 0;
                         });
}

// --- over bitmaps ---

namespace {

using PixelConverter = std::optional<ConvertedPixels> (*)(const BitmapPixelsView &);

// The converted bitmap; on bytes that cannot be converted the source itself, or none when
// `noneOnFailure`; none when the result cannot be made.
std::optional<BitmapImageRep> convertBitmap(const BitmapImageRep &source, PixelConverter converter, bool noneOnFailure)
{
    // The view is a temporary that lasts until the converter returns; the converted pixels own
    // their bytes and do not refer to it.
    std::optional<ConvertedPixels> pixels = converter(bitmapPixelsView(source));
    if (!pixels) {
        if (noneOnFailure || source.isNull())
            return std::nullopt;
        // The source comes back in its old layout, so a caller that needs the new one must check
        // the layout and not just that a bitmap was returned.
        return source;
    }
    return bitmapOfConvertedPixels(std::move(*pixels));
}

// For converters with further arguments or two sources, which do not fit PixelConverter. It has no
// source to fall back on, so a failure gives none.
std::optional<BitmapImageRep> bitmapOf(std::optional<ConvertedPixels> pixels)
{
    if (!pixels)
        return std::nullopt;
    return bitmapOfConvertedPixels(std::move(*pixels));
}

} // namespace

// A source that cannot be converted gives none here, so a bitmap returned is in the RGBA layout.
std::optional<BitmapImageRep> rgbaBitmapFromCMYKA40(const BitmapImageRep &source)
{
    return convertBitmap(source, rgbaPixelsFromCMYKA40, true);
}

std::optional<BitmapImageRep> rgbaBitmapFromCMYK32(const BitmapImageRep &source)
{
    return convertBitmap(source, rgbaPixelsFromCMYK32, true);
}

std::optional<BitmapImageRep> rgbaBitmapFromRGB(const BitmapImageRep &source)
{
    return convertBitmap(source, rgbaPixelsFromRGB, false);
}

// From here on the single-source wrappers hand back the source when its pixels cannot be
// converted; a null source still gives none.
std::optional<BitmapImageRep> rgbaBitmapFromGray8(const BitmapImageRep &source)
{
    return convertBitmap(source, rgbaPixelsFromGray8, false);
}

std::optional<BitmapImageRep> rgbaBitmapFromGrayAlpha16(const BitmapImageRep &source)
{
    return convertBitmap(source, rgbaPixelsFromGrayAlpha16, false);
}

std::optional<BitmapImageRep> cmykaBitmapFromRGB24(const BitmapImageRep &source)
{
    return convertBitmap(source, cmykaPixelsFromRGB24, false);
}

std::optional<BitmapImageRep> cmykaBitmapFromRGBA32(const BitmapImageRep &source)
{
    return convertBitmap(source, cmykaPixelsFromRGBA32, false);
}

std::optional<BitmapImageRep> cmykaBitmapFromCMYK32(const BitmapImageRep &source)
{
    return convertBitmap(source, cmykaPixelsFromCMYK32, false);
}

std::optional<BitmapImageRep> cmykaBitmapFromGrayAlpha16(const BitmapImageRep &source)
{
    return convertBitmap(source, cmykaPixelsFromGrayAlpha16, false);
}

std::optional<BitmapImageRep> cmykaBitmapFromGray8(const BitmapImageRep &source)
{
    return convertBitmap(source, cmykaPixelsFromGray8, false);
}

std::optional<BitmapImageRep> grayAlphaBitmapFromRGB24(const BitmapImageRep &source)
{
    return convertBitmap(source, grayAlphaPixelsFromRGB24, false);
}

std::optional<BitmapImageRep> grayAlphaBitmapFromRGBA32(const BitmapImageRep &source)
{
    return convertBitmap(source, grayAlphaPixelsFromRGBA32, false);
}

std::optional<BitmapImageRep> grayAlphaBitmapFromCMYK32(const BitmapImageRep &source)
{
    return convertBitmap(source, grayAlphaPixelsFromCMYK32, false);
}

std::optional<BitmapImageRep> grayAlphaBitmapFromCMYKA40(const BitmapImageRep &source)
{
    return convertBitmap(source, grayAlphaPixelsFromCMYKA40, false);
}

std::optional<BitmapImageRep> grayAlphaBitmapFromGray8(const BitmapImageRep &source)
{
    return convertBitmap(source, grayAlphaPixelsFromGray8, false);
}

// Gives none if the two sizes differ or if either bitmap cannot be read with 4 samples a pixel.
std::optional<BitmapImageRep> cmykAlphaBitmapFromRGBA(const BitmapImageRep &cmyk, const BitmapImageRep &rgba)
{
    return bitmapOf(cmykAlphaPixelsFromRGBA(bitmapPixelsView(cmyk), bitmapPixelsView(rgba)));
}

std::optional<BitmapImageRep> grayAlphaBitmapFromRGBA(const BitmapImageRep &gray, const BitmapImageRep &rgba)
{
    return bitmapOf(grayAlphaPixelsFromRGBA(bitmapPixelsView(gray), bitmapPixelsView(rgba)));
}

std::optional<BitmapImageRep> blackMaskBitmapFromRGBA(const BitmapImageRep &rgba)
{
    return bitmapOf(blackMaskPixelsFromRGBA(bitmapPixelsView(rgba)));
}

std::optional<BitmapImageRep> alphaMaskBitmapFromRGBA(const BitmapImageRep &rgba, bool invert)
{
    return bitmapOf(alphaMaskPixelsFromRGBA(bitmapPixelsView(rgba), invert));
}

} // namespace velloran
