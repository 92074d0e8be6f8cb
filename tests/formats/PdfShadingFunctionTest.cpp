// Shading functions read from PDF function streams.
#include "formats/pdf/PdfShadingFunction.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "formats/pdf/reader/PdfObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Builds PDF function objects in memory, turns them into CLVPDFSampledFunction with
// pdfShadingFunctionFromObject and checks the values that load gives for chosen inputs. Failure
// has two levels that the tests keep apart: a null result, where nothing was read, and a function
// that exists but says false to validPDFFunction. The result therefore has to be tested for null
// before it is asked anything. Sampled functions take their values from stream data, while
// exponential and stitching ones are worked out from their dictionaries.
QByteArray flateData(const QByteArray &data)
{
    // qCompress puts the uncompressed length in four bytes before the zlib data, and a FlateDecode
    // filter would take them for the zlib header.
    return qCompress(data, 9).mid(4);
}

// Holds the one document in which a test makes its objects. Its count of decoded bytes adds up
// over every read of the test, which matters where that count is checked.
struct FunctionStreams {
    std::unique_ptr<PdfDocument> doc = PdfDocument::empty();
    PdfObject stream(const QByteArray &dictionary, const QByteArray &data) const
    {
        return doc->newStream(doc->parseObject(dictionary), data);
    }
    std::shared_ptr<CLVPDFSampledFunction> read(const QByteArray &dictionary, const QByteArray &data) const
    {
        return pdfShadingFunctionFromObject(stream(dictionary, data));
    }
};

// Three outputs of one byte for each of 256 samples need 256 * 3 = 768 bytes of data.
constexpr char kRgb256[] = "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [256] /BitsPerSample 8 >>";

} // namespace

TEST(PdfShadingFunction, readsASampledFunctionOfOneInput)
{
    FunctionStreams pdf;
    QByteArray rgb;
    // The outputs are a rising ramp, a falling one and one at half the slope, so mixed up channels
    // or a reversed table would show.
    for (int k = 0; k < 256; ++k) {
        rgb += char(k);
        rgb += char(255 - k);
        rgb += char(k / 2);
    }
    const auto function = pdf.read(kRgb256, rgb);
    ASSERT_TRUE(function);
    EXPECT_TRUE(function->validPDFFunction());
    EXPECT_EQ(function->numberInputValues(), 1);
    EXPECT_EQ(function->numberOutputValues(), 3);
    EXPECT_EQ(function->sizeData(), std::vector<std::uint64_t>{256});
    EXPECT_EQ(function->bitsPerSample(), 8);
    // The dictionary has no Order entry, and the missing value is reported as this constant rather
    // than as a default order.
    EXPECT_EQ(function->order(), kPDFFunctionNotFound);
    std::vector<double> out(3);
    // The caller sizes the vector to the number of outputs, and load writes into it.
    function->load(out, 1);
    // Input 1 falls on the last sample, k = 255, with the bytes 255, 0 and 255 / 2 = 127. Divided
    // by 255 they give 1, 0 and 127 / 255, and since nothing is interpolated the comparison can be
    // exact.
    EXPECT_EQ(out, (std::vector<double>{1, 0, 127.0 / 255}));

    // One byte more or less: invalid.
    EXPECT_FALSE(pdf.read(kRgb256, rgb.left(767))->validPDFFunction());
    // The data must have exactly the length that the dictionary calls for: 767 and 769 bytes are
    // both refused, though a function object is still returned.
    EXPECT_FALSE(pdf.read(kRgb256, rgb + 'x')->validPDFFunction());

    // Filtered data, an integer domain and range, an order and encode arrays.
    const auto filtered = pdf.read("<< /FunctionType 0 /Domain [0 2] /Range [10 20] /Size [2] /BitsPerSample 16 "
                                   "/Order 3 /Encode [0 1] /Decode [0 1] /Filter /FlateDecode >>",
                                   flateData(QByteArray("\x00\x00\xFF\xFF", 4)));
    ASSERT_TRUE(filtered && filtered->validPDFFunction());
    EXPECT_EQ(filtered->order(), 3);
    std::vector<double> one(1);
    // Input 1 is the middle of the domain 0 to 2, halfway between the 16-bit samples 0 and 65535.
    // Half of the way through the range 10 to 20 is 15.
    filtered->load(one, 1);
    EXPECT_EQ(one[0], 15);
}

