// Two linked areas drawn after a reflow, checked by pixels: each box shows its share of the
// text, and the link shows only while it is selected.
#include "text/links/CLVTextLinkPath.h"

#include "model/graphic/DrawsForScreen.h"
#include "platform/GraphicsContext.h"
#include "text/TextDrawingFixtures.h"
#include "text/TextLinkFixtures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// QRect's bottom() and right() are the last pixels inside, hence the <= in both loops. The region
// is cut to the image first, so a box hanging over the edge reads no pixel outside it, and an
// empty box, whose right() lies before its left(), counts 0.
int inkedPixelsOf(const QImage &image, const QRect &region)
{
    int count = 0;
    for (int y = std::max(0, region.top()); y <= std::min(image.height() - 1, region.bottom()); ++y) {
        for (int x = std::max(0, region.left()); x <= std::min(image.width() - 1, region.right()); ++x)
            count += qAlpha(image.pixel(x, y)) > 100;
    }
    return count;
}

// int() cuts fractions toward zero. A box of 100 by 20 at (20, 20) covers pixels 20 to 119 across
// and 20 to 39 down.
QRect pixelBoxOf(const Rect &box)
{
    return QRect(int(box.origin.x), int(box.origin.y), int(box.size.width), int(box.size.height));
}

struct ScreenDrawing : DrawsForScreenScope {
    ScreenDrawing() : DrawsForScreenScope(true) {}
};

TEST(TextLinkDrawing, twoLinkedAreasShowTheirSharesAndTheLinkOnlyWhenSelected)
{
    // Lives until the test ends, so the areas and both drawings of the link fall under the same
    // scope.
    ScreenDrawing screen;
    test::LinkedTextDrawing drawing;
    test::FakeTextDrawingView view;
    test::FakeDocumentController controller(&drawing.document, &view);
    const auto first = drawing.addArea(QString(), {{20, 20}, {100, 20}});
    const auto second = drawing.addArea(QString(), {{20, 120}, {160, 60}});
    first->setCLVContents(test::dejaVuText(QStringLiteral("alpha beta gamma"), 12, Color::srgb(1, 0, 0)));
    const auto link = drawing.link(*first, *second);
    // Runs after the link is joined, because the link is itself one of the layer's graphics and
    // must get the controller too.
    for (const auto &graphic : drawing.layer->graphics())
        graphic->copyControllerTriad(&controller, drawing.layer.get());
    first->setNeedsReflow(true);

    QImage image(240, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        // Drawing the first area reflows the marked chain before it shows anything.
        for (const auto &area : {first, second})
            area->drawWithRect({{0, 0}, {240, 220}}, nullptr, 1);
    }
    // The second area was created empty, so its word can only have come through the reflow; the
    // pixel counts below rest on that.
    ASSERT_EQ(second->clvContents(), QStringLiteral("gamma"));
    EXPECT_GT(test::countPixelsOfChannel(image, pixelBoxOf(first->hiddenBounds()), 'r'), 20);
    EXPECT_GT(test::countPixelsOfChannel(image, pixelBoxOf(second->hiddenBounds()), 'r'), 20);

    const auto drawLink = [&] {
        // A fresh transparent image for each call keeps the areas' red text out of the count, so
        // any ink found is the link's.
        QImage linkImage(240, 220, QImage::Format_ARGB32_Premultiplied);
        linkImage.fill(Qt::transparent);
        {
            GraphicsContext context(linkImage, 1);
            GraphicsContextScope scope(context);
            link->drawWithRect({{0, 0}, {240, 220}}, nullptr, 1);
        }
        return inkedPixelsOf(linkImage, linkImage.rect());
    };
    EXPECT_EQ(drawLink(), 0) << "an unselected link between unselected areas";
    link->setSelected(true);
    EXPECT_GT(drawLink(), 10);
}

} // namespace
} // namespace velloran
