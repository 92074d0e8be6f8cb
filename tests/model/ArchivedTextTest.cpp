/*
 * Checks the removal of NUL characters from single strings, from nested property lists and from
 * XML output. The list version works through keys, values and array elements and reports how many
 * strings it changed. The XML writer relies on this: it tries a second time after cleaning, and
 * passes on its first error if cleaning changed nothing.
 */
#include "model/archive/ArchivedText.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

const QChar kNul(u'\0');

TEST(ArchivedText, StringRemovingNulls)
{
    struct Case {
        QString text;
        QString expected;
    };
    // A string made of one NUL has length 1, so it differs from the empty string until it is
    // cleaned.
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QString(kNul), QString()},
        {QStringLiteral("a") + kNul + kNul + QStringLiteral("b") + kNul, QStringLiteral("ab")},
        {kNul + QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00e9t\u00e9")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stringRemovingNulls(c.text), c.expected) << c.text.toStdString();
}

TEST(ArchivedText, PropertyListRemovingNullsCountsAndCopiesOnlyChanged)
{
    PlistDictionary inner;
    inner.insert(QStringLiteral("clean"), PlistValue::string(QStringLiteral("x")));
    PlistArray array;
    array.append(PlistValue::string(QStringLiteral("a") + kNul));
    array.append(PlistValue::integer(3));
    array.append(PlistValue(inner));
    PlistDictionary root;
    root.insert(QStringLiteral("k") + kNul, PlistValue::string(kNul + QStringLiteral("v")));
    root.insert(QStringLiteral("list"), PlistValue(array));

    std::uint64_t changed = 0;
    const PlistValue cleaned = propertyListRemovingNulls(PlistValue(root), changed);
    EXPECT_EQ(changed, 3u); // one key, one value, one array element
    const PlistDictionary &out = cleaned.toDictionary();
    EXPECT_EQ(out.value(u"k").toString(), QStringLiteral("v"));
    // The cleaned key replaces the old one, so the entry is not present twice.
    EXPECT_FALSE(out.contains(QStringLiteral("k") + kNul));
    EXPECT_EQ(out.value(u"list").toArray().at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(out.value(u"list").toArray().at(2), PlistValue(inner));

    std::uint64_t none = 0;
    EXPECT_EQ(propertyListRemovingNulls(PlistValue(inner), none), PlistValue(inner));
    EXPECT_EQ(none, 0u);
}

TEST(ArchivedText, XmlWriterRetriesOnceAfterRemovingNulls)
{
    PlistDictionary root;
    // XML cannot represent the NUL character, so the first attempt fails. The error must still be
    // empty after the second one succeeds.
    root.insert(QStringLiteral("Text"), PlistValue::string(QStringLiteral("ab") + kNul + QStringLiteral("c")));
    QString error;
    const QByteArray data = xmlPropertyListDataRemovingNulls(PlistValue(root), &error);
    ASSERT_FALSE(data.isEmpty()) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(plistFromData(data).toDictionary().value(u"Text").toString(), QStringLiteral("abc"));
}

TEST(ArchivedText, XmlWriterHandsOutFirstErrorWhenNoStringChanged)
{
    PlistArray array;
    array.append(PlistValue()); // a none value cannot be written
    QString error;
    EXPECT_TRUE(xmlPropertyListDataRemovingNulls(PlistValue(array), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    // An error text the caller already holds is not overwritten, so the earliest message survives
    // a later failure.
    QString kept = QStringLiteral("earlier");
    EXPECT_TRUE(xmlPropertyListDataRemovingNulls(PlistValue(array), &kept).isEmpty());
    EXPECT_EQ(kept, QStringLiteral("earlier"));
}

} // namespace
} // namespace velloran
