// The manuals: copied once per run into the cache folder and opened there through the URL
// opener; the manuals the build makes; the release-notes page.
#include "foundation/PlatformUtilities.h"
#include "ui/ControlTouches.h"
#include "ui/menus/palettes/ManualCopies.h"
#include "ui/menus/palettes/ReleaseNotesPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Records what would open and what alerts would show; the opener answers as told.
struct ManualRig {
    // Only the shipped folder is made here. The copies' folder, three levels deep, does not exist
    // yet, so a successful copy also shows that ManualCopies makes the missing folders itself.
    ManualRig() { QDir().mkpath(shippedFolder()); }
    [[nodiscard]] QString shippedFolder() const { return root.filePath(QStringLiteral("shipped")); }
    [[nodiscard]] QString copiesFolder() const { return root.filePath(QStringLiteral("cache/velloran/Manuals")); }
    [[nodiscard]] QString copyPath(const char *name) const { return QDir(copiesFolder()).filePath(QLatin1String(name)); }
    // Returns nothing because ASSERT_TRUE needs a void function; when it fails it leaves only this
    // helper, and the calling test goes on. The parent folder is made first since QFile makes
    // none, and WriteOnly truncates, so writing the same path again replaces the contents.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void ship(const char *name, const QByteArray &bytes) { writeFile(QDir(shippedFolder()).filePath(QLatin1String(name)), bytes); }
    // A missing file and an empty one both read as an empty array, so comparing with non-empty
    // bytes also proves that the file exists.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deleted with its contents when the rig goes, so each rig starts with no copies. The two
    // lambdas below capture this rig, which must therefore stay where it was built for as long as
    // they may be called.
    QTemporaryDir root;
    QList<QUrl> opened;
    QStringList alerts;
    // The copies show their failures here.
    const QuestionPresenter questions = [this](QWidget *, const AlertQuestion &question, AlertAnswer) { alerts << question.message; };
    // Read at each call of the opener, so a test can change the answer at any time after building
    // the rig.
    bool openerWorks = true;
    // The manuals open here, answering as told.
    const UrlOpener opener = [this](const QUrl &url) {
        // Recorded before the answer is given, so a refused URL still counts as one attempt to
        // open.
        opened << url;
        return openerWorks;
    };
};

// One ManualCopies object stands for one run of the program. Two objects over the same folders
// therefore show what is remembered within a run and what is looked at again in the next.
TEST(ManualCopies, TheFirstRequestOfARunRefreshesTheCopyAndLaterOnesOpenItAtOnce)
{
    using Open = bool (ManualCopies::*)();
    // Pointers to members let both copied manuals go through the same steps, each with its own
    // action and its own refreshed flag.
    const struct {
        const char *name;
        Open open;
        bool (ManualCopies::*refreshed)() const;
    } manuals[] = {
        {kUserManualFileName, &ManualCopies::openManualAction, &ManualCopies::userManualRefreshed},
        {kColorPickerManualFileName, &ManualCopies::openColorPickerManualAction, &ManualCopies::colorPickerManualRefreshed},
    };
    for (const auto &manual : manuals) {
        SCOPED_TRACE(manual.name);
        ManualRig rig;
        rig.ship(manual.name, "%PDF-1.4 first edition");
        ManualCopies run(rig.shippedFolder(), rig.copiesFolder(), rig.questions, rig.opener);
        EXPECT_TRUE((run.*manual.open)());
        EXPECT_TRUE((run.*manual.refreshed)());
        const QUrl copyUrl = QUrl::fromLocalFile(rig.copyPath(manual.name));
        EXPECT_EQ(rig.opened, QList<QUrl>{copyUrl});
        EXPECT_EQ(ManualRig::readFile(rig.copyPath(manual.name)), QByteArray("%PDF-1.4 first edition"));

        // Within the run the copy is not compared again: a new shipped manual waits for the next run.
        rig.ship(manual.name, "%PDF-1.4 second edition!");
        EXPECT_TRUE((run.*manual.open)());
        EXPECT_EQ(rig.opened, (QList<QUrl>{copyUrl, copyUrl}));
        EXPECT_EQ(ManualRig::readFile(rig.copyPath(manual.name)), QByteArray("%PDF-1.4 first edition"));

        ManualCopies nextRun(rig.shippedFolder(), rig.copiesFolder(), rig.questions, rig.opener);
        // The copy from the first run is still on disk, yet the flag is false: it tells whether
        // this object has refreshed the copy, not whether a copy exists.
        EXPECT_FALSE((nextRun.*manual.refreshed)());
        EXPECT_TRUE((nextRun.*manual.open)());
        EXPECT_EQ(ManualRig::readFile(rig.copyPath(manual.name)), QByteArray("%PDF-1.4 second edition!"));
        // Two openings by the first run and one by the next, since both report to the same rig.
        EXPECT_EQ(rig.opened.size(), 3);
        EXPECT_TRUE(rig.alerts.isEmpty());
    }
}

// Both texts are 13 bytes long, so a comparison by size alone would keep the stale copy. The copy
// is also written after the shipped file, so a check that only replaces older files would miss it
// too.
TEST(ManualCopies, AStaleCopyOfTheSameLengthIsRewrittenBeforeTheViewerSeesIt)
{
    ManualRig rig;
    rig.ship(kUserManualFileName, "%PDF-1.4 AAAA");
    ManualRig::writeFile(rig.copyPath(kUserManualFileName), "%PDF-1.4 BBBB");
    ManualCopies run(rig.shippedFolder(), rig.copiesFolder(), rig.questions, rig.opener);
    EXPECT_TRUE(run.openManualAction());
    EXPECT_EQ(ManualRig::readFile(rig.copyPath(kUserManualFileName)), QByteArray("%PDF-1.4 AAAA"));
    // Opened once, the current copy.
    EXPECT_EQ(rig.opened.size(), 1);
}

