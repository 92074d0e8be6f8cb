// Image XObjects into image graphics: 1-bit grey, RGB with a soft mask of the same size and of
// another, CMYK kept as CMYK samples, the converters' pixel examples, indexed images with an
// index past the table, JPEG bytes kept as they came, the unit square placed through the
// transformation, and data that cannot give an image (short, a side of 0, a header past the caps).
#include "PdfCaptureTestScanner.h"

#include "formats/pdf/PdfImageDecoding.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVJPGImage.h"
#include "platform/GraphicsContext.h"
#include "support/ProcessorTime.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::CaptureRig;

// Paints the image XObject (dictionary entries, data) over the unit square scaled to w × h at
// (x, y), and answers the image graphics made.
std::vector<std::shared_ptr<CLVImage>> paint(CaptureRig &rig, const QByteArray &entries, const QByteArray &data,
                                             const QByteArray &more = {}, const QByteArray &placing = "4 0 0 2 10 20 cm")
{
    const PdfObject image = rig.stream("<< /Type /XObject /Subtype /Image " + entries + " " + more + " >>", data);
    rig.run("q " + placing + " /I Do Q", "<< /XObject << /I " + CaptureRig::ref(image) + " >> >>");
    std::vector<std::shared_ptr<CLVImage>> out;
    for (const auto &g : rig.graphics())
        if (auto image = std::dynamic_pointer_cast<CLVImage>(g))
            out.push_back(image);
    return out;
}

std::optional<BitmapImageRep> bitmapOf(const CLVImage &image)
{
    return image.imageValue().firstBitmap();
}

TEST(PdfImageXObject, oneBitGreySetBitsAreWhiteAndTheUnitSquareIsPlaced)
{
    CaptureRig rig;
    // 10 × 2: rows padded to two bytes; the top row first
    const auto images = paint(rig, "/Width 10.9 /Height 2 /BitsPerComponent 1 /ColorSpace /DeviceGray",
                              QByteArray("\xA0\x40\x00\xC0", 4));
    ASSERT_EQ(images.size(), 1u);
    const QImage picture = images[0]->image();
    ASSERT_EQ(picture.size(), QSize(10, 2));  // the width truncated
    EXPECT_EQ(qGray(picture.pixel(0, 0)), 255);
    EXPECT_EQ(qGray(picture.pixel(1, 0)), 0);
    EXPECT_EQ(qGray(picture.pixel(2, 0)), 255);
    EXPECT_EQ(qGray(picture.pixel(9, 0)), 255);
    EXPECT_EQ(qGray(picture.pixel(0, 1)), 0);
    EXPECT_EQ(qGray(picture.pixel(8, 1)), 255);
    const auto bitmap = bitmapOf(*images[0]);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->layout(), BitmapLayout::Gray8);
    // the unit square scaled 4 × 2 at (10, 20)
    const Rect bounds = images[0]->hiddenBounds();
    EXPECT_NEAR(bounds.minX(), 10, 1e-9);
    EXPECT_NEAR(bounds.minY(), 20, 1e-9);
    EXPECT_NEAR(bounds.width(), 4, 1e-9);
    EXPECT_NEAR(bounds.height(), 2, 1e-9);
    // the image's top row lies at the square's top (y = 1 in PDF's upward axis)
    const Point top = images[0]->combinedTransforms().transformPoint({0.5, 0});
    EXPECT_NEAR(top.y, 22, 1e-9);
}

// The graphic drawn into a picture of the page at `scale` pixels a point.
QImage drawnAt(CLVGraphic &graphic, Size page, double scale)
{
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(page, scale);
    if (!context)
        return {};
    {
        GraphicsContextScope scope(*context);
        graphic.drawWithRect(Rect{0, 0, page.width, page.height}, nullptr, 0);
    }
    context->finish();
    return context->takeImage();
}

