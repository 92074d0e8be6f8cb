/*
 * Pins, byte for byte, the JSON text written for dictionaries and arrays, and the error left
 * behind when writing fails. Small helpers build a tree and turn it into text with
 * jsonDataWithDictionary, and the tests compare that with literal text or with the graphics.json
 * fixture. The same tree also goes through jsonWriteDictionary into a recording sink, which must
 * receive the identical bytes in chunks. Expected literals spell out tabs, line feeds and trailing
 * spaces, so a change of layout in the writer breaks many of them at once.
 */
#include "JsonFixture.h"

#include "foundation/JsonFormat.h"
#include "foundation/JsonWriter.h"
#include "platform/Bundle.h"
#include "support/RecordingByteSink.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace velloran;

namespace {

using test::jsonFixture;

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed write
// the test goes on and compares whatever text was left.
QByteArray jsonOf(const PlistDictionary &dictionary)
{
    QByteArray text;
    EXPECT_TRUE(jsonDataWithDictionary(dictionary, text));
    return text;
}

PlistDictionary dictionaryWith(const QString &key, PlistValue value)
{
    PlistDictionary dictionary;
    dictionary.insert(key, std::move(value));
    return dictionary;
}

// A container chain levels deep (the outermost counted) around one string.
PlistValue nestedArrays(int levels)
{
    // Builds from the inside out: each pass wraps the value so far in one more array, so 2 levels
    // give [["x"]] and 0 gives the bare string. The string at the core gives the chain content;
    // without it the writer would leave the whole chain out and never reach its depth.
    PlistValue value = PlistValue::string(QStringLiteral("x"));
    for (int i = 0; i < levels; ++i) {
        PlistArray array;
        array.append(std::move(value));
        value = PlistValue(std::move(array));
    }
    return value;
}

} // namespace

TEST(JsonWriter, DictionaryWithoutContentIsTheEmptyForm)
{
    PlistDictionary empty;
    EXPECT_EQ(jsonOf(empty), QByteArray("{ } "));

    // Five kinds of member that carry nothing. "d" holds a dictionary whose own member is empty,
    // so content has to be judged through the nesting and not by the member count.
    PlistDictionary hollow;
    hollow.insert(QStringLiteral("a"), PlistValue::string(QString()));
    hollow.insert(QStringLiteral("b"), PlistValue::data(QByteArray()));
    hollow.insert(QStringLiteral("c"), PlistValue(PlistArray()));
    hollow.insert(QStringLiteral("d"), PlistValue(dictionaryWith(QStringLiteral("e"), PlistValue::string(QString()))));
    hollow.insert(QStringLiteral("f"), PlistValue::date(QDateTime::fromSecsSinceEpoch(0)));
    EXPECT_EQ(jsonOf(hollow), QByteArray("{ } "));
}

// The closing brace is indented by one tab, as deep as the members and not as the opening brace.
TEST(JsonWriter, OneMemberIsThreeLinesWithoutFinalLineFeed)
{
    EXPECT_EQ(jsonOf(dictionaryWith(QStringLiteral("a"), PlistValue::string(QStringLiteral("x")))),
              QByteArray("{\n\t\"a\" : \"x\"\n\t}"));
}

// "d" and "e" come after the last written member, so the comma after "c" cannot be decided by
// whether more members follow, but by whether one with content does.
TEST(JsonWriter, EmptyMembersAreLeftOutAndTheLastWrittenOneHasNoComma)
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("a"), PlistValue::string(QStringLiteral("x")));
    dictionary.insert(QStringLiteral("b"), PlistValue::string(QString()));
    dictionary.insert(QStringLiteral("c"), PlistValue::real(1.5));
    dictionary.insert(QStringLiteral("d"), PlistValue::date(QDateTime::fromSecsSinceEpoch(0)));
    dictionary.insert(QStringLiteral("e"), PlistValue(PlistArray()));
    EXPECT_EQ(jsonOf(dictionary), QByteArray("{\n\t\"a\" : \"x\",\n\t\"c\" : \"1.5\"\n\t}"));
}

