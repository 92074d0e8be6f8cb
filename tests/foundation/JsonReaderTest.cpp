#include "JsonFixture.h"

#include "foundation/JsonFormat.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace velloran;

namespace {

using test::jsonFixture;

PlistDictionary readJson(const QByteArray &text)
{
    PlistDictionary dictionary;
    CLVError error;
    EXPECT_TRUE(jsonDictionaryWithData(text, dictionary, &error)) << qPrintable(error.description());
    return dictionary;
}

QByteArray writeJson(const PlistDictionary &dictionary)
{
    QByteArray text;
    EXPECT_TRUE(jsonDataWithDictionary(dictionary, text));
    return text;
}

// The line feeds before the error the read fails with (the line it reports, counted from 1, less
// one), -1 when it does not fail.
Index failureLine(const QByteArray &text)
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("untouched"), PlistValue::string(QStringLiteral("yes")));
    CLVError error;
    if (jsonDictionaryWithData(text, dictionary, &error))
        return -1;
    EXPECT_EQ(error.code(), CLVErrorCode::JSON);
    EXPECT_EQ(dictionary.value(u"untouched").toString(), QStringLiteral("yes"));
    const QString prefix = QStringLiteral("Parse failure at line:");
    EXPECT_TRUE(error.description().startsWith(prefix)) << qPrintable(error.description());
    bool ok = false;
    const Index line = error.description().mid(prefix.size()).section(QLatin1Char(','), 0, 0).toLongLong(&ok);
    EXPECT_TRUE(ok);
    return line - 1;
}

// Only what the reader makes: containers, strings, reals and data, to any depth.
bool holdsOnlyReaderValues(const PlistValue &value)
{
    switch (value.type()) {
    case PlistValue::Type::Dictionary:
        return std::all_of(value.toDictionary().begin(), value.toDictionary().end(),
                           [](const PlistDictionary::Entry &entry) { return holdsOnlyReaderValues(entry.second); });
    case PlistValue::Type::Array:
        return std::all_of(value.toArray().begin(), value.toArray().end(), holdsOnlyReaderValues);
    case PlistValue::Type::String:
    case PlistValue::Type::Real:
    case PlistValue::Type::Data:
        return true;
    default:
        return false;
    }
}

// Dictionaries and arrays in turn, levels deep, with strings that hold brackets and escapes and
// data beside every level.
PlistValue deepTree(int levels, int seed = 0)
{
    PlistValue value = PlistValue::string(QStringLiteral("leaf ]}[{ \"%1\" \\").arg(seed));
    for (int level = 0; level < levels; ++level) {
        if (level % 2) {
            PlistArray array;
            array.append(PlistValue::string(QStringLiteral("]]]")));
            array.append(std::move(value));
            array.append(PlistValue::data(QByteArray(level % 7 + 1, char(level))));
            value = PlistValue(std::move(array));
        } else {
            PlistDictionary dictionary;
            dictionary.insert(QStringLiteral("k%1").arg(level), std::move(value));
            dictionary.insert(QStringLiteral("s"), PlistValue::string(QStringLiteral("}}} JSONRecursion_%1").arg(level, 8, 10, QChar('0'))));
            value = PlistValue(std::move(dictionary));
        }
    }
    return value;
}

QByteArray nestedArrayText(int levels)
{
    return QByteArray("{\"a\" : ") + QByteArray(levels, '[') + "\"x\"" + QByteArray(levels, ']') + "}";
}

} // namespace

TEST(JsonReader, ReadsTheWritersTextBackToTheSameTree)
{
    PlistDictionary document;
    document.insert(QStringLiteral("escapes"), PlistValue::string(QStringLiteral("\b\f\n\r\t/\\\"") + QChar(1) + QChar(127) + QChar(0)
                                                                  + QChar(0x2028) + QChar(0x2029)));
    document.insert(QStringLiteral("unicode"), PlistValue::string(QString::fromUtf8("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF")));
    document.insert(QString::fromUtf8("key \" \\ / \xF0\x9F\x98\x80"), PlistValue::string(QStringLiteral("v")));
    document.insert(QString::fromLatin1(kJSONDataObjectKey), PlistValue::string(QStringLiteral("not data")));
    for (const int length : {1, 2, 3, 56, 57, 58, 114, 1000})
        document.insert(QStringLiteral("data%1").arg(length, 4, 10, QChar('0')), PlistValue::data(QByteArray(length, char(0xFB))));
    PlistArray elements;
    elements.append(PlistValue::data(QByteArray("\x00\x01\xFF", 3)));
    PlistDictionary member;
    member.insert(QStringLiteral("x"), PlistValue::string(QStringLiteral("y")));
    elements.append(PlistValue(member));
    document.insert(QStringLiteral("elements"), PlistValue(elements));
    document.insert(QStringLiteral("deep"), deepTree(130));

    EXPECT_EQ(readJson(writeJson(document)), document);
}

