// The stored property-list forms are a file format: these files were written by the codecs as
// they stood before the readers and writers were rebuilt, and every later writer must produce
// them byte for byte (key order, number texts, indentation, base64 lines, object sharing and the
// trailer), and every later reader must read them back to the same values.
//
// To write the files again after a deliberate change of format, run this test with
// VELLORAN_WRITE_GOLDEN_FILES=1; it then overwrites them in the source tree.
#include "platform/PropertyList.h"
#include "support/RecordingByteSink.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <limits>

using namespace velloran;

namespace {

QDateTime goldenUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

QByteArray goldenBytes(int count, int seed)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += char((i * 37 + seed) & 0xFF);
    return bytes;
}

// Every kind of value, the number texts the XML form writes in its own way, base64 lines at
// several depths (the indentation of data stops growing at eight levels), strings that need
// escaping, ASCII and UTF-16 strings, shared values and references wider than a byte.
PlistValue goldenValue()
{
    PlistArray integers;
    for (std::int64_t n : {std::int64_t(0), std::int64_t(1), std::int64_t(-1), std::int64_t(255), std::int64_t(256), std::int64_t(65535),
                           std::int64_t(65536), std::int64_t(4294967295), std::int64_t(4294967296), std::int64_t(-129),
                           std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()})
        integers.append(PlistValue::integer(n));

    PlistArray reals;
    for (double r : {0.0, -0.0, 1.0, -2.0, 0.1, 0.5, 1.0 / 3.0, 2.5e-7, 1e21, 1e22, 123456789012345680.0, 1.7976931348623157e308,
                     5e-324, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        reals.append(PlistValue::real(r));

    PlistArray dates;
    for (const QDateTime &when : {goldenUtc(2001, 1, 1), goldenUtc(1970, 1, 1), goldenUtc(2000, 12, 31, 23, 59, 59, 500),
                                  goldenUtc(2023, 3, 8, 20, 26, 40, 123), goldenUtc(1900, 6, 15, 12, 0, 0, 250), goldenUtc(4001, 1, 1),
                                  goldenUtc(5, 2, 3, 4, 5, 6), goldenUtc(999, 12, 31), goldenUtc(9999, 12, 31, 23, 59, 59)})
        dates.append(PlistValue::date(when));

    PlistArray strings;
    strings.append(PlistValue::string(QString()));
    strings.append(PlistValue::string(QStringLiteral("<a href=\"x\">&amp;</a> ' ]]> \t\r\n")));
    strings.append(PlistValue::string(QString::fromUtf8("Pl\xC3\xA4n \xE2\x9C\x93 \xF0\x9F\x98\x80 \xE4\xB8\xAD")));
    strings.append(PlistValue::string(QString(40, QLatin1Char('x'))));
    strings.append(PlistValue::string(QStringLiteral("fifteen chars!!")));
    strings.append(PlistValue::string(QStringLiteral("control \x01\x1F")));

    PlistValue deepData = PlistValue::data(goldenBytes(200, 3));
    for (int depth = 0; depth < 10; ++depth) {
        PlistArray wrapper;
        wrapper.append(deepData);
        wrapper.append(PlistValue::data(goldenBytes(depth * 7, depth)));
        deepData = PlistValue(wrapper);
    }

    // More than 255 objects, so that references take two bytes.
    PlistArray many;
    for (int i = 0; i < 300; ++i)
        many.append(PlistValue::string(QStringLiteral("item %1").arg(i % 150)));

    PlistDictionary shared;
    shared.insert(QStringLiteral("LineWidth"), PlistValue::string(QStringLiteral("1.5")));
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVRect")));
    graphic.insert(QStringLiteral("Style"), shared);
    graphic.insert(QStringLiteral("Locked"), PlistValue::boolean(true));
    graphic.insert(QStringLiteral("Hidden"), PlistValue::boolean(false));
    PlistArray graphics;
    graphics.append(graphic);
    graphics.append(graphic);
    graphics.append(PlistDictionary());
    graphics.append(PlistArray());

    PlistDictionary root;
    root.insert(QStringLiteral("Integers"), integers);
    root.insert(QStringLiteral("Reals"), reals);
    root.insert(QStringLiteral("Dates"), dates);
    root.insert(QStringLiteral("Strings"), strings);
    root.insert(QStringLiteral("Data"), deepData);
    root.insert(QStringLiteral("Many"), many);
    root.insert(QStringLiteral("Graphics"), graphics);
    root.insert(QString::fromUtf8("K\xC3\xA9y <&>"), PlistValue::data(QByteArray()));
    root.insert(QStringLiteral("B"), PlistValue::integer(2));
    root.insert(QStringLiteral("a"), PlistValue::integer(3));
    return PlistValue(root);
}

// The values a file reads back as: whole seconds and no minus zero in XML, NaN equal to NaN.
// Every text reads back as it was written, in both forms: the XML form writes what XML cannot hold
// as references that its reader takes back.
bool goldenSame(const PlistValue &read, const PlistValue &written, bool xml)
{
    if (read.type() != written.type())
        return false;
    switch (written.type()) {
    case PlistValue::Type::Dictionary: {
        const auto a = read.toDictionary().entries();
        const auto b = written.toDictionary().entries();
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].first != b[i].first || !goldenSame(a[i].second, b[i].second, xml))
                return false;
        }
        return true;
    }
    case PlistValue::Type::Array: {
        const auto a = read.toArray().values();
        const auto b = written.toArray().values();
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!goldenSame(a[i], b[i], xml))
                return false;
        }
        return true;
    }
    case PlistValue::Type::Real:
        if (std::isnan(written.toReal()))
            return std::isnan(read.toReal());
        // The XML form writes minus zero as "0.0".
        return (xml || std::signbit(read.toReal()) == std::signbit(written.toReal())) && read == written;
    case PlistValue::Type::String:
        return read.toString() == written.toString();
    case PlistValue::Type::Date: {
        if (!xml)
            return read == written;
        const std::int64_t msecs = written.toDate().toMSecsSinceEpoch();
        const std::int64_t floored = (msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000)) * 1000;
        return read.toDate().toMSecsSinceEpoch() == floored;
    }
    default:
        return read == written;
    }
}

