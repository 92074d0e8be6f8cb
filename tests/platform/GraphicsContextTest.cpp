// The drawing context on small images: fills, strokes, clipping, the state stack, transforms,
// images, the current-context stack, borrowed painters and PDF output.
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "support/ImageProbes.h"

#include "support/PdfProbe.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace velloran;

namespace {

using test::alphaAt;

constexpr GraphicsColor kSolidRed{1, 0, 0, 1};

std::unique_ptr<GraphicsContext> squareImageContext(double side = 40, double scale = 1)
{
    auto context = GraphicsContext::makeImageContext({side, side}, scale);
    EXPECT_NE(context, nullptr);
    return context;
}

// An outer and an inner circle traced the same way round.
BezierPath ring(WindingRule rule)
{
    BezierPath path = BezierPath::withOval({0, 0, 40, 40});
    path.appendOval({10, 10, 20, 20});
    path.setWindingRule(rule);
    return path;
}

BezierPath horizontalLine(double y, double fromX, double toX, double width)
{
    BezierPath line;
    line.moveTo({fromX, y});
    line.lineTo({toX, y});
    line.setLineWidth(width);
    return line;
}

} // namespace

// Scales below one shrink too: a thumbnail is drawn at a fraction of a pixel per point.
TEST(GraphicsContext, DefaultUserSpaceIsYDownInPointsAtTheImageScale)
{
    for (const double scale : {2.0, 1.0, 0.5}) {
        SCOPED_TRACE(scale);
        auto context = squareImageContext(80, scale);
        context->setFillColor(kSolidRed);
        context->fillRect({0, 0, 20, 20});
        const QImage image = context->takeImage();
        const int side = int(80 * scale);
        const int corner = int(20 * scale);
        ASSERT_EQ(image.size(), QSize(side, side));
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), scale);
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));  // top-left corner, not bottom-left
        EXPECT_EQ(alphaAt(image, corner - 2, corner - 2), 255);
        EXPECT_EQ(alphaAt(image, corner + 2, corner + 2), 0);
        EXPECT_EQ(alphaAt(image, 1, side - 2), 0);
    }
}

TEST(GraphicsContext, DrawsIntoTheCallersImageAtItsScale)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        GraphicsContext context(image, 2);
        EXPECT_EQ(context.clipBoundingBox(), Rect(0, 0, 10, 10));
        context.setFillColor(kSolidRed);
        context.fillRect({5, 5, -5, -5});  // standardised, as rectangles are on the platform
        EXPECT_TRUE(context.finish());
        EXPECT_TRUE(context.takeImage().isNull());  // not the context's to give
    }
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(11, 11), QColor(Qt::white));
}

TEST(GraphicsContext, FillsARingUnderEachWindingRule)
{
    struct Row {
        const char *name;
        WindingRule rule;
        bool centreFilled;
    };
    for (const Row &row : {Row{"non-zero fills the hole", WindingRule::NonZero, true},
                           Row{"even-odd leaves the hole", WindingRule::EvenOdd, false}}) {
        SCOPED_TRACE(row.name);
        auto context = squareImageContext();
        context->fillPath(ring(row.rule));
        const QImage image = context->takeImage();
        EXPECT_EQ(alphaAt(image, 5, 20), 255);  // the ring itself
        EXPECT_EQ(alphaAt(image, 20, 20), row.centreFilled ? 255 : 0);
        EXPECT_EQ(alphaAt(image, 1, 1), 0);  // outside the outer circle
    }
}

TEST(GraphicsContext, StrokesWithThePathsWidthAndCaps)
{
    auto context = squareImageContext();
    context->setStrokeColor(kSolidRed);
    BezierPath butt = horizontalLine(10, 10, 30, 6);
    context->strokePath(butt);
    BezierPath square = horizontalLine(30, 10, 30, 6);
    square.setLineCapStyle(LineCap::Square);
    context->strokePath(square);
    const QImage image = context->takeImage();
    EXPECT_EQ(alphaAt(image, 20, 8), 255);
    EXPECT_EQ(alphaAt(image, 20, 14), 0);
    EXPECT_EQ(alphaAt(image, 8, 10), 0);  // a butt cap ends at the end point
    EXPECT_EQ(alphaAt(image, 8, 30), 255);  // a square cap reaches half the width beyond
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::red));
}

