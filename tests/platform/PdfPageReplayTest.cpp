// A placed PDF page, drawn by the worker and replayed from its recorded picture, lands a point a
// point whatever the resolution the device says it has: a page drawn into pictures claiming 72,
// 300 and 1200 dots an inch puts its box on the same pixels as one at the screen's resolution.
#include "platform/PdfImageRep.h"

#include "support/HandWrittenPdf.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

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

} // namespace
} // namespace velloran
