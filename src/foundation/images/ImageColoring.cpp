/*
 * Recolours an image pixel by pixel, using each pixel's grey value as the mixing weight between
 * two colours. The work is done on a converted copy, so the caller's image stays as it was.
 */
#include "foundation/images/ImageColoring.h"

#include <QRgb>

namespace velloran {

QImage coloredImageReplacingBlackWithColor(const QImage &image, const QColor &black, const QColor &white)
{
    if (image.isNull())
        return {};
    // This format stores each pixel as one QRgb with colour not premultiplied by alpha, which the
    // cast of the scan line below relies on.
    QImage colored = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb ink = black.rgba();
    const QRgb paper = white.rgba();
    // Mixed in whole numbers: brightness 0 gives the first colour exactly, 255 the second.
    auto mixChannel = [](int from, int to, int brightness) { return (from * (255 - brightness) + to * brightness + 127) / 255; };
    for (int y = 0; y < colored.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(colored.scanLine(y));
        for (int x = 0; x < colored.width(); ++x) {
            const QRgb pixel = line[x];
            const int brightness = qGray(pixel);
            // With opaque ink, fully clear paper, brightness 128 and pixel alpha 128, the mix
            // gives 127 and the result is 127 * 128 / 255 = 63.
            const int alpha = mixChannel(qAlpha(ink), qAlpha(paper), brightness) * qAlpha(pixel) / 255;
            line[x] = qRgba(mixChannel(qRed(ink), qRed(paper), brightness), mixChannel(qGreen(ink), qGreen(paper), brightness),
                            mixChannel(qBlue(ink), qBlue(paper), brightness), alpha);
        }
    }
    return colored;
}

} // namespace velloran
