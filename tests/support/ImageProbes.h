// Reading single pixels back from a drawn image.
#pragma once

#include <QColor>
#include <QImage>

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

} // namespace velloran::test
