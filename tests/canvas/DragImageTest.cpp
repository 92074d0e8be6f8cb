// The picture of a moved selection, built from real rectangles and checked by its pixels: the
// outline open on a side cut off far past the visible canvas with its five arrowheads, the
// faint looks at 0.55 opacity, the dashed rectangle without graphics, and the screen's pixel
// ratio.
#include "CanvasDrawTestKinds.h"

#include "canvas/drag/CanvasDragImage.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <cmath>

namespace velloran::test {
namespace {

std::shared_ptr<CLVRectangle> dragImageRectangle(const Rect &rect)
{
    auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().make());
    rectangle->bezCreateWithRect(rect);
    rectangle->setGraphicStyle(paintedRectStyle(Color::srgb(0, 0, 1), Color::srgb(0, 0, 1), 0));
    rectangle->invalidateBounds();
    return rectangle;
}

// The canvas shows (0, 0) to (400, 300); handles 3.5 wide at half size make lines 1.4 wide.
DragImageSettings dragImageTestSettings(double ratio = 1)
{
    return {.visibleRect = {{0, 0}, {400, 300}}, .halfHandleWidth = 3.5, .devicePixelRatio = ratio};
}

// The image pixel over a document point, for an image whose drawn rectangle is r.
QColor dragImagePixel(const QImage &image, const Rect &r, Point document)
{
    const double top = r.maxY() - (image.height() / image.devicePixelRatio());
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(int(std::floor((document.x - r.minX()) * ratio)), int(std::floor((document.y - top) * ratio)));
}

bool isChoppedColor(const QColor &color)
{
    const QColor chopped = toQColor(*appNamedColor(u"CLV_DocViewMove_Chopped"));
    return color.alpha() > 100 && std::abs(color.red() - chopped.red()) < 12 && std::abs(color.green() - chopped.green()) < 12
        && std::abs(color.blue() - chopped.blue()) < 12;
}

TEST(DragImage, aSelectionFarPastTheRightEdgeIsOpenOnTheRightWithFiveArrowheads)
{
    ASSERT_TRUE(appNamedColor(u"CLV_DocViewMove_Chopped"));
    const Rect full{{100, 100}, {900, 50}};
    const std::optional<CanvasDragImage> built
        = buildDragImageWithGraphics({dragImageRectangle(full)}, full, kMoveImageDashedRectangle, dragImageTestSettings());
    ASSERT_TRUE(built);
    // Cut 35 % of a screen past the visible right edge, 2 points outside the graphics elsewhere.
    const Rect r{{98, 98}, {444, 54}};
    EXPECT_EQ(built->image.width(), 446);
    EXPECT_EQ(built->image.height(), 56);
    EXPECT_EQ(built->clippedOffset, (Point{-2, 2}));
    const QImage &image = built->image;

    // The top side alternates black and white dashes.
    int black = 0;
    int white = 0;
    for (double x = 110; x < 530; x += 1) {
        const QColor c = dragImagePixel(image, r, {x + 0.5, 101.4});
        if (c.alpha() > 60 && c.lightness() < 60)
            ++black;
        else if (c.alpha() > 60 && c.lightness() > 200)
            ++white;
    }
    EXPECT_GT(black, 50);
    EXPECT_GT(white, 50);
    // The left side is drawn; the right side is not, between its arrowheads.
    for (double y : {111.0, 130.0, 139.0}) {
        EXPECT_GT(dragImagePixel(image, r, {101.4, y}).alpha(), 60) << y;
        EXPECT_EQ(dragImagePixel(image, r, {538.3, y}).alpha(), 0) << y;
    }
    // Five arrowheads in the chopped colour along the right edge, none on the left.
    int arrowheads = 0;
    bool inside = false;
    for (double y = 100; y < 150; y += 0.25) {
        const bool chopped = isChoppedColor(dragImagePixel(image, r, {515.5, y}));
        arrowheads += chopped && !inside ? 1 : 0;
        inside = chopped;
        EXPECT_FALSE(isChoppedColor(dragImagePixel(image, r, {108.5, y}))) << y;
    }
    EXPECT_EQ(arrowheads, 5);
    // "Dashed Rectangle" draws no graphics: the middle is empty.
    EXPECT_EQ(dragImagePixel(image, r, {300.5, 125.5}).alpha(), 0);
}

TEST(DragImage, theFaintLooksAreAtFiftyFivePercentAndTheFullImageOpaque)
{
    const Rect bounds{{100, 100}, {60, 40}};
    const Rect r = rectInset(bounds, -2, -2);
    const struct {
        int mode;
        int alpha;
    } looks[] = {{kMoveImageFullImage, 255}, {kMoveImageFaintImage, 140}, {kMoveImageImageAndRectangle, 140}};
    for (const auto &look : looks) {
        const std::optional<CanvasDragImage> built
            = buildDragImageWithGraphics({dragImageRectangle(bounds)}, bounds, look.mode, dragImageTestSettings());
        ASSERT_TRUE(built) << look.mode;
        const QColor middle = dragImagePixel(built->image, r, {130.5, 120.5});
        EXPECT_NEAR(middle.alpha(), look.alpha, 2) << look.mode;
        EXPECT_EQ(middle.blue(), 255) << look.mode;
        // A selection wholly in view: no arrowheads anywhere.
        for (double y = 100; y < 140; y += 1)
            EXPECT_FALSE(isChoppedColor(dragImagePixel(built->image, r, {101.5, y + 0.5}))) << look.mode;
    }
}

TEST(DragImage, aFlatSelectionStillGetsAPictureAtTheScreensPixelRatio)
{
    // A horizontal line: its height becomes 2, and the picture 2 points more on each side.
    const Rect line{{100, 100}, {80, 0}};
    const std::optional<CanvasDragImage> built
        = buildDragImageWithGraphics({dragImageRectangle(line)}, line, kMoveImageFullImage, dragImageTestSettings(2));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->image.devicePixelRatio(), 2);
    EXPECT_EQ(built->image.height(), int(std::floor((6 + kDragImagePixelAdjust) * 2 + 0.5)));
    EXPECT_EQ(built->image.width(), int(std::floor((84 + kDragImagePixelAdjust) * 2 + 0.5)));
    EXPECT_EQ(built->clippedOffset, (Point{-2, 2}));
}

