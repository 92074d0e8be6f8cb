/*
 * Decides whether a menu item is enabled, working from its tag. The application responder calls
 * validateMenuItem through the installed validator; it applies the palette, always-enabled and
 * open-drawing rules in that order, then passes the item to the validator of its group. Validation
 * also drives preparation: for a few tags the group validators refresh titles and check marks
 * before they answer. Some View answers rest on the palette frames and overlap stored by the last
 * preparation.
 */
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/panels/layout/PaletteCommands.h"

#include "application/AppDelegateFields.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/menus/validation/MenuCanvas.h"
#include "ui/menus/validation/MenuPreparationHosts.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

// Tags above this are always enabled (the "9" prefix and the recent fillet entries).
constexpr int kAlwaysEnabledTagsAbove = 8999999;
// Tags from this on need an open drawing (the "8" prefix).
constexpr int kFirstDrawingTag = 8000000;
constexpr int kMenuGroupSpan = 100000;
constexpr int kLastMenuGroup = 900000;

bool menuTagIsIn(int tag, int first, int last)
{
    return tag >= first && tag <= last;
}

} // namespace

AppMenuValidation::AppMenuValidation(MainMenu &mainMenu, AppDelegateFields &fields,
                                     CLVPendingWindowShade &windowShade, MenuApplicationHost &host)
    : mainMenu_(mainMenu)
    , fields_(fields)
    , windowShade_(windowShade)
    , host_(host)
{
}

int AppMenuValidation::menuGroupOfTag(int tag)
{
    // Cuts the tag down to its hundred thousands: 418007 gives 400000. With a millions digit the
    // first result is too large, so the millions are dropped too: 8501000 gives 8500000, then
    // 501000 - 1000 = 500000.
    int group = tag - tag % kMenuGroupSpan;
    if (group > kLastMenuGroup)
        group = tag % 1000000 - tag % kMenuGroupSpan;
    if (group < kMenuGroupSpan || group > kLastMenuGroup)
        return 0;
    return group;
}

bool AppMenuValidation::validateMenuItem(QAction *item)
{
    const int tag = menuItemTag(item);
    // A palette that is not built yet cannot be shown; its item says why.
    if (!paletteCommandAvailable(menuItemAction(item))) {
        if (item)
            item->setToolTip(windowNotInThisVersionReason());
        return false;
    }
    // This comes after the palette test, so even a tag above the limit is refused while its
    // palette is not available.
    if (tag > kAlwaysEnabledTagsAbove)
        return true;
    // A refusal here skips the group validator and with it any preparation: 8601000 without an
    // open drawing does not run prepareMenus.
    if (tag >= kFirstDrawingTag && !host_.drawingDocumentIsOpen())
        return false;
    switch (menuGroupOfTag(tag)) {
    case 100000:
        return velloranValidateMenuItem(item);
    case 200000:
        return fileValidateMenuItem(item);
    case 300000:
        return editValidateMenuItem(item);
    case 400000:
        return textValidateMenuItem(item);
    case 500000:
        return formatValidateMenuItem(item);
    case 600000:
        return toolsValidateMenuItem(item);
    case 700000:
        return viewValidateMenuItem(item);
    case 800000:
        return windowsValidateMenuItem(item);
    case 900000:
        return helpValidateMenuItem(item);
    default:
        return true;
    }
}

bool AppMenuValidation::velloranValidateMenuItem(QAction *item)
{
    const int tag = menuItemTag(item);
    // These items are enabled either way; their validation is the moment at which the menus are
    // refreshed.
    if (tag == 101000 || tag == 108000)
        prepareMenus();
    return true;
}

bool AppMenuValidation::fileValidateMenuItem(QAction *item)
{
    switch (menuItemTag(item)) {
    case 201000:
        prepareMenus();
        return true;
    case 216000:
        return false;
    // This tag lacks the 8 prefix, so the dispatcher has not tested for an open drawing.
    case 217000:
        return host_.drawingDocumentIsOpen();
    case 218000:
        return host_.clipboardOffersReadableType();
    default:
        return true;
    }
}

