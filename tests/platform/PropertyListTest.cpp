#include "platform/PropertyList.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

QStringList keysOf(const PlistDictionary &dictionary)
{
    QStringList keys;
    for (const auto &entry : dictionary)
        keys.append(entry.first);
    return keys;
}

} // namespace

TEST(PlistDictionary, KeysStaySortedByCodeUnitAndInsertReplaces)
{
    PlistDictionary dictionary;
    for (const char *key : {"b", "a", "\xC3\xA9", "B", "aa", "a b"})
        dictionary.insert(QString::fromUtf8(key), PlistValue::string(QString::fromUtf8(key)));
    dictionary.insert(QStringLiteral("a"), PlistValue::integer(7));

    EXPECT_EQ(keysOf(dictionary), QStringList({"B", "a", "a b", "aa", "b", QString::fromUtf8("\xC3\xA9")}));
    EXPECT_EQ(dictionary.count(), 6);
    EXPECT_EQ(dictionary.value(u"a"), PlistValue::integer(7));
    EXPECT_EQ(dictionary.value(u"aa").toString(), QStringLiteral("aa"));
    EXPECT_TRUE(dictionary.value(u"c").isNone());
    EXPECT_FALSE(dictionary.contains(u"A"));

    dictionary.remove(u"a b");
    dictionary.remove(u"missing");
    EXPECT_EQ(keysOf(dictionary), QStringList({"B", "a", "aa", "b", QString::fromUtf8("\xC3\xA9")}));
}

TEST(PlistDictionary, CopiesShareUntilOneChanges)
{
    PlistDictionary original;
    PlistArray list;
    list.append(PlistValue::string(QStringLiteral("first")));
    original.insert(QStringLiteral("List"), list);
    original.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("one")));

    const PlistDictionary copy = original;
    original.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("two")));
    original.insert(QStringLiteral("Other"), PlistValue::boolean(true));
    original.remove(u"List");
    EXPECT_EQ(copy.value(u"Name").toString(), QStringLiteral("one"));
    EXPECT_EQ(copy.count(), 2);
    EXPECT_TRUE(copy.contains(u"List"));

    // A nested container taken out and changed leaves the tree it came from alone.
    PlistArray taken = copy.value(u"List").toArray();
    taken.append(PlistValue::string(QStringLiteral("second")));
    taken.replace(0, PlistValue::integer(1));
    EXPECT_EQ(copy.value(u"List").toArray().count(), 1);
    EXPECT_EQ(copy.value(u"List").toArray().at(0).toString(), QStringLiteral("first"));
    EXPECT_EQ(list.count(), 1);
}

TEST(PlistArray, EditsAndOutOfRangeIndexes)
{
    PlistArray array;
    array.append(PlistValue::integer(1));
    array.append(PlistValue::integer(3));
    array.insert(1, PlistValue::integer(2));
    array.insert(3, PlistValue::integer(4)); // at the end
    array.insert(9, PlistValue::integer(9)); // ignored
    array.replace(-1, PlistValue::integer(9)); // ignored
    array.removeAt(4); // ignored
    ASSERT_EQ(array.count(), 4);
    for (Index i = 0; i < 4; ++i)
        EXPECT_EQ(array.at(i).toInteger(), i + 1);
    EXPECT_TRUE(array.at(4).isNone());
    EXPECT_TRUE(array.at(-1).isNone());
    array.removeAt(0);
    EXPECT_EQ(array.at(0).toInteger(), 2);
}

TEST(PlistValue, WrongKindAnswersTheEmptyValueOfTheKindAsked)
{
    const PlistValue text = PlistValue::string(QStringLiteral("12"));
    EXPECT_EQ(text.type(), PlistValue::Type::String);
    EXPECT_EQ(text.toInteger(), 0);
    EXPECT_EQ(text.toReal(), 0.0);
    EXPECT_FALSE(text.toBoolean());
    EXPECT_FALSE(text.toDate().isValid());
    EXPECT_TRUE(text.toData().isEmpty());
    EXPECT_TRUE(text.toDictionary().isEmpty());
    EXPECT_TRUE(text.toArray().isEmpty());
    EXPECT_TRUE(PlistValue::integer(1).toString().isEmpty());

    // Kinds are told apart even where C++ would convert.
    EXPECT_NE(PlistValue::integer(1), PlistValue::real(1.0));
    EXPECT_NE(PlistValue::integer(1), PlistValue::boolean(true));
    EXPECT_NE(PlistValue(PlistDictionary()), PlistValue(PlistArray()));
    EXPECT_EQ(PlistValue(PlistDictionary()), PlistValue(PlistDictionary()));
    EXPECT_NE(PlistValue(), PlistValue::string(QString()));
}
