/*
 * Checks that property lists survive being written and read back in the XML and the binary form,
 * and that unfit values and malformed input give an error text instead of a result. The tests work
 * through plistToData and plistFromData, which answer a failure with empty bytes or a none value
 * and put the reason in an error string. Tables of named cases share one loop, and SCOPED_TRACE
 * names the row that failed. Malformed binary lists are put together object by object with a
 * builder whose trailer fields can be set to wrong values. Where xmllint is used, the checks of
 * our own reader come first, as the test is skipped from that point when the program is not
 * installed.
 */
#include "platform/PropertyList.h"
#include "support/TestData.h"

#include "support/BinaryPlistBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

using namespace velloran;

namespace {

QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    // Fixed to UTC, so the expected dates do not depend on the time zone of the machine.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

// Reals compare with ==, which no NaN passes; the round trips want "the same number".
bool sameValue(const PlistValue &a, const PlistValue &b)
{
    // This covers a NaN that is the whole value. One inside an array or a dictionary would still
    // go to == below and compare unequal.
    if (a.type() == PlistValue::Type::Real && b.type() == PlistValue::Type::Real && std::isnan(a.toReal()))
        return std::isnan(b.toReal());
    return a == b;
}

PlistValue roundTrip(const PlistValue &value, PlistFormat format, QString *error)
{
    const QByteArray bytes = plistToData(value, format, error);
    if (bytes.isEmpty())
        return {};
    // Preset to the form that was not written, so the check below passes only when the reader has
    // really set it.
    PlistFormat read = format == PlistFormat::Xml ? PlistFormat::Binary : PlistFormat::Xml;
    PlistValue back = plistFromData(bytes, &read, error);
    EXPECT_EQ(read, format);
    return back;
}

PlistDictionary sampleDocument()
{
    PlistDictionary style;
    style.insert(QStringLiteral("LineWidth"), PlistValue::string(QStringLiteral("1.5")));
    PlistArray points;
    // Gives the texts {0, 0}, {1, -1} and {2, -2}.
    for (int i = 0; i < 3; ++i)
        points.append(PlistValue::string(QStringLiteral("{%1, %2}").arg(i).arg(-i)));
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVRect")));
    graphic.insert(QStringLiteral("Style"), style);
    graphic.insert(QStringLiteral("Points"), points);
    graphic.insert(QStringLiteral("Tag"), PlistValue::integer(-42));
    graphic.insert(QStringLiteral("Opacity"), PlistValue::real(0.25));
    graphic.insert(QStringLiteral("Locked"), PlistValue::boolean(true));
    graphic.insert(QStringLiteral("Created"), PlistValue::date(utc(2019, 5, 4, 3, 2, 1)));
    // The length is passed because the data starts with a zero byte, at which a plain C string
    // would end.
    graphic.insert(QStringLiteral("Thumbnail"), PlistValue::data(QByteArray("\x00\x01\xFEzz", 5)));
    PlistArray graphics;
    graphics.append(graphic);
    // The same graphic a second time, so the binary form has equal containers as well as equal
    // strings to deal with.
    graphics.append(graphic);
    PlistDictionary document;
    document.insert(QStringLiteral("Graphics"), graphics);
    // One name that holds a non-ASCII letter, markup characters and a character outside the 16-bit
    // range, which takes a surrogate pair in a QString.
    document.insert(QStringLiteral("Name"), PlistValue::string(QString::fromUtf8("Pl\xC3\xA4n <1> & \xF0\x9F\x98\x80")));
    return document;
}

// Short texts are shared within a read through a table far smaller than this: texts of every
// length to past the shared limit, ASCII and not, each twice and apart, as values and keys.
PlistValue plistCodecShortTexts()
{
    PlistArray texts;
    PlistDictionary keyed;
    for (int i = 0; i < 3000; ++i) {
        // Half of them alike but for the middle, where a cheap hash does not look.
        const QString filler(i % 17, QChar(i % 5 ? 'x' : 0xE9));
        // Odd numbers give a number followed by the filler twice, even ones a fixed head and tail
        // around the number and the filler. So 5 gives 39595 and ten accented letters, and 6 gives
        // HEADHEAD6, six x and TAILTAIL, 23 characters long.
        QString text = i % 2 ? QString::number(i * 7919) + filler + filler
                             : QStringLiteral("HEADHEAD") + QString::number(i) + filler + QStringLiteral("TAILTAIL");
        texts.append(PlistValue::string(text));
        // The values are cut to 0 to 33 characters, so many short beginnings such as HEADHEAD
        // recur under different keys.
        keyed.insert(text, PlistValue::string(text.left(i % 34)));
    }
    for (int i = 0; i < 3000; ++i)
        texts.append(texts.at(i * 1777 % 3000));
    PlistDictionary document;
    document.insert(QStringLiteral("texts"), texts);
    document.insert(QStringLiteral("keyed"), keyed);
    return document;
}

} // namespace

