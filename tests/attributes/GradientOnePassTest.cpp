// Gradient fills drawn at once (one platform gradient or one kept picture) against the same
// fill's bands painted one by one: every kind, convergence and band count shows the same pixels
// but at the edges between bands.
#include "attributes/CLVGradientFill.h"
#include "foundation/Angles.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"
#include "support/PdfProbe.h"

#include <QBuffer>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

using namespace velloran;

namespace {

constexpr int kSide = 220;
constexpr QRgb kUnder = qRgb(20, 200, 60);

QImage blank()
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUnder);
    return image;
}

// Sectors meeting at a centre leave anti-aliased seams that let what lies under them through (a
// fan of lines where the sectors are many); `sharp` paints the bands without anti-aliasing, so
// that the reference shows where each sector lies and not its seams.
QImage paintedOneByOne(const CLVGradientFill &fill, const BezierPath &outline, double scale, bool sharp)
{
    QImage image = blank();
    GraphicsContext context(image, scale);
    context.saveGraphicsState();
    if (sharp)
        context.setShouldAntialias(false);
    context.clipToPath(outline);
    GradientBandPainter sink(context);
    fill.paintGradientBands(sink, outline, nullptr, GradientHostGeometry::fromOutline(outline));
    context.restoreGraphicsState();
    context.finish();
    return image;
}

QImage drawnAtOnce(const CLVGradientFill &fill, const BezierPath &outline, double scale)
{
    QImage image = blank();
    GraphicsContext context(image, scale);
    fill.drawGradientFill(context, &outline);
    context.finish();
    return image;
}

struct Comparison {
    // Pixels painted by either drawing, off the outline's edge.
    long painted = 0;
    // Pixels whose colour lies outside what the bands show around them (a few levels of slack):
    // the edge between two bands may fall either side of a pixel, nothing else may differ.
    long outOfPlace = 0;
};

// The pixels the outline's own edge crosses. There one band paints over another at the edge's
// coverage, so the bands painted one by one show an edge a little more opaque than one fill
// does; inside the edge every pixel is compared. `reach` widens the edge by as many pixels.
QImage edgeOf(const BezierPath &outline, double scale, int reach = 1)
{
    QImage mask(kSide, kSide, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.fillPath(outline.toQPainterPath(), Qt::white);
    painter.end();
    QImage edge(kSide, kSide, QImage::Format_Grayscale8);
    edge.fill(0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int v = qGray(mask.pixel(x, y));
            if (v == 0 || v == 255)
                continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (x + dx >= 0 && x + dx < kSide && y + dy >= 0 && y + dy < kSide)
                        edge.setPixel(x + dx, y + dy, 255);
        }
    }
    return edge;
}

Comparison compare(const QImage &reference, const QImage &drawn, const QImage &edge)
{
    constexpr int kSlack = 4;
    Comparison result;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (qGray(edge.pixel(x, y)) != 0)
                continue;
            const QRgb pa = reference.pixel(x, y);
            const QRgb pb = drawn.pixel(x, y);
            if (pa == kUnder && pb == kUnder)
                continue;
            ++result.painted;
            int lo[4] = {255, 255, 255, 255};
            int hi[4] = {0, 0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, kSide - 1);
                    const int ny = std::clamp(y + dy, 0, kSide - 1);
                    const QRgb n = reference.pixel(nx, ny);
                    const int c[4] = {qRed(n), qGreen(n), qBlue(n), qAlpha(n)};
                    for (int k = 0; k < 4; ++k) {
                        lo[k] = std::min(lo[k], c[k]);
                        hi[k] = std::max(hi[k], c[k]);
                    }
                }
            }
            const int d[4] = {qRed(pb), qGreen(pb), qBlue(pb), qAlpha(pb)};
            for (int k = 0; k < 4; ++k) {
                if (d[k] < lo[k] - kSlack || d[k] > hi[k] + kSlack) {
                    ++result.outOfPlace;
                    break;
                }
            }
        }
    }
    return result;
}

// A rounded blob, wider than high, so that neither axis nor the corners are special.
BezierPath blob()
{
    BezierPath path;
    path.moveTo({30, 60});
    path.curveTo({190, 40}, {80, 10}, {170, 20});
    path.curveTo({180, 190}, {215, 90}, {210, 170});
    path.curveTo({30, 60}, {90, 215}, {0, 160});
    path.closePath();
    return path;
}

