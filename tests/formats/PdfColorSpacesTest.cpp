// PDF colour spaces shown as sRGB: each row a space as a PDF gives it, components, and the colour
// poppler's renderer draws for them (pdftoppm, measured once), which the space must give within
// 2 levels a channel.
#include "attributes/ExportColorProfiles.h"
#include "formats/pdf/CLVPDFCaptureState.h"
#include "formats/pdf/PdfColorSpaces.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "formats/pdf/reader/PdfObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// The object number is the key without its low 16 bits: a key of 5 × 65536 gives "5 0 R". The
// generation is written as 0, not read from the key, and an object without a key gives "0 0 R".
QByteArray refTo(const PdfObject &object)
{
    return QByteArray::number(object.objectKey().value_or(0) >> 16) + " 0 R";
}

TEST(PdfColorSpaces, showColoursAsThePeerRendererDraws)
{
    // All spaces and streams of this test are made in one document, as a reference such as "5 0 R"
    // is resolved by object number within its own document.
    const std::unique_ptr<PdfDocument> doc = PdfDocument::empty();
    const PdfObject srgbProfile = doc->newStream(doc->parseObject("<< /N 3 >>"), exportIccProfile(ExportProfile::SRGB));
    // Each step keeps a copy of the tint on top for the next ink. For the tint 0.8 the stack ends
    // as 0.24 0 0.72 0, that is 0.3 of it in cyan and 0.9 of it in yellow.
    const PdfObject tint = doc->newStream(doc->parseObject("<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] >>"),
                                          "{dup 0.3 mul exch dup 0 mul exch dup 0.9 mul exch 0 mul}");
    // The roll moves the two zeros below the inputs: a b 0 0 becomes 0 0 a b. The first ink thus
    // goes into yellow and the second into black.
    const PdfObject twoInks = doc->newStream(
        doc->parseObject("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>"), "{0 0 4 2 roll}");
    // Sampled over two inputs, the first varying fastest: grey by the first input alone.
    const PdfObject sampledInks = doc->newStream(
        doc->parseObject("<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [2 2] /BitsPerSample 8 >>"),
        QByteArray("\x00\xff\x00\xff", 4));
    // Twelve inputs (past the 8 a grid of corners was once limited to), grey by the first alone.
    QByteArray twelveInputSamples;
    // The first input varies fastest, so it is the lowest bit of the sample's index: samples
    // alternate between 0 and 255, and the other eleven inputs make no difference.
    for (int corner = 0; corner < 1 << 12; ++corner)
        twelveInputSamples.append(char(corner & 1 ? 0xff : 0));
    // Two samples along each of twelve inputs make 2^12 = 4096 samples of one byte, the number the
    // loop has written. A first input of 0.75 lies between 0 and 255 at about 191, whatever the
    // others are.
    const PdfObject twelveInks = doc->newStream(
        doc->parseObject("<< /FunctionType 0 /Domain [0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1] /Range [0 1] "
                         "/Size [2 2 2 2 2 2 2 2 2 2 2 2] /BitsPerSample 8 >>"),
        twelveInputSamples);
    // Shared by the calibrated rows and one Lab row. The other Lab row brings its own white point,
    // and the same components then give a slightly different colour.
    const QByteArray d65 = "/WhitePoint [0.9505 1 1.089]";
    // Components are in the space's own units, such as an index for Indexed or 50, 40, -20 for
    // Lab; the expected channels run from 0 to 255.
    struct Row {
        const char *name;
        PdfObject space;
        std::vector<double> components;
        std::array<int, 3> expected;
    };
    // Some rows can be checked against each other. Entry 1 of the Indexed table is its second
    // group of four bytes, ff 00 00 00, which is full cyan and must match the DeviceCMYK cyan row.
    const std::vector<Row> rows = {
        {"DeviceCMYK, each ink half", doc->parseObject("[/DeviceCMYK]"), {0.5, 0.5, 0.5, 0.5}, {76, 66, 64}},
        {"DeviceCMYK, cyan", doc->parseObject("[/DeviceCMYK]"), {1, 0, 0, 0}, {0, 173, 239}},
        {"CalGray of gamma 2.2 in D65", doc->parseObject("[/CalGray << " + d65 + " /Gamma 2.2 >>]"), {0.5}, {140, 125, 123}},
        {"CalRGB of sRGB's primaries", doc->parseObject("[/CalRGB << " + d65 + " /Gamma [2.2 2.2 2.2] /Matrix [0.4124 0.2126 "
                                                       "0.0193 0.3576 0.7152 0.1192 0.1805 0.0722 0.9505] >>]"),
         {0.2, 0.6, 0.3}, {48, 154, 75}},
        // Outside sRGB: clipped channel by channel in sRGB, not in XYZ.
        {"CalRGB of a matrix with negative entries", doc->parseObject("[/CalRGB << " + d65 + " /Gamma [2.2 2.2 2.2] "
                                                                     "/Matrix [0.7 0.2 -0.1 0.1 0.8 0.05 0.2 0 1.1] >>]"),
         {0, 0, 1}, {89, 0, 255}},
        {"CalRGB whose primaries sum past the white", doc->parseObject("[/CalRGB << " + d65 + " /Matrix [0.6 0.4 0.05 "
                                                                      "0.5 0.9 0.1 0.2 0.1 1.2] >>]"),
         {1, 0, 0}, {255, 115, 15}},
        {"Lab in D65", doc->parseObject("[/Lab << " + d65 + " /Range [-100 100 -100 100] >>]"), {50, 40, -20}, {169, 92, 154}},
        {"Lab in D50", doc->parseObject("[/Lab << /WhitePoint [0.9642 1 0.8249] >>]"), {50, 40, -20}, {171, 90, 154}},
        {"ICCBased sRGB", doc->parseObject("[/ICCBased " + refTo(srgbProfile) + "]"),
         {0.2, 0.6, 0.3}, {51, 153, 76}},
        {"Separation with a calculator tint into CMYK",
         doc->parseObject("[/Separation /Spot /DeviceCMYK " + refTo(tint) + "]"), {0.8},
         {194, 227, 84}},
        {"DeviceN of two inks into CMYK",
         doc->parseObject("[/DeviceN [/A /B] /DeviceCMYK " + refTo(twoInks) + "]"),
         {0.5, 0.5}, {143, 138, 72}},
        {"DeviceN of two inks through a sampled tint into grey",
         doc->parseObject("[/DeviceN [/A /B] /DeviceGray " + refTo(sampledInks) + "]"), {0.75, 0.25}, {191, 191, 191}},
        {"DeviceN of twelve inks through a sampled tint into grey",
         doc->parseObject("[/DeviceN [/A /B /C /D /E /F /G /H /I /J /K /L] /DeviceGray " + refTo(twelveInks) + "]"),
         {0.75, 0.3, 0.6, 0.1, 0.9, 0.2, 0.4, 0.8, 0.5, 0.7, 0.35, 0.65}, {191, 191, 191}},
        {"Indexed over DeviceCMYK", doc->parseObject("[/Indexed /DeviceCMYK 1 <00ff0000ff000000>]"), {1}, {0, 173, 239}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PDFColorSpaceRootType root = PDFColorSpaceRootType::NotYetKnown;
        const auto space = CLVPDFCaptureState::colorSpaceFromArray(row.space, &root);
        ASSERT_TRUE(space);
        const std::optional<Color> color = space->colorWithComponents(row.components);
        ASSERT_TRUE(color);
        // The first three components can be compared as red, green and blue only if the colour is
        // in sRGB, even where the space itself is CMYK or Lab. A failure here ends the whole test,
        // so later rows do not run.
        ASSERT_EQ(color->space, CLVSupportedColorSpace::SRGB);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(color->components[i] * 255, row.expected[i], 2.0) << "channel " << i;
    }
}

TEST(PdfColorSpaces, spacesThatCannotBeShownAreNone)
{
    const std::unique_ptr<PdfDocument> doc = PdfDocument::empty();
    // The empty program hands its input back unchanged, so it gives one output where DeviceRGB as
    // the alternate needs three.
    const PdfObject oneOutput = doc->newStream(doc->parseObject("<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>"), "{}");
    // A tint transform of the wrong output count, a calibrated space without a white point, and
    // a Separation whose alternate is itself a pattern give no space; the colourant None paints
    // nothing.
    EXPECT_FALSE(CLVPDFCaptureState::colorSpaceFromArray(
        doc->parseObject("[/Separation /S /DeviceRGB " + refTo(oneOutput) + "]"), nullptr));
    EXPECT_FALSE(CLVPDFCaptureState::colorSpaceFromArray(doc->parseObject("[/CalRGB << /Gamma [2 2 2] >>]"), nullptr));
    EXPECT_FALSE(CLVPDFCaptureState::colorSpaceFromArray(doc->parseObject("[/Separation /S /Pattern 1 0 R]"), nullptr));
    const auto none = CLVPDFCaptureState::colorSpaceFromArray(doc->parseObject("[/Separation /None /DeviceGray 1 0 R]"), nullptr);
    ASSERT_TRUE(none);
    // The tint is 1, the full amount of ink, and the colour is still wholly transparent. That
    // differs from having no space, as the three cases above do.
    EXPECT_EQ(none->colorWithComponents(std::vector<double>{1})->alpha, 0.0);
}

} // namespace
} // namespace velloran