TEST(GraphicsContext, MiterLimitIsMiterLengthOverLineWidth)
{
    // A right angle has a miter of root 2 times the line width: limit 1.5 keeps the miter,
    // limit 1.3 bevels it.
    for (const double limit : {1.5, 1.3}) {
        SCOPED_TRACE(limit);
        auto context = squareImageContext();
        BezierPath corner;
        corner.moveTo({5, 20});
        corner.lineTo({20, 20});
        corner.lineTo({20, 35});
        corner.setLineWidth(10);
        corner.setMiterLimit(limit);
        context->strokePath(corner);
        const QImage image = context->takeImage();
        EXPECT_EQ(alphaAt(image, 24, 15), limit > std::sqrt(2.0) ? 255 : 0);
        EXPECT_EQ(alphaAt(image, 20, 17), 255);
    }
}

TEST(GraphicsContext, DashPatternsLeaveGaps)
{
    struct Row {
        const char *name;
        std::vector<double> pattern;
        double phase;
        std::vector<int> on;
        std::vector<int> off;
    };
    const Row rows[] = {
        {"even pattern", {4, 4}, 0, {1, 9, 17}, {5, 13, 21}},
        {"phase shifts the start", {4, 4}, 2, {7, 15}, {3, 11}},
        {"an odd pattern repeats with the meanings swapped", {2, 4, 6}, 0, {1, 8, 15}, {4, 13, 20}},
        {"a negative entry strokes solid", {4, -1}, 0, {1, 5, 13}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto context = squareImageContext();
        BezierPath line = horizontalLine(20, 0, 40, 2);
        line.setLineDash(row.pattern, row.phase);
        context->strokePath(line);
        const QImage image = context->takeImage();
        for (const int x : row.on)
            EXPECT_EQ(alphaAt(image, x, 20), 255) << "x " << x;
        for (const int x : row.off)
            EXPECT_EQ(alphaAt(image, x, 20), 0) << "x " << x;
    }
}

// Dash lengths and phases are in points whatever the width and the zoom. Qt measures a pen's
// dashes in device pixels when it draws the pen a device pixel wide or thinner, and in pen widths
// when it outlines a wider one: thin lines' dashes came out stretched, and a line a device pixel
// wide or less at one zoom and wider at another had dashes of another length at each.
TEST(GraphicsContext, DashesKeepTheirLengthAndPhaseAtEveryWidthAndZoom)
{
    struct Row {
        double width;
        double scale;  // device pixels a point
        double phase;
        std::vector<double> on;  // points along the line
        std::vector<double> off;
    };
    const Row rows[] = {
        {0.5, 1, 0, {3, 19}, {10, 14}}, {0.8, 1, 0, {3, 19}, {10, 14}}, {1, 1, 0, {3, 19}, {10, 14}},
        {3, 1, 0, {3, 19}, {10, 14}},
        // outlined when zoomed in, drawn a pixel wide when zoomed out
        {0.5, 4, 0, {3, 19}, {10, 14}}, {0.8, 4, 4, {2, 16}, {6, 10}}, {1.5, 0.5, 0, {3, 19}, {10, 14}},
        {1.5, 0.5, 4, {2, 16}, {7, 10}}, {3, 0.5, 0, {3, 19}, {10, 14}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "width " << row.width << " at " << row.scale << " pixels a point, phase "
                                        << row.phase);
        auto context = squareImageContext(40, row.scale);
        BezierPath line = horizontalLine(20, 0, 40, row.width);
        line.setLineDash({8, 8}, row.phase);
        context->strokePath(line);
        const QImage image = context->takeImage();
        const int y = int(20 * row.scale);
        const auto inked = [&](double x) {
            const int px = int(x * row.scale);
            return alphaAt(image, px, y) + alphaAt(image, px, y - 1);
        };
        for (const double x : row.on)
            EXPECT_GT(inked(x), 0) << "at " << x;
        for (const double x : row.off)
            EXPECT_EQ(inked(x), 0) << "at " << x;
    }
}

TEST(GraphicsContext, TinyDashesOnALongPathStrokeSolidInsteadOfHanging)
{
    auto context = squareImageContext();
    BezierPath line = horizontalLine(20, -1e6, 1e6, 2);
    line.setLineDash({1e-6, 1e-6}, 0);
    context->strokePath(line);
    EXPECT_EQ(alphaAt(context->takeImage(), 20, 20), 255);
}

// A turn keeps angles, so Qt still draws a thin pen a device pixel wide, with its dashes in
// device pixels: a thin line drawn turned has the dashes it has drawn straight.
TEST(GraphicsContext, DashesOfThinLinesKeepTheirLengthWhenTurned)
{
    for (const double width : {0.5, 0.8}) {
        SCOPED_TRACE(width);
        auto context = squareImageContext();
        context->translate(20, 20);
        context->rotateByDegrees(90);
        context->translate(-20, -20);
        BezierPath line = horizontalLine(20, 0, 40, width);
        line.setLineDash({8, 8}, 0);
        context->strokePath(line);
        const QImage image = context->takeImage();
        // The line now runs down x = 20; five dashes of 8 read alike from either end.
        const auto inked = [&](int y) { return alphaAt(image, 19, y) + alphaAt(image, 20, y); };
        for (const int y : {3, 19, 35})
            EXPECT_GT(inked(y), 0) << "at " << y;
        for (const int y : {10, 14, 26, 30})
            EXPECT_EQ(inked(y), 0) << "at " << y;
    }
}

TEST(GraphicsContext, ClipsIntersectUnderThePathsRule)
{
    auto context = squareImageContext();
    context->clipToPath(ring(WindingRule::EvenOdd));
    context->clipToRect({0, 0, 40, 25});
    context->fillRect({0, 0, 40, 40});
    const QImage image = context->takeImage();
    EXPECT_EQ(alphaAt(image, 5, 20), 255);
    EXPECT_EQ(alphaAt(image, 20, 20), 0);  // the ring's hole
    EXPECT_EQ(alphaAt(image, 20, 37), 0);  // in the ring, below the rectangle
    EXPECT_EQ(alphaAt(image, 1, 1), 0);
}

TEST(GraphicsContext, RestoreBringsBackClipTransformAndColours)
{
    auto context = squareImageContext();
    context->saveGraphicsState();
    context->clipToRect({0, 0, 5, 5});
    context->translate(20, 0);
    context->setColor(kSolidRed);
    context->setAlpha(0.5);
    EXPECT_EQ(context->graphicsStateDepth(), 1);
    EXPECT_TRUE(context->restoreGraphicsState());
    EXPECT_FALSE(context->restoreGraphicsState());  // unbalanced: refused
    EXPECT_EQ(context->graphicsStateDepth(), 0);
    EXPECT_TRUE(context->currentTransform().isIdentity());
    EXPECT_EQ(context->fillColor(), kBlackGraphicsColor);
    EXPECT_EQ(context->alpha(), 1.0);
    EXPECT_EQ(context->clipBoundingBox(), Rect(0, 0, 40, 40));
    context->fillRect({10, 10, 10, 10});
    const QImage image = context->takeImage();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::black));
    EXPECT_EQ(alphaAt(image, 35, 15), 0);
}

