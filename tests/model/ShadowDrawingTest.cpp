// Shadows painted under path graphics, by pixels: bitmap shadows through the drawing context at
// the window's zoom, hard and soft vector shadows in their filled and stroked forms, the outline,
// bounds and separated graphic of a shadow.
#include "BezierTestSupport.h"
#include "support/GeometryAssertions.h"
#include "support/FakeDocumentServices.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVShadow.h"
#include "attributes/ShadowConvergence.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicPlatformShadow.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/ShadowDrawing.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <utility>

namespace velloran::test {
namespace {

// The square is 60 on a side with its centre at (50, 50). Moved by the default shadow offset of
// about 8.485 each way it runs from 28.485 to 88.485, with its centre near (58, 58). The pixels
// sampled in the tests below are chosen from these numbers.
constexpr char kShadowSquare[] = "M20,20 L80,20 L80,80 L20,80 Z";

// Gives a graphic a window zoom without a window. The zoom is a plain public member, so a test can
// change it between two drawings of the same graphic.
class ZoomedShadowController : public FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    [[nodiscard]] double zoomPercent() const override { return zoom; }
    double zoom = 100;
};

// The controller is built with the address of the view, so the view has to be declared first:
// members are built in that order and destroyed in reverse. The graphic is handed the controller's
// address, and so the window is declared before the graphic in the tests that use it and outlives
// it.
struct ShadowWindow {
    FakeViewHost view;
    ZoomedShadowController controller{nullptr, &view};
    void attach(CLVGraphic &graphic) { graphic.copyControllerTriad(&controller, nullptr); }
};

// The offset and blur are left as a new shadow has them; only the method, edge, bloom and colour
// are set. Opaque black makes a pixel's alpha a direct reading of how much shadow covers it.
std::shared_ptr<const CLVShadow> shadowOfMethod(ShadowMethod method, double edge = 0.85, double bloom = 1.1)
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(method);
    shadow.setEdgeFraction(edge);
    shadow.setBloomFraction(bloom);
    shadow.setShadowColor(Color::srgb(0, 0, 0, 1));
    return std::make_shared<const CLVShadow>(shadow);
}

// Only the shadow, in a 200 x 140 image, as the graphic's drawing asks for it.
QImage shadowOnlyImage(const CLVShadow &shadow, CLVGraphic &graphic, bool *answered = nullptr)
{
    QImage image(200, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    {
        // The shadow call below is not handed the context, so the scope has to make it the current
        // one first. The inner braces end the scope before the context is finished.
        GraphicsContextScope scope(context);
        const Index depth = context.graphicsStateDepth();
        // True means the shadow was only set on the context, in a graphics state that the caller
        // must restore after painting. Vector shadows paint themselves here and answer false, so
        // the blue fill below is then skipped.
        const bool set = applyShadowToGraphic(shadow, graphic, nullptr, 0);
        if (answered)
            *answered = set;
        // A shadow that is set casts under what the graphic paints next.
        if (set) {
            // The fill lands in the image along with the shadow it casts. Tests of bitmap shadows
            // must therefore sample outside the path, or count the path's own area as allowed.
            context.setFillColor(GraphicsColor{0, 0, 1, 1});
            context.fillPath(*graphic.bezPath());
            context.restoreGraphicsState();
        }
        // Holds for both answers: a set shadow leaves exactly one saved state, undone just above,
        // and a shadow that painted itself or was refused leaves none.
        EXPECT_EQ(context.graphicsStateDepth(), depth);
    }
    context.finish();
    return image;
}

// One image pixel stands for one unit of the path, and a pixel is judged by its centre: pixel 80
// counts as 80.5. An alpha of 1 or 2 is let through as the faint rim of smoothing or blur.
bool shadowPaintsOutside(const QImage &image, const Rect &bounds)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 2 && !rectContainsPoint(bounds, {x + 0.5, y + 0.5}))
                return true;
        }
    }
    return false;
}

