// The one TIFF writer, read back through libtiff: the declared tags of each layout (samples,
// photometric, alpha, byte order, resolution, profile), the samples themselves, 16-bit words in
// machine order, padded rows, and the data it refuses to encode (empty, never a read past the
// buffer).
#include "attributes/ExportColorProfiles.h"
#include "attributes/TiffMemoryStream.h"
#include "attributes/images/BitmapTiffWriter.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstring>
#include <vector>

using namespace velloran;

namespace bitmaptiffwritertest {

// Encodes small bitmaps and raw pixel views to TIFF in memory, decodes the bytes with libtiff and
// compares tags and samples with values written by hand. bytesOf and bitmapOf build the input, the
// writer turns it into a QByteArray, and readTiff collects what libtiff finds in it here. A field
// keeps its zero or empty default when its tag is absent, and opened stays false when libtiff
// cannot open the data at all. Refused input is recognised by an empty QByteArray and is not
// passed to readTiff.
struct TiffReadBack {
    bool opened = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t samples = 0;
    std::uint16_t bits = 0;
    std::uint16_t photometric = 0;
    std::vector<std::uint16_t> extraSamples;
    float xResolution = 0;
    float yResolution = 0;
    bool bigEndian = false;
    QByteArray profile;
    QByteArray pixels; // packed rows as decoded
};

// Decodes row by row through libtiff instead of looking at the raw bytes, so the tests hold
// whatever offsets or tag order the writer picks. The stream is a local declared ahead of the
// handle, so it is still alive when TIFFClose runs.
TiffReadBack readTiff(const QByteArray &data)
{
    TiffReadBack back;
    TiffMemoryStream stream{data, 0, false};
    TIFF *tiff = openTiffMemoryStream(stream, "test", "r", nullptr);
    if (!tiff)
        return back;
    back.opened = true;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &back.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &back.height);
    // The defaulted getters answer the TIFF default of 1 when a tag is missing, where the plain
    // getter would leave the field at 0.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &back.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &back.bits);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &back.photometric);
    std::uint16_t extraCount = 0;
    std::uint16_t *extra = nullptr;
    // The array belongs to libtiff and goes away with the handle, so it is copied here, before
    // TIFFClose.
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra))
        back.extraSamples.assign(extra, extra + extraCount);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &back.xResolution);
    TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &back.yResolution);
    back.bigEndian = TIFFIsBigEndian(tiff);
    std::uint32_t profileLength = 0;
    void *profile = nullptr;
    // The profile is libtiff's memory too; this constructor makes a deep copy of the given length.
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &profileLength, &profile))
        back.profile = QByteArray(static_cast<const char *>(profile), qsizetype(profileLength));
    // The size of one decoded row without padding: 2 pixels of 3 samples at 8 bits give 6 bytes.
    const tmsize_t line = TIFFScanlineSize(tiff);
    for (std::uint32_t y = 0; y < back.height; ++y) {
        // libtiff swaps 16-bit words to machine order while decoding, so pixels cannot reveal the
        // order in the file. That is why bigEndian is recorded separately.
        QByteArray row(line, '\0');
        // A row that fails to decode ends the loop and leaves pixels short, which then differs
        // from the expected bytes.
        if (TIFFReadScanline(tiff, row.data(), y, 0) < 0)
            break;
        back.pixels += row;
    }
    TIFFClose(tiff);
    return back;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(std::uint8_t(value)));
    return bytes;
}

// Makes a bitmap one row high. If make refuses the arguments the result is the null bitmap, so the
// tests assert that it is not null before encoding; otherwise a bad fixture would look like a
// refusal by the writer.
BitmapImageRep bitmapOf(int wide, BitmapLayout layout, QByteArray samples, int bits = 8, qsizetype bytesPerRow = 0)
{
    return BitmapImageRep::make(wide, 1, layout, bits, bytesPerRow, std::move(samples)).value_or(BitmapImageRep());
}

