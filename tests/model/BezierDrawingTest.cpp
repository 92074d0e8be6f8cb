// How a path graphic paints: pixels of a drawing into an image (inside the fill, on the stroke,
// outside), and the order of its layers, recorded through steps that paint nothing.
#include "BezierTestSupport.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/DrawingGeneration.h"
#include "model/path/BezierPaintSteps.h"
#include "platform/GraphicsContext.h"
#include "support/BrushTestBrushes.h"
#include "support/GeometryAssertions.h"
#include "support/ImageProbes.h"
#include "support/PathFixtures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velloran::test {
namespace {

// Paints the path through its real drawing code and hands back the pixels. The tests probe the
// image at the path's own coordinates, so a point (20, 50) of the path is looked up around pixel
// (20, 50).
QImage drawBezierIntoImage(CLVBezier &bezier, const CLVColorModification *colorModification = nullptr)
{
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without this fill the probes that expect nothing
    // painted would read garbage.
    image.fill(Qt::transparent);
    {
        // The inner block ends the scope and then the context before the image is returned, so
        // nothing still paints into it by then.
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        bezier.drawWithRect({0, 0, 200, 120}, colorModification, 1);
        context.finish();
    }
    return image;
}

// Edges at 20 and 80 on both axes. The probes and rectangles of the tests below are worked out
// from these numbers.
constexpr char kBezierSquare[] = "M20,20 L80,20 L80,80 L20,80 Z";

TEST(BezierDrawing, fillsAndStrokesWithTheLineInFrontOrBehind)
{
    struct Row {
        const char *name;
        StrokePosition position;
        // What the pixel at x = 22 shows, where line and fill overlap: red if the line lies on
        // top, blue if the fill does.
        char innerHalfOfLine;
    };
    for (const Row &row : {Row{"front", StrokePosition::Front, 'r'}, Row{"back", StrokePosition::Back, 'b'}}) {
        SCOPED_TRACE(row.name);
        auto bezier = bezierWithPath(kBezierSquare);
        bezier->setGraphicStyle(bezierTestStyle(true, true, 8, row.position));
        const QImage image = drawBezierIntoImage(*bezier);
        EXPECT_EQ(test::redBluePixelKind(image, 50, 50), 'b');
        EXPECT_EQ(test::redBluePixelKind(image, 17, 50), 'r'); // outer half of the line
        EXPECT_EQ(test::redBluePixelKind(image, 22, 50), row.innerHalfOfLine);
        EXPECT_EQ(test::redBluePixelKind(image, 5, 5), '.');
        EXPECT_EQ(test::redBluePixelKind(image, 150, 50), '.');
    }
}

TEST(BezierDrawing, dashesTheLineInDocumentPoints)
{
    auto bezier = bezierWithPath("M10,50 L190,50");
    bezier->setGraphicStyle(bezierTestStyle(false, true, 4));
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    dashes.setCountDash(2);
    // 20 on, 20 off, counted from the path's start at x = 10: painted 10 to 30, bare 30 to 50,
    // painted 50 to 70, bare 70 to 90. The probes at 15, 40, 55 and 80 fall into these four
    // stretches in turn.
    dashes.setPatternDash({20, 20});
    bezier->setDashPattern(std::make_shared<const CLVDashPattern>(dashes));
    const QImage image = drawBezierIntoImage(*bezier);
    EXPECT_EQ(test::redBluePixelKind(image, 15, 50), 'r');
    EXPECT_EQ(test::redBluePixelKind(image, 40, 50), '.');
    EXPECT_EQ(test::redBluePixelKind(image, 55, 50), 'r');
    EXPECT_EQ(test::redBluePixelKind(image, 80, 50), '.');
}

TEST(BezierDrawing, aPathOfFewerThanTwoElementsDrawsNothing)
{
    for (const char *svg : {"", "M50,50"}) {
        SCOPED_TRACE(svg);
        auto bezier = bezierWithPath(svg);
        bezier->setGraphicStyle(bezierTestStyle(true, true, 10));
        const QImage image = drawBezierIntoImage(*bezier);
        // The whole image is compared, not single probes, so the reference takes its size and
        // format from the drawn one.
        QImage empty(image.size(), image.format());
        empty.fill(Qt::transparent);
        EXPECT_EQ(image, empty);
    }
}

TEST(BezierDrawing, aBrushThatIsOnDrawsItsCopiesInPlaceOfTheLineAndTheOutlineModeThePath)
{
    auto bezier = bezierWithPath("M10,50 L190,50");
    bezier->setGraphicStyle(bezierTestStyle(false, true, 6));
    // Blue squares 10 wide every 40 points, centred on the line.
    bezier->setBrush(brushLaying(BrushType::Interval,
                                 brushPathSet({polylinePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true)},
                                              brushPathStyle(Color::srgb(0, 0, 1))),
                                 [](CLVMutableBrush &brush) { brush.setIntervalSequenceBrush(40); }));
    const QImage image = drawBezierIntoImage(*bezier);
    // Copies are centred at 10, 50, 90, 130 and 170 and reach 5 to each side: the first covers 5
    // to 15, so 12 lies in it.
    for (const int x : {12, 50, 90, 170})
        EXPECT_EQ(test::redBluePixelKind(image, x, 50), 'b') << "a copy at " << x;
    // These points are midway between copies. The path's own red line, 6 wide, would show here if
    // it were still drawn beside the brush.
    for (const int x : {30, 70, 110})
        EXPECT_EQ(test::redBluePixelKind(image, x, 50), '.') << "the bare line at " << x;

