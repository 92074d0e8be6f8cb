#include "ui/menus/MenuDelegate.h"

#include <QMenu>
#include <QVariant>

namespace velloran {

namespace {

constexpr char kMenuDelegateProperty[] = "velloranMenuDelegate";

} // namespace

std::optional<bool> MenuDelegate::menuHasKeyEquivalent(QMenu *, const QKeyEvent &, QAction **)
{
    return std::nullopt;
}

void setMenuDelegate(QMenu *menu, MenuDelegate *delegate)
{
    if (menu)
        menu->setProperty(kMenuDelegateProperty, QVariant::fromValue(reinterpret_cast<quintptr>(delegate)));
}

MenuDelegate *menuDelegate(const QMenu *menu)
{
    if (!menu)
        return nullptr;
    return reinterpret_cast<MenuDelegate *>(menu->property(kMenuDelegateProperty).value<quintptr>());
}

} // namespace velloran
