// DXF group-code pairs, handles and the record base: the code-to-class table, the byte form and
// lengths, number reading, the handle texts and the allocation sequences of new handles, and the
// typed loaders with their first-match rule.
#include "formats/dxf/DXFExportContext.h"
#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFLinePair.h"
#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/DXFOutputBuffer.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "foundation/NumberText.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The pair sizes its own buffer, so a pair that writes more bytes than lengthLinePair() reports
// ends up in the failed state and the expectation reports it. A pair that writes fewer is caught
// by the callers, which compare the bytes.
QByteArray written(const DXFLinePair &pair)
{
    DXFOutputBuffer buffer(pair.lengthLinePair());
    pair.exportTo(buffer);
    EXPECT_FALSE(buffer.failed());
    return buffer.takeBytes();
}

} // namespace

TEST(DxfPairs, GroupCodesGetTheirClassByTheTable)
{
    struct Case {
        int code;
        DXFPairKind kind;
    };
    // The rows sit on both sides of the class borders, because neighbouring codes can differ: 90
    // is plain, 91 to 96 have integer ends, and 97 is plain again. A code outside the table, such
    // as -1, is answered as plain and not as an error.
    const Case cases[] = {
        {0, DXFPairKind::FileSeparator}, {1, DXFPairKind::String},    {4, DXFPairKind::String},
        {5, DXFPairKind::Handle},        {6, DXFPairKind::String},    {9, DXFPairKind::String},
        {10, DXFPairKind::Float},        {59, DXFPairKind::Float},    {60, DXFPairKind::Integer},
        {79, DXFPairKind::Integer},      {80, DXFPairKind::Plain},    {90, DXFPairKind::Plain},
        {91, DXFPairKind::Integer},      {96, DXFPairKind::Integer},  {97, DXFPairKind::Plain},
        {100, DXFPairKind::String},      {101, DXFPairKind::Plain},   {102, DXFPairKind::String},
        {105, DXFPairKind::Handle},      {140, DXFPairKind::Plain},   {210, DXFPairKind::Float},
        {239, DXFPairKind::Float},       {240, DXFPairKind::Plain},   {300, DXFPairKind::String},
        {310, DXFPairKind::Plain},       {330, DXFPairKind::String},  {370, DXFPairKind::Integer},
        {390, DXFPairKind::String},      {410, DXFPairKind::Plain},   {420, DXFPairKind::Plain},
        {421, DXFPairKind::Integer},     {453, DXFPairKind::Integer}, {454, DXFPairKind::Plain},
        {460, DXFPairKind::Float},       {470, DXFPairKind::String},  {472, DXFPairKind::Plain},
        {999, DXFPairKind::Comment},     {1000, DXFPairKind::String}, {1009, DXFPairKind::String},
        {1040, DXFPairKind::Float},      {1071, DXFPairKind::Integer}, {1072, DXFPairKind::Plain},
        {-1, DXFPairKind::Plain},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pairKindForCode(c.code), c.kind) << c.code;
}

TEST(DxfPairs, CodeZeroTextsMarkStructuresWithoutRegardToCase)
{
    const auto read = [](const char *text) { return DXFLinePair::readPair(0, QString::fromLatin1(text), 10); };
    EXPECT_EQ(read("endsec").separatorKind(), DXFSeparator::EndOfSection);
    EXPECT_EQ(read("Eof").separatorKind(), DXFSeparator::EndOfFile);
    EXPECT_EQ(read("SECTION").separatorKind(), DXFSeparator::Section);
    EXPECT_EQ(read("table").separatorKind(), DXFSeparator::Table);
    EXPECT_EQ(read("ENDTAB").separatorKind(), DXFSeparator::EndOfTable);
    EXPECT_EQ(read("block").separatorKind(), DXFSeparator::Block);
    EXPECT_EQ(read("ENDBLK").separatorKind(), DXFSeparator::EndBlock);
    // An entity name is not one of the structure marks, yet it still separates records and still
    // counts as text. The record constructor relies on both: it stops at the next separator, and
    // takes its type only from a text pair.
    const DXFLinePair line = read("LINE");
    EXPECT_EQ(line.separatorKind(), DXFSeparator::Other);
    EXPECT_TRUE(line.isFileSeparator());
    EXPECT_TRUE(line.isStringPair());
}

