// The desktop's recently used files: this program's entries are merged into the shared bookmark
// file, which keeps every other program's entries, and a damaged file is never written over.
#include "platform/DesktopRecentFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

using namespace velloran;

namespace {

// Another program's list: one file it used (with a group and private metadata of its own), and
// one file both programs used, in another prefix for the bookmark namespace.
constexpr char kOtherProgramsList[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bk="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/u/notes%20one.txt" added="2024-05-01T08:00:00.000000Z" modified="2024-05-01T08:00:00.000000Z" visited="2024-05-01T08:00:00.000000Z">
    <title>Notes</title>
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bk:groups>
          <bk:group>Editors</bk:group>
        </bk:groups>
        <bk:applications>
          <bk:application name="Text Editor" exec="&apos;gedit %u&apos;" modified="2024-05-01T08:00:00.000000Z" count="3"/>
        </bk:applications>
      </metadata>
      <metadata owner="http://example.org/private">
        <secret value="kept"/>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

// The inner quotes belong to the command, as they do in the other program's exec attribute.
const DesktopRecentFiles::Application kUs{QStringLiteral("Velloran"), QStringLiteral("'velloran %u'")};

// A missing file reads as empty bytes, so a later search for text fails as an expectation.
QByteArray xbelBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing cuts the file to nothing first, so each list fully replaces the one before.
// ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
void putXbel(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each application record of the file as "href|name|count".
QStringList applicationRecords(const QString &path)
{
    QStringList records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    QXmlStreamReader reader(&file);
    // Holds the address of the latest bookmark. Application elements are nested inside their
    // bookmark, so in document order this is the entry they belong to.
    QString href;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("bookmark"))
            href = reader.attributes().value(QLatin1String("href")).toString();
        // The namespace is compared by its address and not by its prefix, so records count whether
        // the file writes bk: or another prefix.
        if (reader.name() == QLatin1String("application")
            && reader.namespaceUri() == QLatin1String("http://www.freedesktop.org/standards/desktop-bookmarks"))
            records << href + u'|' + reader.attributes().value(QLatin1String("name")).toString() + u'|'
                           + reader.attributes().value(QLatin1String("count")).toString();
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass for
    // a shorter list.
    EXPECT_FALSE(reader.hasError()) << qPrintable(reader.errorString());
    return records;
}

} // namespace

TEST(DesktopRecentFiles, theListLivesInTheUsersDataFolder)
{
    // The variable is changed for the whole process between calls, so defaultFilePath() has to
    // read it afresh each time to give the different answers expected here.
    qputenv("XDG_DATA_HOME", "/tmp/data-home");
    EXPECT_EQ(DesktopRecentFiles::defaultFilePath(), QStringLiteral("/tmp/data-home/recently-used.xbel"));
    // A relative folder counts as no folder at all: the answer is the same default as with the
    // variable unset.
    qputenv("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(DesktopRecentFiles::defaultFilePath(), QDir::homePath() + QStringLiteral("/.local/share/recently-used.xbel"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DesktopRecentFiles::defaultFilePath(), QDir::homePath() + QStringLiteral("/.local/share/recently-used.xbel"));
}

TEST(DesktopRecentFiles, aNewListIsMadeForTheUserAloneAndReadsBackNewestFirst)
{
    QTemporaryDir home;
    // The "share" folder does not exist yet, so the first noteFile() has to make it along with the
    // list.
    const QString list = home.filePath(QStringLiteral("share/recently-used.xbel"));
    DesktopRecentFiles recent(list, kUs);
    // A list that is not there reads as an empty one and is no error.
    EXPECT_TRUE(recent.filesOfApplication().isEmpty());
    // Fixed UTC times make the order and the written stamps independent of the clock and the time
    // zone of the machine.
    ASSERT_TRUE(recent.noteFile(QStringLiteral("/d/a b.vlojson"), QStringLiteral("application/json"),
                                QDateTime(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC)));
    ASSERT_TRUE(recent.noteFile(QStringLiteral("/d/c.vlojson"), {}, QDateTime(QDate(2026, 1, 2), QTime(11, 0), Qt::UTC)));
    // The list tells which files a person opened, so neither the group nor others may read it.
    EXPECT_EQ(QFileInfo(list).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // c was noted at 11:00 and "a b" at 10:00, so c comes first although its entry stands second
    // in the file.
    EXPECT_EQ(recent.filesOfApplication(), (QStringList{QStringLiteral("/d/c.vlojson"), QStringLiteral("/d/a b.vlojson")}));
    const QByteArray text = xbelBytes(list);
    // The space in the path has to be percent-encoded in the address, and decoded again when the
    // list is read back.
    EXPECT_TRUE(text.contains(R"(href="file:///d/a%20b.vlojson")")) << text.constData();
    EXPECT_TRUE(text.contains(R"(<mime:mime-type type="application/json"/>)")) << text.constData();
    EXPECT_TRUE(text.contains(R"(modified="2026-01-02T10:00:00.000000Z")")) << text.constData();

    // Used again: one entry, counted twice, and first.
    ASSERT_TRUE(recent.noteFile(QStringLiteral("/d/a b.vlojson"), {}, QDateTime(QDate(2026, 1, 2), QTime(12, 0), Qt::UTC)));
    // The repeated file keeps its place in the document and its count goes from 1 to 2. Its new
    // time of 12:00 against 11:00 is what moves it to the front below.
    EXPECT_EQ(applicationRecords(list), (QStringList{QStringLiteral("file:///d/a%20b.vlojson|Velloran|2"),
                                                    QStringLiteral("file:///d/c.vlojson|Velloran|1")}));
    EXPECT_EQ(recent.filesOfApplication().first(), QStringLiteral("/d/a b.vlojson"));
}

TEST(DesktopRecentFiles, otherProgramsEntriesAreKeptWhateverThisProgramDoes)
{
    QTemporaryDir home;
    const QString list = home.filePath(QStringLiteral("recently-used.xbel"));
    putXbel(list, kOtherProgramsList);
    DesktopRecentFiles recent(list, kUs);
    // The list has an entry, but no application record under this program's name, so there is
    // nothing to report.
    EXPECT_TRUE(recent.filesOfApplication().isEmpty());

    // A file of ours, and the other program's file opened here too.
    ASSERT_TRUE(recent.noteFile(QStringLiteral("/d/mine.vlojson"), QStringLiteral("application/json")));
    // The type differs from the entry's text/plain on purpose, to show that an existing type is
    // not replaced.
    ASSERT_TRUE(recent.noteFile(QStringLiteral("/home/u/notes one.txt"), QStringLiteral("image/svg+xml")));
    // The shared entry stays where it was and gains a second application record. The new file's
    // entry goes to the end, although it was noted first.
    EXPECT_EQ(applicationRecords(list), (QStringList{QStringLiteral("file:///home/u/notes%20one.txt|Text Editor|3"),
                                                    QStringLiteral("file:///home/u/notes%20one.txt|Velloran|1"),
                                                    QStringLiteral("file:///d/mine.vlojson|Velloran|1")}));
    QByteArray text = xbelBytes(list);
    // The fixture escapes the apostrophes around the gedit command, while the rewritten file has
    // them plain. Inside double quotes both forms mean the same value, so only the plain one is
    // searched for.
    for (const char *kept : {R"(<title>Notes</title>)", R"(<bk:group>Editors</bk:group>)", R"(<secret value="kept"/>)",
                             R"(exec="'gedit %u'")", R"(added="2024-05-01T08:00:00.000000Z")",
                             R"(<mime:mime-type type="text/plain"/>)"})
        EXPECT_TRUE(text.contains(kept)) << kept << "\n" << text.constData();
    // The file keeps its own prefix for the bookmark namespace, and has no second one.
    EXPECT_FALSE(text.contains("xmlns:bookmark")) << text.constData();
    // One type is text/plain on the shared entry and the other is application/json on our own
    // file. A third would mean that image/svg+xml had been added beside the first.
    EXPECT_EQ(text.count(R"(<mime:mime-type)"), 2) << "the other program's type stays the entry's";

    // Forgetting takes this program's records off; the shared entry stays for the other program.
    ASSERT_TRUE(recent.forgetFile(QStringLiteral("/home/u/notes one.txt")));
    // Only one of the two records on the shared entry goes, and our other file is untouched.
    EXPECT_EQ(applicationRecords(list), (QStringList{QStringLiteral("file:///home/u/notes%20one.txt|Text Editor|3"),
                                                    QStringLiteral("file:///d/mine.vlojson|Velloran|1")}));
    // Noting the file again gives forgetAllFiles() both kinds to handle: an entry shared with
    // another program and one that is ours alone.
    ASSERT_TRUE(recent.noteFile(QStringLiteral("/home/u/notes one.txt"), {}));
    ASSERT_TRUE(recent.forgetAllFiles());
    EXPECT_EQ(applicationRecords(list), QStringList{QStringLiteral("file:///home/u/notes%20one.txt|Text Editor|3")});
    text = xbelBytes(list);
    // The private metadata has been through five rewrites by now, so it has to be carried over
    // each time.
    EXPECT_TRUE(text.contains(R"(<secret value="kept"/>)")) << text.constData();
    EXPECT_TRUE(recent.filesOfApplication().isEmpty());
}

TEST(DesktopRecentFiles, aListThatDoesNotReadIsNeverWrittenOver)
{
    QTemporaryDir home;
    const QString list = home.filePath(QStringLiteral("recently-used.xbel"));
    // Three kinds of damage: XML cut off in the middle, well-formed XML with the wrong root
    // element, and an xbel list that uses the bk prefix without declaring it.
    for (const QByteArray &damaged : {QByteArray(kOtherProgramsList).left(700), QByteArray("<html><body/></html>"),
                                      QByteArray("<xbel><bookmark href='x'><bk:x/></bookmark></xbel>")}) {
        putXbel(list, damaged);
        DesktopRecentFiles recent(list, kUs);
        // Both changing calls must report failure, because writing a new list from a partly read
        // one would lose the entries of other programs.
        EXPECT_FALSE(recent.noteFile(QStringLiteral("/d/mine.vlojson"), {}));
        EXPECT_FALSE(recent.forgetAllFiles());
        EXPECT_TRUE(recent.filesOfApplication().isEmpty());
        // The comparison is byte for byte, so even a harmless reformatting of the damaged file
        // would fail.
        EXPECT_EQ(xbelBytes(list), damaged);
    }
    // Nothing to forget in a list that is not there: nothing is made.
    QFile::remove(list);
    DesktopRecentFiles recent(list, kUs);
    // The file is already absent from the list, which is what the caller wanted, so this counts as
    // success.
    EXPECT_TRUE(recent.forgetFile(QStringLiteral("/d/mine.vlojson")));
    EXPECT_FALSE(QFileInfo::exists(list));
}