TEST(ShadowDrawing, BitmapShadowsFollowTheZoomInsideItsRange)
{
    ShadowWindow window;
    auto square = bezierWithPath(kShadowSquare);
    square->setGraphicStyle(bezierTestStyle(true, false, 1));
    window.attach(*square);
    const auto shadow = shadowOfMethod(ShadowMethod::Bitmap);

    // The offset and blur are read only for rows that cast, so the zeros in the other rows are
    // never compared.
    struct Row {
        double zoom;
        bool cast;
        double offset;
        double blur;
    };
    // 12 points at 315 degrees is (8.485, 8.485) down-right; the zoom divides the offset and
    // multiplies the blur, so the screen shows the same shadow.
    const Row rows[] = {{100, true, 8.485281, 6}, {200, true, 4.242641, 12}, {15, false, 0, 0}, {500, false, 0, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.zoom);
        // The graphic stays attached to the same controller, so the new zoom is picked up at the
        // next call without attaching again.
        window.controller.zoom = row.zoom;
        // The computed shadow and the drawing must agree: no value here goes with a false answer
        // from the drawing below. The assertion is fatal because the value is dereferenced further
        // down.
        const auto cast = platformShadowFor(*shadow, *square, 0);
        ASSERT_EQ(cast.has_value(), row.cast);
        bool answered = false;
        const QImage image = shadowOnlyImage(*shadow, *square, &answered);
        EXPECT_EQ(answered, row.cast);
        // Pixel 84 lies right of the square's edge at 80, so only the shadow can reach it. At 100
        // percent the moved edge is at 88.49, at 200 percent only at 84.24, right beside the
        // sample and blurred, hence a threshold and not full alpha.
        EXPECT_EQ(qAlpha(image.pixel(84, 50)) > 60, row.cast);
        EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
        if (!cast)
            continue;
        EXPECT_NEAR(cast->offset.width, row.offset, 1e-5);
        EXPECT_NEAR(cast->offset.height, row.offset, 1e-5);
        EXPECT_NEAR(cast->blurRadius, row.blur, 1e-9);
    }
    // Unzoomed targets take the shadow as it is, whatever the zoom.
    window.controller.zoom = 500;
    // At 500 percent the same call without the flag gave no shadow. With it the range is not
    // applied and the offset is not divided: 12 x cos 45 degrees = 8.485. The second flag leaves
    // the height positive too.
    EXPECT_NEAR(platformShadowFor(*shadow, *square, kRenderTargetUnzoomed)->offset.height, 8.485281, 1e-5);
    EXPECT_NEAR(platformShadowFor(*shadow, *square, kRenderTargetUnzoomed | kRenderTargetKeepVerticalSign)->offset.height,
                8.485281, 1e-5);
}

TEST(ShadowDrawing, HardAndSoftFilledVectorShadows)
{
    auto square = bezierWithPath(kShadowSquare);
    square->setGraphicStyle(bezierTestStyle(true, false, 1));
    const QImage hard = shadowOnlyImage(*shadowOfMethod(ShadowMethod::Vector, 0.96, 1.0), *square);
    // Moved by (8.5, 8.5): solid inside, nothing before its top-left corner.
    EXPECT_EQ(qAlpha(hard.pixel(30, 30)), 255);
    // The moved square ends at 88.485, so pixel 87 is wholly inside it, and pixel 25 lies wholly
    // before its start at 28.485.
    EXPECT_EQ(qAlpha(hard.pixel(87, 87)), 255);
    EXPECT_EQ(qAlpha(hard.pixel(25, 25)), 0);

    const QImage soft = shadowOnlyImage(*shadowOfMethod(ShadowMethod::Vector, 0.85, 1.0), *square);
    // The core is solid; the edge fades toward the outline.
    EXPECT_EQ(qAlpha(soft.pixel(58, 58)), 255);
    // Three samples go outward across the right edge at 88.485: 82 is darker than 87, 87 is still
    // painted, and 90 is clear, since a bloom of 1.0 does not spread the shadow past its moved
    // outline.
    EXPECT_LT(qAlpha(soft.pixel(87, 58)), qAlpha(soft.pixel(82, 58)));
    EXPECT_GT(qAlpha(soft.pixel(87, 58)), 0);
    EXPECT_EQ(qAlpha(soft.pixel(90, 58)), 0);

    // D = (1 - 0.85) x 100 x 0.5 = 7.5 for a radius of 100: 16 edge strokes under 100 elements.
    EXPECT_EQ(numberOfEdgeLinesForRadiusDelta(7.5, 5), 16);
    // The second argument is the element count, and heavier paths get fewer strokes: 30 at 500
    // elements, 6 at 5000. A huge delta must stop at the cap, and a delta of zero still gives one
    // stroke.
    EXPECT_EQ(numberOfEdgeLinesForRadiusDelta(200, 500), 30);
    EXPECT_EQ(numberOfEdgeLinesForRadiusDelta(200, 5000), 6);
    EXPECT_EQ(numberOfEdgeLinesForRadiusDelta(1e300, 5), kMostShadowEdgeLines);
    EXPECT_EQ(numberOfEdgeLinesForRadiusDelta(0, 5000), 1);
}