QString goldenPath(const char *name)
{
    return (velloran::test::testDataPath(QStringLiteral("golden")) + QLatin1Char('/')) + QLatin1String(name);
}

} // namespace

TEST(PlistGolden, BothFormsWriteAndReadTheStoredFiles)
{
    const PlistValue value = goldenValue();
    const bool rewrite = qEnvironmentVariableIsSet("VELLORAN_WRITE_GOLDEN_FILES");
    for (PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
        const char *name = format == PlistFormat::Xml ? "values.plist" : "values.bplist";
        SCOPED_TRACE(name);
        QString error;
        const QByteArray written = plistToData(value, format, &error);
        ASSERT_FALSE(written.isEmpty()) << error.toStdString();
        QFile file(goldenPath(name));
        if (rewrite) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(written);
            file.close();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        EXPECT_TRUE(written == stored) << "the writer no longer writes " << name << " byte for byte";
        // Streamed in chunks of any size, the bytes are the same.
        for (std::size_t chunk : {std::size_t(1), std::size_t(100)}) {
            test::RecordingByteSink sink(chunk);
            ASSERT_TRUE(plistWrite(value, format, sink, &error)) << error.toStdString();
            EXPECT_TRUE(sink.bytes == stored) << "streamed in chunks of " << chunk;
            EXPECT_GT(sink.writes, 20);
        }

        PlistFormat read = format == PlistFormat::Xml ? PlistFormat::Binary : PlistFormat::Xml;
        const PlistValue back = plistFromData(stored, &read, &error);
        ASSERT_FALSE(back.isNone()) << error.toStdString();
        EXPECT_EQ(read, format);
        EXPECT_TRUE(goldenSame(back, value, format == PlistFormat::Xml));
    }
}

// Files written before the writer kept to the characters XML allows hold raw control characters;
// they still read, every character as it was stored.
TEST(PlistGolden, AnXmlFileWithRawControlCharactersStillReads)
{
    QFile file(goldenPath("values-raw-controls.plist"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const PlistValue back = plistFromData(file.readAll(), nullptr, &error);
    ASSERT_FALSE(back.isNone()) << error.toStdString();
    EXPECT_TRUE(goldenSame(back, goldenValue(), true));
}
