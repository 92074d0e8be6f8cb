/*
 * Decodes archived rich text with attributedTextFromKeyedArchive and checks the string, the runs
 * and the attributes against fixture files, then checks that CLVTextArea puts the same decoder to
 * use. The decoder tests pass fixture bytes straight in and read back either a text or an error.
 * The text area tests put the bytes under KeyedText, load them and look at the dictionary the area
 * writes: decoded text leaves under AttributedText, while bytes that fail to decode leave under
 * KeyedText again.
 */
#include "model/archive/KeyedAttributedText.h"

#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"

#include "support/TestFonts.h"
#include "text/ArchivedTextFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

QByteArray keyedTextFixture(const char *name)
{
    return test::archivedTextFixture(QStringLiteral("keyed-text/") + QString::fromLatin1(name));
}

// Takes colours of three components with full alpha only; the tolerance of 1e-9 allows for
// rounding in the stored numbers.
void expectKeyedColor(const std::optional<Color> &color, CLVSupportedColorSpace space,
                      std::array<double, 3> components)
{
    // A fatal assertion returns from this helper alone: it keeps the lines below from reading an
    // empty optional, but the calling test goes on.
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(color->space, space);
    for (std::size_t i = 0; i < components.size(); ++i)
        EXPECT_NEAR(color->components[i], components[i], 1e-9) << i;
    EXPECT_NEAR(color->alpha, 1.0, 1e-9);
}

TEST(KeyedAttributedText, binaryArchiveGivesEachRunItsAttributes)
{
    // The result is dropped, so the call is here for its effect, and it comes before the decode
    // because the first run's font is expected to be a DejaVu one.
    test::dejaVuSansFamily();
    QString error;
    const std::optional<AttributedText> text = attributedTextFromKeyedArchive(keyedTextFixture("two-runs.bplist"), &error);
    ASSERT_TRUE(text.has_value()) << error.toStdString();
    EXPECT_EQ(text->text, QStringLiteral("Hello world"));
    ASSERT_EQ(text->runs.size(), 2u);
    // The runs meet without a gap or overlap: 0 + 6 = 6 starts the second, and 6 + 5 = 11 is the
    // length of "Hello world". The space belongs to the first run.
    EXPECT_EQ(text->runs[0].location, 0);
    EXPECT_EQ(text->runs[0].length, 6);
    EXPECT_EQ(text->runs[1].location, 6);
    EXPECT_EQ(text->runs[1].length, 5);

    const TextRunAttributes &first = *text->runs[0].attributes;
    ASSERT_TRUE(first.font.has_value());
    EXPECT_TRUE(first.font->family().contains(QStringLiteral("DejaVu")));
    EXPECT_DOUBLE_EQ(first.font->pointSizeF(), 14);
    expectKeyedColor(first.foreColor, CLVSupportedColorSpace::SRGB, {1, 0, 0});
    ASSERT_TRUE(first.paragraphStyle.has_value());
    EXPECT_EQ(first.paragraphStyle->alignment, kTextAlignmentCenter);
    EXPECT_DOUBLE_EQ(first.paragraphStyle->headIndent, 4);
    ASSERT_EQ(first.paragraphStyle->tabStops.size(), 1u);
    EXPECT_DOUBLE_EQ(first.paragraphStyle->tabStops[0].location, 50);
    EXPECT_EQ(first.underline, 0);

    const TextRunAttributes &second = *text->runs[1].attributes;
    ASSERT_TRUE(second.font.has_value());
    EXPECT_DOUBLE_EQ(second.font->pointSizeF(), 20);
    EXPECT_TRUE(second.font->bold());
    ASSERT_TRUE(second.foreColor.has_value());
    // Only component 0 is compared for a gray, so expectKeyedColor, which compares three, is not
    // used.
    EXPECT_EQ(second.foreColor->space, CLVSupportedColorSpace::Gray);
    EXPECT_NEAR(second.foreColor->components[0], 0.5, 1e-9);
    EXPECT_EQ(second.underline, 1);
    EXPECT_DOUBLE_EQ(second.kern, 2.5);
    // The first run's paragraph style must not leak into a run that has none of its own.
    EXPECT_FALSE(second.paragraphStyle.has_value());
}

TEST(KeyedAttributedText, xmlArchiveWithOneDictionaryForTheWholeText)
{
    QString error;
    const std::optional<AttributedText> text = attributedTextFromKeyedArchive(keyedTextFixture("one-run.xml"), &error);
    ASSERT_TRUE(text.has_value()) << error.toStdString();
    EXPECT_EQ(text->text, QStringLiteral("plain text"));
    ASSERT_EQ(text->runs.size(), 1u);
    // One dictionary for the whole text becomes a single run over all ten characters.
    EXPECT_EQ(text->runs[0].length, text->text.size());
    const TextRunAttributes &run = *text->runs[0].attributes;
    // A catalog colour stands for the colour it carries; a font of size 0 takes the default.
    ASSERT_TRUE(run.foreColor.has_value());
    EXPECT_NEAR(run.foreColor->components[2], 1.0, 1e-9);
    EXPECT_NEAR(run.foreColor->components[0], 0.0, 1e-9);
    ASSERT_TRUE(run.font.has_value());
    EXPECT_DOUBLE_EQ(run.font->pointSizeF(), kArchivedFontDefaultSize);
    EXPECT_DOUBLE_EQ(run.obliqueness, 0.25);
}

