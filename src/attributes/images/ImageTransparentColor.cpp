/*
 * Makes new bitmaps from old ones in four ways: one colour turned transparent, transparency
 * flattened onto a background, every pixel reduced to one of two colours, and the size changed by
 * cropping or repeating edges. Colours are turned into bytes before the pixel loops start, so the
 * loops work on whole numbers alone. Each operation has a bitmap function, which returns nothing
 * when it does not apply, and an image function, which fetches the bitmap through
 * bestBitmapImageRep and wraps the result. The source bitmap is only read; results go into freshly
 * allocated, tightly packed buffers.
 */
#include "attributes/images/ImageTransparentColor.h"

#include "attributes/ColorPropertyList.h"
#include "attributes/images/BitmapConverters.h"
#include "attributes/images/BitmapFlips.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace velloran {

namespace {

// The match tolerance: each colour sample within 3 of the colour's.
constexpr int kTransparentTolerance = 4;
// Alpha from which a pixel counts as opaque enough to be made transparent.
constexpr int kNearlyOpaqueAlpha = 251;
// The two-colour thresholds.
constexpr int kLightSumAbove = 382;
// An alpha of 15 makes a pixel light whatever its colour; from 16 on the colour sum decides.
constexpr int kLightAlphaBelow = 16;

// Truncates rather than rounds: 0.5 gives 127.5 and so 127. Values outside 0 to 1 are clamped.
std::uint8_t componentByte(double component)
{
    // The finite test comes first because clamping a NaN leaves it a NaN, whose conversion to a
    // byte is undefined. Infinities become 0 too, even the positive one.
    const double c = std::isfinite(component) ? std::clamp(component, 0.0, 1.0) : 0.0;
    return std::uint8_t(std::trunc(c * 255));
}

// The 8-bit value of sample `index` of a pixel: 16-bit words (machine order, least significant
// byte first) by their high byte.
std::uint8_t sampleByte(const std::uint8_t *pixel, int index, int bitsPerSample)
{
    return bitsPerSample == 16 ? pixel[2 * index + 1] : pixel[index];
}

// Samples that hold colour (not alpha, not a pad).
int colorSamplesOfLayout(BitmapLayout layout)
{
    // The callers also use this count as the index of the alpha sample, which follows the colour
    // samples: 1 for grey, 3 for RGB, 4 for CMYK.
    switch (colorModelOfLayout(layout)) {
    case BitmapColorModel::Gray: return 1;
    case BitmapColorModel::RGB: return 3;
    case BitmapColorModel::CMYK: return 4;
    }
    return 0;
}

// The space a colour is read in for the bitmap: its model, and for RGB its own space.
CLVSupportedColorSpace colorSpaceForBitmap(const BitmapImageRep &bitmap)
{
    switch (bitmap.colorModel()) {
    case BitmapColorModel::Gray: return CLVSupportedColorSpace::Gray;
    case BitmapColorModel::CMYK: return CLVSupportedColorSpace::CMYK;
    case BitmapColorModel::RGB: break;
    }
    const CLVSupportedColorSpace space = clvSupportedColorSpaceOfBitmap(bitmap);
    // An RGB bitmap with an unrecognised tag names no space to convert to, so the default RGB
    // space stands in.
    return space == CLVSupportedColorSpace::None ? defaultRGBColorSpace() : space;
}

// The colour's bytes in the space, or none when it does not convert.
std::optional<std::array<std::uint8_t, 4>> colorBytesInSpace(const Color &color, CLVSupportedColorSpace space)
{
    const std::optional<Color> converted = colorConvertedToSupportedColorSpace(color, space);
    // Tested after the conversion, because a pattern has no component values that could serve as
    // bytes.
    if (!converted || converted->isPattern())
        return std::nullopt;
    // Starts at zero, so entries past the colour's components stay 0. The array has room for four
    // components, and the converted colour must not have more.
    std::array<std::uint8_t, 4> bytes{};
    for (int i = 0; i < converted->componentCount(); ++i)
        bytes[std::size_t(i)] = componentByte(converted->components[std::size_t(i)]);
    return bytes;
}

// RGB results keep the source's space, except that generic RGB becomes RGB that names none.
BitmapColorTag rgbTagKeepingSource(const BitmapImageRep &bitmap)
{
    return bitmap.colorTag() == BitmapColorTag::GenericRGB ? BitmapColorTag::CalibratedRGB : bitmap.colorTag();
}

std::optional<BitmapImageRep> makeResult(int wide, int high, BitmapLayout layout, QByteArray bytes, BitmapColorTag tag,
                                         const BitmapImageRep &source)
{
    // The source's profile goes with the source's space only.
    QByteArray profile = tag == source.colorTag() ? source.iccProfile() : QByteArray();
    // The buffer must hold 8-bit samples without gaps between rows, in the order of the layout. A
    // generic RGB source, retagged as calibrated RGB, loses its profile here, while an sRGB one
    // keeps it.
    return BitmapImageRep::make(wide, high, layout, 8, 0, std::move(bytes), tag, std::move(profile));
}

// A 16-bit RGBA bitmap as 8-bit samples, each word's high byte.
std::optional<BitmapImageRep> rgba8OfRGBA16(const BitmapImageRep &bitmap)
{
    const int wide = bitmap.pixelsWide();
    const int high = bitmap.pixelsHigh();
    // The first factor is widened so that the size is computed in qsizetype. The buffer may start
    // uninitialised because the loops below write every byte of it.
    QByteArray bytes(qsizetype(wide) * high * 4, Qt::Uninitialized);
    auto *out = reinterpret_cast<std::uint8_t *>(bytes.data());
    for (int y = 0; y < high; ++y) {
        // The pointer is fetched anew for each row, so the source's rows need not adjoin in
        // memory. Each pixel is then 8 bytes, four 16-bit words.
        const std::uint8_t *pixel = bitmap.row(y);
        for (int x = 0; x < wide; ++x, pixel += 8)
            for (int i = 0; i < 4; ++i)
                *out++ = sampleByte(pixel, i, 16);
    }
    // Only the depth changes, so the tag and the profile still describe the samples.
    return BitmapImageRep::make(wide, high, BitmapLayout::RGBA32, 8, 0, std::move(bytes), bitmap.colorTag(),
                                bitmap.iccProfile());
}

// The bitmap as 8-bit RGB, padded RGB or RGBA: grey and CMYK through the layout converters,
// 16-bit samples by their high bytes.
std::optional<BitmapImageRep> rgb8OfBitmap(const BitmapImageRep &bitmap)
{
    // 8-bit RGB leaves here unchanged, so the RGB cases of the switch see only deeper samples.
    // That is why RGBA32 can go straight to the 16-bit reader below.
    if (bitmap.colorModel() == BitmapColorModel::RGB && bitmap.bitsPerSample() == 8)
        return bitmap;
    switch (bitmap.layout()) {
    case BitmapLayout::Gray8: return rgbaBitmapFromGray8(bitmap);
    case BitmapLayout::GrayAlpha16: return rgbaBitmapFromGrayAlpha16(bitmap);
    case BitmapLayout::CMYK32: return rgbaBitmapFromCMYK32(bitmap);
    case BitmapLayout::CMYKA40: return rgbaBitmapFromCMYKA40(bitmap);
    case BitmapLayout::RGB24:
    case BitmapLayout::RGBX32: return rgbaBitmapFromRGB(bitmap);
    case BitmapLayout::RGBA32: return rgba8OfRGBA16(bitmap);
    }
    return std::nullopt;
}

// The bytes of the two-colour pixels from the colour, when it is an RGB one.
void twoColorPixel(std::uint8_t pixel[3], const std::optional<Color> &color)
{
    // Each early return leaves the pixel as the caller filled it, so the caller's default colour
    // stays in force.
    if (!color)
        return;
    CLVSupportedColorSpace code = CLVSupportedColorSpace::None;
    // This call sets the code that the switch tests, so it has to come first. A colour whose code
    // is not one of the four RGB spaces keeps the default.
    const std::optional<Color> prepared = colorForPropertyList(*color, code);
    switch (code) {
    case CLVSupportedColorSpace::GenericRGB:
    case CLVSupportedColorSpace::DisplayP3:
    case CLVSupportedColorSpace::AdobeRGB1998:
    case CLVSupportedColorSpace::SRGB: break;
    default: return;
    }
    if (!prepared)
        return;
    // The bytes are in the default RGB space, not the source bitmap's, and only the three colour
    // bytes are copied.
    if (const auto bytes = colorBytesInSpace(*prepared, defaultRGBColorSpace()))
        std::copy_n(bytes->begin(), 3, pixel);
}

} // namespace

