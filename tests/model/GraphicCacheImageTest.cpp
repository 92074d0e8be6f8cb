/*
 * Follows a graphic's snapshot from building through a cached resize to its release, then covers
 * fill images, bitmap shadows and the mapping of colours to another colour space. PaintedBox
 * paints plain colours that can be recognised in the pixels and counts transforms and handle
 * draws. Shown links a box through its document and controller to a view, whose visible area
 * limits the snapshot. During a cached resize only the bounds and the stretched snapshot change;
 * postCachedResize() then applies the whole change to the geometry in one transform and drops the
 * snapshot.
 */
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CmykBitmap.h"
#include "attributes/CLVShadow.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/GraphicsContext.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <QColor>

namespace velloran {
namespace {

constexpr GraphicsColor kTopColor{1, 0, 0, 1};
constexpr GraphicsColor kBottomColor{0, 0, 1, 1};
constexpr GraphicsColor kOutlineColor{0, 1, 0, 1};

// A graphic whose geometry is a rectangle: red top half, blue bottom half, and a green band
// along its top edge while its style draws a line.
class PaintedBox : public CLVGraphic {
public:
    // With the fill on and the line off, no line width widens the drawn bounds and snapshot sizes
    // follow directly from the box.
    explicit PaintedBox(const Rect &box) : box(box)
    {
        auto style = std::make_shared<CLVMutableGraphicStyle>();
        style->setDrawsFill(true);
        style->setDrawsLine(false);
        setGraphicStyle(std::make_shared<const CLVGraphicStyle>(*style));
    }
    bool acceptsShadow() const override { return true; }
    bool acceptsHatch() const override { return true; }
    Rect generateHiddenBounds() override
    {
        setHiddenBounds(box);
        setHiddenBoundsValid(true);
        return box;
    }
    void transformGraphic(const CLVAffineTrans &transform) override
    {
        // The count lets a test see that a drag leaves the geometry alone and that its end
        // transforms it once.
        ++transforms;
        const Point a = transform.transformPoint(box.origin);
        const Point b = transform.transformPoint({box.maxX(), box.maxY()});
        box = Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    }
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        GraphicsContext *context = GraphicsContext::current();
        // On failure this ASSERT returns from the function, so the null context is not used below.
        ASSERT_NE(context, nullptr);
        const double half = box.size.height / 2;
        context->setFillColor(kTopColor);
        context->fillRect({box.origin.x, box.origin.y, box.size.width, half});
        context->setFillColor(kBottomColor);
        context->fillRect({box.origin.x, box.origin.y + half, box.size.width, half});
        // Painted last and 2 points high, so a drawn line turns the top rows green where they
        // would otherwise be red.
        if (graphicStyle()->drawsLine()) {
            context->setFillColor(kOutlineColor);
            context->fillRect({box.origin.x, box.origin.y, box.size.width, 2});
        }
    }
    // Counts the call and paints nothing, which keeps handles out of the pixel checks.
    void drawHandlesInView(GraphicViewHost *) override { ++handleDraws; }

