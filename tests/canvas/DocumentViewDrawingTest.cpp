// The canvas's repaint checked by pixels: page, margin band and border, page breaks, grid,
// checkerboard, graphics in painting order, handles and centre marks, the separator, the
// loading grey and the full-screen cursor. Coordinates: at 100 % and scroll origin 0, device
// pixels are document points.

#include "CanvasDrawTestFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "attributes/CLVGradientFill.h"
#include "canvas/drawing/CanvasDecorations.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/graphic/GradientFillToGraphic.h"
#include "platform/GraphicsContext.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// The theme's page-break colour here is blue-ish; page, canvas and graphics are not.
bool looksLikePageBreak(QRgb pixel)
{
    return qBlue(pixel) - qRed(pixel) > 30 && qGreen(pixel) < 240;
}

// The runs of page-break pixels along a row (or a column): their centres.
std::vector<int> pageBreakRuns(const QImage &image, int fixed, bool alongRow)
{
    std::vector<int> centres;
    const int length = alongRow ? image.width() : image.height();
    int runStart = -1;
    for (int i = 0; i <= length; ++i) {
        const bool hit = i < length && looksLikePageBreak(alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i));
        if (hit && runStart < 0)
            runStart = i;
        if (!hit && runStart >= 0) {
            centres.push_back((runStart + i - 1) / 2);
            runStart = -1;
        }
    }
    return centres;
}

TEST(DocumentViewDrawing, drawsPageMarginBorderGraphicsAndHandles)
{
    CanvasDrawFixture fixture;
    fixture.view->selection().selectGraphic(fixture.red);
    fixture.view->selection().selectGraphic(fixture.yellow);
    const QImage image = fixture.grab("page-margin-graphics");
    struct Row {
        const char *name;
        QPoint pixel;
        QRgb rgb;
    } const rows[] = {
        {"page", {300, 60}, kDrawPageRgb},
        {"margin band", {10, 10}, kDrawCanvasRgb},
        {"margin band above the page", {100, 10}, kDrawCanvasRgb},
        // h × the theme's size factor wide, just inside the page area's edge.
        {"left border line", {33, 120}, kDrawBorderRgb},
        {"top border line", {120, 34}, kDrawBorderRgb},
        // Red on the upper layer covers yellow where they overlap.
        {"red fill", {220, 190}, kDrawRedRgb},
        {"red over yellow", {250, 210}, kDrawRedRgb},
        {"yellow fill", {285, 230}, kDrawYellowRgb},
        {"red stroke", {201, 175}, kDrawBlueRgb},
        {"yellow stroke", {285, 241}, kDrawBlueRgb},
        // Round handles at the selected rectangles' corners, outside their strokes.
        {"red's top-left handle", {198, 158}, kDrawHandleRgb},
        {"red's bottom-right handle", {261, 221}, kDrawHandleRgb},
        {"yellow's bottom-right handle", {301, 241}, kDrawHandleRgb},
        // The reference centre mark only on the first graphic selected.
        {"no mark at yellow's centre", {270, 220}, kDrawYellowRgb},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(rgbNear(image.pixel(row.pixel), row.rgb));
    }
    EXPECT_FALSE(rgbNear(image.pixel(230, 190), kDrawRedRgb)) << "a reference mark at red's centre";
}

TEST(DocumentViewDrawing, drawsPageBreaksAtTheirPlaces)
{
    CanvasDrawFixture fixture;
    fixture.theme.colors[52] = {0.2, 0.4, 0.9, 1};
    fixture.setPages([](CLVPagesSpec &pages) { pages.setShowPageBreaks(true); });
    fixture.controller->window()->resize(1100, 1000);
    fixture.controller->setZoomPercent(50);
    fixture.view->setScrollOrigin({0, 0});
    const QImage image = fixture.grab("page-breaks");
    // Across 3 pages of 612 and down 2 of 792, inside the margin of 36, at half size.
    const std::vector<int> columns = pageBreakRuns(image, 300, true);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_NEAR(columns[0], (36 + 612) / 2, 1);
    EXPECT_NEAR(columns[1], (36 + 2 * 612) / 2, 1);
    const std::vector<int> rows = pageBreakRuns(image, 400, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0], (36 + 792) / 2, 1);

    // One page draws none.
    fixture.setPages([](CLVPagesSpec &pages) {
        pages.setPagesAcross(1);
        pages.setPagesDown(1);
    });
    const QImage single = fixture.grab();
    EXPECT_TRUE(pageBreakRuns(single, 300, true).empty());
}