// Sorts pixels into three groups: those with alpha below 251 keep their samples and alpha, opaque
// ones near the colour become fully transparent, and the other opaque ones get alpha 255. The
// result has an alpha sample even if the source had none, and it is returned even when no pixel
// matched. A null bitmap, a missing colour or one that does not convert gives nothing.
std::optional<BitmapImageRep> transparentBitmapWithTransparentColor(const BitmapImageRep &bitmap,
                                                                    const std::optional<Color> &color)
{
    if (bitmap.isNull() || !color)
        return std::nullopt;
    // Converting into the bitmap's own space makes the colour's bytes directly comparable with its
    // samples.
    const std::optional<std::array<std::uint8_t, 4>> transparent = colorBytesInSpace(*color, colorSpaceForBitmap(bitmap));
    if (!transparent)
        return std::nullopt;
    const int wide = bitmap.pixelsWide();
    const int high = bitmap.pixelsHigh();
    const int bits = bitmap.bitsPerSample();
    const int colors = colorSamplesOfLayout(bitmap.layout());
    const bool hasAlpha = bitmap.hasAlpha();
    const int outPixel = colors + 1;
    QByteArray bytes(qsizetype(wide) * high * outPixel, Qt::Uninitialized);
    auto *out = reinterpret_cast<std::uint8_t *>(bytes.data());
    for (int y = 0; y < high; ++y) {
        const std::uint8_t *pixel = bitmap.row(y);
        for (int x = 0; x < wide; ++x, pixel += bitmap.bytesPerPixel(), out += outPixel) {
            for (int i = 0; i < colors; ++i)
                out[i] = sampleByte(pixel, i, bits);
            // Sources without alpha, padded RGB included, count as fully opaque, so each of their
            // pixels can match.
            const int alpha = hasAlpha ? sampleByte(pixel, colors, bits) : 255;
            out[colors] = std::uint8_t(alpha);
            // The samples and the alpha are already written, so skipping is enough; the loop
            // header still advances both pointers. An alpha of 250 is kept, 251 goes on to the
            // comparison.
            if (alpha < kNearlyOpaqueAlpha)
                continue;
            bool matches = true;
            // All colour samples must be close at once. For a colour byte of 200, samples from 197
            // to 203 match, while 196 and 204 do not.
            for (int i = 0; i < colors && matches; ++i)
                matches = std::abs(int(out[i]) - int((*transparent)[std::size_t(i)])) < kTransparentTolerance;
            if (matches) {
                // The exact colour replaces the near one, so all the pixels made transparent here
                // hold the same bytes.
                std::copy_n(transparent->begin(), colors, out);
                out[colors] = 0;
            } else {
                // Alphas from 251 to 254 are raised to full.
                out[colors] = 255;
            }
        }
    }
    // Each layout must have as many bytes a pixel as were written above: 5 for CMYK, 2 for grey
    // and 4 for RGB.
    switch (bitmap.colorModel()) {
    case BitmapColorModel::CMYK:
        return makeResult(wide, high, BitmapLayout::CMYKA40, std::move(bytes), BitmapColorTag::DeviceCMYK, bitmap);
    case BitmapColorModel::Gray:
        return makeResult(wide, high, BitmapLayout::GrayAlpha16, std::move(bytes), BitmapColorTag::Gray, bitmap);
    case BitmapColorModel::RGB: break;
    }
    return makeResult(wide, high, BitmapLayout::RGBA32, std::move(bytes), rgbTagKeepingSource(bitmap), bitmap);
}