    Rect box;
    int transforms = 0;
    int handleDraws = 0;
};

class ScrolledView : public test::FakeViewHost {
public:
    Rect documentVisibleRect() const override { return shown; }
    // Aligns outwards to whole points. {10.25, 20, 40, 60} ends at x = 50.25, so it becomes 10 to
    // 51, a width of 41; rounding to the nearest point would cut off its edge.
    Rect centerScanRect(const Rect &rect) const override
    {
        const double x = std::floor(rect.minX());
        const double y = std::floor(rect.minY());
        return {x, y, std::ceil(rect.maxX()) - x, std::ceil(rect.maxY()) - y};
    }
    Rect shown{0, 0, 400, 300};
};

struct Shown {
    Shown() { document.setGraphicController(&controller); }
    // The document is the box's way to the controller and its view; a box without one finds an
    // empty visible area.
    std::shared_ptr<PaintedBox> box(const Rect &bounds)
    {
        auto graphic = std::make_shared<PaintedBox>(bounds);
        graphic->setGraphicDocument(&document);
        return graphic;
    }
    ScrolledView view;
    CLVDocument document;
    // Comes after the view and the document because it is built from their addresses.
    test::FakeDocumentController controller{&document, &view};
};

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The limits leave room for rounding and blending at edges, and the alpha test rejects pixels that
// were never painted.
bool isRed(const QColor &c) { return c.red() > 200 && c.green() < 50 && c.blue() < 50 && c.alpha() > 200; }
bool isBlue(const QColor &c) { return c.blue() > 200 && c.red() < 50 && c.green() < 50 && c.alpha() > 200; }

TEST(GraphicCacheImageTest, SnapshotKeepsTheTopOfTheGraphicOnTop)
{
    Shown shown;
    auto graphic = shown.box({10.25, 20, 40, 60});
    graphic->buildGraphicCacheImage();
    const QImage &image = graphic->graphicCacheImage();
    // The drawn bounds are aligned outwards to whole points first.
    ASSERT_EQ(image.width(), 41);
    // y runs from 20 to 80, already whole points, so the height stays 60.
    ASSERT_EQ(image.height(), 60);
    EXPECT_TRUE(isRed(pixel(image, 20, 5)));
    EXPECT_TRUE(isBlue(pixel(image, 20, 55)));
    // The cached bounds keep the exact rectangle, not the aligned one, because later resizes are
    // measured against them.
    EXPECT_EQ(graphic->hiddenCacheBounds(), (Rect{10.25, 20, 40, 60}));
    EXPECT_EQ(graphic->visibleCacheBounds(), graphic->visibleBounds());
    EXPECT_EQ(graphic->selectedCacheBounds(), graphic->selectedBounds());
}

TEST(GraphicCacheImageTest, SnapshotIsClippedToTheGrownVisibleAreaWithAMinimumSize)
{
    Shown shown;
    // Visible 0..400 by 0..300, grown by 140 and 105: the graphic reaches past it on the right.
    auto wide = shown.box({500, 10, 100, 20});
    // The grown area ends at x = 400 + 140 = 540 and the graphic starts at 500, which leaves 40 of
    // its 100 points.
    EXPECT_EQ(wide->compositeCacheImge().width(), 40);

    // Far outside: nothing in common, so the smallest snapshot (2.5 points, rounded to pixels).
    auto far = shown.box({5000, 5000, 50, 50});
    const QImage tiny = far->compositeCacheImge();
    EXPECT_EQ(tiny.width(), 3);
    EXPECT_EQ(tiny.height(), 3);

    // Without a view the visible area is empty as well.
    PaintedBox alone({0, 0, 50, 50});
    // No document leads to a view here, so even a box at the origin gets the smallest snapshot.
    EXPECT_EQ(alone.compositeCacheImge().size(), QSize(3, 3));
}

TEST(GraphicCacheImageTest, CachedResizeMovesOnlyTheBoundsAndStretchesTheSnapshot)
{
    Shown shown;
    auto graphic = shown.box({0, 0, 40, 40});
    graphic->buildGraphicCacheImage();
    // Taken before the drag, to compare the growth of the drawn bounds with that of the geometry.
    const Rect visibleBefore = graphic->visibleBounds();

    // Dragging the bottom-right knob by (40, 20) makes 80 × 60.
    Point vector{40, 20};
    const Index knob = graphic->cacheResizeByMovingKnob(kBottomRightKnob, vector, 0);
    // The knob stays on its side of the opposite corner, so the same knob is handed back for the
    // next step of the drag.
    EXPECT_EQ(knob, kBottomRightKnob);
    EXPECT_EQ(graphic->storedHiddenBounds(), (Rect{0, 0, 80, 60}));
    // The drawn bounds grow by the same 40 and 20 points as the hidden ones; their margin is kept
    // and not stretched.
    EXPECT_EQ(graphic->storedVisibleBounds().size.width, visibleBefore.size.width + 40);
    EXPECT_EQ(graphic->storedVisibleBounds().size.height, visibleBefore.size.height + 20);
    EXPECT_EQ(graphic->box, (Rect{0, 0, 40, 40})); // geometry untouched until mouse-up
    EXPECT_EQ(graphic->transforms, 0);

    const QImage &scaled = graphic->graphicScaledCacheImage();
    ASSERT_EQ(scaled.size(), QSize(80, 60));
    // Rows 5 and 55 of 60 lie near the ends of the stretched image, whose colours now meet at row
    // 30.
    EXPECT_TRUE(isRed(pixel(scaled, 40, 5)));
    EXPECT_TRUE(isBlue(pixel(scaled, 40, 55)));

    // Drawing puts the stretched snapshot at the drawn bounds' origin, then the handles.
    auto context = GraphicsContext::makeImageContext({100, 100});
    {
        // Keeps the context current until the inner block ends, so that drawing is over before the
        // image is finished and taken.
        GraphicsContextScope scope(*context);
        graphic->cacheDrawWithRect({0, 0, 100, 100});
    }
    context->finish();
    const QImage canvas = context->takeImage();
    // Column 70 lies beyond the original 40 points, so a colour there must come from the stretched
    // snapshot. (90, 90) is outside 80 by 60 and stays transparent.
    EXPECT_TRUE(isRed(pixel(canvas, 70, 2)));
    EXPECT_TRUE(isBlue(pixel(canvas, 70, 58)));
    EXPECT_EQ(pixel(canvas, 90, 90).alpha(), 0);
    EXPECT_EQ(graphic->handleDraws, 1);

    // Mouse-up: one transform about the centres, scale 2 × 1.5, and the cache is gone.
    graphic->postCachedResize();
    EXPECT_EQ(graphic->transforms, 1);
    // 80 / 40 = 2 across and 60 / 40 = 1.5 down; the move of the centre from (20, 20) to (40, 30)
    // keeps the origin at (0, 0).
    EXPECT_EQ(graphic->box, (Rect{0, 0, 80, 60}));
    EXPECT_TRUE(graphic->graphicCacheImage().isNull());
    EXPECT_TRUE(graphic->graphicScaledCacheImage().isNull());
    // The cached bounds are cleared together with both images, so a later drag cannot measure
    // against old values.
    EXPECT_EQ(graphic->hiddenCacheBounds(), kZeroRect);
}

TEST(GraphicCacheImageTest, WithoutACacheImageTheKnobResizesTheBounds)
{
    Shown shown;
    auto graphic = shown.box({0, 0, 40, 40});
    Point vector{10, 10};
    // No snapshot was built, so the bounds still follow the knob, 40 + 10 = 50, but there is
    // nothing to stretch.
    EXPECT_EQ(graphic->cacheResizeByMovingKnob(kBottomRightKnob, vector, 0), kBottomRightKnob);
    EXPECT_EQ(graphic->storedHiddenBounds(), (Rect{0, 0, 50, 50}));
    EXPECT_TRUE(graphic->graphicScaledCacheImage().isNull());
}

TEST(GraphicCacheImageTest, NewBoundsFollowTheHiddenBounds)
{
    // The margins between the old hidden and visible bounds carry over: origin (5 - 2, 6 - 3) =
    // (3, 3), and size 30 + (14 - 10) = 34 by 40 + (26 - 20) = 46.
    EXPECT_EQ(CLVGraphic::newBoundsWithCurrentHiddenBounds({5, 6, 30, 40}, {0, 0, 10, 20}, {-2, -3, 14, 26}),
              (Rect{3, 3, 34, 46}));
}

TEST(GraphicCacheImageTest, ACollapsedAxisIsNotScaled)
{
    Shown shown;
    auto graphic = shown.box({0, 0, 40, 40});
    graphic->buildGraphicCacheImage();
    // A height of 0 would scale the image to nothing. That axis keeps its 40 pixels while the
    // width still doubles, 80 / 40.
    graphic->setHiddenBounds({0, 0, 80, 0});
    graphic->resizeCacheImage();
    EXPECT_EQ(graphic->graphicScaledCacheImage().size(), QSize(80, 40));
}

TEST(GraphicCacheImageTest, FillImageLeavesTheOutlineOutAndKeepsTheStyle)
{
    PaintedBox graphic({10, 10, 20, 30});
    auto lined = std::make_shared<CLVMutableGraphicStyle>(*graphic.graphicStyle());
    lined->setDrawsLine(true);
    const auto style = std::make_shared<const CLVGraphicStyle>(*lined);
    graphic.setGraphicStyle(style);

    const QImage image = graphic.buildFillImage();
    ASSERT_EQ(image.size(), QSize(20, 30));
    // The style draws a line, so row 0 would be green if the outline had been painted into the
    // image.
    EXPECT_TRUE(isRed(pixel(image, 10, 0)));
    EXPECT_TRUE(isBlue(pixel(image, 10, 29)));
    // Shared pointers compare by address: the very same style object has to be back in place, not
    // an equal copy.
    EXPECT_EQ(graphic.graphicStyle(), style);

    // A side of 5 on either axis is too small for a fill image, however long the other side is.
    for (const Rect &small : {Rect{0, 0, 5, 100}, Rect{0, 0, 100, 5}}) {
        PaintedBox thin(small);
        EXPECT_TRUE(thin.buildFillImage().isNull());
    }
}

// Blur 10 and drop 4 are the values that the scaling test computes with. Without a colour argument
// the shadow keeps its default colour.
std::shared_ptr<const CLVShadow> shadowWith(ShadowMethod method, bool on, std::optional<Color> color = std::nullopt)
{
    CLVMutableShadow shadow;
    shadow.setShadowMethod(method);
    shadow.setShadowOn(on);
    shadow.setShadowBlurRadius(10);
    shadow.setShadowDrop(4);
    if (color)
        shadow.setShadowColor(color);
    return std::make_shared<const CLVShadow>(shadow);
}

TEST(GraphicCacheImageTest, BitmapShadowsScaleAndComeBack)
{
    PaintedBox graphic({0, 0, 10, 10});
    graphic.setGraphicShadow(shadowWith(ShadowMethod::Bitmap, true));
    const auto original = graphic.graphicShadow();
    EXPECT_TRUE(graphic.anyBitmapShadows());
    graphic.scaleBitmapShadow(4, 0);
    // Scaling puts a new shadow in place of the old one, because the shared object is const and
    // other graphics may hold it.
    EXPECT_NE(graphic.graphicShadow(), original);
    // The drop grows in proportion, 4 * 4 = 16, whereas for the blur the test asks only that it
    // grows.
    EXPECT_DOUBLE_EQ(graphic.graphicShadow()->shadowDrop(), 16);
    EXPECT_GT(graphic.graphicShadow()->shadowBlurRadius(), 10);
    // Takes the same factor as the scaling, since the original values are worked out from it: 16 /
    // 4 = 4.
    graphic.restoreBitmapShadow(4);
    EXPECT_DOUBLE_EQ(graphic.graphicShadow()->shadowDrop(), 4);
    EXPECT_DOUBLE_EQ(graphic.graphicShadow()->shadowBlurRadius(), 10);

    // Both conditions count: a vector shadow and a bitmap shadow that is off are each left alone,
    // down to the same object.
    for (const auto &other : {shadowWith(ShadowMethod::Vector, true), shadowWith(ShadowMethod::Bitmap, false)}) {
        graphic.setGraphicShadow(other);
        EXPECT_FALSE(graphic.anyBitmapShadows());
        graphic.scaleBitmapShadow(4, 0);
        EXPECT_EQ(graphic.graphicShadow(), other);
    }
}

// An absent colour also turns off the matching part of the drawing, so it cannot add a colour
// space to the result.
std::shared_ptr<const CLVGraphicStyle> cachedStyleWith(std::optional<Color> fill, std::optional<Color> line)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill.has_value());
    style.setDrawsLine(line.has_value());
    style.setFillColor(fill);
    style.setLineColor(line);
    return std::make_shared<const CLVGraphicStyle>(style);
}

