/*
 * Builds the recent-searches menu in two steps: a fixed template of tagged items, then the real
 * menu made from it and the current searches. The tag, not the title, decides what an item
 * becomes, except that an empty title makes a separator.
 */
#include "ui/help/HelpSearchMenu.h"

#include "platform/Bundle.h"

#include <QAction>
#include <QMenu>
#include "ui/context/MenuItemFields.h"

namespace velloran {

HelpSearchMenuTemplate configureSearchFieldRecentsMenu(const Bundle &bundle)
{
    HelpSearchMenuTemplate menu;
    menu.title = bundle.localizedString(QStringLiteral("Search Menu"));
    // "Recents" is not localised because it is never shown: it only marks where the searches go.
    menu.items = {
        {bundle.localizedString(QStringLiteral("Clear")), kSearchClearRecentsMenuTag},
        {QString(), kSearchRecentsTitleMenuTag},
        {bundle.localizedString(QStringLiteral("Recent Searches")), kSearchRecentsTitleMenuTag},
        {QStringLiteral("Recents"), kSearchRecentsMenuTag},
    };
    return menu;
}

void fillHelpSearchMenu(QMenu &menu, const HelpSearchMenuTemplate &menuTemplate, const QStringList &recents,
                        const std::function<void(const QString &)> &search, const std::function<void()> &clear)
{
    menu.clear();
    menu.setTitle(menuTemplate.title);
    if (recents.isEmpty()) {
        QAction *title = menu.addAction(menuTemplate.title);
        title->setEnabled(false);
        return;
    }
    for (const HelpSearchMenuItem &item : menuTemplate.items) {
        // Tested before the switch, since the separator has the same tag as the header that
        // follows it.
        if (item.isSeparator()) {
            menu.addSeparator()->setData(item.tag);
            continue;
        }
        switch (item.tag) {
        case kSearchRecentsMenuTag:
            for (const QString &recent : recents) {
                QAction *entry = menu.addAction(menuTitleText(recent));
                entry->setData(item.tag);
                // The text and the callback are captured by value: the arguments are references,
                // and the search run from here may reorder the list they came from.
                QObject::connect(entry, &QAction::triggered, &menu, [search, recent] {
                    if (search)
                        search(recent);
                });
            }
            break;
        case kSearchClearRecentsMenuTag: {
            QAction *entry = menu.addAction(item.title);
            entry->setData(item.tag);
            QObject::connect(entry, &QAction::triggered, &menu, [clear] {
                if (clear)
                    clear();
            });
            break;
        }
        default: {
            QAction *entry = menu.addAction(item.title);
            entry->setData(item.tag);
            entry->setEnabled(false);
            break;
        }
        }
    }
}

} // namespace velloran