// Blends each pixel over a solid background and drops the alpha sample, so the result has only
// colour samples. Nothing is returned for a null bitmap or one without alpha, as there is nothing
// to flatten.
std::optional<BitmapImageRep> opaqueBitmapWithTransparentColor(const BitmapImageRep &bitmap,
                                                               const std::optional<Color> &color)
{
    if (bitmap.isNull() || !bitmap.hasAlpha())
        return std::nullopt;
    std::array<std::uint8_t, 4> background{255, 255, 255, 255};
    BitmapLayout layout = BitmapLayout::RGB24;
    BitmapColorTag tag = rgbTagKeepingSource(bitmap);
    // The colour in the bitmap's own RGB space, so that it shows as itself under the pixels.
    CLVSupportedColorSpace backgroundSpace = colorSpaceForBitmap(bitmap);
    // The layout, the tag and the background's space are switched together: the output bytes,
    // their description and the blended colour must all belong to the same colour model.
    switch (bitmap.colorModel()) {
    case BitmapColorModel::CMYK:
        layout = BitmapLayout::CMYK32;
        tag = BitmapColorTag::DeviceCMYK;
        backgroundSpace = CLVSupportedColorSpace::CMYK;
        break;
    case BitmapColorModel::Gray:
        layout = BitmapLayout::Gray8;
        tag = BitmapColorTag::Gray;
        backgroundSpace = CLVSupportedColorSpace::Gray;
        break;
    case BitmapColorModel::RGB: break;
    }
    // A missing colour, or one that does not convert, leaves the initial background bytes in
    // place.
    if (color)
        if (const auto bytes = colorBytesInSpace(*color, backgroundSpace))
            background = *bytes;
    const int wide = bitmap.pixelsWide();
    const int high = bitmap.pixelsHigh();
    const int bits = bitmap.bitsPerSample();
    const int colors = colorSamplesOfLayout(bitmap.layout());
    QByteArray bytes(qsizetype(wide) * high * colors, Qt::Uninitialized);
    auto *out = reinterpret_cast<std::uint8_t *>(bytes.data());
    for (int y = 0; y < high; ++y) {
        const std::uint8_t *pixel = bitmap.row(y);
        for (int x = 0; x < wide; ++x, pixel += bitmap.bytesPerPixel()) {
            // The two weights add up to 255, so the quotient cannot exceed 255. A sample of 100
            // with alpha 128 over 255 gives (12800 + 32385) / 255, which truncates to 177.
            const int alpha = sampleByte(pixel, colors, bits);
            // In whole numbers, so that trunc(s × a + b × (1 − a)) is exact.
            for (int i = 0; i < colors; ++i)
                *out++ = std::uint8_t((sampleByte(pixel, i, bits) * alpha + background[std::size_t(i)] * (255 - alpha)) / 255);
        }
    }
    return makeResult(wide, high, layout, std::move(bytes), tag, bitmap);
}

