// Reading single pixels back from a drawn image, and comparing two renderings of one drawing.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdlib>
#include <utility>

namespace velloran::test {

inline int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// For drawings with a red line and a blue fill: 'r' for the line, 'b' for the fill, '.' for
// nothing and '?' for anything else.
inline char redBluePixelKind(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    if (qAlpha(pixel) < 128)
        return '.';
    if (qRed(pixel) > 200 && qBlue(pixel) < 60)
        return 'r';
    if (qBlue(pixel) > 200 && qRed(pixel) < 60)
        return 'b';
    return '?';
}

// The image laid over white, so that transparent and white pixels compare alike.
inline QImage overWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            const auto mix = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
            flat.setPixel(x, y, qRgb(mix(qRed(pixel)), mix(qGreen(pixel)), mix(qBlue(pixel))));
        }
    }
    return flat;
}

// Of two images laid over white (overWhite), the pixels of the first that are not white, and
// those that differ clearly (by more than 96 in the sum of the channels) from the second's moved
// by the shift; the shifted first must lie inside the second.
inline std::pair<int, int> inkedAndDifferingPixels(const QImage &first, const QImage &second, QPoint shift = {})
{
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(second.constScanLine(y + shift.y())) + shift.x();
        for (int x = 0; x < first.width(); ++x) {
            inked += a[x] != qRgb(255, 255, 255) ? 1 : 0;
            const int delta = std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x]))
                              + std::abs(qBlue(a[x]) - qBlue(b[x]));
            differing += delta > 96 ? 1 : 0;
        }
    }
    return {inked, differing};
}

// The smallest rectangle holding every pixel that differs from white by more than the threshold
// (in the sum of the channels, over white): where a picture's ink lies. Empty on a blank image.
inline QRect inkBounds(const QImage &image, int threshold = 96)
{
    const QImage flat = overWhite(image);
    QRect bounds;
    for (int y = 0; y < flat.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(flat.constScanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            if (765 - qRed(row[x]) - qGreen(row[x]) - qBlue(row[x]) > threshold)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace velloran::test
