// Style sheets: cleaning, selectors into rules, the lookup of a class or element name, errors.
#include "formats/svg/in/SvgCss.h"

#include "SvgTestSupport.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::svgErrorCode;

SvgCssRules read(const char *text, int expectedCode = 0)
{
    SvgCssRules rules;
    CLVError error;
    const bool ok = parseSVGStyleCharacters(text, &rules, &error);
    EXPECT_EQ(ok, expectedCode == 0) << text;
    EXPECT_EQ(svgErrorCode(error), expectedCode) << text;
    return rules;
}

using Names = std::map<std::string, std::string>;

TEST(SvgCssRules, selectorsBecomeClassIdAndElementRules)
{
    EXPECT_EQ(read(".a{fill:red}").classRules, (Names{{"a", "fill:red"}}));
    EXPECT_EQ(read("/* a comment */ .a { fill : red ; }").classRules, (Names{{"a", " fill : red ; "}}));
    EXPECT_EQ(read("#x{fill:red}").idRules, (Names{{"x", "fill:red"}}));
    EXPECT_EQ(read("* {fill:red}").elementRules, (Names{{"*", "fill:red"}}));
    EXPECT_EQ(read("rect,circle{fill:red}").elementRules, (Names{{"circle", "fill:red"}, {"rect", "fill:red"}}));
    EXPECT_EQ(read("rect, circle {fill:red}").elementRules, (Names{{"circle", "fill:red"}, {"rect", "fill:red"}}));
    EXPECT_EQ(read("g rect {fill:red}").elementRules, (Names{{"g", "fill:red"}, {"rect", "fill:red"}}));
    EXPECT_EQ(read(".a{fill:red}\n.a{fill:blue}").classRules, (Names{{"a", "fill:blue"}}));
    // Line feeds are removed, tabs become spaces.
    EXPECT_EQ(read(".a{fill:\n\tred}").classRules, (Names{{"a", "fill: red"}}));
    // An unclosed comment drops the rest; what came before is read.
    EXPECT_EQ(read(".a{fill:red} /* .b{fill:blue}").classRules, (Names{{"a", "fill:red"}}));
    // A compound id selector registers nothing.
    EXPECT_TRUE(read("#a #b{fill:red}").empty());
}

TEST(SvgCssRules, qualifiedClassRules)
{
    const SvgCssRules rules = read(".cls rect, .cls circle {stroke:blue}");
    ASSERT_EQ(rules.qualifiedClassRules.count("cls"), 1u);
    EXPECT_EQ(rules.qualifiedClassRules.at("cls"), (std::vector<std::string>{"rect", "circle", "stroke:blue"}));
    EXPECT_TRUE(rules.classRules.empty());
    for (const char *text : {".a, .b {fill:red}", ".a.b{fill:red}", ".a .b{fill:red}"}) {
        const SvgCssRules nothing = read(text);
        EXPECT_TRUE(nothing.qualifiedClassRules.empty()) << text;
        EXPECT_TRUE(nothing.classRules.empty()) << text;
    }
    EXPECT_EQ(read(".cls g rect{fill:red}").qualifiedClassRules.at("cls"), (std::vector<std::string>{"g", "fill:red"}));
}

TEST(SvgCssRules, errorsStopAtTheFailingRuleAndKeepTheEarlierOnes)
{
    EXPECT_EQ(read(".b{fill:red} .a{}", 57).classRules, (Names{{"b", "fill:red"}}));
    read(".a{fill:red", 57);
    read(".a{x}", 57);
    read("{", 55);
    read(". {fill:red}", 55);
    read(".a fill:red", 56);
    SvgCssRules rules;
    CLVError error;
    EXPECT_FALSE(parseSVGStyleCData(".a{fill:red}", nullptr, &error));
    EXPECT_EQ(svgErrorCode(error), 58);
}

TEST(SvgCssRules, theKeyForANameListIsTheFirstNameWithARuleElseTheStar)
{
    const std::map<std::string, std::string> rules{{"a", "fill:red"}};
    ASSERT_NE(findCSSSubstitutionKey("b a", rules), nullptr);
    EXPECT_EQ(*findCSSSubstitutionKey("b a", rules), "a");
    EXPECT_EQ(findCSSSubstitutionKey("b c", rules), nullptr);
    const std::map<std::string, std::string> withStar{{"*", "fill:red"}, {"x", "fill:blue"}};
    EXPECT_EQ(*findCSSSubstitutionKey("rect", withStar), "*");
    EXPECT_EQ(*findCSSSubstitutionKey("x", withStar), "x");
    // A key beginning with "$" ends the search for "*" before it is reached.
    const std::map<std::string, std::string> withDollar{{"$v", "fill:red"}, {"*", "fill:blue"}};
    EXPECT_EQ(findCSSSubstitutionKey("rect", withDollar), nullptr);
}

} // namespace
} // namespace velloran