// Each block builds its own rig and its own run, so the counts of alerts and openings start from
// zero.
TEST(ManualCopies, FailuresShowOneAlertAndOpenNothing)
{
    {
        SCOPED_TRACE("no shipped manual");
        ManualRig rig;
        ManualCopies run(rig.shippedFolder(), rig.copiesFolder(), rig.questions, rig.opener);
        EXPECT_FALSE(run.openManualAction());
        EXPECT_TRUE(rig.opened.isEmpty());
        // Has to stop the test on failure, because first() on the next line needs a list that is
        // not empty.
        ASSERT_EQ(rig.alerts.size(), 1);
        EXPECT_TRUE(rig.alerts.first().contains(QLatin1String(kUserManualFileName))) << rig.alerts.first().toStdString();
        EXPECT_FALSE(run.userManualRefreshed());
    }
    {
        SCOPED_TRACE("no cache folder");
        ManualRig rig;
        rig.ship(kUserManualFileName, "%PDF");
        ManualCopies run(rig.shippedFolder(), QString(), rig.questions, rig.opener);
        EXPECT_FALSE(run.openManualAction());
        // The French manual was not shipped in this rig, so this request fails as well. The single
        // alert below is the total for both failed requests.
        EXPECT_FALSE(run.openManualFRAction());
        EXPECT_TRUE(rig.opened.isEmpty());
        EXPECT_EQ(rig.alerts.size(), 1);
    }
    {
        SCOPED_TRACE("the desktop opens nothing");
        ManualRig rig;
        rig.openerWorks = false;
        rig.ship(kColorPickerManualFileName, "%PDF");
        ManualCopies run(rig.shippedFolder(), rig.copiesFolder(), rig.questions, rig.opener);
        EXPECT_FALSE(run.openColorPickerManualAction());
        // The copy itself succeeded and its URL reached the opener; only the opener's answer of
        // false makes the action fail and brings up the alert.
        EXPECT_EQ(rig.opened.size(), 1);
        ASSERT_EQ(rig.alerts.size(), 1);
        EXPECT_TRUE(rig.alerts.first().contains(QLatin1String("could not be opened")));
    }
    {
        SCOPED_TRACE("the copy cannot be written");
        ManualRig rig;
        rig.ship(kUserManualFileName, "%PDF");
        // A file where the copies' folder should be.
        ManualRig::writeFile(rig.copiesFolder(), "in the way");
        // With a plain file at that path the folder cannot be made, although the shipped manual is
        // there to be read. The refreshed flag must stay false after such a failure.
        ManualCopies run(rig.shippedFolder(), rig.copiesFolder(), rig.questions, rig.opener);
        EXPECT_FALSE(run.openManualAction());
        EXPECT_TRUE(rig.opened.isEmpty());
        EXPECT_FALSE(run.userManualRefreshed());
        // The catalogue's file error shows once per run at most.
        EXPECT_LE(rig.alerts.size(), 1);
    }
}

// Unlike the other two manuals, this one is opened straight from the shipped folder, and the
// request must leave no copy behind.
TEST(ManualCopies, TheFrenchManualOpensWhereItIsShipped)
{
    ManualRig rig;
    rig.ship(kFrenchManualFileName, "%PDF-1.4 fr");
    ManualCopies run(rig.shippedFolder(), rig.copiesFolder(), rig.questions, rig.opener);
    EXPECT_TRUE(run.openManualFRAction());
    EXPECT_EQ(rig.opened, QList<QUrl>{QUrl::fromLocalFile(QDir(rig.shippedFolder()).filePath(QLatin1String(kFrenchManualFileName)))});
    EXPECT_FALSE(QFileInfo::exists(rig.copyPath(kFrenchManualFileName)));
}

// Uses no rig: it reads the manuals that the build really made, so it depends on the environment
// it runs in.
TEST(ManualCopies, TheBuildMakesThreeShortPdfManuals)
{
    const QString folder = ManualCopies::shippedManualsFolderPath();
    // An empty path must stop the test here, because QDir takes it as the current directory and
    // the files would be looked for there.
    ASSERT_FALSE(folder.isEmpty()) << "set VELLORAN_MANUALS to the built manuals";
    for (const char *name : {kUserManualFileName, kColorPickerManualFileName, kFrenchManualFileName}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = ManualRig::readFile(QDir(folder).filePath(QLatin1String(name)));
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        // Trimmed first because a PDF file may end with a line break after its end marker.
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
        // Short, but more than an empty page: the text was laid out.
        EXPECT_GT(bytes.size(), 2000);
        EXPECT_LT(bytes.size(), 2 * 1024 * 1024);
    }
}

// The opener is a local lambda that records the URL and answers true, so no browser is started.
TEST(ReleaseNotesPage, CheckForUpdatesOpensTheReleaseNotes)
{
    QList<QUrl> opened;
    EXPECT_TRUE(checkForUpdatesAction([&](const QUrl &url) {
        opened << url;
        return true;
    }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QString::fromLatin1(kReleaseNotesAddress)));
    // The leading dot asks for a host below that domain: the bare domain, or another name that
    // merely ends in the same letters, would fail.
    EXPECT_TRUE(opened.first().host().endsWith(QLatin1String(".example.org")));
}

} // namespace
} // namespace velloran
