// The menu icons: once per run, when launching has finished, every item of the main menu whose
// tag is in the icon table gets that symbol's image (MenuIconImages.h); every other item keeps
// the image it has. Submenus are visited before their own item, at any depth the menu has.
#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <span>

class QAction;
class QMenu;

namespace velloran {

class MainMenu;

struct MenuIconEntry {
    int tag;
    const char *symbol;
};

// Every tag that has an image, with its symbol name.
[[nodiscard]] std::span<const MenuIconEntry> menuIconTable();
// The symbol of the tag; empty for a tag without an image.
[[nodiscard]] QString menuIconSymbolForTag(int tag);

class MenuIconPass {
public:
    // Makes the image of a symbol; a null icon when it cannot be made.
    using IconSource = std::function<QIcon(const QString &symbol)>;

    // The images come from menuIconForSymbol unless another source is given.
    explicit MenuIconPass(IconSource source = {});

    // The pass over the main menu's top-level menus and their items; a second call does nothing.
    void addMenuIcons(const MainMenu &menu);
    [[nodiscard]] bool menuIconsAdded() const { return menuIconsAdded_; }

    // One menu: each item in order, its submenu first, then its own image. An image that cannot
    // be made leaves the item as it was.
    void scanMenu(QMenu *menu) const;

private:
    void scanMenuAtDepth(QMenu *menu, int depth) const;
    void giveItemItsImage(QAction *item) const;

    IconSource source_;
    bool menuIconsAdded_ = false;
};

} // namespace velloran