TEST(GraphicsContext, TransformStepsActBeforeTheCurrentTransform)
{
    auto context = squareImageContext();
    context->translate(20, 0);
    context->rotateByDegrees(90);  // x towards y: clockwise on screen
    AffineTransform expected = AffineTransform::translation(20, 0);
    expected.rotateByDegrees(90);
    EXPECT_EQ(context->currentTransform(), expected);
    context->fillRect({0, 0, 10, 5});  // lands on x 15..20, y 0..10
    EXPECT_TRUE(rectsNear(context->clipBoundingBox(), {0, -20, 40, 40}, 1e-9));
    const QImage image = context->takeImage();
    EXPECT_EQ(alphaAt(image, 17, 5), 255);
    EXPECT_EQ(alphaAt(image, 22, 5), 0);
    EXPECT_EQ(alphaAt(image, 17, 12), 0);
}

TEST(GraphicsContext, BadNumbersAreIgnoredNotDrawn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto context = squareImageContext();
    context->concatTransform({nan, 0, 0, 1, 0, 0});
    context->setAlpha(nan);
    context->setShadow({{nan, 3}, nan, kBlackGraphicsColor});
    EXPECT_TRUE(context->currentTransform().isIdentity());
    EXPECT_EQ(context->alpha(), 1.0);
    EXPECT_EQ(context->shadow(), (GraphicsShadow{{0, 3}, 0, kBlackGraphicsColor}));
    context->clipToRect({nan, 0, 10, 10});
    EXPECT_EQ(context->clipBoundingBox(), kZeroRect);

    EXPECT_EQ(GraphicsContext::makeImageContext({nan, 10}), nullptr);
    EXPECT_EQ(GraphicsContext::makeImageContext({0.2, 10}), nullptr);
    EXPECT_EQ(GraphicsContext::makeImageContext({1e6, 1e6}), nullptr);
    QImage none;
    GraphicsContext onNothing(none, 1);
    EXPECT_FALSE(onNothing.isDrawing());
    onNothing.fillRect({0, 0, 10, 10});
    onNothing.saveGraphicsState();
    EXPECT_FALSE(onNothing.finish());
    EXPECT_FALSE(onNothing.finish());
}

