// The BMP encoder's layouts, read back by ImageMagick (a reader apart from ours), and the BMP
// export of a drawing.
#include "formats/export/BmpEncoder.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportData.h"
#include "model/document/CLVDocument.h"
#include "support/TestData.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// What ImageMagick makes of the file: "identify" facts and "convert … txt:" pixels.
struct MagickReading {
    // Width, height, depth, class and number of colours, parted by spaces. The tests compare only
    // the leading width and height.
    QString identify;
    // One text line for each pixel, beginning with its column and row as in "4,0: ", with row 0 at
    // the top of the picture.
    QString pixels;
};

// Gives nothing when either ImageMagick program is not installed. Callers then skip the comparison
// and keep their checks on the raw bytes, so the tests still run on such a machine.
std::optional<MagickReading> readWithMagick(const QByteArray &bmp)
{
    if (QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
        return std::nullopt;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.bmp"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp);
    // Closing flushes the buffered bytes to disk. Without it the programs started below could read
    // a file that is cut short.
    file.close();
    const auto run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    // Both runs finish before the function returns, and only then does the temporary folder go
    // away with the picture in it. With alpha on, a colour may be printed with two more hex
    // digits, so callers look for the first six only.
    return MagickReading{run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h %z %r %k"), path}),
                         run(QStringLiteral("convert"), {path, QStringLiteral("-alpha"), QStringLiteral("on"), QStringLiteral("txt:")})};
}

// Reads through an untyped pointer, so the offset needs no alignment; the header's size field, for
// one, starts at byte 2. Nothing checks the range: offset + 4 must not pass the end of the bytes.
std::uint32_t le32(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

std::uint16_t le16(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

// A picture in its bottom-up row order: row 0 is the bottom of the image.
QImage stripes(int width, int height)
{
    // The stripes are vertical and the rows all alike, so the expected pixels are the same
    // whichever row is stored first.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x % 2 == 0) ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 255));
    }
    return image;
}

TEST(BmpEncoder, everyDepthHasItsLayoutAndReadsBackAsWritten)
{
    // The offset is 54 header bytes plus 4 for each palette entry: 54 + 2 x 4 = 62, 54 + 16 x 4 =
    // 118, 54 + 256 x 4 = 1078. Rows are padded to whole groups of 4 bytes: 33 pixels of 1 bit
    // need 5 bytes and take 8, while 5 pixels of 24 bits need 15 and take 16.
    const struct {
        WinImageColorDepth depth;
        int width;
        std::uint32_t offset;
        std::uint64_t rowLength;
        int bits;
    } cases[] = {
        {WinImageColorDepth::BlackAndWhite, 33, 62, 8, 1},
        {WinImageColorDepth::BlackAndWhite, 3, 62, 4, 1},
        {WinImageColorDepth::Colors16, 5, 118, 4, 4},
        {WinImageColorDepth::Colors256, 5, 1078, 8, 8},
        {WinImageColorDepth::Millions, 5, 54, 16, 24},
        {WinImageColorDepth::MillionsWithAlpha, 5, 54, 20, 32},
    };
    const std::vector<BmpColor> table{{255, 255, 255}, {0, 0, 0}, {255, 0, 0}};
    for (const auto &row : cases) {
        // Names the failing case by one number: width 33 at 1 bit shows as 3301, width 5 at 24
        // bits as 524.
        SCOPED_TRACE(row.width * 100 + row.bits);
        const std::optional<BmpLayout> layout = bmpLayout(row.depth, std::uint32_t(row.width), 2);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->offsetToBitmap(), row.offset);
        EXPECT_EQ(layout->rowLength(), row.rowLength);
        const std::optional<QByteArray> file = bmpFileFromImage(stripes(row.width, 2), row.depth, table);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->left(2), QByteArray("BM"));
        // Header fields of the BMP format: the file size is at byte 2, the start of the pixels at
        // byte 10 and the bits per pixel at byte 28.
        EXPECT_EQ(le32(*file, 2), std::uint32_t(file->size()));
        EXPECT_EQ(le32(*file, 10), row.offset);
        EXPECT_EQ(le16(*file, 28), row.bits);
        // Two padded rows follow the header and palette with nothing after them: at 24 bits, 54 +
        // 2 x 16 = 86 bytes.
        EXPECT_EQ(std::uint64_t(file->size()), row.offset + 2 * row.rowLength);
        const std::optional<MagickReading> magick = readWithMagick(*file);
        if (!magick)
            continue;
        EXPECT_TRUE(magick->identify.startsWith(QStringLiteral("%1 2 ").arg(row.width))) << magick->identify.toStdString();
        // The last pixel of the top row: odd columns are black, even ones white.
        const QString last = QStringLiteral("%1,0: ").arg(row.width - 1);
        // The last column is where a wrong row length or bit order shows first. At width 33 it is
        // column 32, the first pixel beyond a full group of 4 bytes.
        const int at = magick->pixels.indexOf(last);
        ASSERT_GE(at, 0);
        const QString pixel = magick->pixels.mid(at, magick->pixels.indexOf(QLatin1Char('\n'), at) - at);
        const bool white = (row.width - 1) % 2 == 0;
        EXPECT_TRUE(pixel.contains(white ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000"))) << pixel.toStdString();
    }
}

TEST(BmpEncoder, aBlackAndWhiteTableKeepsWhiteOnTheOneBitsWhateverTheListOrder)
{
    // A list with white second: entry 1 must be the lighter colour for the picture to stay upright.
    const std::optional<QByteArray> file =
        bmpFileFromImage(stripes(3, 1), WinImageColorDepth::BlackAndWhite, {{255, 255, 255}, {0, 0, 0}});
    ASSERT_TRUE(file);
    // White is first in the list passed in, yet entry 0 comes out black and white moves to entry
    // 1. The explicit length of 4 is needed because the bytes contain zeros, which would otherwise
    // end the string.
    EXPECT_EQ(file->mid(54, 4), QByteArray("\0\0\0\0", 4));
    EXPECT_EQ(file->mid(58, 4), QByteArray("\xff\xff\xff\0", 4));
    // Pixels 0 and 2 are white: 101 in the top three bits.
    EXPECT_EQ(std::uint8_t(file->at(62)), 0xA0);
}

TEST(BmpEncoder, thirtyTwoBitsDropPixelsBelowTheAlphaThreshold)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    // Alphas 191 and 192 stand on either side of the threshold: the first pixel is dropped and the
    // second is kept.
    image.setPixel(0, 0, qRgba(10, 20, 30, 191));
    image.setPixel(1, 0, qRgba(10, 20, 30, 192));
    const std::optional<QByteArray> file = bmpFileFromImage(image, WinImageColorDepth::MillionsWithAlpha, {});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->mid(54, 4), QByteArray("\0\0\0\0", 4));
    // Bytes are stored as blue, green, red, alpha, so (10, 20, 30, 192) becomes 1e 14 0a c0. The
    // alpha is kept as it was, not raised to 255.
    EXPECT_EQ(file->mid(58, 4), QByteArray("\x1e\x14\x0a\xc0", 4));
    // Below the threshold a 24-bit pixel is white.
    const std::optional<QByteArray> rgb = bmpFileFromImage(image, WinImageColorDepth::Millions, {});
    EXPECT_EQ(rgb->mid(54, 6), QByteArray("\xff\xff\xff\x1e\x14\x0a", 6));
}

