/*
 * Runs the typedstream reader over stored archives and byte strings built in place, at two levels.
 * The lower one, readTypedstreamGroups, is tested for its limits on nesting and on the number of
 * values. The upper one, attributedTextFromTypedstream, must give text with attribute runs, or no
 * value and a reason in the caller's error string. The last tests pass the same archives through a
 * CLVTextArea, which reads them from its property list under "Text" and writes "AttributedText"
 * back.
 */
#include "model/archive/TypedstreamAttributedText.h"
#include "model/archive/TypedstreamObjects.h"

#include "text/area/CLVTextArea.h"

#include "support/TestFonts.h"
#include "text/ArchivedTextFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Gives the bytes of a stored archive by its bare file name: "two-runs.typedstream" is looked up
// as "typedstream-text/two-runs.typedstream".
QByteArray typedstreamTextFixture(const char *name)
{
    return test::archivedTextFixture(QStringLiteral("typedstream-text/") + QString::fromLatin1(name));
}

TEST(TypedstreamAttributedText, littleEndianArchiveGivesEachRunItsSharedAttributes)
{
    // The result is unused; the call stands ahead of the decoding, whose font is expected below to
    // be of a DejaVu family.
    test::dejaVuSansFamily();
    QString error;
    const std::optional<AttributedText> text =
        attributedTextFromTypedstream(typedstreamTextFixture("two-runs.typedstream"), &error);
    // Stops the test here if decoding failed, since the lines below dereference the optional; the
    // reader's own reason is printed.
    ASSERT_TRUE(text.has_value()) << error.toStdString();
    EXPECT_EQ(text->text, QStringLiteral("Hello world"));
    ASSERT_EQ(text->runs.size(), 3u);
    // The 11 characters split at 6 and 9, so the runs are "Hello ", "wor" and "ld".
    EXPECT_EQ(text->runs[1].location, 6);
    EXPECT_EQ(text->runs[2].location, 9);
    EXPECT_EQ(text->runs[2].length, 2);
    // The third run names the first dictionary again: one decoded set of attributes.
    EXPECT_EQ(text->runs[2].attributes, text->runs[0].attributes);

    const TextRunAttributes &first = *text->runs[0].attributes;
    ASSERT_TRUE(first.font.has_value());
    EXPECT_TRUE(first.font->family().contains(QStringLiteral("DejaVu")));
    EXPECT_DOUBLE_EQ(first.font->pointSizeF(), 14);
    ASSERT_TRUE(first.foreColor.has_value());
    EXPECT_EQ(first.foreColor->space, CLVSupportedColorSpace::SRGB);
    EXPECT_NEAR(first.foreColor->components[0], 1.0, 1e-9);
    EXPECT_NEAR(first.foreColor->components[1], 0.0, 1e-9);
    ASSERT_TRUE(first.paragraphStyle.has_value());
    EXPECT_EQ(first.paragraphStyle->alignment, kTextAlignmentCenter);
    EXPECT_DOUBLE_EQ(first.paragraphStyle->headIndent, 4);
    ASSERT_EQ(first.paragraphStyle->tabStops.size(), 2u);
    EXPECT_EQ(first.paragraphStyle->tabStops[0], (TextTabStop{50, kTextAlignmentLeft, false}));
    EXPECT_EQ(first.paragraphStyle->tabStops[1], (TextTabStop{120, kTextAlignmentRight, true}));

    // The second dictionary's font key is a reference to the first's key object.
    const TextRunAttributes &second = *text->runs[1].attributes;
    ASSERT_TRUE(second.font.has_value());
    EXPECT_DOUBLE_EQ(second.font->pointSizeF(), 20);
    EXPECT_TRUE(second.font->bold());
    ASSERT_TRUE(second.foreColor.has_value());
    EXPECT_EQ(second.foreColor->space, CLVSupportedColorSpace::Gray);
    EXPECT_NEAR(second.foreColor->components[0], 0.5, 1e-9);
    EXPECT_EQ(second.underline, 1);
    EXPECT_DOUBLE_EQ(second.kern, 2.5);
    // The paragraph style of the first run must not carry over into a run that has none.
    EXPECT_FALSE(second.paragraphStyle.has_value());
}

