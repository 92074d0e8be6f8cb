/*
 * Edits a recent-files list in place: the paths, shown count and freeze flag belong to the caller,
 * so each change lands there directly.
 */
#include "application/RecentFileList.h"

namespace velloran {

void RecentFileList::enterPath(const QString &path)
{
    const auto kept = qsizetype(shownCount_ + kStep);
    if (!frozen_) {
        // Taking the path out first makes a repeated file move to the top instead of appearing
        // twice.
        paths_.removeOne(path);
        // After "Remember Fewer" the list may hold more than it now keeps: trim it all the way.
        while (paths_.size() >= kept)
            paths_.removeLast();
        paths_.prepend(path);
        return;
    }
    if (paths_.contains(path))
        return;
    if (paths_.size() < qsizetype(shownCount_)) {
        paths_.append(path);
    } else if (shownCount_ > kStep) {
        while (paths_.size() >= kept)
            paths_.removeLast();
        // Index 5 exists here: the list holds at least the shown count, which is above 5, and
        // trimming leaves shown count plus 4.
        paths_.insert(qsizetype(kStep), path);
    }
}

bool RecentFileList::removeAt(qsizetype index)
{
    if (index < 0 || index >= paths_.size())
        return false;
    paths_.removeAt(index);
    return true;
}

bool RecentFileList::removePath(const QString &path)
{
    return paths_.removeAll(path) > 0;
}

void RecentFileList::clear()
{
    paths_.clear();
    // An empty list cannot be frozen, so the freeze ends with the entries.
    frozen_ = false;
}

QString RecentFileList::commandKeyForIndex(qsizetype index)
{
    if (index < 0 || index >= kCommandKeyCount)
        return {};
    return QString::number(3 + index);
}

} // namespace velloran
