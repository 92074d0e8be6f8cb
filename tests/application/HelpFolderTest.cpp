// The user's copy of the help pages: made on first use, replaced only by later shipped pages,
// kept when it carries no date; and the results pages that answer a search.
#include "application/help/CLVHelpSearch.h"
#include "application/help/HelpFolder.h"
#include "application/help/HelpIndexBuilder.h"
#include "application/help/HelpSearchResultsPage.h"
#include "application/help/HelpWebPages.h"
#include "foundation/PlatformUtilities.h"
#include "support/HelpPageFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace velloran;
using namespace velloran::test;

namespace {

// Each test gets its own temporary root with dated shipped pages already in place. The copy folder
// is named but not created, so a test starts from the first-use state and calls prepareHelpFolder
// itself when it needs a copy.
class HelpFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here or in a helper that SetUp calls makes GoogleTest skip the test
        // body, so no test runs on half-written pages.
        ASSERT_TRUE(root_.isValid());
        shipped_ = root_.filePath(QStringLiteral("shipped"));
        copy_ = root_.filePath(QStringLiteral("copy"));
        // The date is written month first: 01-02-2026 is 2 January 2026, as the last check of the
        // replacement test confirms.
        writeShipped(QStringLiteral("01-02-2026 10:30"));
        ASSERT_TRUE(writeHelpFixturePage(shipped_, {QStringLiteral("shadows.htm"), QStringLiteral("Shadow palette"),
                                                    QStringLiteral("shadow, blur,"), QStringLiteral("Shadows."), {}, {}}));
        ASSERT_TRUE(writeHelpFixtureSearchPages(shipped_));
    }
    // Rewrites just the front page, whose date decides whether a copy is replaced; the other
    // shipped pages stay as they are. The ASSERT inside leaves this helper alone, not the calling
    // test.
    void writeShipped(const QString &revised)
    {
        ASSERT_TRUE(writeHelpFixturePage(shipped_, {QStringLiteral("index.htm"), QStringLiteral("Front"), {}, {}, {}, revised}));
    }
    // The marker exists in no shipped folder, so it survives exactly as long as the copy folder is
    // left in place. Its absence proves the whole folder was swapped, not merely overwritten page
    // by page.
    [[nodiscard]] bool markerPresent() const { return QFileInfo::exists(copy_ + QStringLiteral("/marker.txt")); }
    void putMarker() { ASSERT_TRUE(writeHelpFixtureFile(copy_ + QStringLiteral("/marker.txt"), "copy")); }

    // Owns everything below it on disk: the folder and both subfolders are deleted when the
    // fixture is destroyed.
    QTemporaryDir root_;
    QString shipped_;
    QString copy_;
};

} // namespace

TEST_F(HelpFolderTest, FirstUseCopiesThePagesAndBuildsTheIndex)
{
    // The user's copy comes first and the shipped folder second; swapping them would turn the
    // shipped pages into the target.
    const HelpFolderPreparation first = prepareHelpFolder(copy_, shipped_);
    EXPECT_TRUE(first.ready);
    EXPECT_TRUE(first.copied);
    EXPECT_TRUE(first.indexError.isNull());
    EXPECT_TRUE(QFileInfo(copy_ + QStringLiteral("/shadows.htm")).isFile());
    // The shipped fixture is never indexed by the test, so an index found in the copy was built
    // during preparation.
    EXPECT_TRUE(QFileInfo(helpIndexFilePath(copy_)).isFile());
    // No half-made sibling is left beside it.
    EXPECT_EQ(QDir(root_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{u"copy"_qs, u"shipped"_qs}));
}

TEST_F(HelpFolderTest, TheCopyIsKeptOrReplacedByRevisionDate)
{
    ASSERT_TRUE(prepareHelpFolder(copy_, shipped_).ready);
    // Placed after the first preparation, because the copy folder has to exist and must not be
    // replaced again before the checks.
    putMarker();
    // Equal dates keep the copy.
    HelpFolderPreparation again = prepareHelpFolder(copy_, shipped_);
    EXPECT_TRUE(again.ready);
    EXPECT_FALSE(again.copied);
    EXPECT_TRUE(markerPresent());
    // An earlier shipped date keeps it too.
    writeShipped(QStringLiteral("12-31-2025 23:59"));
    // Dates have to be compared as dates: as plain text "12-31-2025" sorts after "01-02-2026", and
    // a text comparison would replace the copy here.
    EXPECT_FALSE(prepareHelpFolder(copy_, shipped_).copied);
    EXPECT_TRUE(markerPresent());
    // A later one replaces it, index included.
    writeShipped(QStringLiteral("01-02-2026 10:31"));
    // With the old index gone, the one checked below can only have come from the second
    // preparation. The shipped date is now one minute later than the copy's, 10:31 against 10:30,
    // which is enough to replace it.
    QFile::remove(helpIndexFilePath(copy_));
    again = prepareHelpFolder(copy_, shipped_);
    EXPECT_TRUE(again.ready);
    EXPECT_TRUE(again.copied);
    EXPECT_FALSE(markerPresent());
    EXPECT_TRUE(QFileInfo(helpIndexFilePath(copy_)).isFile());
    // The front page in the copy now carries the new date, read month first and taken as UTC. The
    // expected value must use UTC too, or the result would depend on the machine's time zone.
    EXPECT_EQ(helpPageRevisionDate(copy_ + QStringLiteral("/index.htm")), QDateTime(QDate(2026, 1, 2), QTime(10, 31), Qt::UTC));
}