bool AppMenuValidation::editValidateMenuItem(QAction *item)
{
    switch (menuItemTag(item)) {
    case 314000:
        return false;
    case 321000:
        return host_.repeatEnabled();
    default:
        return true;
    }
}

bool isTypingSwitchTag(int tag)
{
    // textValidateMenuItem enables these five tags and refuses the other ten from 418001 to
    // 418015, such as 418003.
    return tag == 418001 || tag == 418002 || tag == 418004 || tag == 418007 || tag == 418012;
}

bool AppMenuValidation::textValidateMenuItem(QAction *item)
{
    const int tag = menuItemTag(item);
    // The typing switches and their panel are the application's own, offered whatever is edited.
    if (menuTagIsIn(tag, 418001, 418015))
        return isTypingSwitchTag(tag);
    return true;
}

bool AppMenuValidation::formatValidateMenuItem(QAction *item)
{
    if (menuItemTag(item) == 8501000) {
        prepareFormatMenus();
        // The dispatcher has already tested this for tag 8501000; the repeat covers a direct call
        // of this public method.
        return host_.drawingDocumentIsOpen();
    }
    return true;
}

bool AppMenuValidation::toolsValidateMenuItem(QAction *item)
{
    switch (menuItemTag(item)) {
    case 8601000:
        prepareMenus();
        return host_.drawingDocumentIsOpen();
    case 8615000:
        return host_.drawingDocumentIsOpen();
    default:
        return true;
    }
}

bool AppMenuValidation::viewValidateMenuItem(QAction *item)
{
    const int tag = menuItemTag(item);
    if (tag == 712000 || tag == 713000)
        return fields_.overlappingOpenPalettes;
    if (menuTagIsIn(tag, 714001, 714004) || menuTagIsIn(tag, 714009, 714012))
        return !paletteArray_.empty();
    if (tag == 714006 || tag == 714007)
        return paletteArray_.size() >= 2;
    if (tag == 726009 || tag == 726010) {
        const MenuWindowController *controller = mainAppMainWindowController();
        const MenuCanvas *canvas = controller ? controller->canvas() : nullptr;
        if (!canvas)
            return false;
        // Tag 726009 needs at least two selected graphics, 726010 at least one.
        return canvas->selectedGraphicCount() >= (tag == 726009 ? 2u : 1u);
    }
    return true;
}

bool AppMenuValidation::windowsValidateMenuItem(QAction *item)
{
    if (menuItemTag(item) == 801000)
        prepareMenus();
    return true;
}

bool AppMenuValidation::helpValidateMenuItem(QAction *item)
{
    (void)item;
    return true;
}

MenuWindowController *AppMenuValidation::mainAppMainWindowController() const
{
    MenuWindowController *controller = host_.mainWindowController();
    // A main window of another kind counts as none, which also disables 726009 and 726010.
    return controller && controller->isPlainDocumentController() ? controller : nullptr;
}

QMenu *AppMenuValidation::submenuAtTagPath(std::initializer_list<int> tags) const
{
    QAction *item = itemAtTagPath(tags);
    return item ? item->menu() : nullptr;
}

QAction *AppMenuValidation::itemAtTagPath(std::initializer_list<int> tags) const
{
    auto tag = tags.begin();
    if (tag == tags.end())
        return nullptr;
    QMenu *topLevel = mainMenu_.topLevelMenuWithTag(*tag);
    if (!topLevel)
        return nullptr;
    // Starting from the menu's own action lets a path of one tag end here and makes each further
    // step alike: {500000, 514000} opens menu 500000, then looks for 514000 in it.
    QAction *item = topLevel->menuAction();
    for (++tag; tag != tags.end(); ++tag) {
        QMenu *menu = item->menu();
        item = menu ? menuItemWithTag(menu, *tag) : nullptr;
        if (!item)
            return nullptr;
    }
    return item;
}

void installAppMenuValidation(ActionTable &appResponder, AppMenuValidation &validation)
{
    // The validator holds a reference, so the validation must outlive the responder's use of it.
    appResponder.setValidator([&validation](QAction *item) { return validation.validateMenuItem(item); });
}

} // namespace velloran
