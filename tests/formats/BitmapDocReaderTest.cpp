// The picture reader: each kind of picture file opens as one page its pixel size holding one
// image graphic at the canvas margin; PNG and JPEG keep their bytes, the other kinds are stored
// as PNG of the picture as it shows (a TIFF recorded bottom-up upright); a file that holds no
// picture is refused with the decoder's reason; the reader is found through the registry.
#include "formats/bitmap/CLVDocBitmapImageOperation.h"

#include "foundation/ArchivedImage.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "model/document/DocReaderRegistry.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVJPGImage.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// 16 x 8: the top half red, the rest blue (halves wide enough for JPEG's colour blocks).
QImage topRedPicture()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// The same picture as GIF (Qt writes none): 16 x 8, a two-colour palette, as ImageMagick wrote it.
QByteArray topRedGif()
{
    return QByteArray::fromHex("47494638396110000800f00000ff00000000ff21f90400000000002c00000000"
                               "1000080000020d848fa9cbed1da29cb4da8b332e003b");
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

QByteArray fixture(const char *name)
{
    // The pictures the program's end-to-end run opens, made by another program's writer.
    QFile file(test::testDataPath(QStringLiteral("../../app/data/")) + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

PlistDictionary onlyGraphic(const PlistDictionary &document)
{
    const PlistArray layers = document.value(QString::fromLatin1(kLayersListKey)).toArray();
    EXPECT_EQ(layers.count(), 1);
    const PlistArray graphics = layers.at(0).toDictionary().value(QStringLiteral("GraphicsList")).toArray();
    EXPECT_EQ(graphics.count(), 1);
    return graphics.at(0).toDictionary();
}

TEST(BitmapDocReader, eachKindOfPictureOpensAsOneImageGraphicOfItsPixelSize)
{
    registerGraphicClass(CLVImage::staticGraphicClass());
    registerGraphicClass(CLVJPGImage::staticGraphicClass());
    const QByteArray png = encoded(topRedPicture(), "png");
    const QByteArray jpeg = encoded(topRedPicture(), "jpeg");
    const struct {
        const char *name;
        FileTypeCode code;
        QByteArray contents;
        const char *className;
        bool keepsBytes;
        QSize size;
    } rows[] = {
        {"PNG", FileTypeCode::PNG, png, "CLVImage", true, {16, 8}},
        {"JPEG", FileTypeCode::JPEG, jpeg, "CLVJPGImage", true, {16, 8}},
        {"GIF", FileTypeCode::GIF, topRedGif(), "CLVImage", false, {16, 8}},
        {"BMP", FileTypeCode::BMP, encoded(topRedPicture(), "bmp"), "CLVImage", false, {16, 8}},
        {"TIFF", FileTypeCode::TIFF, encoded(topRedPicture(), "tiff"), "CLVImage", false, {16, 8}},
        {"TIFF recorded bottom-up", FileTypeCode::TIFF, fixture("picture-orientation-4.tif"), "CLVImage", false, {400, 200}},
        {"PNG of 300 dpi with alpha", FileTypeCode::PNG, fixture("picture-alpha-300dpi.png"), "CLVImage", true, {600, 300}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString reason;
        const std::optional<PlistDictionary> document = bitmapDocumentDictionary(row.contents, row.code, 0x99, 0, &reason);
        ASSERT_TRUE(document) << reason.toStdString();
        EXPECT_TRUE(document->value(QStringLiteral("CLVPagesSpec")).isDictionary());
        EXPECT_TRUE(document->value(QStringLiteral("CLVPrintInfo")).isDictionary());
        const PlistDictionary graphic = onlyGraphic(*document);
        EXPECT_EQ(graphic.value(QStringLiteral("Class")).toString(), QString::fromLatin1(row.className));
        const QByteArray stored = graphic.value(QStringLiteral("DataImage")).toData();
        if (row.keepsBytes)
            EXPECT_EQ(stored, row.contents);
        else
            EXPECT_TRUE(isPngImageData(stored));

        const std::shared_ptr<CLVImage> image = std::dynamic_pointer_cast<CLVImage>(
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(graphic), nullptr, nullptr));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->image().size(), row.size);
        EXPECT_EQ(image->hiddenBounds().size, (Size{double(row.size.width()), double(row.size.height())}));
        // Upright: red at the top left, whatever row order the file recorded.
        EXPECT_GT(qRed(image->image().pixel(1, 0)), 200);
        EXPECT_LT(qRed(image->image().pixel(1, row.size.height() - 1)), 60);
    }
}

TEST(BitmapDocReader, aFileThatHoldsNoPictureIsRefusedWithTheReasonThroughTheRegistry)
{
    registerBitmapDocReaders();
    const QByteArray png = encoded(topRedPicture(), "png");
    const struct {
        const char *name;
        QByteArray contents;
    } rows[] = {{"empty", {}}, {"truncated PNG", png.left(40)}, {"text", QByteArray("no picture at all, just words")}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVDocDictOperation> reader = makeDocReaderOperation(
            {FileTypeCode::PNG, DocFileWrapper::withContents(row.contents), QStringLiteral("/tmp/picture.png"), 0, 0});
        ASSERT_TRUE(reader);
        reader->waitUntilFinished();
        EXPECT_FALSE(reader->docDict());
        EXPECT_FALSE(reader->docDictionaryError().isNull());
        EXPECT_FALSE(reader->docDictionaryError().failureReason().isEmpty());
    }
    const std::shared_ptr<CLVDocDictOperation> good = makeDocReaderOperation(
        {FileTypeCode::PNG, DocFileWrapper::withContents(png), QStringLiteral("/tmp/picture.png"), 0, 0});
    ASSERT_TRUE(good);
    good->waitUntilFinished();
    EXPECT_TRUE(good->docDict());
    EXPECT_TRUE(good->docDictionaryError().isNull());
    registerBitmapDocReaders(false);
    EXPECT_FALSE(makeDocReaderOperation({FileTypeCode::PNG, DocFileWrapper::withContents(png), {}, 0, 0}));
}

} // namespace
} // namespace velloran