TEST(GraphicCacheImageTest, ColorSpaceCodesCombine)
{
    using enum CLVSupportedColorSpace;
    // None is neutral, equal spaces stay as they are, and two different ones give Various.
    EXPECT_EQ(CLVGraphic::combineColorSpaces(None, CMYK), CMYK);
    EXPECT_EQ(CLVGraphic::combineColorSpaces(SRGB, None), SRGB);
    EXPECT_EQ(CLVGraphic::combineColorSpaces(SRGB, SRGB), SRGB);
    EXPECT_EQ(CLVGraphic::combineColorSpaces(SRGB, CMYK), Various);

    PaintedBox graphic({0, 0, 10, 10});
    graphic.setGraphicStyle(cachedStyleWith(Color::srgb(1, 0, 0), Color::cmyk(1, 1, 0, 0)));
    EXPECT_EQ(graphic.clvSupportedColorSpace(), Various);
    graphic.setGraphicStyle(cachedStyleWith(std::nullopt, std::nullopt));
    EXPECT_EQ(graphic.clvSupportedColorSpace(), None);
    graphic.setGraphicStyle(cachedStyleWith(Color::srgb(1, 0, 0), std::nullopt));
    EXPECT_EQ(graphic.clvSupportedColorSpace(), SRGB);
    // A shadow that is on adds its colour; one that is off does not.
    graphic.setGraphicShadow(shadowWith(ShadowMethod::Vector, false, Color::gray(0)));
    EXPECT_EQ(graphic.clvSupportedColorSpace(), SRGB);
    graphic.setGraphicShadow(shadowWith(ShadowMethod::Vector, true, Color::gray(0)));
    // Gray is a space of its own, so a gray shadow beside an sRGB fill is already a mixture.
    EXPECT_EQ(graphic.clvSupportedColorSpace(), Various);
}