struct OnePassCase {
    const char *name;
    GradientFillType type;
    std::int64_t levels;
    GradientConvergence convergence = GradientConvergence::Linear;
    double angleDegrees = 0;
    double radius = 0;
    double symmetryDegrees = 0;
    double overlap = 1;
    bool intermediates = false;
    double start = 0;
    double finish = 100;
};

std::shared_ptr<const CLVGradientFill> fillFor(const OnePassCase &c)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(c.type);
    fill.setStartGradientColor(Color::srgb(0.9, 0.1, 0.1, 1));
    fill.setEndGradientColor(Color::srgb(0.1, 0.2, 0.95, 1));
    if (c.intermediates) {
        fill.setIntermediateColors({Color::srgb(1, 0.9, 0.2, 1), Color::srgb(0.1, 0.7, 0.3, 1)});
        fill.setIntermediateTransitions({0.3, 0.65});
    }
    fill.setLevelsOfGradient(c.levels);
    fill.setGradientConvergence(c.convergence);
    fill.setGradientAngle(radiansFromDegrees(c.angleDegrees));
    fill.setGradientRadius(c.radius);
    fill.setSymmetryAngle(radiansFromDegrees(c.symmetryDegrees));
    fill.setOverlap(c.overlap);
    fill.setStartGradient(c.start);
    fill.setFinishGradient(c.finish);
    if (isBurstGradientType(c.type)) {
        fill.setBurstRect({0.3, 0.35, 0.3, 0.25});
        fill.setBurstPath(BezierPath::withOval({-0.5, -0.5, 1, 1}));
    }
    // Drawn as a document's fill is: the immutable kind, which keeps its pictures.
    return std::make_shared<const CLVGradientFill>(fill);
}

class GradientOnePass : public testing::TestWithParam<OnePassCase> {};

} // namespace

TEST_P(GradientOnePass, ShowsThePixelsOfItsBands)
{
    const OnePassCase &c = GetParam();
    const auto fill = fillFor(c);
    // The second outline sits a fraction of a pixel elsewhere, the second scale is smaller: what
    // the fill keeps of one drawing must not show in the next.
    const BezierPath moved = blob().transformed(AffineTransform{1, 0, 0, 1, 3.5, 2.25});
    for (const auto &[outline, scale] : {std::pair{blob(), 1.0}, std::pair{blob(), 0.55}, std::pair{moved, 1.0}}) {
        SCOPED_TRACE(scale);
        const QImage reference = paintedOneByOne(*fill, outline, scale, c.type == GradientFillType::Conical);
        // The first drawing, and the next from what the fill kept of the first.
        for (int drawing = 0; drawing < 2; ++drawing) {
            SCOPED_TRACE(drawing);
            const QImage drawn = drawnAtOnce(*fill, outline, scale);
            const Comparison result = compare(reference, drawn, edgeOf(outline, scale));
            EXPECT_GT(result.painted, 5000);
            EXPECT_LT(result.outOfPlace, result.painted / 500) << result.outOfPlace << " of " << result.painted;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, GradientOnePass,
    testing::Values(
        OnePassCase{"Vertical", GradientFillType::Vertical, 100},
        OnePassCase{"VerticalFewBands", GradientFillType::Vertical, 3},
        OnePassCase{"VerticalThinBandsLeaveGaps", GradientFillType::Vertical, 12, GradientConvergence::Linear, 0, 0, 0, 0.3},
        OnePassCase{"Horizontal", GradientFillType::Horizontal, 40, GradientConvergence::Cubic},
        OnePassCase{"HorizontalIntermediates", GradientFillType::Horizontal, 256, GradientConvergence::Linear, 0, 0, 0, 1, true},
        OnePassCase{"ShadeAngled", GradientFillType::Shade, 60, GradientConvergence::Sine, 30},
        OnePassCase{"ShadeSteep", GradientFillType::Shade, 7, GradientConvergence::Exponential, 250, 0, 0, 1.6},
        OnePassCase{"ShadeStartFinish", GradientFillType::Shade, 80, GradientConvergence::Cosine, 135, 0, 0, 1, true, 20, 160},
        OnePassCase{"Spot", GradientFillType::Spot, 100},
        OnePassCase{"SpotOffCentre", GradientFillType::Spot, 9, GradientConvergence::Quadratic, 40, 45},
        OnePassCase{"Egg", GradientFillType::Egg, 50, GradientConvergence::SineSquare},
        OnePassCase{"EggOffCentre", GradientFillType::Egg, 20, GradientConvergence::Quartic, 200, 30},
        OnePassCase{"Rectangle", GradientFillType::Rectangle, 30},
        OnePassCase{"ContourPlus", GradientFillType::ContourPlus, 25},
        OnePassCase{"ContourMinus", GradientFillType::ContourMinus, 25, GradientConvergence::Cubic},
        OnePassCase{"Conical", GradientFillType::Conical, 100},
        OnePassCase{"ConicalFewTurned", GradientFillType::Conical, 5, GradientConvergence::Linear, 0, 0, 70},
        OnePassCase{"ConicalOffCentreOverlapping", GradientFillType::Conical, 24, GradientConvergence::Cosine, 300, 40, 200, 1.5},
        OnePassCase{"ConicBlend", GradientFillType::ConicBlend, 24, GradientConvergence::Linear, 0, 0, 30},
        OnePassCase{"RadialBlend", GradientFillType::RadialBlend, 16, GradientConvergence::Quadratic, 0, 0, 0, 1, true},
        OnePassCase{"RectBurst", GradientFillType::RectBurst, 30},
        OnePassCase{"OvalBurst", GradientFillType::OvalBurst, 30, GradientConvergence::Sine},
        OnePassCase{"RoundedRectBurst", GradientFillType::RoundedRectBurst, 12},
        OnePassCase{"Burst", GradientFillType::Burst, 40, GradientConvergence::Linear, 0, 0, 45}),
    [](const testing::TestParamInfo<OnePassCase> &info) { return std::string(info.param.name); });

namespace {

// A paint device that only counts what reaches it, and with which brush.
class CountingEngine final : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyBrush)
            brush = state.brush().style();
    }
    void drawPath(const QPainterPath &) override { count(); }
    void drawRects(const QRectF *, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i)
            count();
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { count(); }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { count(); }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { count(); }
    Type type() const override { return QPaintEngine::User; }

    int fills = 0;
    std::set<Qt::BrushStyle> brushes;
    Qt::BrushStyle brush = Qt::NoBrush;

private:
    void count()
    {
        ++fills;
        brushes.insert(brush);
    }
};

