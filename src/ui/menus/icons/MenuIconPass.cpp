/*
 * Looks up the tags of menu items in a sorted table and puts the matching symbol's image on each
 * item found there. addMenuIcons walks the top-level menus, scanMenu goes through one menu and its
 * submenus, and both end in giveItemItsImage, where the item is changed. The pass holds just its
 * image source and the flag that lets addMenuIcons complete only once; scanMenu does not look at
 * that flag.
 */
#include "ui/menus/icons/MenuIconPass.h"

#include "ui/ControlTouches.h"
#include "ui/context/MenuIconImages.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace velloran {

namespace {

// By tag, for the lookup.
constexpr MenuIconEntry kMenuIconTable[] = {
    {403000, "bold.italic.underline"},
    {403001, "italic"},
    {403002, "underline"},
    {403020, "textformat.superscript"},
    {403021, "textformat.subscript"},
    {404000, "character.text.justify"},
    {405000, "bold"},
    {406000, "textformat.size.larger"},
    {407000, "textformat.size.smaller"},
    {410001, "timer.square"},
    {425000, "paintpalette"},
    {506001, "align.horizontal.right"},
    {506002, "align.horizontal.left"},
    {506003, "align.vertical.top"},
    {506004, "align.vertical.bottom"},
    {506005, "align.horizontal.center"},
    {506006, "align.vertical.center"},
    {506007, "camera.metering.center.weighted"},
    {506012, "distribute.horizontal.right"},
    {506013, "distribute.horizontal.left"},
    {506014, "distribute.horizontal.center"},
    {506015, "distribute.vertical.center"},
    {506016, "distribute.vertical.top"},
    {506017, "distribute.vertical.bottom"},
    {506018, "distribute.horizontal"},
    {506019, "distribute.vertical"},
    {509001, "rectangle.3.group.bubble"},
    {509002, "rectangle.3.group"},
    {515006, "skew"},
    {523001, "crop"},
    {611002, "arrow.trianglehead.left.and.right.righttriangle.left.righttriangle.right"},
    {611003, "arrow.trianglehead.up.and.down.righttriangle.up.righttriangle.down"},
    {611004, "90.arrow.trianglehead.clockwise"},
    {611005, "90.arrow.trianglehead.counterclockwise"},
    {611006, "rectangle.landscape.rotate.slash"},
    {7313001, "plus.square.on.square"},
    {7313002, "plus.capsule"},
    {9401001, "textformat"},
    {9401007, "character.cursor.ibeam"},
    {9404001, "paragraphsign"},
    {9404010, "arrow.forward.to.line"},
    {9602000, "paintbrush"},
    {9603000, "app.background.dotted"},
    {9604000, "app.dashed"},
    {9605000, "arrowshape.right"},
    {9606000, "guidepoint.vertical.numbers"},
    {9607000, "app.translucent"},
    {9608000, "app.shadow"},
    {9609000, "guidepoint.vertical.arrowtriangle.forward"},
    {9619000, "WallsMenuIcon"},
    {9620000, "CrossOverMenuIcon"},
    {9622000, "app.grid"},
    {9623000, "paintbrush.pointed"},
    {9709001, "plus.magnifyingglass"},
    {9709002, "minus.magnifyingglass"},
};

// The binary search in menuIconSymbolForTag relies on this order; an entry added out of place
// stops the build. Equal tags would pass this check, and the lookup would then return the first of
// them.
static_assert(std::ranges::is_sorted(kMenuIconTable, {}, &MenuIconEntry::tag), "the icon table is kept by tag");

} // namespace

std::span<const MenuIconEntry> menuIconTable()
{
    // The table has static storage, so the span stays valid for the whole run.
    return kMenuIconTable;
}

QString menuIconSymbolForTag(int tag)
{
    const auto found = std::ranges::lower_bound(kMenuIconTable, tag, {}, &MenuIconEntry::tag);
    // The search gives the first entry not below the tag: 404500 lands on 405000, which is a
    // different tag and so has no symbol. Past the last entry there is nothing to read, so the end
    // is tested first.
    if (found == std::end(kMenuIconTable) || found->tag != tag)
        return {};
    return QString::fromLatin1(found->symbol);
}

// An empty source is replaced here, so giveItemItsImage can call source_ without testing it.
MenuIconPass::MenuIconPass(IconSource source)
    : source_(source ? std::move(source) : IconSource(menuIconForSymbol))
{
}

void MenuIconPass::addMenuIcons(const MainMenu &menu)
{
    if (menuIconsAdded_)
        return;
    for (QMenu *topLevel : menu.topLevelMenus()) {
        scanMenu(topLevel);
        // A top-level menu's own item is not among the actions scanMenu visits, so it gets its
        // image separately.
        giveItemItsImage(topLevel->menuAction());
    }
    menuIconsAdded_ = true;
}

void MenuIconPass::scanMenu(QMenu *menu) const
{
    scanMenuAtDepth(menu, 0);
}

void MenuIconPass::scanMenuAtDepth(QMenu *menu, int depth) const
{
    // The main menu is never nested this deep; a menu that holds itself must not loop.
    if (!menu || depth > MainMenu::kMaximumDepth)
        return;
    for (QAction *item : menu->actions()) {
        if (item->menu())
            scanMenuAtDepth(item->menu(), depth + 1);
        giveItemItsImage(item);
    }
}

void MenuIconPass::giveItemItsImage(QAction *item) const
{
    const QString symbol = menuIconSymbolForTag(menuItemTag(item));
    if (symbol.isEmpty())
        return;
    const QIcon image = source_(symbol);
    // Leaving before both setters keeps an item's image and image name a matching pair.
    if (image.isNull())
        return;
    setMenuItemImage(item, image);
    setMenuItemImageName(item, symbol);
}

} // namespace velloran
