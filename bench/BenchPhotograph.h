// A photograph-like picture for the image benchmarks: smooth shading with a little grain, as a
// camera gives, so that no encoder or resampler has it easy; and its encoded bytes.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstdint>

namespace velloran {

inline QImage benchPhotograph(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = 0x9E3779B9u;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 29);
            row[x] = qRgb((x / 34 + grain) & 0xFF, (y / 23 + grain) & 0xFF, ((x + y) / 57 + grain) & 0xFF);
        }
    }
    return image;
}

// JPEG at quality 90, PNG at the writer's fastest compression.
inline QByteArray benchEncodedPhotograph(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setCompression(1);
    writer.write(picture);
    return bytes;
}

} // namespace velloran
