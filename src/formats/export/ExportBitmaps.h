// Pixel layouts the export writers need from the rendered drawing (a premultiplied ARGB picture),
// and TIFF encoding through libtiff.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

// Samples of 8 bits, rows from the top, no padding.
struct ExportSamples {
    int width = 0;
    int height = 0;
    int samplesPerPixel = 0;
    std::vector<std::uint8_t> bytes;
};

enum class ExportTiffPhotometric { Gray, RGB, CMYK };
enum class ExportTiffAlpha { None, Unassociated, Associated };

// The grey value of an RGB pixel: the integer part of 0.3 red + 0.59 green + 0.11 blue.
[[nodiscard]] inline std::uint8_t exportGrayOfRGB(int red, int green, int blue)
{
    return std::uint8_t((30 * red + 59 * green + 11 * blue) / 100);
}

// Un-premultiplied colour of the picture, with or without its alpha.
[[nodiscard]] ExportSamples rgbSamplesFromImage(const QImage &image, bool withAlpha);
// Device CMYK of the picture's colour (black generation by the smallest of cyan, magenta and
// yellow), un-premultiplied, with the picture's alpha when asked.
[[nodiscard]] ExportSamples cmykAlphaBitmapFromRGBA(const QImage &image, bool withAlpha);
// Grey of the picture's colour, un-premultiplied, with its alpha when asked.
[[nodiscard]] ExportSamples grayAlphaBitmapFromRGBA(const QImage &image, bool withAlpha);
// Grey without alpha: white where nothing is drawn, black where the drawing is opaque (the
// reverse when inverted).
[[nodiscard]] ExportSamples alphaMaskBitmapFromRGBA(const QImage &image, bool invert);
// Black with the drawing's alpha (grey and alpha).
[[nodiscard]] ExportSamples blackMaskBitmapFromRGBA(const QImage &image);

// A TIFF of the samples with resolution 72 × scale dots per inch and the ICC profile when given;
// none when libtiff cannot write it.
[[nodiscard]] std::optional<QByteArray> tiffDataWithBitmapRep(const ExportSamples &samples, ExportTiffPhotometric photometric,
                                                              ExportTiffAlpha alpha, double scale, const QByteArray &iccProfile);

} // namespace velloran