TEST(PlistCodec, EveryKindRoundTripsInBothForms)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        PlistValue value;
        std::optional<PlistValue> xmlValue = std::nullopt; // where the XML form keeps less than the value
    };
    // The integer rows lie at or next to the limits of the stored widths, where a wrong width or a
    // lost sign would change the number. The date rows reach from year 1 to year 9999, on both
    // sides of 2001, from which the binary form counts its seconds.
    const Case cases[] = {
        {"empty dictionary", PlistDictionary()},
        {"empty array", PlistArray()},
        {"empty string", PlistValue::string(QString())},
        {"empty data", PlistValue::data(QByteArray())},
        {"non-ASCII string", PlistValue::string(QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80 \xE4\xB8\xAD"))},
        {"markup characters", PlistValue::string(QStringLiteral("<a href=\"x\">&amp;</a> ' ]]>"))},
        {"control characters", PlistValue::string(QStringLiteral("tab\there\nline\x01\r"))},
        {"all byte values", PlistValue::data([] {
             // Built byte by byte, as the data includes zero and the values above 127.
             QByteArray bytes;
             for (int i = 0; i < 256; ++i)
                 bytes += char(i);
             return bytes;
         }())},
        {"zero", PlistValue::integer(0)},
        {"minus one", PlistValue::integer(-1)},
        {"one-byte boundary", PlistValue::integer(255)},
        {"below a byte", PlistValue::integer(-129)},
        {"32-bit minimum", PlistValue::integer(std::numeric_limits<std::int32_t>::min())},
        {"64-bit maximum", PlistValue::integer(std::numeric_limits<std::int64_t>::max())},
        {"64-bit minimum", PlistValue::integer(std::numeric_limits<std::int64_t>::min())},
        {"tenth", PlistValue::real(0.1)},
        {"third", PlistValue::real(1.0 / 3.0)},
        {"negative real", PlistValue::real(-2.5e-7)},
        {"huge real", PlistValue::real(1.7976931348623157e308)},
        {"denormal", PlistValue::real(5e-324)},
        {"whole real", PlistValue::real(2.0)},
        {"infinity", PlistValue::real(infinity)},
        {"minus infinity", PlistValue::real(-infinity)},
        {"not a number", PlistValue::real(nan)},
        {"true", PlistValue::boolean(true)},
        {"false", PlistValue::boolean(false)},
        {"reference date", PlistValue::date(utc(2001, 1, 1))},
        {"epoch", PlistValue::date(utc(1970, 1, 1))},
        {"half a second before 2001", PlistValue::date(utc(2000, 12, 31, 23, 59, 59, 500)), PlistValue::date(utc(2000, 12, 31, 23, 59, 59))},
        {"milliseconds after 2001", PlistValue::date(utc(2023, 3, 8, 20, 26, 40, 123)), PlistValue::date(utc(2023, 3, 8, 20, 26, 40))},
        {"before 1933", PlistValue::date(utc(1900, 6, 15, 12, 0, 0, 250)), PlistValue::date(utc(1900, 6, 15, 12))},
        {"after 2068", PlistValue::date(utc(4001, 1, 1))},
        {"year one", PlistValue::date(utc(1, 1, 1))},
        {"last second", PlistValue::date(utc(9999, 12, 31, 23, 59, 59))},
        {"nested document", sampleDocument()},
        {"short texts that share slots and lose them", plistCodecShortTexts()},
    };
    for (const Case &c : cases) {
        for (PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
            SCOPED_TRACE(std::string(c.name) + (format == PlistFormat::Xml ? " in XML" : " in binary"));
            QString error;
            const PlistValue back = roundTrip(c.value, format, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            // XML dates hold whole seconds, and the fraction is dropped toward the earlier second.
            // Half a second before 2001 therefore comes back as 23:59:59; cutting the offset from
            // 2001 toward zero would have given midnight of the new year.
            const PlistValue &expected = format == PlistFormat::Xml && c.xmlValue ? *c.xmlValue : c.value;
            EXPECT_TRUE(sameValue(back, expected));
        }
    }
}

TEST(PlistCodec, XmlHasTheStandardHeaderAndSortedKeys)
{
    PlistDictionary dictionary;
    // Inserted out of order on purpose, so the order in the output has to come from sorting.
    dictionary.insert(QStringLiteral("b"), PlistValue::string(QStringLiteral("2")));
    dictionary.insert(QStringLiteral("B"), PlistValue::string(QStringLiteral("1")));
    dictionary.insert(QStringLiteral("a"), PlistValue::string(QStringLiteral("3")));
    const QByteArray xml = plistToData(dictionary, PlistFormat::Xml);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                               "<plist version=\"1.0\">\n"))
        << xml.toStdString();
    const auto at = [&](const char *key) { return xml.indexOf(QByteArray("<key>") + key + "</key>"); };
    // Keys sort by character code without folding case: B is 0x42, a is 0x61 and b is 0x62, so the
    // capital comes first although its small letter comes last.
    EXPECT_LT(at("B"), at("a"));
    EXPECT_LT(at("a"), at("b"));
}

