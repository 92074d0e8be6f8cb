/*
 * Checks how a paragraph's alignment and lengths are written and read, compared, shared through an
 * archive store, exchanged with a paragraph style and copied. Helpers build and compare paragraphs
 * by eight values; the line height multiple is outside these and has a test of its own. Without a
 * store a paragraph is written as a dictionary, and with one as a text index that has to be
 * resolved through a store holding the same entries. The user default paragraph is shared by the
 * whole process, so the test that changes it also puts it back.
 */
#include "model/archive/CLVParagraph.h"

#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVArchiveStore.h"
#include "platform/UserDefaults.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

// Calls pass bare numbers, so the order matters: the spacing after the paragraph comes ahead of
// the spacing before it. In the values 1.25, 12.5, -3, 4, 2, 1.5, 2.125 the 4 is the space after
// and the 2 the space before.
CLVParagraph paragraphWith(std::int64_t alignment, double firstLine, double head, double tail, double after,
                           double before, double line, double padding)
{
    CLVParagraph p;
    p.setCLVTextAlignment(alignment);
    p.setFirstLineHeadIndent(firstLine);
    p.setHeadIndent(head);
    p.setTailIndent(tail);
    p.setParagraphSpacing(after);
    p.setParagraphSpacingBefore(before);
    p.setLineSpacing(line);
    p.setLineFragmentPadding(padding);
    return p;
}

// Uses checks that do not stop the test, so one run reports each field that differs. Neither the
// line height multiple nor the store reference is compared, and tests that care about those check
// them separately.
void expectSameValues(const CLVParagraph &a, const CLVParagraph &b)
{
    EXPECT_EQ(a.clvTextAlignment(), b.clvTextAlignment());
    EXPECT_DOUBLE_EQ(a.firstLineHeadIndent(), b.firstLineHeadIndent());
    EXPECT_DOUBLE_EQ(a.headIndent(), b.headIndent());
    EXPECT_DOUBLE_EQ(a.tailIndent(), b.tailIndent());
    EXPECT_DOUBLE_EQ(a.paragraphSpacing(), b.paragraphSpacing());
    EXPECT_DOUBLE_EQ(a.paragraphSpacingBefore(), b.paragraphSpacingBefore());
    EXPECT_DOUBLE_EQ(a.lineSpacing(), b.lineSpacing());
    EXPECT_DOUBLE_EQ(a.lineFragmentPadding(), b.lineFragmentPadding());
}

PlistDictionary dictionaryOf(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary d;
    for (const auto &[key, value] : entries)
        d.insert(QString::fromLatin1(key), value);
    return d;
}

using test::text;