TEST(BitmapTiffWriter, EachLayoutIsDeclaredAsItIsWritten)
{
    // The expected byte order comes from the build machine, so the test holds on either kind.
    const bool machineBig = Q_BYTE_ORDER == Q_BIG_ENDIAN;
    // The alpha member is the flag handed to the writer; samples, photometric, extra and pixels
    // are what must be read back. The two can disagree, as for 8-bit RGBA, where the flag is false
    // and an alpha sample is still declared.
    struct Case {
        const char *name;
        BitmapImageRep bitmap;
        ExportProfile space;
        bool alpha;
        std::uint16_t samples;
        std::uint16_t photometric;
        std::vector<std::uint16_t> extra;
        QByteArray pixels;
    };
    const std::vector<Case> cases = {
        {"grey", bitmapOf(2, BitmapLayout::Gray8, bytesOf({10, 20})), ExportProfile::GenericGray, false, 1,
         PHOTOMETRIC_MINISBLACK, {}, bytesOf({10, 20})},
        {"grey and alpha", bitmapOf(1, BitmapLayout::GrayAlpha16, bytesOf({10, 20})), ExportProfile::GenericGray, false,
         2, PHOTOMETRIC_MINISBLACK, {EXTRASAMPLE_UNASSALPHA}, bytesOf({10, 20})},
        {"RGB with a pad sample", bitmapOf(2, BitmapLayout::RGBX32, bytesOf({1, 2, 3, 99, 4, 5, 6, 99})),
         ExportProfile::SRGB, false, 3, PHOTOMETRIC_RGB, {}, bytesOf({1, 2, 3, 4, 5, 6})},
        // 8-bit RGBA keeps its alpha even when none is asked.
        {"RGBA, no alpha asked", bitmapOf(1, BitmapLayout::RGBA32, bytesOf({1, 2, 3, 4})), ExportProfile::DisplayP3,
         false, 4, PHOTOMETRIC_RGB, {EXTRASAMPLE_UNASSALPHA}, bytesOf({1, 2, 3, 4})},
        {"CMYK", bitmapOf(1, BitmapLayout::CMYK32, bytesOf({1, 2, 3, 4})), ExportProfile::GenericCMYK, false, 4,
         PHOTOMETRIC_SEPARATED, {}, bytesOf({1, 2, 3, 4})},
        {"CMYK and alpha", bitmapOf(1, BitmapLayout::CMYKA40, bytesOf({1, 2, 3, 4, 5})), ExportProfile::GenericCMYK,
         true, 5, PHOTOMETRIC_SEPARATED, {EXTRASAMPLE_UNASSALPHA}, bytesOf({1, 2, 3, 4, 5})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bitmap.isNull());
        const TiffReadBack back = readTiff(tiffDataWithBitmapRep(c.bitmap, c.space, c.alpha, 1.0));
        ASSERT_TRUE(back.opened);
        EXPECT_EQ(back.width, std::uint32_t(c.bitmap.pixelsWide()));
        EXPECT_EQ(back.height, 1u);
        EXPECT_EQ(back.samples, c.samples);
        EXPECT_EQ(back.bits, 8);
        EXPECT_EQ(back.photometric, c.photometric);
        EXPECT_EQ(back.extraSamples, c.extra);
        // Scale 1.0 stands for 72 pixels per inch; the 16-bit test uses 2.0 and expects 144.
        EXPECT_FLOAT_EQ(back.xResolution, 72);
        EXPECT_FLOAT_EQ(back.yResolution, 72);
        EXPECT_EQ(back.bigEndian, machineBig);
        EXPECT_EQ(back.profile, exportIccProfile(c.space));
        EXPECT_EQ(back.pixels, c.pixels);
    }
}

TEST(BitmapTiffWriter, SixteenBitSamplesGoInMachineOrderAndScaleSetsTheResolution)
{
    // The two bytes of each word differ, so a swapped word cannot pass unnoticed: 0x0102 would
    // come back as 0x0201.
    const std::uint16_t words[] = {0x0102, 0xA0B0, 0xFFFE, 0x1234};
    const QByteArray samples(reinterpret_cast<const char *>(words), sizeof words);
    const BitmapImageRep rgba = bitmapOf(1, BitmapLayout::RGBA32, samples, 16);
    ASSERT_FALSE(rgba.isNull());

    const TiffReadBack withAlpha = readTiff(tiffDataWithBitmapRep(rgba, ExportProfile::SRGB, true, 2.0));
    ASSERT_TRUE(withAlpha.opened);
    EXPECT_EQ(withAlpha.bits, 16);
    EXPECT_EQ(withAlpha.samples, 4);
    EXPECT_EQ(withAlpha.bigEndian, Q_BYTE_ORDER == Q_BIG_ENDIAN);
    EXPECT_EQ(withAlpha.pixels, samples);
    EXPECT_FLOAT_EQ(withAlpha.xResolution, 144);
    EXPECT_FLOAT_EQ(withAlpha.yResolution, 144);

    // 16-bit RGBA without alpha asked skips its fourth sample.
    const TiffReadBack skipped = readTiff(tiffDataWithBitmapRep(rgba, ExportProfile::SRGB, false, 1.0));
    ASSERT_TRUE(skipped.opened);
    EXPECT_EQ(skipped.samples, 3);
    EXPECT_TRUE(skipped.extraSamples.empty());
    // Three 16-bit samples are 6 bytes; the fourth word, 0x1234, must be gone.
    EXPECT_EQ(skipped.pixels, samples.left(6));
}

