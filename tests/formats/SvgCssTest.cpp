// Style sheets: selectors, specificity and the cascade, read through the whole reader so that the
// element tree the selectors see is the file's own.
#include "formats/svg/in/SvgCss.h"
#include "formats/svg/in/SvgImport.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace velloran {
namespace {

// Wraps a style sheet and some elements in a small SVG document, imports it, and judges the CSS by
// the fill colour each named graphic ends up with. Most cases go through fillOf, which calls read
// to build and import the text; collect then walks layers and groups and records the fills as
// strings from hex. By convention green means that the rule under test won and red that it did not
// apply or lost. Only the test of declaration splitting calls the CSS parser directly.
struct Read {
    SvgImportOutcome outcome;
    // Fill colour by graphic name, as "#rrggbb" or "none".
    std::map<std::string, std::string> fills;
};

std::string hex(const std::optional<Color> &color)
{
    if (!color)
        return "none";
    // Exactly one #, six digits and the terminating zero, which is enough as long as the
    // components lie between 0 and 1. Alpha is left out of the text.
    char text[8];
    // Rounding rather than truncating keeps a component such as 128 / 255.0 from falling to 127
    // when the product lands just under 128.
    const auto channel = [](double c) { return int(std::lround(c * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(color->components[0]), channel(color->components[1]),
                  channel(color->components[2]));
    return text;
}

void collect(const CLVGraphic &graphic, std::map<std::string, std::string> &fills)
{
    // Unnamed graphics are not recorded, but an unnamed group is still searched below. If two
    // graphics share a name, the one visited last wins.
    if (const std::optional<QString> name = graphic.nameGraphic())
        fills[name->toStdString()] = graphic.graphicStyle() ? hex(graphic.graphicStyle()->fillColor()) : "none";
    // The cast gives null for a graphic that is not a group, which ends the recursion.
    if (const auto *group = dynamic_cast<const CLVGroup *>(&graphic))
        for (const auto &member : group->groupArray())
            collect(*member, fills);
}

Read read(const std::string &style, const std::string &body)
{
    // The sheet is pasted in unescaped, so a case can wrap itself in CDATA, or close the style
    // element and open a second one to test the order between sheets.
    const std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><style>" + style
        + "</style>" + body + "</svg>";
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    Read result{importSvgDrawing(QByteArray::fromStdString(text), settings), {}};
    // An ASSERT macro cannot be used in a function that returns a value, so a failed import is
    // recorded here and the function goes on with whatever layers there are.
    EXPECT_TRUE(result.outcome.ok) << result.outcome.error.failureReason().toStdString();
    for (const auto &layer : result.outcome.layers)
        for (const auto &graphic : layer->graphics())
            collect(*graphic, result.fills);
    return result;
}

std::string fillOf(const std::string &style, const std::string &body, const char *name = "r")
{
    const Read result = read(style, body);
    const auto found = result.fills.find(name);
    // "missing" means that no graphic of that name was imported, and so differs from "none", a
    // graphic without a fill. A case whose element was lost therefore cannot pass as an unpainted
    // one.
    return found == result.fills.end() ? "missing" : found->second;
}

constexpr const char *kRedHex = "#ff0000";
constexpr const char *kGreenHex = "#00ff00";

TEST(SvgCss, selectorsMatchTheElementsCssSays)
{
    struct Case {
        const char *style;
        const char *body;
        const char *fill;
    };
    // Cases that expect red for want of a match carry fill='red' on the element, so a rule that
    // fails to apply shows as a definite colour. In "svg > .a rect" the nearest .a is a child of
    // another g, not of svg, so the matcher must go back and try the outer .a. In the :not() case
    // the first rule would win by specificity if it were evaluated, so red shows that it is
    // skipped.
    const Case cases[] = {
        {"rect{fill:#0f0}", "<rect id='r' width='5' height='5'/>", kGreenHex},
        {"*{fill:#0f0}", "<rect id='r' width='5' height='5'/>", kGreenHex},
        {".a{fill:#0f0}", "<rect id='r' class='b a' width='5' height='5'/>", kGreenHex},
        {".a.b{fill:#0f0}", "<rect id='r' class='a' width='5' height='5' fill='red'/>", kRedHex},
        {"#r{fill:#0f0}", "<rect id='r' width='5' height='5'/>", kGreenHex},
        {"rect.a#r{fill:#0f0}", "<rect id='r' class='a' width='5' height='5'/>", kGreenHex},
        {"circle{fill:#0f0}", "<rect id='r' width='5' height='5' fill='red'/>", kRedHex},
        {"[data-x]{fill:#0f0}", "<rect id='r' data-x='' width='5' height='5'/>", kGreenHex},
        {"[data-x=\"a b\"]{fill:#0f0}", "<rect id='r' data-x='a b' width='5' height='5'/>", kGreenHex},
        {"[data-x~=b]{fill:#0f0}", "<rect id='r' data-x='a b c' width='5' height='5'/>", kGreenHex},
        {"[data-x|=en]{fill:#0f0}", "<rect id='r' data-x='en-GB' width='5' height='5'/>", kGreenHex},
        {"[data-x^=ab]{fill:#0f0}", "<rect id='r' data-x='abc' width='5' height='5'/>", kGreenHex},
        {"[data-x$=bc]{fill:#0f0}", "<rect id='r' data-x='abc' width='5' height='5'/>", kGreenHex},
        {"[data-x*=b]{fill:#0f0}", "<rect id='r' data-x='abc' width='5' height='5'/>", kGreenHex},
        {"[data-x=b]{fill:#0f0}", "<rect id='r' data-x='abc' width='5' height='5' fill='red'/>", kRedHex},
        // Descendant and child combinators, at any depth and across a gap.
        {"g rect{fill:#0f0}", "<g><g><rect id='r' width='5' height='5'/></g></g>", kGreenHex},
        {".o > rect{fill:#0f0}", "<g class='o'><rect id='r' width='5' height='5'/></g>", kGreenHex},
        {".o > rect{fill:#0f0}", "<g class='o'><g><rect id='r' width='5' height='5' fill='red'/></g></g>", kRedHex},
        {".o>g rect{fill:#0f0}", "<g class='o'><g><g><rect id='r' width='5' height='5'/></g></g></g>", kGreenHex},
        {"svg > .a rect{fill:#0f0}", "<g class='a'><g class='a'><rect id='r' width='5' height='5'/></g></g>", kGreenHex},
        // :first-child counts every element sibling, drawn or not.
        {"rect:first-child{fill:#0f0}", "<g><rect id='r' width='5' height='5'/><rect width='5' height='5'/></g>",
         kGreenHex},
        {"rect:first-child{fill:#0f0}", "<g><desc>d</desc><rect id='r' width='5' height='5' fill='red'/></g>", kRedHex},
        {":root > rect{fill:#0f0}", "<rect id='r' width='5' height='5'/>", kGreenHex},
        // A list matches by any of its selectors; one it cannot read drops the whole rule.
        {"circle, .a{fill:#0f0}", "<rect id='r' class='a' width='5' height='5'/>", kGreenHex},
        {"circle, .a, !x{fill:#0f0}", "<rect id='r' class='a' width='5' height='5' fill='red'/>", kRedHex},
        // Nothing of a still drawing is hovered; :not() is not evaluated.
        {"rect:hover{fill:#0f0}", "<rect id='r' width='5' height='5' fill='red'/>", kRedHex},
        {"rect:not(.x){fill:#0f0} rect{fill:red}", "<rect id='r' width='5' height='5'/>", kRedHex},
    };
    // One side is a std::string, so the texts are compared and not the pointers. EXPECT lets the
    // remaining cases run, and the message names the sheet and body that failed.
    for (const Case &c : cases)
        EXPECT_EQ(fillOf(c.style, c.body), c.fill) << c.style << " on " << c.body;
}

TEST(SvgCss, theCascadeRanksBySpecificityOrderAndImportance)
{
    struct Case {
        const char *style;
        const char *body;
        const char *fill;
    };
    // The losing rule is often placed last, so that sheet order alone would give red: rect.a, with
    // a class and a type, beats the .a rules on both sides of it. For .a and .b, which rank
    // equally, the order in the sheet decides and not the order of names in class='b a'.
    const Case cases[] = {
        // Rules beat presentation attributes; the style attribute beats rules.
        {".a{fill:#0f0}", "<rect id='r' class='a' fill='red' width='5' height='5'/>", kGreenHex},
        {".a{fill:red}", "<rect id='r' class='a' style='fill:#0f0' width='5' height='5'/>", kGreenHex},
        // Specificity first, then the later rule.
        {"#r{fill:#0f0} .a{fill:red} rect{fill:red}", "<rect id='r' class='a' width='5' height='5'/>", kGreenHex},
        {".a{fill:red} rect.a{fill:#0f0} .a{fill:red}", "<rect id='r' class='a' width='5' height='5'/>", kGreenHex},
        {".a{fill:red} .b{fill:#0f0}", "<rect id='r' class='b a' width='5' height='5'/>", kGreenHex},
        {"g rect{fill:#0f0} rect{fill:red}", "<g><rect id='r' width='5' height='5'/></g>", kGreenHex},
        // Rules merge declaration by declaration.
        {".a{fill:red;stroke:blue} .a{fill:#0f0}", "<rect id='r' class='a' width='5' height='5'/>", kGreenHex},
        // !important in a sheet beats the style attribute and higher specificity.
        {".a{fill:#0f0 !important} #r{fill:red}", "<rect id='r' class='a' style='fill:blue' width='5' height='5'/>",
         kGreenHex},
        // ... and loses to an important style attribute.
        {".a{fill:red!important}", "<rect id='r' class='a' style='fill:#0f0 ! important' width='5' height='5'/>",
         kGreenHex},
        // An important style attribute without any sheet rule.
        {"circle{fill:red}", "<rect id='r' style='fill:#0f0 !important' width='5' height='5'/>", kGreenHex},
        // Rules of a later style element rank after those of an earlier one.
        {"rect{fill:red}</style><style>rect{fill:#0f0}", "<rect id='r' width='5' height='5'/>", kGreenHex},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fillOf(c.style, c.body), c.fill) << c.style << " on " << c.body;
}

TEST(SvgCss, aMatchedPropertyIsInheritedLikeAnAttribute)
{
    // The rule matches only the group. The first rect has no fill of its own and takes the group's
    // green, while the second keeps red: inheritance applies only where an element has no value
    // itself, so even a presentation attribute beats an inherited rule.
    const Read result = read(".g{fill:#0f0}", "<g class='g'><rect id='r' width='5' height='5'/>"
                                              "<rect id='s' fill='red' width='5' height='5'/></g>");
    EXPECT_EQ(result.fills.at("r"), kGreenHex);
    EXPECT_EQ(result.fills.at("s"), kRedHex);
}

TEST(SvgCss, whatTheSheetCannotReadIsDroppedAndTheRestRead)
{
    // Unclosed blocks, empty declarations, at-rules, comments and HTML comment marks.
    const char *sheets[] = {
        "<![CDATA[<!-- @import url(x.css); @media print { rect { fill: red } } .a { fill: #0f0 } -->]]>",
        "/* a { fill: red } */ .a /* between */ { fill: #0f0 }",
        ".a{fill:#0f0} .b{fill:red",
        "@font-face { font-family: x; src: url(a{b}.ttf) } .a{fill:#0f0}",
        ".a{fill:#0f0;;;color}",
        "rect + rect {fill:red} .a{fill:#0f0}",
    };
    // Each sheet holds one readable .a rule among text the reader must step over, so green shows
    // that it found its place again. The braces in url(a{b}.ttf), for instance, must not end the
    // @font-face block early.
    for (const char *sheet : sheets)
        EXPECT_EQ(fillOf(sheet, "<rect id='r' class='a' width='5' height='5'/>"), kGreenHex) << "sheet: " << sheet;

    // Skipping is reported and is not an error, since read also expects the import to succeed. The
    // unsupported ~ selector is listed as "<style>" and the at-rule under its own name, even
    // though its block is empty.
    const Read result = read("rect ~ rect{fill:red} @media print{}", "<rect id='r' width='5' height='5'/>");
    EXPECT_NE(std::find(result.outcome.droppedFeatures.begin(), result.outcome.droppedFeatures.end(), "<style>"),
              result.outcome.droppedFeatures.end());
    EXPECT_NE(std::find(result.outcome.droppedFeatures.begin(), result.outcome.droppedFeatures.end(), "@media"),
              result.outcome.droppedFeatures.end());
}

TEST(SvgCss, declarationsSplitOutsideStringsAndBrackets)
{
    // Five pieces with a colon-free or empty tail reduce to two declarations: "stroke:" has no
    // value and ":red" has no name, so both are dropped. Names are trimmed and lowercased,
    // semicolons inside quotes do not split, and !important is recognised in any case and taken
    // off the value.
    const std::vector<SvgCssDeclaration> read =
        parseCSSDeclarations(" FILL : url(\"a;b\") ; font-family:'x;y' !IMPORTANT;stroke:;:red;  ");
    // Must be an assertion, because the lines below index both entries.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "fill");
    EXPECT_EQ(read[0].value, "url(\"a;b\")");
    EXPECT_FALSE(read[0].important);
    EXPECT_EQ(read[1].value, "'x;y'");
    EXPECT_TRUE(read[1].important);
}

TEST(SvgCss, aHostileSelectorStaysBounded)
{
    // Thirty descendant groups under a class no element has, over two hundred nested groups: the
    // step budget ends the search rather than the combinations.
    std::string selector = ".x ";
    // With 200 nested groups there are vastly many ways to place thirty g steps, and each
    // placement fails only at the missing .x, so plain backtracking would not finish in practical
    // time.
    for (int i = 0; i < 30; ++i)
        selector += "g ";
    selector += "rect";
    std::string body;
    for (int i = 0; i < 200; ++i)
        body += "<g>";
    body += "<rect id='r' width='5' height='5' fill='red'/>";
    for (int i = 0; i < 200; ++i)
        body += "</g>";
    // Red, the element's own attribute, shows that giving up counts as no match.
    EXPECT_EQ(fillOf(selector + "{fill:#0f0}", body), kRedHex);
    // The same depth without .x matches at the first attempt, each g taking the next ancestor up,
    // so the budget must leave room for long selectors that do match.
    EXPECT_EQ(fillOf("g g g g g g g g g g g g g g g g g g g g g g g g g g g g g g g rect{fill:#0f0}", body), kGreenHex);
}

} // namespace
} // namespace velloran
