// The style stack: presentation attributes and style attributes inherited down
// the element tree into graphic styles and dash patterns.
#include "formats/svg/in/CLVSVGStyleStack.h"

#include "SvgTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::svgErrorCode;

// Starts each test with a fresh stack that holds only its initial level. Levels pushed in a test
// stay until it pops them, so a later push in the same test inherits from the earlier ones, and
// several expectations below depend on that nesting.
class SvgStyleStack : public testing::Test {
protected:
    // At one point per pixel a bare number keeps its value, so the widths and dashes expected
    // below can be read straight from the attributes.
    SvgStyleStack() { context_.pixelFactor = 1; }

    // Clears the error of the previous call first, so what error_ holds afterwards comes from this
    // push alone. On success the new level stays on top of the stack.
    bool push(SvgAttributes attributes, const char *element = "rect")
    {
        error_ = CLVError();
        return stack_.pushWithAttributes(attributes, definitions_, element, scratch_, &error_);
    }
    // Returns a copy of the top level's style under the identity transform, so a style kept by a
    // test is unaffected by later pushes and pops.
    CLVSVGGraphicStyle style() const { return *stack_.svgGraphicStyleWithTransform(CLVAffineTrans()); }

    // Members are initialised in the order of their declaration and stack_ is built from context_,
    // so context_ has to stay above it.
    SvgImportContext context_;
    CLVSVGStyleStack stack_{context_};
    SvgDefinitions definitions_;
    SvgScratch scratch_;
    CLVError error_;
};

TEST_F(SvgStyleStack, fillsStrokesAndOpacities)
{
    ASSERT_TRUE(push({{"fill", "red"}, {"fill-opacity", "0.5"}}));
    EXPECT_EQ(*style().fillColor(), Color::srgb(1, 0, 0, 0.5));
    EXPECT_TRUE(style().drawsFill());
    // A property the element gives loses its inherit flag, while the stroke, which was not given,
    // keeps it. These flags are separate from the values and drawing switches checked above.
    EXPECT_FALSE(style().inherits(kSvgInheritFillColor));
    EXPECT_FALSE(style().inherits(kSvgInheritFillOpacity));
    EXPECT_TRUE(style().inherits(kSvgInheritStrokeColor));
    // A child that gives only an opacity changes its inherited fill's alpha.
    ASSERT_TRUE(push({{"fill-opacity", "0.25"}}));
    // The child's opacity replaces the inherited 0.5 and is not multiplied by it, which would give
    // 0.125.
    EXPECT_EQ(*style().fillColor(), Color::srgb(1, 0, 0, 0.25));
    ASSERT_TRUE(stack_.popWithError(&error_));
    // The parent level is back.
    EXPECT_EQ(style().fillColor()->alpha, 0.5);
}

TEST_F(SvgStyleStack, opacityReachesTheStrokeAndTheFillOnlyWhenFillIsGiven)
{
    ASSERT_TRUE(push({{"opacity", "0.3"}}));
    EXPECT_NEAR(style().lineColor()->alpha, 0.3, 1e-12);
    EXPECT_EQ(style().fillColor()->alpha, 1);
    // This level lies inside the one above, which also has opacity 0.3. The expected alphas are
    // 0.3 and not 0.09, so the parent's opacity is not multiplied in again.
    ASSERT_TRUE(push({{"opacity", "0.3"}, {"fill", "blue"}}));
    EXPECT_NEAR(style().fillColor()->alpha, 0.3, 1e-12);
    EXPECT_NEAR(style().lineColor()->alpha, 0.3, 1e-12);
}

// The fill opacity is what a gradient fill's stops are multiplied by: an element's opacity
// reaches it, times the element's fill-opacity, when the element gives a fill.
TEST_F(SvgStyleStack, opacityMultipliesTheFillOpacityThatGradientsTake)
{
    ASSERT_TRUE(push({{"opacity", "0.3"}}));
    EXPECT_DOUBLE_EQ(style().fillOpacity(), 1);
    ASSERT_TRUE(push({{"fill", "blue"}, {"fill-opacity", "0.5"}, {"opacity", "0.4"}}));
    // 0.5 × 0.4 = 0.2. The 0.3 of the enclosing level takes no part, or the result would be 0.06.
    EXPECT_DOUBLE_EQ(style().fillOpacity(), 0.2);
}

