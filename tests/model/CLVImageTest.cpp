// The picture graphic: its place from the image point and transform, moves and flips, and its
// stored form read back the same, JPEG bytes kept as they came, the SVG link kept; what it answers
// the SVG writer; the older stored forms read; pictures decoded upright.
#include "foundation/ArchivedImage.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVImage.h"
#include "foundation/ArchivedImage.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// 16 x 8: red on the left half, blue on the right (halves wide enough for JPEG's colour blocks).
QImage imageTestPicture()
{
    // The whole picture starts blue and the loop overwrites x 0 to 7, so the colours meet at x 8.
    // Tests that go through JPEG sample at x 2 and x 13, away from that edge, where lossy coding
    // could mix the two.
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// Encodes in memory, so no test needs a picture file on disk. A failed write is recorded against
// the running test, but the bytes are still returned.
QByteArray imageTestBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Full quality keeps JPEG's loss small enough for the colour thresholds used below. PNG is
    // lossless at every setting.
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
    // The cast gives null when the class makes some other kind of graphic. That null is handed
    // back, with nothing loaded into it.
    auto read = std::dynamic_pointer_cast<CLVImage>(image.graphicClass().make());
    if (read)
        read->loadPropertyListRepresentation(stored);
    return read;
}

TEST(CLVImage, thePictureLiesAtItsPointOnePixelToOnePointAndMovesWithItsTransform)
{
    auto image = CLVImage::imageGraphicWithImage(imageTestPicture(), {10, 20});
    ASSERT_TRUE(image);
    // One pixel takes one point, so the 16 x 8 picture gives a box of 16 x 8 with its corner at
    // the image point.
    EXPECT_EQ(image->hiddenBounds(), (Rect{10, 20, 16, 8}));
    image->moveBy(5, -3);
    image->didMoveWithVector(5, -3);
    // The bounds are invalidated after each change of place, before they are asked for again, so
    // the checks see the new place and not a remembered box.
    image->invalidateBounds();
    EXPECT_EQ(image->hiddenBounds(), (Rect{15, 17, 16, 8}));
    // A quarter turn about the centre exchanges width and height.
    image->flipWithFlipSpec(3);
    image->invalidateBounds();
    // The box (15, 17, 16, 8) has its centre at 15 + 8 = 23 and 17 + 4 = 21. The turn must keep
    // that point while the sides become 8 and 16. The comparison allows a rounding error from the
    // rotation.
    const Rect turned = image->hiddenBounds();
    EXPECT_NEAR(turned.width(), 8, 1e-9);
    EXPECT_NEAR(turned.height(), 16, 1e-9);
    EXPECT_NEAR(turned.center().x, 23, 1e-9);
    EXPECT_NEAR(turned.center().y, 21, 1e-9);
}

TEST(CLVImage, aScaledPictureLeavesThePageTransformAsItFoundIt)
{
    auto image = CLVImage::imageGraphicWithImage(imageTestPicture(), {0, 0});
    ASSERT_TRUE(image);
    // Scaling by 3 and 2 about the origin, where the picture lies, makes 16 x 8 into 48 x 16.
    image->scaleImage(AffineTransform::scaling(3, 2), {0, 0});
    image->invalidateBounds();
    QImage page(80, 40, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
        GraphicsContext context(page, 1);
        // drawWithRect is given no context. The scope makes this one current, and that is where
        // the picture is drawn.
        GraphicsContextScope scope(context);
        image->drawWithRect({0, 0, 80, 40}, nullptr, 1);
        // Drawing has to apply the picture's own scaling to the context. If that stayed behind,
        // whatever was drawn next would be scaled as well.
        EXPECT_EQ(context.currentTransform(), AffineTransform::identity());
        context.finish();
    }
    // The picture fills its scaled box: red to x 24, blue to x 48, the page white beyond.
    EXPECT_EQ(page.pixelColor(20, 10), QColor(Qt::red));
    // Pixel 40 goes back to 40 / 3, about 13.3, in the picture's blue half, while pixel 20 goes
    // back to about 6.7 in the red half. Pixel 60 would be column 20, past the picture's 16.
    EXPECT_EQ(page.pixelColor(40, 10), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(60, 10), QColor(Qt::white));
}