TEST(PdfImageXObject, aMagnifiedImageIsSmoothedOnlyWhenItAsksToBe)
{
    struct Case {
        const char *what;
        QByteArray more;
        double scale;  // pixels a point the page is drawn at
        bool smoothed;
    };
    // Black and white pixels, 50 points each: the point 40 lies in the black one, a fifth of a
    // pixel from where the white begins to be blended in.
    const Case cases[] = {
        {"no /Interpolate, 50 times", "", 1, false},
        {"/Interpolate false, 100 times", "/Interpolate false", 2, false},
        {"/Interpolate true", "/Interpolate true", 1, true},
        {"no /Interpolate but magnified under 4 times", "", 0.06, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CaptureRig rig;
        const auto images = paint(rig, "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                                  QByteArray("\x00\xff", 2), c.more, "100 0 0 20 0 0 cm");
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0]->interpolatesImage(), c.more == "/Interpolate true");
        const QImage drawn = drawnAt(*images[0], Size{100, 20}, c.scale);
        ASSERT_FALSE(drawn.isNull());
        const int grey = qGray(drawn.pixel(int(40 * c.scale), int(10 * c.scale)));
        if (c.smoothed)
            EXPECT_GT(grey, 20);
        else
            EXPECT_EQ(grey, 0);
    }
}

TEST(PdfImageXObject, aSoftMaskOfTheImagesSizeIsItsAlphaAndOfAnotherSizeNone)
{
    for (const bool sameSize : {true, false}) {
        SCOPED_TRACE(sameSize ? "same size" : "another size");
        CaptureRig rig;
        const PdfObject mask = rig.stream(QByteArray("<< /Subtype /Image /Width ") + (sameSize ? "2" : "3")
                                              + " /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                          QByteArray("\x40\x80\xC0", sameSize ? 2 : 3));
        const auto images = paint(rig, "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                                  QByteArray("\xff\x00\x00\x00\x80\xff", 6), "/SMask " + CaptureRig::ref(mask));
        ASSERT_EQ(images.size(), 1u);
        const auto bitmap = bitmapOf(*images[0]);
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(bitmap->layout(), BitmapLayout::RGBA32);
        const std::uint8_t *row = bitmap->row(0);
        EXPECT_EQ(row[0], 255);
        EXPECT_EQ(row[5], 0x80);
        EXPECT_EQ(row[6], 255);
        EXPECT_EQ(row[3], sameSize ? 0x40 : 255);
        EXPECT_EQ(row[7], sameSize ? 0x80 : 255);
    }
}

TEST(PdfImageXObject, rgbImagesAreTaggedInTheWorkingSpace)
{
    for (const auto space : {CLVSupportedColorSpace::SRGB, CLVSupportedColorSpace::DisplayP3}) {
        SCOPED_TRACE(int(space));
        PdfCaptureSettings settings;
        settings.workingColorSpace = space;
        CaptureRig rig(settings);
        const auto images = paint(rig, "/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB", "abc");
        ASSERT_EQ(images.size(), 1u);
        const auto bitmap = bitmapOf(*images[0]);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->colorTag(),
                  space == CLVSupportedColorSpace::DisplayP3 ? BitmapColorTag::DisplayP3 : BitmapColorTag::SRGB);
    }
}

TEST(PdfImageXObject, theConvertersPixelExamples)
{
    PdfImageSamples cmyk;
    cmyk.width = 2;
    cmyk.height = 1;
    cmyk.space = CLVColorSpace::deviceCMYK();
    cmyk.rootType = PDFColorSpaceRootType::DeviceCMYK;
    // (0, 0, 0, 1) and (0.5, 0, 0, 0.6): as the inks show, black ink alone a very dark grey.
    cmyk.bytes = QByteArray("\x00\x00\x00\xff\x80\x00\x00\x99", 8);
    EXPECT_EQ(pdfRGBAPixel(cmyk, 0, 0), (std::array<std::uint8_t, 4>{35, 31, 32, 255}));
    EXPECT_EQ(pdfRGBAPixel(cmyk, 1, 0), (std::array<std::uint8_t, 4>{61, 99, 119, 255}));
    EXPECT_FALSE(pdfRGBAPixel(cmyk, 2, 0));

    PdfImageSamples rgb;
    rgb.width = 1;
    rgb.height = 1;
    rgb.bitsPerComponent = 16;
    rgb.space = CLVColorSpace::sRGB();
    rgb.bytes = QByteArray("\xff\xff\x80\x00\x00\x00", 6);  // (1, 0.5, 0)
    EXPECT_EQ(pdfCMYKAPixel(rgb, 0, 0), (std::array<std::uint8_t, 5>{0, 127, 255, 0, 255}));

    // a CMYK image keeps its inks: the CMYKA samples of the converter, alpha 255
    CaptureRig rig;
    const auto images = paint(rig, "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK", cmyk.bytes);
    ASSERT_EQ(images.size(), 1u);
    const auto bitmap = bitmapOf(*images[0]);
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->layout(), BitmapLayout::CMYKA40);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(bitmap->row(0)), 10),
              QByteArray("\x00\x00\x00\xff\xff\x80\x00\x00\x99\xff", 10));
}

