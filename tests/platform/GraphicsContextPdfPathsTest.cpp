// A fill on a PDF followed by the stroke of the same outline is written as one path painted
// with one operator; anything between them, or another outline, keeps them apart and in order.
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

namespace velloran {
namespace {

// The inflated content stream of the page: the largest stream that inflates and draws a path.
QByteArray pdfPathsPageContent(const QByteArray &pdf)
{
    QByteArray content;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        QByteArray inflated(1 << 20, '\0');
        uLongf size = uLongf(inflated.size());
        if (uncompress(reinterpret_cast<Bytef *>(inflated.data()), &size, reinterpret_cast<const Bytef *>(pdf.constData() + start),
                       uLong(end - start))
                == Z_OK
            && inflated.left(qsizetype(size)).contains(" m\n") && qsizetype(size) > content.size())
            content = inflated.left(qsizetype(size));
    }
    return content;
}

// The painting operators of the content, in order: "f", "S", "B" (fill and stroke).
QByteArray pdfPathsPaintingOperators(const QByteArray &content)
{
    QByteArray operators;
    for (const QByteArray &line : content.split('\n')) {
        const QByteArray token = line.trimmed();
        if (token == "f" || token == "f*" || token == "S" || token == "B" || token == "B*")
            operators += token.left(1);
    }
    return operators;
}

TEST(GraphicsContextPdfPaths, aFillAndItsStrokeShareOnePathOnlyWhenNothingComesBetween)
{
    const BezierPath oval = BezierPath::withOval({20, 20, 60, 40});
    const BezierPath other = BezierPath::withRect({30, 30, 50, 20});
    struct Case {
        const char *name;
        std::function<void(GraphicsContext &)> draw;
        const char *operators;
    };
    const Case cases[] = {
        {"fill then stroke", [&](GraphicsContext &c) { c.fillPath(oval); c.strokePath(oval); }, "B"},
        {"another outline", [&](GraphicsContext &c) { c.fillPath(oval); c.strokePath(other); }, "fS"},
        {"a rectangle between", [&](GraphicsContext &c) { c.fillPath(oval); c.fillRect({0, 0, 5, 5}); c.strokePath(oval); },
         "ffS"},
        {"a transform between",
         [&](GraphicsContext &c) {
             c.fillPath(oval);
             c.translate(5, 5);
             c.strokePath(oval);
         },
         "fS"},
        {"the last fill", [&](GraphicsContext &c) { c.strokePath(other); c.fillPath(oval); }, "Sf"},
        {"two fills", [&](GraphicsContext &c) { c.fillPath(other); c.fillPath(oval); c.strokePath(oval); }, "fB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        auto pdf = GraphicsContext::makePdfContext(buffer, {200, 100});
        ASSERT_NE(pdf, nullptr);
        pdf->setFillColor({0.2, 0.4, 0.6, 1});
        pdf->setStrokeColor({0, 0, 0, 1});
        c.draw(*pdf);
        ASSERT_TRUE(pdf->finish());
        EXPECT_EQ(pdfPathsPaintingOperators(pdfPathsPageContent(buffer.data())), QByteArray(c.operators));
    }
}

} // namespace
} // namespace velloran
