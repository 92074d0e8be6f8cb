// The keyed-archive writer: what it writes, the reader reads back as the same tree, each string
// and class record written once per use, references all inside the object table.
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(KeyedArchiver, aTreeOfDictionariesAndArraysReadsBackThroughTheUnarchiver)
{
    PlistDictionary icon;
    icon.insert(QStringLiteral("CLVImageIconImageKey"), PlistValue::string(QStringLiteral("4F200000")));
    icon.insert(QStringLiteral("Size"), PlistValue::integer(12));
    // The length is passed outright, and a lone 0x89 byte is not valid UTF-8, so the value has to
    // travel as bytes rather than as text.
    icon.insert(QStringLiteral("Bytes"), PlistValue::data(QByteArray("\x89PNG", 4)));
    PlistArray inner;
    inner.append(PlistValue::real(0.5));
    inner.append(PlistValue::boolean(true));
    icon.insert(QStringLiteral("Inner"), PlistValue(inner));
    PlistArray root;
    root.append(PlistValue(icon));
    // The same dictionary twice: the loop below compares both decoded members with icon, so a
    // second use that resolves wrongly shows up.
    root.append(PlistValue(icon));

    const QByteArray data = keyedArchiveDataWithRootObject(PlistValue(root));
    ASSERT_TRUE(data.startsWith("<?xml"));
    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data);
    ASSERT_TRUE(archive);
    const PlistValue &top = archive->topObject(u"root");
    EXPECT_TRUE(archive->isKindOf(top, u"NSArray"));
    const auto members = archive->decodeArray(top);
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 2U);
    for (const PlistValue *member : *members) {
        EXPECT_TRUE(archive->isKindOf(*member, u"NSDictionary"));
        const auto entries = archive->decodeDictionary(*member);
        ASSERT_TRUE(entries);
        PlistDictionary read;
        // decodeDictionary resolves one level: the value under Inner is still in its archived
        // form, so it is decoded again and rebuilt as a plain array before the comparison with
        // icon. The other three values are leaves and are taken as they come.
        for (const auto &[key, value] : *entries) {
            if (key == QLatin1String("Inner")) {
                const auto values = archive->decodeArray(*value);
                ASSERT_TRUE(values);
                PlistArray array;
                for (const PlistValue *item : *values)
                    array.append(*item);
                read.insert(key, PlistValue(array));
            } else {
                read.insert(key, *value);
            }
        }
        EXPECT_EQ(read, icon);
    }
    // A none value as root gives empty data, not an archive holding nothing.
    EXPECT_TRUE(keyedArchiveDataWithRootObject(PlistValue()).isEmpty());
}

} // namespace
} // namespace velloran
