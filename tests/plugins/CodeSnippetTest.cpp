#include "plugins/hexcolors/CLVCodeSnippet.h"
#include "plugins/hexcolors/CLVHexColorSpec.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Null for an unknown name. The shared pointer keeps the snippet alive after the list built here
// is gone.
std::shared_ptr<const CLVCodeSnippet> builtIn(const char *name)
{
    for (const auto &snippet : CLVCodeSnippet::buildDefaultCodeSnippets()) {
        if (snippet->nameSnippet() == QLatin1String(name))
            return snippet;
    }
    return nullptr;
}

CLVHexColorSpec orangeWithAlpha(double alpha)
{
    CLVHexColorSpec spec;
    // Three different components, so that a swapped order shows in the text.
    spec.setHexRed(255, 128, 0);
    spec.setAlphaComp(alpha);
    return spec;
}

} // namespace

TEST(CodeSnippets, BuiltInSnippetsFillTheirForms)
{
    struct Row {
        const char *name;
        double alpha;
        const char *expected;
    };
    // An alpha of 0.5 becomes 127, since 0.5 * 255 = 127.5 is cut and not rounded. As a fraction
    // the green is 128 / 255 = 0.50196. The hexadecimal form with alpha puts it first: ff, then
    // ff8000.
    const Row rows[] = {
        {"VBasic", 1.0, "RGB(255, 128, 0)"},
        {"Java NSInteger", 1.0, "Color(0xff8000)"},
        {"Java NSInteger A", 1.0, "Color(0xffff8000)"},
        {"Swift decimal", 0.5, "[init(red:(255 / 255.0) green:(128 / 255.0) blue:(0 / 255.0) alpha:(127 / 255.0))"},
        {"ObjC decimal", 1.0, "[NSColor colorWithSRGBRed:(255 / 255.0) green:(128 / 255.0) blue:(0 / 255.0) alpha:1.00000]"},
        {"Java CGFloat", 1.0, "Color(1.00000, 0.50196, 0.00000)"},
        {"Carbon hex", 1.0, "RGBColor myColor = {0xff, 0x80, 0x00};"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto snippet = builtIn(row.name);
        ASSERT_TRUE(snippet);
        EXPECT_EQ(snippet->codeSnippetWithColorSpec(orangeWithAlpha(row.alpha)), QString::fromLatin1(row.expected));
    }
    EXPECT_EQ(CLVCodeSnippet::buildDefaultCodeSnippets().front()->nameSnippet(), QStringLiteral("Swift fraction"));
    EXPECT_TRUE(builtIn("Swift hex")->formatStringSnippet().startsWith(u'['));
}

// A snippet from the settings file may hold any format: one that asks for other values than
// its form gives is never filled.
TEST(CodeSnippets, FormatsThatDoNotMatchTheirFormGiveQuestionMarks)
{
    struct Row {
        const char *name;
        const char *format;
        const char *form;
        const char *expected;
    };
    // rgbFixed gives three integers, and rgbFloat lacks the last letter of rgbFloats. The star
    // width takes an integer too, so "%*d %d" would use up three, yet it is refused. "%%" takes no
    // value, so three conversions remain and the result is "255% 128 0".
    const Row rows[] = {
        {"unknown form", "%d", "rgbFloat", "??"},
        {"too many conversions", "%d %d %d %d", "rgbFixed", "??"},
        {"too few conversions", "%d %d", "rgbFixed", "??"},
        {"a double for an integer", "%f %d %d", "rgbFixed", "??"},
        {"an integer for a double", "%d %f %f", "rgbFloats", "??"},
        {"a string conversion", "%s %d %d", "rgbFixed", "??"},
        {"a pointer write", "%n %d %d", "rgbFixed", "??"},
        {"a star width", "%*d %d", "rgbFixed", "??"},
        {"a huge width", "%999999d %d %d", "rgbFixed", "??"},
        {"a trailing percent", "%d %d %d %", "rgbFixed", "??"},
        {"percent signs pass", "%d%% %d %d", "rgbFixed", "255% 128 0"},
        {"length modifiers pass", "%ld %lld %hx", "rgbFixed", "255 128 0"},
        {"no conversions, no values", "plain", "rgbFixed", "??"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVCodeSnippet snippet(QStringLiteral("S"), QString::fromLatin1(row.format), QString::fromLatin1(row.form));
        EXPECT_EQ(snippet.codeSnippetWithColorSpec(orangeWithAlpha(1)), QString::fromLatin1(row.expected));
    }
}

TEST(CodeSnippets, DictionaryFormKeepsWhatIsMissing)
{
    CLVCodeSnippet snippet;
    PlistDictionary dictionary;
    dictionary.insert(QLatin1String(kCodeSnippetNameKey), PlistValue::string(QStringLiteral("Mine")));
    dictionary.insert(QLatin1String(kCodeSnippetFormatKey), PlistValue::string(QStringLiteral("%d")));
    snippet.loadPropertyListRepresentation(dictionary);
    EXPECT_EQ(snippet.nameSnippet(), QStringLiteral("Mine"));
    // Null and not merely empty: the form stays missing, which is why the dictionary written below
    // has no such key.
    EXPECT_TRUE(snippet.varFormSnippet().isNull());
    EXPECT_EQ(snippet.codeSnippetWithColorSpec(orangeWithAlpha(1)), QStringLiteral("??"));
    EXPECT_EQ(snippet.propertyListRepresentation(), dictionary);
}