TEST(Paragraph, DictionaryKeysAndRoundTrip)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The paragraph read back is given separately from the one written, because writing may change
    // values: unnamed alignments become Left, and lengths are rounded or replaced by 0.
    struct Case {
        CLVParagraph written;
        const char *alignment;
        const char *headIndent;
        const char *padding;
        CLVParagraph read;
    };
    const Case cases[] = {
        {CLVParagraph::makeDefaultDefault(), "Left", "0", "5", CLVParagraph::makeDefaultDefault()},
        {paragraphWith(kTextAlignmentNatural, 0, 0, 0, 0, 0, 0, 5), "Left", "0", "5",
         CLVParagraph::makeDefaultDefault()},
        {paragraphWith(kTextAlignmentRight, 1.25, 12.5, -3, 4, 2, 1.5, 2.125), "Right", "12.5", "2.125",
         paragraphWith(kTextAlignmentRight, 1.25, 12.5, -3, 4, 2, 1.5, 2.125)},
        // The padding keeps three digits, the other lengths the archive precision.
        {paragraphWith(kTextAlignmentCenter, 0, 0.1234567, 0, 0, 0, 0, 1.23456), "Center", "0.1234567", "1.235",
         paragraphWith(kTextAlignmentCenter, 0, 0.1234567, 0, 0, 0, 0, 1.235)},
        {paragraphWith(kTextAlignmentJustified, -7, 7, 0, 0, 0, 0, 0), "Justified", "7", "0",
         paragraphWith(kTextAlignmentJustified, -7, 7, 0, 0, 0, 0, 0)},
        // A code without a name is written as Left rather than leaving out the key.
        {paragraphWith(9, 0, 0, 0, 0, 0, 0, 5), "Left", "0", "5", CLVParagraph::makeDefaultDefault()},
        // Lengths that are not numbers are written as 0, never as text no reader takes.
        {paragraphWith(kTextAlignmentLeft, 0, nan, 0, 0, 0, 0, std::numeric_limits<double>::infinity()), "Left",
         "0", "0", paragraphWith(kTextAlignmentLeft, 0, 0, 0, 0, 0, 0, 0)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case &c = cases[i];
        CLVParagraph written = c.written;
        const PlistValue value = written.propertyListRepresentation();
        // No store was set, so the values themselves are written and not an index.
        ASSERT_TRUE(value.isDictionary());
        const PlistDictionary &d = value.toDictionary();
        // One key for each of the eight values, zeros included. A line height multiple would add a
        // ninth, but none of these paragraphs has one.
        EXPECT_EQ(d.count(), 8);
        EXPECT_EQ(d.value(u"TextAlignment").toString(), QString::fromLatin1(c.alignment));
        EXPECT_EQ(d.value(u"HeadIndent").toString(), QString::fromLatin1(c.headIndent));
        EXPECT_EQ(d.value(u"LineFragmentPadding").toString(), QString::fromLatin1(c.padding));
        for (const char *key : {"FirstLineHeadIndent", "TailIndent", "ParagraphSpacing", "ParagraphSpacingBefore",
                                "LineSpacing"})
            EXPECT_TRUE(d.value(QString::fromLatin1(key)).isString()) << key;

        // The lengths start at 99, which no case expects, so a length that the reader skipped
        // would stand out instead of passing as a factory value.
        CLVParagraph read = paragraphWith(kTextAlignmentCenter, 99, 99, 99, 99, 99, 99, 99);
        EXPECT_TRUE(read.loadPropertyListRepresentation(value));
        expectSameValues(read, c.read);
    }
}

