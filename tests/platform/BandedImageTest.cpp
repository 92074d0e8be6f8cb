#include "platform/BandedImage.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velloran {
namespace {

constexpr int kBandedTestColumns = 40;

// A drawing that uses every kind of call the painter can make through a graphics context:
// curved fills and strokes, dashes, rectangles, images, clips kept and put back, turned and
// scaled transforms, alpha with a blend mode, shadows, a transparency layer, a textured brush,
// text and the painter calls that are drawn at once. Shapes overlap and cross any band boundary.
void bandedTestScene(QImage &target, int shapes)
{
    GraphicsContext context(target, 1.5);
    context.setFillColor({1, 1, 1, 1});
    context.fillRect({0, 0, 1000, 1000});
    QImage tile(7, 5, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixelColor(x, y, QColor::fromHsv((x * 50 + y * 20) % 360, 200, 220, 120 + 20 * y));
    }
    for (int i = 0; i < shapes; ++i) {
        const double x = 4 + (i % kBandedTestColumns) * 9.3;
        const double y = 4 + (i / kBandedTestColumns) * 8.7;
        context.saveGraphicsState();
        if (i % 19 == 0) {
            context.translate(x + 6, y + 6);
            context.rotateByDegrees(i % 90);
            context.translate(-x - 6, -y - 6);
        }
        if (i % 11 == 0) {
            context.setAlpha(0.6);
            context.setBlendMode(BlendMode::Multiply);
        }
        if (i % 13 == 0)
            context.setShadow({{2, 3}, 2.5, {0, 0, 0.3, 0.5}});
        if (i % 17 == 0)
            context.clipToPath(BezierPath::withOval({x - 2, y - 2, 10, 9}));
        BezierPath shape = i % 3 == 0 ? BezierPath::withRect({x, y, 11, 7}) : BezierPath::withOval({x, y, 12, 12});
        if (i % 3 == 2) {
            shape = BezierPath();
            shape.moveTo({x, y + 9});
            shape.curveTo({x + 14, y + 2}, {x + 3, y - 6}, {x + 9, y + 16});
        }
        shape.setLineWidth(0.5 + (i % 4));
        if (i % 7 == 0)
            shape.setLineDash({2, 1.5}, 0.5);
        context.setFillColor({(i % 5) / 5.0, (i % 7) / 7.0, (i % 3) / 3.0, 1});
        context.setStrokeColor({0, (i % 4) / 4.0, 0.5, 0.9});
        context.fillPath(shape);
        context.strokePath(shape);
        if (i % 23 == 0)
            context.drawImage(tile, {x, y, 14, 10});
        if (i % 29 == 0)
            context.fillRect({x + 1.25, y + 0.5, 3.3, 2.7});
        if (i % 31 == 0) {
            context.drawWithPainter({x, y, 30, 20}, [&tile, x, y](QPainter &painter) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QBrush(tile));
                painter.drawRect(QRectF(x, y, 30, 20));
            });
        }
        context.restoreGraphicsState();
    }
    context.beginTransparencyLayer();
    context.setFillColor({0.9, 0.2, 0.1, 0.7});
    context.fillPath(BezierPath::withOval({30, 20, 120, 80}));
    context.endTransparencyLayer();
    context.drawWithPainter({10, 10, 200, 60}, [](QPainter &painter) {
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        painter.setPen(Qt::darkBlue);
        painter.drawText(QPointF(20, 40), QStringLiteral("Bands of rows"));
        painter.drawEllipse(QRectF(150, 20, 30, 20));
        painter.drawLine(QLineF(10, 10, 200, 55));
    });
    // Drawn after the text, so recording goes on after drawing at once.
    context.setStrokeColor({0.1, 0.6, 0.1, 1});
    BezierPath last = BezierPath::withOval({5, 5, 300, 200});
    last.setLineWidth(3);
    context.strokePath(last);
    context.finish();
}

// The glyph runs of a short text in DejaVu Sans at the size, laid out as the text layout does.
QList<QGlyphRun> bandedTestRuns(const QString &text, double size, QFont::HintingPreference hinting)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    font.setHintingPreference(hinting);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

