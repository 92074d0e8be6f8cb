/*
 * Checks how the attributes of styled text are turned into property lists and back, with and
 * without an archive store. Test runs are built from default attributes plus a small edit, written
 * through CLVTextAttributes singly or through CLVAttrStrArchive as a whole text, then compared as
 * dictionary entries or loaded into a second object. Where a store is used, the writing side fills
 * it first; its own property list is then loaded into a separate reader store, which must be
 * attached before the text is loaded. The remaining tests feed hand-made dictionaries with broken
 * ranges or paragraphs, or text holding NUL characters.
 */
#include "model/archive/ArchivedTextAttributes.h"

#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/CLVArchiveStore.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The edit is a plain function pointer, so a lambda passed here cannot capture anything. Each call
// allocates a new object, which means two runs built by the same edit are equal in value but never
// the same pointer.
std::shared_ptr<const TextRunAttributes> runWith(void (*edit)(TextRunAttributes &))
{
    auto attributes = std::make_shared<TextRunAttributes>();
    edit(*attributes);
    return attributes;
}

TEST(ArchivedTextAttributes, RunKeysAndRoundTrip)
{
    struct Case {
        void (*edit)(TextRunAttributes &);
        const char *key;   // the key written, or null for none
        const char *value; // its text
    };
    // A superscript of -1 is written as its 64-bit two's complement in hexadecimal, hence sixteen
    // F's. A kern of 0.0015 with hasKern unset is small enough to be written as nothing, whereas
    // the 0.5 used in a later test is written without the flag too.
    const Case cases[] = {
        {[](TextRunAttributes &a) { a.superscript = -1; }, "Superscript", "FFFFFFFFFFFFFFFF"},
        {[](TextRunAttributes &a) { a.underline = 9; }, "Underline", "9"},
        {[](TextRunAttributes &a) { a.ligature = 2; }, "Ligature", "2"},
        {[](TextRunAttributes &a) { a.ligature = 0; }, "Ligature", "0"},
        {[](TextRunAttributes &) {}, nullptr, nullptr}, // default ligature 1: nothing
        {[](TextRunAttributes &a) { a.kern = 0.0015; }, nullptr, nullptr},
        // Kerning off is a kern of 0 that is there: it is written, unlike no kern at all.
        {[](TextRunAttributes &a) { a.hasKern = true; }, "Kern", "0"},
        {[](TextRunAttributes &a) { a.kern = -1.5, a.hasKern = true; }, "Kern", "-1.5"},
        {[](TextRunAttributes &a) { a.baseline = -2.5; }, "Baseline", "-2.5"},
    };
    for (const Case &c : cases) {
        const auto attributes = runWith(c.edit);
        CLVTextAttributes written(attributes);
        const PlistDictionary d = written.propertyListRepresentation().toDictionary();
        // A count of exactly one also proves that the fields left at their defaults add no keys of
        // their own.
        if (c.key) {
            EXPECT_EQ(d.count(), 1);
            EXPECT_EQ(d.value(QString::fromLatin1(c.key)).toString(), QString::fromLatin1(c.value));
        } else {
            EXPECT_TRUE(d.isEmpty());
        }
        CLVTextAttributes read;
        read.loadPropertyListRepresentation(PlistValue(d));
        // Kern and baseline are not compared directly, because small values may be lost: 0.0015
        // writes no key and so is not there to be read. The targetMatches call below covers them
        // within its tolerance.
        const TextRunAttributes &r = *read.nsAttributes();
        EXPECT_EQ(r.superscript, attributes->superscript);
        EXPECT_EQ(r.underline, attributes->underline);
        EXPECT_EQ(r.ligature, attributes->ligature);
        EXPECT_EQ(r.hasKern, attributes->hasKern);
        EXPECT_TRUE(read.targetMatches(written)) << (c.key ? c.key : "none");
    }
}

