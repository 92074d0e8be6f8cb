/*
 * Checks how named ruler styles are decoded from property list data and kept in a file. The
 * decoding test works on bytes in memory, while the others go through the one path from
 * namedRulerStylesFilePath(), so they remove that file when they finish. Changes are made through
 * one NamedRulerStyles object and checked through a freshly constructed one, which shows that they
 * reached the disk.
 */
#include "model/ruler/NamedRulerStyles.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

QByteArray namedRulerStylesData(const PlistArray &entries)
{
    return plistToData(PlistValue(entries), PlistFormat::Xml);
}

// Builds one stored entry. An empty name leaves the default style's name untouched, which is how
// the tests get an entry that counts as unnamed.
PlistDictionary namedRulerStyleEntry(const QString &name, double height)
{
    CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
    style.setHeightHorizontalRuler(height);
    if (!name.isEmpty())
        style.setNameRulerStyle(name);
    return style.propertyListRepresentation();
}

// Puts raw bytes where the styles are read from. An ASSERT in here leaves this helper but not the
// test that called it.
void writeNamedRulerStylesFile(const QByteArray &data)
{
    const QString path = namedRulerStylesFilePath();
    ASSERT_FALSE(path.isEmpty());
    // QFile::open does not create missing folders, so the folder is made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is closed, and so flushed, when it goes out of scope, before the caller reads it
    // back.
    file.write(data);
}

TEST(NamedRulerStyles, ShortDataAndUnnamedEntriesGiveNothing)
{
    EXPECT_TRUE(namedRulerStylesFromData(QByteArray(20, ' ')).empty());
    // Long enough to be parsed, but its content is not a list of styles.
    EXPECT_TRUE(namedRulerStylesFromData(QByteArray("<plist>not a list at all</plist>")).empty());
    PlistArray entries;
    entries.append(PlistValue(namedRulerStyleEntry(QStringLiteral("Wide"), 30)));
    entries.append(PlistValue(namedRulerStyleEntry(QString(), 40)));
    entries.append(PlistValue::string(QStringLiteral("stray")));
    entries.append(PlistValue(namedRulerStyleEntry(QStringLiteral("Thin"), 12)));
    const std::vector<CLVRulerStyle> styles = namedRulerStylesFromData(namedRulerStylesData(entries));
    // Of four entries the unnamed one and the bare string are skipped, without ending the read,
    // and the other two keep their order.
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].nameRulerStyle(), QStringLiteral("Wide"));
    EXPECT_DOUBLE_EQ(styles[0].heightHorizontalRuler(), 30);
    EXPECT_EQ(styles[1].nameRulerStyle(), QStringLiteral("Thin"));
}

TEST(NamedRulerStyles, SavedStylesAreWrittenAndReadBack)
{
    // A file left from an earlier run would make the first check for an empty list fail.
    QFile::remove(namedRulerStylesFilePath());
    NamedRulerStyles named;
    named.constructLocalNamedRulerStyles();
    EXPECT_TRUE(named.styles().empty());

    CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
    style.setWidthVerticalRuler(25);
    // An empty name is ignored quietly: no style, no beep and no file.
    EXPECT_EQ(named.addCurrentWithName(style, QString()), NamedRulerStyles::Change::Nothing);
    EXPECT_FALSE(QFile::exists(namedRulerStylesFilePath()));
    EXPECT_EQ(named.addCurrentWithName(style, QStringLiteral("First")), NamedRulerStyles::Change::Done);
    // Changing the local style after the first add must not reach the saved one, which is still
    // read back below with a width of 25.
    style.setWidthVerticalRuler(35);
    EXPECT_EQ(named.addCurrentWithName(style, QStringLiteral("Second")), NamedRulerStyles::Change::Done);
    // A taken name writes nothing.
    const QByteArray before = [] {
        QFile file(namedRulerStylesFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The style now has width 35, so replacing the entry called First would change the file's
    // bytes.
    EXPECT_EQ(named.addCurrentWithName(style, QStringLiteral("First")), NamedRulerStyles::Change::Beep);

    NamedRulerStyles reread;
    reread.constructLocalNamedRulerStyles();
    // The newest on top.
    EXPECT_EQ(reread.currentNames(), (QStringList{QStringLiteral("Second"), QStringLiteral("First")}));
    EXPECT_DOUBLE_EQ(reread.styleNamed(QStringLiteral("First"))->widthVerticalRuler(), 25);
    QFile file(namedRulerStylesFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    // Removing an unknown name beeps, just as adding a taken one does.
    EXPECT_EQ(reread.removeStyleNamed(QStringLiteral("Missing")), NamedRulerStyles::Change::Beep);
    EXPECT_EQ(reread.removeStyleNamed(QStringLiteral("Second")), NamedRulerStyles::Change::Done);
    NamedRulerStyles third;
    third.constructLocalNamedRulerStyles();
    EXPECT_EQ(third.currentNames(), QStringList{QStringLiteral("First")});
    QFile::remove(namedRulerStylesFilePath());
}

TEST(NamedRulerStyles, AFileOfTwentyBytesReadsEmpty)
{
    // Takes the twenty-byte case through the file instead of handing the bytes to the decoder.
    writeNamedRulerStylesFile(QByteArray(20, 'x'));
    NamedRulerStyles named;
    named.constructLocalNamedRulerStyles();
    EXPECT_TRUE(named.styles().empty());
    QFile::remove(namedRulerStylesFilePath());
}

} // namespace