TEST(Paragraph, ReadingMissingOrBadValues)
{
    // Each length differs from its factory value and from the other lengths, so a field that was
    // kept, reset or filled from a wrong key can be told apart.
    const CLVParagraph start = paragraphWith(kTextAlignmentCenter, 1, 2, -3, 4, 5, 6, 7);
    struct Case {
        const char *name;
        PlistDictionary stored;
        void (*expect)(CLVParagraph &); // applied to a copy of start to give the wanted result
    };
    // Bad lengths end in one of two ways. A wrong type, or text without a number, leaves the field
    // as it was. A number that cannot be a length resets the field to its factory value: "nan",
    // "-inf", "1e400", which is beyond a double, and "1e7", which is finite but too large.
    const Case cases[] = {
        {"only line spacing", dictionaryOf({{"LineSpacing", text("2.5")}}),
         [](CLVParagraph &p) { p.setLineSpacing(2.5); }},
        {"Natural reads as Left", dictionaryOf({{"TextAlignment", text("Natural")}}),
         [](CLVParagraph &p) { p.setCLVTextAlignment(kTextAlignmentLeft); }},
        {"names are case sensitive", dictionaryOf({{"TextAlignment", text("center")}}),
         [](CLVParagraph &p) { p.setCLVTextAlignment(kTextAlignmentLeft); }},
        {"justified", dictionaryOf({{"TextAlignment", text("Justified")}}),
         [](CLVParagraph &p) { p.setCLVTextAlignment(kTextAlignmentJustified); }},
        {"alignment of a wrong type", dictionaryOf({{"TextAlignment", PlistValue::integer(1)}}),
         [](CLVParagraph &) {}},
        {"lengths of wrong types",
         dictionaryOf({{"HeadIndent", PlistValue(PlistArray())},
                       {"TailIndent", PlistValue::boolean(true)},
                       {"ParagraphSpacing", PlistValue(PlistDictionary())}}),
         [](CLVParagraph &) {}},
        {"a text with no number keeps the field", dictionaryOf({{"FirstLineHeadIndent", text("abc")}}),
         [](CLVParagraph &) {}},
        {"numbers that are no lengths read as the factory values",
         dictionaryOf({{"HeadIndent", text("nan")},
                       {"TailIndent", text("1e400")},
                       {"ParagraphSpacing", text("-inf")},
                       {"ParagraphSpacingBefore", PlistValue::real(std::numeric_limits<double>::infinity())},
                       {"LineSpacing", text("1e7")},
                       {"LineFragmentPadding", PlistValue::real(std::numeric_limits<double>::quiet_NaN())}}),
         [](CLVParagraph &p) {
             p.setHeadIndent(0);
             p.setTailIndent(0);
             p.setParagraphSpacing(0);
             p.setParagraphSpacingBefore(0);
             p.setLineSpacing(0);
             // The factory padding is the one length here that is not 0, so resetting it to 0 like
             // the others would be wrong.
             p.setLineFragmentPadding(kDefaultLineFragmentPadding);
         }},
        {"the leading number of a text", dictionaryOf({{"HeadIndent", text(" 12pt")}, {"TailIndent", text("+.5")}}),
         [](CLVParagraph &p) {
             // Leading blanks are skipped and reading stops at the first character that does not
             // belong to the number, so " 12pt" gives 12 and "+.5" gives 0.5.
             p.setHeadIndent(12);
             p.setTailIndent(0.5);
         }},
        {"numbers held as numbers",
         dictionaryOf({{"HeadIndent", PlistValue::real(2.5)}, {"LineFragmentPadding", PlistValue::integer(3)}}),
         [](CLVParagraph &p) {
             p.setHeadIndent(2.5);
             p.setLineFragmentPadding(3);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CLVParagraph read = start;
        // Success means that a dictionary was found, not that its entries were usable: the cases
        // that change nothing expect true as well.
        EXPECT_TRUE(read.loadPropertyListRepresentation(PlistValue(c.stored)));
        CLVParagraph expected = start;
        c.expect(expected);
        expectSameValues(read, expected);
    }

    // Nothing to resolve: the paragraph stays as it was.
    CLVArchiveStore store;
    // The store is empty, so the text "17" cannot be an index into it, and the integer and the
    // null value are neither an index text nor a dictionary. All three must report failure without
    // touching a field.
    for (const PlistValue &written : {text("17"), PlistValue::integer(3), PlistValue()}) {
        CLVParagraph read = start;
        read.setArchiveStoreRef(&store);
        EXPECT_FALSE(read.loadPropertyListRepresentation(written));
        expectSameValues(read, start);
    }
}

TEST(Paragraph, MatchingTolerance)
{
    struct Case {
        void (*edit)(CLVParagraph &);
        bool matches;
    };
    // The tolerance lies between 0.004 and 0.006. Each of the seven lengths is moved by 0.006 on
    // its own, so leaving one out of the comparison makes its case fail. Natural and Left do not
    // match, although both are written as "Left".
    const Case cases[] = {
        {[](CLVParagraph &p) { p.setHeadIndent(p.headIndent() + 0.004); }, true},
        {[](CLVParagraph &p) { p.setHeadIndent(p.headIndent() + 0.006); }, false},
        {[](CLVParagraph &p) { p.setFirstLineHeadIndent(p.firstLineHeadIndent() - 0.006); }, false},
        {[](CLVParagraph &p) { p.setTailIndent(p.tailIndent() - 0.006); }, false},
        {[](CLVParagraph &p) { p.setParagraphSpacing(p.paragraphSpacing() + 0.006); }, false},
        {[](CLVParagraph &p) { p.setParagraphSpacingBefore(p.paragraphSpacingBefore() + 0.006); }, false},
        {[](CLVParagraph &p) { p.setLineSpacing(p.lineSpacing() + 0.004); }, true},
        {[](CLVParagraph &p) { p.setLineSpacing(p.lineSpacing() + 0.006); }, false},
        {[](CLVParagraph &p) { p.setLineFragmentPadding(p.lineFragmentPadding() - 0.006); }, false},
        {[](CLVParagraph &p) { p.setCLVTextAlignment(kTextAlignmentNatural); }, false},
    };
    const CLVParagraph receiver = paragraphWith(kTextAlignmentLeft, 1, 2, -3, 4, 5, 6, 7);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        CLVParagraph other = receiver;
        cases[i].edit(other);
        EXPECT_EQ(receiver.targetMatches(other), cases[i].matches) << "case " << i;
    }
    // An object of another class is no match, whatever it holds.
    EXPECT_FALSE(receiver.targetMatches(CLVFont()));
}

TEST(Paragraph, EqualParagraphsAreStoredOnce)
{
    CLVArchiveStore writer;
    // Takes the paragraph by value, so the store is set on a copy only. The originals stay without
    // a store and can be compared with what is read back later.
    const auto write = [&writer](CLVParagraph p) {
        p.setArchiveStoreRef(&writer);
        return p.propertyListRepresentation();
    };
    const CLVParagraph base = paragraphWith(kTextAlignmentRight, 0, 10, 0, 0, 0, 2, 5);
    CLVParagraph near = base;
    // Within the tolerance of the 10 in the base paragraph, so writing it has to return the index
    // that the base already has. The 10.006 below is outside and needs an entry of its own.
    near.setHeadIndent(10.004);
    CLVParagraph apart = base;
    apart.setHeadIndent(10.006);

    const PlistValue first = write(base);
    ASSERT_TRUE(first.isString());
    EXPECT_EQ(write(near).toString(), first.toString());
    // This paragraph is only 0.002 away from the one written just before it, but that one was
    // never stored itself. The comparison is with the stored 10, which is 0.006 away, so a new
    // index is due.
    const PlistValue second = write(apart);
    ASSERT_TRUE(second.isString());
    EXPECT_NE(second.toString(), first.toString());

    const CLVMatchStore *stored = writer.matchStorWithClassName(u"CLVParagraph");
    ASSERT_NE(stored, nullptr);
    // Entries are spread over bins, so they are summed over all of them. The total does not depend
    // on which bin a paragraph falls into.
    Index entries = 0;
    for (Index bin = 0; bin < stored->binCount(); ++bin)
        entries += Index(stored->bin(bin).size());
    EXPECT_EQ(entries, 2);

    // A store read back gives the same values for each index.
    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(*writer.propertyListRepresentation());
    for (const auto &[index, expected] : {std::pair{first, base}, std::pair{second, apart}}) {
        // Starts without values of its own, so what it ends up with has to come through the index
        // from the store that was read back, and not from the writer's objects.
        CLVParagraph read;
        read.setArchiveStoreRef(&reader);
        ASSERT_TRUE(read.loadPropertyListRepresentation(index));
        expectSameValues(read, expected);
    }
}

TEST(Paragraph, ParagraphStyleConversion)
{
    ParagraphStyle style;
    style.alignment = kTextAlignmentCenter;
    style.firstLineHeadIndent = 3;
    style.headIndent = 4;
    style.tailIndent = -5;
    style.paragraphSpacing = 6;
    style.paragraphSpacingBefore = 7;
    style.lineSpacing = 8;
    // A paragraph has no place for tab settings. They are set here to show below what becomes of
    // them in each direction.
    style.defaultTabInterval = 20;
    style.tabStops = {{10, kTextAlignmentLeft}, {50, kTextAlignmentRight}};

    const CLVParagraph fromStyle = CLVParagraph::makeWithParagraphStyle(&style);
    // A style has no padding, and a paragraph made from one gets 0, not the factory padding of 5.
    expectSameValues(fromStyle, paragraphWith(kTextAlignmentCenter, 3, 4, -5, 6, 7, 8, 0));

    CLVParagraph padded = paragraphWith(kTextAlignmentLeft, 0, 0, 0, 0, 0, 0, 9);
    // Loading a style into an existing paragraph, in contrast, leaves the padding that it already
    // has.
    padded.loadFromNSParagraphStyle(style);
    EXPECT_DOUBLE_EQ(padded.lineFragmentPadding(), 9);

    ParagraphStyle filled = style;
    // Filling an existing style overwrites its alignment and lengths and removes its tab stops,
    // but leaves the default tab interval alone.
    paragraphWith(kTextAlignmentJustified, 1, 2, 3, 4, 5, 6, 7).loadNSParagraphStyle(filled);
    EXPECT_TRUE(filled.tabStops.empty());
    EXPECT_EQ(filled.alignment, kTextAlignmentJustified);
    EXPECT_DOUBLE_EQ(filled.tailIndent, 3);
    EXPECT_DOUBLE_EQ(filled.lineSpacing, 6);
    EXPECT_DOUBLE_EQ(filled.defaultTabInterval, 20); // not a paragraph value
    // The style is built anew here, so the interval is 0 and there are no tab stops: neither the
    // 20 nor the two stops of the first style pass through the paragraph.
    EXPECT_EQ(fromStyle.paragraphStyle(), (ParagraphStyle{kTextAlignmentCenter, 3, 4, -5, 6, 7, 8, 0, {}}));
}

// A line height multiple (a CAD drawing's closer lines) is stored only where a paragraph has one,
// so that every other paragraph is written as before, and reads back; stored values that are no
// positive share read as none. Paragraphs that differ in it are not one stored paragraph.
TEST(Paragraph, ALineHeightMultipleIsStoredOnlyWhereThereIsOne)
{
    CLVParagraph plain = CLVParagraph::makeDefaultDefault();
    EXPECT_FALSE(plain.propertyListRepresentation().toDictionary().contains(u"LineHeightMultiple"));

    CLVParagraph closer = CLVParagraph::makeDefaultDefault();
    closer.setLineHeightMultiple(0.8855);
    const PlistValue written = closer.propertyListRepresentation();
    EXPECT_EQ(written.toDictionary().value(u"LineHeightMultiple").toString(), QStringLiteral("0.8855"));
    CLVParagraph read = CLVParagraph::makeDefaultDefault();
    ASSERT_TRUE(read.loadPropertyListRepresentation(written));
    EXPECT_DOUBLE_EQ(read.lineHeightMultiple(), 0.8855);
    EXPECT_DOUBLE_EQ(read.paragraphStyle().lineHeightMultiple, 0.8855);
    EXPECT_DOUBLE_EQ(CLVParagraph(read).lineHeightMultiple(), 0.8855);
    // Both are otherwise factory paragraphs, so the multiple alone must keep them from being
    // merged into one stored entry.
    EXPECT_FALSE(read.targetMatches(plain));

    for (const PlistValue &stored : {PlistValue::string(QStringLiteral("-2")), PlistValue::string(QStringLiteral("1e400")),
                                     PlistValue::string(QStringLiteral("x"))}) {
        // Starts from the paragraph with 0.8855, so that keeping the old value and clearing it to
        // 0 give different results.
        CLVParagraph hostile = closer;
        PlistDictionary dictionary = written.toDictionary();
        dictionary.insert(QStringLiteral("LineHeightMultiple"), stored);
        ASSERT_TRUE(hostile.loadPropertyListRepresentation(PlistValue(dictionary)));
        // Text that is no number leaves the value; a number that is no positive share clears it.
        EXPECT_DOUBLE_EQ(hostile.lineHeightMultiple(), stored.toString() == QStringLiteral("x") ? 0.8855 : 0);
    }

    // Pasting a paragraph's settings keeps the target's own multiple.
    CLVParagraph target = closer;
    // The source has no multiple, and pasting must not carry that lack over: the target's 0.8855
    // stays.
    copyParagraphSettings(target, plain);
    EXPECT_DOUBLE_EQ(target.lineHeightMultiple(), 0.8855);
}

TEST(Paragraph, AlignmentNames)
{
    // Natural has no name of its own and is given as "Left", which reads back as Left. The
    // difference between the two alignments is therefore lost in a stored record.
    EXPECT_EQ(CLVParagraph::textAlignmentName(kTextAlignmentNatural, false), QStringLiteral("Left"));
    // Codes outside the known alignments give an empty name on both sides of the range; the
    // reverse direction has no such result, as an empty text reads as Left.
    EXPECT_TRUE(CLVParagraph::textAlignmentName(5, false).isEmpty());
    EXPECT_TRUE(CLVParagraph::textAlignmentName(-1, false).isEmpty());
    EXPECT_EQ(CLVParagraph::textAlignmentFromString(u"Center", true), kTextAlignmentCenter);
    EXPECT_EQ(CLVParagraph::textAlignmentFromString(u"", false), kTextAlignmentLeft);
    EXPECT_EQ(CLVParagraph::textAlignmentNameStrings(),
              (QStringList{QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center"),
                           QStringLiteral("Justified")}));
    // One fewer than the full names, so a position in one list must not be used for the other
    // without checking the range.
    EXPECT_EQ(CLVParagraph::textAlignmentShortNameStrings().size(), 3);
    EXPECT_EQ(CLVParagraph::textAlignSubmenuTitle(), QStringLiteral("Align"));
}

// The shared default is made once per process, so everything that depends on what the user
// stored is checked here, with the stored value in place before the first use.
TEST(Paragraph, UserDefaultParagraphAndCopies)
{
    const QString key = QString::fromLatin1(kUserDefaultParagraphKey);
    UserDefaults::standard().setValue(key, PlistValue(dictionaryOf({{"TextAlignment", text("Justified")},
                                                                    {"LineFragmentPadding", text("8")},
                                                                    {"HeadIndent", text("bad")}})));
    CLVParagraph &shared = userDefaultParagraph();
    // Removed as soon as the shared paragraph exists, so that the entry does not reach other
    // tests. The checks that follow also show that the paragraph keeps what it has read and does
    // not look the entry up again.
    UserDefaults::standard().removeValue(key);
    EXPECT_EQ(&shared, &userDefaultParagraph());
    EXPECT_EQ(shared.clvTextAlignment(), kTextAlignmentJustified);
    EXPECT_DOUBLE_EQ(shared.lineFragmentPadding(), 8);
    // The stored dictionary has no line spacing, so the factory value has to appear here.
    EXPECT_DOUBLE_EQ(shared.lineSpacing(), 0);

    // Making a paragraph, and making one from a null style, both start from the user's default and
    // not from the factory values: Justified with a padding of 8 in this case.
    expectSameValues(CLVParagraph::make(), shared);
    expectSameValues(CLVParagraph::makeWithParagraphStyle(nullptr), shared);

    // Copies carry the values but not the store; copying settings keeps the target's identity.
    CLVArchiveStore store;
    CLVParagraph source = paragraphWith(kTextAlignmentRight, 1, 2, 3, 4, 5, 6, 7);
    source.setArchiveStoreRef(&store);
    const CLVParagraph copy = source;
    EXPECT_EQ(copy.archiveStoreRef(), nullptr);
    // The next call changes the shared object in place, so its values are kept here and put back
    // at the end; otherwise later users in this process would get the values of this test.
    const CLVParagraph saved = shared;
    copyParagraphSettings(shared, source);
    // Asks for the shared paragraph again to show that the change is seen by everyone who uses it.
    expectSameValues(userDefaultParagraph(), source);
    // The source has a store, but only its settings are copied. A reference taken over here would
    // outlive the store, which is local to this test.
    EXPECT_EQ(shared.archiveStoreRef(), nullptr);
    copyParagraphSettings(shared, saved);
}

} // namespace
} // namespace velloran
