// Radial gradients read from SVG into Bitmap Radial fills: which keep SVG's own geometry (a
// focus off the centre, an ellipse, a focal circle larger than the end circle) as the fill's
// radial shape, with what numbers, and what becomes of the degenerate ones.
#include "formats/svg/in/SvgImport.h"

#include "attributes/CLVGradientFill.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velloran {
namespace {

// The fill of the one 160-point rectangle at (20, 20) (or of the given size) the gradient fills.
std::shared_ptr<const CLVGradientFill> radialFillFromSvg(const std::string &gradient,
                                                         const char *rect = "x=\"20\" y=\"20\" width=\"160\" height=\"160\"")
{
    const std::string text =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" "
        "height=\"200\"><defs>"
        + gradient + "<radialGradient id=\"base\"><stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"0.25\" "
        "stop-color=\"#00ff00\"/><stop offset=\"1\" stop-color=\"#0000ff\"/></radialGradient></defs><rect "
        + rect + " fill=\"url(#g)\"/></svg>";
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const SvgImportOutcome outcome = importSvgDrawing(QByteArray::fromStdString(text), settings);
    EXPECT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics())
            return graphic->gradientFill();
    }
    ADD_FAILURE() << "no graphic";
    return nullptr;
}

void expectEllipse(const AffineTransform &actual, const AffineTransform &expected, const std::string &name)
{
    EXPECT_NEAR(actual.m11, expected.m11, 1e-6) << name;
    EXPECT_NEAR(actual.m12, expected.m12, 1e-6) << name;
    EXPECT_NEAR(actual.m21, expected.m21, 1e-6) << name;
    EXPECT_NEAR(actual.m22, expected.m22, 1e-6) << name;
    EXPECT_NEAR(actual.tX, expected.tX, 1e-6) << name;
    EXPECT_NEAR(actual.tY, expected.tY, 1e-6) << name;
}

} // namespace

TEST(SvgRadialGradient, FocusEllipseAndFocalCircleKeptAsTheRadialShape)
{
    struct Case {
        std::string name;
        std::string gradient;
        AffineTransform ellipse;
        Point focus;
        double focalRadius;
        GradientSpread spread;
        const char *rect = "x=\"20\" y=\"20\" width=\"160\" height=\"160\"";
    };
    const double skew = 30 * std::tan(M_PI / 6) / 160;
    const Case cases[] = {
        {"focus", R"svg(<radialGradient id="g" fx="0.3" fy="0.3" xlink:href="#base"/>)svg", {0.5, 0, 0, 0.5, 0.5, 0.5},
         {-0.4, -0.4}, 0, GradientSpread::Pad},
        // Not moved onto the circle: SVG 2 draws the cone.
        {"focus outside", R"svg(<radialGradient id="g" r="0.25" fx="1" fy="0.5" xlink:href="#base"/>)svg",
         {0.25, 0, 0, 0.25, 0.5, 0.5}, {2, 0}, 0, GradientSpread::Pad},
        {"focal radius", R"svg(<radialGradient id="g" r="0.4" fx="0.4" fr="0.1" spreadMethod="reflect" xlink:href="#base"/>)svg",
         {0.4, 0, 0, 0.4, 0.5, 0.5}, {-0.25, 0}, 0.25, GradientSpread::Reflect},
        {"focus from a reference", R"svg(<radialGradient id="f" fy="0.75" spreadMethod="repeat" xlink:href="#base"/>)svg"
                                   R"svg(<radialGradient id="g" xlink:href="#f"/>)svg",
         {0.5, 0, 0, 0.5, 0.5, 0.5}, {0, 0.5}, 0, GradientSpread::Repeat},
        {"focal circle beyond the end circle", R"svg(<radialGradient id="g" r="0.2" fr="0.3" xlink:href="#base"/>)svg",
         {0.2, 0, 0, 0.2, 0.5, 0.5}, {0, 0}, 1.5, GradientSpread::Pad},
        // A bounding box twice as wide as high stretches the circle.
        {"wide box", R"svg(<radialGradient id="g" r="0.4" xlink:href="#base"/>)svg", {0.4, 0, 0, 0.4, 0.5, 0.5}, {0, 0}, 0,
         GradientSpread::Pad, "x=\"0\" y=\"50\" width=\"200\" height=\"100\""},
        {"skew", R"svg(<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="100" cy="100" r="50" )svg"
                 R"svg(gradientTransform="translate(100 100) skewX(30) scale(1 0.6) translate(-100 -100)" xlink:href="#base"/>)svg",
         {50.0 / 160, 0, skew, 30.0 / 160, 0.5, 0.5}, {0, 0}, 0, GradientSpread::Pad},
    };
    for (const Case &c : cases) {
        const auto fill = radialFillFromSvg(c.gradient, c.rect);
        ASSERT_TRUE(fill) << c.name;
        EXPECT_EQ(fill->gradientFillType(), GradientFillType::BitmapRadial) << c.name;
        ASSERT_TRUE(fill->radialShape()) << c.name;
        const GradientRadialShape &shape = *fill->radialShape();
        expectEllipse(shape.ellipse, c.ellipse, c.name);
        EXPECT_NEAR(shape.focus.x, c.focus.x, 1e-9) << c.name;
        EXPECT_NEAR(shape.focus.y, c.focus.y, 1e-9) << c.name;
        EXPECT_NEAR(shape.focalRadius, c.focalRadius, 1e-9) << c.name;
        EXPECT_EQ(shape.spread, c.spread) << c.name;
        // The stops as SVG places them, from the end circle (the start colour) inwards.
        EXPECT_EQ(*fill->startGradientColor(), Color::srgb(0, 0, 1)) << c.name;
        EXPECT_EQ(*fill->endGradientColor(), Color::srgb(1, 0, 0)) << c.name;
        ASSERT_EQ(fill->intermediateTransitions().size(), 1u) << c.name;
        EXPECT_NEAR(fill->intermediateTransitions()[0], 0.75, 1e-9) << c.name;
    }
}