TEST(GraphicsContext, DrawsImagesUprightIntoTheirRectangle)
{
    QImage picture(2, 2, QImage::Format_ARGB32_Premultiplied);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::green);
    picture.setPixelColor(0, 1, Qt::blue);
    picture.setPixelColor(1, 1, Qt::white);
    auto context = squareImageContext();
    context->setImageInterpolation(ImageInterpolation::None);
    context->drawImage(picture, {0, 0, 20, 20});
    context->drawImageFromRect(picture, {20, 20, 20, 20}, {1, 1, 1, 1});
    context->drawImage(picture, {20, 0, -10, 10});  // empty destination: nothing
    const QImage image = context->takeImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(15, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(5, 15), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));
    EXPECT_EQ(alphaAt(image, 15, 25), 0);
}

TEST(GraphicsContext, DrawWithPainterGetsTheTransformAndKeepsTheState)
{
    auto context = squareImageContext();
    context->translate(10, 10);
    context->drawWithPainter({0, 0, 10, 10}, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::blue);
        painter.drawRect(QRectF(0, 0, 10, 10));
    });
    context->fillRect({20, 20, 5, 5});
    const QImage image = context->takeImage();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(32, 32), QColor(Qt::black));  // brush and pen were put back
    EXPECT_EQ(alphaAt(image, 5, 5), 0);
}

TEST(GraphicsContext, ScopesStackTheCurrentContext)
{
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    auto outer = squareImageContext();
    {
        GraphicsContextScope outerScope(*outer);
        EXPECT_EQ(GraphicsContext::current(), outer.get());
        auto inner = squareImageContext();
        {
            GraphicsContextScope innerScope(*inner);
            EXPECT_EQ(GraphicsContext::current(), inner.get());
        }
        EXPECT_EQ(GraphicsContext::current(), outer.get());
        {
            GraphicsContextScope innerAgain(*inner);
            inner.reset();  // destroyed while current: never answered afterwards
            EXPECT_EQ(GraphicsContext::current(), nullptr);
        }
        EXPECT_EQ(GraphicsContext::current(), outer.get());
    }
    EXPECT_EQ(GraphicsContext::current(), nullptr);
}

TEST(GraphicsContext, BorrowedPainterKeepsItsTransformAndGetsItsStateBack)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(10, 10);
    painter.setClipRect(QRectF(0, 0, 20, 20));
    {
        GraphicsContext context(painter);
        EXPECT_EQ(context.clipBoundingBox(), Rect(0, 0, 20, 20));
        context.setAlpha(0.25);
        context.translate(5, 0);
        context.saveGraphicsState();  // left unbalanced: the end restores it
        context.fillRect({0, 0, 5, 5});
        context.fillRect({0, 25, 5, 5});  // outside the painter's clip
    }
    EXPECT_EQ(painter.opacity(), 1.0);
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(10, 10));
    painter.end();
    EXPECT_NEAR(alphaAt(image, 17, 12), 64, 1);
    EXPECT_EQ(alphaAt(image, 12, 12), 0);
    EXPECT_EQ(alphaAt(image, 17, 37), 0);
}