TEST_F(SvgStyleStack, aPercentageOpacityIsAFractionAndAlphasStayWithinOne)
{
    // 250% reads as 2.5 and is held to 1. The opacity of -3 pushed next is held to 0 in the same
    // way.
    ASSERT_TRUE(push({{"fill", "red"}, {"fill-opacity", "50%"}, {"stroke", "blue"}, {"stroke-opacity", "250%"}}));
    EXPECT_DOUBLE_EQ(style().fillColor()->alpha, 0.5);
    EXPECT_DOUBLE_EQ(style().lineColor()->alpha, 1);
    ASSERT_TRUE(push({{"opacity", "-3"}}));
    EXPECT_DOUBLE_EQ(style().lineColor()->alpha, 0);
}

TEST_F(SvgStyleStack, currentColorReferencesAndNone)
{
    ASSERT_TRUE(push({{"color", "#00f"}, {"fill", "currentColor"}}));
    EXPECT_EQ(*style().fillColor(), Color::srgb(0, 0, 1, 1));
    // The level with the blue color has to go before the next push, which checks what currentColor
    // means when no element has given a color: black.
    stack_.popWithError(&error_);
    ASSERT_TRUE(push({{"fill", "currentColor"}}));
    EXPECT_TRUE(style().drawsFill());
    EXPECT_EQ(*style().fillColor(), Color::srgb(0, 0, 0, 1));
    stack_.popWithError(&error_);

    // Nothing was put into definitions_, so the push succeeds without finding #g. The reference is
    // kept as text without its url( ) wrapper, and the fill colour stays the initial black.
    ASSERT_TRUE(push({{"fill", "url(#g)"}, {"stroke", "url(#g)"}}));
    EXPECT_EQ(style().svgStyleURI(), std::optional<std::string>("#g"));
    EXPECT_EQ(*style().fillColor(), Color::srgb(0, 0, 0, 1));
    EXPECT_TRUE(style().drawsLine());
    stack_.popWithError(&error_);

    // The keyword none is matched whatever its case, as is the display value below.
    ASSERT_TRUE(push({{"fill", "NONE"}}));
    EXPECT_FALSE(style().drawsFill());
    // The red fill and stroke would both be drawn if not for display, which switches them off
    // although the colours are given.
    ASSERT_TRUE(push({{"fill", "red"}, {"stroke", "red"}, {"display", "None"}}));
    EXPECT_FALSE(style().drawsFill());
    EXPECT_FALSE(style().drawsLine());
}

TEST_F(SvgStyleStack, widthsCapsJoinsRulesAndTheirErrors)
{
    ASSERT_TRUE(push({{"stroke", "black"}, {"stroke-width", "2mm"}, {"stroke-miterlimit", "7.5"},
                      {"stroke-linecap", "round"}, {"stroke-linejoin", "bevel"}, {"clip-rule", "evenodd"}}));
    // 2 mm × 2.834646 points per mm = 5.669292. The tolerance is tight enough to pin that rounded
    // factor: the exact 144 / 25.4 is about 5.6692913 and would fail.
    EXPECT_NEAR(style().lineWidth(), 5.669292, 1e-9);
    EXPECT_EQ(style().miterLimit(), 7.5);
    EXPECT_EQ(style().lineCapStyle(), LineCap::Round);
    EXPECT_EQ(style().lineJoinStyle(), LineJoin::Bevel);
    EXPECT_EQ(style().clvWindingRule(), WindingRule::EvenOdd);
    // The black stroke is still inherited here, so it is the zero width that stops the line from
    // being drawn.
    ASSERT_TRUE(push({{"stroke-width", "0"}}));
    EXPECT_FALSE(style().drawsLine());
}

