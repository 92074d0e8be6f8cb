// A placed PDF page, drawn by the worker and replayed from its recorded picture, lands a point a
// point whatever the resolution the device says it has: a page drawn into pictures claiming 72,
// 300 and 1200 dots an inch puts its box on the same pixels as one at the screen's resolution.
#include "platform/BandedImage.h"
#include "platform/PdfImageRep.h"

#include "support/HandWrittenPdf.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <string>

namespace velloran {
namespace {

TEST(PdfPageReplay, aPageKeepsItsSizeAndPlaceAtEveryDeviceResolution)
{
    // A 200 x 100 page with a red 100 x 30 box 20 in from its left and 10 up from its bottom.
    const std::shared_ptr<const PdfImageRep> rep =
        PdfImageRep::imageRepWithData(test::handWrittenPdf({"1 0 0 rg 20 10 100 30 re f"}, 200, 100));
    ASSERT_TRUE(rep);
    const QImage screen(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (const int dpi : {0, 72, 300, 1200}) {
        SCOPED_TRACE(dpi == 0 ? std::string("the screen's resolution") : std::to_string(dpi) + " dpi");
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const int dotsPerMeter = dpi == 0 ? screen.dotsPerMeterX() : int(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        QPainter painter(&image);
        rep->drawPage(painter, 0);
        painter.end();
        EXPECT_EQ(test::inkBounds(image), QRect(20, 60, 100, 30));
    }
}

TEST(PdfPageReplay, anImageFinerThanThePixelsItCoversIsAveragedNotPicked)
{
    // A 400 x 4 grey image of one-pixel black and white columns laid on 100 x 100 points: each
    // pixel of a page drawn at a pixel a point covers about four columns, and comes out their
    // grey (poppler's rasteriser averages blocks of three and four columns: 85, 127 or 170).
    // Sampled, not averaged, the columns alias to black, white or stripes.
    QByteArray columns;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 400; ++column)
            columns += column % 2 ? "FF" : "00";
    const QByteArray content = "q 100 0 0 100 50 0 cm BI /W 400 /H 4 /BPC 8 /CS /G /F /AHx ID " + columns + "> EI Q";
    const std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::handWrittenPdf({content}, 200, 100));
    ASSERT_TRUE(rep);
    // A plain image at three resolutions, and an image drawn in bands as exports and the canvas draw.
    for (const double scale : {1.0, 0.5, 2.0, 0.0}) {
        SCOPED_TRACE(scale == 0 ? std::string("in bands") : std::to_string(scale));
        QImage page;
        if (scale > 0) {
            page = rep->imageOfPage(0, scale);
        } else {
            QImage pixels(200, 100, QImage::Format_ARGB32_Premultiplied);
            pixels.fill(Qt::transparent);
            BandedImage banded(pixels, 2);
            {
                QPainter painter(&banded);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                rep->drawPage(painter, 0);
            }
            page = banded;
        }
        ASSERT_FALSE(page.isNull());
        int pure = 0;
        int pixels = 0;
        double greys = 0;
        const double ppp = scale > 0 ? scale : 1.0;
        const int inset = int(std::ceil(2 * ppp));
        for (int y = inset; y < int(100 * ppp) - inset; ++y) {
            for (int x = int(50 * ppp) + inset; x < int(150 * ppp) - inset; ++x) {
                const QRgb pixel = page.pixel(x, y);
                ASSERT_EQ(qAlpha(pixel), 255);
                pure += qGray(pixel) < 60 || qGray(pixel) > 195;
                greys += qGray(pixel);
                ++pixels;
            }
        }
        // Drawn at two pixels a point, a block of one column in 201 is the rasteriser's too.
        EXPECT_LT(pure, pixels / 50) << pure << " of " << pixels << " black or white";
        EXPECT_NEAR(greys / pixels, 127, 12);
    }
    // Written as vectors, the image keeps all its pixels for the reader's own scaling.
    QBuffer written;
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    {
        QPdfWriter writer(&written);
        writer.setResolution(72);
        QPainter painter(&writer);
        rep->drawPage(painter, 0);
    }
    EXPECT_TRUE(written.data().contains("/Width 400")) << "the image written at its own size";
}

} // namespace
} // namespace velloran