TEST_F(HelpFolderTest, ACopyWithoutADateIsKeptButNotShown)
{
    ASSERT_TRUE(prepareHelpFolder(copy_, shipped_).ready);
    // Overwrites the copy's front page with an empty last field, which leaves it without a date
    // while the shipped page still has one.
    ASSERT_TRUE(writeHelpFixturePage(copy_, {QStringLiteral("index.htm"), QStringLiteral("Front"), {}, {}, {}, {}}));
    putMarker();
    const HelpFolderPreparation kept = prepareHelpFolder(copy_, shipped_);
    EXPECT_FALSE(kept.ready);
    // A missing date does not count as older than the shipped one, so a folder whose origin can't
    // be told is never overwritten.
    EXPECT_FALSE(kept.copied);
    EXPECT_TRUE(markerPresent());
}

TEST_F(HelpFolderTest, MissingShippedPagesOrFolderChangeNothing)
{
    EXPECT_FALSE(prepareHelpFolder(copy_, root_.filePath(QStringLiteral("none"))).ready);
    // The failed call must not leave an empty copy folder behind, since a later call would then
    // find a folder without a dated front page.
    EXPECT_FALSE(QFileInfo::exists(copy_));
    EXPECT_FALSE(prepareHelpFolder(QString(), shipped_).ready);
    // A copy whose shipped pages went away stays current.
    ASSERT_TRUE(prepareHelpFolder(copy_, shipped_).ready);
    // The same lack of shipped pages that failed above is harmless here, because a dated copy
    // already exists and there is nothing to compare it with.
    EXPECT_TRUE(prepareHelpFolder(copy_, QString()).ready);
}

TEST(HelpRevisionDateTest, OnlyTheExactTagWithAReadableDateCounts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    // Each row but the first breaks one condition: the tag's letter case, a readable date, the
    // closing of the tag, the year, and the presence of the tag. The 1999 row is well formed, so
    // it shows that a date can be readable and still be refused.
    const struct {
        const char *text;
        bool dated;
    } cases[] = {
        {"<meta name=\"revised\" content=\"03-04-2026 05:06\">", true},
        {"<META NAME=\"revised\" content=\"03-04-2026 05:06\">", false},
        {"<meta name=\"revised\" content=\"soon\">", false},
        {"<meta name=\"revised\" content=\"03-04-2026 05:06", false},
        {"<meta name=\"revised\" content=\"03-04-1999 05:06\">", false},
        {"<title>no date</title>", false},
    };
    for (const auto &c : cases) {
        // Every row overwrites the same page, so the date has to be read from disk on each call
        // and not remembered by path.
        ASSERT_TRUE(writeHelpFixtureFile(page, c.text));
        EXPECT_EQ(helpPageRevisionDate(page).has_value(), c.dated) << c.text;
    }
    EXPECT_FALSE(helpPageRevisionDate(dir.filePath(QStringLiteral("missing.htm"))));
}

