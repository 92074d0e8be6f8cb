// The pixel editor's view of a tile: its layout (grey, RGB or CMYK, with or without alpha, by
// samples per pixel), its size, and the colour of each pixel as the editor shows it. Grey, RGB
// and RGB-with-alpha tiles come from the tile image; CMYK tiles are given as their samples
// (cyan, magenta, yellow, black, then alpha) and their colours are the device-CMYK colours that
// the colour conversion turns into screen colours. Other layouts show no pixels.
#pragma once

#include "attributes/Color.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVPattern;

enum class PatternBitmapModel : std::uint8_t { Gray, RGB, CMYK, Unsupported };

class PatternEditorBitmap {
public:
    // The tile image's layout: grey tiles one sample a pixel, opaque colour tiles three, colour
    // tiles with alpha four; a null image is empty.
    explicit PatternEditorBitmap(const QImage &tile);
    // CMYK samples, rows packed: 4 samples a pixel, or 5 with alpha. Too few bytes make it empty.
    PatternEditorBitmap(QByteArray cmykSamples, int width, int height, bool alpha);
    // The pattern's tile as the editor edits it: its CMYK samples for a CMYK tile, else its image.
    [[nodiscard]] static PatternEditorBitmap ofPattern(const CLVPattern &pattern);

    [[nodiscard]] PatternBitmapModel model() const { return model_; }
    [[nodiscard]] int samplesPerPixel() const { return samples_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool isEmpty() const { return width_ < 1 || height_ < 1 || model_ == PatternBitmapModel::Unsupported; }
    [[nodiscard]] CLVSupportedColorSpace colorSpace() const { return space_; }
    // The pixel's colour: grey in calibrated white, RGB in the tile's colour space (an RGB tile
    // with alpha in a space other than generic RGB, Display P3, Adobe RGB (1998) or sRGB shows
    // nothing), CMYK in device CMYK. None outside the tile and for layouts shown as nothing.
    [[nodiscard]] std::optional<Color> pixelColor(int across, int down) const;

private:
    PatternBitmapModel model_ = PatternBitmapModel::Unsupported;
    int samples_ = 0;
    int width_ = 0;
    int height_ = 0;
    CLVSupportedColorSpace space_ = CLVSupportedColorSpace::None;
    QImage image_;      // grey and RGB layouts, in a format of that many bytes a pixel
    QByteArray cmyk_;   // CMYK layouts
};

} // namespace velloran
