// Spans: the attribute rule against the parent "text", cutting by runs and at overlines, shadow
// groups, and spans that lie past the text.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/SvgExportContext.h"
#include "formats/svg/TextSpanSvg.h"
#include "model/hosts/DocumentServices.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace velloran {
namespace {

// Cuts styled text into spans and checks the SVG tspan elements and attributes they give. A test
// pairs an AttributedText with spans from spanLine, passes them through a cutting function where
// needed, and reads attributes back by name. spanElements ties the pieces together: it loads one
// parent list from the first span and builds every tspan against it, so only what differs from the
// parent is expected in the output. Position follows a separate flag, positionAppliesTSpan, which
// the cutting functions must keep right.
std::shared_ptr<TextRunAttributes> spanRun(double size, bool bold = false)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    QFont font = test::dejaVuSans(size);
    font.setBold(bold);
    attributes->font = font;
    attributes->foreColor = Color::gray(0);
    return attributes;
}

std::optional<QString> spanValue(const CLVXMLElement &element, const char *name)
{
    return element.valueForName(QString::fromLatin1(name));
}

// "Plain bold tail" with "bold " in bold, as one line at (10, 30).
AttributedText spanBoldWordText()
{
    // Each run gives location, length and attributes. The lengths 6 + 5 + 4 cover all 15
    // characters without a gap, and the space after "bold" belongs to the bold run.
    return {QStringLiteral("Plain bold tail"), {{0, 6, spanRun(12)}, {6, 5, spanRun(12, true)}, {11, 4, spanRun(12)}}};
}

// The box starts 12 above the baseline and is 14 high, so it ends 2 below it: a baseline at y 30
// gives a box from 18 to 32. The width stays 100 whatever the range holds.
CLVTSpan spanLine(CLVRange range, Point baseline)
{
    CLVTSpan span;
    span.range = range;
    span.rectTSpan = {baseline.x, baseline.y - 12, 100, 14};
    span.rawActualLayoutManagerStartPoint = baseline;
    span.positionAppliesTSpan = true;
    return span;
}

// The tspans of the spans under a parent made from the first, as the text writer builds them.
std::vector<std::shared_ptr<CLVXMLTextElement>> spanElements(std::vector<CLVTSpan> spans, const AttributedText &text,
                                                             SvgExportContext &context)
{
    CLVMutableGraphicStyle work;
    // A copy, so the caller's first span keeps its own flags. Position and decoration are switched
    // off to keep them out of the parent list. The vector must not be empty, because front() needs
    // an element.
    CLVTSpan first = spans.front();
    first.positionAppliesTSpan = false;
    first.loadDecoration = false;
    SvgAttributeList parent;
    tSpanLoadAttributes(first, parent, nullptr, work, DocumentServices::none(), context);
    std::vector<std::shared_ptr<CLVXMLTextElement>> elements;
    // A span that writes nothing leaves a null pointer in its place, so the index of an element
    // still matches the index of its span.
    for (const CLVTSpan &span : spans)
        elements.push_back(svgTSpanElement(span, parent, text, work, DocumentServices::none(), context));
    return elements;
}

TEST(TextSpanSvg, PlainLineCarriesOnlyItsPosition)
{
    SvgExportContext svgContext{SvgExportOptions()};
    const AttributedText text{QStringLiteral("Hello"), {{0, 5, spanRun(12)}}};
    const auto elements = spanElements(tspansByAttributeRuns({spanLine({0, 5}, {10, 30})}, text, DocumentServices::none()), text, svgContext);
    ASSERT_EQ(elements.size(), 1u);
    ASSERT_TRUE(elements[0]);
    EXPECT_EQ(spanValue(*elements[0], "x"), QStringLiteral("10"));
    EXPECT_EQ(spanValue(*elements[0], "y"), QStringLiteral("30"));
    // The parent was loaded from this same span, so family and size are equal on both sides and
    // are left to inheritance.
    EXPECT_FALSE(spanValue(*elements[0], "font-family"));
    EXPECT_FALSE(spanValue(*elements[0], "font-size"));
    EXPECT_EQ(elements[0]->text(), QStringLiteral("Hello"));
}

