/*
 * Tints and fades images: colour samples are mixed towards a tint colour by the tint fraction, and
 * the alpha is scaled by the opacity. Settings become a ColorModificationMix, mixTerms turns that
 * into constants shared by all pixels, and the row builders apply them, writing 8-bit samples
 * multiplied by alpha with the alpha last. The QImage entry point keeps that premultiplied form,
 * while the bitmap one divides the alpha out again row by row. Both hand back their input when the
 * settings change next to nothing or the result cannot be made.
 */
#include "attributes/images/ImageColorModification.h"

#include <QColorSpace>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A small tint and a nearly full opacity count as no change only together. A tint of 0.04 at
// opacity 0.995 leaves the image alone; at opacity 0.98 the image is processed.
constexpr double kLeaveTintFraction = 0.05;
constexpr double kLeaveOpacity = 0.99;

// Only the colour and alpha of these defaults count: colorModificationMix overwrites the tint
// fraction and opacity with the settings' values.
constexpr ColorModificationMix kRgbDefaultTint{{0.7, 0.7, 0.7, 0}, 0.7, 0, 1};
constexpr ColorModificationMix kCmykDefaultTint{{0, 0.6, 0.6, 0.6}, 0.9, 0, 1};

// What every pixel shares: 1 - t, the tint terms and the alpha of sources without alpha.
struct MixTerms {
    double keep;
    // Already in 0-255 units and multiplied by the tint's alpha, the opacity and the tint
    // fraction, so a builder only has to add it.
    double tint[4];
    double opacity;
    double opaqueAlpha;
};

MixTerms mixTerms(const ColorModificationMix &mix)
{
    MixTerms terms{};
    // With a tint fraction of 0.5, a component of 1, and alpha and opacity 1, keep is 0.5 and the
    // tint term 127.5.
    const double tintBytes = mix.tintFraction * 255;
    terms.keep = 1 - mix.tintFraction;
    for (int i = 0; i < 4; ++i)
        terms.tint[i] = mix.components[i] * mix.alpha * mix.opacity * tintBytes;
    terms.opacity = mix.opacity;
    // Truncated as in alphaOf, so a source without alpha gets what a source alpha of 255 would
    // give: opacity 0.5 makes 127 both ways.
    terms.opaqueAlpha = std::trunc(mix.opacity * 255);
    return terms;
}

inline std::uint8_t byteOf(double value)
{
    // The formula stays within 0-255 for fractions in 0-1; out-of-range settings are clamped.
    return std::uint8_t(std::clamp(std::trunc(value), 0.0, 255.0));
}

// The multiplication by alpha happens here, so source samples must come in not yet multiplied.
// Source 100 with keep 0.5 and tint 127.5 gives 177.5 at alpha 255, which byteOf cuts to 177; at
// alpha 128 it ends as 89.
inline double channel(double source, double tint, double alpha, const MixTerms &terms)
{
    return (source * terms.keep + tint) * alpha / 255;
}

// One pixel of `channels` colour samples (3 or 4) and its alpha into `out`, alpha last.
inline void mixOne(std::uint8_t *out, const double *source, int channels, double alpha, const MixTerms &terms)
{
    for (int c = 0; c < channels; ++c)
        out[c] = byteOf(channel(source[c], terms.tint[c], alpha, terms));
    out[channels] = byteOf(alpha);
}

// Four pixels of three colour samples and an alpha at once: the same operations in the same order
// as mixOne, laid out so that the compiler runs them on vector registers.
inline void mixFour(std::uint8_t *out, const double (&source)[4][3], const double (&alpha)[4], const MixTerms &terms)
{
    // Truncating and clamping match byteOf, which keeps a pixel's value independent of whether it
    // fell in a group of four or in the leftover loop of buildStepped. A change to one path has to
    // be made in the other.
    double result[4][4];
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 4; ++p)
            result[p][c] = std::clamp(std::trunc(channel(source[p][c], terms.tint[c], alpha[p], terms)), 0.0, 255.0);
    for (int p = 0; p < 4; ++p)
        result[p][3] = std::clamp(alpha[p], 0.0, 255.0);
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < 4; ++c)
            out[p * 4 + c] = std::uint8_t(result[p][c]);
}