// Booleans come out as "0" and "1", the same text as the integers, so the type is not kept. The
// real must be the short "0.1" and not a longer expansion of the binary value.
TEST(JsonWriter, NumbersAreStringsInCLocaleText)
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("false"), PlistValue::boolean(false));
    dictionary.insert(QStringLiteral("int"), PlistValue::integer(-42));
    dictionary.insert(QStringLiteral("real"), PlistValue::real(0.1));
    dictionary.insert(QStringLiteral("true"), PlistValue::boolean(true));
    EXPECT_EQ(jsonOf(dictionary),
              QByteArray("{\n\t\"false\" : \"0\",\n\t\"int\" : \"-42\",\n\t\"real\" : \"0.1\",\n\t\"true\" : \"1\"\n\t}"));
}

TEST(JsonWriter, StringEscapes)
{
    struct Case {
        const char *name;
        QString text;
        const char *written;
    };
    const Case cases[] = {
        {"tab, slash and a character above U+FFFF", QStringLiteral("\t/") + QString::fromUcs4(U"\U0001F600"), R"("\t\/\uD83D\uDE00")"},
        {"quote and reverse solidus", QStringLiteral("\"\\"), R"("\"\\")"},
        {"short escapes", QStringLiteral("\b\f\n\r"), R"("\b\f\n\r")"},
        {"other control bytes and DEL", QString(QChar(1)) + QChar(31) + QChar(127) + QChar(0), R"("\u0001\u001F\u007F\u0000")"},
        {"line and paragraph separators", QString(QChar(0x2028)) + QChar(0x2029), R"("\u2028\u2029")"},
        {"two- and three-byte characters stay raw", QString::fromUtf8("\xC3\xA9\xE4\xB8\xAD\xEF\xBF\xBF"), "\"\xC3\xA9\xE4\xB8\xAD\xEF\xBF\xBF\""},
        {"a lone surrogate has no UTF-8 form", QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("cd"), R"("")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonOf(dictionaryWith(QStringLiteral("s"), PlistValue::string(c.text))),
                  QByteArray("{\n\t\"s\" : ") + c.written + "\n\t}");
    }
}

// Keys are written raw except where that would not read back: the quote and the reverse solidus
// would end or change the key, characters above U+FFFF are refused raw by the reader, and the
// data key would turn the dictionary into data.
TEST(JsonWriter, KeysAreEscapedOnlyWhereNeeded)
{
    struct Case {
        const char *name;
        QString key;
        const char *written;
    };
    // Slash, tab and line separator differ here from string values, where all three are escaped.
    // For the data key, escaping the first letter is enough: it reads back as the same key, but
    // the raw bytes no longer match.
    const Case cases[] = {
        {"slash and control characters raw", QStringLiteral("a/b\tc"), "\"a/b\tc\""},
        {"quote", QStringLiteral("a\"b"), R"("a\"b")"},
        {"reverse solidus", QStringLiteral("a\\b"), R"("a\\b")"},
        {"above U+FFFF", QString::fromUcs4(U"\U0001F600"), R"("\uD83D\uDE00")"},
        {"line separator raw", QString(QChar(0x2028)), "\"\xE2\x80\xA8\""},
        {"the data key", QString::fromLatin1(kJSONDataObjectKey), R"("\u0043LV_JSONDataObject_Base64")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonOf(dictionaryWith(c.key, PlistValue::string(QStringLiteral("v")))),
                  QByteArray("{\n\t") + c.written + " : \"v\"\n\t}");
    }
}

