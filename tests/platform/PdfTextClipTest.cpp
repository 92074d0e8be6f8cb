// A placed PDF page's text that clips what is painted after it, and text filled with a pattern or a
// gradient (which poppler paints as such a clip), shows the paint through its glyphs only: the
// counter of an "O" stays paper, its ring is painted, and so is nothing around it.
#include "platform/PdfImageRep.h"

#include "support/HandWrittenPdf.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

namespace velloran {
namespace {

// Helvetica at 80 points, whatever installed face stands in for it: an "O" from 10 points in on a
// baseline 20 points up a 100 x 100 page covers about x 13-69, y 21-79 of the drawn image.
constexpr char kBigO[] = "BT /F1 80 Tf 10 20 Td (O) Tj ET";

// The page, width x 100 points, drawn and turned back upright when its dictionary turns it.
QImage drawnPage(const QByteArray &content, int width, int turned)
{
    const QByteArray tile = "1 0 0 rg 0 0 4 4 re f";
    const std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::handWrittenPdf(
        {content}, width, 100, "<< /Font << /F1 5 0 R >> /Pattern << /Tiles 6 0 R /Ramp 7 0 R >> >>",
        {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 /Resources << >> /Length "
             + QByteArray::number(tile.size()) + " >>\nstream\n" + tile + "\nendstream",
         "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Extend [true true]"
         " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0.6 0 0] /N 1 >> >> >>"},
        turned ? "/Rotate " + QByteArray::number(turned) : QByteArray()));
    if (!rep)
        return {};
    const bool across = turned % 180 != 0;
    QImage image(across ? 100 : width, across ? width : 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    rep->drawPage(painter, 0);
    painter.end();
    return turned ? image.transformed(QTransform().rotate(-turned)) : image;
}

TEST(PdfTextClip, OnlyTheGlyphsShowWhatTheirClipLetsThrough)
{
    struct Case {
        const char *what;
        QByteArray content;
        int width = 100;
        int turned = 0;
    };
    const Case cases[] = {
        {"filled with a tiling pattern", QByteArray("/Pattern cs /Tiles scn ") + kBigO},
        {"filled with an axial gradient", QByteArray("/Pattern cs /Ramp scn ") + kBigO},
        {"clipping a rectangle painted after it", QByteArray("q BT 7 Tr /F1 80 Tf 10 20 Td (O) Tj ET 1 0 0 rg 0 0 100 100 re f Q")},
        // Poppler paints the pattern up to twice the text's size around it, past the page above
        // but not across all of a wider one: the areas must be found where the painter output
        // draws the page, turned.
        {"filled with a tiling pattern on a wide page", QByteArray("/Pattern cs /Tiles scn ") + kBigO, 300},
        {"filled with a tiling pattern on a wide page turned a quarter", QByteArray("/Pattern cs /Tiles scn ") + kBigO, 300, 90},
    };
    for (const Case &tried : cases) {
        SCOPED_TRACE(tried.what);
        const QImage image = drawnPage(tried.content, tried.width, tried.turned);
        ASSERT_EQ(image.size(), QSize(tried.width, 100));
        // The counter and the page's corners, all inside the box poppler paints the pattern over,
        // and on the wide page, paper inside that box and beyond it.
        QList<QPoint> papers{QPoint(41, 50), QPoint(3, 3), QPoint(96, 96), QPoint(90, 50)};
        if (tried.width > 100)
            papers << QPoint(150, 50) << QPoint(150, 5) << QPoint(280, 50);
        for (const QPoint paper : papers)
            EXPECT_EQ(qAlpha(image.pixel(paper)), 0) << paper.x() << ", " << paper.y();
        // Down the middle of the "O": its ring above and below the counter, red.
        int painted = 0;
        for (int y = 15; y < 90; ++y) {
            const QColor seen = image.pixelColor(41, y);
            if (seen.alpha() == 255 && seen.red() > 140 && seen.green() < 20 && seen.blue() < 20)
                ++painted;
        }
        EXPECT_GE(painted, 8);
    }
}

// The glyphs' clip is rasterised at the resolution the page is drawn at, not one pixel a point
// blown up: at four pixels a point the ring's edges are as sharp as its vectors' (one or two
// pixels of anti-aliasing each, where a raster of one pixel a point smears each over four), and
// drawn at one pixel a point again the page is as it was.
TEST(PdfTextClip, TheClipIsRasterisedAtTheResolutionThePageIsDrawnAt)
{
    const std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::handWrittenPdf(
        {"q BT 7 Tr /F1 80 Tf 10 20 Td (O) Tj ET 1 0 0 rg 0 0 100 100 re f Q"}, 100, 100, "<< /Font << /F1 5 0 R >> >>",
        {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}));
    ASSERT_TRUE(rep);
    const auto drawnAt = [&rep](int scale) {
        QImage image(100 * scale, 100 * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        rep->drawPage(painter, 0);
        painter.end();
        return image;
    };
    // Across the middle of the "O": its outer and inner edges on either side of the counter (12
    // pixels when the raster of one pixel a point was drawn four times as large).
    const auto edgePixels = [](const QImage &image, int row) {
        int partial = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, row));
            partial += alpha > 24 && alpha < 232;
        }
        return partial;
    };
    const QImage fine = drawnAt(4);
    int painted = 0;
    for (int x = 0; x < fine.width(); ++x)
        painted += qAlpha(fine.pixel(x, 200)) == 255;
    ASSERT_GE(painted, 40) << "the ring is painted";
    EXPECT_LE(edgePixels(fine, 200), 6);
    const QImage coarse = drawnAt(1);
    EXPECT_LE(edgePixels(coarse, 50), 8);
    EXPECT_EQ(qAlpha(coarse.pixel(41, 50)), 0);
}

} // namespace
} // namespace velloran
