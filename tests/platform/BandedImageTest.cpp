#include "platform/BandedImage.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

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

TEST(BandedImage, drawsThePictureAPlainImageDraws)
{
    // A few calls are drawn on the painter's thread; many go to the band threads in batches.
    for (const int shapes : {12, 1200}) {
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA64_Premultiplied}) {
            SCOPED_TRACE(testing::Message() << shapes << " shapes, format " << int(format));
            QImage plain(620, 480, format);
            plain.fill(Qt::transparent);
            bandedTestScene(plain, shapes);

            for (const int threads : {1, 4}) {
                SCOPED_TRACE(testing::Message() << threads << " threads");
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

} // namespace
} // namespace velloran