// Replaces every pixel by the dark or the light colour, judged by its brightness and alpha.
// Nothing is returned for a null bitmap or one that cannot be brought to 8-bit RGB.
std::optional<BitmapImageRep> coloredBitmapReplacingBlackWithColor(const BitmapImageRep &bitmap,
                                                                   const std::optional<Color> &dark,
                                                                   const std::optional<Color> &light)
{
    if (bitmap.isNull())
        return std::nullopt;
    // With every source as 8-bit RGB, a single threshold on the sum of three samples serves all
    // layouts.
    const std::optional<BitmapImageRep> source = rgb8OfBitmap(bitmap);
    if (!source)
        return std::nullopt;
    // Black and white are the defaults; twoColorPixel overwrites them only when it is given a
    // usable RGB colour.
    std::uint8_t darkPixel[3] = {0, 0, 0};
    std::uint8_t lightPixel[3] = {255, 255, 255};
    twoColorPixel(darkPixel, dark);
    twoColorPixel(lightPixel, light);
    const int wide = source->pixelsWide();
    const int high = source->pixelsHigh();
    const int pixelBytes = source->bytesPerPixel();
    const bool hasAlpha = source->hasAlpha();
    QByteArray bytes(qsizetype(wide) * high * pixelBytes, Qt::Uninitialized);
    auto *out = reinterpret_cast<std::uint8_t *>(bytes.data());
    for (int y = 0; y < high; ++y) {
        const std::uint8_t *pixel = source->row(y);
        for (int x = 0; x < wide; ++x, pixel += pixelBytes, out += pixelBytes) {
            // The sum runs from 0 to 765, so the threshold lies near its middle: 127 + 127 + 128 =
            // 382 is dark, 383 is light. The fourth byte is tested only when it is alpha, not when
            // it is padding.
            const bool isLight = pixel[0] + pixel[1] + pixel[2] > kLightSumAbove
                              || (hasAlpha && pixel[3] < kLightAlphaBelow);
            std::memcpy(out, isLight ? lightPixel : darkPixel, 3);
            // The fourth byte becomes 255 whether it is alpha or padding, so the result is opaque
            // throughout.
            if (pixelBytes == 4)
                out[3] = 255;
        }
    }
    // All colour in the result comes from the two chosen pixels, so the source's tag and profile
    // no longer apply and the working RGB tag is used.
    return BitmapImageRep::make(wide, high, source->layout(), 8, 0, std::move(bytes), workingRGBTag());
}

