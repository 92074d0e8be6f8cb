// Hostile and broken input, one row per case, with the exact message each read gives (or the
// value it reads, where the text is odd but readable). The messages are part of what users see
// when a file will not open, so a rebuilt reader must give the same ones.
#include "platform/PropertyList.h"
#include "support/BinaryPlistBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace velloran;

namespace {

using HostileBinary = test::BinaryPlist;

QByteArray hostileXml(const std::string &body)
{
    return QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n");
}

// Opens arrays and closes none, so the text is also cut short. The case built from it expects the
// depth message, which means the reader has to stop at its limit and not walk on to the end of the
// text.
QByteArray hostileNestedXml(int levels)
{
    std::string text = "<plist>";
    // Each opening tag is 7 characters long; the 16 extra leave room for the root tag.
    text.reserve(std::size_t(levels) * 7 + 16);
    for (int i = 0; i < levels; ++i)
        text += "<array>";
    return QByteArray::fromStdString(text);
}

// Object i is an array whose single entry refers to object i + 1, and the last object is an empty
// array. That makes levels + 1 arrays in all, so 511 gives the 512 nested arrays that still read.
QByteArray hostileNestedBinary(std::uint64_t levels)
{
    HostileBinary deep;
    // A million objects do not fit in two-byte references. The width set here goes into the
    // trailer and must match the 4 passed to each array() call below, or the references would be
    // cut up wrongly.
    deep.refSize = 4;
    deep.offsetSize = 4;
    deep.objects.reserve(levels + 1);
    for (std::uint64_t i = 0; i < levels; ++i)
        deep.objects.push_back(HostileBinary::array({i + 1}, 4));
    // The empty array ends the chain, so each reference has a target and depth is the one thing
    // wrong with the file.
    deep.objects.push_back(HostileBinary::array({}, 4));
    return deep.bytes();
}

// One string object of the given kind (0x50 ASCII, 0x60 UTF-16) and payload.
QByteArray hostileStringPlist(unsigned char kind, int units, const QByteArray &payload)
{
    // The low four bits of the marker hold the length, so units must stay between 0 and 14; 15
    // would announce a separate length object. For UTF-16 the length counts code units, not bytes:
    // 2 units need a payload of 4 bytes. Nothing here checks the payload against it.
    HostileBinary plist{{QByteArray(1, char(kind | units)) + payload}};
    return plist.bytes();
}

// Object 0 is the array with references 1 and 2, object 1 the string, object 2 a dictionary with
// key reference 3 and value reference 4, object 3 its key and object 4 a one-byte integer. The
// string's marker is a literal of its own because a and b are hex digits, which the escape before
// them would swallow.
QByteArray hostileValidBinary()
{
    // ["ab", {"k": 7}]
    HostileBinary plist{{HostileBinary::array({1, 2}), QByteArray("\x52" "ab", 3), QByteArray("\xD1\x03\x04", 3), QByteArray("\x51k", 2),
                         QByteArray("\x10\x07", 2)}};
    return plist.bytes();
}

// Builds from the inside out the tree that hostileNestedBinary() describes for the same number: an
// empty array wrapped levels times, so levels + 1 arrays.
PlistValue hostileNestedValue(int levels)
{
    PlistValue value = PlistArray();
    for (int i = 0; i < levels; ++i) {
        PlistArray outer;
        outer.append(value);
        value = outer;
    }
    return value;
}

PlistValue hostileArray(std::initializer_list<PlistValue> values)
{
    PlistArray array;
    for (const PlistValue &value : values)
        array.append(value);
    return PlistValue(array);
}

} // namespace