int bandedWrongPixels(const QImage &expected, const QImage &drawn)
{
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            wrong += expected.pixelColor(x, y) != drawn.pixelColor(x, y) ? 1 : 0;
    }
    return wrong;
}

// Labels among shapes, as drawings have them: text of several sizes, hintings and turns (a
// text of another script falls back to another font), under clips kept for several shapes and
// replaced, with fills inside a clip drawn without antialiasing as a gradient's bands are.
void bandedTextScene(QImage &target, int labels)
{
    GraphicsContext context(target, 1.25);
    context.setFillColor({1, 1, 1, 1});
    context.fillRect({0, 0, 1000, 1000});
    const QList<QGlyphRun> runs[] = {
        bandedTestRuns(QStringLiteral("valve 12"), 9, QFont::PreferNoHinting),
        bandedTestRuns(QStringLiteral("Rack B-7"), 14, QFont::PreferDefaultHinting),
        bandedTestRuns(QStringLiteral("\u03a9 \u05d0\u05d1 \u4e2d"), 11, QFont::PreferNoHinting),
        bandedTestRuns(QStringLiteral("exit"), 60, QFont::PreferNoHinting),
    };
    for (int i = 0; i < labels; ++i) {
        const double x = 3 + (i % 23) * 21.0;
        const double y = 12 + (i / 23) * 15.0;
        context.saveGraphicsState();
        if (i % 9 == 0)
            context.clipToPath(BezierPath::withOval({x - 6, y - 14, 40, 22}));
        if (i % 6 == 0) {
            // A band fill: the outline clips, the bands draw unsmoothed.
            context.saveGraphicsState();
            context.clipToPath(i % 12 == 0 ? BezierPath::withRect({x + 0.4, y - 10.6, 30, 13.2})
                                           : BezierPath::withOval({x, y - 10, 30, 13}));
            context.setShouldAntialias(i % 12 != 0);
            for (int band = 0; band < 6; ++band) {
                context.setFillColor({band / 6.0, 0.5, 1 - band / 6.0, 1});
                context.fillPath(BezierPath::withRect({x + band * 5.0, y - 10, 5, 13}));
            }
            context.restoreGraphicsState();
        }
        BezierPath box = BezierPath::withRect({x - 1, y - 9, 18, 11});
        box.setLineWidth(1);
        context.setFillColor({(i % 5) / 5.0, (i % 3) / 3.0, 0.7, 0.8});
        context.setStrokeColor({0, 0, (i % 4) / 4.0, 1});
        context.fillPath(box);
        context.strokePath(box);
        if (i % 17 == 0) {
            context.translate(x, y);
            context.rotateByDegrees(-20);
            context.translate(-x, -y);
        }
        context.setFillColor({0.1, (i % 7) / 7.0, 0.2, 1});
        for (const QGlyphRun &run : runs[i % 41 == 40 ? 3 : i % 3])
            context.drawGlyphRun(run, {x, y});
        context.restoreGraphicsState();
    }
    context.finish();
}

TEST(BandedImage, drawsTextAmongShapesAsAPlainImageDoes)
{
    // Few labels are drawn on the painter's thread; many go to the band threads with the shapes.
    for (const int labels : {10, 900}) {
        SCOPED_TRACE(testing::Message() << labels << " labels");
        QImage plain(500, 620, QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::transparent);
        bandedTextScene(plain, labels);
        for (const int threads : {0, 1, 4}) {
            SCOPED_TRACE(testing::Message() << threads << " threads (0: as many as processors)");
            QImage cleared(plain.size(), plain.format());
            cleared.fill(Qt::transparent);
            BandedImage banded(std::move(cleared), threads);
            bandedTextScene(banded, labels);
            EXPECT_EQ(bandedWrongPixels(plain, banded), 0);
        }
    }
}