TEST(DocumentViewDrawing, drawsTheGridUnderTheGraphics)
{
    CanvasDrawFixture fixture;
    CanvasTestGridPair grid;
    grid.color = {0, 0.6, 0, 1};
    fixture.document->setGridPair(&grid);
    const QImage image = fixture.grab("grid");
    // Lines every 36 points through the scale origin (0, 0), width 1 at 72: half on each pixel.
    EXPECT_GT(qGreen(image.pixel(72, 60)), qRed(image.pixel(72, 60)) + 40);
    EXPECT_TRUE(rgbNear(image.pixel(90, 60), kDrawPageRgb));
    EXPECT_GT(qGreen(image.pixel(90, 72)), qRed(image.pixel(90, 72)) + 40);
    // Under the red rectangle the grid does not show; above it, it does.
    EXPECT_TRUE(rgbNear(image.pixel(216, 180), kDrawRedRgb));
    grid.above = true;
    const QImage above = fixture.grab();
    EXPECT_FALSE(rgbNear(above.pixel(216, 180), kDrawRedRgb));
    fixture.document->setGridPair(&fixture.grid);
}

TEST(DocumentViewDrawing, checkerSquaresFollowThePageOriginAndKeepTheirScreenSize)
{
    CanvasDrawFixture fixture;
    fixture.setPages([](CLVPagesSpec &pages) {
        pages.setBackgroundDisplay(kBackgroundDisplayCheckerboard);
        pages.setSizeChecker(8);
        pages.setACheckerColor(Color::srgb(0, 0, 1));
        pages.setBCheckerColor(Color::srgb(0, 1, 1));
    });
    for (const double zoom : {100.0, 200.0}) {
        SCOPED_TRACE(zoom);
        fixture.controller->setZoomPercent(zoom);
        fixture.view->setScrollOrigin({0, 0});
        const QImage image = fixture.grab(zoom == 100 ? "checker-100" : "checker-200");
        const int origin = int(36 * zoom / 100);
        // Squares of 8 screen pixels from the page origin, A where column + row is even.
        EXPECT_TRUE(rgbNear(image.pixel(origin + 4, origin + 4), qRgb(0, 0, 255)));
        EXPECT_TRUE(rgbNear(image.pixel(origin + 12, origin + 4), qRgb(0, 255, 255)));
        EXPECT_TRUE(rgbNear(image.pixel(origin + 12, origin + 12), qRgb(0, 0, 255)));
        EXPECT_TRUE(rgbNear(image.pixel(origin + 4, origin + 12), qRgb(0, 255, 255)));
        EXPECT_TRUE(rgbNear(image.pixel(origin + 20, origin + 4), qRgb(0, 0, 255)));
        // The margin shows the canvas colour, not squares.
        EXPECT_TRUE(rgbNear(image.pixel(origin / 4, origin / 4), kDrawCanvasRgb));
    }
}

TEST(DocumentViewDrawing, drawsTheSeparatorAlongTheRightAndBottomEdges)
{
    CanvasDrawFixture fixture;
    const Size canvas = fixture.view->canvasGeometry().canvasSize();
    const Size viewport = fixture.view->canvasGeometry().viewportSize();
    fixture.view->setScrollOrigin({canvas.width - viewport.width, canvas.height - viewport.height});
    const QImage image = fixture.grab("separator");
    const int right = int(viewport.width) - 1;
    const int bottom = int(viewport.height) - 1;
    // About a point wide (h / 4) on the last pixel column and row of the canvas, in the named
    // colour (153, 153, 153) over the canvas colour.
    EXPECT_LT(qRed(image.pixel(right, bottom / 2)), qRed(kDrawCanvasRgb) - 25);
    EXPECT_LT(qRed(image.pixel(right / 2, bottom)), qRed(kDrawCanvasRgb) - 25);
    EXPECT_TRUE(rgbNear(image.pixel(right - 2, bottom / 2), kDrawCanvasRgb));
}