TEST(GraphicCacheImageTest, MappingConvertsAndUnmappedListsRestore)
{
    using enum CLVSupportedColorSpace;
    PaintedBox graphic({0, 0, 10, 10});
    graphic.setGraphicStyle(cachedStyleWith(Color::srgb(1, 0, 0), std::nullopt));
    graphic.setGraphicShadow(shadowWith(ShadowMethod::Vector, true, Color::srgb(0, 0, 0)));

    // Already in the target space: nothing to convert.
    EXPECT_FALSE(graphic.mappedColorDictionariesWithSupportedColorSpace(SRGB).has_value());

    // Has to be taken before mapping, which replaces the style and the shadow that this list holds
    // on to.
    const CLVGraphic::AttributeList before = graphic.unmappedColorDictionaries();
    const auto mapped = graphic.mappedColorDictionariesWithSupportedColorSpace(CMYK);
    ASSERT_TRUE(mapped.has_value());
    // One entry for the style and one for the shadow, with the style first, as before[0] below
    // shows.
    ASSERT_EQ(mapped->size(), 2u);
    graphic.mapWithColorDictionaries(*mapped);
    EXPECT_EQ(graphic.graphicStyle()->fillColor()->space, CMYK);
    EXPECT_EQ(graphic.graphicShadow()->shadowColor()->space, CMYK);
    EXPECT_EQ(graphic.clvSupportedColorSpace(), CMYK);

    graphic.mapWithColorDictionaries(before);
    // Restoring puts the earlier object itself back, so no rounding from a conversion to CMYK and
    // back can creep in.
    EXPECT_EQ(graphic.graphicStyle(), before[0]);
    EXPECT_EQ(graphic.clvSupportedColorSpace(), SRGB);

    // An empty list changes nothing; it does not clear the attributes.
    graphic.mapWithColorDictionaries({});
    EXPECT_EQ(graphic.graphicStyle(), before[0]);
}