TEST(HelpSearchResultsTest, FileNamesAndTitles)
{
    // File names keep the letters a to z in lower case, at most 20 of them; titles also keep
    // spaces and the original case. For "été top" the accented letters drop out, leaving "t top"
    // for the title and "ttop" for the file. "3d" has a single letter left, below the minimum of
    // two, so it gets the fixed name and title.
    const struct {
        const char16_t *text;
        const char16_t *fileName;
        const char16_t *title;
    } cases[] = {
        {u"Shadow palette", u"search_result_shadowpalette.htm", u"Search: Shadow palette"},
        {u"abcdefghijklmnopqrstuvwxyz", u"search_result_abcdefghijklmnopqrst.htm", u"Search: abcdefghijklmnopqrstuvwxyz"},
        {u"3d", u"Search_xxx.htm", u"Search ???"},
        {u"42", u"Search_xxx.htm", u"Search ???"},
        {u"<b>x&y", u"search_result_bxy.htm", u"Search: bxy"},
        {u"\u00e9t\u00e9 top", u"search_result_ttop.htm", u"Search: t top"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(helpSearchResultsFileName(QString::fromUtf16(c.text)), QString::fromUtf16(c.fileName));
        EXPECT_EQ(helpSearchResultsTitle(QString::fromUtf16(c.text)), QString::fromUtf16(c.title));
    }
    // "Search: " takes 8 characters and the text is cut at 60, so 100 letters give a title of 68.
    EXPECT_EQ(helpSearchResultsTitle(QString(100, u'w')).size(), 8 + 60);
}

TEST_F(HelpFolderTest, SearchesWriteResultsPagesOrShowTheErrorPage)
{
    ASSERT_TRUE(prepareHelpFolder(copy_, shipped_).ready);
    // The page has "42" as a keyword, so the digit search below does find something, and its fixed
    // file name comes from the lack of letters rather than from an empty result.
    ASSERT_TRUE(writeHelpFixturePage(copy_, {QStringLiteral("sizes.htm"), QStringLiteral("Sizes"),
                                             QStringLiteral("42 mm,"), QStringLiteral("Sizes."), {}, {}}));
    // Preparation built the index before this page was added; without a rebuild the search would
    // not know it.
    ASSERT_TRUE(processHelpIndex(copy_));
    CLVHelpSearch search(copy_);

    const QString shadow = answerHelpSearch(copy_, QStringLiteral("Shadow blur"), search);
    EXPECT_EQ(QFileInfo(shadow).fileName(), u"search_result_shadowblur.htm");
    QFile page(shadow);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    page.close();
    EXPECT_TRUE(text.contains(u"<h2>Search: Shadow blur</h2>"));
    EXPECT_TRUE(text.contains(u"<a href=\"shadows.htm\">Shadow palette</a>"));
    // The results page is made from a template, and none of its placeholder text may reach the
    // reader.
    EXPECT_FALSE(text.contains(u"PLACE_HOLDER"));
    // The same letters again replace the page.
    ASSERT_TRUE(writeHelpFixtureFile(shadow, "stale"));
    // Case, the double space and the exclamation mark all vanish from the file name, so both
    // queries reduce to "shadowblur" and share one path.
    EXPECT_EQ(answerHelpSearch(copy_, QStringLiteral("shadow  BLUR!"), search), shadow);
    // Matching paths alone would not show a rewrite; the stale text put in the file must have
    // given way to a real result. The file object can be opened again because it was closed after
    // the first reading.
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("shadows.htm"));
    page.close();

    // Fewer than two letters: a page the browser shows as a page.
    const QString digits = answerHelpSearch(copy_, QStringLiteral("42"), search);
    EXPECT_EQ(QFileInfo(digits).fileName(), u"Search_xxx.htm");
    EXPECT_TRUE(QFileInfo(digits).isFile());

    // One character, nothing found, no template: the error page.
    const QString error = copy_ + QStringLiteral("/searchError.htm");
    EXPECT_EQ(answerHelpSearch(copy_, QStringLiteral("s"), search), error);
    EXPECT_EQ(answerHelpSearch(copy_, QStringLiteral("nonexistentword"), search), error);
    // From here the steps build on each other. "shadow" does have a match, so the missing template
    // is what leads to the error page; once that page is removed as well, the answer is an empty
    // path.
    ASSERT_TRUE(QFile::remove(copy_ + QStringLiteral("/search_result_000.htm")));
    EXPECT_EQ(answerHelpSearch(copy_, QStringLiteral("shadow"), search), error);
    ASSERT_TRUE(QFile::remove(error));
    EXPECT_TRUE(answerHelpSearch(copy_, QStringLiteral("shadow"), search).isEmpty());
}

TEST(HelpWebPagesTest, TheTwoAddressesGoThroughTheOpener)
{
    QList<QUrl> opened;
    // Records the addresses instead of starting a browser, and reports success. It holds the list
    // by reference, so the list has to outlive the opener.
    const UrlOpener opener = [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    };
    EXPECT_TRUE(onlineResourcesAction(opener));
    EXPECT_TRUE(velloranForMobileAction(opener));
    // The comparison covers order and number too: one opening per action, in the order of the
    // calls.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QString::fromLatin1(kOnlineResourcesAddress)),
                                   QUrl(QString::fromLatin1(kMobileEditionAddress))}));
}