// A glyph run is recorded with the shapes before it: it neither draws them at once, which would
// leave the band threads batches too small to share, nor itself.
TEST(BandedImage, recordsGlyphRunsWithTheShapes)
{
    QImage cleared(200, 100, QImage::Format_ARGB32_Premultiplied);
    cleared.fill(Qt::transparent);
    BandedImage banded(std::move(cleared), 4);
    const QImage::Format format = banded.format();
    const auto drawnSoFar = [&banded, format] {
        // The pixels as they are while the painter is still at work.
        return QImage(banded.constBits(), banded.width(), banded.height(), banded.bytesPerLine(), format).copy();
    };
    {
        GraphicsContext context(banded, 1);
        context.setFillColor({1, 0, 0, 1});
        context.fillPath(BezierPath::withRect({10, 10, 40, 40}));
        context.setFillColor({0, 0, 0, 1});
        for (const QGlyphRun &run : bandedTestRuns(QStringLiteral("Text"), 24, QFont::PreferNoHinting))
            context.drawGlyphRun(run, {60, 40});
        const QImage during = drawnSoFar();
        EXPECT_EQ(during.pixelColor(30, 30).alpha(), 0);
        int inked = 0;
        for (int y = 0; y < during.height(); ++y) {
            for (int x = 60; x < during.width(); ++x)
                inked += during.pixelColor(x, y).alpha() != 0 ? 1 : 0;
        }
        EXPECT_EQ(inked, 0);
        context.finish();
    }
    EXPECT_EQ(banded.pixelColor(30, 30), QColor(Qt::red));
    int inked = 0;
    for (int y = 0; y < banded.height(); ++y) {
        for (int x = 60; x < banded.width(); ++x)
            inked += banded.pixelColor(x, y).alpha() != 0 ? 1 : 0;
    }
    EXPECT_GT(inked, 50);
}

