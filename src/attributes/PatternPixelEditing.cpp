/*
 * Each edit and lookup takes one of two routes: a CMYK tile is handled in its ink samples through
 * CmykBitmap, any other as the QImage in the pattern's imagePattern(). The single-pixel and
 * pixel-list writers change a copy and swap it in with one setImagePattern call. The two
 * recolouring functions meet in patternRecolour, which turns the tile into a BitmapImageRep,
 * collects the indices of the like pixels and puts the changed bitmap back through
 * setPatternTileBitmap. Coordinates stay 64 bits wide until a bounds test has passed and are
 * narrowed to int only then.
 */
#include "attributes/PatternPixelEditing.h"

#include "attributes/CmykBitmap.h"
#include "attributes/PatternFocusPixel.h"
#include "attributes/images/BitmapPixelTests.h"

#include <QColorSpace>

#include <algorithm>
#include <cstring>
#include <vector>

namespace velloran {

namespace {

bool patternIsGrayTile(const QImage &tile)
{
    // The storage format decides, not the colours: an RGB tile holding nothing but greys is not a
    // grey tile here, and neither is a null image.
    return tile.format() == QImage::Format_Grayscale8 || tile.format() == QImage::Format_Grayscale16;
}

bool patternPixelInside(const QImage &tile, std::int64_t across, std::int64_t down)
{
    // Compared in 64 bits, so a coordinate such as 4294967296 is refused instead of wrapping round
    // to pixel 0.
    return !tile.isNull() && across >= 0 && down >= 0 && across < tile.width() && down < tile.height();
}

CLVSupportedColorSpace patternTileSpace(const CLVPattern &pattern)
{
    const CLVSupportedColorSpace space = pattern.clvSupportedColorSpace();
    // A pattern that names no space is treated as sRGB, both when a pixel is read and when one is
    // written.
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
    // Clamped to 0-1 first, so the result fits a byte, then truncated, not rounded: 0.5 gives
    // 127.5 and is stored as 127.
    const auto byte = [](double component) { return static_cast<int>(std::clamp(component, 0.0, 1.0) * 255); };
    const int alpha = tile.hasAlphaChannel() ? byte(converted->alpha) : 255;
    if (space == CLVSupportedColorSpace::Gray) {
        const int white = byte(converted->components[0]);
        // The grey is repeated in all three channels, which lets patternWritePixel take the red
        // one as the grey byte.
        return qRgba(white, white, white, alpha);
    }
    return qRgba(byte(converted->components[0]), byte(converted->components[1]), byte(converted->components[2]), alpha);
}

// A copy of the tile in a layout whose pixels can be written one by one, keeping grey tiles grey.
QImage patternWritableTile(const QImage &tile)
{
    // A 16-bit grey tile comes out of this with 8 bits a pixel.
    if (patternIsGrayTile(tile))
        return tile.convertToFormat(QImage::Format_Grayscale8);
    // Both layouts hold a QRgb directly. In a palette image setPixel would take the value for a
    // palette index, so such tiles have to be converted before they are written.
    return tile.convertToFormat(tile.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

void patternWritePixel(QImage &tile, int x, int y, QRgb value)
{
    // The caller has checked x and y. The conversion may hand back an image still sharing its
    // pixels with the source; scanLine and setPixel on a non-const image detach it first, so the
    // source keeps its pixels.
    if (tile.format() == QImage::Format_Grayscale8)
        tile.scanLine(y)[x] = static_cast<uchar>(qRed(value));
    else
        tile.setPixel(x, y, value);
}

void patternMarkGreyPixels(const BitmapImageRep &bitmap, PixelIndexList &pixels, std::int64_t across,
                           std::int64_t down, bool touchingOnly)
{
    const int wide = bitmap.pixelsWide();
    const int high = bitmap.pixelsHigh();
    // The list stays as the caller passed it, and patternRecolour stops at an empty one.
    if (across < 0 || down < 0 || across >= wide || down >= high)
        return;
    // One mark a pixel, row after row without padding: in a tile 10 wide, pixel (3, 2) has mark
    // 23.
    std::vector<std::uint8_t> marks(std::size_t(wide) * std::size_t(high), 0);
    const int pixelBytes = bitmap.bytesPerPixel();
    if (touchingOnly) {
        markTouchingPixels(marks, bitmap.row(0), wide, high, bitmap.bytesPerRow(), pixelBytes, pixelBytes, int(across),
                           int(down));
    } else {
        // The loop visits the reference pixel too, so at least one mark is set. Rows are fetched
        // through row(y) because the bitmap's rows, unlike the marks, may be padded.
        const std::uint8_t *reference = bitmap.row(int(down)) + across * pixelBytes;
        for (int y = 0; y < high; ++y)
            for (int x = 0; x < wide; ++x)
                marks[std::size_t(y) * std::size_t(wide) + std::size_t(x)] =
                    std::memcmp(bitmap.row(y) + x * pixelBytes, reference, std::size_t(pixelBytes)) == 0;
    }
    loadArrayWithMarks(pixels, marks);
}

// Marks the pixels like the one at (across, down), touching it or anywhere, and paints them
// with the colour into a new tile; CMYK tiles stay CMYK. Grey tiles, a pixel outside the tile
// and a colour that does not convert change nothing.
void patternRecolour(CLVMutablePattern &pattern, const Color &color, std::int64_t across, std::int64_t down,
                     bool touchingOnly)
{
    const BitmapImageRep bitmap = patternTileBitmap(pattern);
    PixelIndexList pixels;
    if (bitmap.colorModel() == BitmapColorModel::Gray && !bitmap.isNull()) {
        // The image questions leave grey out; the editor paints grey tiles all the same, by
        // the same exact, 8-connected rule over their one or two bytes a pixel.
        patternMarkGreyPixels(bitmap, pixels, across, down, touchingOnly);
    } else if (touchingOnly) {
        loadPixelsTouching(bitmap, pixels, across, down);
    } else {
        loadPixelsMatching(bitmap, pixels, across, down);
    }
    // Leaving before any bitmap is made keeps the pattern on the tile it has, possibly shared with
    // others.
    if (pixels.empty())
        return;
    if (const std::optional<BitmapImageRep> modified = modifiedBitmapRep(bitmap, pixels, color))
        setPatternTileBitmap(pattern, *modified);
}

} // namespace

BitmapImageRep patternTileBitmap(const CLVPattern &pattern)
{
    // The CMYK tile is asked for first; the Qt image counts only when there is none.
    if (const CmykBitmap *cmyk = pattern.cmykTile())
        return cmyk->bitmap();
    return BitmapImageRep::fromQImage(pattern.imagePattern().image);
}

bool setPatternTileBitmap(CLVMutablePattern &pattern, const BitmapImageRep &bitmap)
{
    if (bitmap.colorModel() == BitmapColorModel::CMYK) {
        // The pattern is touched only once the CMYK tile exists, so a failure leaves the old tile
        // in place.
        std::optional<CmykBitmap> tile = CmykBitmap::fromBitmap(bitmap);
        if (tile)
            pattern.setImagePattern(std::move(*tile));
        // Moving the tile out does not empty the optional, so this still tells whether one was
        // made.
        return tile.has_value();
    }
    QImage tile = bitmap.toQImage();
    if (tile.isNull())
        return false;
    // One pixel a point, as the tile it replaces.
    const QImage &source = pattern.imagePattern().image;
    // 72 points an inch over 0.0254 m is 2834.6 pixels a metre, rounded to 2835. The source is a
    // reference into the pattern, so its resolution is read before setImagePattern replaces the
    // image.
    tile.setDotsPerMeterX(source.isNull() ? 2835 : source.dotsPerMeterX());
    tile.setDotsPerMeterY(source.isNull() ? 2835 : source.dotsPerMeterY());
    pattern.setImagePattern(std::move(tile));
    return true;
}

std::optional<Color> patternPixelColor(const CLVPattern &pattern, std::int64_t across, std::int64_t down)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile())
        return cmyk->colorAt(across, down);
    const QImage &tile = pattern.imagePattern().image;
    if (!patternPixelInside(tile, across, down))
        return std::nullopt;
    // Read as 8 bits a channel whatever the tile's depth, so components come in steps of 1/255: a
    // stored 51 gives 0.2.
    const QRgb pixel = tile.pixel(static_cast<int>(across), static_cast<int>(down));
    const double alpha = tile.hasAlphaChannel() ? qAlpha(pixel) / 255.0 : 1.0;
    const CLVSupportedColorSpace space = patternTileSpace(pattern);
    if (space == CLVSupportedColorSpace::Gray)
        return Color::gray(qRed(pixel) / 255.0, alpha);
    return Color::rgb(space, qRed(pixel) / 255.0, qGreen(pixel) / 255.0, qBlue(pixel) / 255.0, alpha);
}

std::optional<Color> focusPixelColor(const CLVPattern &pattern, PatternPixel focus)
{
    // Only this lookup turns grey tiles away; patternPixelColor answers for them with a grey
    // colour.
    if (patternIsGrayTile(pattern.imagePattern().image))
        return std::nullopt;
    return patternPixelColor(pattern, focus.across, focus.down);
}

void setFocusPixelColor(CLVMutablePattern &pattern, const Color &color, std::int64_t across, std::int64_t down)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile()) {
        if (!cmyk->contains(across, down))
            return;
        // Edited as a copy, as cmyk points at the tile the pattern still holds; the pointer is not
        // used again once setImagePattern has run.
        CmykBitmap tile = *cmyk;
        tile.setPixel(int(across), int(down), tile.samplesForColor(color));
        pattern.setImagePattern(std::move(tile));
        return;
    }
    const QImage &source = pattern.imagePattern().image;
    if (!patternPixelInside(source, across, down))
        return;
    QImage tile = patternWritableTile(source);
    // The value is worked out for the converted copy, not the source, so that its alpha suits the
    // layout being written.
    patternWritePixel(tile, static_cast<int>(across), static_cast<int>(down), patternPixelValue(pattern, tile, color));
    tile.setColorSpace(source.colorSpace());
    pattern.setImagePattern(std::move(tile));
}

void setPixelsColor(CLVMutablePattern &pattern, const Color &color, const std::vector<PatternPixel> &pixels)
{
    if (const CmykBitmap *cmyk = pattern.cmykTile()) {
        // An empty list makes no new tile. A list whose pixels all lie outside still swaps in an
        // unchanged copy.
        if (pixels.empty())
            return;
        CmykBitmap tile = *cmyk;
        // The colour is converted once for the whole list; a pixel listed twice just takes the
        // same value again.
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
    // The colour space is copied while source still refers to the old image, so this has to come
    // before setImagePattern.
    tile.setColorSpace(source.colorSpace());
    pattern.setImagePattern(std::move(tile));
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
