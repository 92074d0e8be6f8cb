// A recent-files list of a submenu (palette layouts, toolbar configurations, the drawings of
// File > Open Recent): N entries shown, up to N + 5 kept, most recent first unless frozen. A
// frozen list stops pushing older files out: a new path joins at the end while fewer than N are
// kept, else, with N above 5, at index 5 (the first five carry the command keys and stay put);
// with N at 5 nothing is added. "Remember More" and "Remember Fewer" move N in steps of 5,
// never below 5.
//
// A value: the delegate keeps the paths, N and the freeze flag in its fields, and binds a list
// to them while it works.
#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace velloran {

class RecentFileList {
public:
    static constexpr std::uint64_t kStep = 5;
    // Entries 0 to 4 carry the key equivalents "3" to "7".
    static constexpr int kCommandKeyCount = 5;

    RecentFileList(QStringList &paths, std::uint64_t &shownCount, bool &frozen)
        : paths_(paths), shownCount_(shownCount), frozen_(frozen)
    {
    }

    [[nodiscard]] const QStringList &paths() const { return paths_; }
    [[nodiscard]] std::uint64_t shownCount() const { return shownCount_; }
    [[nodiscard]] bool isFrozen() const { return frozen_; }
    // The paths the menu shows: the first N.
    [[nodiscard]] QStringList shownPaths() const { return paths_.mid(0, qsizetype(std::min<std::uint64_t>(shownCount_, paths_.size()))); }

    void enterPath(const QString &path);
    // Drops the entry (a file that failed to load); false when the index is outside the list.
    bool removeAt(qsizetype index);
    // Drops every entry of the path; false when it had none.
    bool removePath(const QString &path);
    void clear();
    void toggleFrozen() { frozen_ = !frozen_; }
    void rememberMore() { shownCount_ += kStep; }
    void rememberFewer() { shownCount_ = shownCount_ > 2 * kStep ? shownCount_ - kStep : kStep; }

    [[nodiscard]] bool canClear() const { return !frozen_ && !paths_.isEmpty(); }
    [[nodiscard]] bool canFreeze() const { return !paths_.isEmpty(); }
    [[nodiscard]] bool canRememberFewer() const { return shownCount_ > kStep; }

    // "3" to "7" for indices 0 to 4; empty for others.
    [[nodiscard]] static QString commandKeyForIndex(qsizetype index);

private:
    QStringList &paths_;
    std::uint64_t &shownCount_;
    bool &frozen_;
};

} // namespace velloran
