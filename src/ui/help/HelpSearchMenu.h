// The recent-searches menu of the help window's search field: the template the search builds
// (a title, "Clear", the recents title and the place of the recent searches, each by tag) and
// the menu made from it with the searches typed so far.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QMenu;

namespace velloran {

class Bundle;

inline constexpr int kSearchRecentsTitleMenuTag = 1000;
inline constexpr int kSearchRecentsMenuTag = 1001;
inline constexpr int kSearchClearRecentsMenuTag = 1002;

struct HelpSearchMenuItem {
    QString title; // empty for a separator
    int tag = 0;
    [[nodiscard]] bool isSeparator() const { return title.isEmpty(); }
};

struct HelpSearchMenuTemplate {
    QString title;
    std::vector<HelpSearchMenuItem> items;
};

// The localised "Search Menu" holding "Clear" (1002), a separator (1000), "Recent Searches"
// (1000) and "Recents" (1001); no item has an action or a key.
[[nodiscard]] HelpSearchMenuTemplate configureSearchFieldRecentsMenu(const Bundle &bundle);

// Fills the menu from the template: with no recent searches it holds only a disabled title
// item; otherwise the searches stand in place of "Recents" (newest first), the recents title is
// a disabled header and "Clear" empties the list. The tag of each item is its QAction's data.
void fillHelpSearchMenu(QMenu &menu, const HelpSearchMenuTemplate &menuTemplate, const QStringList &recents,
                        const std::function<void(const QString &)> &search, const std::function<void()> &clear);

} // namespace velloran
