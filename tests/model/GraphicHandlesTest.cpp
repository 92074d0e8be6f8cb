// Handle drawing checked by its pixels: handles at the enabled knobs in the theme's colour, the
// size-locked, locked-layer, matched and cloaked variants, the centre lock, the reference
// centre, the tracking line's fading dashes and the selected-node marks; and the centre mark's
// path cache.
#include "ModelTestSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/roles/SnapPointsRole.h"
#include "platform/GraphicsContext.h"
#include "support/FakeGridPair.h"
#include "support/FakeUserInterfaceTheme.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using test::graphicWithBounds;
using test::ShownDocument;

constexpr GraphicsColor kHandleRed{1, 0, 0, 1};
constexpr GraphicsColor kHandleBlue{0, 0, 1, 1};
constexpr GraphicsColor kYellow{1, 1, 0, 1};
constexpr GraphicsColor kCyan{0, 1, 1, 1};
constexpr GraphicsColor kMagenta{1, 0, 1, 1};

class HandleGraphic : public CLVGraphic, public SnapPointsRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::SnapPoints ? roleAs<SnapPointsRole>(this) : CLVGraphic::roleFor(id);
    }
    std::uint32_t knobMask() const override { return mask; }
    Index nSnappingPoints() const override { return 0; }
    Point snappingPointAtIndex(Index) const override { return {}; }
    Index orientSegments() const override { return segments; }
    bool acceptsMarkCenter() const override { return true; }
    const BezierPath &markPath() const { return markCenterPath(); }
    double markLineWidth() const { return markCenterBaseLineWidth(); }
    Point markCentre() const { return cachedMarkCenterPoint(); }

    std::uint32_t mask = 0xFFFFFFFF;
    Index segments = 0;
};

class HandleDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        theme.colors[kThemeGraphicHandleColor] = kHandleRed;
        theme.inactiveColors[kThemeGraphicHandleColor] = kHandleBlue;
        theme.named[QStringLiteral("CLV_Graphic_Cloak_Vertices")] = kYellow;
        theme.named[QStringLiteral("CLV_Graphic_Cloak_Guidelines")] = kCyan;
        theme.named[QStringLiteral("CLV_Graphic_Cloak_Both")] = kMagenta;
        shown.controller.grid = &grid;
        shown.services.theme = theme.handle();
        // Half handle width 4: handles of side 8, centred on the knobs.
        graphic = shown.add(graphicWithBounds<HandleGraphic>({10, 10, 40, 40}));
    }

    QImage draw(const std::function<void()> &drawing)
    {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            drawing();
        }
        context.finish();
        return image;
    }
    QImage drawHandles()
    {
        return draw([this] { graphic->drawHandlesInView(&shown.view); });
    }
    void setLock(const std::function<void(CLVMutableLock &)> &edit)
    {
        auto lock = std::make_shared<CLVMutableLock>();
        edit(*lock);
        graphic->setCLVLock(lock);
    }

    test::FakeUserInterfaceTheme theme;
    test::FakeGridPair grid;
    ShownDocument shown;
    std::shared_ptr<HandleGraphic> graphic;
};

QRgb rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

void expectColor(const QImage &image, int x, int y, const GraphicsColor &color, int tolerance = 3)
{
    const QRgb pixel = rgbAt(image, x, y);
    EXPECT_EQ(qAlpha(pixel), 255) << x << ", " << y;
    EXPECT_NEAR(qRed(pixel), color.red * 255, tolerance) << x << ", " << y;
    EXPECT_NEAR(qGreen(pixel), color.green * 255, tolerance) << x << ", " << y;
    EXPECT_NEAR(qBlue(pixel), color.blue * 255, tolerance) << x << ", " << y;
}

void expectClear(const QImage &image, int x, int y)
{
    EXPECT_EQ(qAlpha(rgbAt(image, x, y)), 0) << x << ", " << y;
}