// Three bytes make four characters, so 57 bytes make a line of 76. The alphabet is the URL one,
// with - and _ in place of + and /. In the 58-byte case the last 0xFF splits into six set bits,
// "_", and two set bits padded with zeros, "w", followed by "==".
TEST(JsonWriter, DataIsBase64LinesInAnObject)
{
    // 57 bytes fill one line exactly: the separator follows it and the array ends with "".
    QByteArray bytes57(57, '\0');
    // The product passes 255 from i = 52 on and wraps: the last byte is 280 - 256 = 24.
    for (int i = 0; i < 57; ++i)
        bytes57[i] = char(i * 5);
    EXPECT_EQ(jsonOf(dictionaryWith(QStringLiteral("d"), PlistValue::data(bytes57))),
              QByteArray("{\n\t\"d\" : \n\t\t{ \"CLV_JSONDataObject_Base64\" :[\n"
                         "\"AAUKDxQZHiMoLTI3PEFGS1BVWl9kaW5zeH2Ch4yRlpugpaqvtLm-w8jN0tfc4ebr8PX6_wQJDhMY\",\n"
                         "\"\" ]\n\t\t}\n\t}"));

    // One byte more starts a second line of four characters.
    EXPECT_EQ(jsonOf(dictionaryWith(QStringLiteral("d"), PlistValue::data(QByteArray(58, '\xFF')))),
              QByteArray("{\n\t\"d\" : \n\t\t{ \"CLV_JSONDataObject_Base64\" :[\n\"") + QByteArray(76, '_')
                  + "\",\n\"_w==\" ]\n\t\t}\n\t}");

    // As an array element the value line holds only the indentation.
    PlistArray elements;
    // Three bytes give "YWJj" without padding. The line is not full, so no "" follows it as it
    // does after 57 bytes.
    elements.append(PlistValue::data(QByteArray("abc")));
    EXPECT_EQ(jsonOf(dictionaryWith(QStringLiteral("a"), PlistValue(elements))),
              QByteArray("{\n\t\"a\" : [\n\t\t\n\t\t\t{ \"CLV_JSONDataObject_Base64\" :[\n\"YWJj\" ]\n\t\t\t}\n\t\t]\n\t}"));
}

namespace {

// Several tests share this tree, and two of them compare it with graphics.json, so a change here
// needs the same change in the fixture. "Empty" and "Date" are there to be left out, and the 58
// bytes of "Image" take two base64 lines.
PlistDictionary jsonDocumentShapedTree()
{
    PlistDictionary style;
    style.insert(QStringLiteral("LineWidth"), PlistValue::real(1.5));
    style.insert(QStringLiteral("FillColor"), PlistValue::string(QStringLiteral("0 0 1 1")));
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("Rectangle")));
    graphic.insert(QStringLiteral("GraphicStyle"), style);
    graphic.insert(QStringLiteral("GraphicID"), PlistValue::string(QStringLiteral("0F1E2D3C")));
    graphic.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{1, 2}, {3, 4}}")));
    graphic.insert(QStringLiteral("Empty"), PlistValue::string(QString()));
    graphic.insert(QStringLiteral("Image"), PlistValue::data(QByteArray(58, 'x')));
    PlistArray graphics;
    graphics.append(graphic);
    graphics.append(PlistValue::data(QByteArray(3, 'y')));
    graphics.append(PlistValue::string(QStringLiteral("a/b\t\"c\" ") + QString::fromUcs4(U"\U0001F600")));
    PlistDictionary document;
    document.insert(QStringLiteral("Graphics"), graphics);
    document.insert(QStringLiteral("Flag"), PlistValue::boolean(true));
    document.insert(QStringLiteral("Date"), PlistValue::date(QDateTime::fromSecsSinceEpoch(0)));
    return document;
}

} // namespace

TEST(JsonWriter, DocumentShapedTreeMatchesFixture)
{
    EXPECT_EQ(jsonOf(jsonDocumentShapedTree()), jsonFixture("graphics.json"));
}

TEST(JsonWriter, StreamedTextIsTheSameInChunksOfAnySize)
{
    for (std::size_t chunk : {std::size_t(1), std::size_t(40), std::size_t(1) << 20}) {
        SCOPED_TRACE(chunk);
        test::RecordingByteSink sink(chunk);
        ASSERT_TRUE(jsonWriteDictionary(jsonDocumentShapedTree(), sink));
        EXPECT_EQ(sink.bytes, jsonFixture("graphics.json"));
        // Compares two truths: the chunks of 1 and 40 bytes must lead to several writes, and the 1
        // MiB chunk, larger than the text, must not.
        EXPECT_EQ(sink.writes > 1, chunk == 1 || chunk == 40);
    }
    test::RecordingByteSink empty(1);
    ASSERT_TRUE(jsonWriteDictionary(PlistDictionary(), empty));
    EXPECT_EQ(empty.bytes, QByteArray("{ } "));
}

