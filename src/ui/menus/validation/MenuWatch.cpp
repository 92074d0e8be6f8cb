/*
 * Attaches menu delegates to the main menu by tag path, runs the launch clean-up, and passes an
 * opening menu to the canvas method that prepares it. setupMenuWatch starts the wait; the clean-up
 * then comes from the timer or from menuNeedsUpdate, whichever is first, and pending_ with
 * generation_ keeps the later one from repeating it. The clean-up detaches the five top-level
 * menus, while the delegates set by watchCloakSubmenu and watchOthersSubmenu stay until the
 * destructor. From then on menuNeedsUpdate serves the menus that watchOthersSubmenu gave to this
 * object.
 */
#include "ui/menus/validation/MenuWatch.h"

#include "application/AppDelegateFields.h"
#include "application/OneShotScheduler.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/delegates/CLVCloakMenuDelegate.h"
#include "ui/menus/delegates/CLVFilletMenuDelegate.h"
#include "ui/menus/delegates/CLVInteractiveMenuDelegate.h"
#include "ui/menus/delegates/CLVOutlineMenuDelegate.h"
#include "ui/menus/delegates/CLVSpellCheckMenuDelegate.h"
#include "ui/menus/delegates/CLVTextColorsMenuDelegate.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuCanvas.h"
#include "ui/menus/validation/MenuPreparationHosts.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <array>
#include <functional>