TEST(CLVImage, theStoredFormReadsBackTheSamePictureInTheSamePlace)
{
    struct Row {
        const char *name;
        // No value means the graphic is made from pixels alone. Otherwise these are the encoded
        // bytes it has to keep.
        std::optional<QByteArray> data;
        const char *className;
    } rows[] = {
        {"pixels only", std::nullopt, kCLVImageClassName},
        {"png bytes", imageTestBytes(imageTestPicture(), "png"), kCLVImageClassName},
        {"jpeg bytes", imageTestBytes(imageTestPicture(), "jpeg"), kCLVJPGImageClassName},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The same factory call serves all three rows: the bytes passed with the pixels decide the
        // class, so JPEG bytes give the JPEG class and the other two rows the plain one.
        auto image = CLVImage::imageGraphicWithImage(imageTestPicture(), {10, 20}, row.data);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->graphicType(), QString::fromLatin1(row.className));
        image->setXlinkReference(QStringLiteral("sub/picture"));
        image->moveBy(30, 40);
        image->invalidateBounds();
        const std::shared_ptr<CLVImage> read = imageReadBack(*image);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->graphicType(), QString::fromLatin1(row.className));
        // The point (10, 20) and the move (30, 40) both have to survive storing: 10 + 30 = 40 and
        // 20 + 40 = 60.
        EXPECT_EQ(read->hiddenBounds(), (Rect{40, 60, 16, 8}));
        ASSERT_EQ(read->image().size(), QSize(16, 8));
        // A threshold stands in for an exact colour because the JPEG row comes back slightly
        // changed.
        EXPECT_GT(qRed(read->image().pixel(2, 4)), 200);
        EXPECT_GT(qBlue(read->image().pixel(13, 4)), 200);
        // Pixels alone are stored as PNG, and those bytes are what the graphic reads back.
        if (row.data)
            EXPECT_EQ(read->imageData(), row.data);
        else
            EXPECT_TRUE(read->imageData() && isPngImageData(*read->imageData()));
        EXPECT_EQ(read->xlinkReference(), QStringLiteral("sub/picture"));
        // A copy must keep the JPEG class too, not fall back to the plain image class.
        EXPECT_EQ(read->copyWithZone()->graphicType(), QString::fromLatin1(row.className));
    }
}

TEST(CLVImage, theCompositeOperationIsStoredByNameAndDrawsThePicture)
{
    auto image = CLVImage::imageGraphicWithImage(imageTestPicture(), {0, 0});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->propertyListRepresentation().value(QStringLiteral("CompositeOperation")).toString(),
              QStringLiteral("Source Over"));
    image->setCompositeOperation(ImageCompositeOperation::PlusLighter);
    // Kept in a variable because the same dictionary is used again below with its operation name
    // replaced.
    PlistDictionary stored = image->propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("CompositeOperation")).toString(), QStringLiteral("Plus Lighter"));
    // Reading back and copying carry the operation by separate paths, so both are checked.
    EXPECT_EQ(imageReadBack(*image)->compositeOperation(), ImageCompositeOperation::PlusLighter);
    EXPECT_EQ(std::static_pointer_cast<CLVImage>(image->copyWithZone())->compositeOperation(),
              ImageCompositeOperation::PlusLighter);
    // A name no operation has reads as Source Over.
    stored.insert(QStringLiteral("CompositeOperation"), PlistValue::string(QStringLiteral("Multiply")));
    CLVImage unknown;
    unknown.loadPropertyListRepresentation(stored);
    EXPECT_EQ(unknown.compositeOperation(), ImageCompositeOperation::SourceOver);

    // Plus Lighter adds the picture to the page: red over green gives yellow.
    QImage page(16, 8, QImage::Format_ARGB32_Premultiplied);
    page.fill(QColor(0, 255, 0));
    {
        GraphicsContext context(page, 1);
        GraphicsContextScope scope(context);
        image->drawWithRect({0, 0, 16, 8}, nullptr, 1);
        // The blend mode is put back after drawing, so later drawing in the same context does not
        // add its colours too.
        EXPECT_EQ(context.blendMode(), BlendMode::Normal);
        context.finish();
    }
    // With Source Over the opaque red would hide the green and this pixel would be (255, 0, 0).
    EXPECT_EQ(page.pixelColor(3, 3), QColor(255, 255, 0));
}

