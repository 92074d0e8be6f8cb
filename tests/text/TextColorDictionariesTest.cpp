/*
 * Turns the colours of attributed text into property lists, one entry for each run, and applies
 * such lists to text again. The mapped form converts each colour to a requested colour space and
 * fills in a foreground where a run has none, while the unmapped form leaves that run's entry
 * empty. Applying a list depends on its entries fitting the text, so a list taken from a longer
 * text is applied only as far as it fits. The source text and the shadow objects it shares must
 * come through unchanged.
 */
#include "text/attributes/TextColorDictionaries.h"

#include "attributes/CLVShadow.h"
#include "attributes/ColorPropertyList.h"

#include "TextAttributeFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::textAttributesAt;

// The colour is captured by value, so the returned function can outlive the argument. Runs given
// {} in place of this setter keep no foreground colour.
std::function<void(TextRunAttributes &)> withForeColor(std::optional<Color> color)
{
    return [color](TextRunAttributes &attributes) { attributes.foreColor = color; };
}

TEST(TextColorDictionaries, theSharedSpaceOfTheTextsColours)
{
    const Color srgbRed = Color::srgb(1, 0, 0);
    const Color cmykCyan = Color::cmyk(1, 0, 0, 0);
    struct SpaceRow {
        const char *name;
        AttributedText text;
        CLVSupportedColorSpace expected;
    };
    // A missing foreground counts as a difference of its own: sRGB next to a run without a colour
    // gives Various, not SRGB. Text with no runs at all gives Gray.
    const SpaceRow rows[] = {
        {"empty text", {}, CLVSupportedColorSpace::Gray},
        {"all sRGB", dejaVuRuns({{"ab", 12, withForeColor(srgbRed)}, {"cd", 12, withForeColor(srgbRed)}}),
         CLVSupportedColorSpace::SRGB},
        {"one word in CMYK", dejaVuRuns({{"ab", 12, withForeColor(srgbRed)}, {"cd", 12, withForeColor(cmykCyan)}}),
         CLVSupportedColorSpace::Various},
        {"a run without a foreground colour", dejaVuRuns({{"ab", 12, withForeColor(srgbRed)}, {"cd", 12, {}}}),
         CLVSupportedColorSpace::Various},
    };
    for (const SpaceRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(attributedStringSupportedColorSpace(row.text), row.expected);
    }
    EXPECT_TRUE(attributedStringUnmappedColorDictionaries({}).isEmpty());
}

TEST(TextColorDictionaries, mappedDictionariesCarryBlackForARunWithoutForeground)
{
    const AttributedText text = dejaVuRuns({{"ab", 12, withForeColor(Color::srgb(1, 0, 0))}, {"cd", 12, {}}});
    const PlistArray mapped = attributedStringMappedColorDictionaries(text, CLVSupportedColorSpace::CMYK);
    ASSERT_EQ(mapped.count(), 2);
    // Element 1 of a run's entry is a flat list of alternating keys and values, so a single colour
    // makes a count of 2.
    const PlistArray &second = mapped.at(1).toArray().at(1).toArray();
    ASSERT_EQ(second.count(), 2);
    EXPECT_EQ(second.at(0).toString(), QStringLiteral("NSColor"));
    const std::optional<Color> black = colorFromPropertyList(second.at(1));
    ASSERT_TRUE(black);
    EXPECT_EQ(black->space, CLVSupportedColorSpace::CMYK);

    // Without mapping, the run "cd" still has its entry, which keeps the entries in step with the
    // runs, but its list of attributes is empty.
    const PlistArray unmapped = attributedStringUnmappedColorDictionaries(text);
    EXPECT_TRUE(unmapped.at(1).toArray().at(1).toArray().isEmpty());
}

TEST(TextColorDictionaries, mappingBackChangesColoursAndOnlyExistingShadows)
{
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowColor(Color::srgb(0, 0, 1));
    // Only the first run has a shadow. The test keeps its own pointer to it, to see afterwards
    // that mapping did not write into the shared object.
    const AttributedText text = dejaVuRuns({
        {"ab", 12, [&](TextRunAttributes &a) { a.foreColor = Color::srgb(1, 0, 0); a.shadow = shadow; }},
        {"cd", 12, withForeColor(Color::srgb(0, 1, 0))},
    });
    const PlistArray mapped = attributedStringMappedColorDictionaries(text, CLVSupportedColorSpace::Gray);
    const AttributedText back = attributedStringMapWithColorDictionaries(text, mapped);
    EXPECT_EQ(textAttributesAt(back, 0).foreColor->space, CLVSupportedColorSpace::Gray);
    ASSERT_TRUE(textAttributesAt(back, 0).shadow);
    EXPECT_EQ(textAttributesAt(back, 0).shadow->shadowColor()->space, CLVSupportedColorSpace::Gray);
    EXPECT_EQ(shadow->shadowColor()->space, CLVSupportedColorSpace::SRGB) << "the source's shadow is unchanged";
    EXPECT_FALSE(textAttributesAt(back, 3).shadow);
    EXPECT_EQ(textAttributesAt(back, 3).foreColor->space, CLVSupportedColorSpace::Gray);

    // Dictionaries taken from a longer text skip the entries that no longer fit.
    const AttributedText shorter = dejaVuRuns({{"ab", 12, withForeColor(Color::srgb(1, 0, 0))}});
    // The list has entries for "ab" and "cd", but this text ends after 2 characters, so only the
    // first entry applies.
    const AttributedText kept = attributedStringMapWithColorDictionaries(shorter, mapped);
    EXPECT_EQ(textAttributesAt(kept, 0).foreColor->space, CLVSupportedColorSpace::Gray);
    EXPECT_EQ(kept.text, shorter.text);
}

} // namespace
} // namespace velloran
