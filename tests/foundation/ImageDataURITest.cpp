/*
 * Checks the text form of images: image bytes are written as a base64 data URI broken into lines,
 * and such a URI is read back into an image. The helpers make a small PNG in memory, which the
 * tests encode, decode and then spoil in various ways.
 */
#include "foundation/ImageDataURI.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>

using namespace velloran;

namespace {

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each pixel has its own colour, so shifted or swapped pixels are noticed, and the largest values,
// 180 and 200, stay within a byte.
QImage sampleImage()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 30, y * 50, 200, 255));
    }
    return image;
}

} // namespace

TEST(ImageDataURI, WritesAHeaderAndLinesOf76)
{
    const QByteArray png = pngOf(sampleImage());
    const QByteArray uri = base64EncodeWithImageData(png, QStringLiteral("png"));
    const QByteArray header = "data:image/png;base64,";
    ASSERT_TRUE(uri.startsWith(header));
    const QList<QByteArray> lines = uri.mid(header.size()).split('\n');
    ASSERT_GE(lines.size(), 2);
    // The loop leaves out the last line, which may be shorter.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76);
    EXPECT_LE(lines.back().size(), 76);
    EXPECT_TRUE(base64EncodeWithImageData({}, QStringLiteral("png")).isEmpty());
}

TEST(ImageDataURI, ReadsBackTheImage)
{
    const QImage image = sampleImage();
    const QString uri = QString::fromLatin1(base64EncodeWithImageData(pngOf(image), QStringLiteral("png")));
    QByteArray scratch;
    const QImage read = base64Image(uri, scratch);
    ASSERT_FALSE(read.isNull());
    // Images of different pixel formats do not compare equal, so the decoded one is first brought
    // to the sample's format.
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), image);
}

TEST(ImageDataURI, RejectsWhatIsNoImageURI)
{
    const QString good = QString::fromLatin1(base64EncodeWithImageData(pngOf(sampleImage()), QStringLiteral("png")));
    QByteArray scratch;
    // The unspoiled text has to read, or the rejections below would prove nothing.
    ASSERT_FALSE(base64Image(good, scratch).isNull());
    // The header is 22 characters long, so an insertion at 40 falls inside the base64 data.
    const QString cases[] = {
        QString(good).replace(QStringLiteral("data:image/"), QStringLiteral("DATA:IMAGE/")),
        QStringLiteral("data:image/png;"),                             // shorter than 16
        QString(good).replace(QStringLiteral("base64,"), QStringLiteral("base32,")),
        QString(good).insert(40, QChar(0x00E9)),                       // not ASCII
        QString(good).insert(40, QLatin1Char('*')),                    // not base64
        QStringLiteral("data:image/png;base64,QUJDREVGR0hJSktM"),     // bytes that are no image
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.left(48).toStdString());
        EXPECT_TRUE(base64Image(text, scratch).isNull());
    }
}