TEST(GraphicCacheImageTest, MappingTurnsAPatternTileIntoTheTargetLayout)
{
    using enum CLVSupportedColorSpace;
    // PaintedBox leaves acceptsPattern() to the base, so this test needs a kind that takes
    // patterns.
    struct PatternedBox : PaintedBox {
        using PaintedBox::PaintedBox;
        bool acceptsPattern() const override { return true; }
    } graphic({0, 0, 10, 10});
    // The fill is already CMYK, so the RGB tile alone causes the Various below and gives the
    // mapping something to convert.
    graphic.setGraphicStyle(cachedStyleWith(Color::cmyk(0, 0, 0, 1, 1), std::nullopt));
    CLVMutablePattern pattern;
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(qRgb(255, 0, 0));
    pattern.setImagePattern(tile);
    pattern.setPatternFill(true);
    graphic.setGraphicPattern(std::make_shared<const CLVPattern>(pattern));
    EXPECT_EQ(graphic.clvSupportedColorSpace(), Various);

    const auto mapped = graphic.mappedColorDictionariesWithSupportedColorSpace(CMYK);
    ASSERT_TRUE(mapped.has_value());
    graphic.mapWithColorDictionaries(*mapped);
    ASSERT_NE(graphic.graphicPattern()->cmykTile(), nullptr);
    // Red (255, 0, 0) becomes no cyan, full magenta, full yellow and no black; the last sample is
    // full opacity.
    EXPECT_EQ(graphic.graphicPattern()->cmykTile()->pixel(1, 1), (CmykSamples{0, 255, 255, 0, 255}));
    EXPECT_EQ(graphic.clvSupportedColorSpace(), CMYK);
}

} // namespace
} // namespace velloran