// Most rows differ from a readable file in one respect, so that the message can be traced to a
// single cause. The byte edits before the table rely on the layout of the format: an 8-byte
// header, the objects, the offset table, then the trailer.
TEST(PlistHostileInput, EachCaseGivesItsExactMessage)
{
    const QByteArray validBinary = hostileValidBinary();
    HostileBinary tableOutside{{QByteArray("\x09", 1)}};
    QByteArray tableOutsideBytes = tableOutside.bytes();
    // The trailer ends with the offset table's position in big-endian order, so the last byte of
    // the file is its lowest. 0xF0 moves the table to byte 240, far past the end of this tiny
    // file.
    tableOutsideBytes[tableOutsideBytes.size() - 1] = char(0xF0);
    HostileBinary objectOutside{{QByteArray("\x09", 1)}};
    QByteArray objectOutsideBytes = objectOutside.bytes();
    objectOutsideBytes[9] = char(0xFE); // the offset of object 0, in the table after the object
    // The array's only entry is reference 0, which is the array itself.
    HostileBinary selfReference{{HostileBinary::array({0})}};
    // Key reference 1 leads to a proper string and value reference 0 back to the dictionary, so
    // the loop is met at the value and not hidden by a bad key.
    HostileBinary dictionaryLoop{{QByteArray("\xD1\x01\x00", 3), QByteArray("\x51k", 2)}};
    HostileBinary hugeObjectCount{{QByteArray("\x09", 1)}};
    // Only the number in the trailer changes; the file still holds one object.
    hugeObjectCount.objectCount = std::uint64_t(1) << 62;
    // The low four bits of 0xAF say that the count follows as an integer object, and 0x13 marks an
    // integer of 8 bytes.
    HostileBinary hugeArrayCount{{QByteArray("\xAF\x13", 2) + HostileBinary::bigEndian(std::uint64_t(1) << 62, 8)}};
    // At two bytes for each unit this length comes to 2^63 bytes, one more than a signed 64-bit
    // number can hold, so a size check that multiplies first would overflow.
    HostileBinary hugeStringCount{{QByteArray("\x6F\x13", 2) + HostileBinary::bigEndian(std::uint64_t(1) << 62, 8)}};
    const QString replacement(QChar(0xFFFD));

    const struct {
        const char *name;
        QByteArray bytes;
        const char *message; // empty where the text reads
        std::optional<PlistValue> value = std::nullopt; // what it reads as
    } cases[] = {
        {"truncated XML", "<plist>\n<dict><key>a</key><string>b</string>", "Malformed XML property list at line 2: the text ends before the property list is closed"},
        {"truncated XML inside a string", "<plist>\n<dict><key>a</key><string>bc", "Malformed XML property list at line 2: the text ends inside <string>"},
        {"truncated XML tag", hostileXml("<dict><key>a</key><str"), "Malformed XML property list at line 4: an unknown element <str>"},
        {"truncated binary", validBinary.left(validBinary.size() - 5),
         "Malformed binary property list: the trailer gives impossible offset or reference sizes"},
        {"binary header only", "bplist00", "Malformed binary property list: the file is too short"},
        {"offset table outside the file", tableOutsideBytes, "Malformed binary property list: the offset table lies outside the file"},
        {"object offset outside the object area", objectOutsideBytes, "Malformed binary property list: object 0 lies outside the object area"},
        {"array holding itself", selfReference.bytes(), "Malformed binary property list: a container that contains itself"},
        {"dictionary holding itself", dictionaryLoop.bytes(), "Malformed binary property list: a container that contains itself"},
        {"object count 2^62", hugeObjectCount.bytes(), "Malformed binary property list: the trailer declares more objects than the file holds"},
        {"array count 2^62", hugeArrayCount.bytes(),
         "Malformed binary property list: a container declares 4611686018427387904 entries, more than the file holds"},
        {"UTF-16 string length 2^62", hugeStringCount.bytes(), "Malformed binary property list: a string or data object runs past the object area"},
        {"10^6 nested XML arrays", hostileNestedXml(1000000), "Malformed XML property list at line 1: containers nested deeper than 512 levels"},
        {"10^6 nested binary arrays", hostileNestedBinary(1000000), "Malformed binary property list: containers nested deeper than 512 levels"},
        {"513 nested binary arrays", hostileNestedBinary(513), "Malformed binary property list: containers nested deeper than 512 levels"},
        {"512 nested binary arrays", hostileNestedBinary(511), "", hostileNestedValue(511)},
        {"undefined XML entity", hostileXml("<string>&nope;</string>"), "The XML property list could not be read."},
        {"character reference to NUL", hostileXml("<string>a&#0;b</string>"), "The XML property list could not be read."},
        {"character reference past Unicode", hostileXml("<string>&#x110000;</string>"), "The XML property list could not be read."},
        {"empty key element", hostileXml("<dict><key/><string>a</string></dict>"), "The XML property list could not be read."},
        {"invalid UTF-8 in XML", hostileXml("<string>a\xFF\xC3(b</string>"), "", PlistValue::string(QStringLiteral("a") + replacement + replacement + QStringLiteral("(b"))},
        {"overlong UTF-8 in XML", hostileXml("<string>\xC0\xAF</string>"), "", PlistValue::string(replacement + replacement)},
        // A bare reference to a surrogate is kept as the surrogate, as our writer keeps one; two
        // that make a pair read as the character.
        {"surrogate by character reference", hostileXml("<string>&#xD800;x</string>"), "",
         PlistValue::string(QChar(0xD800) + QStringLiteral("x"))},
        {"low surrogate by character reference", hostileXml("<string>x&#xDC00;</string>"), "",
         PlistValue::string(QStringLiteral("x") + QChar(0xDC00))},
        {"surrogate pair by character references", hostileXml("<string>&#xD83D;&#xDE00;</string>"), "",
         PlistValue::string(QString::fromUtf8("\xF0\x9F\x98\x80"))},
        {"non-ASCII bytes in an ASCII string", hostileStringPlist(0x50, 3, "a\xE9z"), "",
         PlistValue::string(QStringLiteral("a") + replacement + QStringLiteral("z"))},
        // Unpaired surrogates are kept as they are, so that texts differing there stay different.
        {"lone high surrogate", hostileStringPlist(0x60, 2, QByteArray("\xD8\x00\x00\x41", 4)), "",
         PlistValue::string(QChar(0xD800) + QStringLiteral("A"))},
        {"lone low surrogate", hostileStringPlist(0x60, 2, QByteArray("\xDC\x00\x00\x41", 4)), "",
         PlistValue::string(QChar(0xDC00) + QStringLiteral("A"))},
        {"surrogates reversed", hostileStringPlist(0x60, 2, QByteArray("\xDC\x00\xD8\x00", 4)), "",
         PlistValue::string(QString(QChar(0xDC00)) + QChar(0xD800))},
        {"surrogate pair", hostileStringPlist(0x60, 2, QByteArray("\xD8\x3D\xDE\x00", 4)), "",
         PlistValue::string(QString::fromUtf8("\xF0\x9F\x98\x80"))},
        {"entities by their first letters", hostileXml("<string>&ltx;&amp;&#65;&#x42;&#x1F600;&quot;&apos;&gt;</string>"), "",
         PlistValue::string(QString::fromUtf8("<&AB\xF0\x9F\x98\x80\"'>"))},
        {"ampersand ending the text", hostileXml("<string>a&</string>"), "", PlistValue::string(QStringLiteral("a&"))},
        {"ampersand without semicolon", hostileXml("<string>a & b</string>"), "The XML property list could not be read."},
        {"sections and comments in a string", hostileXml("<string> a<!-- x -->b<![CDATA[&lt;]]>&lt; </string>"), "",
         PlistValue::string(QStringLiteral(" ab&lt;< "))},
        {"base64 in odd groups", hostileXml("<data>QUJD RA== QQ\n\tQUI=</data>"), "", PlistValue::data(QByteArray("ABCDA\x04\x14", 7))},
        {"date with a short year and a leap second", hostileXml("<date>7-02-30T23:59:60Z</date>"), "",
         PlistValue::date(QDateTime(QDate(7, 3, 3), QTime(0, 0), Qt::UTC))},
        {"data running into the offset table", [] {
             // The marker promises 4 bytes of data but only 2 follow. The object starts at byte 8,
             // so its data would span bytes 9 to 12, while the offset table begins at byte 11.
             HostileBinary plist{{QByteArray("\x44" "ab", 3)}};
             // Four-byte offsets make the one-entry table cover bytes 11 to 14, so the two missing
             // bytes fall inside the table and not in the trailer.
             plist.offsetSize = 4;
             return plist.bytes();
         }(),
         "The binary property list could not be read."},
        // Refused by the reader this program used before, which could not hold an empty UTF-16 text.
        {"empty UTF-16 string", hostileStringPlist(0x60, 0, QByteArray()), "", PlistValue::string(QString())},
        {"valid binary", validBinary, "", hostileArray({PlistValue::string(QStringLiteral("ab")), [] {
                                                           PlistDictionary d;
                                                           d.insert(QStringLiteral("k"), PlistValue::integer(7));
                                                           return PlistValue(d);
                                                       }()})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const PlistValue value = plistFromData(c.bytes, nullptr, &error);
        EXPECT_EQ(error.toStdString(), std::string(c.message));
        // A row with a message must give no value, and a row without one must give some value; a
        // partly read tree beside an error fails here.
        EXPECT_EQ(value.isNone(), *c.message != '\0');
        if (c.value) {
            // Both forms are printed because a value of another kind answers empty: the text shows
            // for string rows, the hex for data rows.
            EXPECT_TRUE(value == *c.value) << value.toString().toStdString() << value.toData().toHex().toStdString();
        }
    }
}

// One megabyte of data referred to a hundred times is a small file that would read as a hundred
// megabytes: the tree may take only a fixed multiple of the text's size, plus a constant.
TEST(PlistHostileInput, SharingBeyondTheMemoryBudgetFails)
{
    // The two counts lie on either side of the budget: 8 references stand for about 8 megabytes
    // from a file of one megabyte and must read, 100 must be refused.
    for (int references : {8, 100}) {
        SCOPED_TRACE(references);
        HostileBinary plist;
        plist.refSize = 2;
        plist.offsetSize = 4;
        // Each entry refers to object 1, the one block of data.
        std::vector<std::uint64_t> refs(std::size_t(references), 1);
        plist.objects.push_back(HostileBinary::array(refs, 2));
        // 0x4F marks data whose length follows, and 0x12 a 4-byte integer, here 1,048,576.
        plist.objects.push_back(QByteArray("\x4F\x12", 2) + HostileBinary::bigEndian(1 << 20, 4) + QByteArray(1 << 20, 'x'));
        QString error;
        const PlistValue value = plistFromData(plist.bytes(), nullptr, &error);
        if (references == 8) {
            EXPECT_EQ(value.toArray().count(), 8) << error.toStdString();
        } else {
            EXPECT_TRUE(value.isNone());
            EXPECT_EQ(error.toStdString(), "The property list would take more memory than a file of its size can need.");
        }
    }
}