TEST(ShadowDrawing, StrokedAndGradientForms)
{
    // A line alone is shadowed by strokes along the moved line.
    auto line = bezierWithPath("M20,60 L180,60");
    line->setGraphicStyle(bezierTestStyle(false, true, 4));
    const QImage stroked = shadowOnlyImage(*shadowOfMethod(ShadowMethod::Vector, 0.85, 1.0), *line);
    // The line at 60 moves to 68.485 and is 4 wide, so it covers 66.485 to 70.485 and pixel 68 is
    // inside. Pixel 58 belongs to the line's own band of 58 to 62; its zero alpha shows that the
    // line itself was not painted.
    EXPECT_GT(qAlpha(stroked.pixel(100, 68)), 100);
    EXPECT_EQ(qAlpha(stroked.pixel(100, 58)), 0);
    const QImage hardStroke = shadowOnlyImage(*shadowOfMethod(ShadowMethod::Vector, 0.99, 1.0), *line);
    EXPECT_EQ(qAlpha(hardStroke.pixel(100, 68)), 255);

    // A stroked square with its gradient on is shadowed filled.
    auto square = bezierWithPath(kShadowSquare);
    square->setGraphicStyle(bezierTestStyle(false, true, 1));
    const QImage outlineOnly = shadowOnlyImage(*shadowOfMethod(ShadowMethod::Vector, 0.99, 1.0), *square);
    // The centre of the moved square is empty while only the outline is shadowed. The same square
    // is drawn again below with nothing changed but the gradient, so the solid centre there comes
    // from the gradient alone.
    EXPECT_EQ(qAlpha(outlineOnly.pixel(58, 58)), 0);
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    square->setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    const QImage filled = shadowOnlyImage(*shadowOfMethod(ShadowMethod::Vector, 0.99, 1.0), *square);
    EXPECT_EQ(qAlpha(filled.pixel(58, 58)), 255);
}