TEST(BandedImage, drawsThePictureAPlainImageDraws)
{
    // A few calls are drawn on the painter's thread; many go to the band threads in batches.
    for (const int shapes : {12, 1200}) {
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA64_Premultiplied}) {
            SCOPED_TRACE(testing::Message() << shapes << " shapes, format " << int(format));
            QImage plain(620, 480, format);
            plain.fill(Qt::transparent);
            bandedTestScene(plain, shapes);

            for (const int threads : {0, 1, 4}) {
                SCOPED_TRACE(testing::Message() << threads << " threads (0: as many as processors)");
                QImage cleared(620, 480, format);
                cleared.fill(Qt::transparent);
                BandedImage banded(std::move(cleared), threads);
                bandedTestScene(banded, shapes);
                const QImage drawn(banded);
                ASSERT_EQ(drawn.size(), plain.size());
                int wrong = 0;
                for (int y = 0; y < plain.height(); ++y) {
                    for (int x = 0; x < plain.width(); ++x)
                        wrong += plain.pixelColor(x, y) != drawn.pixelColor(x, y) ? 1 : 0;
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

// Straight segments of pens at and below a device pixel and wider, with caps, antialiasing on
// and off, transforms that scale, shear or turn, segments of a fraction of a pixel and of none,
// and segments across the bands' edges. Each segment may end with a move that draws nothing, which
// makes it a path of three elements rather than a lone segment.
void bandedTestSegments(QImage &target, bool trailingMoves)
{
    QPainter painter(&target);
    const QTransform transforms[] = {QTransform(),
                                     QTransform::fromTranslate(0.3, 0.7),
                                     QTransform::fromScale(0.8, 0.8),
                                     QTransform::fromScale(0.5, 1.25),
                                     QTransform().shear(0.2, 0),
                                     QTransform().rotate(30)};
    const double widths[] = {0, 0.5, 1, 1.5};
    const Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};
    for (int i = 0; i < 1800; ++i) {
        painter.setTransform(transforms[i % 6]);
        painter.setRenderHint(QPainter::Antialiasing, i % 7 != 0);
        QPen pen(QColor::fromRgb(40 + i % 200, 90, 200 - i % 150, 120 + i % 130), widths[i / 6 % 4], Qt::SolidLine,
                 caps[i / 24 % 3]);
        pen.setCosmetic(i % 11 == 0);
        painter.setPen(pen);
        painter.setBrush(i % 13 == 0 ? QBrush(Qt::red) : QBrush());
        const double x = 5 + (i * 37 % 590) + (i % 5) * 0.25;
        const double y = 5 + (i * 53 % 450) + (i % 3) * 0.4;
        double dx = std::cos(i * 0.7) * (10 + i % 300);
        double dy = std::sin(i * 0.7) * (10 + i % 300);
        if (i % 17 == 0) {
            dx = dy = 0;
        } else if (i % 19 == 0) {
            dx = 0.3;
            dy = 0.1;
        } else if (i % 23 == 0) {
            dy = 0;
        } else if (i % 29 == 0) {
            dx = 0;
        }
        QPainterPath segment;
        segment.moveTo(x, y);
        segment.lineTo(x + dx, y + dy);
        if (trailingMoves)
            segment.moveTo(x + dx, y + dy);
        painter.drawPath(segment);
    }
}

int bandedPixelsApart(const QImage &one, const QImage &other)
{
    int apart = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            apart += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    }
    return apart;
}

TEST(BandedImage, drawsLoneStraightSegmentsAsTheSamePathsOfMoreElements)
{
    const auto drawn = [](int threads, bool trailingMoves) {
        QImage cleared(620, 480, QImage::Format_ARGB32_Premultiplied);
        cleared.fill(Qt::transparent);
        if (threads < 0) {
            bandedTestSegments(cleared, trailingMoves);
            return cleared;
        }
        BandedImage banded(std::move(cleared), threads);
        bandedTestSegments(banded, trailingMoves);
        return QImage(banded).copy();
    };
    // On a plain image the move at the end draws nothing; in one band, as a plain image draws.
    const QImage plain = drawn(-1, false);
    ASSERT_EQ(bandedPixelsApart(plain, drawn(-1, true)), 0);
    EXPECT_EQ(bandedPixelsApart(plain, drawn(1, false)), 0);
    for (const int threads : {0, 4}) {
        SCOPED_TRACE(testing::Message() << threads << " threads (0: as many as processors)");
        EXPECT_EQ(bandedPixelsApart(drawn(threads, true), drawn(threads, false)), 0);
    }
}

// The band threads draw the very paths the painter was given, shared, not copies made while
// recording: a path the caller changes, or asks its bounds of, once it was drawn still draws as it
// was when it was drawn.
TEST(BandedImage, drawsAPathAsItWasWhenDrawnThoughTheCallerChangesItLater)
{
    const auto scene = [](QImage &target) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(target.rect(), Qt::white);
        QPainterPath path;
        for (int i = 0; i < 3000; ++i) {
            const double x = 5 + (i % 60) * 10.1;
            const double y = 5 + (i / 60) * 9.3;
            if (i % 8 == 0)
                path = QPainterPath(QPointF(x, y));
            // The path drawn last grows in place, and its bounds are asked anew.
            path.cubicTo(x + 9, y - 4, x - 3, y + 11, x + 7, y + 6);
            (void)path.boundingRect();
            painter.setPen(QPen(QColor::fromHsv(i % 360, 200, 200), 1 + i % 3));
            painter.setBrush(QColor::fromHsv((i * 7) % 360, 120, 230, 160));
            painter.drawPath(path);
            (void)path.controlPointRect();
        }
    };
    QImage plain(620, 480, QImage::Format_ARGB32_Premultiplied);
    scene(plain);
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        BandedImage banded(QImage(620, 480, QImage::Format_ARGB32_Premultiplied), threads);
        scene(banded);
        const QImage drawn(banded);
        int wrong = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x)
                wrong += plain.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Transparency layers as drawings have them: faded shapes whose stroke lies over their fill, a