// The functions cairo and Ghostscript write for gradients: exponential ones and stitchings of
// them, read as dictionaries or streams and kept as a sampled table of their values.
TEST(PdfShadingFunction, evaluatesExponentialAndStitchingFunctions)
{
    FunctionStreams pdf;
    // Sizes the output by the function's own count, so a wrong number of outputs is seen as a
    // difference in length by the comparison below.
    const auto at = [](const std::shared_ptr<CLVPDFSampledFunction> &function, double x) {
        std::vector<double> out(std::size_t(function->numberOutputValues()));
        function->load(out, x);
        return out;
    };
    // Compares with a tolerance because the functions are kept as a table of samples, and a value
    // read from it can differ a little from the formula. Lists of different length are unequal.
    const auto near = [](const std::vector<double> &a, const std::vector<double> &b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::fabs(a[i] - b[i]) > 0.002)
                return false;
        return true;
    };
    const auto linear = pdfShadingFunctionFromObject(
        pdf.doc->parseObject("<< /FunctionType 2 /Domain [0 1] /C0 [0.1 0.2 0.8] /C1 [0.9 0.6 0.0] /N 1 >>"));
    ASSERT_TRUE(linear && linear->validPDFFunction());
    EXPECT_EQ(linear->numberOutputValues(), 3);
    EXPECT_TRUE(near(at(linear, 0), {0.1, 0.2, 0.8}));
    // A quarter of the way from C0 to C1: 0.1 + 0.25 * 0.8 = 0.3, 0.2 + 0.25 * 0.4 = 0.3 and 0.8 -
    // 0.25 * 0.8 = 0.6.
    EXPECT_TRUE(near(at(linear, 0.25), {0.3, 0.3, 0.6}));
    EXPECT_TRUE(near(at(linear, 1), {0.9, 0.6, 0.0}));

    // C0 and C1 default to 0 and 1; the exponent bends the ramp; a range clips it.
    const auto squared = pdfShadingFunctionFromObject(pdf.doc->parseObject("<< /FunctionType 2 /Domain [0 1] /N 2 >>"));
    ASSERT_TRUE(squared && squared->validPDFFunction());
    // 0.5 raised to the exponent 2 is 0.25; a straight ramp would give 0.5.
    EXPECT_TRUE(near(at(squared, 0.5), {0.25}));
    const auto clipped = pdfShadingFunctionFromObject(
        pdf.doc->parseObject("<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [2] /N 1 /Range [0 1] >>"));
    ASSERT_TRUE(clipped && clipped->validPDFFunction());
    EXPECT_TRUE(near(at(clipped, 0.25), {0.5}));
    // The formula gives 0.75 * 2 = 1.5 here, which the range cuts to 1, while 0.25 * 2 = 0.5 above
    // passes unchanged.
    EXPECT_TRUE(near(at(clipped, 0.75), {1}));

    // Three stops: two pieces meeting at 0.5, the second encoded backwards.
    const auto stitched = pdfShadingFunctionFromObject(pdf.doc->parseObject(
        "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 1 0] /Functions ["
        "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>"
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [0 1 0] /N 1 >> ] >>"));
    ASSERT_TRUE(stitched && stitched->validPDFFunction());
    EXPECT_TRUE(near(at(stitched, 0), {1, 0, 0}));
    // Input 0.25 is the middle of the first piece, which runs from 0 to 0.5, and is encoded as
    // 0.5: half red, half green.
    EXPECT_TRUE(near(at(stitched, 0.25), {0.5, 0.5, 0}));
    // Input 0.75 is the middle of the second piece and is 0.5 in either direction. The end shows
    // the reversal: input 1 is encoded as 0 and gives that piece's C0, blue.
    EXPECT_TRUE(near(at(stitched, 0.75), {0, 0.5, 0.5}));
    EXPECT_TRUE(near(at(stitched, 1), {0, 0, 1}));
    // As a stream too, over a domain other than the unit one: the input itself is raised.
    const auto streamed = pdf.read("<< /FunctionType 2 /Domain [0 2] /C0 [0] /C1 [0.5] /N 1 >>", {});
    ASSERT_TRUE(streamed && streamed->validPDFFunction());
    EXPECT_TRUE(near(at(streamed, 1), {0.5}));
    // 2 * 0.5 = 1. Had the domain been scaled to 0 to 1 first, the end would give C1, 0.5.
    EXPECT_TRUE(near(at(streamed, 2), {1}));

    // What is no sound function gives none.
    for (const char *unsound : {
             "<< /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1] /N 1 >>",
             "<< /FunctionType 2 /Domain [1 0] /N 1 >>",
             "<< /FunctionType 2 /Domain [0 1] >>",
             "<< /FunctionType 2 /Domain [-1 1] /N 0.5 >>",
             "<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1 0 1] /Functions ["
             "<< /FunctionType 2 /Domain [0 1] /N 1 >> << /FunctionType 2 /Domain [0 1] /N 1 >> ] >>",
             "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1] /Functions ["
             "<< /FunctionType 2 /Domain [0 1] /N 1 >> << /FunctionType 2 /Domain [0 1] /N 1 >> ] >>",
             "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions ["
             "<< /FunctionType 2 /Domain [0 1] /N 1 >> << /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1 1] /N 1 >> ] >>",
         })
        EXPECT_FALSE(pdfShadingFunctionFromObject(pdf.doc->parseObject(unsound))) << unsound;
}

