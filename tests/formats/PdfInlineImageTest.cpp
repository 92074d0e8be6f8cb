// Inline images (BI ... ID ... EI): what the scanner hands their operator (short names spelled
// out, data of a known length taken whole, else up to the "EI" standing alone), what runs after
// one that does not read, and the image graphics the capture makes of them as of image XObjects:
// filters, indexed and named colour spaces, stencil masks, and hostile ones (a wrong length, no "EI", a huge
// size) that give nothing for that image only, in bounded time.
#include "PdfCaptureTestScanner.h"

#include "model/image/CLVImage.h"
#include "support/ProcessorTime.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::CaptureRig;

// Content with zero bytes in it, as written.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // The array's own length is used, less the literal's closing zero, because a length found by
    // searching for a zero byte would cut content such as "ID \x00 EI EI 2 x" short at its first
    // data byte.
    return QByteArray(text, qsizetype(N - 1));
}

// The calls of "EI" (the image's entries and decoded data) and of "x" (its operands), in order.
QList<QByteArray> callsOf(const QByteArray &content)
{
    PdfContentScanner scanner;
    QList<QByteArray> calls;
    // Both handlers append to one list, so the list also shows the order in which images and
    // ordinary operators ran.
    scanner.setOperator(PdfContentScanner::kInlineImageOperator, [&](PdfContentScanner &s) {
        const PdfObject image = s.popObject();
        // An operand that is no stream is recorded as "EI ?" instead of being passed over, so it
        // shows up as a difference from the calls a row wants.
        if (!image.isStream()) {
            calls.append("EI ?");
            return;
        }
        const PdfObject dictionary = image.streamDictionary();
        QByteArray call = "EI";
        QList<QByteArray> keys = dictionary.keys();
        // Sorted so that the expected strings do not depend on the order in which the dictionary
        // gives its keys.
        std::sort(keys.begin(), keys.end());
        for (const QByteArray &key : keys) {
            if (key == "Length")
                continue;  // the new stream's own
            const PdfObject value = dictionary.value(key.constData());
            call += " " + key + "=";
            // A value of none of these kinds leaves "key=" with nothing after it.
            if (value.name())
                call += *value.name();
            else if (value.number())
                call += QByteArray::number(*value.number(), 'g', 12);
            else if (value.boolean())
                call += *value.boolean() ? "true" : "false";
            else if (value.isArray()) {
                // An element that is neither a name nor a number is written as -1. So [/I /G 1
                // <00ff>] reads "Indexed,DeviceGray,1,-1," with the table string as -1, and the
                // two nulls of /DP read "-1,-1,".
                for (const PdfObject &element : value.elements())
                    call += element.name().value_or(QByteArray::number(element.number().value_or(-1))) + ",";
            }
        }
        // The bytes are written as they are after the filters. "undecoded" keeps a failed filter
        // apart from data that is merely empty, which reads "[]".
        const PdfStreamData data = image.streamData();
        call += " [" + (data.ok() ? data.bytes.toHex() : QByteArray("undecoded")) + "]";
        calls.append(call);
    });
    scanner.setOperator("x", [&](PdfContentScanner &s) {
        // Operands are popped from the end, so several would be listed last first; the rows give
        // "x" at most one.
        QByteArray call = "x";
        while (s.operandCount() > 0)
            call += " " + QByteArray::number(s.popNumber().value_or(-1));
        calls.append(call);
    });
    scanner.scanBytes(content);
    return calls;
}