TEST(ShadowDrawing, BoundsHoldEveryPaintedPixel)
{
    // The matrix skews and squeezes the shadow and the bloom of 1.2 spreads it, so bounds that
    // only moved the path's own box would be too small for this row.
    CLVMutableShadow distorted(*shadowOfMethod(ShadowMethod::Vector, 0.85, 1.2));
    distorted.setShadowAffineMatrixOn(true);
    distorted.setShadowTransformStruct(AffineTransform{1, 0.3, 0.2, 0.9, 0, 0});
    struct Row {
        const char *name;
        const char *path;
        bool fill;
        std::shared_ptr<const CLVShadow> shadow;
    };
    const Row rows[] = {
        {"soft filled", kShadowSquare, true, shadowOfMethod(ShadowMethod::Vector)},
        {"soft stroked", "M30,30 C60,10 90,90 120,50", false, shadowOfMethod(ShadowMethod::Vector)},
        {"distorted", kShadowSquare, true, std::make_shared<const CLVShadow>(distorted)},
        {"bitmap", kShadowSquare, true, shadowOfMethod(ShadowMethod::Bitmap)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ShadowWindow window;
        auto graphic = bezierWithPath(row.path);
        graphic->setGraphicStyle(bezierTestStyle(row.fill, !row.fill, 3));
        window.attach(*graphic);
        const QImage image = shadowOnlyImage(*row.shadow, *graphic);
        // The path's own bounds are joined in because the helper also fills the path when a bitmap
        // shadow is set, and those pixels are no part of the shadow's bounds.
        const Rect bounds = rectUnion(shadowBoundsForPath(*row.shadow, *graphic), graphic->bezPath().bounds());
        EXPECT_FALSE(shadowPaintsOutside(image, bounds));
    }
}

TEST(ShadowDrawing, SeparatedShadows)
{
    auto square = bezierWithPath(kShadowSquare);
    square->setGraphicStyle(bezierTestStyle(true, false, 1));

    // A bitmap shadow's outline is the moved bounds grown by 1.5 (no window: zoom 0).
    const auto bitmap = separateShadowFromBezier(*shadowOfMethod(ShadowMethod::Bitmap), *square);
    ASSERT_EQ(bitmap.size(), 1u);
    const BezierPath bitmapPath = *std::as_const(*bitmap[0]).bezPath();
    // The square starts at 20, so growing by 1.5 gives 18.5 before the move and a side of 60 + 3 =
    // 63.
    expectRectNear(bitmapPath.bounds(), {{18.5 + 8.485281, 18.5 + 8.485281}, {63, 63}}, 1e-5);

    const auto vector = separateShadowFromBezier(*shadowOfMethod(ShadowMethod::Vector, 0.85, 1.0), *square);
    ASSERT_EQ(vector.size(), 1u);
    // With a bloom of 1.0 the outline keeps its 60 x 60 size and is only moved: 20 + 8.485 =
    // 28.485.
    expectRectNear(std::as_const(*vector[0]).bezPath()->bounds(), {{28.485281, 28.485281}, {60, 60}}, 1e-5);
    const auto style = vector[0]->graphicStyle();
    EXPECT_FALSE(style->drawsFill());
    EXPECT_TRUE(style->drawsLine());
    EXPECT_EQ(style->lineWidth(), 2);
    EXPECT_EQ(style->lineColor(), Color::srgb(0, 0, 0, 1));
    // An empty path still gives a graphic, holding an empty path, so the first element can be used
    // here.
    const auto none = separateShadowFromBezier(*shadowOfMethod(ShadowMethod::Vector), *bezierWithPath(""));
    EXPECT_TRUE(std::as_const(*none[0]).bezPath()->isEmpty());
}

// Paints nothing and notes the size and line colour of each call in call order, so the first and
// last entries are the first and last copies drawn.
class RecordingArrowDecorations : public ArrowDecorations {
public:
    void drawArrowsForPath(const CLVArrow &, const BezierPath &, const CLVGraphicStyle &style,
                           const CLVColorModification *, double, double sizeFraction) override
    {
        sizes.push_back(sizeFraction);
        colours.push_back(style.lineColor());
    }
    std::vector<double> sizes;
    std::vector<std::optional<Color>> colours;
};

// The program's own line ends, not a double: the shadow of a line with a head covers more.
TEST(ShadowDrawing, aVectorShadowCastsTheHeadsOfTheLineEnds)
{
    const auto painted = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    };
    // Both lines have the same path and style, so any difference in the pixel count comes from the
    // head.
    auto plain = bezierWithPath("M20,60 L150,60");
    plain->setGraphicStyle(bezierTestStyle(false, true, 2));
    auto headed = bezierWithPath("M20,60 L150,60");
    headed->setGraphicStyle(bezierTestStyle(false, true, 2));
    PlistDictionary heads;
    heads.insert(QString::fromLatin1(kArrowBackEndKey), PlistValue::string(QStringLiteral("YES")));
    heads.insert(QStringLiteral("ArrowSize"), PlistValue::string(QStringLiteral("24")));
    headed->setArrow(std::make_shared<const CLVArrow>(heads));
    const auto shadow = shadowOfMethod(ShadowMethod::Vector, 0.99, 1.0);
    const int withHeads = painted(shadowOnlyImage(*shadow, *headed));
    const int without = painted(shadowOnlyImage(*shadow, *plain));
    // A head 24 long and about 16 across casts a shadow of well over a hundred pixels more.
    EXPECT_GT(withHeads, without + 100) << withHeads << " " << without;
}

TEST(ShadowDrawing, ArrowsAlongAStrokedShadow)
{
    // Declared before the services and the document that hold its address, so it is destroyed
    // after them.
    RecordingArrowDecorations recorder;
    test::FakeDocumentServices services;
    services.arrows = &recorder;
    CLVDocument document(services);
    auto line = bezierWithPath("M20,60 L180,60");
    // The line's document's decorations draw its heads.
    line->setGraphicDocument(&document);
    line->setGraphicStyle(bezierTestStyle(false, true, 4));
    PlistDictionary heads;
    heads.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    line->setArrow(std::make_shared<const CLVArrow>(heads));
    // Checked first, so that a head that failed to switch on is not mistaken for a shadow that
    // draws no heads.
    ASSERT_TRUE(line->arrow()->arrowIsOn());
    (void)shadowOnlyImage(*shadowOfMethod(ShadowMethod::Vector, 0.85, 1.0), *line);
    line->setGraphicDocument(nullptr);
    // Two passes of 16 steps, the heads shrinking with the copies, in the shadow's colour.
    ASSERT_EQ(recorder.sizes.size(), 32u);
    EXPECT_GT(recorder.sizes.front(), recorder.sizes.back());
    EXPECT_EQ(recorder.colours.front()->components[0], 0);
    EXPECT_GT(recorder.colours.front()->alpha, 0);
}

} // namespace
} // namespace velloran::test