TEST(TextSpanSvg, ATurnedSpanStandsOnTheBaselineItsFontsDescentInPointsAboveItsBottom)
{
    // A span of 12 points whose box ends at y 32: unturned, its baseline is DejaVu Sans's descent
    // at 12 points (2.8) above that, not the 3.8 of the font measured at a screen's resolution.
    SvgExportContext svgContext{SvgExportOptions()};
    const AttributedText text{QStringLiteral("Hello"), {{0, 5, spanRun(12)}}};
    std::vector<CLVTSpan> spans = tspansByAttributeRuns({spanLine({0, 5}, {10, 30})}, text, DocumentServices::none());
    ASSERT_EQ(spans.size(), 1u);
    spans[0].rectTSpan = {10, 18, 100, 14};
    spans[0].rotationApplies = true;
    // Zero degrees takes the path for turned spans without moving anything, so y can be compared
    // with a plain baseline.
    spans[0].rotationDegrees = 0;
    const auto elements = spanElements(spans, text, svgContext);
    ASSERT_EQ(elements.size(), 1u);
    ASSERT_TRUE(elements[0]);
    QFont twelvePixels = test::dejaVuSans(12);
    // The pixel size replaces the point size, so the metrics come out in units of one point and do
    // not depend on the screen's resolution. The expected y is about 32 - 2.8 = 29.2, which also
    // differs from the 30 that spanLine stored as the start point.
    twelvePixels.setPixelSize(12);
    const std::optional<QString> y = spanValue(*elements[0], "y");
    ASSERT_TRUE(y);
    EXPECT_NEAR(y->toDouble(), 32 - QFontMetricsF(twelvePixels).descent(), 0.05);
    EXPECT_EQ(spanValue(*elements[0], "rotate"), QStringLiteral("0"));
}

TEST(TextSpanSvg, BoldWordGivesThreeRunsOnlyTheFirstPlaced)
{
    SvgExportContext svgContext{SvgExportOptions()};
    const AttributedText text = spanBoldWordText();
    const std::vector<CLVTSpan> runs = tspansByAttributeRuns({spanLine({0, 15}, {10, 30})}, text, DocumentServices::none());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].positionAppliesTSpan);
    EXPECT_FALSE(runs[1].positionAppliesTSpan);
    // A run that is not placed still gets its own box further right, although its tspan writes no
    // x and simply follows the text before it.
    EXPECT_GT(runs[1].rectTSpan.minX(), runs[0].rectTSpan.minX());
    const auto elements = spanElements(runs, text, svgContext);
    EXPECT_TRUE(spanValue(*elements[0], "x"));
    EXPECT_FALSE(spanValue(*elements[1], "x"));
    EXPECT_FALSE(spanValue(*elements[2], "y"));
    EXPECT_EQ(spanValue(*elements[1], "font-weight"), QStringLiteral("bold"));
    EXPECT_FALSE(spanValue(*elements[2], "font-weight"));
}