TEST(CLVImage, theSvgWriterGetsKeptJpegAndPngBytesAsTheyAreAndPngOtherwise)
{
    const QByteArray png = imageTestBytes(imageTestPicture(), "png");
    const QByteArray jpeg = imageTestBytes(imageTestPicture(), "jpeg");
    struct Row {
        const char *name;
        std::optional<QByteArray> data;
        const char *extension;
        // True where the writer must receive the very bytes the graphic was given, false where
        // they are encoded from the pixels.
        bool keepsBytes;
    } rows[] = {
        {"pixels only", std::nullopt, "png", false},
        {"png bytes", png, "png", true},
        {"jpeg bytes", jpeg, "jpg", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto image = CLVImage::imageGraphicWithImage(imageTestPicture(), {0, 0}, row.data);
        ASSERT_TRUE(image);
        // Seen through the role's interface, so the calls below are the ones open to a caller that
        // knows nothing of CLVImage.
        SvgImageRole &svg = *image;
        EXPECT_EQ(svg.svgImageLinkedFileExtension(), QString::fromLatin1(row.extension));
        const QByteArray written = svg.svgImageLinkedData(false);
        if (row.keepsBytes)
            EXPECT_EQ(written, *row.data);
        // Decoding covers the row without given bytes as well, where there is nothing to compare
        // the output with.
        const std::optional<QImage> decoded = imageWithData(written);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->size(), QSize(16, 8));
        EXPECT_TRUE(svg.xlinkReference().isEmpty());
    }
}

TEST(CLVImage, olderStoredFormsGiveThePictureInItsPlace)
{
    const QByteArray png = imageTestBytes(imageTestPicture(), "png");
    // In this form the PNG bytes sit one level down, in a dictionary under their own key, and not
    // directly under the image key.
    PlistDictionary archive;
    archive.insert(QStringLiteral("ArchiveData"), PlistValue::data(png));
    struct Row {
        const char *name;
        const char *key;
        PlistValue bytes;
    } rows[] = {
        {"archive dictionary", "ImageDataDataArchive", archive},
        {"raw bytes", "DataImage", PlistValue::data(png)},
        {"raw PNG bytes", "PNG_Image", PlistValue::data(png)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored;
        // Each row stores the picture under a single key, so a reader that missed that key would
        // find no picture at all.
        stored.insert(QString::fromLatin1(row.key), row.bytes);
        // Numbers as numbers, the transform as matrix text.
        stored.insert(QStringLiteral("XImagePoint"), PlistValue::real(10));
        stored.insert(QStringLiteral("YImagePoint"), PlistValue::real(20));
        stored.insert(QStringLiteral("ImageTransform"), PlistValue::string(QStringLiteral("matrix 2 0 0 2 1 1")));
        stored.insert(QStringLiteral("XlinkReference"), PlistValue::string(QStringLiteral("sub/red.png")));
        CLVImage image;
        image.loadPropertyListRepresentation(stored);
        ASSERT_EQ(image.image().size(), QSize(16, 8));
        // The matrix acts on the placed picture: x is 10 * 2 + 1 = 21, y is 20 * 2 + 1 = 41, and
        // 16 x 8 doubles to 32 x 16.
        EXPECT_EQ(image.hiddenBounds(), (Rect{21, 41, 32, 16}));
        EXPECT_EQ(image.xlinkReference(), QStringLiteral("sub/red.png"));
    }
}

TEST(CLVImage, bytesThatAreNoPictureChangeNothing)
{
    auto image = CLVImage::imageGraphicWithImage(imageTestPicture(), {0, 0});
    ASSERT_TRUE(image);
    // The refusal is told by the return value, and the picture already held must stay in place.
    EXPECT_FALSE(image->setImageData(QByteArrayLiteral("not a picture")));
    EXPECT_EQ(image->image().size(), QSize(16, 8));
    // The graphic was made from pixels alone, so it had no bytes before the call and must not have
    // taken the refused ones.
    EXPECT_FALSE(image->imageData().has_value());
}

} // namespace
} // namespace velloran