class CountingDevice final : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable CountingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return kSide;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }
};

} // namespace

// However many bands the fill has, the target receives one fill, in the kind's own brush (the
// picture kinds from their second drawing on).
TEST(GradientOnePassTarget, ReceivesOneFillPerGradient)
{
    const struct {
        GradientFillType type;
        Qt::BrushStyle brush;
    } cases[] = {
        {GradientFillType::Vertical, Qt::LinearGradientPattern},  {GradientFillType::Shade, Qt::LinearGradientPattern},
        {GradientFillType::Spot, Qt::RadialGradientPattern},      {GradientFillType::Egg, Qt::RadialGradientPattern},
        {GradientFillType::Conical, Qt::ConicalGradientPattern},  {GradientFillType::Rectangle, Qt::TexturePattern},
        {GradientFillType::ConicBlend, Qt::TexturePattern},       {GradientFillType::OvalBurst, Qt::TexturePattern},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        OnePassCase settings{"", c.type, 200};
        const auto fill = fillFor(settings);
        const BezierPath outline = blob();
        // A kept picture is made on the second drawing at one place and scale.
        const int drawings = c.brush == Qt::TexturePattern ? 2 : 1;
        CountingDevice device;
        for (int i = 0; i < drawings; ++i) {
            device.engine.fills = 0;
            device.engine.brushes.clear();
            QPainter painter(&device);
            GraphicsContext context(painter);
            fill->drawGradientFill(context, &outline);
            context.finish();
        }
        EXPECT_EQ(device.engine.fills, 1);
        EXPECT_EQ(device.engine.brushes, std::set<Qt::BrushStyle>{c.brush});
    }
}

namespace {

// The fill on a PDF page over the background colour, drawn at once or band by band, read back
// at one pixel per point.
QByteArray pdfOf(const CLVGradientFill &fill, const BezierPath &outline, bool bandByBand)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    auto pdf = GraphicsContext::makePdfContext(buffer, {kSide, kSide});
    if (!pdf)
        return {};
    pdf->setFillColor(fromQColor(QColor(kUnder)));
    pdf->fillRect({0, 0, kSide, kSide});
    if (bandByBand) {
        pdf->saveGraphicsState();
        pdf->clipToPath(outline);
        GradientBandPainter sink(*pdf);
        fill.paintGradientBands(sink, outline, nullptr, GradientHostGeometry::fromOutline(outline));
        pdf->restoreGraphicsState();
    } else {
        fill.drawGradientFill(*pdf, &outline);
    }
    pdf->finish();
    return data;
}