// layer in a layer, clips inside and outside, a dashed stroke, a blend mode, drawing that is not
// recorded (text and an ellipse at once, Plus Darker, which reads the pixels), and shadows cast
// by a layer, across band boundaries and the image's edge.
void bandedLayerScene(QImage &target, int shapes)
{
    GraphicsContext context(target, 1.25);
    context.setFillColor({1, 1, 1, 1});
    context.fillRect({0, 0, 1000, 1000});
    for (int i = 0; i < shapes; ++i) {
        const double x = -6 + (i % 24) * 21.3;
        const double y = -4 + (i / 24) * 19.1;
        context.saveGraphicsState();
        if (i % 5 == 0)
            context.clipToRect({x - 3, y + 2, 30, 12});
        if (i % 7 == 0)
            context.setShadow({{2, 3}, 1.5 + i % 3, {0.1, 0, 0.3, 0.6}});
        context.setAlpha(0.35 + (i % 6) * 0.1);
        context.beginTransparencyLayer();
        BezierPath shape = i % 2 == 0 ? BezierPath::withOval({x, y, 24, 17}) : BezierPath::withRect({x, y, 22, 15});
        shape.setLineWidth(1 + i % 5);
        if (i % 9 == 0)
            shape.setLineDash({3, 2}, 1);
        context.setFillColor({(i % 5) / 5.0, 0.3, (i % 3) / 3.0, 1});
        context.setStrokeColor({0.1, (i % 4) / 4.0, 0.6, 1});
        context.fillPath(shape);
        context.strokePath(shape);
        if (i % 4 == 0) {
            // A layer in the layer, clipped and in a blend mode.
            context.saveGraphicsState();
            context.clipToPath(BezierPath::withOval({x + 4, y + 2, 14, 14}));
            context.setBlendMode(BlendMode::Multiply);
            context.setAlpha(0.7);
            context.beginTransparencyLayer();
            context.setFillColor({0.9, 0.8, 0.1, 1});
            context.fillRect({x, y, 20, 20});
            context.endTransparencyLayer();
            context.restoreGraphicsState();
        }
        if (i % 11 == 0) {
            context.drawWithPainter({x, y, 24, 18}, [x, y](QPainter &painter) {
                painter.setPen(Qt::darkRed);
                painter.drawEllipse(QRectF(x + 2, y + 3, 15, 9));
            });
        }
        if (i % 13 == 0) {
            context.setBlendMode(BlendMode::PlusDarker);
            context.setFillColor({0.2, 0.9, 0.4, 1});
            context.fillPath(BezierPath::withOval({x + 6, y + 4, 12, 10}));
        }
        context.endTransparencyLayer();
        context.restoreGraphicsState();
    }
    context.finish();
}

TEST(BandedImage, drawsTransparencyLayersAsAPlainImageDoes)
{
    for (const int shapes : {14, 480}) {
        SCOPED_TRACE(testing::Message() << shapes << " faded shapes");
        QImage plain(640, 460, QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::transparent);
        bandedLayerScene(plain, shapes);
        for (const int threads : {0, 1, 4}) {
            SCOPED_TRACE(testing::Message() << threads << " threads (0: as many as processors)");
            QImage cleared(640, 460, QImage::Format_ARGB32_Premultiplied);
            cleared.fill(Qt::transparent);
            BandedImage banded(std::move(cleared), threads);
            bandedLayerScene(banded, shapes);
            EXPECT_EQ(bandedWrongPixels(plain, banded), 0);
        }
    }
}

// Shapes from `from` to `to` of a row of stroked ovals over a painter kept open, one graphics
// context a call, as the canvas draws a piece of its picture a turn at a time.
void bandedOvals(QPainter &painter, int from, int to)
{
    GraphicsContext context(painter);
    for (int i = from; i < to; ++i) {
        BezierPath oval = BezierPath::withOval({5 + (i % 60) * 9.5, 5 + (i / 60) * 11.0, 17, 13});
        oval.setLineWidth(0.5 + (i % 5) * 0.7);
        context.setFillColor({(i % 7) / 7.0, 0.4, (i % 3) / 3.0, 0.6});
        context.setStrokeColor({0.1, (i % 4) / 4.0, 0.3, 1});
        context.fillPath(oval);
        context.strokePath(oval);
    }
    context.finish();
}

