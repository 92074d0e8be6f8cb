#include "attributes/PatternPixelEditing.h"

#include "attributes/CmykBitmap.h"
#include "attributes/PatternFocusPixel.h"

#include <QColorSpace>

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

bool patternIsGrayTile(const QImage &tile)
{
    return tile.format() == QImage::Format_Grayscale8 || tile.format() == QImage::Format_Grayscale16;
}

bool patternPixelInside(const QImage &tile, std::int64_t across, std::int64_t down)
{
    return !tile.isNull() && across >= 0 && down >= 0 && across < tile.width() && down < tile.height();
}

CLVSupportedColorSpace patternTileSpace(const CLVPattern &pattern)
{
    const CLVSupportedColorSpace space = pattern.clvSupportedColorSpace();
    return space == CLVSupportedColorSpace::None ? CLVSupportedColorSpace::SRGB : space;
}

// The stored pixel value the colour becomes in the tile: converted to the tile's space (black
// when it cannot be), its alpha kept only when the tile has alpha.
QRgb patternPixelValue(const CLVPattern &pattern, const QImage &tile, const Color &color)
{
    const CLVSupportedColorSpace space = patternTileSpace(pattern);
    const std::optional<Color> converted = colorConvertedToSupportedColorSpace(color, space);
    if (!converted)
        return qRgba(0, 0, 0, 255);
    const auto byte = [](double component) { return static_cast<int>(std::clamp(component, 0.0, 1.0) * 255); };
    const int alpha = tile.hasAlphaChannel() ? byte(converted->alpha) : 255;
    if (space == CLVSupportedColorSpace::Gray) {
        const int white = byte(converted->components[0]);
        return qRgba(white, white, white, alpha);
    }
    return qRgba(byte(converted->components[0]), byte(converted->components[1]), byte(converted->components[2]), alpha);
}

// A copy of the tile in a layout whose pixels can be written one by one, keeping grey tiles grey.
QImage patternWritableTile(const QImage &tile)
{
    if (patternIsGrayTile(tile))
        return tile.convertToFormat(QImage::Format_Grayscale8);
    return tile.convertToFormat(tile.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

void patternWritePixel(QImage &tile, int x, int y, QRgb value)
{
    if (tile.format() == QImage::Format_Grayscale8)
        tile.scanLine(y)[x] = static_cast<uchar>(qRed(value));
    else
        tile.setPixel(x, y, value);
}

// The positions of the pixels equal to the one at (across, down): all of them, or only the area
// touching it across and down. Tiles are small (at most 4096 a side): a flood over a list of
// positions, no recursion.
template <typename SamePixel>
std::vector<std::pair<int, int>> patternPixelsLike(int width, int height, int across, int down, bool touchingOnly,
                                                   SamePixel same)
{
    std::vector<std::pair<int, int>> area;
    if (!touchingOnly) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (same(x, y))
                    area.emplace_back(x, y);
        return area;
    }
    std::vector<bool> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    std::vector<std::pair<int, int>> open{{across, down}};
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        if (x < 0 || y < 0 || x >= width || y >= height)
            continue;
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        if (seen[at] || !same(x, y))
            continue;
        seen[at] = true;
        area.emplace_back(x, y);
        // Diagonal neighbours touch too, so a one-pixel diagonal line is one area.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    open.emplace_back(x + dx, y + dy);
    }
    return area;
}

// A CMYK tile is recoloured in its samples and stays CMYK.
void patternRecolourCmyk(CLVMutablePattern &pattern, const CmykBitmap &source, const Color &color, int across,
                         int down, bool touchingOnly)
{
    CmykBitmap tile = source;
    const CmykSamples value = tile.samplesForColor(color);
    const CmykSamples target = tile.pixel(across, down);
    const auto area = patternPixelsLike(tile.width(), tile.height(), across, down, touchingOnly,
                                        [&tile, &target](int x, int y) { return tile.pixel(x, y) == target; });
    for (const auto &[x, y] : area)
        tile.setPixel(x, y, value);
    pattern.setImagePattern(std::move(tile));
}

