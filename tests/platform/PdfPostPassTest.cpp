// The PDF a context writes after its second pass: translucent strokes stay strokes, faded layers
// become transparency groups instead of pictures, the page looks as the same drawing does in
// an image, and the file stays one that readers take.
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/PdfPostPass.h"

#include "support/PdfProbe.h"

#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

namespace velloran {
namespace {

// Checks PDF contexts from two sides: the operators in the written streams, and the look of the
// rendered page. A drawing is a callback, so pdfOf can run it into an in-memory PDF and imageOf
// can run the same one into a bitmap of this size. contentStreams inflates what was written, and
// operatorsOf shortens it to strings such as "D|" and "S|" for the tests to compare. Rendering
// needs outside tools, so the checks that use it are skipped when those are absent.
constexpr Size kPage{200, 150};

using Drawing = std::function<void(GraphicsContext &)>;

// Returns the finished file's bytes, or an empty array when no context could be made. The buffer
// is declared before the context, so it outlives the context that writes to it.
QByteArray pdfOf(const Drawing &draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto pdf = GraphicsContext::makePdfContext(buffer, kPage, {QStringLiteral("Plan"), QStringLiteral("Velloran")});
    EXPECT_NE(pdf, nullptr);
    if (!pdf)
        return {};
    draw(*pdf);
    EXPECT_TRUE(pdf->finish());
    return buffer.data();
}

QImage imageOf(const Drawing &draw)
{
    auto context = GraphicsContext::makeImageContext(kPage, 1);
    draw(*context);
    QImage image(int(kPage.width), int(kPage.height), QImage::Format_ARGB32_Premultiplied);
    // A rendered page has white paper under it, so the drawing is laid over white here as well;
    // otherwise translucent colours would differ from the page's by their missing backdrop.
    image.fill(Qt::white);
    QPainter painter(&image);
    QImage drawn = context->takeImage();
    // With a pixel ratio of 1 the image is painted pixel for pixel at 0, 0, whatever ratio it was
    // given when taken.
    drawn.setDevicePixelRatio(1);
    painter.drawImage(0, 0, drawn);
    return image;
}

// As compare -fuzz 16% counts: pixels of two images of one size whose channels differ by more
// than 16%.
int pixelsDifferingBeyondFuzz(const QImage &page, const QImage &expected)
{
    int different = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb a = page.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int worst = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
            // 16% of 255 is 40.8. A worst channel difference of 41 still passes and 42 counts the
            // pixel, once however many channels differ.
            different += worst > 41 ? 1 : 0;
        }
    }
    return different;
}

struct ContentStream {
    bool form = false;
    QByteArray text;
};

// Every deflated stream of the file that draws: the page's content and the forms.
std::vector<ContentStream> contentStreams(const QByteArray &pdf)
{
    std::vector<ContentStream> streams;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        // The search text also matches the tail of "endstream", which opens nothing, so a match
        // preceded by "end" is passed over.
        if (at >= 3 && pdf.mid(at - 3, 3) == "end")
            continue;
        const qsizetype dictStart = pdf.lastIndexOf(" obj", at);
        const QByteArray dict = pdf.mid(dictStart, at - dictStart);
        if (!dict.contains("FlateDecode") || dict.contains("/ObjStm") || dict.contains("/XRef") || dict.contains("/Length1"))
            continue;
        z_stream inflater{};
        inflateInit(&inflater);
        // The data begins 7 bytes on, the length of "stream" and its newline.
        inflater.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(pdf.constData() + at + 7));
        // /Length is not read: the bytes up to the end of the file are offered, and inflate stops
        // at the stream's own end mark.
        inflater.avail_in = uInt(pdf.size() - at - 7);
        QByteArray text;
        char piece[1 << 14];
        int result = Z_OK;
        // Z_OK means more may follow. The end of the data or an error leaves the loop, and the
        // bytes produced by that last call are still appended.
        while (result == Z_OK) {
            inflater.next_out = reinterpret_cast<Bytef *>(piece);
            inflater.avail_out = sizeof piece;
            result = inflate(&inflater, Z_NO_FLUSH);
            text.append(piece, qsizetype(sizeof piece - inflater.avail_out));
        }
        inflateEnd(&inflater);
        // Damaged or cut data is dropped here. The rest is kept if it starts a path, paints a form
        // or picture, or begins a text object.
        if (result == Z_STREAM_END && (text.contains(" m\n") || text.contains(" Do") || text.contains("BT")))
            streams.push_back({dict.contains("/Subtype/Form"), text});
    }
    return streams;
}