TEST(DxfPairs, MadePairsWriteExactlyTheirLength)
{
    struct Case {
        DXFLinePair pair;
        QByteArray bytes;
    };
    // Some edges here are easy to break. An empty text still gets its value line, so code and
    // value lines stay paired. Hexadecimal -1 is written as its 64-bit two's complement, sixteen f
    // digits. And -1e-13 rounds to zero at twelve decimals but keeps its sign.
    const Case cases[] = {
        {DXFLinePair::string(62, QStringLiteral("7")), "62\n7\n"},
        {DXFLinePair::string(1071, QString()), "1071\n\n"},
        {DXFLinePair::real(40, 0.5), "40\n0.5\n"},
        {DXFLinePair::real(40, 2.0), "40\n2\n"},
        {DXFLinePair::integer(70, -12), "70\n-12\n"},
        {DXFLinePair::hex(330, 0x1fa), "330\n1fa\n"},
        {DXFLinePair::hex(330, -1), "330\nffffffffffffffff\n"},
        {DXFLinePair::integer(90, INT64_MIN), "90\n-9223372036854775808\n"},
        // Above ten the digits of the integer part are taken from the decimals: none are left.
        {DXFLinePair::real(10, 123456789012.75), "10\n123456789013\n"},
        {DXFLinePair::real(10, -1e-13), "10\n-0\n"},
        {DXFLinePair::real(10, 1e300), "10\n1e+300\n"},
        {DXFLinePair::separator(DXFSeparator::EndOfFile), "0\nEOF\n"},
        {DXFLinePair::separator(DXFSeparator::EntitiesName), "2\nENTITIES\n"},
        // Text beyond ASCII outside an export is UTF-8, and its length counts the bytes.
        {DXFLinePair::string(1, QStringLiteral("é")), "1\n\xc3\xa9\n"},
        {DXFLinePair::string(1, QStringLiteral("Łx")), "1\n\xc5\x81x\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(written(c.pair), c.bytes);
        // The length is in bytes of output, not in characters: "é" with code 1 takes two bytes for
        // the code line, two for the letter and one for the last line end, so 5.
        EXPECT_EQ(c.pair.lengthLinePair(), std::uint32_t(c.bytes.size())) << c.bytes.constData();
        // The text asked for is the value line written, before and after the writing.
        const QByteArray value = c.bytes.sliced(c.bytes.indexOf('\n') + 1).chopped(1);
        // fromUtf8() puts replacement characters where it cannot decode, so the comparison only
        // means something for a value line that is valid UTF-8.
        if (value.isValidUtf8())
            EXPECT_EQ(c.pair.stringLinePair(), QString::fromUtf8(value)) << c.bytes.constData();
        // Writing a second time shows that neither the first export nor the calls for length and
        // text changed what the pair puts out.
        EXPECT_EQ(written(c.pair), c.bytes);
    }
    {
        // A real is written at the exports' digits.
        DXFLinePair fine = DXFLinePair::real(40, 1.0 / 3);
        // One third has no finite decimal form, so it is cut to twelve decimals, and
        // stringLinePair() has to give the same digits as the file.
        EXPECT_EQ(written(fine), QByteArray("40\n0.333333333333\n"));
        EXPECT_EQ(fine.stringLinePair(), QStringLiteral("0.333333333333"));
        // A text of more than one line's room is written whole.
        const QString longText(600, QLatin1Char('x'));
        EXPECT_EQ(written(DXFLinePair::string(1, longText)), "1\n" + longText.toLatin1() + "\n");
        // A new handle writes the handle it took.
        const DXFExportContext export2010(kDXFRevision2010, nullptr);
        // The handle's number is settled when the pair is made, not when it is written. The
        // expected bytes are built from the pair's own number, so this check does not depend on
        // which value the allocator picks.
        const DXFLinePair handle = DXFLinePair::newHandle(5);
        ASSERT_TRUE(handle.handleValid());
        EXPECT_EQ(written(handle), "5\n" + QByteArray::number(handle.handleHandleLinePair(), 16) + "\n");
        EXPECT_EQ(handle.stringLinePair(), QString::number(handle.handleHandleLinePair(), 16));
    }
    {
        // An export before 2007 writes Windows-1252, and the characters it lacks as \U+XXXX.
        const DXFExportContext r2000(kDXFRevision2000, nullptr);
        // The context is not passed to the pairs: it takes effect by being alive, so the pairs
        // have to be written and measured inside its scope. Under it "é" is the single byte E9,
        // where the table above, outside an export, expects two UTF-8 bytes.
        const Case earlier[] = {
            {DXFLinePair::string(1, QStringLiteral("é€")), "1\n\xe9\x80\n"},
            {DXFLinePair::string(8, QStringLiteral("Plan Ł")), "8\nPlan \\U+0141\n"},
            {DXFLinePair::comment(QStringLiteral("日")), "999\n\\U+65E5\n"},
        };
        for (const Case &c : earlier) {
            EXPECT_EQ(written(c.pair), c.bytes);
            // The length has to follow the same encoding as the writing, escapes included: "Plan
            // Ł" has six characters but becomes twelve bytes, since the last letter turns into the
            // seven of \U+0141. With the code line and the line end that makes 15.
            EXPECT_EQ(c.pair.lengthLinePair(), std::uint32_t(c.bytes.size())) << c.bytes.constData();
        }
    }
    // Separators count like other pairs: "0", a line end, "EOF" and a line end are 6 bytes; "2"
    // with "ENTITIES" makes 2 + 8 + 1 = 11.
    EXPECT_EQ(DXFLinePair::separator(DXFSeparator::EndOfFile).lengthLinePair(), 6u);
    EXPECT_EQ(DXFLinePair::separator(DXFSeparator::EntitiesName).lengthLinePair(), 11u);
    // Made and read number pairs both carry their number.
    EXPECT_EQ(DXFLinePair::real(40, 0.5).floatLinePair(), 0.5);
    EXPECT_EQ(DXFLinePair::integer(70, -12).integerLinePair(), -12);
    EXPECT_EQ(DXFLinePair::readPair(40, QStringLiteral("0.5"), 8).floatLinePair(), 0.5);
}

TEST(DxfPairs, WritingPastTheSizedBufferFailsTheOutput)
{
    // The pair needs five bytes, "62", "7" and two line ends, one more than there is room for. A
    // failed buffer hands out nothing at all, so a caller cannot take a pair cut in half for
    // output.
    DXFOutputBuffer buffer(4);
    DXFLinePair::string(62, QStringLiteral("7")).exportTo(buffer);
    EXPECT_TRUE(buffer.failed());
    EXPECT_TRUE(buffer.takeBytes().isEmpty());
}

// Thousands of pairs hold one shared text (a layer name, a subclass marker): writing them reads the
// text and never copies it into a pair of its own, short or long.
TEST(DxfPairs, WritingAPairKeepsItsTextShared)
{
    for (const QString &text : {QString::fromLatin1("AcDbLine"), QString(300, QLatin1Char('x'))}) {
        SCOPED_TRACE(text.size());
        const DXFLinePair pair = DXFLinePair::string(100, text);
        // isSharedWith() asks whether both strings use the same storage. Comparing the characters
        // would also succeed for a copy, and so would not notice the extra memory.
        ASSERT_TRUE(pair.stringLinePair().isSharedWith(text));
        EXPECT_EQ(written(pair), "100\n" + text.toLatin1() + "\n");
        EXPECT_TRUE(pair.stringLinePair().isSharedWith(text));
    }
}

TEST(DxfPairs, NumbersReadTheLeadingNumericPartAndNeverInfinity)
{
    struct RealCase {
        const char *text;
        double value;
    };
    // Reading stops at the first character that does not fit, and a text with no number at its
    // start gives 0. A value too large for a double also gives 0 instead of infinity, so "1e999"
    // cannot spread through later geometry. Only one sign is taken, hence 0 for "+-1".
    const RealCase reals[] = {
        {"1.5", 1.5}, {"  +2.25", 2.25}, {"-3e2", -300}, {"12abc", 12}, {"abc", 0}, {"", 0},
        {"1e999", 0}, {"-1e999", 0}, {"nan", 0}, {"inf", 0}, {"+-1", 0},
    };
    for (const RealCase &c : reals)
        EXPECT_EQ(dxfRealFromText(c.text), c.value) << c.text;
    struct IntegerCase {
        const char *text;
        std::int32_t value;
    };
    // "5.9" ends at the point and gives 5, without rounding. A number beyond 32 bits gives 0, not
    // the nearest limit, while 2147483647, the largest that fits, is still read.
    const IntegerCase integers[] = {
        {"62", 62}, {"  -7", -7}, {"+8", 8}, {"5.9", 5}, {"x", 0}, {"99999999999", 0}, {"2147483647", 2147483647},
    };
    for (const IntegerCase &c : integers)
        EXPECT_EQ(dxfIntegerFromText(c.text), c.value) << c.text;
}

TEST(DxfHandles, TextsParseAsHexadecimalWithSpacesAsZero)
{
    struct Case {
        const char *text;
        bool parses;
        std::uint32_t value;
    };
    // A space counts as the digit 0 wherever it stands: in front it changes nothing, but "1 "
    // becomes 1 * 16 + 0 = 16. Nine digits are accepted and only the low 32 bits stay, so
    // "123456789" loses its leading 1.
    const Case cases[] = {
        {"1F", true, 31}, {"1f", true, 31}, {" 1F", true, 31}, {"1 ", true, 16}, {"1G", false, 0}, {"", false, 0},
        {"123456789", true, 0x23456789}, {"-1", false, 0},
    };
    for (const Case &c : cases) {
        std::uint32_t value = 0;
        EXPECT_EQ(dxfHandleFromString(&value, QString::fromLatin1(c.text)), c.parses) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    const DXFLinePair bad = DXFLinePair::readPair(5, QStringLiteral("1G"), 6);
    EXPECT_FALSE(bad.handleValid());
    // A text that does not parse leaves the number 0, so the pair must also remember that it is
    // invalid. Otherwise it would be found by a search for handle 0.
    EXPECT_FALSE(bad.matchesTargetHandle(0));
    EXPECT_TRUE(DXFLinePair::readPair(5, QStringLiteral("1f"), 6).matchesTargetHandle(31));
}

TEST(DxfHandles, HandlesAreRecordedOnlyWhileTracking)
{
    // The set of used handles is shared by the whole process, so tracking is stopped first to make
    // the result independent of what ran before.
    stopDXFHandleTracking();
    std::uint32_t value = 0;
    ASSERT_TRUE(dxfHandleFromString(&value, QStringLiteral("2A")));
    EXPECT_EQ(usedDXFHandleCount(), 0u);
    DXFHandleTrackingScope tracking;
    // Parsing a handle also records it while the scope is alive. The set holds numbers, not texts,
    // so "2A" and "2a" are one entry.
    ASSERT_TRUE(dxfHandleFromString(&value, QStringLiteral("2A")));
    ASSERT_TRUE(dxfHandleFromString(&value, QStringLiteral("2a")));
    EXPECT_EQ(usedDXFHandleCount(), 1u);
    EXPECT_TRUE(dxfHandleIsUsed(0x2A));
}

TEST(DxfHandles, NewHandlesFollowTheAllocationRule)
{
    struct Case {
        const char *name;
        std::vector<std::uint32_t> recorded;
        std::vector<std::uint32_t> expected;
    };
    std::vector<std::uint32_t> template_;
    for (std::uint32_t h = 1; h <= 0x2F1; ++h)
        template_.push_back(h);
    std::vector<std::uint32_t> templateAndHigh = template_;
    templateAndHigh.push_back(0x123456);
    // In these rows the first new handle is 0x60000 as long as every recorded handle lies below
    // it. Otherwise the allocator takes the free value just under the topmost run: with 0x70000 in
    // use it gives 0x6FFFF, and a lone high tag such as 0x123456 moves the whole sequence up to
    // it.
    const Case cases[] = {
        {"empty", {}, {0x60000, 0x5FFFF, 0x5FFFE}},
        {"one low entry", {0x10}, {0x60000, 0x5FFFF}},
        {"one high entry", {0x70000}, {0x6FFFF, 0x6FFFE}},
        {"template", template_, {0x60000, 0x5FFFF, 0x5FFFE}},
        {"template and a high tag", templateAndHigh, {0x123455, 0x123454, 0x123453}},
        // The whole set one run: the free value below it, then again below.
        {"one run", {0x5FFFF, 0x60000, 0x60001}, {0x5FFFE, 0x5FFFD}},
        // A run from 0: the value above it.
        {"run from zero", {0, 1, 2, 3}, {0x60000, 0x5FFFF}},
    };
    for (const Case &c : cases) {
        // Each row needs its own scope, which starts with no used handles. The second row expects
        // 0x60000 again although the first row has already taken it.
        DXFHandleTrackingScope tracking;
        for (const std::uint32_t h : c.recorded)
            recordUsedDXFHandle(h);
        // A new handle is recorded as it is given out, so the next call continues below it. That
        // is what makes the expected values a sequence.
        for (const std::uint32_t expected : c.expected) {
            const std::uint32_t made = newDXFHandle();
            EXPECT_EQ(made, expected) << c.name;
            EXPECT_TRUE(dxfHandleIsUsed(made)) << c.name;
        }
    }
    // A run from 0 through the first new handle: the value above it.
    DXFHandleTrackingScope tracking;
    // With every value from 0 to 0x60000 taken there is nothing free below, so the allocator has
    // to go upwards.
    for (std::uint32_t h = 0; h <= 0x60000; ++h)
        recordUsedDXFHandle(h);
    EXPECT_EQ(newDXFHandle(), 0x60001u);
}

TEST(DxfHandles, TheAllocatorNeverAnswersAHandleInUse)
{
    DXFHandleTrackingScope tracking;
    std::uint32_t value = 0;
    for (const char *text : {"60000", "5FFFF", "5FFFD", "70000", "6FFFF"})
        ASSERT_TRUE(dxfHandleFromString(&value, QString::fromLatin1(text)));
    std::vector<std::uint32_t> made;
    for (int i = 0; i < 200; ++i) {
        const std::size_t before = usedDXFHandleCount();
        const std::uint32_t handle = newDXFHandle();
        // The set keeps a number once, so it grows by exactly one only if the handle was not in it
        // before. This compares against the handles parsed above as well as those made in the
        // loop.
        EXPECT_EQ(usedDXFHandleCount(), before + 1) << "handle " << std::hex << handle << " was in use";
        made.push_back(handle);
    }
    // adjacent_find() sees only equal neighbours, so the handles must be sorted before it can find
    // a repeat.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(std::adjacent_find(made.begin(), made.end()), made.end());
}

namespace {

// A record's pairs from (code, text) rows, as the reader would make them.
struct RecordFixture {
    // The list holds what the arena's add() answers. Declared first, the arena is destroyed last
    // and outlives the list.
    DXFPairArena arena;
    DXFPairList pairs;

    explicit RecordFixture(std::initializer_list<std::pair<int, const char *>> rows)
    {
        for (const auto &[code, text] : rows) {
            const QString value = QString::fromLatin1(text);
            pairs.push_back(arena.add(DXFLinePair::readPair(code, value, 10)));
        }
    }
};

} // namespace

TEST(DxfRecords, ARecordTakesItsPairsUpToTheNextSeparator)
{
    // The record takes the four pairs after "LINE" and leaves the index at 5, on "CIRCLE", ready
    // for the next record. With two code-5 pairs the later one becomes the handle, 2B and not 1A,
    // though both stay in the list.
    RecordFixture file{{0, "LINE"}, {5, "1A"}, {8, "0"}, {5, "2B"}, {10, "1.5"}, {0, "CIRCLE"}, {10, "3"}};
    std::size_t index = 0;
    DXFLinePairBase record(file.pairs, &index, file.arena);
    EXPECT_EQ(index, 5u);
    EXPECT_EQ(record.nameEntity(), QStringLiteral("LINE"));
    EXPECT_EQ(record.linePairsBase().size(), 4u);
    ASSERT_TRUE(record.handleEntity());
    EXPECT_EQ(record.handleEntity()->handleHandleLinePair(), 0x2Bu);
    EXPECT_EQ(record.autoCADVersion(), 10);
    EXPECT_TRUE(record.informationFound());
    // The record shares the file's pairs.
    EXPECT_EQ(record.linePairsBase()[0], file.pairs[1]);

    // A type pair that is no text pair consumes nothing.
    RecordFixture odd{{10, "1"}, {20, "2"}};
    // The index stays where it was, so a loop that builds records until the list ends has to step
    // over such a pair itself or it would not finish.
    std::size_t oddIndex = 0;
    DXFLinePairBase empty(odd.pairs, &oddIndex, odd.arena);
    EXPECT_EQ(oddIndex, 0u);
    EXPECT_TRUE(empty.linePairsBase().empty());
}

TEST(DxfRecords, LoadersTakeTheFirstPairOfTheCodeAndItsClass)
{
    RecordFixture file{{0, "X"},     {62, "7"},  {140, "2.5"}, {40, "1.25"}, {70, "5"},
                       {1, "text"},  {5, "FF"},  {10, "1"},    {10, "2"},    {10, "3"}, {1070, "6"}};
    std::size_t index = 0;
    DXFLinePairBase record(file.pairs, &index, file.arena);

    // The targets start at -1, a value no row contains, so that a loader that fails can be seen to
    // leave its target alone.
    std::int64_t integer = -1;
    EXPECT_TRUE(record.loadInteger(&integer, 62, true));
    EXPECT_EQ(integer, 7);
    double real = -1;
    // 140 is a plain pair: no typed loader takes it.
    EXPECT_FALSE(record.loadValue(&real, 140, false));
    EXPECT_EQ(real, -1);
    // The last argument tells whether a miss matters: the failed load of 140 passed false and
    // leaves informationFound() true, while the load of the absent code 71 below passes true and
    // clears it.
    EXPECT_TRUE(record.informationFound());
    EXPECT_TRUE(record.loadValue(&real, 40, true));
    EXPECT_EQ(real, 1.25);
    bool flag = false;
    // The second argument is a bit number counted from 0, not a mask. The value 5 is binary 101,
    // so bit 2 is set and bit 1 is not; bit numbers wrap, which brings 65 to bit 1.
    EXPECT_TRUE(record.loadFlag(&flag, 2, 70, true));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(record.loadFlag(&flag, 65, 70, true)); // bit 65 is bit 1
    EXPECT_FALSE(flag);
    QString text;
    EXPECT_TRUE(record.loadString(&text, 5, true)); // a handle pair is a text pair
    EXPECT_EQ(text, QStringLiteral("FF"));
    EXPECT_FALSE(record.loadString(&text, 62, false)); // an integer pair is not
    std::vector<DXFArrayValue> values;
    // Unlike the single-value loaders, this one gathers all pairs of the code in file order. Each
    // value is a variant, and std::get throws if it does not hold a double.
    EXPECT_TRUE(record.loadArray(&values, 10, true));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(std::get<double>(values[2]), 3.0);
    EXPECT_TRUE(record.informationFound());
    EXPECT_FALSE(record.loadInteger(&integer, 71, true));
    EXPECT_FALSE(record.informationFound());

    // The first code-62 pair is a text pair (a comment slot here): a later integer pair is not used.
    RecordFixture wrong{{0, "X"}};
    // string() makes a text pair whatever the code, whereas readPair() takes the class from the
    // code, an integer for 62. The loader settles on the first pair with the code and only then
    // looks at its class.
    wrong.pairs.push_back(wrong.arena.add(DXFLinePair::string(62, QStringLiteral("7"))));
    wrong.pairs.push_back(wrong.arena.add(DXFLinePair::readPair(62, QStringLiteral("8"), 5)));
    std::size_t wrongIndex = 0;
    DXFLinePairBase wrongRecord(wrong.pairs, &wrongIndex, wrong.arena);
    integer = -1;
    EXPECT_FALSE(wrongRecord.loadInteger(&integer, 62, false));
    EXPECT_EQ(integer, -1);
}

TEST(DxfRecords, TheDeferredLoaderAndExtendedData)
{
    struct Case {
        std::initializer_list<std::pair<int, const char *>> rows;
        bool loads;
        double value;
    };
    // In the rows that load, the value is in the pair directly after the first pair of code 11 or
    // 3. In the third row that next pair is a 3, so the load fails even though another 11 follows,
    // and the target keeps its -1.
    const Case cases[] = {
        {{{0, "X"}, {3, "x"}, {11, "2"}}, true, 2},
        {{{0, "X"}, {11, "1"}, {11, "2"}}, true, 2},
        {{{0, "X"}, {11, "1"}, {3, "x"}, {11, "2"}}, false, -1},
        {{{0, "X"}, {3, "x"}}, false, -1},
    };
    for (const Case &c : cases) {
        RecordFixture file(c.rows);
        std::size_t index = 0;
        DXFLinePairBase record(file.pairs, &index, file.arena);
        double value = -1;
        EXPECT_EQ(record.loadValueDeferred(&value, 11, 3), c.loads);
        EXPECT_EQ(record.informationFound(), c.loads);
        EXPECT_EQ(value, c.value);
    }

    RecordFixture plain{{0, "DIMENSION"}, {1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}};
    std::size_t index = 0;
    DXFLinePairBase plainRecord(plain.pairs, &index, plain.arena);
    // The answer is an index into the record's own pairs, which leave out the type pair: "ACAD" is
    // 0, "DSTYLE" is 1, and 2 is where the data after the name begins.
    EXPECT_EQ(plainRecord.checkForData(1001, QStringLiteral("DSTYLE"), true), 2);
    // An "ACAD" whose next pair does not fit passes that pair over, an "ACAD" pair included.
    RecordFixture file{{0, "DIMENSION"}, {1001, "ACAD"}, {1001, "acad"}, {1000, "dstyle"},
                       {1001, "acad"}, {1000, "x"},    {1001, "Acad"}, {1000, "dstyle"}, {1002, "{"}};
    // The constructor moved the index to the end of the previous list, so it has to go back to 0
    // before another list is read.
    index = 0;
    DXFLinePairBase record(file.pairs, &index, file.arena);
    // "ACAD" at 0 is followed by another "acad" at 1, which is passed over with it; otherwise 1
    // and 2 would match and the answer would be 3. The pair at 3 is followed by "x", so the match
    // is at 5 and 6, without regard to case, and the data begins at 7.
    EXPECT_EQ(record.checkForData(1001, QStringLiteral("DSTYLE"), true), 7);
    EXPECT_TRUE(record.informationFound());
    EXPECT_EQ(record.checkForData(1001, QStringLiteral("OTHER"), true), kDXFNotFound);
    EXPECT_FALSE(record.informationFound());
    RecordFixture last{{0, "DIMENSION"}, {1001, "ACAD"}};
    index = 0;
    DXFLinePairBase lastRecord(last.pairs, &index, last.arena);
    // "ACAD" is the last pair here, so the search must notice that no pair follows before it looks
    // at the next one.
    EXPECT_EQ(lastRecord.checkForData(1001, QStringLiteral("DSTYLE"), false), kDXFNotFound);
}

TEST(DxfRecords, AnExportRecordStartsEmptyWithItsHandle)
{
    DXFHandleTrackingScope tracking;
    DXFPairArena arena;
    DXFLinePairBase tagged(arena, QStringLiteral("3E8"));
    ASSERT_TRUE(tagged.handleEntity());
    EXPECT_EQ(tagged.handleEntity()->handleHandleLinePair(), 0x3E8u);
    // An export record keeps its handle apart from its pairs, so the list is empty although the
    // handle is already set.
    EXPECT_TRUE(tagged.linePairsBase().empty());
    EXPECT_EQ(tagged.autoCADVersion(), 0);
    DXFLinePairBase fresh(arena, std::nullopt);
    // Without a given handle the record takes a new one. The scope has seen only 3E8, which lies
    // below 0x60000, so the allocator starts at its usual first value.
    EXPECT_EQ(fresh.handleEntity()->stringLinePair(), QStringLiteral("60000"));
}

} // namespace velloran