TEST(PdfInlineImage, theScannerHandsEachImageToItsOperatorAsAStream)
{
    struct Case {
        const char *what;
        QByteArray content;
        QList<QByteArray> calls;
    };
    // Worked lengths: 4 × 1 grey pixels of 8 bits are 4 bytes, so 00 20 45 49 is all data although
    // it contains "EI". A mask 9 wide rounds up to 2 bytes a row, 4 for its two rows. A width of
    // 100 would need 100 bytes, so the three bytes before "EI" are taken instead. The size of
    // 99999999 by 99999999 at 3 bytes a pixel is about 3 × 10^16, more than 32 bits hold.
    const Case cases[] = {
        {"short keys, colour space and filter names spelled out",
         "BI /W 2 /H 1 /BPC 8 /CS /RGB /F /AHx /I true ID 616263646566> EI 1 x",
         {"EI BitsPerComponent=8 ColorSpace=DeviceRGB Filter=ASCIIHexDecode Height=1 Interpolate=true Width=2 "
          "[616263646566]",
          "x 1"}},
        {"an indexed space and an array of filters, names inside spelled out",
         "BI /W 2 /H 1 /BPC 8 /CS [/I /G 1 <00ff>] /F [/AHx /Fl] /DP [null null] ID "
         "789c6360000000020001> EI",
         {"EI BitsPerComponent=8 ColorSpace=Indexed,DeviceGray,1,-1, DecodeParms=-1,-1, Filter=ASCIIHexDecode,FlateDecode, "
          "Height=1 Width=2 [0000]"}},
        {"data of the length its size gives is taken whole, an \"EI\" in it or not",
         bytes("BI /W 4 /H 1 /BPC 8 /CS /G ID \x00 EI EI 2 x"),
         {"EI BitsPerComponent=8 ColorSpace=DeviceGray Height=1 Width=4 [00204549]", "x 2"}},
        {"an image mask of 1 bit, its data of one byte a row",
         bytes("BI /IM true /W 9 /H 2 ID \xff\x80\x01\x00 EI"),
         {"EI Height=2 ImageMask=true Width=9 [ff800100]"}},
        {"a length that does not end at an \"EI\" is not believed",
         "BI /W 100 /H 1 /BPC 8 /CS /G ID abc EI 3 x",
         {"EI BitsPerComponent=8 ColorSpace=DeviceGray Height=1 Width=100 [616263]", "x 3"}},
        {"a size past any length: the data up to its \"EI\"",
         "BI /W 99999999 /H 99999999 /BPC 8 /CS /RGB ID abc EI 6 x",
         {"EI BitsPerComponent=8 ColorSpace=DeviceRGB Height=99999999 Width=99999999 [616263]", "x 6"}},
        {"entries that do not read: the image is passed over, what follows runs",
         "BI 5 /W ID abc EI 4 x", {"x 4"}},
        {"an operator before \"ID\": no image, and the operator runs", "BI /W 1 /H 1 x 7 x", {"x", "x 7"}},
        {"no \"EI\" after the data: the content ends there", "1 x BI /W 1 /H 1 /CS /G /BPC 8 ID \x05 x", {"x 1"}},
        {"no \"ID\" before the content ends", "1 x BI /W 1 /H", {"x 1"}},
    };
    // The calls are joined into one text, so a missing, extra or misplaced call fails the row, and
    // the message shows both lists in full. A failed row does not keep the later ones from
    // running.
    for (const Case &c : cases)
        EXPECT_EQ(callsOf(c.content).join('\n').toStdString(), c.calls.join('\n').toStdString()) << c.what;
}

TEST(PdfInlineImage, eachImageIsChargedAsAStreamScannedSoThatManyStop)
{
    QByteArray content;
    for (int i = 0; i < 1000; ++i)
        content += "BI /W 1 /H 1 /BPC 8 /CS /G ID a EI ";
    PdfContentScanner scanner;
    int images = 0;
    scanner.setOperator(PdfContentScanner::kInlineImageOperator, [&](PdfContentScanner &) { ++images; });
    // The budget pays for 100 stream scans. An image charged at least one scan can then run 100
    // times at most, hence the bound below 101; more than 50 must still run, so the charge may not
    // reach two scans an image either.
    scanner.setOperatorBudget(100 * PdfContentScanner::kStreamScanCost);
    EXPECT_EQ(scanner.scanBytes(content), PdfContentScanner::ScanResult::Stopped);
    EXPECT_FALSE(scanner.error().isNull());
    EXPECT_GT(images, 50);
    EXPECT_LT(images, 101);
}

// Picks the images out of the captured graphics in their order. Other graphics are dropped, so a
// caller that cares about them must check the rig's own list as well.
std::vector<std::shared_ptr<CLVImage>> imagesOf(CaptureRig &rig)
{
    std::vector<std::shared_ptr<CLVImage>> out;
    for (const auto &g : rig.graphics())
        if (auto image = std::dynamic_pointer_cast<CLVImage>(g))
            out.push_back(image);
    return out;
}