TEST_F(HandleDrawingTest, HandlesAtTheEnabledKnobsInTheThemeColour)
{
    graphic->mask = ~std::uint32_t(1 << kTopCenterKnob);
    const QImage image = drawHandles();
    // Knob 1 at (10, 10): a round handle of radius 4, its bounding square's corners clear.
    expectColor(image, 10, 10, kHandleRed);
    expectColor(image, 7, 10, kHandleRed);
    expectColor(image, 11, 11, kHandleRed);
    expectClear(image, 6, 6);
    expectClear(image, 5, 10);
    expectClear(image, 14, 10);
    expectColor(image, 49, 29, kHandleRed); // knob 5 at (50, 30)
    expectColor(image, 30, 49, kHandleRed); // knob 7 at (30, 50)
    expectClear(image, 30, 10);       // knob 2 is masked out
    expectClear(image, 30, 30);       // no centre lock
}

TEST_F(HandleDrawingTest, BackgroundWindowAndSizeLockChangeTheColour)
{
    shown.controller.mainWindow = false;
    expectColor(drawHandles(), 10, 10, kHandleBlue);

    shown.controller.mainWindow = true;
    setLock([](CLVMutableLock &lock) { lock.setSizeLock(true); });
    // 55 % of the way to grey.
    expectColor(drawHandles(), 10, 10, {0.45 + 0.55 * 0.5, 0.55 * 0.5, 0.55 * 0.5, 1});
}

TEST_F(HandleDrawingTest, HandleShapeFollowsTheThemeAndTheDeleteLock)
{
    // Round without a theme's settings: the handle's corner pixel stays clear.
    QImage round = drawHandles();
    expectClear(round, 6, 6);
    expectColor(round, 10, 10, kHandleRed);
    const UserInterfaceStatics square{.handleShape = kSquareHandleShape};
    shown.services.interfaceStatics = &square;
    expectColor(drawHandles(), 6, 6, kHandleRed);
    // A delete-locked graphic shows the other shape.
    setLock([](CLVMutableLock &lock) { lock.setDeleteLock(true); });
    expectClear(drawHandles(), 6, 6);
}

TEST_F(HandleDrawingTest, LockedLayerAndNestedMatchDrawHollowHandles)
{
    shown.layer->setLayerLock(true);
    QImage hollow = drawHandles();
    expectClear(hollow, 10, 10);
    // A locked layer also locks the size: the colour is mixed with grey.
    expectColor(hollow, 10, 7, {0.725, 0.275, 0.275, 1}, 10);

    shown.layer->setLayerLock(false);
    graphic->setMatched(true);
    graphic->setMatchedGroupNested(true);
    QImage matched = drawHandles();
    expectClear(matched, 10, 10);
    expectColor(matched, 10, 7, theme.accent, 10);
}

TEST_F(HandleDrawingTest, CloakDotsShowWhatDoesNotSnap)
{
    graphic->setCloakVertices(true);
    grid.ends = true;
    QImage vertices = drawHandles();
    expectColor(vertices, 10, 10, kYellow);
    // The handle's red shows in the thin ring around the dot.
    EXPECT_GT(qRed(rgbAt(vertices, 6, 10)), 200);
    EXPECT_LT(qGreen(rgbAt(vertices, 6, 10)), 40);

    graphic->setCloakGuidelines(true);
    grid.guidelines = true;
    // No orientation segments: the guideline cloak does not count.
    expectColor(drawHandles(), 10, 10, kYellow);
    graphic->segments = 2;
    expectColor(drawHandles(), 10, 10, kMagenta);

    grid.ends = false;
    expectColor(drawHandles(), 10, 10, kCyan);

    grid.guidesLayer = true;
    expectColor(drawHandles(), 10, 10, kHandleRed);
}