// A placed PDF page drawn in pixels is framed by the pixels poppler's picture of it has; one
// drawn as vectors keeps its exact frame.
TEST(GraphicsContext, FramesPlacedPdfPagesByTheirPixelsOnRastersAlone)
{
    auto image = GraphicsContext::makeImageContext({20, 20}, 2);
    ASSERT_NE(image, nullptr);
    image->translate(1.5, 1);
    const Rect page{0, 0, 3.84, 3.84};
    const std::optional<Rect> framed = image->pdfPageFrameOnPixels(page, AffineTransform::translation(0.5, 0));
    ASSERT_TRUE(framed);  // from pixel (4, 2), 7.68 pixels rounded up to 8
    EXPECT_NEAR(framed->size.width, 4, 1e-9);
    EXPECT_NEAR(framed->size.height, 4, 1e-9);
    EXPECT_FALSE(image->pdfPageFrameOnPixels(page, AffineTransform::translation(0.3, 0))) << "off the pixel grid";
    EXPECT_FALSE(image->pdfPageFrameOnPixels(page, {0, 1, -1, 0, 4, 0})) << "a quarter turn";

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto pdf = GraphicsContext::makePdfContext(buffer, {200, 100});
    ASSERT_NE(pdf, nullptr);
    EXPECT_FALSE(pdf->pdfPageFrameOnPixels(page, {}));
}

TEST(GraphicsContext, WritesPdfPagesToADevice)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto pdf = GraphicsContext::makePdfContext(buffer, {200, 100}, {QStringLiteral("Plan"), QStringLiteral("Velloran")});
    ASSERT_NE(pdf, nullptr);
    EXPECT_TRUE(pdf->isVectorTarget());
    EXPECT_EQ(pdf->clipBoundingBox(), Rect(0, 0, 200, 100));
    pdf->setFillColor(kSolidRed);
    pdf->fillPath(ring(WindingRule::EvenOdd));
    pdf->setShadow({{4, 4}, 3, kBlackGraphicsColor});
    pdf->fillRect({100, 20, 40, 40});
    EXPECT_FALSE(pdf->beginPdfPage({0, 10}));
    EXPECT_TRUE(pdf->beginPdfPage({300, 400}));
    EXPECT_FALSE(pdf->shadow().has_value());  // a new page starts from a fresh state
    EXPECT_EQ(pdf->clipBoundingBox(), Rect(0, 0, 300, 400));
    pdf->fillRect({10, 10, 50, 50});
    EXPECT_TRUE(pdf->finish());

    const QByteArray bytes = buffer.data();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), 1000);
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));  // the shadow, placed as an image
    // The page dictionaries are packed in compressed object streams: a reader tells them.
    if (const std::optional<test::PdfFacts> facts = test::pdfFacts(bytes)) {
        ASSERT_EQ(facts->pages, 2);
        EXPECT_EQ(facts->pageSizes[0], QSizeF(200, 100));
        EXPECT_EQ(facts->pageSizes[1], QSizeF(300, 400));
    }

    EXPECT_EQ(GraphicsContext::makePdfContext(buffer, {-1, 10}), nullptr);
    EXPECT_EQ(GraphicsContext::makePdfContext(QStringLiteral("/nonexistent-folder/out.pdf"), {10, 10}), nullptr);
}

// The file goes into its buffer whole, after whatever the buffer held, and the buffer takes more
// after it: whether it held nothing (the bytes are handed over) or something (they are written).
TEST(GraphicsContext, PdfFileFollowsWhatItsBufferHeld)
{
    for (const QByteArray &before : {QByteArray(), QByteArray("held\n")}) {
        SCOPED_TRACE(before.constData());
        QByteArray data = before;
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly | QIODevice::Append));
        auto pdf = GraphicsContext::makePdfContext(buffer, {50, 50});
        ASSERT_NE(pdf, nullptr);
        pdf->setFillColor(kSolidRed);
        pdf->fillRect({5, 5, 20, 20});
        ASSERT_TRUE(pdf->finish());
        EXPECT_EQ(buffer.pos(), data.size());
        ASSERT_TRUE(data.startsWith(before + "%PDF-"));
        EXPECT_TRUE(data.endsWith("%%EOF\n"));
        const qsizetype size = data.size();
        EXPECT_EQ(buffer.write("after"), 5);
        EXPECT_EQ(data.size(), size + 5);
        EXPECT_TRUE(data.endsWith("%%EOF\nafter"));
    }
}