TEST(ArchivedTextAttributes, MatchingTolerancesAndColours)
{
    const auto base = runWith([](TextRunAttributes &a) {
        a.kern = 1.0;
        a.paragraphStyle = ParagraphStyle{};
        a.paragraphStyle->headIndent = 10;
    });
    struct Case {
        void (*edit)(TextRunAttributes &);
        bool matches;
    };
    // Lengths match within a tolerance: a difference of 0.004 passes for both kern and head
    // indent, while 0.01 in kern or 0.006 in head indent does not. Tab stops are left out of the
    // match, which fits the way a stored paragraph reads back with fixed stops whatever it was
    // given. A paragraph style that is present does not match one that is absent.
    const Case cases[] = {
        {[](TextRunAttributes &a) { a.kern = 1.004; }, true},
        {[](TextRunAttributes &a) { a.kern = 1.01; }, false},
        {[](TextRunAttributes &a) { a.underlineColor = Color{}; }, true}, // no underline: colour ignored
        {[](TextRunAttributes &a) { a.foreColor = Color{}; }, false},
        {[](TextRunAttributes &a) { a.ligature = 0; }, false},
        {[](TextRunAttributes &a) { a.paragraphStyle->headIndent = 10.004; }, true},
        {[](TextRunAttributes &a) { a.paragraphStyle->headIndent = 10.006; }, false},
        {[](TextRunAttributes &a) { a.paragraphStyle->alignment = kTextAlignmentRight; }, false},
        {[](TextRunAttributes &a) { a.paragraphStyle->tabStops = {{100, kTextAlignmentLeft}}; }, true},
        {[](TextRunAttributes &a) { a.paragraphStyle.reset(); }, false},
    };
    const CLVTextAttributes receiver(base);
    for (const Case &c : cases) {
        // Editing a fresh copy of the base keeps the cases independent, so a result comes from the
        // one field changed.
        auto other = std::make_shared<TextRunAttributes>(*base);
        c.edit(*other);
        EXPECT_EQ(receiver.targetMatches(CLVTextAttributes(other)), c.matches);
    }
    // Kerning off and the font's own kerning are not one stored record.
    const CLVTextAttributes kernOff(runWith([](TextRunAttributes &a) { a.hasKern = true; }));
    // Both sides have a kern of 0 and differ in hasKern alone, so comparing the numbers would
    // wrongly merge them.
    EXPECT_FALSE(kernOff.targetMatches(CLVTextAttributes(runWith([](TextRunAttributes &) {}))));
}

// The split must lie between 0 and the text's length, since the second run takes the remainder.
// Underline marks the first run and strike the second, which lets a test tell after a round trip
// whether the runs kept their order.
AttributedText twoRuns(const QString &text, Index split)
{
    AttributedText value;
    value.text = text;
    value.runs.push_back({0, split, runWith([](TextRunAttributes &a) { a.underline = 1; })});
    value.runs.push_back({split, text.size() - split, runWith([](TextRunAttributes &a) { a.strike = 1; })});
    return value;
}

TEST(ArchivedTextAttributes, AttributedStringForms)
{
    CLVAttrStrArchive archive;
    // A single run covering the whole text is written under the singular key, with no list of
    // ranges.
    AttributedText single;
    single.text = QStringLiteral("Hello");
    single.runs.push_back({0, 5, runWith([](TextRunAttributes &a) { a.strike = 2; })});
    archive.setAttrStr(single);
    PlistDictionary d = archive.propertyListRepresentation();
    EXPECT_TRUE(d.contains(u"TextAttribute"));
    EXPECT_FALSE(d.contains(u"TextAttributes"));

    // Empty text leaves the String key alone in the dictionary. QString compares null and empty as
    // equal, so this check does not tell the two apart.
    archive.setAttrStr(AttributedText{});
    d = archive.propertyListRepresentation();
    EXPECT_EQ(d.count(), 1);
    EXPECT_EQ(d.value(u"String").toString(), QString());

    CLVArchiveStore writer;
    archive.setArchiveStoreRef(&writer);
    archive.setAttrStr(twoRuns(QStringLiteral("abcdef"), 2));
    d = archive.propertyListRepresentation();
    // The list alternates range and attributes, so two runs give four elements with the ranges at
    // even positions. A range is location and length, not start and end: "{2, 4}" covers the
    // characters at 2 to 5.
    const PlistArray pairs = d.value(u"TextAttributes").toArray();
    ASSERT_EQ(pairs.count(), 4);
    EXPECT_EQ(pairs.at(0).toString(), QStringLiteral("{0, 2}"));
    EXPECT_EQ(pairs.at(2).toString(), QStringLiteral("{2, 4}"));

    // The archive had to be written before the store's own property list is taken, because writing
    // the text is what fills the store. The reader store then has to be loaded and attached before
    // the text, as entries in the text may be indexes into it.
    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(*writer.propertyListRepresentation());
    CLVAttrStrArchive back;
    back.setArchiveStoreRef(&reader);
    back.loadPropertyListRepresentation(d);
    ASSERT_EQ(back.attrStr().runs.size(), 2u);
    EXPECT_EQ(back.attrStr().text, QStringLiteral("abcdef"));
    EXPECT_EQ(back.attrStr().runs[0].attributes->underline, 1);
    EXPECT_EQ(back.attrStr().runs[1].attributes->strike, 1);
}