TEST(PdfShadingFunction, whatIsNoUsableSampledFunction)
{
    FunctionStreams pdf;
    // Two samples of 8 bits, just what the sound case needs, so the data is not what makes its
    // variants fail. The length is given because the first byte is zero.
    const QByteArray two("\x00\xFF", 2);
    struct Case {
        const char *name;
        QByteArray dictionary;
        // Whether a function object comes back at all; the next field is what validPDFFunction
        // then says. A case that is not read has no validity to check, and its false there is not
        // used.
        bool read;
        bool valid;
    };
    // The first case is sound and most of the others change one entry of it. A missing or
    // unsupported function type gives no object; a bad entry under type 0 gives an object that is
    // not valid. The size in the last case is one more than 2^20.
    const Case cases[] = {
        {"sound", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 >>", true, true},
        {"postscript", "<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>", false, false},
        {"no type", "<< /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 >>", false, false},
        {"reversed domain", "<< /FunctionType 0 /Domain [1 0] /Range [0 1] /Size [2] /BitsPerSample 8 >>", true, false},
        {"empty domain", "<< /FunctionType 0 /Domain [0 0] /Range [0 1] /Size [2] /BitsPerSample 8 >>", true, false},
        {"domain of one", "<< /FunctionType 0 /Domain [0] /Range [0 1] /Size [2] /BitsPerSample 8 >>", true, false},
        {"no range", "<< /FunctionType 0 /Domain [0 1] /Size [2] /BitsPerSample 8 >>", true, false},
        {"two inputs", "<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [2 1] /BitsPerSample 8 >>", true, false},
        {"real size", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2.0] /BitsPerSample 8 >>", true, false},
        {"zero size", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [0] /BitsPerSample 8 >>", true, false},
        {"twelve bits", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 12 >>", true, false},
        {"real order", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 /Order 1.5 >>", true, false},
        {"encode no array", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 /Encode 1 >>", true, false},
        {"too many values", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [1048577] /BitsPerSample 1 >>", true, false},
    };
    for (const Case &c : cases) {
        const auto function = pdf.read(c.dictionary, two);
        EXPECT_EQ(bool(function), c.read) << c.name;
        // The result is null for the cases that are not read, so validity is asked just of those
        // that are.
        if (function)
            EXPECT_EQ(function->validPDFFunction(), c.valid) << c.name;
    }
    // Only streams are functions.
    EXPECT_FALSE(pdfShadingFunctionFromObject(pdf.doc->parseObject("<< /FunctionType 0 /Domain [0 1] >>")));
    // Data that inflates far past what the samples need is not decoded whole.
    const auto inflating = pdf.read("<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 "
                                    "/Filter /FlateDecode >>",
                                    flateData(QByteArray(64 << 20, '\0')));
    // The stream inflates to 64 MiB of zeros where the samples need two bytes. An object still
    // comes back, but it is not valid.
    ASSERT_TRUE(inflating);
    EXPECT_FALSE(inflating->validPDFFunction());
    // The count covers the small streams of the cases above too, and stays under 1 MiB since
    // decoding the large stream stops early.
    EXPECT_LT(pdf.doc->decodedBytes(), 1 << 20);
}

} // namespace velloran