TEST(DocumentViewDrawing, drawsRightAtTheHighestZoomFarFromTheOrigin)
{
    // A thousand pages across and a graphic 600,000 points wide: at 48000 % their device
    // coordinates pass the range of the painter's fixed-point numbers by far.
    CanvasDrawFixture fixture;
    fixture.theme.colors[52] = {0.2, 0.4, 0.9, 1};
    fixture.setPages([](CLVPagesSpec &pages) {
        pages.setPagesAcross(1000);
        pages.setPagesDown(1);
        pages.setShowPageBreaks(true);
    });
    fixture.red->bezCreateWithRect({100, 100, 600000, 400});
    fixture.red->invalidateBounds();
    fixture.controller->setZoomPercent(48000);
    const double zoom = fixture.view->canvasGeometry().zoomFactor();
    // The page break between pages 500 and 501 at the middle of the viewport, below the graphic.
    const double pageBreak = 36 + 500 * 612;
    fixture.view->setScrollOrigin({pageBreak - 192 / zoom, 600});
    ASSERT_NEAR(fixture.view->canvasGeometry().scrollOrigin().x, pageBreak - 192 / zoom, 1e-6);
    const QImage below = fixture.grab("zoom-48000-page-break");
    EXPECT_TRUE(looksLikePageBreak(below.pixel(192, 100)));
    EXPECT_TRUE(rgbNear(below.pixel(20, 100), kDrawPageRgb));
    EXPECT_TRUE(rgbNear(below.pixel(360, 100), kDrawPageRgb));
    // Inside the graphic: its fill everywhere but under the page break.
    fixture.view->setScrollOrigin({pageBreak - 192 / zoom, 300});
    const QImage inside = fixture.grab("zoom-48000-graphic");
    EXPECT_TRUE(rgbNear(inside.pixel(20, 100), kDrawRedRgb));
    EXPECT_TRUE(rgbNear(inside.pixel(360, 200), kDrawRedRgb));
    EXPECT_TRUE(looksLikePageBreak(inside.pixel(192, 100)));
}

TEST(DocumentViewDrawing, aLoadingDocumentIsUniformlyGrey)
{
    CanvasDrawFixture fixture;
    fixture.document->setDocLoadPhase(kDocLoadPhaseReading);
    const QImage image = fixture.grab("loading");
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixel(x, y), qRgb(237, 237, 237)) << x << ", " << y;
    }
}

TEST(DocumentViewDrawing, aFullScreenCursorCrossesTheWholeCanvas)
{
    CanvasDrawFixture fixture;
    fixture.document->setCursorMode(kFullScreenCursor);
    fixture.view->cursorTracking().loadCursorMode();
    fixture.controller->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fixture.controller->window()));
    fixture.view->cursorTracking().mouseMoved({150.5, 120.5}, 0);
    const QImage image = fixture.grab("full-screen-cursor");
    const Size viewport = fixture.view->canvasGeometry().viewportSize();
    for (const int x : {2, 100, 300, int(viewport.width) - 2})
        EXPECT_GT(qRed(image.pixel(x, 120)), 200 + qGreen(image.pixel(x, 120)) / 5) << x;
    for (const int y : {2, 60, 250, int(viewport.height) - 2})
        EXPECT_GT(qRed(image.pixel(150, y)), 200 + qGreen(image.pixel(150, y)) / 5) << y;
    EXPECT_TRUE(rgbNear(image.pixel(300, 60), kDrawPageRgb));
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