TEST(BmpEncoder, anUnknownDepthAnEmptyPictureOrAMissingListGiveNoData)
{
    // The cast makes a depth that matches no known layout; both the encoder and the layout
    // function must answer it with an empty result.
    EXPECT_FALSE(bmpFileFromImage(stripes(4, 4), WinImageColorDepth(12345), {}));
    EXPECT_FALSE(bmpLayout(WinImageColorDepth(12345), 4, 4));
    EXPECT_FALSE(bmpFileFromImage(QImage(), WinImageColorDepth::Millions, {}));
    // A palette depth cannot be written without colours, whereas the 24-bit and 32-bit depths
    // accept an empty list.
    EXPECT_FALSE(bmpFileFromImage(stripes(4, 4), WinImageColorDepth::Colors256, {}));
}

// Picks the reader type from the file's suffix. A failed opening is recorded with its reason and
// still returns null, so callers must check the pointer before using it.
std::shared_ptr<CLVDocument> openBmpFixture(const char *name)
{
    const QString path = test::testDataPath(QString::fromLatin1(name));
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(fileTypeForExtension(QFileInfo(path).suffix())), &CLVDocument::readLayersWithDocumentReaders,
        &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    return document;
}

TEST(BmpExport, theDrawingIsWrittenBottomRowFirstAtEachDepth)
{
    const std::shared_ptr<CLVDocument> document = openBmpFixture("red-rectangle.vlojson");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setAntialias(false);
    options.setExpandFactor(1);
    for (const WinImageColorDepth depth : {WinImageColorDepth::Colors16, WinImageColorDepth::Colors256, WinImageColorDepth::Millions,
                                           WinImageColorDepth::MillionsWithAlpha}) {
        SCOPED_TRACE(int(depth));
        options.bmpSpec().setColorDepthWIS(depth);
        // The colour list has to follow the depth just set, so this comes after the depth and
        // before the export; the encoder gives no data for 256 colours with an empty list.
        options.bmpSpec().syncColorList();
        const std::optional<QByteArray> file = CLVExportData(options, *document, nullptr).exportDataWithType(FileTypeCode::BMP);
        ASSERT_TRUE(file);
        EXPECT_EQ(le32(*file, 18), 100u);
        // A positive height means in BMP that the bottom row is stored first. A file stored from
        // the top would hold -50, which reads here as 4294967246.
        EXPECT_EQ(le32(*file, 22), 50u);
        const std::optional<MagickReading> magick = readWithMagick(*file);
        // Looks for the centre pixel of the 100 x 50 picture on its own first, so that a missing
        // pixel is reported as such and not as a wrong colour.
        if (magick)
            EXPECT_NE(magick->pixels.indexOf(QStringLiteral("50,25: ")), -1);
        if (magick)
            EXPECT_TRUE(magick->pixels.mid(magick->pixels.indexOf(QStringLiteral("50,25: ")), 60).contains(QStringLiteral("#FF0000")));
    }
    // Nothing to draw: an empty picture of the drawing's pages.
    options.setExportContents(0);
    CLVDocument empty;
    // The options still carry the last depth of the loop, 32 bits with alpha, so the blank picture
    // is written at that depth.
    const std::optional<QByteArray> blank = CLVExportData(options, empty, nullptr).exportDataWithType(FileTypeCode::BMP);
    ASSERT_TRUE(blank);
    // The expected size is taken from the empty document's own bounds, rounded to whole pixels, so
    // the check does not depend on a particular default page size.
    EXPECT_EQ(le32(*blank, 18), std::uint32_t(std::lround(empty.boundsOfDrawing().width())));
    EXPECT_EQ(le32(*blank, 22), std::uint32_t(std::lround(empty.boundsOfDrawing().height())));
}

} // namespace
} // namespace velloran
