// The recent-files list of the settings submenus: shown count, kept count and the frozen rules.
#include "application/RecentFileList.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Checks a list that edits the caller's own variables: RecentFileList is built on a path list, a
// shown count and a frozen flag, and its changes appear in them. The tests fill these with
// numbered paths, enter, clear or resize, then compare the variables. Frozen lists follow other
// rules, so that entries with command keys hold their places.
QStringList recentPathsNamed(int first, int last)
{
    QStringList paths;
    for (int i = first; i <= last; ++i)
        paths << QStringLiteral("/l/%1.json").arg(i);
    return paths;
}

} // namespace

TEST(RecentFileList, newPathsGoFirstOnceAndTheListKeepsFiveMoreThanItShows)
{
    QStringList paths = recentPathsNamed(1, 10);
    std::uint64_t shown = 5;
    bool frozen = false;
    RecentFileList list(paths, shown, frozen);
    list.enterPath(QStringLiteral("/l/new.json"));
    EXPECT_EQ(paths.size(), 10);
    EXPECT_EQ(paths.first(), u"/l/new.json");
    // With five shown, ten are kept: the new path makes eleven and /l/10.json drops out.
    EXPECT_EQ(paths.last(), u"/l/9.json");
    list.enterPath(QStringLiteral("/l/4.json"));
    EXPECT_EQ(paths.mid(0, 3), (QStringList{"/l/4.json", "/l/new.json", "/l/1.json"}));
    EXPECT_EQ(paths.count(QStringLiteral("/l/4.json")), 1);
    EXPECT_EQ(list.shownPaths().size(), 5);
}

TEST(RecentFileList, aFrozenListKeepsItsCommandKeyEntriesInPlace)
{
    struct Row {
        const char *name;
        QStringList before;
        std::uint64_t shown;
        QStringList after;
    };
    const QString added = QStringLiteral("/l/new.json");
    // For a frozen list the shown count decides whether it is full. With ten shown, fifteen are
    // kept: the new path goes in at index 5, behind the five entries with command keys, and
    // /l/15.json is dropped.
    const Row rows[] = {
        {"full at five: nothing is added", recentPathsNamed(1, 5), 5, recentPathsNamed(1, 5)},
        {"not full: appended", recentPathsNamed(1, 3), 5, recentPathsNamed(1, 3) << added},
        {"full at ten: at index five, last dropped", recentPathsNamed(1, 15), 10,
         recentPathsNamed(1, 5) << added << recentPathsNamed(6, 14)},
        {"already listed: unchanged", recentPathsNamed(1, 2) << added, 5, recentPathsNamed(1, 2) << added},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList paths = row.before;
        std::uint64_t shown = row.shown;
        bool frozen = true;
        RecentFileList(paths, shown, frozen).enterPath(added);
        EXPECT_EQ(paths, row.after);
    }
}

TEST(RecentFileList, rememberingFewerStopsAtFiveAndClearingUnfreezes)
{
    QStringList paths = recentPathsNamed(1, 10);
    std::uint64_t shown = 5;
    bool frozen = true;
    RecentFileList list(paths, shown, frozen);
    EXPECT_FALSE(list.canRememberFewer());
    EXPECT_FALSE(list.canClear());
    list.rememberMore();
    EXPECT_EQ(list.shownPaths().size(), 10);
    list.rememberFewer();
    list.rememberFewer();
    // The first call takes ten down to five, the second stops there.
    EXPECT_EQ(shown, 5u);
    // Fifteen kept while ten were shown; at five shown the next entry trims the list to ten.
    paths = recentPathsNamed(1, 15);
    frozen = false;
    list.enterPath(QStringLiteral("/l/new.json"));
    EXPECT_EQ(paths.size(), 10);
    EXPECT_EQ(paths.last(), u"/l/9.json");
    frozen = true;
    list.clear();
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_FALSE(frozen);
    EXPECT_FALSE(list.removeAt(0));
    // Keys run from 3 at index 0 to 7 at index 4, so the key is index + 3; later entries have
    // none.
    EXPECT_EQ(RecentFileList::commandKeyForIndex(0), u"3");
    EXPECT_EQ(RecentFileList::commandKeyForIndex(4), u"7");
    EXPECT_TRUE(RecentFileList::commandKeyForIndex(5).isEmpty());
}