// Changes the size without scaling: pixels keep their place from the first row and column, a
// smaller size cuts the rest off, and a larger one repeats the last column and row. Going from 3 x
// 2 to 5 x 3 reads columns 0, 1, 2, 2, 2 and rows 0, 1, 1. Grey bitmaps, sizes of zero or less and
// the present size give nothing.
std::optional<BitmapImageRep> resizedBitmapRep(const BitmapImageRep &bitmap, int wide, int high)
{
    if (bitmap.isNull() || bitmap.colorModel() == BitmapColorModel::Gray || wide <= 0 || high <= 0)
        return std::nullopt;
    if (wide == bitmap.pixelsWide() && high == bitmap.pixelsHigh())
        return std::nullopt;
    const int pixelBytes = bitmap.bytesPerPixel();
    const qint64 pixels = qint64(wide) * high;
    // The pixel count is tested first: once it is within its cap, multiplying by the bytes a pixel
    // cannot overflow. Both tests come before the allocation.
    if (pixels > kArchivedImageMaxPixels
        || pixels * pixelBytes > qint64(kImageAllocationLimitMegabytes) * 1024 * 1024)
        return std::nullopt;
    const qsizetype rowBytes = qsizetype(wide) * pixelBytes;
    QByteArray bytes(rowBytes * high, Qt::Uninitialized);
    const int oldWide = bitmap.pixelsWide();
    const int copied = std::min(wide, oldWide);
    for (int y = 0; y < high; ++y) {
        // Rows past the source's end read its last row again.
        const std::uint8_t *source = bitmap.row(std::min(y, bitmap.pixelsHigh() - 1));
        auto *out = reinterpret_cast<std::uint8_t *>(bytes.data()) + qsizetype(y) * rowBytes;
        // Whole pixels are copied, so 16-bit samples keep their full depth here.
        std::memcpy(out, source, std::size_t(copied) * std::size_t(pixelBytes));
        const std::uint8_t *last = source + qsizetype(oldWide - 1) * pixelBytes;
        // Runs only when the bitmap grows wider; otherwise the copied width already equals the new
        // one.
        for (int x = copied; x < wide; ++x)
            std::memcpy(out + qsizetype(x) * pixelBytes, last, std::size_t(pixelBytes));
    }
    // Grey was refused at the start, so a bitmap that is not RGB must be CMYK.
    BitmapColorTag tag = BitmapColorTag::DeviceCMYK;
    if (bitmap.colorModel() == BitmapColorModel::RGB) {
        switch (clvSupportedColorSpaceOfBitmap(bitmap)) {
        case CLVSupportedColorSpace::AdobeRGB1998: tag = BitmapColorTag::AdobeRGB1998; break;
        case CLVSupportedColorSpace::DisplayP3: tag = BitmapColorTag::DisplayP3; break;
        case CLVSupportedColorSpace::GenericRGB: tag = BitmapColorTag::GenericRGB; break;
        // Calibrated RGB and unrecognised tags both end up as sRGB. Their tag then differs from
        // the source's, so the profile is dropped below.
        default: tag = BitmapColorTag::SRGB; break;
        }
    }
    QByteArray profile = tag == bitmap.colorTag() ? bitmap.iccProfile() : QByteArray();
    return BitmapImageRep::make(wide, high, bitmap.layout(), bitmap.bitsPerSample(), 0, std::move(bytes), tag,
                                std::move(profile));
}

// Gives back the image it received when it has no usable bitmap or the operation returns nothing.
// Otherwise the result is an image made from the new bitmap, even where the source was a PDF page.
ImageValue transparentImageWithTransparentColor(const ImageValue &image, const std::optional<Color> &color)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image);
    const std::optional<BitmapImageRep> result = bitmap ? transparentBitmapWithTransparentColor(*bitmap, color) : std::nullopt;
    return result ? ImageValue::withBitmap(*result) : image;
}

// An image whose bitmap has no alpha comes back as it was, since the bitmap function returns
// nothing for it.
ImageValue opaqueImageWithTransparentColor(const ImageValue &image, const std::optional<Color> &color)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image);
    const std::optional<BitmapImageRep> result = bitmap ? opaqueBitmapWithTransparentColor(*bitmap, color) : std::nullopt;
    return result ? ImageValue::withBitmap(*result) : image;
}

// Unlike the other image functions, this one reports failure by returning none, so the caller has
// to decide what to show instead.
std::optional<ImageValue> coloredImageReplacingBlackWithColor(const ImageValue &image, const std::optional<Color> &dark,
                                                              const std::optional<Color> &light)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image);
    if (!bitmap)
        return std::nullopt;
    const std::optional<BitmapImageRep> result = coloredBitmapReplacingBlackWithColor(*bitmap, dark, light);
    return result ? std::optional(ImageValue::withBitmap(*result)) : std::nullopt;
}

// A refused size, a grey bitmap and an unchanged size all return the original image, so a caller
// that needs the new size must check it.
ImageValue resizeImage(const ImageValue &image, int wide, int high)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image);
    const std::optional<BitmapImageRep> result = bitmap ? resizedBitmapRep(*bitmap, wide, high) : std::nullopt;
    return result ? ImageValue::withBitmap(*result) : image;
}

} // namespace velloran
