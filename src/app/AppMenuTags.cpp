/*
 * Keeps a few tagged items of the menu bar in step with application state: the separator's check
 * marks and the Window menu's full-screen item. setupSystemPanelCheckMarkChecking does the wiring,
 * and the connection it makes calls updateWindowMenuFullScreenItem at each opening of the Window
 * menu. Items are looked up by tag at each update, so none is remembered between calls.
 */
#include "AppMenuTags.h"

#include "foundation/LocalizedStrings.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuKeyEquivalents.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace velloran {

void updateTextTableSeparatorMenu(const QMenuBar *mainMenu, int separator)
{
    const QMenu *separators = submenuWithTag(submenuWithTag(mainMenu, kEditMainMenuTag), kTextTableSeparatorMenuTag);
    const std::pair<int, int> marks[] = {
        {kTextTableSeparatorCommaTag, 1}, {kTextTableSeparatorTabTag, 2}, {kTextTableSeparatorSpaceTag, 4}};
    for (const auto &[tag, bit] : marks) {
        if (QAction *item = menuItemWithTag(separators, tag)) {
            // A check mark shows only on a checkable action. With separator 5 (bits 1 and 4) comma
            // and space are checked and tab is cleared.
            item->setCheckable(true);
            item->setChecked((separator & bit) != 0);
        }
    }
}

QMenu *setupSystemPanelCheckMarkChecking(const QMenuBar *mainMenu, QObject *context,
                                         std::function<void()> toggleFullScreen)
{
    if (QMenu *fileMenu = submenuWithTag(mainMenu, kFileMainMenuTag)) {
        // Compared in translated form, so the menu's titles must come from the same translation.
        const QString share = clvLocalizedString(QStringLiteral("Share"));
        for (QAction *item : fileMenu->actions()) {
            if (menuItemTitle(item) == share) {
                // removeAction takes the item out of the menu but does not delete it.
                fileMenu->removeAction(item);
                break;
            }
        }
    }
    QMenu *windowMenu = submenuWithTag(mainMenu, kWindowMainMenuTag);
    if (!windowMenu)
        return nullptr;
    // The connection ends with context or with the menu, so the captured pointer cannot outlive
    // its menu.
    QObject::connect(windowMenu, &QMenu::aboutToShow, context, [windowMenu] {
        // Null while no window of the program is active; the title then reads "Enter Full Screen".
        const QWidget *main = QApplication::activeWindow();
        updateWindowMenuFullScreenItem(windowMenu, main && main->isFullScreen());
    });
    if (!menuItemWithTag(windowMenu, kFullScreenMenuItemTag)) {
        auto *item = new QAction(clvLocalizedString(QStringLiteral("Enter Full Screen")), windowMenu);
        setMenuItemTag(item, kFullScreenMenuItemTag);
        // Command-Control-F of the design, pressed as F11 here (keySequenceForKeyEquivalent); kept
        // as a key equivalent so that the user's menu keys can change it.
        setMenuItemKeyEquivalent(item, {QStringLiteral("f"), kMenuKeyCommandMask | kMenuKeyControlMask});
        item->setEnabled(true);
        QObject::connect(item, &QAction::triggered, context, [toggle = std::move(toggleFullScreen)] {
            if (toggle)
                toggle();
        });
        // With fewer than two items the null position appends: after a single item the new one
        // still lands at index 1, in an empty menu at 0.
        const QList<QAction *> items = windowMenu->actions();
        windowMenu->insertAction(items.size() > 1 ? items.at(1) : nullptr, item);
    }
    return windowMenu;
}

void updateWindowMenuFullScreenItem(const QMenu *windowMenu, bool mainWindowFullScreen)
{
    QAction *item = menuItemWithTag(windowMenu, kFullScreenMenuItemTag);
    if (!item)
        return;
    const QString title = clvLocalizedString(mainWindowFullScreen ? QStringLiteral("Exit Full Screen")
                                                                  : QStringLiteral("Enter Full Screen"));
    setMenuItemTitleIfDifferent(item, title);
}

} // namespace velloran