// Two kinds of failure: nesting too deep, where the writer fills in the error, and a sink that
// refuses bytes, where the error must stay null.
TEST(JsonWriter, StreamedFailuresNameTheGraphicOrLeaveTheErrorToTheSink)
{
    // The graphic's ID went out in an earlier chunk than the failure.
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("GraphicID"), PlistValue::string(QStringLiteral("A1B2C3D4E5")));
    // The dictionary counts as a level too, so this is one above the limit. With a chunk of one
    // byte the ID has already left for the sink, so it must be remembered apart from the pending
    // text. The message takes its first eight characters.
    graphic.insert(QStringLiteral("Nested"), nestedArrays(kJSONMaxNesting));
    test::RecordingByteSink sink(1);
    CLVError error;
    EXPECT_FALSE(jsonWriteDictionary(graphic, sink, &error));
    EXPECT_TRUE(sink.bytes.contains("A1B2C3D4E5"));
    EXPECT_FALSE(sink.failed());
    EXPECT_EQ(error.failureReason(), QStringLiteral("JSON data serialization failure for graphic with ID:A1B2C3D4"));

    // This sink accepts no more than 64 bytes, fewer than the tree needs, so the write breaks off
    // midway.
    test::RecordingByteSink full(16, 64);
    CLVError untouched;
    EXPECT_FALSE(jsonWriteDictionary(jsonDocumentShapedTree(), full, &untouched));
    EXPECT_TRUE(full.failed());
    EXPECT_TRUE(untouched.isNull());
    EXPECT_LE(full.bytes.size(), 64);
}

TEST(JsonWriter, ArraysAtTheTop)
{
    // The empty string is dropped and not held by a placeholder, so the dictionary moves from
    // index 2 to index 1.
    PlistArray array;
    array.append(PlistValue::string(QStringLiteral("a")));
    array.append(PlistValue::string(QString()));
    array.append(PlistValue(dictionaryWith(QStringLiteral("k"), PlistValue::string(QStringLiteral("v")))));
    array.append(PlistValue(PlistArray()));
    QByteArray text;
    ASSERT_TRUE(jsonDataWithArray(array, text));
    EXPECT_EQ(text, QByteArray("[\n\t\"a\",\n\t{\n\t\t\"k\" : \"v\"\n\t\t}\n\t]"));

    // No content, no text.
    PlistArray hollow;
    hollow.append(PlistValue::string(QString()));
    // An array without content yields empty text, unlike the "{ } " of a dictionary. The old text
    // shows that the buffer is emptied even when nothing is written.
    text = "left over";
    ASSERT_TRUE(jsonDataWithArray(hollow, text));
    EXPECT_TRUE(text.isEmpty());
}

TEST(JsonWriter, OutputIsWrittenFromTheStartOfAnyBuffer)
{
    const PlistDictionary dictionary = dictionaryWith(QStringLiteral("a"), PlistValue::string(QString(300000, QChar('z'))));
    const QByteArray expected = QByteArray("{\n\t\"a\" : \"") + QByteArray(300000, 'z') + "\"\n\t}";

    // The buffer is larger than the result, so it must be cut to the 300014 bytes of text, with no
    // '#' left behind.
    QByteArray presized(2 * 1024 * 1024, '#');
    ASSERT_TRUE(jsonDataWithDictionary(dictionary, presized));
    EXPECT_EQ(presized, expected);

    QByteArray original("old text");
    // Both QByteArrays share one block until one is changed. Writing through the raw bytes without
    // detaching would alter the original as well.
    QByteArray shared = original;
    ASSERT_TRUE(jsonDataWithDictionary(dictionary, shared));
    EXPECT_EQ(shared, expected);
    EXPECT_EQ(original, QByteArray("old text"));
}