// A value that does not read, or names a keyword the reader does not know, is not given: the
// level keeps what it inherits, the push succeeds, and the property is noted by its name.
TEST(SvgStyleStackErrors, anUnreadableValueIsNotGivenAndNoted)
{
    SvgImportContext context;
    context.pixelFactor = 1;
    SvgDefinitions definitions;
    SvgScratch scratch;
    // Each row breaks one property: a negative or overflowing number, a cap keyword in the wrong
    // case, a colour of five digits, an unclosed url, a miter limit below 1, a repeated
    // paint-order keyword. The blend mode row is a legal CSS value, yet it is noted and dropped
    // like the others.
    struct Case {
        SvgAttributes attributes;
        const char *noted;
    } cases[] = {
        {{{"stroke-width", "-1"}}, "stroke-width"},
        {{{"stroke-width", "1e999"}}, "stroke-width"},
        {{{"stroke-linecap", "Round"}}, "stroke-linecap"},
        {{{"stroke-linejoin", "sharp"}}, "stroke-linejoin"},
        {{{"fill-rule", "odd"}}, "fill-rule"},
        {{{"fill", "bluish"}}, "fill"},
        {{{"stroke", "#12345"}}, "stroke"},
        {{{"fill-opacity", "half"}}, "fill-opacity"},
        {{{"clip-path", "url(#c"}}, "clip-path"},
        {{{"stroke-miterlimit", "0.5"}}, "stroke-miterlimit"},
        {{{"stroke-dasharray", "1 NaN"}}, "stroke-dasharray"},
        {{{"visibility", "gone"}}, "visibility"},
        {{{"paint-order", "stroke stroke"}}, "paint-order"},
        {{{"style", "fill:"}}, "style"},
        {{{"mix-blend-mode", "multiply"}}, "mix-blend-mode"},
    };
    for (const Case &row : cases) {
        // A new list and a new stack for each row, so the single name expected below can come from
        // that row only.
        SvgDroppedFeatures dropped;
        CLVSVGStyleStack stack(context, &dropped);
        CLVError error;
        // The parent gives a fill, a stroke and a width of its own, so a child that fell back to
        // the initial black fill instead of inheriting would be noticed.
        ASSERT_TRUE(stack.pushWithAttributes({{"fill", "#0f0"}, {"stroke", "#00f"}, {"stroke-width", "3"}},
                                             definitions, "g", scratch, &error));
        const CLVSVGGraphicStyle parent = *stack.svgGraphicStyleWithTransform(CLVAffineTrans());
        EXPECT_TRUE(stack.pushWithAttributes(row.attributes, definitions, "rect", scratch, &error))
            << row.attributes.front().value;
        EXPECT_TRUE(error.isNull()) << row.attributes.front().value;
        // Comparing the whole list also shows that the parent's readable values were not noted and
        // that the bad one was noted once.
        EXPECT_EQ(dropped.features(), std::vector<std::string>{row.noted}) << row.attributes.front().value;
        const CLVSVGGraphicStyle child = *stack.svgGraphicStyleWithTransform(CLVAffineTrans());
        EXPECT_EQ(child.fillColor(), parent.fillColor()) << row.attributes.front().value;
        EXPECT_EQ(child.lineColor(), parent.lineColor()) << row.attributes.front().value;
        EXPECT_EQ(child.lineWidth(), parent.lineWidth()) << row.attributes.front().value;
        EXPECT_EQ(child.lineCapStyle(), parent.lineCapStyle()) << row.attributes.front().value;
        EXPECT_EQ(child.lineJoinStyle(), parent.lineJoinStyle()) << row.attributes.front().value;
        EXPECT_EQ(child.miterLimit(), parent.miterLimit()) << row.attributes.front().value;
        EXPECT_TRUE(child.drawsFill() && child.drawsLine()) << row.attributes.front().value;
        // The initial level, the g and the rect. A level is added even for an unreadable value, so
        // the pop for the element's end still matches its push.
        EXPECT_EQ(stack.depth(), 3u);
    }
}

// The newer keywords fall back to what the drawing can show; a bad declaration in a style
// attribute costs only that declaration.
TEST_F(SvgStyleStack, newerKeywordsFallBackAndBadDeclarationsAreSkipped)
{
    for (const char *join : {"miter-clip", "arcs"}) {
        ASSERT_TRUE(push({{"stroke-linejoin", "round"}}));
        // The round join pushed before tells the two outcomes apart: an ignored keyword would
        // leave Round, as an unknown one does, while these are read and become Miter.
        ASSERT_TRUE(push({{"stroke-linejoin", join}}));
        EXPECT_EQ(style().lineJoinStyle(), LineJoin::Miter) << join;
    }
    ASSERT_TRUE(push({{"style", "fill:#f00; stroke; stroke:#00f;stroke-width:4"}}));
    EXPECT_EQ(*style().fillColor(), Color::srgb(1, 0, 0, 1));
    EXPECT_EQ(*style().lineColor(), Color::srgb(0, 0, 1, 1));
    EXPECT_EQ(style().lineWidth(), 4);
}