namespace velloran {

namespace {

// The top-level menus watched until the launch clean-up.
constexpr std::array<int, 5> kWatchedTopLevelMenus{100000, 200000, 500000, 600000, 700000};

// The menu whose items include the submenu; none for a top-level menu or a menu outside.
QMenu *menuWatchSupermenuIn(QMenu *menu, const QMenu *submenu, int depth)
{
    // Items without a submenu recurse with a null menu and end here, so the loops need no check of
    // their own. The depth limit bounds the walk.
    if (!menu || depth > MainMenu::kMaximumDepth)
        return nullptr;
    // Direct items are compared before any recursion. The submenu must not be null, or the first
    // plain item would match it.
    for (QAction *item : menu->actions()) {
        if (item->menu() == submenu)
            return menu;
    }
    for (QAction *item : menu->actions()) {
        if (QMenu *found = menuWatchSupermenuIn(item->menu(), submenu, depth + 1))
            return found;
    }
    return nullptr;
}

// Visits a menu before its submenus, under the same depth limit as the search above.
void forEachMenuWatchMenu(QMenu *menu, int depth, const std::function<void(QMenu *)> &visit)
{
    if (!menu || depth > MainMenu::kMaximumDepth)
        return;
    visit(menu);
    for (QAction *item : menu->actions())
        forEachMenuWatchMenu(item->menu(), depth + 1, visit);
}

} // namespace

MenuWatch::MenuWatch(AppMenuValidation &validation, OneShotScheduler &scheduler)
    : validation_(validation)
    , scheduler_(scheduler)
    , self_(std::make_shared<MenuWatch *>(this))
{
}

MenuWatch::~MenuWatch()
{
    // Dropped first, so that a delayed clean-up can no longer lock its weak pointer and reach a
    // watch that is going away.
    self_.reset();
    clearDelegatesSet();
}

void MenuWatch::clearDelegatesSet()
{
    // The owned delegates are still alive here, since members are destroyed after the destructor's
    // body. Those not made yet are null entries, which the check for a null delegate below keeps
    // from matching. A delegate set by someone else is left in place.
    const std::array<MenuDelegate *, 7> ours{this, interactive_.get(), cloak_.get(), outline_.get(), fillet_.get(),
                                             spellCheck_.get(), textColors_.get()};
    for (QMenu *topLevel : validation_.mainMenu().topLevelMenus()) {
        forEachMenuWatchMenu(topLevel, 0, [&ours](QMenu *menu) {
            MenuDelegate *delegate = menuDelegate(menu);
            if (delegate && std::find(ours.begin(), ours.end(), delegate) != ours.end())
                setMenuDelegate(menu, nullptr);
        });
    }
}

void MenuWatch::setMenusDelegate(MenuDelegate *delegate)
{
    for (int tag : kWatchedTopLevelMenus)
        setMenuDelegate(validation_.mainMenu().topLevelMenuWithTag(tag), delegate);
}

void MenuWatch::setDelegateAtTagPath(std::initializer_list<int> tags, MenuDelegate *delegate)
{
    setMenuDelegate(validation_.submenuAtTagPath(tags), delegate);
}

void MenuWatch::setupMenuWatch()
{
    setMenusDelegate(this);
    pending_ = true;
    // The number ties the timer to this set-up. If set-up takes 1, a clear makes it 2 and a new
    // set-up 3, the timer carrying 1 does nothing even though pending_ is true again.
    const unsigned generation = ++generation_;
    std::weak_ptr<MenuWatch *> weak = self_;
    scheduler_.callAfter(kLaunchCleanupDelaySeconds, [weak, generation] {
        const std::shared_ptr<MenuWatch *> alive = weak.lock();
        if (alive && (*alive)->pending_ && (*alive)->generation_ == generation)
            (*alive)->launchCleanup();
    });
    watchCloakSubmenu();
    watchOthersSubmenu();
}

// Detaches the five top-level menus and nothing else: menus 300000 and 400000 and the submenus
// keep their delegates. The new generation disarms a timer already scheduled.
void MenuWatch::clearMenuWatch()
{
    setMenusDelegate(nullptr);
    pending_ = false;
    ++generation_;
}

void MenuWatch::watchCloakSubmenu()
{
    // The four delegates are made together, so cloak_ stands for all of them. A later call sets
    // the same objects on the same paths again.
    if (!cloak_) {
        cloak_ = std::make_unique<CLVCloakMenuDelegate>(validation_);
        outline_ = std::make_unique<CLVOutlineMenuDelegate>(validation_);
        interactive_ = std::make_unique<CLVInteractiveMenuDelegate>(validation_);
        fillet_ = std::make_unique<CLVFilletMenuDelegate>(validation_);
    }
    setDelegateAtTagPath({500000, 9516000}, cloak_.get());
    setDelegateAtTagPath({500000, 9516000, 9516004}, cloak_.get());
    setDelegateAtTagPath({500000, 9516000, 9516005}, cloak_.get());
    setDelegateAtTagPath({500000, 9524000}, outline_.get());
    setDelegateAtTagPath({500000, 9524000, 9524002}, outline_.get());
    setDelegateAtTagPath({500000, 515000}, interactive_.get());
    setDelegateAtTagPath({600000, 621000, 621006}, fillet_.get());
}

void MenuWatch::watchOthersSubmenu()
{
    if (!spellCheck_)
        spellCheck_ = std::make_unique<CLVSpellCheckMenuDelegate>(validation_);
    if (!textColors_)
        textColors_ = std::make_unique<CLVTextColorsMenuDelegate>(validation_);
    // Each menu given this object below has a matching branch in menuNeedsUpdate. A path added
    // here without one would get no more than prepareMenusPutOff when it opens.
    MainMenu &mainMenu = validation_.mainMenu();
    setMenuDelegate(mainMenu.topLevelMenuWithTag(400000), this);
    setMenuDelegate(mainMenu.topLevelMenuWithTag(300000), this);
    for (int tag : {505000, 518000, 514000, 523000})
        setDelegateAtTagPath({500000, tag}, this);
    setDelegateAtTagPath({800000, 801000}, this);
    setDelegateAtTagPath({700000, 9720000}, this);
    setDelegateAtTagPath({700000, 9714000}, this);
    setDelegateAtTagPath({600000, 618000}, this);
    setDelegateAtTagPath({400000, 420000}, spellCheck_.get());
    setDelegateAtTagPath({400000, 425000}, textColors_.get());
}

void MenuWatch::launchCleanup()
{
    // Cleared before the work starts, so that pending_ is already false if a menu asks for an
    // update meanwhile, and the clean-up is not entered twice.
    clearMenuWatch();
    AppDelegateFields &fields = validation_.fields();
    // The hold-off has to end before prepareMenus below, because menu preparation is held off
    // while it lasts.
    fields.launchHoldOff = false;
    MenuApplicationHost &host = validation_.host();
    host.setupFontPanel();
    validation_.prepareMenus();
    host.loadAndApplyFactoryMenuKeys();
    clearMenuWatch();
}

void MenuWatch::menuNeedsUpdate(QMenu *menu)
{
    // Without a live document nothing happens, not even the clean-up, which is then left to the
    // timer.
    const MenuWindowController *controller = validation_.host().mainWindowController();
    const MenuDrawingDocument *document = controller ? controller->document() : nullptr;
    if (!menu || !document || document->shuttingDown())
        return;
    // Done before the menu is looked up, so that the first menu opened during the wait goes on to
    // its own preparation in the same call.
    if (pending_)
        launchCleanup();

    // A menu is accepted when it is top-level or found beneath a top-level menu; others are
    // ignored. The supermenu is kept for the sibling test below.
    MainMenu &mainMenu = validation_.mainMenu();
    const auto &topLevels = mainMenu.topLevelMenus();
    const bool isTopLevel = std::find(topLevels.begin(), topLevels.end(), menu) != topLevels.end();
    QMenu *supermenu = nullptr;
    for (QMenu *topLevel : topLevels) {
        if ((supermenu = menuWatchSupermenuIn(topLevel, menu, 0)))
            break;
    }
    if (!isTopLevel && !supermenu)
        return;

    // The window-shade commands act on the palettes open now.
    if (menu == validation_.submenuAtTagPath({700000, 9714000})) {
        validation_.preparePalettesMenus();
        return;
    }
    // This controller is asked for separately from the one above, so having a document does not
    // ensure a canvas. The palette branch comes earlier because it needs none.
    const MenuWindowController *drawing = validation_.mainAppMainWindowController();
    MenuCanvas *canvas = drawing ? drawing->canvas() : nullptr;
    if (!canvas)
        return;
    // Runs for menus without a branch as well. Opening menu 500000 during the wait, for example,
    // runs the clean-up and this call, then matches nothing below.
    canvas->prepareMenusPutOff();
    const QList<QAction *> siblings = supermenu ? supermenu->actions() : QList<QAction *>();
    // This submenu is recognised by the tag of the first item in its supermenu, not by a path of
    // its own. Top-level menus have no siblings, and the empty check keeps first() from being
    // called on an empty list.
    if (!siblings.isEmpty() && menuItemTag(siblings.first()) == 7516001) {
        canvas->prepareCloakLayerVerticesSubmenu();
    } else if (menu == mainMenu.topLevelMenuWithTag(400000)) {
        canvas->prepareValidateText();
        canvas->prepareParagraphAlignCheckMarks();
        canvas->prepareBoldAndItalicCheckMarks();
    } else if (menu == mainMenu.topLevelMenuWithTag(300000)) {
        canvas->prepareSelectAllMenu();
    } else if (menu == validation_.submenuAtTagPath({500000, 505000})) {
        canvas->prepareGridCheckMarks();
    } else if (menu == validation_.submenuAtTagPath({500000, 518000})) {
        canvas->prepareLockCheckMarks();
    } else if (menu == validation_.submenuAtTagPath({500000, 514000})) {
        canvas->prepareGroupEditCheckmarks();
    } else if (menu == validation_.submenuAtTagPath({800000, 801000})) {
        canvas->preparePaletteToFrontSubmenu();
    } else if (menu == validation_.submenuAtTagPath({700000, 9720000})) {
        canvas->prepareDrawersMenus();
    } else if (menu == validation_.submenuAtTagPath({600000, 618000})) {
        canvas->prepareFreeTransformOnOffMenu();
    } else if (menu == validation_.submenuAtTagPath({500000, 523000})) {
        canvas->prepareImagesMenu();
    }
}

} // namespace velloran