    CLVColorModification outline;
    outline.setOutlineColorMod(true);
    // The line at y = 50 runs along the border of pixel rows 49 and 50, so a thin outline can
    // share its coverage between them; the check below adds both alphas.
    const QImage outlined = drawBezierIntoImage(*bezier, &outline);
    // The thin outline of the path itself, where no copy lies, and none of the copies' fills.
    EXPECT_GT(qAlpha(outlined.pixel(30, 49)) + qAlpha(outlined.pixel(30, 50)), 100);
    // Inside the copy centred at (50, 50), which reaches down to 55, but 4 points off the path:
    // paint here could only come from the copy.
    EXPECT_EQ(test::redBluePixelKind(outlined, 50, 54), '.');
}

// Paints nothing; writes down each step.
class RecordingPaintSteps final : public BezierPaintSteps {
public:
    // The overrides ignore their arguments, so a test learns which steps ran and in what order,
    // but not which path, style or colour they were given.
    void drawBrush(const BezierPath &, const CLVGraphicStyle &) override { steps.emplace_back("brush"); }
    bool openShadow(const CLVShadow &, const BezierPath &, const CLVGraphicStyle &) override
    {
        steps.emplace_back("open shadow");
        // The answer steers the caller: after true it calls closeShadow, after false it does not,
        // as the vector shadow test expects.
        return bitmapShadow;
    }
    void closeShadow() override { steps.emplace_back("close shadow"); }
    void drawArrows(const CLVArrow &, const BezierPath &, const CLVGraphicStyle &) override { steps.emplace_back("arrows"); }
    void fillWhite(const BezierPath &) override { steps.emplace_back("white"); }
    void fillWithColor(const BezierPath &, const Color &) override { steps.emplace_back("fill"); }
    void drawGradient(const BezierPath &, const CLVGradientFill &) override { steps.emplace_back("gradient"); }
    void drawPattern(const BezierPath &, const CLVPattern &) override { steps.emplace_back("pattern"); }
    void drawHatch(const BezierPath &, const CLVHatch &) override { steps.emplace_back("hatch"); }
    void strokeLine(const BezierPath &, const CLVGraphicStyle &, const CLVDashPattern *) override
    {
        steps.emplace_back("line");
    }

    // What openShadow answers. Set it before drawWithSteps; the shadow's own method has no
    // influence on this recorder.
    bool bitmapShadow = true;
    // Step names in call order. The tests compare them word for word, so renaming one here means
    // changing the expected lists too.
    std::vector<std::string> steps;
};

// A shadow that is on, with its offset left at the default; the pixel test at the end relies on
// that default.
std::shared_ptr<const CLVShadow> bezierShadowOn()
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(ShadowMethod::Bitmap);
    return std::make_shared<const CLVShadow>(shadow);
}

std::shared_ptr<const CLVGradientFill> bezierGradientOn()
{
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    return std::make_shared<const CLVGradientFill>(gradient);
}

// The dictionary names only the brush type. That is enough for the brush to count as on, and the
// recorder needs no artwork to lay.
std::shared_ptr<const CLVBrush> bezierBrushOn()
{
    PlistDictionary stretch;
    stretch.insert(QString::fromLatin1(kBrushTypeKey), PlistValue::string(QStringLiteral("Stretch")));
    return std::make_shared<const CLVBrush>(stretch);
}

