// The colour-space mapping of images: which converter and which colour space each source and
// target take, the records for a target and for the image as it stands, and applying a record
// (and what leaves the image alone).
#include "attributes/ExportColorProfiles.h"
#include "attributes/TiffMemoryStream.h"
#include "attributes/images/ColorSpaceMapping.h"
#include "attributes/images/ImageDecoding.h"

#include <gtest/gtest.h>

#include <tiffio.h>

using namespace velloran;

namespace colorspacemappingtest {

// Takes ints so that values above 127 can stand in a braced list; the cast through an unsigned
// byte keeps their bit pattern where char is signed.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(std::uint8_t(value)));
    return bytes;
}

// Makes a one-pixel bitmap. Samples that make() refuses become a null bitmap instead of a failure,
// so a test that relies on the result has to check isNull() itself.
BitmapImageRep bitmapOf(BitmapLayout layout, QByteArray samples, BitmapColorTag tag)
{
    return BitmapImageRep::make(1, 1, layout, 8, 0, std::move(samples), tag).value_or(BitmapImageRep());
}

// What a written TIFF says about itself, copied out so that it outlives the open file. A samples
// count of 0 means the data did not open as a TIFF, since libtiff reports 1 for a file without
// that tag.
struct TiffTags {
    std::uint16_t samples = 0;
    std::uint16_t photometric = 0;
    QByteArray profile;
    QByteArray pixels;
};

// Reads the data back through libtiff, so the tests compare what a reader of the file would see.
// Data that does not open gives the empty defaults, which then fail the comparisons of the caller.
TiffTags tagsOf(const QByteArray &data)
{
    TiffTags tags;
    TiffMemoryStream stream{data, 0, false};
    TIFF *tiff = openTiffMemoryStream(stream, "test", "r", nullptr);
    if (!tiff)
        return tags;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &tags.samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &tags.photometric);
    std::uint32_t length = 0;
    void *profile = nullptr;
    // The profile pointer belongs to libtiff and ends with TIFFClose, so the bytes are copied
    // while the file is open.
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &length, &profile))
        tags.profile = QByteArray(static_cast<const char *>(profile), qsizetype(length));
    QByteArray row(TIFFScanlineSize(tiff), '\0');
    // One scanline is enough for the one-pixel pictures used here. A failed read leaves pixels
    // empty, so it cannot pass for a row of zeros.
    if (TIFFReadScanline(tiff, row.data(), 0, 0) >= 0)
        tags.pixels = row;
    TIFFClose(tiff);
    return tags;
}

// None and Various name no single space and so have no export code. The other codes are the
// numbers that the next test passes as targets.
TEST(ImageColorSpaceMapping, SupportedCodesMapToExportCodes)
{
    using S = CLVSupportedColorSpace;
    const std::pair<S, std::optional<std::int32_t>> cases[] = {
        {S::None, std::nullopt}, {S::Various, std::nullopt}, {S::Gray, 6},         {S::GenericRGB, 2},
        {S::CMYK, 4},            {S::DisplayP3, 10},         {S::AdobeRGB1998, 11}, {S::SRGB, 12},
    };
    for (const auto &[space, code] : cases)
        EXPECT_EQ(exportColorSpaceOfSupportedColorSpace(space), code) << int(space);
}

