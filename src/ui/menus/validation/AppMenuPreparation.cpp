// The application's own menus prepared before they show: the palette and toolbar titles, the
// window-shade, group-edit, selection-tool and distribute-along check marks, the File menu's
// Save As key and the spelling check marks.
#include "ui/menus/validation/AppMenuValidation.h"

#include "application/AppDelegateFields.h"
#include "application/AppSettingNames.h"
#include "application/ApplicationSettingsObjects.h"
#include "foundation/LocalizedStrings.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/validation/MenuCanvas.h"
#include "ui/menus/validation/MenuPreparationHosts.h"

#include <QAction>
#include <QMenu>

#include <array>
#include <utility>

namespace velloran {

namespace {

// The first item with the tag in the menu or its submenus, the menu's own items first.
QAction *appMenuItemInTree(const QMenu *menu, int tag)
{
    // Null is an ordinary input: the recursion below passes item->menu(), which is null for an
    // item without a submenu.
    if (!menu)
        return nullptr;
    if (QAction *item = menuItemWithTag(menu, tag))
        return item;
    // Below this menu's own items the search is depth-first: one submenu is searched to its end
    // before the next is tried.
    for (QAction *item : menu->actions()) {
        if (QAction *found = appMenuItemInTree(item->menu(), tag))
            return found;
    }
    return nullptr;
}

void checkAppMenuItem(QAction *item, bool checked)
{
    setMenuItemState(item, checked ? MenuItemState::On : MenuItemState::Off);
}

// The window-shade commands and the item each checks while it is pending.
constexpr std::array<std::pair<std::int32_t, int>, 10> kWindowShadeMenuItems{{
    {884, 714001}, {885, 714002}, {886, 714003}, {887, 714004}, {888, 714006},
    {889, 714007}, {890, 714009}, {891, 714010}, {892, 714011}, {893, 714012},
}};

constexpr std::array<std::pair<std::int32_t, int>, 4> kGroupEditMenuItems{{
    {819, 9514001}, {820, 9514002}, {821, 9514003}, {822, 9514004},
}};

// Selection tools and select actions, with the item each checks; tools 0, 5, 7 and 8 all pick
// from the front.
constexpr std::array<std::pair<std::int32_t, int>, 9> kSelectionToolMenuItems{{
    {1, 9726001}, {2, 9726002}, {3, 9726003}, {4, 9726004}, {6, 9726005},
    {0, 9726006}, {5, 9726006}, {7, 9726006}, {8, 9726006},
}};
// Each tag once, for clearing: the table above repeats 9726006 for four tools.
constexpr std::array<int, 6> kSelectionToolItemTags{9726001, 9726002, 9726003, 9726004, 9726005, 9726006};
// Tag 9726008 is above 8,999,999 and needs no group decision, while 726009 and 726010 go to
// viewValidateMenuItem, which enables them by the number of selected graphics.
constexpr std::array<std::pair<std::int32_t, int>, 3> kSelectActionMenuItems{{
    {0, 9726008}, {1, 726009}, {2, 726010},
}};

// Distribute-along orientations and orders by value; the items are not in value order.
constexpr std::int32_t distributeAlongCode(CLVDistributeAlongOrient orient)
{
    return static_cast<std::int32_t>(orient);
}
constexpr std::int32_t distributeAlongCode(CLVDistributeAlongOrder order)
{
    return static_cast<std::int32_t>(order);
}
constexpr std::array<std::pair<std::int32_t, int>, 4> kDistributeOrientMenuItems{{
    {distributeAlongCode(CLVDistributeAlongOrient::Parallel), 9521011},
    {distributeAlongCode(CLVDistributeAlongOrient::AntiParallel), 9521012},
    {distributeAlongCode(CLVDistributeAlongOrient::PerpendicularCCW), 9521013},
    {distributeAlongCode(CLVDistributeAlongOrient::PerpendicularCW), 9521014},
}};
constexpr std::array<std::pair<std::int32_t, int>, 5> kDistributeOrderMenuItems{{
    {distributeAlongCode(CLVDistributeAlongOrder::Nearest), 9521015},
    {distributeAlongCode(CLVDistributeAlongOrder::UpDown), 9521016},
    {distributeAlongCode(CLVDistributeAlongOrder::DownUp), 9521017},
    {distributeAlongCode(CLVDistributeAlongOrder::LeftRight), 9521018},
    {distributeAlongCode(CLVDistributeAlongOrder::RightLeft), 9521019},
}};

// Makes one group of check marks exclusive: the row of the value is on and the other rows are off.
// Window-shade value 886 checks 714003 alone; a value that no row lists leaves the whole group
// off.
template <std::size_t N>
void checkAppMenuItemOfValue(const QMenu *menu, const std::array<std::pair<std::int32_t, int>, N> &table,
                             std::int32_t value)
{
    for (const auto &[itemValue, tag] : table)
        checkAppMenuItem(menuItemWithTag(menu, tag), false);
    for (const auto &[itemValue, tag] : table) {
        if (itemValue == value)
            checkAppMenuItem(menuItemWithTag(menu, tag), true);
    }
}

} // namespace

void AppMenuValidation::retitle(QAction *item, const QString &title, int topLevelTag)
{
    // A null item is dropped here, so callers can pass the result of a tag search without testing
    // it. Equal titles stop here too, which keeps repeated preparation from recording the same
    // title again.
    if (!item || menuItemTitle(item) == title)
        return;
    host_.setRecordedMenuItemTitle(item, title, mainMenu_.itemWithTag(topLevelTag));
}

// Refreshes several menus in one go, called by the validators for items such as 201000. The File,
// spelling, opaque-copy and recent-fillets preparations are not part of it and need their own
// calls.
void AppMenuValidation::prepareMenus()
{
    if (fields_.launchHoldOff)
        return;
    if (MenuWindowController *controller = mainAppMainWindowController()) {
        if (MenuCanvas *canvas = controller->canvas())
            canvas->prepareMenus();
    }
    preparePalettesMenus();
    prepareFormatMenus();
    prepareToggleToolbarMenu();
    prepareSelectMenu();
    prepareDistributeAlongMenu();
    host_.prepareUserToolsMenu();
}

// Each title names the opposite of the present state, so a visible toolbar reads Hide Toolbar. A
// window without the bar leaves the title as it was last set.
void AppMenuValidation::retitleToolbarItems(const MenuWindowController &controller)
{
    const QMenu *view = mainMenu_.topLevelMenuWithTag(700000);
    if (controller.hasToolbar()) {
        retitle(appMenuItemInTree(view, 9721000),
                clvLocalizedString(controller.toolbarVisible() ? QStringLiteral("Hide Toolbar")
                                                               : QStringLiteral("Show Toolbar")),
                700000);
    }
    if (controller.hasAttributeBar()) {
        retitle(appMenuItemInTree(view, 9728000),
                clvLocalizedString(controller.attributesBarVisible() ? QStringLiteral("Hide Attributes")
                                                                     : QStringLiteral("Show Attributes")),
                700000);
    }
}

void AppMenuValidation::preparePalettesMenus()
{
    const QMenu *view = mainMenu_.topLevelMenuWithTag(700000);
    if (const MenuWindowController *controller = mainAppMainWindowController())
        retitleToolbarItems(*controller);
    retitle(appMenuItemInTree(view, 711000),
            clvLocalizedString(fields_.hiddenPalettes ? QStringLiteral("Show Palettes") : QStringLiteral("Hide Palettes")),
            700000);

    // The frames must be stored before the overlap is computed, because overlappingOpenPalettes
    // reads paletteArray_. viewValidateMenuItem later uses both without asking the host again, so
    // its answers are as fresh as the last run of this method.
    paletteArray_ = host_.paletteFrames();
    fields_.overlappingOpenPalettes = overlappingOpenPalettes();

    const QAction *shadeItem = appMenuItemInTree(view, 9714000);
    if (const QMenu *shades = shadeItem ? shadeItem->menu() : nullptr)
        checkAppMenuItemOfValue(shades, kWindowShadeMenuItems, windowShade_.windowShadePending());
}

bool AppMenuValidation::overlappingOpenPalettes() const
{
    // Compares each pair once: three frames give the pairs 0-1, 0-2 and 1-2, while none or one
    // gives no pair and so false.
    for (std::size_t first = 0; first < paletteArray_.size(); ++first) {
        for (std::size_t second = first + 1; second < paletteArray_.size(); ++second) {
            // QRect::intersects needs a shared pixel, so a frame covering x 0 to 99 and a
            // neighbour starting at x 100 do not overlap.
            if (paletteArray_[first].intersects(paletteArray_[second]))
                return true;
        }
    }
    return false;
}

// preparePalettesMenus retitles the toolbar items only for a plain document controller; this takes
// the host's main window controller of whatever kind, so other windows get matching titles too.
void AppMenuValidation::prepareToggleToolbarMenu()
{
    if (const MenuWindowController *controller = host_.mainWindowController())
        retitleToolbarItems(*controller);
}

// The controller comes from the host directly, so a main window that is not a plain drawing window
// still supplies its document's mode.
std::int32_t AppMenuValidation::determineGroupEdit() const
{
    const MenuWindowController *controller = host_.mainWindowController();
    if (const MenuDrawingDocument *document = controller ? controller->document() : nullptr)
        return document->groupEdit();
    return fields_.groupEdit;
}

void AppMenuValidation::prepareFormatMenus()
{
    if (const QMenu *groupEdit = submenuAtTagPath({500000, 514000}))
        checkAppMenuItemOfValue(groupEdit, kGroupEditMenuItems, determineGroupEdit());
    if (const QMenu *images = submenuAtTagPath({500000, 523000}))
        checkAppMenuItem(menuItemWithTag(images, 523008), fields_.autoCombineText);
}

void AppMenuValidation::prepareSelectMenu()
{
    const QAction *selectItem = appMenuItemInTree(mainMenu_.topLevelMenuWithTag(700000), 9726000);
    const QMenu *select = selectItem ? selectItem->menu() : nullptr;
    if (!select)
        return;
    // The six tool items are cleared first; then tool 5, for example, checks 9726006 and the other
    // five stay off. A tool without a row leaves all six off.
    for (int tag : kSelectionToolItemTags)
        checkAppMenuItem(menuItemWithTag(select, tag), false);
    const std::int32_t tool = host_.selectionTool();
    for (const auto &[value, tag] : kSelectionToolMenuItems) {
        if (value == tool)
            checkAppMenuItem(menuItemWithTag(select, tag), true);
    }
    checkAppMenuItemOfValue(select, kSelectActionMenuItems, host_.selectAction());
    // These two items form a pair: zero checks 9726012 and any other value checks 9726013.
    checkAppMenuItem(menuItemWithTag(select, 9726012), fields_.dragSelect == 0);
    checkAppMenuItem(menuItemWithTag(select, 9726013), fields_.dragSelect != 0);
}

void AppMenuValidation::prepareDistributeAlongMenu()
{
    const QMenu *distribute = submenuAtTagPath({500000, 506000, 9521000});
    if (!distribute)
        return;
    // An order outside the range is not passed on, so the marks keep their last state; passing it
    // on would clear them.
    const std::int32_t order = fields_.distributeAlongOrder;
    if (order >= distributeAlongCode(CLVDistributeAlongOrder::Nearest)
        && order <= distributeAlongCode(CLVDistributeAlongOrder::DownUp))
        checkAppMenuItemOfValue(distribute, kDistributeOrderMenuItems, order);
    // None (2378) is in range and checks no orientation item.
    const std::int32_t orient = fields_.distributeAlongOrient;
    // Being in range matters for None: the helper then clears the four old marks, where an
    // out-of-range value leaves them standing.
    if (orient >= distributeAlongCode(CLVDistributeAlongOrient::None)
        && orient <= distributeAlongCode(CLVDistributeAlongOrient::PerpendicularCW))
        checkAppMenuItemOfValue(distribute, kDistributeOrientMenuItems, orient);
}

void AppMenuValidation::prepareFileMenus()
{
    if (fileMenusPrepared_)
        return;
    // Set before the lookups, so the early returns below do not lead to another attempt.
    fileMenusPrepared_ = true;
    const QMenu *file = mainMenu_.topLevelMenuWithTag(200000);
    if (!file)
        return;
    const QString saveAs = clvLocalizedString(QStringLiteral("Save As"));
    const QString duplicate = clvLocalizedString(QStringLiteral("Duplicate"));
    QAction *saveAsItem = nullptr;
    QAction *duplicateItem = nullptr;
    // The loop does not stop at a match, so the last title containing a phrase wins. One title
    // containing both phrases would be taken for both.
    for (QAction *item : file->actions()) {
        const QString title = menuItemTitle(item);
        if (title.size() <= 1)
            continue;
        if (title.contains(saveAs, Qt::CaseInsensitive))
            saveAsItem = item;
        if (title.contains(duplicate, Qt::CaseInsensitive))
            duplicateItem = item;
    }
    // Both items must be found before either key changes, so the two assignments are made together
    // or not at all.
    if (!saveAsItem || !duplicateItem)
        return;
    setMenuItemKeyEquivalent(saveAsItem, {QStringLiteral("s"), kMenuKeyShiftMask | kMenuKeyCommandMask});
    setMenuItemKeyEquivalent(duplicateItem, {QString(), kMenuKeyCommandMask});
}

void AppMenuValidation::prepareTextSpellingMenus()
{
    const QMenu *spelling = submenuAtTagPath({400000, 420000});
    if (!spelling)
        return;
    // These three items are looked up in the spelling submenu, the four below in the whole main
    // menu. Without a spelling submenu the method has already returned and none of the seven
    // changes.
    checkAppMenuItem(menuItemWithTag(spelling, 9420005), fields_.checkSpellingAsYouType);
    checkAppMenuItem(menuItemWithTag(spelling, 9420008), fields_.checkGrammar);
    checkAppMenuItem(menuItemWithTag(spelling, 9420009), fields_.showingSpellingPanel);
    // Correct Spelling Automatically, wherever the Text menu holds it (its Editing submenu).
    checkAppMenuItem(mainMenu_.itemWithTag(418007), fields_.correctSpellingAutomatically);
    checkAppMenuItem(mainMenu_.itemWithTag(418001), fields_.smartQuotes);
    checkAppMenuItem(mainMenu_.itemWithTag(418002), fields_.smartDashes);
    checkAppMenuItem(mainMenu_.itemWithTag(418004), fields_.textReplacement);
}

void AppMenuValidation::prepareOpaqueCopyMenu()
{
    // A missing Edit menu needs no test of its own, since appMenuItemInTree returns null for a
    // null menu.
    checkAppMenuItem(appMenuItemInTree(mainMenu_.topLevelMenuWithTag(300000), 9308000), fields_.opaqueCopy);
}

} // namespace velloran
