// A recorded drawing's cost, read from its records, is what replaying it hands a paint engine:
// the budget of drawing commands a placed PDF page is held to holds for its replays. Bytes that
// are not a whole picture cannot be counted.
#include "platform/PictureDrawingCost.h"

#include "platform/PdfPagesRecorder.h"

#include "support/HandWrittenPdf.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace velloran {
namespace {

// Counts what a replay draws: one for each command and one for each path element, point,
// rectangle, line or character.
class ReplayCountEngine final : public QPaintEngine {
public:
    // With every feature claimed, QPainter hands gradients, opacity and transforms on as they are
    // instead of breaking a drawing into others, which would change the count.
    ReplayCountEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // State changes cost nothing, and a clip does not lower the cost of what it hides.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { cost += 1; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { cost += 1; }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { cost += 1; }
    // A curve is three elements and a move one: two curves after a move cost 1 + 7 = 8.
    void drawPath(const QPainterPath &path) override { cost += 1 + std::uint64_t(path.elementCount()); }
    void drawPolygon(const QPointF *, int count, PolygonDrawMode) override { add(count); }
    void drawPolygon(const QPoint *, int count, PolygonDrawMode) override { add(count); }
    void drawRects(const QRectF *, int count) override { add(count); }
    // The integer overloads are counted here too; QPaintEngine's own would convert the shapes and
    // pass them on in batches, a command each.
    void drawRects(const QRect *, int count) override { add(count); }
    void drawLines(const QLineF *, int count) override { add(count); }
    void drawLines(const QLine *, int count) override { add(count); }
    void drawPoints(const QPointF *, int count) override { add(count); }
    void drawPoints(const QPoint *, int count) override { add(count); }
    void drawEllipse(const QRectF &) override { cost += 1; }
    void drawEllipse(const QRect &) override { cost += 1; }
    void drawTextItem(const QPointF &, const QTextItem &item) override { add(int(item.text().size())); }

    std::uint64_t cost = 0;

private:
    // Clamped before the cast, since a negative count would become a huge unsigned number.
    void add(int count) { cost += 1 + std::uint64_t(std::max(0, count)); }
};

class ReplayCountDevice final : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &engine_; }
    [[nodiscard]] std::uint64_t cost() const { return engine_.cost; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM:
            // Integer division first: 1048576 / 72 = 14563 whole inches, times 25 is 364075 mm,
            // which roughly fits the 72 dots per inch below.
            return (1 << 20) / 72 * 25;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt asks for this ratio as an integer scaled by a fixed factor; returning the factor
            // itself means a ratio of 1.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable ReplayCountEngine engine_;
};

// Gives the reference number: the picture is played to an engine that only counts, and the sum is
// read once the painter has ended.
std::uint64_t replayedCost(const QPicture &picture)
{
    ReplayCountDevice counter;
    QPainter replay(&counter);
    replay.drawPicture(0, 0, picture);
    replay.end();
    return counter.cost();
}

QPicture recorded(const std::function<void(QPainter &)> &draw)
{
    QPicture picture;
    QPainter painter(&picture);
    draw(painter);
    // Ending the painter completes the picture's data; before that the records are not ready to be
    // read or returned.
    painter.end();
    return picture;
}

// One move and three elements a curve: 500 curves make 1501 elements. A curve starts where the
// last one ended, so no extra moves come in.
QPainterPath curvesOf(int count)
{
    QPainterPath path;
    path.moveTo(0, 0);
    for (int i = 0; i < count; ++i)
        path.cubicTo(i, 1, i + 0.5, 2, i + 1, 0);
    return path;
}