// Each row converts one pixel and reads back the sample count, the photometric tag, the embedded
// profile and the pixel. Every target comes with an alpha sample: 4 samples for RGB, 5 for CMYK
// and 2 for grey, with 255 where the source has no alpha.
TEST(ImageColorSpaceMapping, EachSourceAndTargetTakesItsConverterAndSpace)
{
    using L = BitmapLayout;
    using T = BitmapColorTag;
    using P = ExportProfile;
    // The code is the export code of the target, while space is the profile expected in the file.
    // The two can differ: for target 2, generic RGB, an RGB source keeps its own space, grey takes
    // sRGB and CMYK takes Display P3.
    struct Case {
        const char *name;
        BitmapImageRep source;
        std::int32_t code;
        std::uint16_t samples;
        std::uint16_t photometric;
        P space;
        QByteArray pixels;
    };
    // An alpha of 128 shows whether alpha is carried through unchanged; an opaque pixel could not
    // tell that from a default of 255.
    const BitmapImageRep srgb = bitmapOf(L::RGBA32, bytesOf({200, 100, 50, 128}), T::SRGB);
    const BitmapImageRep cmyk = bitmapOf(L::CMYK32, bytesOf({0, 0, 0, 0}), T::DeviceCMYK);
    const BitmapImageRep cmyka = bitmapOf(L::CMYKA40, bytesOf({1, 2, 3, 4, 5}), T::DeviceCMYK);
    const BitmapImageRep grey = bitmapOf(L::Gray8, bytesOf({90}), T::Gray);
    const BitmapImageRep adobe = bitmapOf(L::RGB24, bytesOf({1, 2, 3}), T::AdobeRGB1998);
    // The pad byte is 0 on purpose: taken for alpha it would come out as 0, but the rows expect
    // 255.
    const BitmapImageRep generic = bitmapOf(L::RGBX32, bytesOf({1, 2, 3, 0}), T::GenericRGB);
    // For RGBA to CMYK, black is 255 - 200 = 55 and each ink is the largest channel minus its own:
    // 200 - 200 = 0, 200 - 100 = 100, 200 - 50 = 150. Grey 90 becomes black ink alone, 255 - 90 =
    // 165. The greys fit weights of 0.3, 0.59 and 0.11 with the fraction cut: 124.5 gives 124, and
    // 1, 2, 3 gives 1.81 and so 1.
    const std::vector<Case> cases = {
        // RGB sources are re-tagged, their numbers kept.
        {"sRGB to generic RGB stays sRGB", srgb, 2, 4, PHOTOMETRIC_RGB, P::SRGB, bytesOf({200, 100, 50, 128})},
        {"sRGB to Display P3", srgb, 10, 4, PHOTOMETRIC_RGB, P::DisplayP3, bytesOf({200, 100, 50, 128})},
        {"Adobe RGB to generic RGB", adobe, 2, 4, PHOTOMETRIC_RGB, P::AdobeRGB, bytesOf({1, 2, 3, 255})},
        {"generic RGB to generic RGB", generic, 2, 4, PHOTOMETRIC_RGB, P::GenericRGB, bytesOf({1, 2, 3, 255})},
        {"Adobe RGB to sRGB", adobe, 12, 4, PHOTOMETRIC_RGB, P::SRGB, bytesOf({1, 2, 3, 255})},
        {"CMYK to generic RGB is Display P3", cmyk, 2, 4, PHOTOMETRIC_RGB, P::DisplayP3, bytesOf({255, 255, 255, 255})},
        {"grey to generic RGB is sRGB", grey, 2, 4, PHOTOMETRIC_RGB, P::SRGB, bytesOf({90, 90, 90, 255})},
        {"grey to Adobe RGB", grey, 11, 4, PHOTOMETRIC_RGB, P::AdobeRGB, bytesOf({90, 90, 90, 255})},
        {"CMYK and alpha to CMYK unchanged", cmyka, 4, 5, PHOTOMETRIC_SEPARATED, P::GenericCMYK, bytesOf({1, 2, 3, 4, 5})},
        {"RGBA to CMYK", srgb, 4, 5, PHOTOMETRIC_SEPARATED, P::GenericCMYK, bytesOf({0, 100, 150, 55, 128})},
        {"grey to CMYK", grey, 4, 5, PHOTOMETRIC_SEPARATED, P::GenericCMYK, bytesOf({0, 0, 0, 165, 255})},
        {"RGBA to grey", srgb, 6, 2, PHOTOMETRIC_MINISBLACK, P::GenericGray, bytesOf({124, 128})},
        {"CMYK to grey", cmyk, 6, 2, PHOTOMETRIC_MINISBLACK, P::GenericGray, bytesOf({255, 255})},
        {"RGB with a pad to grey", generic, 6, 2, PHOTOMETRIC_MINISBLACK, P::GenericGray, bytesOf({1, 255})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A source that could not be made stops the test here, before a null bitmap reaches the
        // converter.
        ASSERT_FALSE(c.source.isNull());
        const TiffTags tags = tagsOf(tiffDataForBitmapInColorSpace(c.source, c.code, 1));
        EXPECT_EQ(tags.samples, c.samples);
        EXPECT_EQ(tags.photometric, c.photometric);
        // The profile is compared byte for byte, so the right colour model with another RGB
        // profile still fails.
        EXPECT_EQ(tags.profile, exportIccProfile(c.space));
        EXPECT_EQ(tags.pixels, c.pixels);
    }
    // Codes the export writers keep for themselves, and no bitmap at all.
    for (const std::int32_t code : {0, 1, 3, 5, 7, 8, 9, 13, -1})
        EXPECT_TRUE(tiffDataForBitmapInColorSpace(srgb, code, 1).isEmpty()) << code;
    // Empty data is the answer for a missing source even with a valid target code.
    EXPECT_TRUE(tiffDataForBitmapInColorSpace(BitmapImageRep(), 2, 1).isEmpty());
    EXPECT_TRUE(tiffDataForImageInColorSpace(ImageValue(), 2, 1).isEmpty());
}

// A record is an array of two elements, a name and then TIFF data. Mapping to a target can fail
// and returns an optional; the record of the image as it stands is a plain array, empty when there
// is no image.
TEST(ImageColorSpaceMapping, RecordsForATargetAndForTheImageAsItStands)
{
    const BitmapImageRep srgb = bitmapOf(BitmapLayout::RGBA32, bytesOf({200, 100, 50, 128}), BitmapColorTag::SRGB);
    const ImageValue image = ImageValue::withBitmap(srgb);

    for (const CLVSupportedColorSpace outside : {CLVSupportedColorSpace::None, CLVSupportedColorSpace::Various})
        EXPECT_FALSE(imageMappedColorDictionaries(image, outside));
    const std::optional<PlistArray> toP3 = imageMappedColorDictionaries(image, CLVSupportedColorSpace::DisplayP3);
    ASSERT_TRUE(toP3);
    ASSERT_EQ(toP3->count(), 2);
    // A record for a target is named after the target space, while the record of the current state
    // below is named after the colour model of the bitmap.
    EXPECT_EQ(toP3->at(0).toString(), QStringLiteral("P3_RGB_ColorSpace"));
    EXPECT_EQ(tagsOf(toP3->at(1).toData()).profile, exportIccProfile(ExportProfile::DisplayP3));
    const std::optional<PlistArray> toGrey = imageMappedColorDictionaries(image, CLVSupportedColorSpace::Gray);
    ASSERT_TRUE(toGrey);
    EXPECT_EQ(toGrey->at(0).toString(), QStringLiteral("Gray_ColorSpace"));

    const PlistArray current = imageUnmappedColorDictionaries(image);
    ASSERT_EQ(current.count(), 2);
    EXPECT_EQ(current.at(0).toString(), QStringLiteral("RGB"));
    // The current record holds the pixel with its alpha, which is what makes it usable for undo.
    EXPECT_EQ(tagsOf(current.at(1).toData()).pixels, bytesOf({200, 100, 50, 128}));
    EXPECT_EQ(imageUnmappedColorDictionaries(ImageValue::withBitmap(bitmapOf(BitmapLayout::CMYK32, bytesOf({1, 2, 3, 4}),
                                                                             BitmapColorTag::DeviceCMYK)))
                  .at(0)
                  .toString(),
              QStringLiteral("Device CMYK"));
    EXPECT_EQ(imageUnmappedColorDictionaries(
                  ImageValue::withBitmap(bitmapOf(BitmapLayout::Gray8, bytesOf({1}), BitmapColorTag::Gray)))
                  .at(0)
                  .toString(),
              QStringLiteral("Gray Scale"));
    EXPECT_TRUE(imageUnmappedColorDictionaries(ImageValue()).isEmpty());
}

// Applying a record gives a new image and leaves the given one alone. Undo is the same call with
// the record taken before the change, so that record has to be made first.
TEST(ImageColorSpaceMapping, ApplyingARecordReplacesTheFirstRepresentationAndUndoesBack)
{
    const BitmapImageRep srgb = bitmapOf(BitmapLayout::RGBA32, bytesOf({200, 100, 50, 128}), BitmapColorTag::SRGB);
    // The size of 10 by 20 differs from the one-pixel bitmap, so the checks below can tell a kept
    // image size from one worked out again from the pixels.
    const ImageValue image = ImageValue::withBitmap(srgb, Size{10, 20});
    const PlistArray before = imageUnmappedColorDictionaries(image);

    const std::optional<ImageValue> grey =
        imageMappedWithColorDictionaries(image, *imageMappedColorDictionaries(image, CLVSupportedColorSpace::Gray));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->representationCount(), 1);
    EXPECT_EQ(grey->size().width, 10);
    EXPECT_EQ(grey->size().height, 20);
    const std::optional<BitmapImageRep> greyBitmap = grey->firstBitmap();
    ASSERT_TRUE(greyBitmap);
    EXPECT_EQ(greyBitmap->layout(), BitmapLayout::GrayAlpha16);
    // The same 124 and 128 as in the RGBA to grey row above, now decoded from the record's data.
    EXPECT_EQ(greyBitmap->row(0)[0], 124);
    EXPECT_EQ(greyBitmap->row(0)[1], 128);
    // The image given is untouched.
    EXPECT_TRUE(image.firstBitmap()->sharesSamplesWith(srgb));

    // Back by the record kept before.
    const std::optional<ImageValue> back = imageMappedWithColorDictionaries(*grey, before);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->firstBitmap());
    // The pixels come from the old record and not from the grey image, whose single channel could
    // not give 200, 100, 50 back.
    EXPECT_TRUE(back->firstBitmap()->samePixels(srgb));
    EXPECT_EQ(clvSupportedColorSpace(*back), CLVSupportedColorSpace::SRGB);

    // The target's space is read back from the data: the same numbers, now Display P3.
    const std::optional<ImageValue> p3 =
        imageMappedWithColorDictionaries(image, *imageMappedColorDictionaries(image, CLVSupportedColorSpace::DisplayP3));
    ASSERT_TRUE(p3);
    // samePixels holds here although the colour spaces differ, so the space needs a check of its
    // own.
    EXPECT_TRUE(p3->firstBitmap()->samePixels(srgb));
    EXPECT_EQ(clvSupportedColorSpace(*p3), CLVSupportedColorSpace::DisplayP3);
    const std::optional<ImageValue> cmyk =
        imageMappedWithColorDictionaries(image, *imageMappedColorDictionaries(image, CLVSupportedColorSpace::CMYK));
    ASSERT_TRUE(cmyk);
    EXPECT_EQ(cmyk->firstBitmap()->layout(), BitmapLayout::CMYKA40);
    EXPECT_EQ(clvSupportedColorSpace(*cmyk), CLVSupportedColorSpace::CMYK);

    // Records that change nothing.
    PlistArray oneElement;
    // The name alone is not enough; the picture comes from the second element.
    oneElement.append(PlistValue::string(QStringLiteral("RGB")));
    EXPECT_FALSE(imageMappedWithColorDictionaries(image, oneElement));
    PlistArray notAnImage;
    notAnImage.append(PlistValue::string(QStringLiteral("RGB")));
    notAnImage.append(PlistValue::data(QByteArray("this is not a picture at all")));
    EXPECT_FALSE(imageMappedWithColorDictionaries(image, notAnImage));
    PlistArray emptyData;
    emptyData.append(PlistValue::string(QStringLiteral("RGB")));
    emptyData.append(PlistValue::data(QByteArray()));
    EXPECT_FALSE(imageMappedWithColorDictionaries(image, emptyData));
    // The record is a good one here, so it is the missing image that gives no result.
    EXPECT_FALSE(imageMappedWithColorDictionaries(ImageValue(), before));
}

} // namespace colorspacemappingtest
