// Pictures encoded for the tests of readers and drops: any format at full quality, and a
// camera's JPEG, whose orientation Qt's writer cannot record, with its EXIF block put in by hand.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <vector>

namespace velloran::test {

inline QByteArray encodedPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// The EXIF block right after the start of the image: a little-endian TIFF header and one IFD
// entry, tag 0x0112, type SHORT, count 1, the orientation.
inline QByteArray jpegWithExifOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray exif("\xFF\xE1\x00\x22" "Exif\x00\x00" "II\x2A\x00\x08\x00\x00\x00"
                    "\x01\x00" "\x12\x01\x03\x00\x01\x00\x00\x00", 28);
    exif.append(char(orientation));
    exif.append(QByteArray(7, '\0'));
    return jpeg.left(2) + exif + jpeg.mid(2);
}

// An animated GIF of flat frames, written by hand (Qt writes no GIF): one colour a frame from a
// four-entry palette, each frame's delay in hundredths of a second, looping. Its LZW data sends a
// clear code before every pixel, so that every code stays 3 bits wide and no table is built.
struct GifFrameSpec {
    QRgb colour;
    int delayHundredths;
};
inline QByteArray flatFramesGif(int width, int height, const std::vector<GifFrameSpec> &frames)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char((value >> 8) & 0xFF));
    };
    word(width);
    word(height);
    gif.append(char(0x91)); // a global table of 4 colours
    gif.append('\0');
    gif.append('\0');
    for (std::size_t i = 0; i < 4; ++i) {
        const QRgb colour = i < frames.size() ? frames[i].colour : qRgb(0, 0, 0);
        gif.append(char(qRed(colour)));
        gif.append(char(qGreen(colour)));
        gif.append(char(qBlue(colour)));
    }
    gif.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    for (std::size_t f = 0; f < frames.size(); ++f) {
        gif.append(QByteArray("\x21\xF9\x04\x00", 4));
        word(frames[f].delayHundredths);
        gif.append(QByteArray("\x00\x00", 2));
        gif.append(char(0x2C));
        word(0);
        word(0);
        word(width);
        word(height);
        gif.append('\0');
        gif.append(char(2)); // the smallest code size
        QByteArray data;
        std::uint32_t bits = 0;
        int count = 0;
        const auto code = [&](std::uint32_t value) {
            bits |= value << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        for (int p = 0; p < width * height; ++p) {
            code(4); // clear
            code(std::uint32_t(f % 4));
        }
        code(5); // end of information
        if (count > 0)
            data.append(char(bits & 0xFF));
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append('\0');
    }
    gif.append(';');
    return gif;
}

} // namespace velloran::test
