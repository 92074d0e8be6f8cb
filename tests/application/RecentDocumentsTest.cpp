// The drawings of File > Open Recent: newest first, ten kept, stored in the application state
// for the next launch, and noted in (and cleared from) the desktop's recently used files.
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/RecentDocuments.h"
#include "platform/DesktopRecentFiles.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/TestData.h"
#include "model/document/CLVDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::FakeOneShotScheduler;

namespace {

// Checks the recent drawings as two stores kept in step: the application state, reached through
// the delegate, and the desktop's recently-used file. RecentDocuments updates both when a drawing
// is noted, forgotten or cleared, and restore fills its list from the state or, with nothing
// stored, from the desktop. The fixture keeps the desktop file in a temporary folder and starts
// from removed defaults. Its relaunched method builds a second delegate and list over the same
// stores to show what survives.
struct RecentDocumentsFixture {
    explicit RecentDocumentsFixture(const char *domain)
    {
        QFile::remove(UserDefaults(QString::fromLatin1(domain)).filePath());
        defaults = std::make_unique<UserDefaults>(QString::fromLatin1(domain));
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
    }
    // What the next launch reads.
    [[nodiscard]] QStringList relaunched()
    {
        UserDefaults reread(defaults->domain());
        FakeOneShotScheduler otherScheduler;
        CLVAppDelegate next(reread, otherScheduler);
        RecentDocuments recent(next, &desktop);
        recent.restore();
        return recent.paths();
    }

    // The folder is declared before the desktop list because members are built in this order and
    // the list's path comes from the folder.
    QTemporaryDir home;
    DesktopRecentFiles desktop{home.filePath(QStringLiteral("recently-used.xbel")),
                               {QStringLiteral("Velloran"), QStringLiteral("'velloran %u'")}};
    std::unique_ptr<UserDefaults> defaults;
    FakeOneShotScheduler scheduler;
    std::unique_ptr<CLVAppDelegate> delegate;
};

QString drawing(int n)
{
    return QStringLiteral("/drawings/d%1.vlojson").arg(n);
}

} // namespace

TEST(RecentDocuments, newestFirstTenKeptAndReadBackAtTheNextLaunch)
{
    RecentDocumentsFixture fixture("RecentDocumentsOrder");
    RecentDocuments recent(*fixture.delegate, &fixture.desktop);
    recent.restore();
    EXPECT_TRUE(recent.paths().isEmpty());
    int changes = 0;
    recent.setChangeHandler([&changes] { ++changes; });
    for (int n = 1; n <= 12; ++n)
        recent.noteDocument(drawing(n));
    EXPECT_EQ(changes, 12);
    // Twelve drawings are noted and ten kept, so d1 and d2 fall off the end and d3 is last. The
    // change handler still runs for each of the twelve.
    ASSERT_EQ(recent.paths().size(), 10);
    EXPECT_EQ(recent.paths().first(), drawing(12));
    EXPECT_EQ(recent.paths().last(), drawing(3));
    // Opened again (named another way): it moves to the top, once.
    recent.noteDocument(QStringLiteral("/drawings/../drawings/d5.vlojson"));
    // The path with .. is cleaned before it is compared, so it matches the entry d5; without that
    // the drawing would be listed twice.
    EXPECT_EQ(recent.paths().mid(0, 2), (QStringList{drawing(5), drawing(12)}));
    EXPECT_EQ(recent.paths().count(drawing(5)), 1);
    EXPECT_EQ(fixture.relaunched(), recent.paths());
    EXPECT_EQ(fixture.desktop.filesOfApplication().first(), drawing(5));

    recent.forgetDocument(drawing(12));
    EXPECT_FALSE(recent.paths().contains(drawing(12)));
    EXPECT_FALSE(fixture.desktop.filesOfApplication().contains(drawing(12)));
    EXPECT_FALSE(fixture.relaunched().contains(drawing(12)));
}

TEST(RecentDocuments, clearingEmptiesBothListsAndStaysClearAfterARelaunch)
{
    RecentDocumentsFixture fixture("RecentDocumentsClear");
    RecentDocuments recent(*fixture.delegate, &fixture.desktop);
    recent.noteDocument(drawing(1));
    recent.noteDocument(drawing(2));
    recent.clear();
    EXPECT_TRUE(recent.paths().isEmpty());
    EXPECT_TRUE(fixture.desktop.filesOfApplication().isEmpty());
    // restore falls back on the desktop's list when nothing is stored, so clearing must empty both
    // or the drawings could return at the next launch.
    EXPECT_TRUE(fixture.relaunched().isEmpty());
}

TEST(RecentDocuments, withNothingStoredTheDesktopsListOfThisProgramIsTaken)
{
    RecentDocumentsFixture fixture("RecentDocumentsFromDesktop");
    ASSERT_TRUE(fixture.desktop.noteFile(drawing(1), {}, QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC)));
    ASSERT_TRUE(fixture.desktop.noteFile(drawing(2), {}, QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC)));
    RecentDocuments recent(*fixture.delegate, &fixture.desktop);
    recent.restore();
    // The later time comes first: d2 was noted an hour after d1.
    EXPECT_EQ(recent.paths(), (QStringList{drawing(2), drawing(1)}));

    // A stored list wins, and entries that are no absolute path are dropped.
    PlistArray stored;
    stored.append(PlistValue::string(drawing(7)));
    stored.append(PlistValue::integer(3));
    stored.append(PlistValue::string(QStringLiteral("rel.vlojson")));
    // Storing straight through the delegate goes round RecentDocuments, so restore is called again
    // to take the new list in. Of the three entries only d7 remains: 3 is no text and rel.vlojson
    // is relative.
    fixture.delegate->recordAppState(PlistValue(stored), QString::fromLatin1(kRecentDocumentsKey));
    recent.restore();
    EXPECT_EQ(recent.paths(), QStringList{drawing(7)});
}

TEST(RecentDocuments, aDrawingOpenedByTheDocumentControllerIsNoted)
{
    RecentDocumentsFixture fixture("RecentDocumentsOpened");
    // Declared before the controller, which is given its address, so it lives longer than the
    // controller.
    RecentDocuments recent(*fixture.delegate, &fixture.desktop);
    CLVAppDocController documents;
    documents.setRecentDocuments(&recent);
    const QString path = fixture.home.filePath(QStringLiteral("blank.vlojson"));
    // A file that does not read is not listed.
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a drawing");
    bad.close();
    EXPECT_FALSE(documents.openDocumentWithContentsOfURL(path, false, nullptr));
    EXPECT_TRUE(recent.paths().isEmpty());

    const QString good = QFileInfo(test::testDataPath(QStringLiteral("drawing-with-text-area.vlojson"))).absoluteFilePath();
    ASSERT_TRUE(documents.openDocumentWithContentsOfURL(good, false, nullptr));
    // The list holds cleaned paths, so the expected one is cleaned too.
    EXPECT_EQ(recent.paths(), QStringList{QDir::cleanPath(good)});
    EXPECT_EQ(fixture.desktop.filesOfApplication(), QStringList{QDir::cleanPath(good)});
}
