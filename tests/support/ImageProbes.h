// Reading single pixels back from a drawn image.
#pragma once

#include <QColor>
#include <QImage>

namespace velloran::test {

inline int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

} // namespace velloran::test
