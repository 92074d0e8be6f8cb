// A pattern tile kept in CMYK: Qt images hold no CMYK pixels, so a tile read in CMYK (or CMYK
// with alpha) stays in this small value, 8 bits a sample, and is converted to RGB with the
// component formulas of the colour conversion only to be drawn. The pixel editor reads and
// writes its samples directly, so an edit never passes through RGB.
//
// Used by: CLVPattern (PatternImage::cmyk), the pattern pixel operations, the pixel editor.
// Its samples are those of a CMYK working bitmap (platform/BitmapImageRep.h): the decoder reads
// the tile, and the bitmap draws it. Written to TIFF data by CmykTiff.h.
#pragma once

#include "attributes/Color.h"
#include "platform/BitmapImageRep.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>
#include <optional>

namespace velloran {

// The samples of one pixel: cyan, magenta, yellow, black, then alpha (255 without alpha).
using CmykSamples = std::array<std::uint8_t, 5>;

class CmykBitmap {
public:
    // A white (no ink) tile of the size; opaque when it has alpha. Empty for a side of 0 or less.
    CmykBitmap(int width, int height, bool hasAlpha);
    // The samples as stored, row after row without padding, 4 or 5 per pixel. Empty when the
    // byte count does not match the size.
    static std::optional<CmykBitmap> fromSamples(int width, int height, bool hasAlpha, QByteArray samples);
    // A picture in CMYK with the RGB to CMYK formulas (grey pictures through their grey).
    [[nodiscard]] static CmykBitmap fromImage(const QImage &image, bool withAlpha);
    // The inks of a CMYK bitmap (16-bit samples by their high bytes); none for another model.
    [[nodiscard]] static std::optional<CmykBitmap> fromBitmap(const BitmapImageRep &bitmap);
    // The tile as a CMYK bitmap, 8 bits a sample, in device CMYK.
    [[nodiscard]] BitmapImageRep bitmap() const;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool hasAlpha() const { return hasAlpha_; }
    [[nodiscard]] int samplesPerPixel() const { return hasAlpha_ ? 5 : 4; }
    [[nodiscard]] qsizetype bytesPerRow() const { return qsizetype(width_) * samplesPerPixel(); }
    [[nodiscard]] const QByteArray &samples() const { return samples_; }
    [[nodiscard]] bool contains(std::int64_t across, std::int64_t down) const
    {
        return across >= 0 && down >= 0 && across < width_ && down < height_;
    }

    // The pixel's samples; the caller keeps inside the tile.
    [[nodiscard]] CmykSamples pixel(int across, int down) const;
    void setPixel(int across, int down, const CmykSamples &samples);
    // The pixel as a CMYK colour (alpha 1 without alpha); none outside the tile.
    [[nodiscard]] std::optional<Color> colorAt(std::int64_t across, std::int64_t down) const;
    // The samples a colour becomes here: converted to CMYK (black, opaque, when it cannot be),
    // each component × 255 cut to a whole number within 0-255; alpha 255 without alpha.
    [[nodiscard]] CmykSamples samplesForColor(const Color &color) const;

    // Drawn form: R = max(0, 1 − (C + K)) and so on, in an sRGB picture (premultiplied with alpha).
    [[nodiscard]] QImage toRgbImage() const;

    friend bool operator==(const CmykBitmap &, const CmykBitmap &) = default;

private:
    CmykBitmap() = default;
    [[nodiscard]] qsizetype offset(int across, int down) const
    {
        return qsizetype(down) * bytesPerRow() + qsizetype(across) * samplesPerPixel();
    }

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    QByteArray samples_;
};

} // namespace velloran