// The expected number is not written out. Both sides read the same recording, so it does not
// matter if QPicture stores a call as some other record.
TEST(PictureDrawingCost, CountsWhatTheReplayDraws)
{
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    const QPolygonF triangle({{0, 0}, {10, 0}, {5, 8}});
    struct Case {
        const char *name;
        std::function<void(QPainter &)> draw;
    };
    const Case cases[] = {
        {"nothing", [](QPainter &) {}},
        {"a short path", [](QPainter &p) { p.drawPath(curvesOf(2)); }},
        // Past 254 bytes a record's length takes four bytes more.
        {"a path of 500 curves", [](QPainter &p) { p.drawPath(curvesOf(500)); }},
        {"rectangles, lines, points, an ellipse",
         [](QPainter &p) {
             p.drawRect(QRectF(1, 2, 3, 4));
             p.drawRects(QList<QRectF>{{0, 0, 1, 1}, {2, 2, 1, 1}, {4, 4, 1, 1}});
             p.drawLine(QLineF(0, 0, 9, 9));
             p.drawPoint(QPointF(3, 3));
             p.drawEllipse(QRectF(0, 0, 20, 10));
         }},
        {"polygons and polylines",
         [&](QPainter &p) {
             p.drawPolygon(triangle);
             p.drawPolyline(triangle);
             p.drawConvexPolygon(triangle);
         }},
        {"images and pixmaps",
         [&](QPainter &p) {
             p.drawImage(QRectF(0, 0, 40, 30), image);
             p.drawPixmap(QRectF(0, 0, 20, 15), QPixmap::fromImage(image), QRectF(0, 0, 40, 30));
             p.drawTiledPixmap(QRectF(0, 0, 100, 100), QPixmap::fromImage(image));
         }},
        {"glyphs one at a time, and a line of text",
         [](QPainter &p) {
             for (const char *glyph : {"a", "b", "c"})
                 p.drawText(QPointF(10, 10), QString::fromLatin1(glyph));
             p.drawText(QPointF(10, 30), QStringLiteral("A line of text"));
             p.drawText(QRectF(0, 40, 200, 20), Qt::AlignLeft, QStringLiteral("boxed"));
         }},
        {"state between drawings",
         [](QPainter &p) {
             // Pen, brush, clip, transform and opacity change around the two drawings. Their
             // records must be stepped over without adding to the cost.
             p.save();
             p.setPen(QPen(Qt::blue, 3));
             p.setBrush(Qt::green);
             p.setClipRect(QRectF(0, 0, 50, 50));
             p.rotate(30);
             p.drawRect(QRectF(0, 0, 10, 10));
             p.restore();
             p.setOpacity(0.5);
             p.drawPath(curvesOf(3));
         }},
        {"a picture drawn into a picture",
         [](QPainter &p) {
             // The inner path and rectangle are drawn twice, so they have to be counted twice,
             // however the outer picture holds them.
             const QPicture inner = recorded([](QPainter &q) {
                 q.drawPath(curvesOf(4));
                 q.drawRect(QRectF(0, 0, 5, 5));
             });
             p.drawPicture(0, 0, inner);
             p.drawPicture(10, 10, inner);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPicture picture = recorded(c.draw);
        const std::optional<std::uint64_t> counted = pictureDrawingCost(picture);
        ASSERT_TRUE(counted.has_value());
        EXPECT_EQ(*counted, replayedCost(picture));
    }
}

TEST(PictureDrawingCost, APlacedPagesDrawingCostsWhatItsReplayDraws)
{
    // A page of fills, a stroked path, a clipped fill whose sides fall inside pixels and a line
    // of text, recorded for pixels and for vectors.
    QString why;
    const std::unique_ptr<PdfPagesRecorder> recorder = PdfPagesRecorder::make(PdfPagesRecorder::Confinement::WhileDrawing, &why);
    ASSERT_TRUE(recorder) << why.toStdString();
    QByteArray sizes;
    ASSERT_EQ(recorder->open(1,
                             test::handWrittenPdf({"1 0 0 rg 20 10 100 30 re f 0 0 1 RG 2 w 10 10 m 50 80 l 90 10 l S "
                                                   "q 30.3 20.6 40.5 30.2 re W n 0 1 0 rg 0 0 200 100 re f Q "
                                                   "BT /F1 12 Tf 10 60 Td (Placed) Tj ET"},
                                                  200, 100, "<< /Font << /F1 5 0 R >> >>",
                                                  {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}),
                             &sizes),
              PdfPagesStatus::Done);
    // The recorder may write other records for another output or scale, so the two counts are
    // compared anew for the four combinations.
    for (const PdfPageOutput output : {PdfPageOutput::Pixels, PdfPageOutput::Vectors}) {
        for (const double scale : {1.0, 4.0}) {
            SCOPED_TRACE(std::string(output == PdfPageOutput::Pixels ? "pixels" : "vectors") + " at " + std::to_string(scale));
            QPicture picture;
            bool outOfMemory = false;
            // The status is checked before the picture is read, so a failed recording is not
            // counted as a cheap one.
            ASSERT_EQ(recorder->record(1, 0, scale, output, &picture, &outOfMemory), PdfPagesStatus::Done);
            const std::optional<std::uint64_t> counted = pictureDrawingCost(picture);
            ASSERT_TRUE(counted.has_value());
            // Equal counts alone would also hold for an empty recording, 0 and 0; this rules that
            // out.
            EXPECT_GT(*counted, 6u);
            EXPECT_EQ(*counted, replayedCost(picture));
        }
    }
}

TEST(PictureDrawingCost, BytesThatAreNotAWholePictureAreNotCounted)
{
    const QPicture whole = recorded([](QPainter &p) {
        p.drawPath(curvesOf(500));
        p.drawRect(QRectF(0, 0, 4, 4));
    });
    // A copy of the recorded bytes, which the damaged versions below start from. At 500 curves the
    // path's record is far over 254 bytes, which gives it the long length form that pathLength
    // relies on.
    const QByteArray bytes(whole.data(), qsizetype(whole.size()));
    // The path's record starts after the header (32 bytes), with its command, 255 and its length.
    const qsizetype pathLength = 32 + 2;
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    QByteArray countTooLarge = bytes;
    // The element count follows the four length bytes, high byte first. 1501 is 0x000005DD, and
    // with 0x7F in front it claims 2130707933 elements.
    countTooLarge[pathLength + 4] = char(0x7f);
    QByteArray lengthPastTheEnd = bytes;
    // Here the length's own high byte changes, so the record claims over two thousand million
    // bytes.
    lengthPastTheEnd[pathLength] = char(0x7f);
    QByteArray otherTag = bytes;
    otherTag[0] = 'X';
    // Half of the bytes ends within the path, as its record takes up nearly the whole picture, and
    // 20 is short of the 32-byte header.
    const Case cases[] = {
        {"cut inside the path", bytes.left(bytes.size() / 2)},
        {"cut inside the header", bytes.left(20)},
        {"a record longer than the bytes", lengthPastTheEnd},
        {"a path claiming more elements than it holds", countTooLarge},
        {"not a picture's tag", otherTag},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPicture damaged;
        damaged.setData(c.bytes.constData(), uint(c.bytes.size()));
        EXPECT_FALSE(pictureDrawingCost(damaged).has_value());
    }
    // A picture never drawn into has no bytes, not even a header. The "nothing" case above was
    // recorded, so it has a count.
    EXPECT_FALSE(pictureDrawingCost(QPicture()).has_value());
}

} // namespace
} // namespace velloran