// A painter kept open over several turns, its drawing handed to the band threads at the end of
// each while they are idle, and the last few calls handed on too, paints what a plain image's
// painter paints; what it forgets before its end is never drawn; the painter on either image
// paints raster pixels.
TEST(BandedImage, drawingHandedOnTurnByTurnIsThePictureAPlainImageDraws)
{
    constexpr int kOvals = 2400;
    // Fewer than a batch's worth, spread over the band threads all the same.
    constexpr int kLastOvals = 40;
    QImage plain(600, 480, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::transparent);
    {
        QPainter painter(&plain);
        EXPECT_TRUE(paintsRasterPixels(painter));
        bandedOvals(painter, 0, kOvals + kLastOvals);
    }
    QImage cleared(600, 480, QImage::Format_ARGB32_Premultiplied);
    cleared.fill(Qt::transparent);
    BandedImage banded(cleared, 4);
    int handedOn = 0;
    {
        QPainter painter(&banded);
        EXPECT_TRUE(paintsRasterPixels(painter));
        for (int from = 0; from < kOvals; from += 300) {
            bandedOvals(painter, from, from + 300);
            handedOn += banded.handOnIfIdle() ? 1 : 0;
            (void)banded.waitForBandThreads(from % 600 == 0 ? 0 : -1);
        }
        (void)banded.handOnIfIdle(true);
        EXPECT_TRUE(banded.waitForBandThreads(-1));
        bandedOvals(painter, kOvals, kOvals + kLastOvals);
        EXPECT_FALSE(banded.handOnIfIdle()) << "a few calls wait for more";
        EXPECT_TRUE(banded.handOnIfIdle(true)) << "unless no more come";
    }
    EXPECT_GT(handedOn, 0) << "turns handed their drawing on";
    EXPECT_EQ(bandedWrongPixels(plain, banded), 0);

    QImage empty(600, 480, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    BandedImage dropped(empty, 4);
    {
        QPainter painter(&dropped);
        bandedOvals(painter, 0, 200);
        dropped.dropRecorded();
    }
    EXPECT_EQ(bandedWrongPixels(empty, dropped), 0) << "what was forgot is not drawn";
}

// The picture it was given is painted in place, and a copy somebody else holds is not.
TEST(BandedImage, paintsItsOwnPixelsOnly)
{
    QImage original(40, 30, QImage::Format_ARGB32_Premultiplied);
    original.fill(Qt::transparent);
    const QImage kept = original;
    BandedImage banded(original, 2);
    {
        QPainter painter(&banded);
        painter.fillRect(QRectF(5, 5, 10, 10), Qt::red);
    }
    EXPECT_EQ(banded.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(kept.pixelColor(8, 8).alpha(), 0);
    EXPECT_EQ(banded.pixelColor(20, 20).alpha(), 0);
}

// Memory that runs out while the bands draw (a band's copy of a path of millions of points under
// an address-space cap) marks the picture failed rather than ending the program: run in a
// process of its own, which must end by itself, with the failure told.
void drawUnderAnAddressSpaceCap()
{
    QImage cleared(3000, 3000, QImage::Format_ARGB32_Premultiplied);
    cleared.fill(Qt::transparent);
    BandedImage banded(std::move(cleared), 4);
    {
        // The pool's threads started, and the path made, before the cap.
        GraphicsContext warm(banded, 1);
        for (int i = 0; i < 4000; ++i)
            warm.fillRect({double(i % 60) * 50, double(i / 60) * 40, 30, 30});
        warm.finish();
    }
    QPainterPath path;
    for (int i = 0; i < 3'000'000; ++i)
        path.lineTo(double(i % 3000), double((i * 7) % 3000));
    long pages = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t cap = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(24) << 20);
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
    {
        QPainter painter(&banded);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawPath(path);
        painter.end();
    }
    std::exit(banded.drawingFailed() ? 3 : 0);
}

TEST(BandedImageDeathTest, aBandThatRunsOutOfMemoryFailsThePictureNotTheProgram)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space cap";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(drawUnderAnAddressSpaceCap(), testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace velloran