// The painting operators of a stream in order: "f" fill, "S" stroke, "B" both, "D" a form or
// picture, "T" text.
QByteArray paintingOperators(const QByteArray &content)
{
    QByteArray operators;
    for (const QByteArray &line : content.split('\n')) {
        // Operands come before their operator, so with one operator to a line the last word names
        // it. An empty line still splits into one empty word, so back() has something to return.
        const QList<QByteArray> words = line.trimmed().split(' ');
        const QByteArray op = words.back();
        if (op == "f" || op == "f*" || op == "S" || op == "B" || op == "B*")
            operators += op.left(1);
        else if (op == "Do")
            operators += 'D';
        else if (op == "Tj" || op == "TJ")
            operators += 'T';
    }
    return operators;
}

// Keeps file order and ends a stream with a bar, so two forms of one stroke read "S|S|" while one
// form with two strokes reads "SS|". No matching stream gives an empty string.
QByteArray operatorsOf(const std::vector<ContentStream> &streams, bool forms)
{
    QByteArray operators;
    for (const ContentStream &stream : streams) {
        if (stream.form == forms)
            operators += paintingOperators(stream.text) + '|';
    }
    return operators;
}

// The box spans x 30 to 170 and y 30 to 120. The line of 10 lies half on either side, so paint
// reaches from 25 to 175 and from 25 to 125.
BezierPath oval()
{
    BezierPath path = BezierPath::withOval({30, 30, 140, 90});
    path.setLineWidth(10);
    return path;
}

// An opaque band over y 60 to 90, which crosses the oval: translucent paint above it has to blend
// with blue as well as with white.
void backdrop(GraphicsContext &c)
{
    c.setFillColor({0.1, 0.3, 0.9, 1});
    c.fillRect({0, 60, 200, 30});
}