inline double alphaOf(double sourceAlpha, const MixTerms &terms)
{
    return std::trunc(sourceAlpha * terms.opacity);
}

// Stride counts samples, not bytes. The fourth sample is read only when hasAlpha is set, so a pad
// sample has no effect. Shift brings samples to 0-255: 0 for bytes, 8 for 16-bit words, where
// 33023 becomes 128 and the low byte is dropped.
template<typename Sample, int Stride, int Shift>
void buildStepped(std::uint8_t *out, const Sample *in, std::size_t nPixels, const MixTerms &terms, bool hasAlpha)
{
    std::size_t i = 0;
    for (; i + 4 <= nPixels; i += 4) {
        double source[4][3];
        double alpha[4];
        for (int p = 0; p < 4; ++p) {
            const Sample *pixel = in + (i + p) * Stride;
            for (int c = 0; c < 3; ++c)
                source[p][c] = double(pixel[c] >> Shift);
            alpha[p] = hasAlpha ? alphaOf(double(pixel[3] >> Shift), terms) : terms.opaqueAlpha;
        }
        mixFour(out + i * 4, source, alpha, terms);
    }
    for (; i < nPixels; ++i) {
        const Sample *pixel = in + i * Stride;
        const double source[3] = {double(pixel[0] >> Shift), double(pixel[1] >> Shift), double(pixel[2] >> Shift)};
        mixOne(out + i * 4, source, 3, hasAlpha ? alphaOf(double(pixel[3] >> Shift), terms) : terms.opaqueAlpha, terms);
    }
}

// For pixels without a fourth sample: the alpha is one constant and pixel[3] is not touched, which
// at a stride of 3 would belong to the next pixel or lie past the end of the row.
template<typename Sample, int Stride, int Shift>
void buildPlain(std::uint8_t *out, const Sample *in, std::size_t nPixels, const MixTerms &terms)
{
    for (std::size_t i = 0; i < nPixels; ++i) {
        const Sample *pixel = in + i * Stride;
        const double source[3] = {double(pixel[0] >> Shift), double(pixel[1] >> Shift), double(pixel[2] >> Shift)};
        mixOne(out + i * 4, source, 3, terms.opaqueAlpha, terms);
    }
}

// The tint colour in a space, as the builders read it: none when it is missing, a pattern colour
// or does not convert.
std::optional<Color> tintIn(const std::optional<Color> &tint, CLVSupportedColorSpace space)
{
    // A pattern has no single colour to mix, and a catalogue colour is converted through its
    // component colour.
    if (!tint || tint->isPattern())
        return std::nullopt;
    return colorConvertedToSupportedColorSpace(tint->isCatalog() ? tint->componentColor() : *tint, space);
}

} // namespace

bool colorModificationLeavesImage(const ImageColorModificationValues &values)
{
    return !values.on || (values.tintFraction <= kLeaveTintFraction && values.opacity >= kLeaveOpacity);
}

// The uses differ in the space the tint is converted to and in what stands in without one: Cmyk
// takes the ink default, Rgba the grey default, and PackedRgb the grey default only when no tint
// is set at all.
ColorModificationMix colorModificationMix(const ImageColorModificationValues &values, ColorModificationTintUse use)
{
    ColorModificationMix mix;
    const bool cmyk = use == ColorModificationTintUse::Cmyk;
    const std::optional<Color> tint = tintIn(values.tintColor, cmyk ? CLVSupportedColorSpace::CMYK : defaultRGBColorSpace());
    if (tint) {
        for (int i = 0; i < 4; ++i)
            mix.components[i] = tint->components[std::size_t(i)];
        mix.alpha = tint->alpha;
    } else if (use == ColorModificationTintUse::PackedRgb && values.tintColor) {
        // A pattern tint, or one that does not convert, mixes in nothing for the 3-sample builders.
        mix = ColorModificationMix{};
    } else {
        mix = cmyk ? kCmykDefaultTint : kRgbDefaultTint;
    }
    if (!cmyk)
        mix.components[3] = 0;
    // Set last, so neither the defaults nor the empty mix decide them. With the empty mix the
    // source is still scaled by 1 - t: a tint fraction of 0.5 halves the colours.
    mix.tintFraction = values.tintFraction;
    mix.opacity = values.opacity;
    return mix;
}

