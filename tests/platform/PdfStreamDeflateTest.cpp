// The PDF streams Qt's engine deflates: at the fast level while a PDF context writes its pages,
// at zlib's default everywhere else. The level shows in the second byte of each zlib stream.
#include "platform/GraphicsContext.h"
#include "platform/PdfStreamDeflate.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>
#include <zlib.h>

#include <thread>

namespace velloran {
namespace {

// The second header byte of every deflated stream of the PDF.
std::vector<std::uint8_t> pdfDeflateHeaderLevels(const QByteArray &pdf)
{
    std::vector<std::uint8_t> levels;
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0; at = pdf.indexOf("/FlateDecode", at + 1)) {
        const qsizetype stream = pdf.indexOf("stream\n", at);
        if (stream >= 0 && stream + 8 < pdf.size())
            levels.push_back(std::uint8_t(pdf.at(stream + 8)));
    }
    return levels;
}

// zlib's header byte for the default level, and for levels 2 to 5.
constexpr std::uint8_t kPdfDeflateDefaultHeader = 0x9C;
constexpr std::uint8_t kPdfDeflateFastHeader = 0x5E;

TEST(PdfStreamDeflate, ContextPagesUseTheFastLevelAndOtherWritersTheDefault)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto pdf = GraphicsContext::makePdfContext(buffer, {400, 300}, {QStringLiteral("Plan"), QStringLiteral("Velloran")});
    ASSERT_NE(pdf, nullptr);
    for (int i = 0; i < 200; ++i)
        pdf->fillRect({double(i % 20) * 20, double(i / 20) * 20, 15, 15});
    ASSERT_TRUE(pdf->beginPdfPage({300, 400}));
    pdf->fillRect({10, 10, 50, 50});
    ASSERT_TRUE(pdf->finish());
    const std::vector<std::uint8_t> fast = pdfDeflateHeaderLevels(buffer.data());
    ASSERT_GE(fast.size(), 2U);
    for (const std::uint8_t level : fast)
        EXPECT_EQ(level, kPdfDeflateFastHeader);

    // A writer outside any context, after the context has finished: the default level again.
    QBuffer plainBuffer;
    plainBuffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&plainBuffer);
        QPainter painter(&writer);
        painter.fillRect(QRectF(10, 10, 50, 50), Qt::red);
    }
    const std::vector<std::uint8_t> plain = pdfDeflateHeaderLevels(plainBuffer.data());
    ASSERT_FALSE(plain.empty());
    for (const std::uint8_t level : plain)
        EXPECT_EQ(level, kPdfDeflateDefaultHeader);
}

TEST(PdfStreamDeflate, ScopesChangeOnlyTheDefaultLevelOfTheirOwnThread)
{
    EXPECT_EQ(pdfStreamDeflateLevel(Z_DEFAULT_COMPRESSION), Z_DEFAULT_COMPRESSION);
    {
        const PdfFastDeflateScope outer;
        {
            const PdfFastDeflateScope inner;
            EXPECT_EQ(pdfStreamDeflateLevel(Z_DEFAULT_COMPRESSION), kPdfFastDeflateLevel);
        }
        EXPECT_EQ(pdfStreamDeflateLevel(Z_DEFAULT_COMPRESSION), kPdfFastDeflateLevel);
        EXPECT_EQ(pdfStreamDeflateLevel(9), 9);
        EXPECT_EQ(pdfStreamDeflateLevel(Z_NO_COMPRESSION), Z_NO_COMPRESSION);
        int otherThread = 0;
        std::thread([&otherThread] { otherThread = pdfStreamDeflateLevel(Z_DEFAULT_COMPRESSION); }).join();
        EXPECT_EQ(otherThread, Z_DEFAULT_COMPRESSION);
    }
    EXPECT_EQ(pdfStreamDeflateLevel(Z_DEFAULT_COMPRESSION), Z_DEFAULT_COMPRESSION);
}

} // namespace
} // namespace velloran
