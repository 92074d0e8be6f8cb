/*
 * Reads a colour list's keys two at a time, start then end, and adds a menu item for each pair
 * whose colours are both found.
 */
#include "ui/window/canvasmenus/PairColorMenu.h"

#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ColorPairList.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace velloran {

void addPairColorsToMenu(QMenu &menu, const CLVColorList &pairList, const std::function<void(const QString &title)> &action)
{
    const QStringList &keys = pairList.allKeys();
    // A last key without a partner is left out: 5 keys give the pairs 0-1 and 2-3.
    for (qsizetype i = 0; i + 1 < keys.size(); i += 2) {
        const std::optional<Color> start = pairList.colorWithKey(keys[i]);
        const std::optional<Color> end = pairList.colorWithKey(keys[i + 1]);
        if (!start || !end)
            continue;
        const QString title = colorPairMenuTitle(keys[i], keys[i + 1]);
        QAction *item = menu.addAction(title);
        item->setIcon(QIcon(QPixmap::fromImage(colorPairMenuImage(*start, *end))));
        // Captured by value, since the item can be chosen long after this call has returned.
        QObject::connect(item, &QAction::triggered, &menu, [action, title] { action(title); });
    }
}

} // namespace velloran