TEST(TextSpanSvg, NegativeStrokeFillsAndStrokesOnlyInFullProfiles)
{
    const AttributedText base{QStringLiteral("Out"), {{0, 3, [] {
                                                             auto run = spanRun(24);
                                                             // A negative width means fill and stroke together,
                                                             // and its size is a percentage of the font size: 3
                                                             // percent of 24 gives the 0.72 expected below.
                                                             run->strokeWidth = -3;
                                                             return run;
                                                         }()}}};
    for (const SvgProfile profile : {SvgProfile::Svg11, SvgProfile::Tiny12}) {
        SvgExportOptions options;
        options.profile = profile;
        SvgExportContext svgContext(options);
        CLVTSpan span = spanLine({0, 3}, {0, 30});
        // This span does not go through tspansByAttributeRuns, so its attributes are set by hand.
        span.attributesTSpan = base.runs[0].attributes;
        SvgAttributeList own;
        CLVMutableGraphicStyle work;
        tSpanLoadAttributes(span, own, nullptr, work, DocumentServices::none(), svgContext);
        const auto style = std::find(own.names.begin(), own.names.end(), QStringLiteral("style"));
        // Names and values are parallel lists, so the position of the name picks the value.
        // Without a style the string is empty, which also satisfies the Tiny 1.2 branch.
        const QString text = style == own.names.end() ? QString() : own.values[std::size_t(style - own.names.begin())];
        if (profile == SvgProfile::Svg11) {
            EXPECT_TRUE(text.contains(QStringLiteral("stroke-width:0.72"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("bevel"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("fill:none"))) << text.toStdString();
        } else {
            EXPECT_FALSE(text.contains(QStringLiteral("stroke-width"))) << text.toStdString();
        }
    }
}

// The range {3, 6} covers characters 3 to 8, and character 5 is the line break that belongs to
// neither span. The cut must therefore work on each line by itself: 3 + 2 letters from the first
// and 3 + 2 from the second. Only the first piece of a line keeps the position; the second follows
// on from it.
TEST(TextSpanSvg, OverlineAcrossALineBreakLosesNoText)
{
    // "Hello\nWorld": the overline covers "lo\nWor".
    const std::vector<CLVTSpan> spans =
        tspansSplitAtOverlines({spanLine({0, 5}, {0, 20}), spanLine({6, 5}, {0, 40})}, {CLVRange{3, 6}});
    std::vector<std::pair<CLVRange, bool>> pieces;
    for (const CLVTSpan &span : spans)
        pieces.emplace_back(span.range, span.overline);
    const std::vector<std::pair<CLVRange, bool>> expected{
        {{0, 3}, false}, {{3, 2}, true}, {{6, 3}, true}, {{9, 2}, false}};
    EXPECT_EQ(pieces, expected);
    EXPECT_TRUE(spans[0].positionAppliesTSpan);
    EXPECT_FALSE(spans[1].positionAppliesTSpan);
    EXPECT_TRUE(spans[2].positionAppliesTSpan);
    EXPECT_FALSE(spans[3].positionAppliesTSpan);
}

TEST(TextSpanSvg, ShadowsAndTinyProfilesSplitGroups)
{
    auto shadowed = spanRun(12);
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadowed->shadow = shadow;
    std::vector<CLVTSpan> spans{spanLine({0, 3}, {0, 20}), spanLine({3, 3}, {0, 20}), spanLine({6, 3}, {0, 20})};
    spans[1].positionAppliesTSpan = spans[2].positionAppliesTSpan = false;
    spans[0].attributesTSpan = shadowed;
    spans[1].attributesTSpan = spans[2].attributesTSpan = spanRun(12);
    bool anyShadow = false;
    std::vector<std::vector<CLVTSpan>> groups = tspanShadowGroups(spans, false, anyShadow);
    EXPECT_TRUE(anyShadow);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].size(), 2u);
    // This span came in without a position. As the first of a new group it has no earlier text to
    // follow, so the grouping must place it.
    EXPECT_TRUE(groups[1][0].positionAppliesTSpan);

    spans[0].attributesTSpan = spanRun(12);
    EXPECT_TRUE(tspanShadowGroups(spans, false, anyShadow).empty());
    EXPECT_FALSE(anyShadow);
    // With the second argument true, each span becomes a group of its own even though no shadow is
    // present.
    EXPECT_EQ(tspanShadowGroups(spans, true, anyShadow).size(), 3u);
}

TEST(TextSpanSvg, SpanPastTheTextWritesNothing)
{
    SvgExportContext svgContext{SvgExportOptions()};
    const AttributedText text{QStringLiteral("Hi"), {{0, 2, spanRun(12)}}};
    CLVMutableGraphicStyle work;
    // In turn: a range that starts inside the text but ends at 6 of 2, one that starts past the
    // end, one with no location, and an empty one. Each must give a null element, not a shortened
    // text.
    for (const CLVRange range : {CLVRange{1, 5}, CLVRange{4, 1}, CLVRange{kNotFound, 1}, CLVRange{0, 0}})
        EXPECT_FALSE(svgTSpanElement(spanLine(range, {0, 0}), {}, text, work, DocumentServices::none(), svgContext)) << range.location;
    EXPECT_FALSE(svgTSpanElement(spanLine({0, 1}, {0, 0}), {}, AttributedText{}, work, DocumentServices::none(),
                                 svgContext));
}

TEST(TextSpanSvg, ShadowRecolouringDropsStrokesAndShadows)
{
    auto run = spanRun(12);
    run->strokeWidth = 3;
    run->shadow = std::make_shared<CLVShadow>();
    run->underlineColor = Color::srgb(1, 0, 0);
    AttributedText text{QStringLiteral("Hi"), {{0, 2, run}}};
    // The text and the local variable share one attributes object, so the recolouring has to put a
    // changed copy into the run. Writing in place would alter the original text as well.
    recolorTextForShadow(text, Color::srgb(0, 1, 0));
    EXPECT_EQ(text.runs[0].attributes->foreColor, Color::srgb(0, 1, 0));
    EXPECT_EQ(text.runs[0].attributes->strokeWidth, 0);
    EXPECT_FALSE(text.runs[0].attributes->shadow);
    EXPECT_FALSE(text.runs[0].attributes->underlineColor);
    EXPECT_EQ(run->strokeWidth, 3) << "the original text keeps its attributes";
}

} // namespace
} // namespace velloran