TEST(DragImage, cutSidesAndTheEffectsRect)
{
    const double lw = 1.4;
    const struct {
        Rect r;
        Rect full;
        bool left, right, top, bottom;
    } cases[] = {
        {{{98, 98}, {64, 44}}, {{100, 100}, {60, 40}}, false, false, false, false},
        {{{98, 98}, {444, 54}}, {{100, 100}, {900, 50}}, false, true, false, false},
        {{{-142, 98}, {244, 54}}, {{-800, 100}, {900, 50}}, true, false, false, false},
        {{{98, -107}, {64, 500}}, {{100, -900}, {60, 2000}}, false, false, true, true},
    };
    for (const auto &c : cases) {
        const MoveImageEffectsGeometry geometry = moveImageEffectsGeometry(c.r, c.full, lw, 2);
        EXPECT_EQ(geometry.left, c.left);
        EXPECT_EQ(geometry.right, c.right);
        EXPECT_EQ(geometry.top, c.top);
        EXPECT_EQ(geometry.bottom, c.bottom);
        EXPECT_TRUE(rectsNear(geometry.effectsRect, rectInset(c.r, 3.4, 3.4), 1e-9));
    }
    // Narrower than the line: moved by half the inset only on the axis that has room.
    const MoveImageEffectsGeometry thin = moveImageEffectsGeometry({{0, 0}, {10, 1}}, {{0, 0}, {10, 1}}, lw, 2);
    EXPECT_TRUE(rectsNear(thin.effectsRect, {{1.7, 0}, {6.6, 1}}, 1e-9));
}

TEST(DragImage, choppedArrowsPointOutwardsAcrossTheirEdge)
{
    const Rect e{{0, 0}, {160, 100}};
    const BezierPath right = choppedArrowsPath(ChoppedEdge::Right, e);
    ASSERT_GE(right.elementCount(), 20);
    EXPECT_EQ(right.elementPoints(0).front(), (Point{160, 10}));
    EXPECT_EQ(right.elementPoints(1).front(), (Point{150, 5}));
    EXPECT_EQ(right.elementPoints(2).front(), (Point{150, 15}));
    const BezierPath top = choppedArrowsPath(ChoppedEdge::Top, e);
    EXPECT_EQ(top.elementPoints(0).front(), (Point{144, 0}));
    EXPECT_EQ(top.elementPoints(1).front(), (Point{136, 6.25}));
    const BezierPath bottom = choppedArrowsPath(ChoppedEdge::Bottom, e);
    EXPECT_EQ(bottom.elementPoints(0).front(), (Point{144, 100}));
    EXPECT_EQ(bottom.elementPoints(1).front(), (Point{136, 93.75}));
}

TEST(DragImage, theOutlinesDashesAreRectanglesThatRestartAfterACutSide)
{
    MoveImageEffectsGeometry geometry;
    geometry.effectsRect = {{0, 0}, {20, 10}};
    // On 6, off 4, width 2: the top side dashes [0, 6] and [10, 16], the next dash turns the
    // corner at 20 and fills it as a miter would.
    std::vector<Rect> dashes = moveImageDashRects(geometry, 2, 6, 4, 0);
    ASSERT_GE(dashes.size(), 4u);
    EXPECT_EQ(dashes[0], (Rect{{0, -1}, {6, 2}}));
    EXPECT_EQ(dashes[1], (Rect{{10, -1}, {6, 2}}));
    EXPECT_EQ(dashes[2], (Rect{{19, -1}, {2, 2}})) << "the corner";
    EXPECT_EQ(dashes[3], (Rect{{19, 0}, {2, 6}})) << "the dash from 20 to 26 goes on down the right side";
    // The white pass starts where the black dashes stop.
    const std::vector<Rect> white = moveImageDashRects(geometry, 2, 6, 4, 6);
    ASSERT_FALSE(white.empty());
    EXPECT_EQ(white[0].origin.x, 4) << "the first white dash fills the first gap";

    // With the right side cut, the bottom side starts the pattern afresh at its own start.
    geometry.right = true;
    dashes = moveImageDashRects(geometry, 2, 6, 4, 0);
    const auto onBottom = std::find_if(dashes.begin(), dashes.end(), [](const Rect &r) { return r.midY() == 10; });
    ASSERT_NE(onBottom, dashes.end());
    EXPECT_EQ(*onBottom, (Rect{{14, 9}, {6, 2}})) << "from (20, 10) leftwards";
    for (const Rect &r : dashes)
        EXPECT_FALSE(r.midX() == 20 && r.height() > 2) << "no dash on the cut side";

    EXPECT_TRUE(moveImageDashRects(geometry, 0, 6, 4, 0).empty());
    EXPECT_TRUE(moveImageDashRects(geometry, 2, 0, 0, 0).empty());
}

} // namespace
} // namespace velloran::test