TEST(BezierDrawing, layersComeInTheirOrder)
{
    // The rows keep a pointer to this object, so it has to outlive them.
    CLVColorModification outline;
    outline.setOutlineColorMod(true);
    struct Row {
        const char *name;
        StrokePosition position;
        bool shadow;
        bool gradient;
        bool brush;
        const CLVColorModification *colorModification;
        std::vector<std::string> expected;
    };
    // In the first row the line comes after the shadow was closed, and a second pair of shadow
    // steps follows with nothing recorded between them. The gradient row has no such pair, and
    // there the gradient itself is drawn only once the shadow is closed.
    const Row rows[] = {
        {"the fill casts the shadow, the front line is drawn without it", StrokePosition::Front, true, false, false,
         nullptr, {"open shadow", "fill", "close shadow", "line", "open shadow", "close shadow"}},
        {"a back line comes before the fill, under the shadow", StrokePosition::Back, true, false, false, nullptr,
         {"open shadow", "line", "fill", "close shadow"}},
        {"a gradient under a bitmap shadow gets a white fill first", StrokePosition::Front, true, true, false, nullptr,
         {"open shadow", "white", "close shadow", "gradient", "line"}},
        {"no shadow", StrokePosition::Front, false, false, false, nullptr, {"fill", "line"}},
        {"a brush that is on draws alone", StrokePosition::Front, true, true, true, nullptr, {"brush"}},
        {"an outline modification ignores the brush and the shadow", StrokePosition::Front, true, false, true, &outline,
         {"line"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto bezier = bezierWithPath(kBezierSquare);
        // Fill and line are on in every row, so a step absent from a list was left out because of
        // the row's brush or modification.
        bezier->setGraphicStyle(bezierTestStyle(true, true, 2, row.position));
        if (row.shadow)
            bezier->setGraphicShadow(bezierShadowOn());
        if (row.gradient)
            bezier->setGradientFill(bezierGradientOn());
        if (row.brush)
            bezier->setBrush(bezierBrushOn());
        RecordingPaintSteps steps;
        // This rectangle covers the square and its shadow; one that misses them would leave out
        // the shadow steps, as a later test shows.
        bezier->drawWithSteps(steps, {0, 0, 200, 200}, row.colorModification);
        EXPECT_EQ(steps.steps, row.expected);
    }
}

// A canvas keeps its graphics by their drawn bounds and builds that index again whenever the
// drawing's generation moves; the drawn bounds made anew (as the index reads them) must leave
// nothing for the drawing itself to settle, or each paint of the path would stale the index.
TEST(BezierDrawing, drawingAfterItsDrawnBoundsWereMadeAnewChangesNothingOfTheDrawing)
{
    auto bezier = bezierWithPath(kBezierSquare);
    bezier->setGraphicStyle(bezierTestStyle(true, true, 2));
    bezier->setGradientFill(bezierGradientOn());
    (void)bezier->hiddenBounds();
    (void)bezier->visibleBounds();
    // The bounds were already asked for above, so the new path meets values kept from the old one.
    bezier->setBezPath(bezierTestPath("M40,30 L120,30 L120,90 L40,90 Z"));
    bezier->invalidateBounds();
    (void)bezier->visibleBounds();
    // Read only after the bounds were made anew, since that work may itself move the generation;
    // from here on only the drawing could.
    const std::uint64_t generation = drawingGeneration();
    (void)drawBezierIntoImage(*bezier);
    EXPECT_EQ(drawingGeneration(), generation);
    EXPECT_TRUE(bezier->hiddenBoundsValid());
    expectRectNear(bezier->hiddenBounds(), {40, 30, 80, 60}, 0.01);
}

TEST(BezierDrawing, aVectorShadowDrawsItselfAndStaysClosed)
{
    auto bezier = bezierWithPath(kBezierSquare);
    bezier->setGraphicStyle(bezierTestStyle(true, true, 2));
    bezier->setGraphicShadow(bezierShadowOn());
    RecordingPaintSteps steps;
    steps.bitmapShadow = false;
    bezier->drawWithSteps(steps, {0, 0, 200, 200}, nullptr);
    // One opening covers both fill and line: there is no close and no second pair, unlike the
    // bitmap shadow's first row above.
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"open shadow", "fill", "line"}));
}

TEST(BezierDrawing, aShadowOutsideTheDirtyRectangleIsNotSetUp)
{
    auto bezier = bezierWithPath(kBezierSquare);
    bezier->setGraphicStyle(bezierTestStyle(true, true, 2));
    bezier->setGraphicShadow(bezierShadowOn());
    RecordingPaintSteps steps;
    // Far beyond the square, which ends at 80, and its shadow. Only the shadow steps are dropped;
    // fill and line are still called for a rectangle that does not touch the path.
    bezier->drawWithSteps(steps, {500, 500, 10, 10}, nullptr);
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"fill", "line"}));
}

TEST(BezierDrawing, aBitmapShadowIsCastBelowTheShape)
{
    auto bezier = bezierWithPath(kBezierSquare);
    // The line is off, so paint beyond the square's edges can only be the shadow.
    bezier->setGraphicStyle(bezierTestStyle(true, false, 1));
    bezier->setGraphicShadow(bezierShadowOn());
    const QImage image = drawBezierIntoImage(*bezier);
    // The default drop of 12 points at 315 degrees moves the shadow down and to the right.
    EXPECT_EQ(test::redBluePixelKind(image, 50, 50), 'b');
    // 12 points along the diagonal are about 8.5 on each axis, so the shadow spans roughly 28.5 to
    // 88.5. Pixel 84 is past the square's edge at 80 and still within it.
    EXPECT_GT(qAlpha(image.pixel(84, 60)), 100);
    // A shadow moved up and to the left would start near 11.5 and cover this pixel.
    EXPECT_EQ(qAlpha(image.pixel(12, 12)), 0);
}

} // namespace
} // namespace velloran::test