TEST(SvgRadialGradient, CirclesAboutTheirFocusAndDegenerateGradientsKeepNoShape)
{
    // A circle about its own focus stays the program's own radial form, exact there.
    const auto round = radialFillFromSvg(R"svg(<radialGradient id="g" cx="0.75" fx="0.75" xlink:href="#base"/>)svg");
    ASSERT_TRUE(round);
    EXPECT_EQ(round->gradientFillType(), GradientFillType::BitmapRadial);
    EXPECT_FALSE(round->radialShape());
    EXPECT_NEAR(round->gradientRadius(), 50, 1e-9);

    // No radius, a gradient space squashed flat, or a focal circle as large as the end circle
    // (reflected or repeated too, as a linear vector of no length): the last stop's colour
    // throughout.
    for (const char *gradient :
         {R"svg(<radialGradient id="g" r="0" fx="0.2" xlink:href="#base"/>)svg",
          R"svg(<radialGradient id="g" fx="0.2" gradientTransform="scale(1 0)" xlink:href="#base"/>)svg",
          R"svg(<radialGradient id="g" fr="0.5" spreadMethod="repeat" xlink:href="#base"/>)svg",
          R"svg(<linearGradient id="g" x2="0" spreadMethod="reflect"><stop offset="0" stop-color="#ff0000"/>)svg"
          R"svg(<stop offset="1" stop-color="#0000ff"/></linearGradient>)svg"}) {
        const auto flat = radialFillFromSvg(gradient);
        ASSERT_TRUE(flat) << gradient;
        EXPECT_FALSE(flat->radialShape()) << gradient;
        EXPECT_EQ(*flat->startGradientColor(), Color::srgb(0, 0, 1)) << gradient;
        EXPECT_EQ(*flat->endGradientColor(), Color::srgb(0, 0, 1)) << gradient;
    }
}

TEST(SvgRadialGradient, FarFocalCirclesAreBroughtInToTheFillsLimit)
{
    // In end-circle radii, along the focus's direction.
    const auto far = radialFillFromSvg(R"svg(<radialGradient id="g" fx="1e300" fy="-1e300" xlink:href="#base"/>)svg");
    ASSERT_TRUE(far && far->radialShape());
    EXPECT_NEAR(far->radialShape()->focus.x, GradientRadialShape::kFarthest / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(far->radialShape()->focus.y, -GradientRadialShape::kFarthest / std::sqrt(2.0), 1e-6);
    const auto wide = radialFillFromSvg(R"svg(<radialGradient id="g" fx="0.1" fr="1e300" xlink:href="#base"/>)svg");
    ASSERT_TRUE(wide && wide->radialShape());
    EXPECT_EQ(wide->radialShape()->focalRadius, GradientRadialShape::kFarthest);
}

} // namespace velloran