// Equal values are stored once; references and offsets widen as the object count and the file
// grow past one and two bytes.
// Every character a string may hold comes out as text every XML reader takes: ours, and xmllint.
// Whatever a string holds comes back as itself: a carriage return as a reference, and what XML
// cannot hold (the C0 controls but tab and line feed, U+FFFE, U+FFFF, unpaired surrogates) as
// references to private-use characters that our reader takes back.
TEST(PlistCodec, XmlHoldsOnlyCharactersXmlAllows)
{
    QString every;
    // Starts at 1 because a NUL is refused by the writer and has a case of its own among the
    // unwritable values.
    for (char16_t c = 1; c < 0x80; ++c)
        every += QChar(c);
    // The lone surrogate is followed by plain letters, so it cannot be taken for half of a pair,
    // unlike the character just before it, which is a proper pair.
    every += QStringLiteral("\u00e9\u0085\ufffe\uffff\U0001F600") + QChar(0xD800) + QStringLiteral("end");
    const QString expected = every;
    PlistDictionary dictionary;
    // In a key and in a value alike.
    dictionary.insert(every, PlistValue::string(every));
    const QByteArray xml = plistToData(PlistValue(dictionary), PlistFormat::Xml);
    ASSERT_FALSE(xml.isEmpty());
    const PlistValue back = plistFromData(xml);
    ASSERT_TRUE(back.isDictionary());
    // One entry is expected, and it is looked up by the full original text, so a change to a
    // single character of the key fails here too.
    ASSERT_EQ(back.toDictionary().count(), 1);
    EXPECT_EQ(back.toDictionary().value(expected).toString(), expected);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("controls.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    // Closed before the other program starts, so that buffered bytes have reached the file it
    // reads.
    file.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    if (!xmllint.waitForStarted())
        GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
    ASSERT_TRUE(xmllint.waitForFinished());
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

// Keys that differ only in a character XML cannot hold stay distinct, in their order, and a
// re-read writes the same bytes again (the merge the property-list fuzz target found).
TEST(PlistCodec, KeysDifferingOnlyInAnUnheldCharacterStayDistinct)
{
    PlistDictionary dictionary;
    const QStringList keys = {QStringLiteral("a") + QChar(0x10), QStringLiteral("ab"), QStringLiteral("a") + QChar(0x1F),
                              QStringLiteral("a") + QChar(0xFFFE), QStringLiteral("a") + QChar(0xFFFF)};
    // The value is the position in the list, so two keys that were merged or swapped show up as a
    // wrong number.
    for (int i = 0; i < keys.size(); ++i)
        dictionary.insert(keys[i], PlistValue::integer(i));
    const QByteArray xml = plistToData(PlistValue(dictionary), PlistFormat::Xml);
    const PlistValue back = plistFromData(xml);
    ASSERT_TRUE(back.isDictionary());
    EXPECT_EQ(back.toDictionary().count(), keys.size());
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(back.toDictionary().value(keys[i]).toInteger(), i) << i;
    EXPECT_EQ(plistToData(back, PlistFormat::Xml), xml);
    // A reference to another character of that private-use block is just that character.
    const PlistValue other = plistFromData(QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><string>&#x10E041;</string></plist>"));
    EXPECT_EQ(other.toString(), QString::fromUcs4(U"\U0010E041"));
}

// Keys from a binary list that differ only in an unpaired surrogate stay distinct through the
// XML form, in the same order, and writing what was read back gives the same bytes.
TEST(PlistCodec, UnpairedSurrogatesSurviveTheXmlForm)
{
    using B = test::BinaryPlist;
    const auto utf16 = [](const std::u16string &units) {
        // The upper half 6 of this byte marks a string of 16-bit units and the lower half holds
        // their number, which works for up to 14 units; these keys have three at most. X, 0xD800,
        // Y becomes 63 00 58 D8 00 00 59.
        QByteArray out(1, char(0x60 | units.size()));
        for (char16_t unit : units)
            out += B::bigEndian(unit, 2);
        return out;
    };
    // Strings, not initializer lists: a list's elements live only as long as the expression that
    // made it.
    const std::vector<std::u16string> keys = {
        {u'X', 0xD800, u'Y'}, {u'X', 0xD801, u'Y'}, {u'X', 0xDC00}, {u'X', 0xE000}, {u'X', 0xD83D, 0xDE00}, {0xDBFF, 0xD800, u'Z'}};
    B plist;
    // The marker is 0xD6, a dictionary of six entries. In the binary form the references to its
    // keys come first and those to its values after them.
    plist.objects.push_back(QByteArray(1, char(0xD0 | keys.size())));
    // Object 0 is the dictionary itself, so the keys are objects 1 to 6 and the values objects 7
    // to 12. The two loops that append objects further down have to keep to this order.
    for (std::size_t i = 0; i < keys.size(); ++i)
        plist.objects[0] += char(1 + i);
    for (std::size_t i = 0; i < keys.size(); ++i)
        plist.objects[0] += char(1 + keys.size() + i);
    for (const auto &key : keys)
        plist.objects.push_back(utf16(key));
    // 0x10 marks an integer stored in one byte, so the value of a key is its position in the list.
    for (std::size_t i = 0; i < keys.size(); ++i)
        plist.objects.push_back(QByteArray(1, char(0x10)) + char(i));

    QString error;
    const PlistValue tree = plistFromData(plist.bytes(), nullptr, &error);
    ASSERT_TRUE(tree.isDictionary()) << error.toStdString();
    const PlistDictionary &read = tree.toDictionary();
    ASSERT_EQ(read.count(), Index(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto &key = keys[i];
        // Takes the 16-bit units as they stand. Going through an encoding such as UTF-8 would
        // replace the unpaired surrogates and the lookup would miss.
        const QString text(reinterpret_cast<const QChar *>(std::data(key)), qsizetype(key.size()));
        EXPECT_EQ(read.value(text), PlistValue::integer(std::int64_t(i))) << i;
    }

    const QByteArray xml = plistToData(tree, PlistFormat::Xml, &error);
    ASSERT_FALSE(xml.isEmpty()) << error.toStdString();
    // An unpaired surrogate is written as the character 0x100000 above it, so 0xD800 becomes
    // 0x10D800. In the third key two high surrogates stand side by side and do not form a pair, so
    // both are written this way.
    EXPECT_TRUE(xml.contains("<key>X&#x10D800;Y</key>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<key>X&#x10D801;Y</key>"));
    EXPECT_TRUE(xml.contains("<key>&#x10DBFF;&#x10D800;Z</key>"));
    EXPECT_TRUE(xml.contains("<key>X\xF0\x9F\x98\x80</key>")) << "a pair is one character";
    const PlistValue again = plistFromData(xml, nullptr, &error);
    ASSERT_TRUE(again.isDictionary()) << error.toStdString();
    EXPECT_EQ(again, tree);
    // The keys are gathered in iteration order, which is compared directly and not left to the
    // comparison of the trees.
    QStringList readKeys;
    QStringList againKeys;
    for (const auto &[key, value] : read)
        readKeys += key;
    for (const auto &[key, value] : again.toDictionary())
        againKeys += key;
    EXPECT_EQ(againKeys, readKeys);
    EXPECT_EQ(plistToData(again, PlistFormat::Xml), xml);
    EXPECT_EQ(plistFromData(plistToData(again, PlistFormat::Binary)), tree);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("surrogates.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    if (!xmllint.waitForStarted())
        GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
    ASSERT_TRUE(xmllint.waitForFinished());
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

TEST(PlistCodec, BinarySharesEqualValuesAndWidensReferences)
{
    PlistArray repeated;
    for (int i = 0; i < 1000; ++i)
        repeated.append(PlistValue::string(QString(100, QLatin1Char('x'))));
    const QByteArray small = plistToData(repeated, PlistFormat::Binary);
    // The string is stored once, in little more than 100 bytes, and the array adds a thousand
    // references. Even at two bytes each the file stays below the limit.
    EXPECT_LT(small.size(), 2500); // a hundred thousand bytes without sharing
    EXPECT_EQ(plistFromData(small), PlistValue(repeated));

    // 300 entries make 601 objects, a dictionary with its distinct keys and values, which is more
    // than one byte can number. 70000 entries make 140,001 and pass two bytes as well.
    for (int count : {300, 70000}) {
        SCOPED_TRACE(count);
        PlistDictionary many;
        // Widened before multiplying, as the largest product is about 7 billion and does not fit
        // in 32 bits. The subtraction makes the first fifty values negative: number 49 gives
        // -99853 and number 50 gives 150.
        for (int i = 0; i < count; ++i)
            many.insert(QStringLiteral("k%1").arg(i, 5, 10, QLatin1Char('0')), PlistValue::integer(std::int64_t(i) * 100003 - 5000000));
        QString error;
        EXPECT_EQ(plistFromData(plistToData(many, PlistFormat::Binary), nullptr, &error), PlistValue(many)) << error.toStdString();
    }
}

TEST(PlistCodec, ReadingSortsKeysAndKeepsTheLastOfEqualKeys)
{
    // Besides the unsorted and repeated keys, this text has a comment, a CDATA section and no
    // DOCTYPE, none of which may stop the reader.
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<!-- written by hand -->\n<plist version=\"1.0\"><dict>"
                           "<key>zeta</key><string>1</string><key>alpha</key><string>first</string>"
                           "<key>mid</key><string><![CDATA[a<b]]></string><key>alpha</key><string>second</string>"
                           "</dict></plist>\n";
    QString error;
    const PlistValue value = plistFromData(xml, nullptr, &error);
    ASSERT_TRUE(value.isDictionary()) << error.toStdString();
    const PlistDictionary &dictionary = value.toDictionary();
    // Four pairs give three entries. The two alpha keys tie when sorted, so their order in the
    // file has to be kept for the second value to win.
    ASSERT_EQ(dictionary.count(), 3);
    EXPECT_EQ(dictionary.entries()[0].first, QStringLiteral("alpha"));
    EXPECT_EQ(dictionary.entries()[2].first, QStringLiteral("zeta"));
    EXPECT_EQ(dictionary.value(u"alpha").toString(), QStringLiteral("second"));
    EXPECT_EQ(dictionary.value(u"mid").toString(), QStringLiteral("a<b"));
}

TEST(PlistCodec, RealsIgnoreTheProcessLocale)
{
    // With a null pointer the call asks for the locale and does not change it. The name is copied
    // because a later setlocale call may overwrite the text it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    PlistArray reals;
    // German text uses a comma as the decimal mark, so number functions that follow the locale
    // would write 0,5 and stop reading 2.75 at the point.
    for (double number : {0.5, -1234.125, 1.0 / 3.0, 1e-9})
        reals.append(PlistValue::real(number));
    const QByteArray xml = plistToData(reals, PlistFormat::Xml);
    QString error;
    const PlistValue back = plistFromData(xml, nullptr, &error);
    const PlistValue fromText = plistFromData("<plist><real>2.75</real></plist>");
    // Put back before the checks, so a failure does not leave the German locale in place for the
    // tests that follow.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(xml.contains("<real>0.5</real>")) << xml.toStdString();
    EXPECT_EQ(back, PlistValue(reals)) << error.toStdString();
    EXPECT_EQ(fromText.toReal(), 2.75);
}

TEST(PlistCodec, UnwritableValuesGiveAnError)
{
    PlistArray deep;
    // 600 arrays around the innermost one go well past the 512 levels allowed.
    for (int i = 0; i < 600; ++i) {
        PlistArray outer;
        outer.append(deep);
        deep = outer;
    }
    PlistDictionary withNone;
    withNone.insert(QStringLiteral("x"), PlistValue());
    // The message column holds a piece of the expected text, enough to tell that the value was
    // refused for the right reason and not for another one.
    const struct {
        const char *name;
        PlistValue value;
        const char *message;
    } cases[] = {
        {"none", PlistValue(), "none"},
        {"none inside", withNone, "none"},
        {"NUL in a string", PlistValue::string(QStringLiteral("a%1b").arg(QChar(0))), "NUL"},
        {"NUL in a key", [] {
             PlistDictionary d;
             d.insert(QString(QChar(0)), PlistValue::integer(1));
             return PlistValue(d);
         }(),
            "NUL"},
        {"invalid date", PlistValue::date(QDateTime()), "invalid date"},
        {"year 10000", PlistValue::date(utc(10000, 1, 1)), "0 to 9999"},
        {"too deep", deep, "deeper"},
    };
    for (const auto &c : cases) {
        // Both forms have to refuse the same values, even where one could hold them: a binary date
        // is a number of seconds and has no limit at year 9999, while the XML form writes four
        // digits.
        for (PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
            SCOPED_TRACE(c.name);
            QString error;
            EXPECT_TRUE(plistToData(c.value, format, &error).isEmpty());
            EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        }
    }
}

TEST(PlistCodec, MalformedXmlGivesAnErrorWithItsLine)
{
    std::string nested = "<plist>";
    // The arrays are left open, so the depth limit has to be reported before the early end of the
    // text is. A reader that went on calling itself for each level would use up the stack.
    for (int i = 0; i < 100000; ++i)
        nested += "<array>";
    // The rows go from missing content through broken structure to bad scalars. The number in the
    // out-of-range row is one more than the largest signed 64-bit integer.
    const struct {
        const char *name;
        std::string text;
        const char *message;
    } cases[] = {
        {"empty", "", "no value"},
        {"blank", " \n\t", "no value"},
        {"plain text", "hello", "text where an element belongs"},
        {"HTML", "<html><body/></html>", "unknown element <html>"},
        {"empty plist", "<plist></plist>", "no value"},
        {"truncated", "<plist><dict><key>a</key><string>b</string>", "ends before"},
        {"truncated tag", "<plist><dict><key>a</k", "ends inside"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>", "key without a value"},
        {"value without key", "<plist><dict><string>a</string></dict></plist>", "without a key"},
        {"key in array", "<plist><array><key>a</key></array></plist>", "key outside"},
        {"unclosed string", "<plist><array><string>x</array></plist>", "markup inside <string>"},
        {"mismatched close", "<plist><array></dict></plist>", "</dict> where </array>"},
        {"two values", "<plist><true/><false/></plist>", "more than one"},
        {"trailing text", "<plist><true/></plist>junk", "text where"},
        {"letters in integer", "<plist><integer>abc</integer></plist>", "integer"},
        {"octal-looking integer", "<plist><integer>010</integer></plist>", "integer"},
        {"integer beyond 64 bits", "<plist><integer>9223372036854775808</integer></plist>", "out of range"},
        {"empty integer", "<plist><integer/></plist>", "integer"},
        {"comma in real", "<plist><real>1,5</real></plist>", "real"},
        {"hexadecimal real", "<plist><real>0x1p3</real></plist>", "real"},
        {"garbage date", "<plist><date>yesterday</date></plist>", "date"},
        {"month 13", "<plist><date>2001-13-01T00:00:00Z</date></plist>", "date"},
        {"bad base64", "<plist><data>!!!!</data></plist>", "base64"},
        {"text in true", "<plist><true>no</true></plist>", "text inside"},
        {"undefined entity", "<plist><string>&nope;</string></plist>", "could not be read"},
        {"deep nesting", nested, "deeper than 512"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        PlistFormat format = PlistFormat::Binary;
        const PlistValue value = plistFromData(QByteArray::fromStdString(c.text), &format, &error);
        EXPECT_TRUE(value.isNone());
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        EXPECT_EQ(format, PlistFormat::Binary); // untouched on failure
    }
    QString error;
    // The missing value is noticed at the closing dict tag, which stands on the fourth line, and
    // not at the key on the third.
    EXPECT_TRUE(plistFromData("<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>", nullptr, &error).isNone());
    EXPECT_TRUE(error.contains(QLatin1String("line 4"))) << error.toStdString();
}

TEST(PlistCodec, MalformedBinaryGivesAnError)
{
    using B = test::BinaryPlist;
    B deep;
    // Array i holds a reference to object i + 1, and the empty array added after the loop ends the
    // chain.
    for (std::uint64_t i = 0; i < 100000; ++i)
        deep.objects.push_back(B::array({i + 1}, 4));
    deep.objects.push_back(B::array({}, 4));
    // Four bytes are needed in both places: 100,001 objects are too many for two-byte references,
    // and at five bytes an array the offsets pass 65,535 too.
    deep.refSize = 4;
    deep.offsetSize = 4;
    // Thirty arrays that each hold the next one twice: a billion strings once expanded.
    B laughs;
    // The references go forward only and the depth is about thirty, so neither the check for
    // cycles nor the depth limit stops this. The size once expanded has to be limited by itself.
    for (std::uint64_t i = 0; i < 30; ++i)
        laughs.objects.push_back(B::array({i + 1, i + 1}));
    laughs.objects.push_back(QByteArray("\x51x", 2));
    // The lower half F of the marker says that the count follows as an integer object, and 0x13
    // announces one of eight bytes. The claimed count has to be compared with the file before
    // memory is reserved for it.
    B bigCount{{QByteArray("\xAF\x13", 2) + B::bigEndian(0x7FFFFFFF, 8)}};
    // This length is the largest signed 64-bit number, so adding it to a position in the file
    // would overflow. The reader has to notice it without forming that sum.
    B bigString{{QByteArray("\x5F\x13", 2) + B::bigEndian(0x7FFFFFFFFFFFFFFF, 8)}};
    B manyObjects{{QByteArray("\x09", 1)}};
    // The trailer claims 2^62 objects where the file holds a single one, the value true.
    manyObjects.objectCount = std::uint64_t(1) << 62;
    B badTop{{QByteArray("\x09", 1)}};
    badTop.top = 3;
    B badRefSize{{QByteArray("\x09", 1)}};
    badRefSize.refSize = 0;
    // The only element of object 0 is object 0. The next list refers to object 5 in a table with
    // one entry.
    B cycle{{B::array({0})}};
    B missingObject{{B::array({5})}};
    // One entry whose key is object 1 and whose value is object 2. Object 1 is the integer 5,
    // where a string is required.
    B intKey{{QByteArray("\xD1\x01\x02", 3), QByteArray("\x10\x05", 2), QByteArray("\x51v", 2)}};
    B uid{{QByteArray("\x80\x05", 2)}};
    // 0x14 marks a sixteen-byte integer, given here as two halves with the high one first: 2^64 +
    // 5, which does not fit in 64 bits.
    B wideInteger{{QByteArray("\x14", 1) + B::bigEndian(1, 8) + B::bigEndian(5, 8)}};
    B nullObject{{QByteArray("\x00", 1)}};

    const struct {
        const char *name;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"header only", "bplist00", "too short"},
        {"other version", QByteArray("bplist01") + QByteArray(40, '\0'), "bplist00"},
        {"deep nesting", deep.bytes(), "deeper than 512"},
        {"shared containers", laughs.bytes(), "expand"},
        {"huge array count", bigCount.bytes(), "more than the file holds"},
        {"huge string length", bigString.bytes(), "runs past"},
        {"huge object count", manyObjects.bytes(), "more objects"},
        {"missing top object", badTop.bytes(), "top object"},
        {"zero reference size", badRefSize.bytes(), "sizes"},
        {"array holding itself", cycle.bytes(), "contains itself"},
        {"reference past the table", missingObject.bytes(), "reference to object 5"},
        {"integer key", intKey.bytes(), "key that is not a string"},
        {"UID", uid.bytes(), "UID"},
        {"integer beyond 64 bits", wideInteger.bytes(), "64-bit"},
        {"null object", nullObject.bytes(), "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_TRUE(plistFromData(c.bytes, nullptr, &error).isNone());
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
    }

    // Sixteen-byte integers that do fit, as other writers store large and negative numbers.
    B wideSmall{{QByteArray("\x14", 1) + B::bigEndian(0, 8) + B::bigEndian(5, 8)}};
    // The two halves together are -2 in two's complement. The high half merely repeats the sign of
    // the low one, so the number does fit in 64 bits.
    B wideNegative{{QByteArray("\x14", 1) + B::bigEndian(~std::uint64_t(0), 8) + B::bigEndian(~std::uint64_t(0) - 1, 8)}};
    EXPECT_EQ(plistFromData(wideSmall.bytes()), PlistValue::integer(5));
    EXPECT_EQ(plistFromData(wideNegative.bytes()), PlistValue::integer(-2));
}

// Every prefix of a valid file and a few thousand seeded corruptions: each read answers a value
// or an error, never a crash or a hang, and whatever it answers can be written again.
TEST(PlistCodec, TruncatedAndCorruptedInputNeverCrashes)
{
    const PlistValue document = sampleDocument();
    for (PlistFormat format : {PlistFormat::Binary, PlistFormat::Xml}) {
        SCOPED_TRACE(format == PlistFormat::Xml ? "XML" : "binary");
        const QByteArray valid = plistToData(document, format);
        ASSERT_FALSE(valid.isEmpty());
        // The 8 is the length of the closing tag. What follows that tag is only white space, so a
        // longer prefix would already be a complete list and could not be expected to fail.
        const qsizetype complete = format == PlistFormat::Xml ? valid.lastIndexOf("</plist>") + 8 : valid.size();
        // Runs from the empty input to one byte short of a complete list.
        for (qsizetype length = 0; length < complete; ++length) {
            QString error;
            const PlistValue value = plistFromData(valid.left(length), nullptr, &error);
            EXPECT_TRUE(value.isNone()) << "prefix of " << length;
            EXPECT_FALSE(error.isEmpty()) << "prefix of " << length;
        }

        // Fixed seeds, one for each form, repeat the same corruptions on every run, so a round
        // number in a failure message is enough to find the input again.
        std::mt19937 random(format == PlistFormat::Xml ? 7 : 11);
        for (int round = 0; round < 3000; ++round) {
            QByteArray corrupt = valid;
            // One to three bytes are replaced. A new byte may equal the old one or land on
            // harmless text, so a round may well give a value and no error.
            const int flips = 1 + int(random() % 3);
            for (int i = 0; i < flips; ++i)
                corrupt[qsizetype(random() % std::uint32_t(corrupt.size()))] = char(random() & 0xFF);
            QString error;
            const PlistValue value = plistFromData(corrupt, nullptr, &error);
            // A none value and an error message go together: one without the other would leave a
            // caller unable to tell what happened.
            EXPECT_EQ(value.isNone(), !error.isEmpty()) << "round " << round;
            if (!value.isNone()) {
                QString writeError;
                // What the reader accepts the writer has to accept too, so the reader must turn
                // down damage that yields, say, a NUL in a string or a year past 9999.
                EXPECT_FALSE(plistToData(value, format, &writeError).isEmpty()) << "round " << round << ": " << writeError.toStdString();
            }
        }
    }
}

TEST(PlistCodec, KeyedArchiveUidInXmlIsAPlainDictionary)
{
    // The XML form has no UID element: keyed archives write a one-key dictionary there.
    const PlistValue value = plistFromData("<plist><dict><key>CF$UID</key><integer>3</integer></dict></plist>");
    // The reader gives the dictionary no special meaning, whereas a UID object in a binary list is
    // refused, as the malformed cases above show.
    EXPECT_EQ(value.toDictionary().value(u"CF$UID"), PlistValue::integer(3));
}

// The same settings as another program writes them, in XML (keys out of order, CRLF line ends,
// a byte-order mark) and in binary (keys out of order, its own object layout).
TEST(PlistCodec, ReadsFilesWrittenElsewhereAlike)
{
    PlistValue read[2];
    const char *names[2] = {"settings-unsorted.plist", "settings-other-writer.bplist"};
    for (int i = 0; i < 2; ++i) {
        QFile file(test::testDataPath(QLatin1String(names[i])));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << names[i];
        QString error;
        read[i] = plistFromData(file.readAll(), nullptr, &error);
        ASSERT_TRUE(read[i].isDictionary()) << names[i] << ": " << error.toStdString();
    }
    EXPECT_EQ(read[0], read[1]);
    const PlistDictionary &settings = read[0].toDictionary();
    EXPECT_EQ(settings.value(u"Count"), PlistValue::integer(-3));
    EXPECT_EQ(settings.value(u"Scale"), PlistValue::real(0.75));
    EXPECT_EQ(settings.value(u"Saved"), PlistValue::date(utc(1999, 12, 31, 23, 59, 58)));
    // The literal is split before the e because a hexadecimal escape takes in as many hexadecimal
    // digits as follow it, and e is one of them.
    EXPECT_EQ(settings.value(u"Name").toString(), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
    EXPECT_EQ(settings.value(u"Blob").toData(), QByteArray("abcd"));
    EXPECT_EQ(settings.value(u"List").toArray().count(), 3);
    // Blob sorts before the other keys looked up here, though neither file has its keys in order.
    EXPECT_EQ(settings.entries().front().first, QStringLiteral("Blob"));
}

// A byte-order mark at the start of a file says how its text is encoded; at the start of a key or
// a string it is a character of that text (a zero-width no-break space) and is kept.
TEST(PlistCodec, AByteOrderMarkOpensTheFileAndStaysInTheText)
{
    QFile file(test::testDataPath(QStringLiteral("settings-unsorted.plist")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray utf8 = file.readAll();
    // Makes sure that the three bytes cut off below are the mark and not the start of the text.
    ASSERT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    const PlistValue expected = plistFromData(utf8);
    ASSERT_TRUE(expected.isDictionary());
    const QString text = QString::fromUtf8(utf8.sliced(3));
    // The encoder writes no mark of its own by default, so it is put in front by hand, in the byte
    // order of the text that follows.
    const QByteArray littleEndian = QByteArray("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    const QByteArray bigEndian = QByteArray("\xFE\xFF") + QStringEncoder(QStringConverter::Utf16BE).encode(text);
    for (const QByteArray &bytes : {littleEndian, bigEndian}) {
        QString error;
        EXPECT_EQ(plistFromData(bytes, nullptr, &error), expected) << error.toStdString();
    }
    QString error;
    // Dropping one byte leaves an odd number, so the last 16-bit unit is incomplete and has to be
    // an error instead of being passed over.
    EXPECT_TRUE(plistFromData(littleEndian.chopped(1), nullptr, &error).isNone()) << "half a character at the end";
    EXPECT_FALSE(error.isEmpty());

    const QString mark(QChar(0xFEFF));
    // The first mark opens the file and is not content. The one in the key and the two in the
    // string are content.
    const PlistValue read = plistFromData("\xEF\xBB\xBF<plist><dict><key>\xEF\xBB\xBFkey</key>"
                                          "<string>\xEF\xBB\xBF\xEF\xBB\xBFvalue</string></dict></plist>");
    ASSERT_TRUE(read.isDictionary());
    // Two marks in the string have to come back as two, so a reader that strips a single leading
    // mark from a text is caught as well.
    EXPECT_EQ(read.toDictionary().value(mark + QStringLiteral("key")).toString(), mark + mark + QStringLiteral("value"));

    PlistDictionary marked;
    marked.insert(mark + QStringLiteral("a"), PlistValue::string(mark));
    PlistArray texts;
    // A longer text goes along with the short ones, since short texts are shared within a read and
    // may take another path through the reader.
    texts.append(PlistValue::string(mark + QStringLiteral("long text of more than a few characters")));
    marked.insert(QStringLiteral("b"), PlistValue(texts));
    for (const PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
        SCOPED_TRACE(format == PlistFormat::Xml ? "XML" : "binary");
        EXPECT_EQ(plistFromData(plistToData(PlistValue(marked), format)), PlistValue(marked));
    }
}