// Single-pixel counterpart of the row builders, with the terms worked out anew on each call. A
// negative sourceAlpha stands for a source without alpha, and out receives channels + 1 bytes.
void colorModifyPixel(std::uint8_t *out, const std::uint8_t source[4], int channels, double sourceAlpha,
                      const ColorModificationMix &mix)
{
    const MixTerms terms = mixTerms(mix);
    double samples[4];
    for (int c = 0; c < channels; ++c)
        samples[c] = source[c];
    const double alpha = sourceAlpha < 0 ? terms.opaqueAlpha : alphaOf(sourceAlpha, terms);
    mixOne(out, samples, channels, alpha, terms);
}

void buildColorModifiedRgb(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels, const ColorModificationMix &mix)
{
    buildPlain<std::uint8_t, 3, 0>(out, in, nPixels, mixTerms(mix));
}

void buildColorModifiedRgba(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels,
                            const ColorModificationMix &mix, bool hasAlpha)
{
    buildStepped<std::uint8_t, 4, 0>(out, in, nPixels, mixTerms(mix), hasAlpha);
}

void buildColorModifiedRgb16(std::uint8_t *out, const std::uint16_t *in, std::size_t nPixels,
                             const ColorModificationMix &mix)
{
    buildPlain<std::uint16_t, 3, 8>(out, in, nPixels, mixTerms(mix));
}

void buildColorModifiedRgba16(std::uint8_t *out, const std::uint16_t *in, std::size_t nPixels,
                              const ColorModificationMix &mix, bool hasAlpha)
{
    buildStepped<std::uint16_t, 4, 8>(out, in, nPixels, mixTerms(mix), hasAlpha);
}

// Four bytes go in and five come out for each pixel, so the output cannot be written over the
// input.
void buildColorModifiedCmyk(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels, const ColorModificationMix &mix)
{
    const MixTerms terms = mixTerms(mix);
    for (std::size_t i = 0; i < nPixels; ++i) {
        const std::uint8_t *pixel = in + i * 4;
        const double source[4] = {double(pixel[0]), double(pixel[1]), double(pixel[2]), double(pixel[3])};
        mixOne(out + i * 5, source, 4, terms.opaqueAlpha, terms);
    }
}

void buildColorModifiedCmyka(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels, const ColorModificationMix &mix)
{
    const MixTerms terms = mixTerms(mix);
    for (std::size_t i = 0; i < nPixels; ++i) {
        const std::uint8_t *pixel = in + i * 5;
        const double source[4] = {double(pixel[0]), double(pixel[1]), double(pixel[2]), double(pixel[3])};
        mixOne(out + i * 5, source, 4, alphaOf(double(pixel[4]), terms), terms);
    }
}

// Grey widens to RGBA: one scaled sample is shared by the three channels and each adds its own
// tint term, which is how a grey source takes on the tint's hue.
void buildColorModifiedGray(std::uint8_t *out, const std::uint8_t *in, std::size_t nPixels,
                            const ColorModificationMix &mix, bool hasAlpha)
{
    const MixTerms terms = mixTerms(mix);
    const int stride = hasAlpha ? 2 : 1;
    for (std::size_t i = 0; i < nPixels; ++i) {
        const std::uint8_t *pixel = in + i * std::size_t(stride);
        std::uint8_t *result = out + i * 4;
        // A fully transparent pixel becomes four zero bytes at once, the same values the formula
        // gives for alpha 0.
        if (hasAlpha && pixel[1] == 0) {
            std::fill(result, result + 4, std::uint8_t(0));
            continue;
        }
        const double alpha = hasAlpha ? alphaOf(double(pixel[1]), terms) : terms.opaqueAlpha;
        const double v = double(pixel[0]) * terms.keep;
        for (int c = 0; c < 3; ++c)
            result[c] = byteOf((terms.tint[c] + v) * alpha / 255);
        result[3] = byteOf(alpha);
    }
}