TEST(PdfImageXObject, anIndexPastTheTableIsBlack)
{
    CaptureRig rig;
    const auto images = paint(rig, "/Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed [/ICCBased "
                                       + CaptureRig::ref(rig.stream("<< /N 3 /Alternate /DeviceRGB >>", "no profile"))
                                       + "] 1 <FF0000 00FF00>]",
                              QByteArray("\x01\x05\x00", 3));
    ASSERT_EQ(images.size(), 1u);
    const QImage picture = images[0]->image();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(picture.pixelColor(1, 0), QColor(0, 0, 0));
    EXPECT_EQ(picture.pixelColor(2, 0), QColor(255, 0, 0));

    // a base by its device name, a table in a stream, and four-bit indices unpacked as samples
    CaptureRig named;
    const PdfObject table = named.stream("<< >>", QByteArray("\xff\x00\x00\x00\x00\xff", 6));
    const auto fromNamed = paint(named, "/Width 3 /Height 1 /BitsPerComponent 4 /ColorSpace [/Indexed /DeviceRGB 1 "
                                            + CaptureRig::ref(table) + "]",
                                 QByteArray("\x10\x20", 2));
    ASSERT_EQ(fromNamed.size(), 1u);
    EXPECT_EQ(fromNamed[0]->image().pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(fromNamed[0]->image().pixelColor(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(fromNamed[0]->image().pixelColor(2, 0), QColor(0, 0, 0));
}

TEST(PdfImageXObject, jpegBytesAreKeptAsTheyCame)
{
    QImage source(8, 4, QImage::Format_RGB32);
    source.fill(QColor(200, 30, 30));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "JPG"));
    CaptureRig rig;
    const auto images = paint(rig, "/Width 8 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /DCTDecode",
                              jpeg);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(dynamic_cast<const CLVJPGImage *>(images[0].get()));
    EXPECT_EQ(images[0]->imageData(), jpeg);
    EXPECT_EQ(images[0]->image().size(), QSize(8, 4));
}

TEST(PdfImageXObject, dataThatCannotGiveAnImageGivesNone)
{
    struct Row {
        const char *name;
        QByteArray entries;
        QByteArray data;
    };
    const std::vector<Row> rows = {
        {"RGB data a byte short", "/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB", QByteArray(11, 'x')},
        {"grey data a row short", "/Width 4 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceGray", QByteArray(8, 'x')},
        {"grey with a height of 0", "/Width 4 /Height 0 /BitsPerComponent 8 /ColorSpace /DeviceGray", QByteArray(8, 'x')},
        {"a negative width", "/Width -4 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray", QByteArray(8, 'x')},
        {"indexed data short", "/Width 4 /Height 2 /BitsPerComponent 8 /ColorSpace [/Indexed [/ICCBased 99 0 R] 0 <000000>]",
         QByteArray(7, '\0')},
        {"a header past the caps", "/Width 100000 /Height 100000 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
         QByteArray(64, 'x')},
        {"no colour space", "/Width 1 /Height 1 /BitsPerComponent 8", QByteArray(3, 'x')},
        {"a colour space of another family", "/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace [/Lab << >>]",
         QByteArray(3, 'x')},
        {"JPEG 2000", "/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /JPXDecode",
         QByteArray(30, 'x')},
        {"damaged JPEG", "/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /DCTDecode",
         QByteArray("\xff\xd8\xff not really", 14)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CaptureRig rig;
        const std::int64_t start = test::processCpuMilliseconds();
        EXPECT_TRUE(paint(rig, row.entries, row.data).empty());
        EXPECT_TRUE(rig.graphics().empty());
        EXPECT_LT(test::processCpuMilliseconds() - start, 2000);
    }
}

} // namespace
} // namespace velloran