// visibility is inherited and a child may be visible again; paint-order puts the stroke below
// the fill only where stroke comes before fill.
TEST_F(SvgStyleStack, visibilityInheritsAndPaintOrderReadsTheStrokePlace)
{
    ASSERT_TRUE(push({{"visibility", "hidden"}}));
    EXPECT_TRUE(style().svgHidden());
    ASSERT_TRUE(push({{"fill", "red"}}));
    EXPECT_TRUE(style().svgHidden());
    ASSERT_TRUE(push({{"visibility", "visible"}}));
    EXPECT_FALSE(style().svgHidden());

    struct Order {
        const char *value;
        bool strokeBelow;
    } orders[] = {{"normal", false}, {"stroke", true}, {"fill", false}, {"markers", false},
                  {"markers stroke", true}, {"fill stroke markers", false}, {"stroke fill", true}};
    // Nothing is popped, so each row starts with the order of the row before. That makes "fill"
    // after "stroke" prove that the flag is cleared as well as set. Keywords left out follow in
    // their usual order, so "markers" alone still paints the fill before the stroke, and "markers
    // stroke" leaves the fill for last.
    for (const Order &order : orders) {
        ASSERT_TRUE(push({{"paint-order", order.value}}));
        EXPECT_EQ(style().svgStrokeBelowFill(), order.strokeBelow) << order.value;
        // Inherited by the children.
        ASSERT_TRUE(push({{"fill", "blue"}}));
        EXPECT_EQ(style().svgStrokeBelowFill(), order.strokeBelow) << order.value;
    }
}

TEST_F(SvgStyleStack, dashesPhaseAndTheirScaleUnderATransform)
{
    ASSERT_TRUE(push({{"stroke-dasharray", "4"}, {"stroke-dashoffset", "2"}}));
    const auto dash = stack_.svgDashPatternWithTransform(CLVAffineTrans());
    EXPECT_TRUE(dash->dash());
    // A list with an odd number of lengths is repeated to make it even, so 4 becomes 4 4.
    EXPECT_EQ(dash->patternDash(), (std::vector<double>{4, 4}));
    // The phase is a fraction of the whole pattern: 2 / (4 + 4) = 0.25.
    EXPECT_DOUBLE_EQ(dash->phaseDash(), 0.25);
    ASSERT_TRUE(push({{"stroke-dasharray", "4 2"}, {"stroke-dashoffset", "-1"}}));
    // A negative offset wraps round to the end of the pattern: -1 over a length of 6 gives 5/6.
    EXPECT_NEAR(stack_.svgDashPatternWithTransform(CLVAffineTrans())->phaseDash(), 1 - 1.0 / 6, 1e-12);
    CLVAffineTrans doubled;
    doubled.scale(2);
    EXPECT_EQ(stack_.svgDashPatternWithTransform(doubled)->patternDash(), (std::vector<double>{8, 4}));
    CLVAffineTrans nearlyOne;
    nearlyOne.scale(1.001);
    // A scale this close to 1 leaves the lengths alone. The comparison is exact, so 4.004 would
    // fail.
    EXPECT_EQ(stack_.svgDashPatternWithTransform(nearlyOne)->patternDash(), (std::vector<double>{4, 2}));
    ASSERT_TRUE(push({{"stroke-dasharray", "none"}}));
    EXPECT_FALSE(stack_.svgDashPatternWithTransform(CLVAffineTrans())->dash());
}