// A text of a run a character, each run in attributes of its own (an imported page's text),
// writes each run as that run alone writes: a run equal to the last takes its value, one that
// differs from it in any field its own. Through a store every write is answered in turn.
TEST(ArchivedTextAttributes, RunsOfEqualAttributesWriteAsEachAlone)
{
    // The font has to be set before a case's edit runs, since several edits dereference it.
    const auto base = [](TextRunAttributes &a) {
        a.font = QFont(QStringLiteral("DejaVu Sans"));
        a.font->setPointSizeF(10.5);
        a.foreColor = Color::srgb(0.2, 0.4, 0.6);
    };
    struct Case {
        const char *name;
        void (*edit)(TextRunAttributes &);
    };
    const Case cases[] = {
        {"equal", [](TextRunAttributes &) {}},
        {"font size", [](TextRunAttributes &a) { a.font->setPointSizeF(10.25); }},
        {"bold", [](TextRunAttributes &a) { a.font->setBold(true); }},
        {"colour", [](TextRunAttributes &a) { a.foreColor = Color::srgb(0.2, 0.4, 0.61); }},
        {"no colour", [](TextRunAttributes &a) { a.foreColor.reset(); }},
        {"kern", [](TextRunAttributes &a) { a.kern = 0.5; }},
        {"kerning off", [](TextRunAttributes &a) { a.hasKern = true; }},
        {"ligatures", [](TextRunAttributes &a) { a.ligature = 0; }},
        {"baseline", [](TextRunAttributes &a) { a.baseline = 3; }},
        {"stroke", [](TextRunAttributes &a) { a.strokeWidth = -3; }},
        {"paragraph", [](TextRunAttributes &a) { a.paragraphStyle = ParagraphStyle{}; }},
        {"stored names", [](TextRunAttributes &a) {
             // The font itself stays the same and only the stored record gets another name. Runs
             // that look equal by font must still be written separately when their stored names
             // differ.
             CLVFont record(*a.font);
             record.setFontNameCLVFont(QStringLiteral("ArialMT"));
             a.storedFont = std::make_shared<const StoredTextFont>(StoredTextFont{record, *a.font});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The order first, second, third, first covers three steps: a change, a run equal in value
        // but held by another object, and a change back. Reusing the last written value must
        // therefore depend on the contents and not on the pointer, and must end as soon as a run
        // differs.
        auto first = std::make_shared<TextRunAttributes>();
        base(*first);
        auto second = std::make_shared<TextRunAttributes>(*first);
        c.edit(*second);
        auto third = std::make_shared<TextRunAttributes>(*second);
        const std::shared_ptr<const TextRunAttributes> runs[] = {first, second, third, first};
        AttributedText text;
        text.text = QStringLiteral("abcd");
        for (Index i = 0; i < 4; ++i)
            text.runs.push_back({i, 1, runs[i]});
        // Gives the reference value: the run is written by a CLVTextAttributes of its own, so
        // nothing can carry over from a neighbouring run.
        const auto alone = [](const std::shared_ptr<const TextRunAttributes> &attributes, CLVArchiveStore *store) {
            CLVTextAttributes written(attributes);
            written.setArchiveStoreRef(store);
            return written.propertyListRepresentation();
        };

        CLVAttrStrArchive archive;
        archive.setAttrStr(text);
        const PlistArray pairs = archive.propertyListRepresentation().value(u"TextAttributes").toArray();
        ASSERT_EQ(pairs.count(), 8);
        for (Index i = 0; i < 4; ++i)
            EXPECT_EQ(pairs.at(2 * i + 1), alone(runs[i], nullptr)) << "run " << i;
        // Guards the cases themselves. If an edit did not change the written value, reusing the
        // previous run's value by mistake would go unnoticed. The name is wrapped in a string_view
        // because comparing two char pointers would compare addresses.
        EXPECT_EQ(pairs.at(1) == pairs.at(3), std::string_view(c.name) == "equal");

        // What a store answers can depend on what was put in before, so the lone writes get a
        // second store and go through it in the same run order. Sharing one store would let the
        // archive's entries affect the expected values.
        CLVArchiveStore store, turns;
        archive.setArchiveStoreRef(&store);
        const PlistArray stored = archive.propertyListRepresentation().value(u"TextAttributes").toArray();
        ASSERT_EQ(stored.count(), 8);
        for (Index i = 0; i < 4; ++i)
            EXPECT_EQ(stored.at(2 * i + 1), alone(runs[i], &turns)) << "run " << i << " through a store";
    }
}

TEST(ArchivedTextAttributes, ParagraphKeyTakesTheFixedTabStops)
{
    // The right-aligned stop at 10 and the interval of 50 differ from the fixed values on purpose,
    // so the checks after reading show that they were replaced. The underline argument makes two
    // runs differ while their paragraphs still match.
    const auto paragraphRun = [](double headIndent, std::int64_t underline) {
        auto a = std::make_shared<TextRunAttributes>();
        a->underline = underline;
        a->paragraphStyle = ParagraphStyle{};
        a->paragraphStyle->alignment = kTextAlignmentRight;
        a->paragraphStyle->headIndent = headIndent;
        a->paragraphStyle->tabStops = {{10, kTextAlignmentRight}};
        a->paragraphStyle->defaultTabInterval = 50;
        return a;
    };
    const std::vector<TextTabStop> fixedStops = {{36, kTextAlignmentLeft}, {72, kTextAlignmentLeft}};

    // Without a store the paragraph's dictionary is written in place.
    CLVTextAttributes single(paragraphRun(10, 0));
    const PlistDictionary d = single.propertyListRepresentation().toDictionary();
    const PlistDictionary paragraph = d.value(u"Paragraph").toDictionary();
    EXPECT_EQ(paragraph.value(u"TextAlignment").toString(), QStringLiteral("Right"));
    EXPECT_EQ(paragraph.value(u"HeadIndent").toString(), QStringLiteral("10"));

    // Two runs whose paragraphs are equal within the tolerance share one stored paragraph.
    AttributedText text;
    text.text = QStringLiteral("abcd");
    text.runs.push_back({0, 2, paragraphRun(10, 1)});
    text.runs.push_back({2, 2, paragraphRun(10.004, 2)});
    CLVArchiveStore writer;
    CLVAttrStrArchive archive;
    archive.setArchiveStoreRef(&writer);
    archive.setAttrStr(text);
    const PlistDictionary written = archive.propertyListRepresentation();
    // Paragraphs are filed under their class name, and the entries are summed over all bins so
    // that the check does not depend on which bin one lands in. A total of 1 means the second
    // paragraph, 0.004 away from the first, reused the first one's entry.
    const CLVMatchStore *stored = writer.matchStorWithClassName(u"CLVParagraph");
    ASSERT_NE(stored, nullptr);
    Index entries = 0;
    for (Index bin = 0; bin < stored->binCount(); ++bin)
        entries += Index(stored->bin(bin).size());
    EXPECT_EQ(entries, 1);

    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(*writer.propertyListRepresentation());
    CLVAttrStrArchive back;
    back.setArchiveStoreRef(&reader);
    back.loadPropertyListRepresentation(written);
    ASSERT_EQ(back.attrStr().runs.size(), 2u);
    // Both runs read back a head indent of 10, including the one set to 10.004: the paragraph
    // stored first stands for both. The underline of 2 checked afterwards shows that the run's
    // other attributes are not merged with it.
    for (const TextRun &run : back.attrStr().runs) {
        ASSERT_TRUE(run.attributes->paragraphStyle);
        const ParagraphStyle &style = *run.attributes->paragraphStyle;
        EXPECT_EQ(style.alignment, kTextAlignmentRight);
        EXPECT_DOUBLE_EQ(style.headIndent, 10);
        EXPECT_EQ(style.tabStops, fixedStops);
        EXPECT_DOUBLE_EQ(style.defaultTabInterval, 36);
    }
    EXPECT_EQ(back.attrStr().runs[1].attributes->underline, 2);
}

TEST(ArchivedTextAttributes, UnreadableParagraphIsLeftOut)
{
    CLVArchiveStore store;
    struct Case {
        const char *name;
        PlistValue paragraph;
        CLVArchiveStore *store;
    };
    // A string is taken as an index into the store, so it fails without a store and also when the
    // store has no such entry, as with "5" in this empty one. Numbers and arrays are not accepted
    // as paragraphs at all.
    const Case cases[] = {
        {"index without a store", PlistValue::string(QStringLiteral("0")), nullptr},
        {"index not in the store", PlistValue::string(QStringLiteral("5")), &store},
        {"a number", PlistValue::integer(1), nullptr},
        {"an array", PlistValue(PlistArray()), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlistDictionary d;
        d.insert(QStringLiteral("Paragraph"), c.paragraph);
        d.insert(QStringLiteral("Underline"), PlistValue::string(QStringLiteral("1")));
        CLVTextAttributes read;
        read.setArchiveStoreRef(c.store);
        read.loadPropertyListRepresentation(PlistValue(d));
        // An unusable paragraph must not stop the rest from loading, which is why Underline is
        // stored beside it and checked.
        EXPECT_FALSE(read.nsAttributes()->paragraphStyle);
        EXPECT_FALSE(read.clvParagraph());
        EXPECT_EQ(read.nsAttributes()->underline, 1);
    }
    // A paragraph dictionary with nothing readable in it still gives a paragraph: the factory one.
    PlistDictionary d;
    d.insert(QStringLiteral("Paragraph"), PlistValue(PlistDictionary()));
    CLVTextAttributes read;
    read.loadPropertyListRepresentation(PlistValue(d));
    ASSERT_TRUE(read.clvParagraph());
    EXPECT_DOUBLE_EQ(read.clvParagraph()->lineFragmentPadding(), kDefaultLineFragmentPadding);
    EXPECT_EQ(read.nsAttributes()->paragraphStyle->alignment, kTextAlignmentLeft);
}

TEST(ArchivedTextAttributes, StoredRangesOutsideTheTextAreDropped)
{
    const PlistValue attributes = PlistValue(PlistDictionary());
    struct Case {
        QStringList ranges;
        QString expected;
    };
    // The text is rebuilt from the usable ranges in the order listed. "{2, 9}" ends at 11 in a
    // text of 6 and is dropped whole, not cut to "cdef". The largest 64-bit location would
    // overflow if its length were added to it. With no usable range the stored string is kept in
    // full. In the last case "bc" and "abcd" already make 6 characters, so "{2, 4}" adds nothing.
    const Case cases[] = {
        {{QStringLiteral("{0, 2}"), QStringLiteral("{2, 9}")}, QStringLiteral("ab")}, // past the end
        {{QStringLiteral("{4, 2}"), QStringLiteral("{0, 0}")}, QStringLiteral("ef")}, // empty run
        {{QStringLiteral("{9223372036854775807, 9}"), QStringLiteral("{1, 1}")}, QStringLiteral("b")},
        {{QStringLiteral("{-1, 3}"), QStringLiteral("junk")}, QStringLiteral("abcdef")}, // none usable
        // overlapping runs never make the text longer than the stored string
        {{QStringLiteral("{0, 6}"), QStringLiteral("{0, 6}"), QStringLiteral("{5, 1}")}, QStringLiteral("abcdef")},
        {{QStringLiteral("{1, 2}"), QStringLiteral("{0, 4}"), QStringLiteral("{2, 4}")}, QStringLiteral("bcabcd")},
    };
    for (const Case &c : cases) {
        PlistArray pairs;
        for (const QString &range : c.ranges) {
            pairs.append(PlistValue::string(range));
            pairs.append(attributes);
        }
        pairs.append(PlistValue::string(QStringLiteral("{0, 1}"))); // an odd element is ignored
        PlistDictionary d;
        d.insert(QStringLiteral("String"), PlistValue::string(QStringLiteral("abcdef")));
        d.insert(QStringLiteral("TextAttributes"), PlistValue(pairs));
        CLVAttrStrArchive archive;
        archive.loadPropertyListRepresentation(d);
        EXPECT_EQ(archive.attrStr().text, c.expected);
    }
}

TEST(ArchivedTextAttributes, NulCharactersAreRemovedKeepingAttributes)
{
    const QChar nul(u'\0');
    // The text has 7 characters with NULs at 1, 3 and 4, and the split at 3 gives runs {0, 3} and
    // {3, 4}. Each loses the NULs inside it and moves back by those before it, giving {0, 2} and
    // {2, 2}.
    AttributedText text = twoRuns(QStringLiteral("a") + nul + QStringLiteral("b") + nul + nul + QStringLiteral("cd"), 3);
    text.runs.push_back({5, 100, nullptr}); // reaches past the end
    const AttributedText cleaned = attributedStringRemovingNulls(text);
    EXPECT_EQ(cleaned.text, QStringLiteral("abcd"));
    // The third run is kept although its length overshoots the text and its attributes are null.
    ASSERT_EQ(cleaned.runs.size(), 3u);
    EXPECT_EQ(cleaned.runs[0].length, 2);
    EXPECT_EQ(cleaned.runs[0].attributes->underline, 1);
    EXPECT_EQ(cleaned.runs[1].location, 2);
    EXPECT_EQ(cleaned.runs[1].attributes->strike, 1);

    CLVAttrStrArchive archive;
    archive.setAttrStr(text);
    EXPECT_EQ(archive.propertyListRepresentation().value(u"String").toString(), QStringLiteral("abcd"));
}

} // namespace
} // namespace velloran
