// The picture commands on a real canvas: Convert > Image renders a graphic into an image graphic
// that keeps it as its source; Convert > Vector Graphic gives the source back where the image
// shows, and converting again after an undo places it identically; Natural Size shows the
// picture a point a pixel where its bounds start, one undo.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/arrange/CanvasAlign.h"
#include "canvas/commands/CanvasConversions.h"
#include "canvas/commands/CanvasEffectConversions.h"
#include "canvas/context/CanvasContext.h"
#include "model/image/CLVImage.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran::test {
namespace {

struct PictureFixture : GestureFixture {
    void selectOnly(const std::shared_ptr<CLVGraphic> &graphic)
    {
        view->selection().clearSelection();
        view->selection().selectGraphic(graphic);
        document->undoManager().removeAllActions();
    }
    // What a conversion put in the graphic's place: the one selected graphic.
    [[nodiscard]] std::shared_ptr<CLVGraphic> only() const
    {
        const auto &selected = view->selection().selectedGraphics();
        return selected.size() == 1 ? selected.front() : nullptr;
    }
    [[nodiscard]] bool holds(const std::shared_ptr<CLVGraphic> &graphic) const
    {
        const auto &graphics = document->layers()[0]->graphics();
        return std::find(graphics.begin(), graphics.end(), graphic) != graphics.end();
    }
    bool undo()
    {
        endStep();
        return document->undoManager().undo();
    }
};

TEST(ImageConversionCommands, aGraphicBecomesItsPictureAndComesBackInPlaceEveryTime)
{
    PictureFixture fixture;
    auto rectangle = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVRectangle>());
    rectangle->bezCreateWithRect({{100, 100}, {80, 40}});
    CLVMutableGraphicStyle style(*rectangle->graphicStyle());
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0, 0, 1));
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    rectangle->invalidateBounds();
    const Rect drawn = rectangle->visibleBounds();
    const Rect shape = rectangle->hiddenBounds();

    fixture.selectOnly(rectangle);
    ASSERT_TRUE(anySelectedCanConvertToClassNamed(canvasContextOf(*fixture.view), "CLVImage"));
    convertSelectedToClassNamed(canvasContextOf(*fixture.view), "CLVImage");
    const auto image = std::dynamic_pointer_cast<CLVImage>(fixture.only());
    ASSERT_TRUE(image);
    ASSERT_FALSE(image->image().isNull());
    EXPECT_EQ(image->hiddenBounds().origin, drawn.origin);
    // Blue where the rectangle was filled.
    const QRgb inside = image->image().pixel(image->image().width() / 2, image->image().height() / 2);
    EXPECT_GT(qBlue(inside), 200);
    EXPECT_LT(qRed(inside), 40);
    ASSERT_TRUE(image->sourceGraphic());

    // Moved by (30, 10), then back to vectors: the rectangle where the picture shows, twice.
    image->moveBy(30, 10);
    image->didMoveWithVector(30, 10);
    image->invalidateBounds();
    fixture.selectOnly(image);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(allSelectedCanConvertToVectorGraphic(canvasContextOf(*fixture.view)));
        convertSelectedToVectorGraphics(canvasContextOf(*fixture.view));
        const std::shared_ptr<CLVGraphic> back = fixture.only();
        ASSERT_TRUE(dynamic_cast<CLVRectangle *>(back.get()));
        const Rect bounds = back->hiddenBounds();
        EXPECT_NEAR(bounds.origin.x, shape.origin.x + 30, 0.01);
        EXPECT_NEAR(bounds.origin.y, shape.origin.y + 10, 0.01);
        EXPECT_NEAR(bounds.size.width, shape.size.width, 0.01);
        EXPECT_NEAR(bounds.size.height, shape.size.height, 0.01);
        EXPECT_FALSE(fixture.holds(image));
        ASSERT_TRUE(fixture.undo());
        EXPECT_TRUE(fixture.holds(image));
        EXPECT_FALSE(fixture.holds(back));
        fixture.selectOnly(image);
    }
}

TEST(ImageConversionCommands, naturalSizeShowsThePictureAPointAPixelAndUndoes)
{
    PictureFixture fixture;
    QImage pixels(20, 10, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    auto image = addGraphicWithoutHistory(*fixture.document, CLVImage::imageGraphicWithImage(pixels, {0, 0}));
    image->scaleImage(AffineTransform::scaling(3, 2), {0, 0});
    image->moveBy(40, 50);
    image->invalidateBounds();
    EXPECT_EQ(image->hiddenBounds(), (Rect{40, 50, 60, 20}));
    fixture.selectOnly(image);
    makeNaturalSize(canvasContextOf(*fixture.view));
    image->invalidateBounds();
    EXPECT_EQ(image->hiddenBounds(), (Rect{40, 50, 20, 10}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Make Natural Size"));
    ASSERT_TRUE(fixture.undo());
    image->invalidateBounds();
    EXPECT_EQ(image->hiddenBounds(), (Rect{40, 50, 60, 20}));
}

} // namespace
} // namespace velloran::test
