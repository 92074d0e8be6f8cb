/*
 * Builds small binary property lists byte by byte and checks how KeyedUnarchiver follows the UID
 * references in them. keyedArchiveWithUid fixes the whole archive except the UID object, so a test
 * picks only the reference that root carries. The cases run from a reference that resolves,
 * through ones that lead nowhere, to data refused with an error.
 */
#include "platform/KeyedUnarchiver.h"

#include "support/BinaryPlistBuilder.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::BinaryPlist;

// The marker's high nibble 5 means ASCII and its low nibble is the length, so "$archiver" starts
// with 0x59. Text must stay under 15 characters: 15 announces a separate length.
QByteArray keyedAscii(const char *text)
{
    return QByteArray(char(0x50 | int(qstrlen(text))) + QByteArray(text));
}

// { "$archiver": "A", "$top": { "root": UID(uid) }, "$objects": [ "$null", "x" ] }, with the UID
// marker's bytes given.
QByteArray keyedArchiveWithUid(const QByteArray &uidObject)
{
    BinaryPlist plist;
    // Objects refer to each other by position in this list, so the order is fixed: D3 is a
    // dictionary of three, key indexes 1 to 3, then value indexes 4 to 6. A UID counts within
    // $objects instead, where 1 is "x".
    plist.objects = {
        QByteArray("\xD3\x01\x02\x03\x04\x05\x06", 7), // 0: the archive
        keyedAscii("$archiver"),                          // 1
        keyedAscii("$top"),                               // 2
        keyedAscii("$objects"),                           // 3
        keyedAscii("A"),                                  // 4
        QByteArray("\xD1\x07\x0A", 3),                    // 5: $top
        BinaryPlist::array({8, 9}),                       // 6: $objects
        keyedAscii("root"),                               // 7
        keyedAscii("$null"),                              // 8
        keyedAscii("x"),                                  // 9
        uidObject,                                        // 10, last: a short one runs into the table
    };
    return plist.bytes();
}

TEST(KeyedUnarchiver, uidsAreReadAsReferencesOnlyForArchives)
{
    const QByteArray data = keyedArchiveWithUid(QByteArray("\x80\x01", 2));
    QString error;
    EXPECT_TRUE(plistFromData(data, nullptr, &error).isNone());
    EXPECT_TRUE(error.contains(QStringLiteral("UID")));

    const PlistValue read = plistFromArchiveData(data);
    const PlistValue &reference = read.toDictionary().value(u"$top").toDictionary().value(u"root");
    EXPECT_EQ(reference.toDictionary().value(u"CF$UID").toInteger(), 1);

    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data);
    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(archive->topObject(u"root").toString(), QStringLiteral("x"));
}

TEST(KeyedUnarchiver, badReferencesAnswerNone)
{
    struct Case {
        const char *what;
        QByteArray uid;
        bool readable;
    };
    // A UID marker's low nibble is its byte count less one: 81 01 00 is 256, past the two objects,
    // while 8F claims sixteen bytes and 87 eight where one follows. Only the last two make
    // fromData fail.
    const Case cases[] = {
        {"the null object", QByteArray("\x80\x00", 2), true},
        {"past the objects", QByteArray("\x81\x01\x00", 3), true},
        {"a UID wider than eight bytes", QByteArray("\x8F\x01", 2), false},
        {"a UID running past the object area", QByteArray("\x87\x01", 2), false},
    };
    for (const Case &c : cases) {
        QString error;
        const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(keyedArchiveWithUid(c.uid), &error);
        EXPECT_EQ(archive.has_value(), c.readable) << c.what << ": " << error.toStdString();
        if (archive) {
            EXPECT_TRUE(archive->topObject(u"root").isNone()) << c.what;
        }
    }
}

TEST(KeyedUnarchiver, aPropertyListThatIsNoArchiveIsRefused)
{
    BinaryPlist plist;
    plist.objects = {BinaryPlist::array({1}), keyedAscii("x")};
    QString error;
    EXPECT_FALSE(KeyedUnarchiver::fromData(plist.bytes(), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace velloran
