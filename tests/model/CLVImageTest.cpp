// The picture graphic: its place from the image point and transform, moves and flips, and its
// stored form read back the same, JPEG bytes kept as they came; pictures decoded upright.
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVImage.h"
#include "model/image/ImageDecoding.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// 16 x 8: red on the left half, blue on the right (halves wide enough for JPEG's colour blocks).
QImage imageTestPicture()
{
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

QByteArray imageTestBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// Read into a new graphic of the stored class (made by the class itself: other model tests put
// stand-in image kinds in the registry under the same name).
std::shared_ptr<CLVImage> imageReadBack(CLVImage &image)
{
    const PlistDictionary stored = image.propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("Class")).toString(), image.graphicType());
    auto read = std::dynamic_pointer_cast<CLVImage>(image.graphicClass().make());
    if (read)
        read->loadPropertyListRepresentation(stored);
    return read;
}

TEST(CLVImage, thePictureLiesAtItsPointOnePixelToOnePointAndMovesWithItsTransform)
{
    auto image = CLVImage::imageGraphicWithImage(imageTestPicture(), {10, 20});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->hiddenBounds(), (Rect{10, 20, 16, 8}));
    image->moveBy(5, -3);
    image->didMoveWithVector(5, -3);
    image->invalidateBounds();
    EXPECT_EQ(image->hiddenBounds(), (Rect{15, 17, 16, 8}));
    // A quarter turn about the centre exchanges width and height.
    image->flipWithFlipSpec(3);
    image->invalidateBounds();
    const Rect turned = image->hiddenBounds();
    EXPECT_NEAR(turned.width(), 8, 1e-9);
    EXPECT_NEAR(turned.height(), 16, 1e-9);
    EXPECT_NEAR(turned.center().x, 23, 1e-9);
    EXPECT_NEAR(turned.center().y, 21, 1e-9);
}

TEST(CLVImage, theStoredFormReadsBackTheSamePictureInTheSamePlace)
{
    struct Row {
        const char *name;
        std::optional<QByteArray> data;
        const char *className;
    } rows[] = {
        {"pixels only", std::nullopt, kCLVImageClassName},
        {"png bytes", imageTestBytes(imageTestPicture(), "png"), kCLVImageClassName},
        {"jpeg bytes", imageTestBytes(imageTestPicture(), "jpeg"), kCLVJPGImageClassName},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto image = CLVImage::imageGraphicWithImage(imageTestPicture(), {10, 20}, row.data);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->graphicType(), QString::fromLatin1(row.className));
        image->moveBy(30, 40);
        image->invalidateBounds();
        const std::shared_ptr<CLVImage> read = imageReadBack(*image);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->graphicType(), QString::fromLatin1(row.className));
        EXPECT_EQ(read->hiddenBounds(), (Rect{40, 60, 16, 8}));
        ASSERT_EQ(read->image().size(), QSize(16, 8));
        EXPECT_GT(qRed(read->image().pixel(2, 4)), 200);
        EXPECT_GT(qBlue(read->image().pixel(13, 4)), 200);
        EXPECT_EQ(read->imageData(), row.data);
    }
}

TEST(ImageDecoding, everyOrientationHasFlipsThatUndoIt)
{
    // Each stored orientation of an asymmetric 3 x 2 picture, made by hand from the upright one,
    // comes back upright.
    QImage upright(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            upright.setPixel(x, y, qRgb(x * 80, y * 80, 0));
    const QImage mirrored = upright.mirrored(true, false);
    const QImage stored[9] = {
        {}, upright, mirrored, upright.mirrored(true, true), upright.mirrored(false, true),
        upright.transformed(QTransform(0, 1, 1, 0, 0, 0)),               // 5: transposed
        upright.transformed(QTransform().rotate(-90)),                    // 6: turned anticlockwise
        upright.transformed(QTransform(0, -1, -1, 0, 0, 0)),             // 7: transverse
        upright.transformed(QTransform().rotate(90)),                     // 8: turned clockwise
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        QImage image = stored[orientation];
        for (int code : flipCodesForOrientation(orientation))
            image = flippedImage(image, code);
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), upright);
    }
    EXPECT_TRUE(flipCodesForOrientation(0).empty());
    EXPECT_TRUE(flipCodesForOrientation(9).empty());
    EXPECT_FALSE(imageWithData(QByteArray("not a picture")).has_value());
}

} // namespace
} // namespace velloran