QImage applyColorModification(const QImage &image, const ImageColorModificationValues &values)
{
    if (image.isNull() || colorModificationLeavesImage(values))
        return image;
    const int width = image.width();
    const int height = image.height();
    QImage result(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (result.isNull())
        return image;
    result.setColorSpace(image.colorSpace());
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    // Goes through scanLine for each row because QImage may pad rows: 5 pixels of RGB888 take 15
    // bytes, while a 32-bit aligned row has 16.
    const auto rows = [&](const QImage &source, auto build) {
        for (int y = 0; y < height; ++y)
            build(result.scanLine(y), source.constScanLine(y), std::size_t(width));
    };
    switch (image.format()) {
    case QImage::Format_Grayscale8: {
        const ColorModificationMix mix = colorModificationMix(values, ColorModificationTintUse::Rgba);
        rows(image, [&](std::uint8_t *out, const std::uint8_t *in, std::size_t n) {
            buildColorModifiedGray(out, in, n, mix, false);
        });
        break;
    }
    case QImage::Format_Grayscale16: {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        const ColorModificationMix mix = colorModificationMix(values, ColorModificationTintUse::Rgba);
        rows(grey, [&](std::uint8_t *out, const std::uint8_t *in, std::size_t n) {
            buildColorModifiedGray(out, in, n, mix, false);
        });
        break;
    }
    case QImage::Format_RGB888: {
        // With PackedRgb a pattern tint acts differently here from the other formats, which fall
        // back on the grey default.
        const ColorModificationMix mix = colorModificationMix(values, ColorModificationTintUse::PackedRgb);
        rows(image, [&](std::uint8_t *out, const std::uint8_t *in, std::size_t n) {
            buildColorModifiedRgb(out, in, n, mix);
        });
        break;
    }
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied: {
        const bool alpha = image.hasAlphaChannel();
        // The builder multiplies by alpha itself, so premultiplied colours are divided out first;
        // otherwise alpha would be applied twice.
        const QImage source = alpha ? image.convertToFormat(QImage::Format_RGBA64) : image;
        const ColorModificationMix mix = colorModificationMix(values, ColorModificationTintUse::Rgba);
        rows(source, [&](std::uint8_t *out, const std::uint8_t *in, std::size_t n) {
            buildColorModifiedRgba16(out, reinterpret_cast<const std::uint16_t *>(in), n, mix, alpha);
        });
        break;
    }
    default: {
        // Every other layout as 8-bit RGB in memory order, its alpha not multiplied in.
        const bool alpha = image.hasAlphaChannel();
        const QImage source = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
        const ColorModificationMix mix = colorModificationMix(values, ColorModificationTintUse::Rgba);
        rows(source, [&](std::uint8_t *out, const std::uint8_t *in, std::size_t n) {
            buildColorModifiedRgba(out, in, n, mix, alpha);
        });
        break;
    }
    }
    return result;
}

namespace {

// A tag that names none of these four RGB spaces becomes sRGB, since the result has to carry a
// definite space.
BitmapColorTag resultRgbTag(BitmapColorTag tag)
{
    switch (tag) {
    case BitmapColorTag::GenericRGB:
    case BitmapColorTag::SRGB:
    case BitmapColorTag::DisplayP3:
    case BitmapColorTag::AdobeRGB1998:
        return tag;
    default:
        return BitmapColorTag::SRGB;
    }
}

// Colour samples multiplied by alpha back to samples beside it.
void divideOutAlpha(std::uint8_t *pixels, std::size_t nPixels, int channels)
{
    const int stride = channels + 1;
    for (std::size_t i = 0; i < nPixels; ++i) {
        std::uint8_t *pixel = pixels + i * std::size_t(stride);
        const int alpha = pixel[channels];
        if (alpha == 255)
            continue;
        // Adding half the alpha rounds to nearest: 50 at alpha 100 is (12750 + 50) / 100 = 128.
        // The limit of 255 catches a colour larger than its alpha, and alpha 0 leaves no colour to
        // recover, so zeros are written.
        for (int c = 0; c < channels; ++c)
            pixel[c] = alpha == 0 ? 0 : std::uint8_t(std::min(255, (pixel[c] * 255 + alpha / 2) / alpha));
    }
}

} // namespace

BitmapImageRep applyColorModification(const BitmapImageRep &bitmap, const ImageColorModificationValues &values)
{
    if (bitmap.isNull() || colorModificationLeavesImage(values))
        return bitmap;
    const int width = bitmap.pixelsWide();
    const int height = bitmap.pixelsHigh();
    const bool wide = bitmap.bitsPerSample() == 16;
    const BitmapLayout layout = bitmap.layout();
    const bool cmyk = bitmap.colorModel() == BitmapColorModel::CMYK;
    // The result has an alpha whatever the source had, so a pixel takes 4 bytes as RGBA or 5 as
    // CMYKA.
    const int resultBytes = cmyk ? 5 : 4;
    const qsizetype rowBytes = qsizetype(width) * resultBytes;
    QByteArray samples(rowBytes * height, Qt::Uninitialized);
    if (samples.size() != rowBytes * height)
        return bitmap;
    const ColorModificationMix rgba = colorModificationMix(values, ColorModificationTintUse::Rgba);
    const ColorModificationMix packed = colorModificationMix(values, ColorModificationTintUse::PackedRgb);
    const ColorModificationMix inks = colorModificationMix(values, ColorModificationTintUse::Cmyk);
    std::vector<std::uint8_t> narrow;
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<std::uint8_t *>(samples.data()) + y * rowBytes;
        const std::uint8_t *in = bitmap.row(y);
        const auto *words = reinterpret_cast<const std::uint16_t *>(in);
        const std::size_t n = std::size_t(width);
        // CMYK and grey are read by their high bytes when 16-bit.
        const auto highBytes = [&](int samplesPerPixel) {
            // One buffer serves all rows. The returned pointer holds until the next call, and by
            // then the builder is done with the row.
            narrow.resize(n * std::size_t(samplesPerPixel));
            for (std::size_t i = 0; i < narrow.size(); ++i)
                narrow[i] = std::uint8_t(words[i] >> 8);
            return narrow.data();
        };
        switch (layout) {
        case BitmapLayout::Gray8:
            buildColorModifiedGray(out, wide ? highBytes(1) : in, n, rgba, false);
            break;
        case BitmapLayout::GrayAlpha16:
            buildColorModifiedGray(out, wide ? highBytes(2) : in, n, rgba, true);
            break;
        case BitmapLayout::RGB24:
            if (wide)
                buildColorModifiedRgb16(out, words, n, packed);
            else
                buildColorModifiedRgb(out, in, n, packed);
            break;
        case BitmapLayout::RGBX32:
        case BitmapLayout::RGBA32:
            if (wide)
                buildColorModifiedRgba16(out, words, n, rgba, layout == BitmapLayout::RGBA32);
            else
                buildColorModifiedRgba(out, in, n, rgba, layout == BitmapLayout::RGBA32);
            break;
        case BitmapLayout::CMYK32:
            buildColorModifiedCmyk(out, wide ? highBytes(4) : in, n, inks);
            break;
        case BitmapLayout::CMYKA40:
            buildColorModifiedCmyka(out, wide ? highBytes(5) : in, n, inks);
            break;
        }
        // Has to follow the builder, and just once: the builder's colours are multiplied by alpha,
        // while the bitmap made below holds them beside it.
        divideOutAlpha(out, n, cmyk ? 4 : 3);
    }
    // Grey has been widened to RGB by now, so it gets an RGB tag, Display P3, instead of its own.
    const BitmapColorTag tag = cmyk ? BitmapColorTag::DeviceCMYK
                               : bitmap.colorModel() == BitmapColorModel::Gray ? BitmapColorTag::DisplayP3
                                                                                : resultRgbTag(bitmap.colorTag());
    std::optional<BitmapImageRep> result = BitmapImageRep::make(width, height, cmyk ? BitmapLayout::CMYKA40 : BitmapLayout::RGBA32,
                                                                8, rowBytes, std::move(samples), tag);
    // When no bitmap can be made from the samples, the caller gets the source back unmodified.
    return result ? *result : bitmap;
}

} // namespace velloran
