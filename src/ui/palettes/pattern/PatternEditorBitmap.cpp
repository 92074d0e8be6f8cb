/*
 * Turns a pattern tile into one of three plain byte layouts and reads single pixels back as
 * colours. The constructors choose the layout once and store the data to match it, so model,
 * samples per pixel and bytes agree; pixelColor relies on that for its offsets. Unusable input
 * leaves the member defaults in place, which is an empty bitmap of size 0 x 0 without pixel
 * colours.
 */
#include "ui/palettes/pattern/PatternEditorBitmap.h"

#include "attributes/CLVPattern.h"
#include "attributes/CmykBitmap.h"
#include "attributes/ImageColorSpace.h"

namespace velloran {

PatternEditorBitmap::PatternEditorBitmap(const QImage &tile)
{
    if (tile.isNull())
        return;
    width_ = tile.width();
    height_ = tile.height();
    space_ = clvSupportedColorSpace(tile);
    if (tile.format() == QImage::Format_Grayscale8 || tile.format() == QImage::Format_Grayscale16) {
        model_ = PatternBitmapModel::Gray;
        samples_ = 1;
        // Overrides the space found above. 16-bit grey is reduced to 8 bits too, so that one byte
        // is one sample.
        space_ = CLVSupportedColorSpace::Gray;
        image_ = tile.convertToFormat(QImage::Format_Grayscale8);
    } else if (tile.hasAlphaChannel()) {
        model_ = PatternBitmapModel::RGB;
        samples_ = 4;
        image_ = tile.convertToFormat(QImage::Format_RGBA8888);
    } else {
        model_ = PatternBitmapModel::RGB;
        samples_ = 3;
        image_ = tile.convertToFormat(QImage::Format_RGB888);
    }
}

PatternEditorBitmap::PatternEditorBitmap(QByteArray cmykSamples, int width, int height, bool alpha)
{
    const int samples = alpha ? 5 : 4;
    // A 2 x 3 tile with alpha needs 2 * 3 * 5 = 30 bytes; surplus bytes are kept but not read.
    if (width < 1 || height < 1 || cmykSamples.size() < qsizetype(width) * height * samples)
        return;
    model_ = PatternBitmapModel::CMYK;
    samples_ = samples;
    width_ = width;
    height_ = height;
    space_ = CLVSupportedColorSpace::CMYK;
    cmyk_ = std::move(cmykSamples);
}

PatternEditorBitmap PatternEditorBitmap::ofPattern(const CLVPattern &pattern)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile())
        return {cmyk->samples(), cmyk->width(), cmyk->height(), cmyk->hasAlpha()};
    return PatternEditorBitmap(pattern.imagePattern().image);
}

std::optional<Color> PatternEditorBitmap::pixelColor(int across, int down) const
{
    if (isEmpty() || across < 0 || down < 0 || across >= width_ || down >= height_)
        return std::nullopt;
    const auto unit = [](uchar byte) { return byte / 255.0; };
    if (model_ == PatternBitmapModel::CMYK) {
        // Rows follow each other without padding: in a tile 3 pixels wide with 5 samples, pixel
        // (1, 2) starts at byte (2 * 3 + 1) * 5 = 35.
        const auto *p = reinterpret_cast<const uchar *>(cmyk_.constData())
                        + (qsizetype(down) * width_ + across) * samples_;
        return Color::cmyk(unit(p[0]), unit(p[1]), unit(p[2]), unit(p[3]), samples_ == 5 ? unit(p[4]) : 1.0);
    }
    // QImage pads its rows to 4 bytes, so the row start has to come from constScanLine.
    const uchar *p = image_.constScanLine(down) + qsizetype(across) * samples_;
    if (model_ == PatternBitmapModel::Gray)
        return Color::gray(unit(p[0]));
    if (samples_ == 3) {
        // An opaque tile without a recognised space is read as sRGB; a tile with alpha gets no
        // such fallback and ends in the default case below.
        const CLVSupportedColorSpace space = space_ == CLVSupportedColorSpace::None ? CLVSupportedColorSpace::SRGB : space_;
        return Color::rgb(space, unit(p[0]), unit(p[1]), unit(p[2]));
    }
    switch (space_) {
    case CLVSupportedColorSpace::GenericRGB:
    case CLVSupportedColorSpace::DisplayP3:
    case CLVSupportedColorSpace::AdobeRGB1998:
    case CLVSupportedColorSpace::SRGB:
        return Color::rgb(space_, unit(p[0]), unit(p[1]), unit(p[2]), unit(p[3]));
    default:
        return std::nullopt;
    }
}

} // namespace velloran
