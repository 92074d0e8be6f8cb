/*
 * Holds a tile's CMYK samples in one unpadded byte array and moves them to and from pictures,
 * working bitmaps and single colours. Row length and pixel position both derive from the width and
 * the alpha flag, so these are set before the array is sized or checked. Inks arrive as ready
 * bytes or through cmykSampleByte, and leave unchanged through bitmap(), on which toRgbImage
 * builds the drawn form.
 */
#include "attributes/CmykBitmap.h"

#include "attributes/CLVPattern.h"

#include <QColorSpace>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Cuts rather than rounds: 0.5 × 255 = 127.5 becomes 127. The clamp comes first, so a component
// slightly outside 0 to 1 cannot overflow the byte.
std::uint8_t cmykSampleByte(double component)
{
    return static_cast<std::uint8_t>(std::clamp(component, 0.0, 1.0) * 255.0);
}

} // namespace

CmykBitmap::CmykBitmap(int width, int height, bool hasAlpha) : hasAlpha_(hasAlpha)
{
    // A side of 0 or less leaves the member defaults, 0 × 0 and no bytes; toRgbImage recognises
    // such a tile by its width alone.
    if (width <= 0 || height <= 0)
        return;
    width_ = width;
    height_ = height;
    samples_ = QByteArray(bytesPerRow() * height_, '\0');
    if (hasAlpha_) {
        // Zero bytes mean no ink but also zero alpha, so the fifth byte of each pixel (4, 9, 14
        // and so on) is raised to make the tile opaque.
        for (qsizetype at = 4; at < samples_.size(); at += 5)
            samples_[at] = char(255);
    }
}

std::optional<CmykBitmap> CmykBitmap::fromSamples(int width, int height, bool hasAlpha, QByteArray samples)
{
    CmykBitmap bitmap;
    bitmap.hasAlpha_ = hasAlpha;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    bitmap.width_ = width;
    bitmap.height_ = height;
    // pixel() and setPixel() index without a check and rely on this exact size: 3 × 2 with alpha
    // needs 3 × 5 × 2 = 30 bytes.
    if (samples.size() != bitmap.bytesPerRow() * height)
        return std::nullopt;
    bitmap.samples_ = std::move(samples);
    return bitmap;
}

CmykBitmap CmykBitmap::fromImage(const QImage &image, bool withAlpha)
{
    CmykBitmap bitmap(image.width(), image.height(), withAlpha);
    // ARGB32 holds straight, not premultiplied, colour, so a half-transparent pixel keeps its full
    // inks and its alpha is stored apart.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height_; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < bitmap.width_; ++x) {
            const std::array<double, 4> rgb{qRed(row[x]) / 255.0, qGreen(row[x]) / 255.0, qBlue(row[x]) / 255.0, 0};
            std::array<double, 4> cmyk{};
            convertColorComponents(ColorModel::RGB, rgb, ColorModel::CMYK, cmyk);
            bitmap.setPixel(x, y, {cmykSampleByte(cmyk[0]), cmykSampleByte(cmyk[1]), cmykSampleByte(cmyk[2]),
                                   cmykSampleByte(cmyk[3]), std::uint8_t(qAlpha(row[x]))});
        }
    }
    return bitmap;
}

std::optional<CmykBitmap> CmykBitmap::fromBitmap(const BitmapImageRep &bitmap)
{
    if (bitmap.isNull() || bitmap.colorModel() != BitmapColorModel::CMYK)
        return std::nullopt;
    CmykBitmap tile(bitmap.pixelsWide(), bitmap.pixelsHigh(), bitmap.hasAlpha());
    const int samples = bitmap.samplesPerPixel();
    const bool wide = bitmap.bitsPerSample() == 16;
    for (int y = 0; y < tile.height_; ++y) {
        const std::uint8_t *from = bitmap.row(y);
        auto *to = reinterpret_cast<std::uint8_t *>(tile.samples_.data()) + tile.offset(0, y);
        if (!wide) {
            // Copied a row at a time because the source's rows may be padded while the tile's are
            // not.
            std::copy_n(from, qsizetype(tile.width_) * samples, to);
            continue;
        }
        // Keeps the high byte of each word, so 0x80FF becomes 0x80.
        const auto *words = reinterpret_cast<const std::uint16_t *>(from);
        for (qsizetype i = 0; i < qsizetype(tile.width_) * samples; ++i)
            to[i] = std::uint8_t(words[i] >> 8);
    }
    return tile;
}

BitmapImageRep CmykBitmap::bitmap() const
{
    return BitmapImageRep::make(width_, height_, hasAlpha_ ? BitmapLayout::CMYKA40 : BitmapLayout::CMYK32, 8,
                                bytesPerRow(), samples_, BitmapColorTag::DeviceCMYK)
        .value_or(BitmapImageRep());
}

CmykSamples CmykBitmap::pixel(int across, int down) const
{
    const auto *at = reinterpret_cast<const std::uint8_t *>(samples_.constData()) + offset(across, down);
    return {at[0], at[1], at[2], at[3], hasAlpha_ ? at[4] : std::uint8_t(255)};
}

void CmykBitmap::setPixel(int across, int down, const CmykSamples &samples)
{
    // Non-const data() detaches a shared QByteArray, so copies of this tile keep their old pixels.
    auto *at = reinterpret_cast<std::uint8_t *>(samples_.data()) + offset(across, down);
    // Four samples are copied without alpha, so the fifth one passed in is ignored.
    std::copy_n(samples.begin(), samplesPerPixel(), at);
}

std::optional<Color> CmykBitmap::colorAt(std::int64_t across, std::int64_t down) const
{
    // Tested in 64 bits before the casts to int, so a far-off coordinate cannot wrap round to one
    // inside the tile.
    if (!contains(across, down))
        return std::nullopt;
    const CmykSamples s = pixel(int(across), int(down));
    return Color::cmyk(s[0] / 255.0, s[1] / 255.0, s[2] / 255.0, s[3] / 255.0, s[4] / 255.0);
}

CmykSamples CmykBitmap::samplesForColor(const Color &color) const
{
    const std::optional<Color> converted = colorConvertedToSupportedColorSpace(color, CLVSupportedColorSpace::CMYK);
    if (!converted)
        return {0, 0, 0, 255, 255};
    const auto &c = converted->components;
    return {cmykSampleByte(c[0]), cmykSampleByte(c[1]), cmykSampleByte(c[2]), cmykSampleByte(c[3]),
            hasAlpha_ ? cmykSampleByte(converted->alpha) : std::uint8_t(255)};
}

QImage CmykBitmap::toRgbImage() const
{
    if (width_ == 0)
        return {};
    // The bitmap draws CMYK by the component rule: R = max(0, 1 − (C + K)) and so on.
    QImage image = bitmap().toQImage().convertToFormat(hasAlpha_ ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Only labels the pixels as sRGB; their values stay as drawn.
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    image.setDotsPerMeterX(2835); // 72 dots per inch, one pixel a point
    image.setDotsPerMeterY(2835);
    return image;
}

} // namespace velloran