TEST(PdfInlineImage, inlineImagesBecomeImageGraphicsAsImageXObjectsDo)
{
    struct Case {
        const char *what;
        QByteArray image;
        QByteArray resources;
        // The number of entries is also the width the picture must have.
        std::vector<QRgb> pixels;  // the top row
    };
    // The byte a0 begins with the bits 1, 0, 1. As grey these are white, black, white. In a
    // stencil mask a 0 bit paints, so only the middle pixel takes the fill, and /D [1 0] turns
    // this round. Both entries of the table named /Shades are green, so that row tests finding the
    // name and not the order of the indices.
    const Case cases[] = {
        {"RGB through a flate filter in hexadecimal",
         "BI /W 4 /H 1 /BPC 8 /CS /RGB /F [/AHx /Fl] ID 789cfbcfc0c0f01f848100001dee05fb> EI", "<< >>",
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}},
        {"indexed over RGB, 1 byte an index",
         bytes("BI /W 2 /H 1 /BPC 8 /CS [/I /RGB 1 <ff00000000ff>] ID \x01\x00 EI"), "<< >>",
         {qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        {"a colour space the resources name",
         bytes("BI /W 2 /H 1 /BPC 8 /CS /Shades ID \x01\x00 EI"), "<< /ColorSpace << /Shades [/Indexed /DeviceRGB 1 <00ff0000ff00>] >> >>",
         {qRgb(0, 255, 0), qRgb(0, 255, 0)}},
        {"grey of 1 bit", "BI /W 3 /H 1 /BPC 1 /CS /G ID \xa0 EI", "<< >>",
         {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        // stencil masks: the fill colour where the bits paint, clear elsewhere
        {"a stencil mask", "BI /IM true /W 3 /H 1 ID \xa0 EI", "<< >>",
         {qRgba(0, 0, 0, 0), qRgb(255, 0, 0), qRgba(0, 0, 0, 0)}},
        {"a stencil mask decoded [1 0]", "BI /IM true /W 3 /H 1 /D [1 0] ID \xa0 EI", "<< >>",
         {qRgb(255, 0, 0), qRgba(0, 0, 0, 0), qRgb(255, 0, 0)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CaptureRig rig;
        // The red set by "rg" is what the stencil rows expect in their painted pixels; the other
        // rows carry colours of their own. Each image is stretched to 8 by 2 whatever its pixel
        // size.
        rig.run("q 1 0 0 rg 8 0 0 2 10 20 cm " + c.image + " Q", c.resources);
        const auto images = imagesOf(rig);
        // A wrong count ends the whole test here, which keeps images[0] below from reading past an
        // empty list.
        ASSERT_EQ(images.size(), 1u);
        const QImage picture = images[0]->image().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.width(), int(c.pixels.size()));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb wanted = c.pixels[std::size_t(x)];
            EXPECT_EQ(qAlpha(picture.pixel(x, 0)), qAlpha(wanted)) << x;
            // Under an alpha of 0 the colour has no meaning, so clear pixels are compared by alpha
            // alone.
            if (qAlpha(wanted) == 255)
                EXPECT_EQ(picture.pixel(x, 0) & RGB_MASK, wanted & RGB_MASK) << x;
        }
        // Placed by its unit square through the transformation, as an XObject is.
        const Rect bounds = images[0]->hiddenBounds();
        EXPECT_NEAR(bounds.minX(), 10, 1e-9);
        EXPECT_NEAR(bounds.width(), 8, 1e-9);
        EXPECT_NEAR(bounds.height(), 2, 1e-9);
    }
}

TEST(PdfInlineImage, aHostileImageGivesNothingAndTheRestIsDrawnInBoundedTime)
{
    // The first would need 2000000 × 2000000 × 3 bytes, 12 × 10^12, and the second 50 × 50 × 4 =
    // 10000, against the 3 and 4 given. The third has its one byte, so only its colour space
    // stands in the way.
    const QByteArray images[] = {
        // a size past the caps, data short of it
        "BI /W 2000000 /H 2000000 /BPC 8 /CS /RGB ID abc EI",
        // short data
        "BI /W 50 /H 50 /BPC 8 /CS /CMYK ID abcd EI",
        // an unknown colour space
        "BI /W 1 /H 1 /BPC 8 /CS /Nowhere ID a EI",
    };
    for (const QByteArray &image : images) {
        SCOPED_TRACE(image.left(40).toStdString());
        CaptureRig rig;
        const std::int64_t started = test::processCpuMilliseconds();
        // The rectangle stands after "Q", outside the image's saved state. It is captured only if
        // the scanner finds its way back to the content behind the image.
        rig.run("q 10 0 0 10 0 0 cm " + image + " Q 0 0 5 5 re f");
        EXPECT_LT(test::processCpuMilliseconds() - started, 5000);
        EXPECT_TRUE(imagesOf(rig).empty());
        EXPECT_EQ(rig.graphics().size(), 1u);  // the rectangle after it
    }
}

} // namespace
} // namespace velloran