TEST_F(HandleDrawingTest, CentreLockSquareIsOutlined)
{
    setLock([](CLVMutableLock &lock) { lock.setCenterLock(true); });
    // A square of side 6.8 around (30, 30), stroked.
    QImage image = drawHandles();
    expectClear(image, 30, 30);
    EXPECT_GT(qAlpha(rgbAt(image, 26, 30)), 100);
    EXPECT_GT(qRed(rgbAt(image, 26, 30)), 100);

    const UserInterfaceStatics outlined{.outlineHandles = true};
    shown.services.interfaceStatics = &outlined;
    expectColor(drawHandles(), 30, 30, kHandleRed);
}

TEST_F(HandleDrawingTest, ReferenceCentreFillsUnlessCentreLocked)
{
    // Span 18: a square of side 7.2 and a cross of length 18.
    const GraphicsColor fill{1, 0.65, 0.65, 1};
    QImage image = draw([this] { graphic->drawSelectReferenceCenterHandleInView(&shown.view); });
    expectColor(image, 31, 31, fill);
    EXPECT_GT(qAlpha(rgbAt(image, 38, 30)), 0); // the cross beyond the square
    expectClear(image, 38, 33);

    setLock([](CLVMutableLock &lock) { lock.setCenterLock(true); });
    expectClear(draw([this] { graphic->drawSelectReferenceCenterHandleInView(&shown.view); }), 31, 31);
}

TEST_F(HandleDrawingTest, TrackingLineFadesInAndOutOnAFixedPhase)
{
    graphic->setHiddenBounds({10, 10, 30, 30});
    graphic->setNoteTrackingKnob(kBottomRightKnob);
    graphic->setGraphicFlag(graphic->graphicFlag() | kGraphicFlagKnobTracking);
    // The line runs from (-20, -20) to (70, 70) in 11 dashes of 5.6 with equal gaps, phased to
    // the origin: dash 4 covers 7.9-11.9 along each axis, dash 5 starts at 15.8, and the last
    // one, 55.4-59.4, is nearly faded out.
    QImage image = draw([this] { graphic->drawKnobTrackingLine(); });
    expectColor(image, 10, 10, kHandleRed, 10);
    expectClear(image, 13, 13);
    const int lastAlpha = qAlpha(rgbAt(image, 57, 57));
    EXPECT_GT(lastAlpha, 10);
    EXPECT_LT(lastAlpha, 60);

    // Not a corner: nothing.
    graphic->setNoteTrackingKnob(kRightCenterKnob);
    EXPECT_EQ(draw([this] { graphic->drawKnobTrackingLine(); }), QImage(draw([] {})));
}

TEST_F(HandleDrawingTest, ShortTrackingLineDrawsNothing)
{
    graphic->setHiddenBounds({20, 20, 1, 1});
    graphic->setNoteTrackingKnob(kTopLeftKnob);
    EXPECT_EQ(draw([this] { graphic->drawKnobTrackingLine(); }), QImage(draw([] {})));
}

TEST_F(HandleDrawingTest, SelectedNodesAreOutlinedInBlack)
{
    const CLVNode nodes[] = {CLVNode(0, kBottomRightKnob)};
    // A square of side 11.6 around (50, 50).
    QImage image = draw([this, &nodes] { graphic->highlightNodeKnobs(nodes); });
    expectClear(image, 50, 50);
    EXPECT_GT(qAlpha(rgbAt(image, 44, 50)), 100);
    EXPECT_EQ(qRed(rgbAt(image, 44, 50)), 0);
    EXPECT_EQ(graphic->nodeKnobRepaintRect(nodes[0]), (Rect{50 - 6.8, 50 - 6.8, 13.6, 13.6}));
}

TEST_F(HandleDrawingTest, HandleAreasAndPoints)
{
    const Rect mark = graphic->centerMarkBounds();
    EXPECT_NEAR(mark.width(), 2 * (18 + 4 * 0.333333333 * 0.5), 1e-9);
    EXPECT_EQ(mark.center(), (Point{30, 30}));

    const Rect r{0, 0, 10, 20};
    EXPECT_EQ(CLVGraphic::handlePointWithKnob(16, r), (Point{0, 10}));
    EXPECT_EQ(CLVGraphic::handlePointWithKnob(4, r), (Point{0, 0}));
    EXPECT_EQ(CLVGraphic::handlePointWithKnob(5, r), (Point{10, 10}));
    EXPECT_EQ(CLVGraphic::handlePointWithKnob(8, r), (Point{10, 20}));
    EXPECT_EQ(CLVGraphic::handlePointWithKnob(9, r), (Point{0, 0}));
}