TEST(PdfPostPass, aTranslucentStrokeIsWrittenAsAStrokeInAFadedGroup)
{
    struct Case {
        const char *name;
        Drawing draw;
        const char *page;   // painting operators of the page, then of each form
        const char *forms;
    };
    const Case cases[] = {
        {"a translucent stroke colour",
         [](GraphicsContext &c) {
             c.setStrokeColor({0.8, 0.1, 0.1, 0.5});
             c.strokePath(oval());
         },
         "D|", "S|"},
        {"a faded fill and stroke",
         [](GraphicsContext &c) {
             // Alpha applies to both paints, but only the stroke gets a form: the fill stays on
             // the page as "f", then "D" paints the group, in drawing order.
             c.setAlpha(0.5);
             c.setFillColor({0.2, 0.7, 0.2, 1});
             c.setStrokeColor({0.8, 0.1, 0.1, 1});
             c.fillPath(oval());
             c.strokePath(oval());
         },
         "fD|", "S|"},
        {"an opaque stroke stays on the page",
         [](GraphicsContext &c) {
             // With nothing to fade no form is made, so the forms string is empty rather than "|".
             c.setStrokeColor({0.8, 0.1, 0.1, 1});
             c.strokePath(oval());
         },
         "S|", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ContentStream> streams = contentStreams(pdfOf(c.draw));
        EXPECT_EQ(operatorsOf(streams, false), QByteArray(c.page));
        EXPECT_EQ(operatorsOf(streams, true), QByteArray(c.forms));
    }
}

TEST(PdfPostPass, aFadedLayerIsATransparencyGroupNotAPicture)
{
    const QByteArray pdf = pdfOf([](GraphicsContext &c) {
        c.setAlpha(0.5);
        c.beginTransparencyLayer();
        c.drawWithPainter({20, 20, 160, 110}, [](QPainter &p) {
            QLinearGradient gradient(20, 0, 180, 0);
            gradient.setColorAt(0, Qt::yellow);
            gradient.setColorAt(1, Qt::magenta);
            p.fillRect(QRectF(20, 20, 160, 110), gradient);
        });
        c.setStrokeColor({0, 0, 0, 1});
        c.strokePath(oval());
        c.endTransparencyLayer();
    });
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    // A form is itself a stream and cannot sit in an object stream, so its dictionary can be
    // searched for in the raw bytes.
    EXPECT_TRUE(pdf.contains("/Group<</S/Transparency>>"));
    const std::vector<ContentStream> streams = contentStreams(pdf);
    EXPECT_EQ(operatorsOf(streams, false), QByteArray("D|"));
    // Both paints share one form. Had the alpha still held inside the layer, the stroke would have
    // a form of its own, as the faded stroke in the test above has.
    EXPECT_EQ(operatorsOf(streams, true), QByteArray("fS|"));
}

TEST(PdfPostPass, pagesLookAsTheDrawingDoesInAnImage)
{
    if (!test::pdfToolsAvailable())
        GTEST_SKIP() << "poppler's tools are not installed";
    BezierPath zigzag;
    zigzag.moveTo({20, 120});
    zigzag.lineTo({60, 30});
    zigzag.lineTo({100, 120});
    zigzag.lineTo({140, 30});
    zigzag.lineTo({180, 120});
    zigzag.setLineWidth(12);
    struct Case {
        const char *name;
        Drawing draw;
    };
    const Case cases[] = {
        {"translucent stroke",
         [](GraphicsContext &c) {
             c.setStrokeColor({0.8, 0.1, 0.1, 0.5});
             c.strokePath(oval());
         }},
        {"faded fill and stroke",
         [](GraphicsContext &c) {
             c.setAlpha(0.5);
             c.setFillColor({0.2, 0.7, 0.2, 1});
             c.setStrokeColor({0.8, 0.1, 0.1, 1});
             c.fillPath(oval());
             c.strokePath(oval());
         }},
        {"faded gradient and stroke as one group",
         [](GraphicsContext &c) {
             c.setAlpha(0.6);
             c.beginTransparencyLayerInRect({10, 10, 180, 130});
             c.drawWithPainter({20, 20, 160, 110}, [](QPainter &p) {
                 QLinearGradient gradient(20, 0, 180, 0);
                 gradient.setColorAt(0, Qt::yellow);
                 gradient.setColorAt(1, Qt::magenta);
                 p.fillRect(QRectF(20, 20, 160, 110), gradient);
             });
             c.setStrokeColor({0, 0, 0, 1});
             c.strokePath(oval());
             c.endTransparencyLayer();
         }},
        {"translucent dashes",
         [](GraphicsContext &c) {
             BezierPath dashed = oval();
             dashed.setLineDash({18, 8}, 4);
             c.setStrokeColor({0.1, 0.6, 0.1, 0.6});
             c.strokePath(dashed);
         }},
        {"round caps and joins",
         [&zigzag](GraphicsContext &c) {
             BezierPath round = zigzag;
             round.setLineCapStyle(LineCap::Round);
             round.setLineJoinStyle(LineJoin::Round);
             c.setAlpha(0.7);
             c.setStrokeColor({0.5, 0.1, 0.6, 1});
             c.strokePath(round);
         }},
        {"square caps and miter joins",
         [&zigzag](GraphicsContext &c) {
             BezierPath square = zigzag;
             square.setLineCapStyle(LineCap::Square);
             square.setLineJoinStyle(LineJoin::Miter);
             // A corner here has sides of 40 across and 90 down, which makes the miter about 2.5
             // times the line width; a limit of 10 keeps the points from being bevelled.
             square.setMiterLimit(10);
             c.setStrokeColor({0.9, 0.5, 0.1, 0.5});
             c.strokePath(square);
         }},
        {"faded text",
         [](GraphicsContext &c) {
             c.setAlpha(0.5);
             c.beginTransparencyLayer();
             c.drawWithPainter({10, 40, 180, 60}, [](QPainter &p) {
                 QFont font(QStringLiteral("DejaVu Sans"));
                 font.setPixelSize(36);
                 p.setFont(font);
                 p.setPen(QColor(200, 20, 20));
                 p.drawText(QPointF(20, 90), QStringLiteral("Valve"));
             });
             c.endTransparencyLayer();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Drawing draw = [&c](GraphicsContext &context) {
            backdrop(context);
            c.draw(context);
        };
        const QByteArray pdf = pdfOf(draw);
        ASSERT_TRUE(test::pdfFacts(pdf).has_value());
        const QImage page = test::pdfPageImage(pdf, 1).convertToFormat(QImage::Format_ARGB32);
        const QImage expected = imageOf(draw).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(page.size(), expected.size());
        const int different = pixelsDifferingBeyondFuzz(page, expected);
        // Only antialiased edges may fall either side of a step.
        EXPECT_LT(different, page.width() * page.height() / 400) << different << " pixels differ";
    }
}

TEST(PdfPostPass, textStaysTextWithItsFontInAGroup)
{
    const QByteArray pdf = pdfOf([](GraphicsContext &c) {
        c.setAlpha(0.5);
        c.beginTransparencyLayer();
        c.drawWithPainter({10, 40, 180, 60}, [](QPainter &p) {
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
            p.drawText(QPointF(20, 90), QStringLiteral("Valve"));
        });
        c.endTransparencyLayer();
    });
    // The dictionaries are in object streams: read them inflated.
    const QByteArray readable = test::pdfReadableText(pdf);
    EXPECT_TRUE(readable.contains("/FontFile2"));
    EXPECT_TRUE(readable.contains("/ToUnicode"));
    // Five letters, five show operators, in one form: text turned into outlines would read as "f".
    EXPECT_EQ(operatorsOf(contentStreams(pdf), true), QByteArray("TTTTT|"));
    const std::optional<test::PdfFacts> facts = test::pdfFacts(pdf);
    if (!facts)
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_EQ(facts->title, QStringLiteral("Plan"));
    EXPECT_EQ(facts->creator, QStringLiteral("Velloran"));
}

TEST(PdfPostPass, everyPageHasItsOwnGroups)
{
    const QByteArray pdf = pdfOf([](GraphicsContext &c) {
        c.setStrokeColor({0.8, 0.1, 0.1, 0.5});
        c.strokePath(oval());
        // ASSERT returns from the lambda alone, so after a failure here pdfOf still finishes the
        // file and the checks below run.
        ASSERT_TRUE(c.beginPdfPage(kPage));
        c.setStrokeColor({0.8, 0.1, 0.1, 0.5});
        c.strokePath(oval());
    });
    const std::vector<ContentStream> streams = contentStreams(pdf);
    EXPECT_EQ(operatorsOf(streams, false), QByteArray("D|D|"));
    // Two forms even though the strokes are equal: the pages do not share one.
    EXPECT_EQ(operatorsOf(streams, true), QByteArray("S|S|"));
    if (!test::pdfToolsAvailable())
        GTEST_SKIP() << "poppler's tools are not installed";
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        const QImage page = test::pdfPageImage(pdf, number);
        ASSERT_FALSE(page.isNull());
        // Half of the red over white, on the oval's right edge.
        const QColor faded = page.pixelColor(169, 75);
        // The stroke covers x 165 to 175 at this height. Red is 0.8 x 255 = 204, and halfway to
        // 255 gives 230; green and blue are 25.5, and halfway gives 140. A group faded twice would
        // give green near 198 and fail.
        EXPECT_NEAR(faded.red(), 230, 8);
        EXPECT_NEAR(faded.green(), 140, 8);
        EXPECT_NEAR(faded.blue(), 140, 8);
    }
}

TEST(PdfPostPass, aPageLongerThanOneReadOfTheRewriteKeepsEveryGroup)
{
    // The rewrite reads the page's content a piece at a time: marks and numbers cut at the end
    // of a piece are read whole.
    constexpr int kStrokes = 2000;
    const QByteArray pdf = pdfOf([](GraphicsContext &c) {
        c.setStrokeColor({0.1, 0.2, 0.7, 0.5});
        for (int i = 0; i < kStrokes; ++i) {
            // 50 columns and 40 rows: the last ring ends at x 198.6 and y 101.6, still on the
            // page. The uneven steps give coordinates of varying length, so a cut may fall
            // anywhere in a number.
            BezierPath ring = BezierPath::withOval({double(i % 50) * 3.7, double(i / 50) * 2.3, 17.3, 11.9});
            ring.setLineWidth(1.5);
            c.strokePath(ring);
        }
    });
    const std::vector<ContentStream> streams = contentStreams(pdf);
    qsizetype written = 0;
    for (const ContentStream &stream : streams)
        written += stream.text.size();
    EXPECT_GT(written, 1 << 19);  // the engine's page was longer still
    EXPECT_EQ(operatorsOf(streams, false), QByteArray(kStrokes, 'D') + '|');
    // Counts forms that end in a stroke. Two strokes merged into one form, "SS|", would count once
    // and leave the total short.
    EXPECT_EQ(operatorsOf(streams, true).count("S|"), kStrokes);
    if (test::pdfToolsAvailable()) {
        EXPECT_TRUE(test::pdfFacts(pdf).has_value());
    }
}

TEST(PdfPostPass, aLargePageGoesToTheEngineInPiecesAndReadsAsOnePage)
{
    // Thousands of rings under a clip, a transform and a faded layer, then a second page: the
    // engine writes the first page in several pieces, the file has the two pages the drawing has.
    constexpr int kRings = 6000;
    const Drawing firstPage = [](GraphicsContext &c) {
        backdrop(c);
        c.saveGraphicsState();
        c.clipToRect({15, 10, 170, 125});
        c.translate(4, 3);
        c.setStrokeColor({0.1, 0.5, 0.2, 1});
        for (int i = 0; i < kRings; ++i) {
            if (i == kRings / 2) {
                c.setAlpha(0.5);
                c.beginTransparencyLayer();
                c.setFillColor({0.9, 0.1, 0.1, 1});
                c.fillPath(BezierPath::withOval({30, 92, 140, 36}));
                c.endTransparencyLayer();
                // Back to full before the remaining rings, or they would be translucent strokes
                // and get forms of their own.
                c.setAlpha(1);
            }
            BezierPath ring = BezierPath::withOval({double(i % 60) * 3.1, double(i / 60) * 0.7, 9.3, 6.1});
            ring.setLineWidth(0.6);
            c.strokePath(ring);
        }
        c.restoreGraphicsState();
    };
    const QByteArray pdf = pdfOf([&firstPage](GraphicsContext &c) {
        firstPage(c);
        ASSERT_TRUE(c.beginPdfPage(kPage));
        c.setStrokeColor({0.8, 0.1, 0.1, 0.5});
        c.strokePath(oval());
    });
    const std::vector<ContentStream> streams = contentStreams(pdf);
    std::size_t pageStreams = 0;
    for (const ContentStream &stream : streams)
        pageStreams += stream.form ? 0 : 1;
    // More than three in total: one for the second page leaves at least three for the first.
    EXPECT_GT(pageStreams, 3u);  // the first page in pieces, the second whole
    // One form for the layer's fill, one for the second page's stroke. The rings are opaque and
    // add none.
    EXPECT_EQ(operatorsOf(streams, true), QByteArray("f|S|"));
    if (!test::pdfToolsAvailable())
        GTEST_SKIP() << "poppler's tools are not installed";
    const auto facts = test::pdfFacts(pdf);
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->pages, 2);
    const QImage page = test::pdfPageImage(pdf, 1).convertToFormat(QImage::Format_ARGB32);
    const QImage expected = imageOf(firstPage).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(page.size(), expected.size());
    const int different = pixelsDifferingBeyondFuzz(page, expected);
    // Up to 299 of the 30000 pixels may differ, more than for the smaller drawings: thousands of
    // thin rings have far more antialiased edge.
    EXPECT_LT(different, page.width() * page.height() / 100) << different << " pixels differ";
    // Outside the clip nothing is drawn; the faded oval shows among the rings drawn after it.
    EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));
    auto reddish = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The oval at half strength over white is about 242, 140, 140 and passes. A green
                // ring's soft edge cannot: where red is still above 200, green is above 160 too.
                count += c.red() > 200 && c.green() < 160 && c.blue() < 160;
            }
        }
        return count;
    };
    EXPECT_GT(reddish(expected), 100);
    EXPECT_NEAR(reddish(page), reddish(expected), reddish(expected) / 10);
}