std::shared_ptr<const CLVGradientFill> blackToWhiteFill(GradientFillType type, std::int64_t levels)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(type);
    fill.setStartGradientColor(Color::gray(0, 1));
    fill.setEndGradientColor(Color::gray(1, 1));
    fill.setLevelsOfGradient(levels);
    return std::make_shared<const CLVGradientFill>(fill);
}

// The fill's bands painted one by one into an image the size of the viewport, where device
// pixels are document points.
class ImageBands final : public GradientBandSink {
public:
    explicit ImageBands(GraphicsContext &context) : context_(context) {}
    void fillBand(const BezierPath &path, const Color &color) override
    {
        context_.setFillColor(graphicsColorFromColor(color));
        context_.fillPath(path);
    }
    void strokeBand(const BezierPath &, const Color &) override {}

private:
    GraphicsContext &context_;
};

} // namespace

// Gradient fills in the window: a Vertical fill of three bands shows them where the bands lie,
// and a Rectangle fill (drawn from a picture the fill keeps once the canvas repaints it) shows
// the pixels of its bands on the first paint, on a repaint and after the zoom changed back.
TEST(DocumentViewDrawing, gradientFillsShowTheirBandsOnEveryRepaint)
{
    CanvasDrawFixture fixture;
    fixture.document->undoManager().disableUndoRegistration();
    auto vertical = makeStyledRectangle({50, 50, 100, 90}, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), 1);
    vertical->setGradientFill(blackToWhiteFill(GradientFillType::Vertical, 3));
    fixture.document->addGraphic(vertical);
    auto rings = makeStyledRectangle({40, 160, 140, 100}, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), 1);
    const auto ringFill = blackToWhiteFill(GradientFillType::Rectangle, 30);
    rings->setGradientFill(ringFill);
    fixture.document->addGraphic(rings);
    fixture.document->undoManager().enableUndoRegistration();

    QImage reference(400, 300, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::white);
    {
        GraphicsContext context(reference, 1);
        context.clipToPath(*rings->bezPathForGradientFill());
        ImageBands sink(context);
        paintGradientBandsOfGraphic(*ringFill, *rings, sink);
        context.finish();
    }
    const auto expectRings = [&reference](const QImage &image) {
        for (int y = 164; y < 257; y += 3) {
            for (int x = 44; x < 177; x += 3) {
                const int seen = qGreen(image.pixel(x, y));
                const int painted = qGreen(reference.pixel(x, y));
                // A band edge may fall either side of a pixel: within the colours around it.
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        lo = std::min(lo, qGreen(reference.pixel(x + dx, y + dy)));
                        hi = std::max(hi, qGreen(reference.pixel(x + dx, y + dy)));
                    }
                ASSERT_TRUE(seen >= lo - 4 && seen <= hi + 4) << x << "," << y << ": " << seen << " where the bands paint " << painted;
            }
        }
    };
    for (int paint = 0; paint < 3; ++paint) {
        SCOPED_TRACE(paint);
        if (paint == 2) {
            fixture.view->setZoomPercent(200);
            (void)fixture.grab();
            fixture.view->setZoomPercent(100);
            fixture.view->setScrollOrigin({0, 0});
        }
        const QImage image = fixture.grab(paint == 0 ? "gradient-fills" : nullptr);
        // The end colour shows down to 10.5 points below the top, the middle colour down to 40.5,
        // the start colour below.
        EXPECT_TRUE(rgbNear(image.pixel(100, 55), qRgb(255, 255, 255)));
        EXPECT_TRUE(rgbNear(image.pixel(100, 70), qRgb(128, 128, 128)));
        EXPECT_TRUE(rgbNear(image.pixel(100, 85), qRgb(128, 128, 128)));
        EXPECT_TRUE(rgbNear(image.pixel(100, 100), qRgb(0, 0, 0)));
        EXPECT_TRUE(rgbNear(image.pixel(100, 135), qRgb(0, 0, 0)));
        expectRings(image);
    }
}

} // namespace velloran::test
