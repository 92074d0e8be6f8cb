// Transform lists, definition links and the splitting of style attributes.
#include "formats/svg/in/SvgTransforms.h"
#include "foundation/CLVXMLElement.h"
#include "model/group/CLVGroup.h"

#include "SvgTestSupport.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::svgErrorCode;

// Parses one transform list into a fresh target and returns where it sends the point. pixelFactor
// defaults to 1, so lengths stay as written unless a case sets it. The check is EXPECT because
// googletest's fatal ASSERT macros need a function returning void.
Point mapped(const char *transform, Point point, double pixelFactor = 1)
{
    CLVAffineTrans target;
    CLVError error;
    EXPECT_TRUE(parseSVGTransform(transform, target, &error, pixelFactor)) << transform;
    return target.transformPoint(point);
}

// The tolerance is needed because rotations go through floating-point sines and cosines, so
// rotate(90) need not give an exact 0.
void expectPoint(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(SvgTransformLists, functionsComposeWithTheLastActingFirst)
{
    // The pixel factor scales lengths: 10 * 0.8 = 8, and the omitted second offset counts as 0.
    expectPoint(mapped("translate(10)", {0, 0}, 0.8), {8, 0});
    expectPoint(mapped("scale(2)", {1, 3}), {2, 6});
    expectPoint(mapped("rotate(90, 10, 10)", {10, 10}), {10, 10});
    expectPoint(mapped("rotate(90)", {1, 0}), {0, 1});
    // The scale acts first: (1,1) becomes (2,2), then (12,22). The opposite order would give
    // (22,42).
    expectPoint(mapped("translate(10,20) scale(2)", {1, 1}), {12, 22});
    expectPoint(mapped("translate(10,20),scale(2)", {1, 1}), {12, 22});
    // Only the offsets of the matrix can show here, since the point is the origin: 5 * 0.75 = 3.75
    // and 6 * 0.75 = 4.5.
    expectPoint(mapped("matrix(1,0,0,1,5,6)", {0, 0}, 0.75), {3.75, 4.5});
    expectPoint(mapped("skewX(45)", {0, 1}), {1, 1});
    expectPoint(mapped("skewY(45)", {1, 0}), {1, 1});
    // Numbers are read by their leading part, and a tail too short for a function is ignored.
    expectPoint(mapped("translate(10-20)", {0, 0}), {10, 0});
    expectPoint(mapped("scale(2) abc", {1, 1}), {2, 2});
    // The target's own transform acts last.
    CLVAffineTrans parent;
    parent.translate(100, 0);
    // The parser adds to the transform already in the target instead of resetting it: (1,1) is
    // scaled to (2,2), then moved to (102,2). A null error pointer is accepted.
    ASSERT_TRUE(parseSVGTransform("scale(2)", parent, nullptr, 1));
    expectPoint(parent.transformPoint({1, 1}), {102, 2});
}

TEST(SvgTransformLists, faultsGiveTheirErrors)
{
    // Empty text and empty parentheses give 25, a number beyond the range of a double gives 28,
    // and wrong counts, unknown or wrongly cased names and broken syntax give 29.
    struct Case {
        const char *text;
        int errorCode;
    } cases[] = {
        {"", 25},
        {"scale()", 25},
        {"rotate(1,2)", 29},
        {"scale(1,2,3)", 29},
        {"matrix(1,2,3,4,5)", 29},
        {"Rotate(90)", 29},
        {"translate 10", 29},
        {"translate(10", 29},
        {"translate(10,20", 29},
        {"matrix(1 2 3 4 5 6 7 8 9)", 29},
        {"scale(2x)", 29},
        {"scale(1e999)", 28},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        // A new target for each row keeps one case from composing with another.
        CLVAffineTrans target;
        CLVError error;
        EXPECT_FALSE(parseSVGTransform(row.text, target, &error, 1));
        EXPECT_EQ(svgErrorCode(error), row.errorCode);
    }
}

TEST(SvgLinks, theNewestDefinitionThenGraphicsInsideGroups)
{
    SvgDefinitions definitions;
    auto older = std::make_shared<CLVXMLElement>(QStringLiteral("a"));
    auto newer = std::make_shared<CLVXMLElement>(QStringLiteral("a"));
    auto group = std::make_shared<CLVGroup>();
    auto member = std::make_shared<CLVGroup>();
    member->setNameGraphic(QStringLiteral("b"));
    group->groupAddGraphic(member);
    // Each entry fills either the graphic or the element. The position in the list gives the age,
    // with the newest last.
    definitions.push_back({nullptr, older});
    definitions.push_back({group, nullptr});
    definitions.push_back({nullptr, newer});
    EXPECT_EQ(findSVGLink("#a", definitions).element, newer);
    EXPECT_EQ(findSVGLink("#b", definitions).graphic.get(), member.get());
    EXPECT_TRUE(findSVGLink("#", definitions).empty());
    EXPECT_TRUE(findSVGLink("a", definitions).empty());
    EXPECT_TRUE(findSVGLink("#zz", definitions).empty());
    // A direct match wins over a member of that name.
    auto direct = std::make_shared<CLVGroup>();
    direct->setNameGraphic(QStringLiteral("b"));
    // Inserting at the front makes this the oldest entry, so it wins by being a direct match and
    // not by being newer than the group.
    definitions.insert(definitions.begin(), {direct, nullptr});
    EXPECT_EQ(findSVGLink("#b", definitions).graphic, direct);
}

TEST(SvgStyleAttributes, declarationsBecomeTrimmedEntries)
{
    SvgAttributes attributes{{"fill", "blue"}, {"x", "1"}};
    // The style's fill replaces the existing blue, while x is untouched. Values are compared only
    // after the trimming call, so blanks may remain between the two steps.
    ASSERT_TRUE(parseSVGStyleAttribute("fill: red; stroke :blue;", attributes, nullptr));
    trimSVGAttributeDictionary(attributes);
    EXPECT_EQ(*svgAttribute(attributes, "fill"), "red");
    EXPECT_EQ(*svgAttribute(attributes, "stroke"), "blue");
    EXPECT_EQ(*svgAttribute(attributes, "x"), "1");

    SvgAttributes data;
    // Semicolons and colons inside parentheses belong to the value, so this stays a single entry.
    ASSERT_TRUE(parseSVGStyleAttribute("fill:url(data:a;b)", data, nullptr));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(*svgAttribute(data, "fill"), "url(data:a;b)");

    SvgAttributes ignored;
    EXPECT_TRUE(parseSVGStyleAttribute(";", ignored, nullptr));
    EXPECT_TRUE(ignored.empty());
    // In order: no value, no name, an unclosed parenthesis, a bad declaration after a good one,
    // and a second colon outside parentheses.
    for (const char *text : {"fill:", ":red", "fill:url(#a", "fill:red;:x", "fill:a:b"}) {
        SvgAttributes attributesOfBad;
        CLVError error;
        EXPECT_FALSE(parseSVGStyleAttribute(text, attributesOfBad, &error)) << text;
        EXPECT_EQ(svgErrorCode(error), 30) << text;
    }
}

TEST(SvgStyleAttributes, trimmingLeavesOneCharacterValuesAndReplacesTheTrimmedName)
{
    // Once trimmed, " stroke" collides with "stroke" and its blue replaces green, leaving three of
    // the four entries. The lone blank of x is kept.
    SvgAttributes attributes{{"fill", " red "}, {" stroke", "blue"}, {"stroke", "green"}, {"x", " "}};
    EXPECT_TRUE(trimSVGAttributeDictionary(attributes));
    EXPECT_EQ(*svgAttribute(attributes, "fill"), "red");
    EXPECT_EQ(*svgAttribute(attributes, "stroke"), "blue");
    EXPECT_EQ(*svgAttribute(attributes, "x"), " ");
    EXPECT_EQ(attributes.size(), 3u);
    // The result tells whether anything changed, so a second pass returns false.
    EXPECT_FALSE(trimSVGAttributeDictionary(attributes));
}

} // namespace
} // namespace velloran
