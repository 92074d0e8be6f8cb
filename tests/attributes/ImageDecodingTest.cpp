// The one image decoder: the kinds and the orientation rule as a table, the layouts files store
// kept (CMYK, tiles, planes, 16-bit samples, grey with alpha), headers past the caps and cut-short
// files refused with a reason, the working bitmap of a PDF-only image, the pasteboard's order and
// the drawn form. The fixtures under data/images were made with ImageMagick and tiffcp.
#include "attributes/Color.h"
#include "attributes/images/BitmapDrawnForm.h"
#include "attributes/images/ImageDecoding.h"
#include "support/EncodedPictures.h"
#include "support/TestData.h"
#include "support/ProcessorTime.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// A failed open is reported with the fixture's name, but the test runs on with empty bytes:
// gtest's ASSERT macros return without a value and can't be used in a function that returns one.
QByteArray fixture(const char *name)
{
    QFile file(test::testDataPath(QStringLiteral("images/") + QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// 40 × 20: the top half red, the bottom half blue.
QImage topRedBottomBlue()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// With no bitmap at the front this reports nothing more than the count and hands back a default
// BitmapImageRep, so the caller's own checks fail instead of a null pointer being followed. The
// pointer looks into the local vector, so the bitmap is returned by value before that vector goes.
BitmapImageRep onlyBitmap(const ImageValue &image)
{
    const std::vector<ImageRepresentation> representations = image.representations();
    EXPECT_EQ(representations.size(), 1u);
    const auto *bitmap = representations.empty() ? nullptr : std::get_if<BitmapImageRep>(&representations.front());
    return bitmap ? *bitmap : BitmapImageRep();
}

// Whether the decoded picture's top row is red (stored as the fixture was drawn) or blue (rows reversed).
bool topIsRed(const BitmapImageRep &bitmap)
{
    // The corner pixel is judged with wide margins, because JPEG and HEIC are lossy and don't give
    // back an exact 255, 0, 0.
    const QImage drawn = drawnImageOfBitmap(bitmap);
    return qRed(drawn.pixel(0, 0)) > 200 && qBlue(drawn.pixel(0, 0)) < 60;
}

// This is the bit-by-bit CRC-32 that PNG puts after each chunk: start from all ones, take the
// lowest bit first, invert at the end.
quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        // Subtracting the low bit from 0u gives a mask of all ones when it is 1 and of zero when
        // it is 0, so the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its lengths, sizes and checksums with the high byte first: 13 becomes 00 00 00 0D.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Only the low size bytes are kept: 72 in two bytes is 48 00. The size may be at most 4, since a
// shift by 32 or more is undefined for a quint32.
QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Headers that claim a picture far past the caps, with a little data after them.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // The explicit lengths here and in the other literals keep the zero bytes, at which a plain C
    // string would end.
    const QByteArray ihdr = QByteArray("IHDR") + bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // The 13 counts the data of the chunk, 4 + 4 + 5, without its four type bytes, while the
    // checksum covers type and data. With a valid checksum the refusal has to come from the
    // claimed size and not from a damaged header.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + bigEndian32(13) + ihdr + bigEndian32(crc32Of(ihdr)) + QByteArray(64, '\0');
}

// The file is laid out as an 8-byte header, 64 bytes of strip data and then the directory, which
// therefore starts at 8 + 64 = 72.
QByteArray tiffClaiming(quint32 width, quint32 height)
{
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    // TIFF wants the entries in ascending order of tag. Tag 273 places the only strip at byte 8,
    // 279 gives it 64 bytes, and 278 repeats the height so that one strip claims all the rows.
    const Entry entries[] = {{256, 4, 1, width}, {257, 4, 1, height}, {258, 3, 1, 8},   {259, 3, 1, 1},
                             {262, 3, 1, 2},     {273, 4, 1, 8},      {277, 3, 1, 3},   {278, 4, 1, height},
                             {279, 4, 1, 64}};
    QByteArray bytes("II*\0", 4);
    bytes += littleEndian(8 + 64, 4);
    bytes += QByteArray(64, '\x7F');
    bytes += littleEndian(std::size(entries), 2);
    // Each entry takes 12 bytes. A value of type 3 is two bytes long and sits at the front of the
    // four-byte field, so it is padded after, not before.
    for (const Entry &entry : entries)
        bytes += littleEndian(entry.tag, 2) + littleEndian(entry.type, 2) + littleEndian(entry.count, 4) +
                 (entry.type == 3 ? littleEndian(entry.value, 2) + QByteArray(2, '\0') : littleEndian(entry.value, 4));
    // A next-directory offset of zero ends the chain after this one.
    bytes += littleEndian(0, 4);
    return bytes;
}

// A properly encoded picture is patched, so that everything but the size stays valid. The
// parameters are 16 bits wide like the fields, which makes 65,535 the largest claim a JPEG can
// carry.
QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QByteArray jpeg = test::encodedPicture(topRedBottomBlue(), "jpeg");
    // The first frame header's height and width follow its length and precision.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(sof, 0);
    // After the marker come two bytes of length and one of precision, so the height is at 2 + 2 +
    // 1 = 5 and the width at 7. The height comes first.
    qToBigEndian(height, jpeg.data() + sof + 5);
    qToBigEndian(width, jpeg.data() + sof + 7);
    return jpeg;
}

// The file header takes 14 bytes and the size field of the next header 4, which puts the width at
// byte 18 and the height at 22, both low byte first.
QByteArray bmpClaiming(quint32 width, quint32 height)
{
    QByteArray bmp = test::encodedPicture(topRedBottomBlue(), "bmp");
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    return bmp;
}

// The size is written twice, once for the screen and once for the image descriptor, so the claim
// is the same whichever of them a decoder checks.
QByteArray gifClaiming(quint16 width, quint16 height)
{
    QByteArray gif("GIF89a", 6);
    gif += littleEndian(width, 2) + littleEndian(height, 2) + QByteArray("\x00\x00\x00", 3);
    gif += QByteArray("\x2C\x00\x00\x00\x00", 5) + littleEndian(width, 2) + littleEndian(height, 2) + QByteArray("\x00\x02\x02\x44\x01\x00\x3B", 7);
    return gif;
}

// The length 36 is the sum of 13 bytes of header, 6 of palette, 10 of image descriptor and 7 of
// compressed data with the end byte; it must be changed together with the bytes.
QByteArray gifOfTwoColours()
{
    // 2 × 2, global palette red and blue, the top row red and the bottom row blue.
    return QByteArray("GIF89a\x02\x00\x02\x00\x80\x00\x00"
                      "\xFF\x00\x00\x00\x00\xFF"
                      "\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00"
                      "\x02\x03\x44\x34\x05\x00\x3B",
                      36);
}

// At 72 dots per inch one painter unit is one point, so with no margins the rectangle of 40 by 30
// covers the whole page.
QByteArray pdfOfOnePage()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(40, 30), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    {
        // The inner block ends the painter before the buffer is closed. Ending it writes the rest
        // of the PDF, which would have nowhere to go afterwards.
        QPainter painter(&writer);
        painter.fillRect(QRectF(0, 0, 40, 30), Qt::red);
    }
    buffer.close();
    return bytes;
}