void patternRecolour(CLVMutablePattern &pattern, const Color &color, std::int64_t across, std::int64_t down,
                     bool touchingOnly)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile()) {
        if (cmyk->contains(across, down))
            patternRecolourCmyk(pattern, *cmyk, color, int(across), int(down), touchingOnly);
        return;
    }
    const QImage &source = pattern.imagePattern().image;
    if (!patternPixelInside(source, across, down))
        return;
    QImage tile = patternWritableTile(source);
    const QRgb value = patternPixelValue(pattern, tile, color);
    const int width = tile.width();
    const int height = tile.height();
    const QRgb target = tile.pixel(static_cast<int>(across), static_cast<int>(down));
    const auto area = patternPixelsLike(width, height, static_cast<int>(across), static_cast<int>(down), touchingOnly,
                                        [&tile, target](int x, int y) { return tile.pixel(x, y) == target; });
    for (const auto &[x, y] : area)
        patternWritePixel(tile, x, y, value);
    tile.setColorSpace(source.colorSpace());
    pattern.setImagePattern(std::move(tile));
}

} // namespace

std::optional<Color> patternPixelColor(const CLVPattern &pattern, std::int64_t across, std::int64_t down)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile())
        return cmyk->colorAt(across, down);
    const QImage &tile = pattern.imagePattern().image;
    if (!patternPixelInside(tile, across, down))
        return std::nullopt;
    const QRgb pixel = tile.pixel(static_cast<int>(across), static_cast<int>(down));
    const double alpha = tile.hasAlphaChannel() ? qAlpha(pixel) / 255.0 : 1.0;
    const CLVSupportedColorSpace space = patternTileSpace(pattern);
    if (space == CLVSupportedColorSpace::Gray)
        return Color::gray(qRed(pixel) / 255.0, alpha);
    return Color::rgb(space, qRed(pixel) / 255.0, qGreen(pixel) / 255.0, qBlue(pixel) / 255.0, alpha);
}

std::optional<Color> focusPixelColor(const CLVPattern &pattern)
{
    if (patternIsGrayTile(pattern.imagePattern().image))
        return std::nullopt;
    const PatternPixel pixel = patternFocusPixel(&pattern);
    return patternPixelColor(pattern, pixel.across, pixel.down);
}

void setFocusPixelColor(CLVMutablePattern &pattern, const Color &color, std::int64_t across, std::int64_t down)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile()) {
        if (!cmyk->contains(across, down))
            return;
        CmykBitmap tile = *cmyk;
        tile.setPixel(int(across), int(down), tile.samplesForColor(color));
        pattern.setImagePattern(std::move(tile));
        return;
    }
    const QImage &source = pattern.imagePattern().image;
    if (!patternPixelInside(source, across, down))
        return;
    QImage tile = patternWritableTile(source);
    patternWritePixel(tile, static_cast<int>(across), static_cast<int>(down), patternPixelValue(pattern, tile, color));
    tile.setColorSpace(source.colorSpace());
    pattern.setImagePattern(std::move(tile));
}

void setPixelsColor(CLVMutablePattern &pattern, const Color &color, const std::vector<PatternPixel> &pixels)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile()) {
        if (pixels.empty())
            return;
        CmykBitmap tile = *cmyk;
        const CmykSamples value = tile.samplesForColor(color);
        for (const PatternPixel &pixel : pixels)
            if (tile.contains(pixel.across, pixel.down))
                tile.setPixel(int(pixel.across), int(pixel.down), value);
        pattern.setImagePattern(std::move(tile));
        return;
    }
    const QImage &source = pattern.imagePattern().image;
    if (source.isNull() || pixels.empty())
        return;
    QImage tile = patternWritableTile(source);
    const QRgb value = patternPixelValue(pattern, tile, color);
    for (const PatternPixel &pixel : pixels)
        if (patternPixelInside(tile, pixel.across, pixel.down))
            patternWritePixel(tile, static_cast<int>(pixel.across), static_cast<int>(pixel.down), value);
    tile.setColorSpace(source.colorSpace());
    pattern.setImagePattern(std::move(tile));
}

void setFocusPixelColor(CLVMutablePattern &pattern, const Color &color)
{
    const PatternPixel pixel = patternFocusPixel(&pattern);
    setFocusPixelColor(pattern, color, pixel.across, pixel.down);
}

void changeAllColorsTouchingFocusPixelToColor(CLVMutablePattern &pattern, const Color &color, std::int64_t across,
                                              std::int64_t down)
{
    patternRecolour(pattern, color, across, down, true);
}

void changeAllColorsMatchingFocusPixelToColor(CLVMutablePattern &pattern, const Color &color, std::int64_t across,
                                              std::int64_t down)
{
    patternRecolour(pattern, color, across, down, false);
}

} // namespace velloran