TEST(PdfPostPass, numbersKeepTheDigitsThePageNeeds)
{
    // A thousandth of a point on the page: a stroke the engine writes in a space a hundred
    // times the page's keeps five decimals there, a fill written in page units three, and
    // colours a thousandth of a channel.
    const QByteArray pdf = pdfOf([](GraphicsContext &c) {
        c.setFillColor({0.2, 0.4, 0.6, 1});
        BezierPath triangle;
        triangle.moveTo({10.123456, 20.987654});
        triangle.lineTo({60, 20.5});
        triangle.lineTo({30, 70});
        triangle.closePath();
        c.fillPath(triangle);
        // From here one unit is a hundred points: 0.501234567 stands for 50.123 on the page, and
        // the line width of 0.05 for 5 points.
        c.scale(100, 100);
        BezierPath line;
        line.moveTo({0.501234567, 0.5});
        line.lineTo({1.70043219, 1.2});
        line.setLineWidth(0.05);
        c.setStrokeColor({0, 0, 0, 1});
        c.strokePath(line);
    });
    const QByteArray content = contentStreams(pdf).at(0).text;
    EXPECT_TRUE(content.contains("10.123 20.988 m\n")) << content.toStdString();
    // Zeros before the point and after the last digit are left out: 0.5 is written ".5" and 1.2 is
    // not padded.
    EXPECT_TRUE(content.contains(".50123 .5 m\n1.70043 1.2 l\n")) << content.toStdString();
    EXPECT_TRUE(content.contains(".2 .4 .6 scn\n")) << content.toStdString();
}

TEST(PdfPostPass, aFileOfAnotherShapeIsLeftAlone)
{
    // A PDF header alone is not enough; the answer is an empty optional, and so it is for no bytes
    // at all.
    EXPECT_FALSE(rewriteEnginePdf(QByteArray("%PDF-1.4\nnot a file\n"), {}, {}, 3).has_value());
    EXPECT_FALSE(rewriteEnginePdf(QByteArray(), {}, {}, 3).has_value());
}

} // namespace
} // namespace velloran