// Noise, so that the encoders cannot squeeze it and a cut lands inside the pixels.
QImage noisePicture()
{
    QImage image(96, 96, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The product wraps modulo 2^32, which is well defined for unsigned values, and the
            // fixed start gives the same picture on each run. The shift below drops the low bits,
            // which repeat soonest in a generator of this kind.
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    return image;
}

} // namespace

// Orientation 4 and the flip argument are each a reversal of the rows, and two reversals cancel: a
// JPEG with orientation 4 shows blue on top without the flip and red with it. GIF and BMP take no
// part in the flip.
TEST(ImageDecoding, theKindsAndTheOrientationRule)
{
    const QImage stored = topRedBottomBlue();
    const QByteArray png = test::encodedPicture(stored, "png");
    const QByteArray jpeg = test::encodedPicture(stored, "jpeg");
    const QByteArray tiff4 = fixture("orientation4.tif"); // drawn top red, recorded as bottom-left
    // In the rows that don't decode, topRed and size are only fillers, because the loop moves on
    // before it reads them.
    struct Row {
        const char *name;
        QByteArray data;
        bool flip;
        bool decodes;
        bool topRed;
        QSize size;
    } rows[] = {
        {"8 bytes", png.left(8), false, false, false, {}},
        {"9 bytes of no picture: archive reader, then the platform", QByteArray("abcdefghi"), false, false, false, {}},
        {"PostScript", QByteArray("%!PS-Adobe-3.0\n"), false, false, false, {}},
        {"png as stored", png, false, true, true, {40, 20}},
        {"png orientation 1, flip: reversed", png, true, true, false, {40, 20}},
        {"tiff orientation 4: reversed", tiff4, false, true, false, {40, 20}},
        {"tiff orientation 4, flip: as stored", tiff4, true, true, true, {40, 20}},
        {"jpeg orientation 4: reversed", test::jpegWithExifOrientation(jpeg, 4), false, true, false, {40, 20}},
        {"jpeg orientation 4, flip: as stored", test::jpegWithExifOrientation(jpeg, 4), true, true, true, {40, 20}},
        {"jpeg orientation 6: not turned", test::jpegWithExifOrientation(jpeg, 6), false, true, true, {40, 20}},
        {"jpeg orientation 6, flip: reversed only", test::jpegWithExifOrientation(jpeg, 6), true, true, false, {40, 20}},
        {"heic as stored", fixture("top-red.heic"), false, true, true, {64, 64}},
        {"heic, flip: reversed", fixture("top-red.heic"), true, true, false, {64, 64}},
        {"gif, flip: never reversed", gifOfTwoColours(), true, true, true, {2, 2}},
        {"bmp, flip: never reversed", test::encodedPicture(stored, "bmp"), true, true, true, {40, 20}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ImageDataDecoding decoded = decodeImageData(row.data, row.flip);
        // The reason is printed when a picture that should decode is refused. The test stops on a
        // mismatch, since the lines below would otherwise look into an empty optional.
        ASSERT_EQ(decoded.image.has_value(), row.decodes) << decoded.reason.toStdString();
        // A refusal must say why, and there is no image left to examine.
        if (!row.decodes) {
            EXPECT_FALSE(decoded.reason.isEmpty());
            continue;
        }
        const BitmapImageRep bitmap = onlyBitmap(*decoded.image);
        // For orientation 6 this is what proves that nothing is turned: the picture stays 40 × 20,
        // where a quarter turn would give 20 × 40.
        EXPECT_EQ(QSize(bitmap.pixelsWide(), bitmap.pixelsHigh()), row.size);
        EXPECT_EQ(decoded.image->size(), (Size{double(row.size.width()), double(row.size.height())}));
        EXPECT_EQ(topIsRed(bitmap), row.topRed);
    }
}

// If the resolution counted, 600 × 300 pixels at 300 dots per inch would measure only 144 × 72
// points.
TEST(ImageDecoding, onePixelAPointWhateverTheResolution)
{
    const std::optional<ImageValue> image = initCLVWithData(fixture("alpha-300dpi.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{600, 300}));
    const BitmapImageRep bitmap = onlyBitmap(*image);
    EXPECT_EQ(bitmap.layout(), BitmapLayout::RGBA32);
    EXPECT_NEAR(bitmap.row(0)[3], 128, 1); // alpha kept, red not premultiplied by it
    // Premultiplied by an alpha of 128, the red would be stored as about 128 and not 255.
    EXPECT_EQ(bitmap.row(0)[0], 255);
}

TEST(ImageDecoding, layoutsThatQtWouldTurnIntoRgbAreKept)
{
    // Each row looks at one pixel of a fixture. The tiled file is read at two places, and the
    // planar one must give the same inks at (20, 18) as the tiled one does there, so samples put
    // back in the wrong order show up.
    struct Row {
        const char *name;
        BitmapLayout layout;
        int bits;
        int x, y;
        std::vector<int> samples; // the samples of pixel (x, y)
        CLVSupportedColorSpace space;
    } rows[] = {
        {"cmyk.jpg", BitmapLayout::CMYK32, 8, 3, 2, {255, 0, 0, 0}, CLVSupportedColorSpace::CMYK},
        {"cmyk-tiled.tif", BitmapLayout::CMYK32, 8, 20, 18, {0, 0, 255, 0}, CLVSupportedColorSpace::CMYK},
        {"cmyk-tiled.tif", BitmapLayout::CMYK32, 8, 3, 17, {0, 255, 0, 0}, CLVSupportedColorSpace::CMYK},
        {"cmyk-planar.tif", BitmapLayout::CMYK32, 8, 20, 18, {0, 0, 255, 0}, CLVSupportedColorSpace::CMYK},
        {"rgb16.tif", BitmapLayout::RGB24, 16, 0, 3, {65535, 65535, 65535}, CLVSupportedColorSpace::SRGB},
        {"rgb16.tif", BitmapLayout::RGB24, 16, 0, 0, {0, 0, 0}, CLVSupportedColorSpace::SRGB},
        {"grey-alpha.png", BitmapLayout::GrayAlpha16, 8, 1, 1, {128, 128}, CLVSupportedColorSpace::Gray},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ImageDataDecoding decoded = decodeImageData(fixture(row.name), false);
        ASSERT_TRUE(decoded.image) << decoded.reason.toStdString();
        const BitmapImageRep bitmap = onlyBitmap(*decoded.image);
        EXPECT_EQ(bitmap.layout(), row.layout);
        EXPECT_EQ(bitmap.bitsPerSample(), row.bits);
        EXPECT_EQ(clvSupportedColorSpace(*decoded.image), row.space);
        // The step is counted in bytes and includes the sample width: three 16-bit samples make a
        // pixel of 6 bytes.
        const std::uint8_t *at = bitmap.row(row.y) + qsizetype(row.x) * bitmap.bytesPerPixel();
        for (std::size_t s = 0; s < row.samples.size(); ++s) {
            // 16-bit samples lie in memory in the machine's own byte order, so they are read as
            // whole words.
            const int value = row.bits == 16 ? reinterpret_cast<const std::uint16_t *>(at)[s] : at[s];
            // The 16-bit samples must match exactly, while 8-bit ones may be off by 2, which
            // leaves room for the lossy JPEG.
            EXPECT_NEAR(value, row.samples[s], row.bits == 16 ? 0 : 2) << "sample " << s;
        }
    }
}

TEST(ImageDecoding, cmykIsDrawnAsDeviceCMYKShows)
{
    // The two literals are the two pixels, four inks and an alpha each: full magenta that is
    // opaque, then cyan 128 with black 192 at alpha 64.
    const std::optional<BitmapImageRep> bitmap = BitmapImageRep::make(
        2, 1, BitmapLayout::CMYKA40, 8, 0, QByteArray("\x00\xFF\x00\x00\xFF" "\x80\x00\x00\xC0\x40", 10));
    ASSERT_TRUE(bitmap);
    const QImage drawn = drawnImageOfBitmap(*bitmap);
    // Each pixel as a fill of the same inks shows, alpha unpremultiplied.
    for (int x = 0; x < 2; ++x) {
        const std::uint8_t *inks = bitmap->row(0) + 5 * x;
        // The reference colour is built without the alpha, to be compared with a pixel whose alpha
        // has been divided out again.
        const GraphicsColor fill = graphicsColorFromColor(
            Color::cmyk(inks[0] / 255.0, inks[1] / 255.0, inks[2] / 255.0, inks[3] / 255.0));
        const QColor pixel = drawn.pixelColor(x, 0);
        // The translucent pixel loses a little to premultiplying.
        const double levels = inks[4] == 255 ? 0.5 : 2.5;
        EXPECT_NEAR(pixel.red(), 255 * fill.red, levels) << x;
        EXPECT_NEAR(pixel.green(), 255 * fill.green, levels) << x;
        EXPECT_NEAR(pixel.blue(), 255 * fill.blue, levels) << x;
        EXPECT_EQ(pixel.alpha(), inks[4]) << x;
    }
    // Made once, shared by copies.
    const BitmapImageRep copy = *bitmap;
    // The pointers are compared, not the pixels: a second conversion would look the same but lie
    // in another buffer.
    EXPECT_EQ(drawnImageOfBitmap(copy).constBits(), drawn.constBits());
}

TEST(ImageDecoding, wideGamutSamplesAreDrawnThroughTheirSpace)
{
    const QByteArray samples("\xC8\x64\x32", 3);
    // The same three samples are used for each tag, so a difference in the drawn pixel can only
    // come from the colour space.
    const auto drawn = [&](BitmapColorTag tag) {
        return drawnImageOfBitmap(*BitmapImageRep::make(1, 1, BitmapLayout::RGB24, 8, 0, samples, tag)).pixel(0, 0);
    };
    EXPECT_EQ(drawn(BitmapColorTag::SRGB), qRgb(0xC8, 0x64, 0x32));
    EXPECT_EQ(drawn(BitmapColorTag::CalibratedRGB), qRgb(0xC8, 0x64, 0x32));
    // Display P3 is wider than sRGB: the same numbers are a more saturated colour there.
    const QRgb p3 = drawn(BitmapColorTag::DisplayP3);
    // Expressed in sRGB, the P3 colour needs more red and less blue than its own numbers say.
    EXPECT_GT(qRed(p3), 0xC8);
    EXPECT_LT(qBlue(p3), 0x32);
    EXPECT_NE(drawn(BitmapColorTag::AdobeRGB1998), qRgb(0xC8, 0x64, 0x32));
}

// Two kinds of input must end the same way, without an image and with a reason: sizes no decoder
// here should try to allocate, such as 100,000 × 100,000, which is 40 gigabytes at four bytes a
// pixel, and files that lost their last bytes through chopped().
TEST(ImageDecoding, headersPastTheCapsAndCutShortFilesAreRefusedWithAReason)
{
    const QImage noise = noisePicture();
    const QByteArray tiffFile = fixture("cmyk-planar.tif");
    struct Row {
        const char *name;
        QByteArray data;
    } rows[] = {
        {"png 100,000 × 100,000", pngClaiming(100000, 100000)},
        {"tiff 100,000 × 100,000", tiffClaiming(100000, 100000)},
        {"bmp 100,000 × 100,000", bmpClaiming(100000, 100000)},
        {"jpeg 65,535 × 65,535", jpegClaiming(65535, 65535)},
        {"gif 65,535 × 65,535", gifClaiming(65535, 65535)},
        {"png cut short", test::encodedPicture(noise, "png").chopped(4000)},
        {"jpeg cut short", test::encodedPicture(noise, "jpeg").chopped(4000)},
        {"tiff cut short", fixture("cmyk-tiled.tif").chopped(1000)},
        {"bmp cut short", test::encodedPicture(noise, "bmp").chopped(4000)},
        {"gif cut short", fixture("noise.gif").chopped(1000)},
        {"heic cut short", fixture("top-red.heic").chopped(200)},
        {"tiff header damaged", QByteArray("II*\0\xFF\xFF\xFF\x7F", 8) + QByteArray(32, '\0')},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The two readings enclose the decoding alone; the pictures in the table were made before.
        const std::int64_t start = test::processCpuMilliseconds();
        const ImageDataDecoding decoded = decodeImageData(row.data, false);
        // A file that is cut short must not yield the part that could still be read.
        EXPECT_FALSE(decoded.image.has_value());
        EXPECT_FALSE(decoded.reason.isEmpty());
        // Refused from the header, not after allocating the picture.
        EXPECT_LT(test::processCpuMilliseconds() - start, 2000);
    }
}

// A PNG of 328 bytes that declares 16,000 × 16,000 pixels (a gigabyte of samples) within every
// cap: refused by what its bytes can hold, before its samples are allocated, with that reason;
// a real picture of the same kind (a long run of one colour compresses well) still decodes.
TEST(ImageDecoding, aPictureIsNoLargerThanItsBytesCanHold)
{
    const ImageDataDecoding hostile = decodeImageData(fixture("declares-more-than-it-holds.png"), false);
    EXPECT_FALSE(hostile.image.has_value());
    // The wording and the fixture's length are both part of the check, so replacing the fixture or
    // rephrasing the reason means changing this line. It also makes sure that no other rule
    // refused the file first.
    EXPECT_TRUE(hostile.reason.contains(QStringLiteral("than its 328 bytes can hold"))) << hostile.reason.toStdString();

    QImage plain(2000, 2000, QImage::Format_ARGB32);
    plain.fill(qRgba(10, 200, 30, 255));
    QByteArray encoded;
    QBuffer buffer(&encoded);
    // For PNG, quality 0 asks Qt for the strongest compression. The buffer has to be open before
    // save() writes to it, which the order of the && guarantees.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && plain.save(&buffer, "PNG", 0));
    // The limit is 16,000,000 / 200 = 80,000 bytes. Were the file larger, its decoding would say
    // little about pictures that compress well.
    ASSERT_LT(encoded.size(), 2000 * 2000 * 4 / 200) << "compressed two hundred times or more";
    const ImageDataDecoding honest = decodeImageData(encoded, false);
    ASSERT_TRUE(honest.image.has_value()) << honest.reason.toStdString();
}

// bestBitmapImageRep() adds the drawn page to the image it is given, even though that image is
// const, and later calls find it there. The counts go from 1 to 2 and stay at 2.
TEST(ImageDecoding, aPdfOnlyImageGainsOneBitmapOnce)
{
    const std::optional<ImageValue> image = initCLVWithData(pdfOfOnePage());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->representationCount(), 1);
    EXPECT_TRUE(std::holds_alternative<PdfPageImageRep>(image->representations().front()));
    // This must be asked before bestBitmapImageRep(), because the bitmap it adds changes the
    // answer to SRGB.
    EXPECT_EQ(clvSupportedColorSpace(*image), CLVSupportedColorSpace::None);
    const std::optional<BitmapImageRep> first = bestBitmapImageRep(*image);
    ASSERT_TRUE(first);
    EXPECT_EQ(image->representationCount(), 2);
    // The page of 40 × 30 points is drawn at one pixel a point.
    EXPECT_EQ(first->pixelsWide(), 40);
    EXPECT_EQ(first->pixelsHigh(), 30);
    const std::optional<BitmapImageRep> second = bestBitmapImageRep(*image);
    ASSERT_TRUE(second);
    // Shared samples show that the second call returned the stored bitmap and didn't draw the page
    // again.
    EXPECT_TRUE(second->sharesSamplesWith(*first));
    EXPECT_EQ(image->representationCount(), 2);
    // The page names no colour space; the bitmap after it decides.
    EXPECT_EQ(clvSupportedColorSpace(*image), CLVSupportedColorSpace::SRGB);
    // An image without representations has nothing to draw, so the result is empty.
    EXPECT_FALSE(bestBitmapImageRep(ImageValue()).has_value());
}

// The PDF page stands first but names no colour space, so the search passes over it and the CMYK
// bitmap behind it gives the answer.
TEST(ImageDecoding, theFirstRepresentationWithAColourSpaceDecides)
{
    ImageValue image = *initCLVWithData(pdfOfOnePage());
    image.addRepresentation(onlyBitmap(*initCLVWithData(fixture("cmyk.jpg"))));
    EXPECT_EQ(clvSupportedColorSpace(image), CLVSupportedColorSpace::CMYK);
}

// The layout tells which data was taken: CMYK32 can only be the TIFF and GrayAlpha16 only the PNG.
// An empty pasteboard gives no image.
TEST(ImageDecoding, thePasteboardPrefersPngThenJpegThenTiff)
{
    QMimeData mime;
    EXPECT_FALSE(initCLVWithPasteboard(mime).has_value());
    mime.setData(QStringLiteral("image/tiff"), fixture("cmyk-tiled.tif"));
    EXPECT_EQ(onlyBitmap(*initCLVWithPasteboard(mime)).layout(), BitmapLayout::CMYK32);
    // The TIFF stays on the pasteboard beside the PNG, so the result below shows a preference and
    // not merely what was available.
    mime.setData(QStringLiteral("image/png"), fixture("grey-alpha.png"));
    const std::optional<ImageValue> pasted = initCLVWithPasteboard(mime);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(onlyBitmap(*pasted).layout(), BitmapLayout::GrayAlpha16);
}
