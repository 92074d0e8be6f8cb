// Shading functions read from PDF function streams.
#include "formats/pdf/PdfShadingFunction.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "formats/pdf/reader/PdfObject.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

QByteArray flateData(const QByteArray &data)
{
    return qCompress(data, 9).mid(4);
}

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

constexpr char kRgb256[] = "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [256] /BitsPerSample 8 >>";

} // namespace

TEST(PdfShadingFunction, readsASampledFunctionOfOneInput)
{
    FunctionStreams pdf;
    QByteArray rgb;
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
    EXPECT_EQ(function->order(), kPDFFunctionNotFound);
    std::vector<double> out(3);
    function->load(out, 1);
    EXPECT_EQ(out, (std::vector<double>{1, 0, 127.0 / 255}));

    // One byte more or less: invalid.
    EXPECT_FALSE(pdf.read(kRgb256, rgb.left(767))->validPDFFunction());
    EXPECT_FALSE(pdf.read(kRgb256, rgb + 'x')->validPDFFunction());

    // Filtered data, an integer domain and range, an order and encode arrays.
    const auto filtered = pdf.read("<< /FunctionType 0 /Domain [0 2] /Range [10 20] /Size [2] /BitsPerSample 16 "
                                   "/Order 3 /Encode [0 1] /Decode [0 1] /Filter /FlateDecode >>",
                                   flateData(QByteArray("\x00\x00\xFF\xFF", 4)));
    ASSERT_TRUE(filtered && filtered->validPDFFunction());
    EXPECT_EQ(filtered->order(), 3);
    std::vector<double> one(1);
    filtered->load(one, 1);
    EXPECT_EQ(one[0], 15);
}

TEST(PdfShadingFunction, whatIsNoUsableSampledFunction)
{
    FunctionStreams pdf;
    const QByteArray two("\x00\xFF", 2);
    struct Case {
        const char *name;
        QByteArray dictionary;
        bool read;
        bool valid;
    };
    const Case cases[] = {
        {"sound", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 >>", true, true},
        {"exponential", "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>", false, false},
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
        if (function)
            EXPECT_EQ(function->validPDFFunction(), c.valid) << c.name;
    }
    // Only streams are functions.
    EXPECT_FALSE(pdfShadingFunctionFromObject(pdf.doc->parseObject("<< /FunctionType 0 /Domain [0 1] >>")));
    // Data that inflates far past what the samples need is not decoded whole.
    const auto inflating = pdf.read("<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 "
                                    "/Filter /FlateDecode >>",
                                    flateData(QByteArray(64 << 20, '\0')));
    ASSERT_TRUE(inflating);
    EXPECT_FALSE(inflating->validPDFFunction());
    EXPECT_LT(pdf.doc->decodedBytes(), 1 << 20);
}

} // namespace velloran