TEST(JsonWriter, TooDeepNestingFailsNamingTheGraphic)
{
    QByteArray text;
    // The document and the member's arrays: exactly the limit writes.
    ASSERT_TRUE(jsonDataWithDictionary(dictionaryWith(QStringLiteral("a"), nestedArrays(kJSONMaxNesting - 1)), text));

    PlistDictionary graphic;
    graphic.insert(QStringLiteral("GraphicID"), PlistValue::string(QStringLiteral("A1B2C3D4E5")));
    graphic.insert(QStringLiteral("Nested"), nestedArrays(kJSONMaxNesting));
    CLVError error;
    text.clear();
    EXPECT_FALSE(jsonDataWithDictionary(graphic, text, &error));
    EXPECT_EQ(error.domain(), QStringLiteral("Velloran_Error"));
    EXPECT_EQ(error.code(), CLVErrorCode::JSON);
    EXPECT_EQ(error.description(), QStringLiteral("Data Preparation Error"));
    EXPECT_EQ(error.failureReason(), QStringLiteral("JSON data serialization failure for graphic with ID:A1B2C3D4"));
    EXPECT_EQ(error.recoverySuggestion(), QStringLiteral("Contact Velloran Support, send drawing file with report email"));

    // Without a graphic identifier written before the failure; the array form reports nothing.
    error = CLVError();
    // The key ends in "GraphicID" but is a different key, so it must not supply the identifier;
    // eight question marks stand in its place.
    EXPECT_FALSE(jsonDataWithDictionary(dictionaryWith(QStringLiteral("NextGraphicID"), nestedArrays(kJSONMaxNesting)), text, &error));
    EXPECT_EQ(error.failureReason(), QStringLiteral("JSON data serialization failure for graphic with ID:????????"));
    PlistArray top;
    // The top array is a level of its own, which brings the chain to one above the limit.
    top.append(nestedArrays(kJSONMaxNesting));
    EXPECT_FALSE(jsonDataWithArray(top, text));
}

// Zero and false count as content because they are written as "0". Containers count when something
// inside them does, at whatever depth, as the 50 nested arrays around one string show.
TEST(JsonWriter, ContentTest)
{
    EXPECT_FALSE(jsonHasContent(PlistValue()));
    EXPECT_FALSE(jsonHasContent(PlistValue::string(QString())));
    EXPECT_FALSE(jsonHasContent(PlistValue::date(QDateTime::fromSecsSinceEpoch(0))));
    EXPECT_TRUE(jsonHasContent(PlistValue::integer(0)));
    EXPECT_TRUE(jsonHasContent(PlistValue::boolean(false)));
    PlistArray hollow;
    hollow.append(PlistValue(PlistArray()));
    hollow.append(PlistValue(PlistDictionary()));
    EXPECT_FALSE(jsonHasContent(PlistValue(hollow)));
    EXPECT_TRUE(jsonHasContent(nestedArrays(50)));
}

// The texts of both JSON errors go through the localised-string lookup, so each must be a key of
// the English table.
TEST(JsonWriter, ErrorTextsAreKeysOfTheEnglishTable)
{
    QFile file(test::sourceResourcesPath(QStringLiteral("en.lproj/LocStrings.strings")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto table = parseStringsTable(file.readAll());
    ASSERT_TRUE(table);
    // Texts are looked up exactly, so the two support sentences, which differ in the final full
    // stop, need an entry each. In the English table a key maps to itself; a missing key would
    // give an empty value and fail the comparison.
    for (const char *text : {"Data Preparation Error", "JSON data serialization failure for graphic with ID:",
                             "Contact Velloran Support, send drawing file with report email", "Parse failure at line:",
                             "Contact Velloran Support, send drawing file with report email."}) {
        EXPECT_EQ(table->value(QString::fromUtf8(text)), QString::fromUtf8(text));
    }
}