TEST(KeyedAttributedText, damagedArchivesAnswerNoneWithAReason)
{
    for (const char *name : {"runs-short.bplist", "run-index-out.bplist", "truncated-runs.bplist", "not-text.bplist",
                             "dangling.bplist"}) {
        // A new string for each archive, so that a reason left by the previous one cannot satisfy
        // the check.
        QString error;
        EXPECT_FALSE(attributedTextFromKeyedArchive(keyedTextFixture(name), &error).has_value()) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    QString error;
    // Just the eight bytes that open a binary property list, with no objects after them.
    EXPECT_FALSE(attributedTextFromKeyedArchive(QByteArray("bplist00"), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

PlistDictionary keyedTextAreaDictionary(const QByteArray &bytes)
{
    return test::textAreaDictionaryWithData("KeyedText", bytes);
}

TEST(KeyedAttributedText, textAreaReadsDecodedTextAndSavesItInTodaysForm)
{
    CLVTextArea area;
    area.loadPropertyListRepresentation(keyedTextAreaDictionary(keyedTextFixture("two-runs.bplist")));
    EXPECT_EQ(area.clvContents(), QStringLiteral("Hello world"));
    const PlistDictionary written = area.propertyListRepresentation();
    EXPECT_FALSE(written.contains(QStringLiteral("KeyedText")));
    EXPECT_TRUE(written.contains(QStringLiteral("AttributedText")));
}

TEST(KeyedAttributedText, textAreaKeepsTheBytesOfTextItCannotDecode)
{
    const QByteArray bytes = keyedTextFixture("runs-short.bplist");
    CLVTextArea area;
    area.loadPropertyListRepresentation(keyedTextAreaDictionary(bytes));
    EXPECT_TRUE(area.clvContents().startsWith(QStringLiteral("Warning, text data from older technology archive")));
    // The bytes must come back identical, so that opening and saving a drawing does not lose text
    // that could not be read; the warning is only what the area shows.
    EXPECT_EQ(area.propertyListRepresentation().value(QStringLiteral("KeyedText")).toData(), bytes);
}

// Kerning has three states, and the archive's kern of 0 (kerning off) is one of them: it must
// survive decoding and a save in today's form, and must not share a stored record with no kern.
TEST(KeyedAttributedText, kerningOffNoKernAndAKernEachSurviveTheTextAreasSave)
{
    // The locations are where the words of "offdefaultkern" begin: "off" takes 0 to 2, "default" 3
    // to 9 and "kern" starts at 10.
    const struct {
        const char *name;
        Index location;
        std::optional<double> kern;
    } rows[] = {
        {"kerning off", 0, 0.0},
        {"the font's own kerning", 3, std::nullopt},
        {"a kern", 10, -1.5},
    };
    // Two levels of optional keep two answers apart: the outer one is empty when no run covers the
    // location, the inner one when the run has no kern. A run's end is exclusive, so location 3
    // belongs to the run after "off".
    const auto kernAt = [](const AttributedText &text, Index location) -> std::optional<std::optional<double>> {
        for (const TextRun &run : text.runs) {
            if (location >= run.location && location < run.location + run.length)
                return textKern(*run.attributes);
        }
        return std::nullopt;
    };
    QString error;
    const std::optional<AttributedText> decoded = attributedTextFromKeyedArchive(keyedTextFixture("kerning.bplist"), &error);
    ASSERT_TRUE(decoded.has_value()) << error.toStdString();
    CLVTextArea area;
    area.loadPropertyListRepresentation(keyedTextAreaDictionary(keyedTextFixture("kerning.bplist")));
    CLVTextArea reopened;
    reopened.loadPropertyListRepresentation(area.propertyListRepresentation());
    ASSERT_EQ(reopened.clvContents(), QStringLiteral("offdefaultkern"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Wrapped once more so that a row without a kern expects "a run was found, and it has no
        // kern"; a missing run would compare unequal.
        const std::optional<std::optional<double>> expected(row.kern);
        // Checking the direct decode beside the reopened area tells a decoding failure from one in
        // saving or loading.
        EXPECT_EQ(kernAt(*decoded, row.location), expected);
        EXPECT_EQ(kernAt(reopened.clvAttributedContents(), row.location), expected);
    }
}

} // namespace
} // namespace velloran
