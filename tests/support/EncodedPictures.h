// Pictures encoded for the tests of readers and drops: any format at full quality, and a
// camera's JPEG, whose orientation Qt's writer cannot record, with its EXIF block put in by hand.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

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

} // namespace velloran::test
