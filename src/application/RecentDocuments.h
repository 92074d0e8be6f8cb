// The drawings of File > Open Recent: every drawing opened or saved, most recent first, kept in
// the application state ("RecentDocuments") and noted in the desktop's list of recently used
// files, which file dialogs and other programs read. Ten are kept; a file opened again moves to
// the top. "Clear Menu" empties the list and takes this program's records off the desktop's.
//
// Headless: the menu that shows the list lives with the program's menus (src/app/). The
// desktop's list is optional (none in tests that do not look at it).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace velloran {

class CLVAppDelegate;
class DesktopRecentFiles;

class RecentDocuments {
public:
    static constexpr std::uint64_t kKeptCount = 10;

    RecentDocuments(CLVAppDelegate &delegate, DesktopRecentFiles *desktop);

    // The stored list; without one, the files the desktop's list has from this program.
    void restore();
    [[nodiscard]] const QStringList &paths() const { return paths_; }

    // A drawing opened or saved under the path.
    void noteDocument(const QString &path);
    // A file gone from the disk leaves the list.
    void forgetDocument(const QString &path);
    void clear();

    // Told after every change of the list (the menu is rebuilt).
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void record();

    CLVAppDelegate &delegate_;
    DesktopRecentFiles *desktop_;
    QStringList paths_;
    std::function<void()> changed_;
};

} // namespace velloran
