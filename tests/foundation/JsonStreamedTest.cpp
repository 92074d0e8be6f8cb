// JSON written while it is made: the text equals that of the dictionary built whole, including
// where the writer leaves out values, elements and whole streamed arrays that carry nothing.
#include "foundation/JsonWriter.h"
#include "support/ListElementSource.h"
#include "support/RecordingByteSink.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>

using namespace velloran;
using test::streamedListDictionary;

namespace {

PlistStreamedValue jsonStreamedWhole(PlistValue value) { return {std::move(value), {}, nullptr}; }

PlistDictionary jsonStreamedEntries(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), value);
    return dictionary;
}

// Elements with content and elements without (an empty string, a date, an empty dictionary, a
// streamed element whose fixed part and elements all carry nothing).
std::vector<PlistStreamedValue> jsonStreamedMixedElements()
{
    const PlistValue empty = PlistValue::string(QString());
    return {
        jsonStreamedWhole(empty),
        jsonStreamedWhole(PlistValue(jsonStreamedEntries({{"Name", PlistValue::string(QStringLiteral("first \"one\""))}}))),
        jsonStreamedWhole(PlistValue::date(QDateTime::fromSecsSinceEpoch(0, Qt::UTC))),
        streamedListDictionary(jsonStreamedEntries({{"Blank", empty}}), QStringLiteral("Inner"), {jsonStreamedWhole(empty)}),
        streamedListDictionary(jsonStreamedEntries({{"Layer", PlistValue::integer(2)}}), QStringLiteral("GraphicsList"),
                               {jsonStreamedWhole(PlistValue::real(0.25)), jsonStreamedWhole(empty)}),
        jsonStreamedWhole(PlistValue(PlistDictionary())),
    };
}

} // namespace

TEST(JsonStreamed, WritesTheTextOfTheDictionaryBuiltWhole)
{
    struct Case {
        const char *name;
        std::function<PlistStreamedValue()> make;
    };
    const PlistDictionary settings = jsonStreamedEntries({{"A", PlistValue::integer(1)}, {"M", PlistValue::boolean(true)}, {"Z", PlistValue::string(QStringLiteral("z"))}});
    const Case cases[] = {
        {"mixed elements between keys", [&] { return streamedListDictionary(settings, QStringLiteral("L"), jsonStreamedMixedElements()); }},
        {"streamed key first", [&] { return streamedListDictionary(settings, QStringLiteral("0"), jsonStreamedMixedElements()); }},
        {"streamed key last", [&] { return streamedListDictionary(settings, QStringLiteral("zz"), jsonStreamedMixedElements()); }},
        {"an array of nothing is left out, key and all",
         [&] { return streamedListDictionary(settings, QStringLiteral("L"), {jsonStreamedWhole(PlistValue::string(QString()))}); }},
        {"an empty array after the last value", [&] { return streamedListDictionary(settings, QStringLiteral("zz"), {}); }},
        {"nothing at all", [] { return streamedListDictionary({}, QStringLiteral("L"), {}); }},
        {"a whole dictionary", [&] { return jsonStreamedWhole(PlistValue(settings)); }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const PlistStreamedValue root = row.make();
        QByteArray whole(4096, '\0');
        ASSERT_TRUE(jsonDataWithDictionary(test::streamedValueWhole(root).toDictionary(), whole));
        // A small chunk hands text over often, between the items that may be taken back.
        test::RecordingByteSink streamed(7);
        ASSERT_TRUE(jsonWriteStreamed(root, streamed));
        EXPECT_EQ(streamed.bytes, whole);
    }
}
