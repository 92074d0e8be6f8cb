// Hostile PDF content under a capture: a tiling pattern and a form that use themselves end (and
// what the pattern's cell drew goes again), and a stream that inflates to gigabytes stops the
// capture with "Drawing Too Large to Open" after decoding no more than the budget, quickly.
#include "PdfCaptureTestScanner.h"

#include "support/TestData.h"
#include "support/ProcessorTime.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velloran {
namespace {

using test::CaptureRig;

// A zlib stream of `zeros` zero bytes, written directly with fixed Huffman codes: a literal 0,
// then matches of 258 bytes at distance 1 (13 bits each), so that gigabytes cost megabytes.
QByteArray zlibOfZeros(std::uint64_t zeros)
{
    QByteArray out("\x78\x01", 2);
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
    auto bits = [&](std::uint32_t value, int count) {  // LSB first
        bitBuffer |= value << bitCount;
        bitCount += count;
        while (bitCount >= 8) {
            out.append(char(bitBuffer & 0xFF));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };
    auto code = [&](std::uint32_t value, int count) {  // Huffman codes go most significant bit first
        for (int i = count - 1; i >= 0; --i)
            bits((value >> i) & 1, 1);
    };
    bits(1, 1);  // final block
    bits(1, 2);  // fixed codes
    code(0x30, 8);  // literal 0
    std::uint64_t left = zeros - 1;
    while (left >= 258) {
        code(0xC5, 8);  // length 258
        code(0, 5);     // distance 1
        left -= 258;
    }
    while (left-- > 0)
        code(0x30, 8);
    code(0, 7);  // end of block
    if (bitCount > 0)
        bits(0, 8 - bitCount);
    const std::uint32_t adler = std::uint32_t((zeros % 65521) << 16) | 1u;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((adler >> shift) & 0xFF));
    return out;
}

TEST(PdfCaptureHostile, aPatternAndAFormThatUseThemselvesEnd)
{
    QFile file(test::testDataPath(QStringLiteral("pdf/self-reference.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto pdf = PdfDocument::fromBytes(file.readAll());
    ASSERT_TRUE(pdf);
    PdfCaptureContext context(*pdf, nullptr, {});
    test::installCaptureTestOperators(context);
    const PdfPage page = pdf->page(0);
    EXPECT_EQ(context.scanStream(page.contents, CLVPDFResourceContent(page.dictionary, page.contents, &context.scanner())),
              PdfContentScanner::ScanResult::Scanned);
    // the page's fill, the form's fill once (its own "Do" refused), and the last rectangle; the
    // pattern's cell drew a path (its own "scn" of itself refused), which became its tile, and
    // its graphics went again
    ASSERT_EQ(context.capturedGraphics().size(), 3u);
    EXPECT_EQ(context.capturedGraphics()[1]->hiddenBounds().minX(), 1.0);
    EXPECT_TRUE(context.currentState().graphicPatternCaptureState()->patternFill());
    EXPECT_EQ(context.scanner().depth(), 0);
}

TEST(PdfCaptureHostile, aStreamInflatingToGigabytesStopsTheCaptureAsTooLarge)
{
    // A budget of a third of 300 megabytes; the streams inflate to 3 gigabytes.
    qputenv("CLV_DOC_MEMORY_LIMIT_MB", "300");
    const QByteArray inner = zlibOfZeros(std::uint64_t(3) << 30);
    const QByteArray bomb = qCompress(inner, 9).mid(4);
    for (const bool asImage : {false, true}) {
        SCOPED_TRACE(asImage ? "an image's data" : "a content stream");
        CaptureRig rig;
        const std::int64_t start = test::processCpuMilliseconds();
        PdfContentScanner::ScanResult result;
        if (asImage) {
            const PdfObject image = rig.stream("<< /Subtype /Image /Width 32768 /Height 32768 /BitsPerComponent 8"
                                               " /ColorSpace /DeviceRGB /Filter [/FlateDecode /FlateDecode] >>",
                                               bomb);
            result = rig.run("0 0 1 1 re f /I Do 0 0 2 2 re f", "<< /XObject << /I " + CaptureRig::ref(image) + " >> >>");
        } else {
            const PdfObject content = rig.stream("<< /Filter [/FlateDecode /FlateDecode] >>", bomb);
            result = rig.context->scanStream(content, CLVPDFResourceContent());
        }
        EXPECT_EQ(result, PdfContentScanner::ScanResult::Stopped);
        EXPECT_EQ(int(rig.context->error().code()), 68);
        EXPECT_LE(rig.pdf->decodedBytes(), std::int64_t(100) << 20);
        EXPECT_LT(test::processCpuMilliseconds() - start, 20000);
        // what came before the stream stays; nothing after it is read
        EXPECT_EQ(rig.graphics().size(), asImage ? 1u : 0u);
    }
    qunsetenv("CLV_DOC_MEMORY_LIMIT_MB");
}

} // namespace
} // namespace velloran