// --- centre mark ---------------------------------------------------------------------------------

class CentreMarkTest : public testing::Test {
protected:
    void SetUp() override
    {
        graphic->setMarkCenter(true);
        setLineWidth(1);
    }
    void setLineWidth(double width)
    {
        auto style = std::make_shared<CLVMutableGraphicStyle>();
        style->setLineWidth(width);
        graphic->setGraphicStyle(style);
    }

    std::shared_ptr<HandleGraphic> graphic = graphicWithBounds<HandleGraphic>({0, 0, 30, 60});
};

TEST_F(CentreMarkTest, SizeFollowsTheLineWidthAndTheBounds)
{
    graphic->drawMarkCenterDoStroke(false);
    // a = min(5, 30 / 15) = 2, drawn 0.4 wide: dashes out to 2a from the centre (15, 30).
    EXPECT_DOUBLE_EQ(graphic->markLineWidth(), 0.4);
    EXPECT_EQ(graphic->markPath().elementCount(), 12);
    EXPECT_EQ(graphic->markPath().bounds(), (Rect{11, 26, 8, 8}));
    EXPECT_EQ(graphic->markPath().lineCapStyle(), LineCap::Butt);
    EXPECT_TRUE(rectContainsRect(graphic->storedVisibleBounds(), {10.6, 25.6, 8.8, 8.8}));
    EXPECT_TRUE(rectContainsRect(graphic->storedSelectedBounds(), {10.6, 25.6, 8.8, 8.8}));

    setLineWidth(0.2);
    graphic->drawMarkCenterDoStroke(false);
    EXPECT_DOUBLE_EQ(graphic->markLineWidth(), 0.2);
    EXPECT_EQ(graphic->markPath().bounds(), (Rect{13, 28, 4, 4}));
}

TEST_F(CentreMarkTest, RebuiltOnlyWhenTheCentreDrifts)
{
    // Drawn at the style's own width (a = 1), so only the centre can make it stale.
    setLineWidth(0.2);
    graphic->drawMarkCenterDoStroke(false);
    graphic->moveBoundsWithVector(0.5, 0);
    graphic->drawMarkCenterDoStroke(false);
    EXPECT_EQ(graphic->markCentre(), (Point{15, 30}));
    EXPECT_EQ(graphic->markPath().bounds(), (Rect{13.5, 28, 4, 4}));

    graphic->moveBoundsWithVector(1.5, 0);
    graphic->drawMarkCenterDoStroke(false);
    EXPECT_EQ(graphic->markCentre(), (Point{17, 30}));
    EXPECT_EQ(graphic->markPath().bounds(), (Rect{15, 28, 4, 4}));
}

TEST_F(CentreMarkTest, NothingWithoutTheMarkOrWithoutAContext)
{
    graphic->setMarkCenter(false);
    graphic->drawMarkCenter();
    EXPECT_TRUE(graphic->markPath().isEmpty());

    // Stroked in the style's line colour.
    graphic->setMarkCenter(true);
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setLineWidth(4);
    style->setLineColor(Color::srgb(0, 0, 1));
    graphic->setGraphicStyle(style);
    graphic->setHiddenBounds({0, 0, 60, 60});
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        graphic->drawMarkCenter();
        context.finish();
    }
    // a = 4, width 0.8... the middle dash covers (28-32, 30).
    EXPECT_GT(qBlue(image.pixel(30, 30)), 100);
    EXPECT_EQ(qRed(image.pixel(30, 30)), 0);
}

} // namespace
} // namespace velloran