// Pins the choice that decides how many samples the writer declares. The flag matters for some
// layouts only: RGBA32 without it is Last at 8 bits but NoneSkipLast at 16, while GrayAlpha16 is
// Last at both depths. Gray8 answers Last when alpha is asked although it has no such sample, and
// the writer then refuses that bitmap in the next test.
TEST(BitmapTiffWriter, AlphaInformationFollowsLayoutBitsAndTheAskedFlag)
{
    struct Case {
        BitmapLayout layout;
        int bits;
        bool alpha;
        BitmapAlphaInfo info;
    };
    using L = BitmapLayout;
    using A = BitmapAlphaInfo;
    for (const Case &c : {Case{L::Gray8, 8, true, A::Last}, Case{L::Gray8, 8, false, A::None},
                          Case{L::GrayAlpha16, 8, false, A::Last}, Case{L::RGBA32, 8, false, A::Last},
                          Case{L::RGBX32, 8, false, A::NoneSkipLast}, Case{L::RGB24, 8, false, A::None},
                          Case{L::CMYKA40, 8, false, A::None}, Case{L::GrayAlpha16, 16, false, A::Last},
                          Case{L::RGBA32, 16, false, A::NoneSkipLast}, Case{L::RGBX32, 16, false, A::NoneSkipLast},
                          Case{L::CMYK32, 16, true, A::Last}}) {
        // The buffer has to fit one pixel exactly: RGBA32 at 16 bits needs 4 × 16 / 8 = 8 bytes.
        const int bytes = samplesPerPixelOfLayout(c.layout) * c.bits / 8;
        const BitmapImageRep bitmap = bitmapOf(1, c.layout, QByteArray(bytes, '\0'), c.bits);
        ASSERT_FALSE(bitmap.isNull());
        EXPECT_EQ(alphaInfoForBitmapRep(bitmap, c.alpha), c.info) << int(c.layout) << " " << c.bits << " " << c.alpha;
    }
}

TEST(BitmapTiffWriter, PaddedRowsArePackedAndBadBuffersGiveEmptyData)
{
    // Two rows of one grey pixel, each row 4 bytes long.
    const BitmapImageRep padded = BitmapImageRep::make(1, 2, BitmapLayout::Gray8, 8, 4, bytesOf({7, 0xEE, 0xEE, 0xEE, 9, 0xEE, 0xEE, 0xEE}))
                                      .value_or(BitmapImageRep());
    ASSERT_FALSE(padded.isNull());
    // The 0xEE filler would show up in the result if the padding were written along with the
    // pixels.
    EXPECT_EQ(readTiff(tiffDataWithBitmapRep(padded, ExportProfile::GenericGray, false, 1)).pixels, bytesOf({7, 9}));

    const QByteArray rows = bytesOf({1, 2, 3, 4, 5, 6, 7, 8});
    // The view only points into rows, which therefore has to outlive it and its copies. Its sizes
    // fit exactly: 2 pixels × 2 samples make 4 bytes a row, and 2 rows make 8. Each copy below
    // spoils one field, so a refusal can have one cause only.
    TiffPixelsView view;
    view.bytes = reinterpret_cast<const std::uint8_t *>(rows.constData());
    view.byteCount = rows.size();
    view.pixelsWide = 2;
    view.pixelsHigh = 2;
    view.bytesPerRow = 4;
    view.samplesPerPixel = 2;
    view.model = BitmapColorModel::Gray;
    view.alpha = BitmapAlphaInfo::Last;
    EXPECT_EQ(readTiff(tiffDataWithPixels(view, {}, 1)).pixels, rows);
    // A buffer shorter than rows × bytes per row: nothing is read past it.
    TiffPixelsView shortBuffer = view;
    shortBuffer.byteCount = 7;
    EXPECT_TRUE(tiffDataWithPixels(shortBuffer, {}, 1).isEmpty());
    TiffPixelsView longRows = view;
    // Two rows of 5 bytes would need 10 of the 8 there are.
    longRows.bytesPerRow = 5;
    EXPECT_TRUE(tiffDataWithPixels(longRows, {}, 1).isEmpty());
    TiffPixelsView narrowRows = view;
    // Here the buffer is long enough, 2 × 3 = 6 of 8 bytes, but a row of 3 cannot hold the 4 bytes
    // of its two pixels.
    narrowRows.bytesPerRow = 3;
    EXPECT_TRUE(tiffDataWithPixels(narrowRows, {}, 1).isEmpty());

    // Alpha asked of a bitmap without it, a space of another model, the null bitmap.
    const BitmapImageRep grey = bitmapOf(1, BitmapLayout::Gray8, bytesOf({1}));
    EXPECT_TRUE(tiffDataWithBitmapRep(grey, ExportProfile::GenericGray, true, 1).isEmpty());
    EXPECT_TRUE(tiffDataWithBitmapRep(grey, ExportProfile::SRGB, false, 1).isEmpty());
    EXPECT_TRUE(tiffDataWithBitmapRep(BitmapImageRep(), ExportProfile::SRGB, false, 1).isEmpty());
    // CMYK with alpha that is not asked has a sample too many.
    EXPECT_TRUE(tiffDataWithBitmapRep(bitmapOf(1, BitmapLayout::CMYKA40, bytesOf({1, 2, 3, 4, 5})),
                                      ExportProfile::GenericCMYK, false, 1)
                    .isEmpty());
}

} // namespace bitmaptiffwritertest