QImage argbPage(const QByteArray &pdf)
{
    return test::pdfPageImage(pdf, 1).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// On a PDF page the parallel bands become one axial shading and the rings one radial shading
// wherever that takes fewer bytes than the bands' paths (many bands of small colour steps), and
// read back with the bands' pixels either way.
TEST(GradientOnePassPdf, ShadingsShowTheBands)
{
    if (!test::pdfToolsAvailable())
        GTEST_SKIP() << "poppler's tools are not installed";
    const struct {
        OnePassCase settings;
        const char *shading; // none: the bands stay paths
    } cases[] = {
        {{"Vertical", GradientFillType::Vertical, 100}, "/ShadingType 2"},
        {{"ShadeIntermediates", GradientFillType::Shade, 200, GradientConvergence::Linear, 30, 0, 0, 1, true}, "/ShadingType 2"},
        {{"HorizontalCosine", GradientFillType::Horizontal, 256, GradientConvergence::Cosine}, "/ShadingType 2"},
        {{"Spot", GradientFillType::Spot, 100, GradientConvergence::Linear, 40, 45}, "/ShadingType 3"},
        {{"Egg", GradientFillType::Egg, 64}, "/ShadingType 3"},
        {{"VerticalFewBands", GradientFillType::Vertical, 4}, nullptr},
        {{"ShadeGaps", GradientFillType::Shade, 10, GradientConvergence::Linear, 120, 0, 0, 0.3}, nullptr},
    };
    const BezierPath outline = blob();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings.name);
        const auto fill = fillFor(c.settings);
        const QByteArray once = pdfOf(*fill, outline, false);
        const QByteArray bands = pdfOf(*fill, outline, true);
        const QByteArray onceText = test::pdfReadableText(once);
        EXPECT_EQ(onceText.contains("/ShadingType"), c.shading != nullptr);
        if (c.shading)
            EXPECT_TRUE(onceText.contains(c.shading));
        EXPECT_FALSE(test::pdfReadableText(bands).contains("/ShadingType"));
        EXPECT_LE(once.size(), bands.size());
        const QImage reference = argbPage(bands);
        const QImage drawn = argbPage(once);
        ASSERT_EQ(reference.size(), QSize(kSide, kSide));
        ASSERT_EQ(drawn.size(), QSize(kSide, kSide));
        // Poppler's edge falls a little apart from Qt's.
        const Comparison result = compare(reference, drawn, edgeOf(outline, 1, 2));
        EXPECT_GT(result.painted, 5000);
        EXPECT_LT(result.outOfPlace, result.painted / 500) << result.outOfPlace << " of " << result.painted;
    }
}

// What a fill keeps of one drawing is for that kind of target only: the same outline drawn on
// a page and on screen by turns shows on each what a fill that never drew before shows.
TEST(GradientOnePassPdf, OneFillDrawnOnPageAndScreenByTurnsShowsEachAsAFreshFill)
{
    if (!test::pdfToolsAvailable())
        GTEST_SKIP() << "poppler's tools are not installed";
    // Few bands: on a page they stay paths, on screen one gradient draws them.
    for (const OnePassCase &settings : {OnePassCase{"VerticalFewBands", GradientFillType::Vertical, 4},
                                        OnePassCase{"Spot", GradientFillType::Spot, 100, GradientConvergence::Linear, 40, 45}}) {
        SCOPED_TRACE(settings.name);
        const auto fill = fillFor(settings);
        const BezierPath outline = blob();
        const QImage freshScreen = drawnAtOnce(*fillFor(settings), outline, 1);
        const QImage freshPage = argbPage(pdfOf(*fillFor(settings), outline, false));
        ASSERT_EQ(freshPage.size(), QSize(kSide, kSide));
        for (int turn = 0; turn < 2; ++turn) {
            SCOPED_TRACE(turn);
            EXPECT_EQ(drawnAtOnce(*fill, outline, 1), freshScreen);
            EXPECT_EQ(argbPage(pdfOf(*fill, outline, false)), freshPage);
        }
    }
}