TEST(TypedstreamAttributedText, bigEndianMutableArchiveCountsTextInUtf16Units)
{
    QString error;
    const std::optional<AttributedText> text =
        attributedTextFromTypedstream(typedstreamTextFixture("big-endian.typedstream"), &error);
    ASSERT_TRUE(text.has_value()) << error.toStdString();
    EXPECT_EQ(text->text, QStringLiteral("Grüße ☃"));
    ASSERT_EQ(text->runs.size(), 1u);
    // The run's length has to be in the units of QString::size(): this text is 7 UTF-16 units but
    // 11 bytes in UTF-8, so a length left in bytes would run past the end.
    EXPECT_EQ(text->runs[0].length, text->text.size());
    const TextRunAttributes &run = *text->runs[0].attributes;
    // A catalog colour stands for the colour it carries.
    ASSERT_TRUE(run.foreColor.has_value());
    EXPECT_NEAR(run.foreColor->components[2], 1.0, 1e-9);
    EXPECT_NEAR(run.foreColor->components[0], 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(run.obliqueness, 1.5);
    // The size was written as a plain number rather than a tagged float.
    ASSERT_TRUE(run.font.has_value());
    EXPECT_DOUBLE_EQ(run.font->pointSizeF(), 12);
}

TEST(TypedstreamAttributedText, damagedAndHostileStreamsAnswerNoneWithAReason)
{
    // Pairs an archive with a fragment of the message it must produce; the match is by substring,
    // so the wording around the fragment may change.
    struct DamagedStream {
        const char *file;
        const char *reason;
    };
    const DamagedStream rows[] = {
        {"runs-short.typedstream", "cover 5 of 11"},
        {"run-number-skips.typedstream", "does not fit"},
        {"truncated.typedstream", "ends early"},
        {"not-text.typedstream", "no attributed string"},
        {"self-reference.typedstream", "no finished object"},
        {"deep-nesting.typedstream", "nested too deeply"},
        {"bad-reference.typedstream", "names no object"},
        {"huge-array.typedstream", "longer than the data left"},
    };
    for (const DamagedStream &row : rows) {
        SCOPED_TRACE(row.file);
        // Declared anew for each row, so a reason left by an earlier archive cannot satisfy a
        // later one.
        QString error;
        EXPECT_FALSE(attributedTextFromTypedstream(typedstreamTextFixture(row.file), &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String(row.reason))) << error.toStdString();
    }
    QString error;
    // The second byte announces 11 characters of signature, but only the 9 of "streamtyp" follow.
    EXPECT_FALSE(attributedTextFromTypedstream(QByteArray("\x04\x0bstreamtyp", 11), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    // The opening of a binary property list, a different format altogether.
    EXPECT_FALSE(attributedTextFromTypedstream(QByteArray("bplist00"), &error).has_value());
}

// Each prefix of a good stream is refused cleanly, never read past its end.
TEST(TypedstreamAttributedText, everyPrefixOfAGoodStreamIsRefused)
{
    const QByteArray whole = typedstreamTextFixture("two-runs.typedstream");
    // Starts at 0, so empty input is covered too, and stops one byte short of the whole, which
    // does decode. The error argument is left out, which shows that callers may do without it.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(attributedTextFromTypedstream(whole.left(length)).has_value());
    }
}

TEST(TypedstreamObjects, nestingPastTheCapIsRefusedAndWithinItRead)
{
    // "[1[1[1…f]…]]": one float inside arrays nested to the given depth.
    auto nested = [](int depth) {
        QByteArray encoding;
        // Depth 2 gives "[1[1f]]": two openings, the float, then as many closing brackets.
        for (int i = 0; i < depth; ++i)
            encoding += "[1";
        encoding += 'f';
        encoding += QByteArray(depth, ']');
        QByteArray data("\x04\x0bstreamtyped\x81\xe8\x03\x84", 17);
        // The encoding's length goes into a single byte. An encoding has 3 * depth + 1 characters,
        // so this helper only suits depths that keep that number small.
        data += char(encoding.size());
        data += encoding;
        data += QByteArray("\x01", 1);
        return data;
    };
    QString error;
    // The cap is inclusive: a depth equal to it still reads, and one more is refused.
    EXPECT_TRUE(readTypedstreamGroups(nested(TypedstreamLimits::kMaxEncodingDepth), &error).has_value())
        << error.toStdString();
    EXPECT_FALSE(readTypedstreamGroups(nested(TypedstreamLimits::kMaxEncodingDepth + 1), &error).has_value());
}

// A "!" field takes no bytes, so comparing an array's length with the data left cannot bound it as
// it does for the "huge-array" archive. A separate cap on the number of values has to stop the
// count before members are made for it.
TEST(TypedstreamObjects, anArrayOfFieldsWrittenAsNothingIsHeldToTheValueCap)
{
    // "[2147483647!]": no bytes at all for two thousand million values.
    QByteArray data("\x04\x0bstreamtyped\x81\xe8\x03\x84\x0d[2147483647!]", 31);
    QString error;
    EXPECT_FALSE(readTypedstreamGroups(data, &error).has_value());
    EXPECT_TRUE(error.contains(QLatin1String("more values"))) << error.toStdString();
    // Within the cap it reads.
    data = QByteArray("\x04\x0bstreamtyped\x81\xe8\x03\x84\x04[3!]", 22);
    const auto groups = readTypedstreamGroups(data, &error);
    ASSERT_TRUE(groups.has_value()) << error.toStdString();
    ASSERT_EQ(groups->size(), 1u);
    // The array arrives as one value with three members, even though no bytes were stored for
    // them.
    EXPECT_EQ(groups->front().values.front().members.size(), 3u);
}

// Wraps archive bytes as the property list of a text area that holds its text under the older
// "Text" key.
PlistDictionary legacyTextAreaDictionary(const QByteArray &bytes)
{
    return test::textAreaDictionaryWithData("Text", bytes);
}

TEST(TypedstreamAttributedText, textAreaReadsLegacyTextAndSavesItInTodaysForm)
{
    CLVTextArea area;
    area.loadPropertyListRepresentation(legacyTextAreaDictionary(typedstreamTextFixture("two-runs.typedstream")));
    EXPECT_EQ(area.clvContents(), QStringLiteral("Hello world"));
    const PlistDictionary written = area.propertyListRepresentation();
    // Saving converts: the older key must be gone, not written beside the new one.
    EXPECT_FALSE(written.contains(QStringLiteral("Text")));
    EXPECT_TRUE(written.contains(QStringLiteral("AttributedText")));
}

// Text that cannot be decoded leaves the area empty, and loading still completes.
TEST(TypedstreamAttributedText, textAreaIgnoresLegacyTextThatDoesNotDecode)
{
    CLVTextArea area;
    area.loadPropertyListRepresentation(legacyTextAreaDictionary(typedstreamTextFixture("runs-short.typedstream")));
    EXPECT_TRUE(area.clvContents().isEmpty());
    // Later forms replace it: "AttributedText" wins over "Text".
    CLVTextArea both;
    PlistDictionary stored = legacyTextAreaDictionary(typedstreamTextFixture("two-runs.typedstream"));
    // Serves only to produce a well-formed "AttributedText" value, by writing out an area that
    // holds "today".
    CLVTextArea source;
    source.setCLVContents(AttributedText{QStringLiteral("today"), {}});
    stored.insert(QStringLiteral("AttributedText"), source.propertyListRepresentation().value(QStringLiteral("AttributedText")));
    // Both keys are present and both decode, so getting "today" rather than "Hello world" shows
    // which one takes precedence.
    both.loadPropertyListRepresentation(stored);
    EXPECT_EQ(both.clvContents(), QStringLiteral("today"));
}

} // namespace
} // namespace velloran