TEST(JsonReader, ReadsTheWritersFixture)
{
    const QByteArray text = jsonFixture("graphics.json");
    const PlistDictionary document = readJson(text);
    EXPECT_EQ(document.value(u"Flag").toString(), QStringLiteral("1"));
    const PlistDictionary graphic = document.value(u"Graphics").toArray().at(0).toDictionary();
    EXPECT_EQ(graphic.value(u"GraphicStyle").toDictionary().value(u"LineWidth").toString(), QStringLiteral("1.5"));
    EXPECT_EQ(graphic.value(u"Image").toData(), QByteArray(58, 'x'));
    EXPECT_EQ(document.value(u"Graphics").toArray().at(2).toString(), QStringLiteral("a/b\t\"c\" ") + QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(writeJson(document), text);
}

TEST(JsonReader, EmptyForms)
{
    EXPECT_TRUE(readJson("{ }").isEmpty());
    EXPECT_TRUE(readJson("{ } ").isEmpty());
    EXPECT_TRUE(readJson(" \r\n\t{}trailing text is ignored").isEmpty());
}

TEST(JsonReader, ScalarsAndSeparators)
{
    const PlistDictionary document = readJson("{\"n\" : 912, \"r\" : 12.5, \"q\" : 0.25, \"t\" : 7., \"a\" : [\"x\", ], \"e\" : [ ], "
                                              "\"d\" : \"first\", \"d\" : \"second\", }");
    EXPECT_EQ(document.value(u"n"), PlistValue::real(912));
    EXPECT_EQ(document.value(u"r"), PlistValue::real(12.5));
    EXPECT_EQ(document.value(u"q"), PlistValue::real(0.25));
    EXPECT_EQ(document.value(u"t"), PlistValue::real(7));
    EXPECT_EQ(document.value(u"a").toArray().count(), 1);
    EXPECT_TRUE(document.value(u"e").isArray());
    EXPECT_EQ(document.value(u"d").toString(), QStringLiteral("second"));

    // Keys out of order, a duplicate apart from its first: still the later value.
    const PlistDictionary unordered = readJson(R"({"z" : "1", "b" : "2", "z" : "3", "a" : "4"})");
    ASSERT_EQ(unordered.count(), 3);
    EXPECT_EQ(unordered.entries()[0].first, QStringLiteral("a"));
    EXPECT_EQ(unordered.value(u"z").toString(), QStringLiteral("3"));
}

TEST(JsonReader, StringsDecodeEscapesAndUTF8)
{
    const PlistDictionary document = readJson(
        R"({"pair" : "\uD83D\uDE00", "lower" : "\ud83d\ude00", "short" : "\"\/\\\b\f\n\r\t", "raw" : ")"
        "\xC3\xA9\xE4\xB8\xAD\", \"latin\" : \"\x80\xBF\"}");
    EXPECT_EQ(document.value(u"pair").toString(), QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(document.value(u"lower").toString(), QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(document.value(u"short").toString(), QStringLiteral("\"/\\\b\f\n\r\t"));
    EXPECT_EQ(document.value(u"raw").toString(), QString::fromUtf8("\xC3\xA9\xE4\xB8\xAD"));
    // A byte that starts no sequence stands for the character of its value.
    EXPECT_EQ(document.value(u"latin").toString(), QString(QChar(0x80)) + QChar(0xBF));
}

// The scan for a string's end and for escapes runs eight bytes at a time: an escape, a byte above
// ASCII and the closing quote must be found at every place in a word and in the bytes after the
// last whole word.
TEST(JsonReader, StringsReadWhereverTheirSpecialBytesFall)
{
    struct SpecialByte {
        const char *name;
        QByteArray text;
        QString read;
    };
    const SpecialByte specials[] = {
        {"escaped quote", "\\\"", QStringLiteral("\"")},
        {"unicode escape", "\\u00E9", QString(QChar(0xE9))},
        {"two-byte UTF-8", "\xC3\xA9", QString(QChar(0xE9))},
        {"plain", "y", QStringLiteral("y")},
    };
    for (const SpecialByte &special : specials) {
        for (int length = 0; length < 18; ++length) {
            for (int at = 0; at <= length; ++at) {
                SCOPED_TRACE(testing::Message() << special.name << " at " << at << " of " << length);
                const QByteArray value = QByteArray(at, 'x') + special.text + QByteArray(length - at, 'z');
                const QString expected = QString(at, QChar('x')) + special.read + QString(length - at, QChar('z'));
                // As a key and as a value, and last in the text so that no word follows it.
                const PlistDictionary document = readJson("{\"" + value + "\" : \"" + value + "\"}");
                ASSERT_EQ(document.count(), 1);
                EXPECT_EQ(document.entries()[0].first, expected);
                EXPECT_EQ(document.entries()[0].second.toString(), expected);
                EXPECT_EQ(failureLine("{\"k\" : \"" + value), 0);
            }
        }
    }
}

// Repeated short values are shared as one text; a change to one of them leaves the others.
TEST(JsonReader, RepeatedValuesReadAsEqualIndependentStrings)
{
    PlistDictionary document = readJson(R"({"a" : "YES", "b" : ["YES", "YES"], "c" : {"d" : "YES"}, "e" : "NO"})");
    PlistArray twice;
    twice.append(PlistValue::string(QStringLiteral("YES")));
    twice.append(PlistValue::string(QStringLiteral("YES")));
    PlistDictionary inner;
    inner.insert(QStringLiteral("d"), PlistValue::string(QStringLiteral("YES")));
    PlistDictionary expected;
    expected.insert(QStringLiteral("a"), PlistValue::string(QStringLiteral("YES")));
    expected.insert(QStringLiteral("b"), PlistValue(twice));
    expected.insert(QStringLiteral("c"), PlistValue(inner));
    expected.insert(QStringLiteral("e"), PlistValue::string(QStringLiteral("NO")));
    EXPECT_EQ(document, expected);

    QString first = document.value(u"a").toString();
    const QString inArray = document.value(u"b").toArray().at(1).toString();
    EXPECT_EQ(first.constData(), inArray.constData()); // one text, not a copy each
    first[0] = QChar('N');
    PlistArray changed = document.value(u"b").toArray();
    changed.replace(0, PlistValue::string(QStringLiteral("maybe")));
    document.insert(QStringLiteral("b"), PlistValue(changed));
    document.insert(QStringLiteral("a"), PlistValue::string(first));

    EXPECT_EQ(document.value(u"a").toString(), QStringLiteral("NES"));
    EXPECT_EQ(document.value(u"b").toArray().at(0).toString(), QStringLiteral("maybe"));
    EXPECT_EQ(document.value(u"b").toArray().at(1).toString(), QStringLiteral("YES"));
    EXPECT_EQ(document.value(u"c").toDictionary().value(u"d").toString(), QStringLiteral("YES"));
    EXPECT_EQ(inArray, QStringLiteral("YES"));
}

TEST(JsonReader, DataObjects)
{
    const PlistDictionary document = readJson(
        "{\"four\" : { \"CLV_JSONDataObject_Base64\" :[\n\"AAEC_w==\" ]\n},\n"
        " \"empty\" : { \"CLV_JSONDataObject_Base64\" : [ ] },\n"
        " \"dropped\" : { \"x\" : \"y\", \"CLV_JSONDataObject_Base64\" :[\"YWJj\",\n\"\" ], }}");
    EXPECT_EQ(document.value(u"four").toData(), QByteArray("\x00\x01\x02\xFF", 4));
    EXPECT_TRUE(document.value(u"empty").type() == PlistValue::Type::Data && document.value(u"empty").toData().isEmpty());
    EXPECT_EQ(document.value(u"dropped"), PlistValue::data(QByteArray("abc")));

    // Data written by others in the standard alphabet reads the same.
    const PlistDictionary standard = readJson("{\"four\" : { \"CLV_JSONDataObject_Base64\" :[\n\"AAEC/w==\" ]\n}}");
    EXPECT_EQ(standard.value(u"four").toData(), QByteArray("\x00\x01\x02\xFF", 4));
}

TEST(JsonReader, FailuresGiveTheirLine)
{
    struct Case {
        const char *name;
        QByteArray text;
        Index line;
    };
    const Case cases[] = {
        {"empty text", "", 0},
        {"blank text", " \n\n\t", 2},
        {"an array at the top", "\n[ ]", 1},
        {"a data object at the top", "\n{ \"CLV_JSONDataObject_Base64\" :[\n\"YWJj\" ]\n}", 1},
        {"end of text inside a dictionary", "{\n\t\"a\" : {\n\t\t\"b\" : \"x\"\n", 3},
        {"end of text after a member", "{\"a\" : \"x\"", 0},
        {"end of text inside an array", "{\n\"a\" : [\n\"x\",\n", 3},
        {"end of text inside a string", "{\n\"a\" : \"x\n\ny", 3},
        {"end of text inside an escape", "{\"a\" : \"\\u00", 0},
        {"end of text inside data lines", "{\"a\" : { \"CLV_JSONDataObject_Base64\" :[\n\"YWJj\"\n", 2},
        {"a missing colon", "{\n\"a\" \"x\"}", 1},
        {"true", "{\"a\" : true}", 0},
        {"null", "{\"a\" : null}", 0},
        {"a minus sign", "{\"a\" : -1}", 0},
        {"a number in an array", "{\"a\" : [\n1]}", 1},
        {"a number with two points", "{\"a\" : 1.2.3}", 0},
        {"a number beyond a double", "{\"a\" : 1" + QByteArray(400, '0') + "}", 0},
        {"a lone high surrogate", "{\"a\" : \"\\uD83D\"}", 0},
        {"a high surrogate before a letter", "{\n\"a\" : \"\\uD83Dx\"}", 1},
        {"a lone low surrogate", "{\"a\" : \"x\\uDE00\"}", 0},
        {"a surrogate in raw UTF-8", "{\"a\" : \"\xED\xA0\xBD\"}", 0},
        {"a raw character above U+FFFF", "{\"a\" : \"\xF0\x9F\x98\x80\"}", 0},
        {"a missing continuation byte", "{\"a\" : \"\xC3x\"}", 0},
        {"an unknown escape", "{\"a\" : \"\\x\"}", 0},
        {"a bad hexadecimal digit", "{\"a\" : \"\\u12G4\"}", 0},
        {"a data line outside the alphabet", "{\"a\" : { \"CLV_JSONDataObject_Base64\" :[\n\"YW!j\" ]}}", 1},
        {"data lines without bytes", "{\"a\" : { \"CLV_JSONDataObject_Base64\" :[\"\", \"\" ]}}", 0},
        {"a member after data", "{\"a\" : { \"CLV_JSONDataObject_Base64\" :[\"YWJj\"], \"b\" : \"c\"}}", 0},
        {"a truncated deep document", nestedArrayText(80).left(120), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureLine(c.text), c.line);
    }
}

TEST(JsonReader, ErrorTexts)
{
    PlistDictionary dictionary;
    CLVError error;
    EXPECT_FALSE(jsonDictionaryWithData("{\n\n\"a\" : false}", dictionary, &error));
    EXPECT_EQ(error.domain(), QStringLiteral("Velloran_Error"));
    EXPECT_EQ(error.code(), CLVErrorCode::JSON);
    EXPECT_EQ(error.description(), QStringLiteral("Parse failure at line:3, column 7"));
    // A drawing written on one line fails where it breaks, not at a line 0; columns count
    // characters.
    CLVError oneLine;
    EXPECT_FALSE(jsonDictionaryWithData("{\"a\" : \"\xC3\xA9\", \"b\" : true}", dictionary, &oneLine));
    EXPECT_EQ(oneLine.description(), QStringLiteral("Parse failure at line:1, column 19"));
    EXPECT_TRUE(error.failureReason().isEmpty());
    EXPECT_EQ(error.recoverySuggestion(), QStringLiteral("Contact Velloran Support, send drawing file with report email."));
    EXPECT_FALSE(jsonDictionaryWithData("", dictionary));
}

// Containers below the deferral depth are read by later passes; none of their placeholders may
// reach the tree, and brackets inside strings must not shift where a deferred container ends.
TEST(JsonReader, DeepDocumentsReadWhole)
{
    const PlistDictionary document = readJson(jsonFixture("deep-brackets.json"));
    PlistValue value = document.value(u"top");
    int levels = 0;
    while (!value.isString() && levels < 200) {
        if (value.isArray()) {
            EXPECT_EQ(value.toArray().at(0).toString(), QStringLiteral("a]"));
            value = value.toArray().at(1);
        } else {
            ASSERT_TRUE(value.isDictionary());
            EXPECT_EQ(value.toDictionary().value(u"s").toString(), QStringLiteral("x]}"));
            value = value.toDictionary().value(QStringLiteral("k%1").arg(70 - levels));
        }
        ++levels;
    }
    EXPECT_EQ(levels, 70);
    EXPECT_EQ(value.toString(), QStringLiteral("leaf ] } [ {"));

    // Many deferred siblings, each deep enough to be deferred again.
    PlistArray siblings;
    for (int i = 0; i < 40; ++i)
        siblings.append(deepTree(150 + i, i));
    PlistDictionary wide;
    wide.insert(QStringLiteral("siblings"), PlistValue(siblings));
    const PlistDictionary read = readJson(writeJson(wide));
    EXPECT_EQ(read, wide);
    EXPECT_TRUE(holdsOnlyReaderValues(PlistValue(read)));
}

TEST(JsonReader, NestingIsCapped)
{
    // The document's dictionary and the member's arrays: exactly the limit reads.
    const PlistDictionary document = readJson(nestedArrayText(kJSONMaxNesting - 1));
    EXPECT_EQ(writeJson(document).count('['), kJSONMaxNesting - 1);
    EXPECT_EQ(failureLine(nestedArrayText(kJSONMaxNesting)), 0);
    EXPECT_EQ(failureLine(nestedArrayText(100000)), 0);
    EXPECT_EQ(failureLine("{\"a\" : \n" + QByteArray(100000, '[')), 1);
}

// Texts built to cost the most memory per byte: the tree they make may take at most the budget,
// else the read fails with the memory error, never a parse error and never gigabytes. The first
// and third are the two ten-megabyte texts that once took 237 MB and 720 MB.
TEST(JsonReader, MemoryOfTheTreeStaysWithinItsBudget)
{
    constexpr qsizetype tenMegabytes = 10 * 1000 * 1000;
    constexpr qsizetype oneMegabyte = 1000 * 1000;
    const auto repeatedMember = [](const QByteArray &item, qsizetype size) {
        QByteArray text = "{\"a\": [";
        text.reserve(size + 16);
        while (text.size() < size)
            text += item;
        return text + "[]]}";
    };
    const QByteArray nest = QByteArray(990 - 2, '[') + QByteArray(990 - 2, ']') + ',';

    struct BudgetCase {
        const char *name;
        QByteArray text;
        bool reads;
    };
    const BudgetCase cases[] = {
        // Empty containers allocate nothing: only the outer array's slots count.
        {"ten megabytes of empty arrays", repeatedMember("[],", tenMegabytes), true},
        {"a megabyte of empty dictionaries", repeatedMember("{},", oneMegabyte), true},
        // Every bracket makes a container of one: far beyond sixteen bytes a byte.
        {"ten megabytes of arrays nested 990 deep", repeatedMember(nest, tenMegabytes), false},
        {"a megabyte of one-element arrays", repeatedMember("[[]],", oneMegabyte), false},
        // A shared short value still counts as a string of its own each time it is read.
        {"ten megabytes of one-letter strings", repeatedMember("\"a\",", tenMegabytes), false},
    };
    for (const BudgetCase &row : cases) {
        SCOPED_TRACE(row.name);
        PlistDictionary dictionary;
        CLVError error;
        EXPECT_EQ(jsonDictionaryWithData(row.text, dictionary, &error), row.reads);
        if (row.reads)
            EXPECT_GE(dictionary.value(u"a").toArray().count(), row.text.size() / 4);
        else
            EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
    }
}