TEST_F(SvgStyleStack, dashOffsetsInheritAsDistancesTakeUnitsAndPercentagesOfTheDiagonal)
{
    // A 300 x 100 viewport: its normalised diagonal is sqrt((300² + 100²) / 2) = sqrt(50000).
    const double diagonal = std::sqrt(50000.0);
    // Percentages in dash arrays and offsets are taken of this length, about 223.6 here.
    stack_.setPercentDiagonal(diagonal);
    ASSERT_TRUE(push({{"stroke-dasharray", "10"}}));
    // An offset alone on a child uses the inherited array.
    ASSERT_TRUE(push({{"stroke-dashoffset", "5"}}));
    // The single 10 is repeated to 10 10, so the phase is 5 / 20.
    EXPECT_DOUBLE_EQ(stack_.svgDashPatternWithTransform(CLVAffineTrans())->phaseDash(), 0.25);
    // A new array below keeps the inherited offset of 5 units, not its fraction.
    ASSERT_TRUE(push({{"stroke-dasharray", "3 1"}}));
    // The pattern is 4 long, so 5 wraps to 1 and 1 / 4 = 0.25. The inherited fraction would have
    // been 0.25 too, so the next array, 7 1, is the one that tells the two apart with 5 / 8.
    EXPECT_NEAR(stack_.svgDashPatternWithTransform(CLVAffineTrans())->phaseDash(), 0.25, 1e-12);
    ASSERT_TRUE(push({{"stroke-dasharray", "7 1"}}));
    EXPECT_NEAR(stack_.svgDashPatternWithTransform(CLVAffineTrans())->phaseDash(), 5.0 / 8, 1e-12);
    ASSERT_TRUE(push({{"stroke-dashoffset", "-1pt"}}));
    EXPECT_NEAR(stack_.svgDashPatternWithTransform(CLVAffineTrans())->phaseDash(), 1 - 1.0 / 8, 1e-12);

    ASSERT_TRUE(push({{"stroke-dasharray", "10% 10%"}, {"stroke-dashoffset", "5%"}}));
    const auto percent = stack_.svgDashPatternWithTransform(CLVAffineTrans());
    ASSERT_EQ(percent->countDash(), 2);
    EXPECT_NEAR(percent->patternDash()[0], diagonal / 10, 1e-9);
    // The diagonal cancels out: 5% over 10% + 10% is a quarter.
    EXPECT_NEAR(percent->phaseDash(), 0.25, 1e-12);

    // Negative lengths or an all-zero list: solid, the file still reads.
    for (const char *solid : {"4 -2", "0 0"}) {
        // The dashed level above is still inherited, so a solid line here is the effect of the
        // list itself.
        ASSERT_TRUE(push({{"stroke-dasharray", solid}})) << solid;
        EXPECT_FALSE(stack_.svgDashPatternWithTransform(CLVAffineTrans())->dash()) << solid;
        stack_.popWithError(&error_);
    }
}

TEST_F(SvgStyleStack, applyingAContextStyleFillsOnlyWhatWasInherited)
{
    ASSERT_TRUE(push({{"stroke", "blue"}}));
    // Kept as a copy, since its level is popped before the style is applied to others.
    const CLVSVGGraphicStyle context = style();
    ASSERT_TRUE(stack_.popWithError(&error_));
    ASSERT_TRUE(push({{"stroke", "red"}}));
    CLVSVGGraphicStyle own = style();
    // The red stroke was given on the element, so its inherit flag is clear and the context's blue
    // must not replace it.
    own.applySVGGraphicStyle(context);
    EXPECT_EQ(*own.lineColor(), Color::srgb(1, 0, 0, 1));
    ASSERT_TRUE(stack_.popWithError(&error_));
    // An element without attributes inherits everything, so it takes the context's stroke colour
    // and, with it, the fact that the line is drawn.
    ASSERT_TRUE(push({}));
    CLVSVGGraphicStyle inherited = style();
    inherited.applySVGGraphicStyle(context);
    EXPECT_EQ(*inherited.lineColor(), Color::srgb(0, 0, 1, 1));
    EXPECT_TRUE(inherited.drawsLine());
}

TEST_F(SvgStyleStack, poppingTheInitialLevelIsTheStyleError)
{
    CLVError error;
    // The initial level cannot be removed: the pop fails and reports an error, and the depth stays
    // 1, so there is still a level to read from.
    EXPECT_FALSE(stack_.popWithError(&error));
    EXPECT_EQ(svgErrorCode(error), 30);
    EXPECT_EQ(stack_.depth(), 1u);
}

TEST_F(SvgStyleStack, theAspectRatioMaskFollowsTheElements)
{
    // The mask in force before any element has given one.
    EXPECT_EQ(stack_.preserveAspectRatioMask(), 0x122u);
    ASSERT_TRUE(push({{"preserveAspectRatio", "xMinYMin slice"}}));
    EXPECT_EQ(stack_.preserveAspectRatioMask(), 0x211u);
    ASSERT_TRUE(push({}));
    // An element that does not give the attribute keeps the mask of the level below it and does
    // not return to the initial one.
    EXPECT_EQ(stack_.preserveAspectRatioMask(), 0x211u);
}

} // namespace
} // namespace velloran
