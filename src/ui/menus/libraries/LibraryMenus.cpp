/*
 * Builds the library part of the main menu and keeps it in step with the libraries held by
 * libraries_. Tool and user libraries get an entry with a submenu of their elements, open palettes
 * a plain entry; tagged separators mark where each section lies. Libraries are read in the
 * background: a timer collects the finished ones, the sections are then synced or rebuilt, and the
 * user's menu keys are applied again to the new items. Choosing an element writes its graphic as a
 * property list and hands it to the front drawing. The configuration flags must be read before
 * submenus are built, as they decide titles and icons.
 */
#include "ui/menus/libraries/LibraryMenus.h"

#include "application/AppDelegateFields.h"
#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "library/CLVLib.h"
#include "library/CLVLibElement.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicPlacementRole.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/library/LibElementDrawing.h"
#include "ui/menus/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>

namespace velloran {

namespace {

// How often the menu libraries being read are looked in on: a look costs a flag per read.
constexpr int kMenuLibraryReadPollMilliseconds = 20;
// The element items made in one go: a tool library's all at once, a large library's a batch of
// a few milliseconds per turn of the event loop.
constexpr int kLibraryMenuItemsAtOnce = 256;

// Section n lies between marker n and marker n + 1: 0 holds the tool libraries, 1 the user
// libraries, 2 the open palettes. Section 1, for example, runs from kUserLibrariesMarkerTag to
// kOpenLibrariesMarkerTag, so the order here must be the order in the menu.
constexpr int kSectionMarkers[] = {kToolLibrariesMarkerTag, kUserLibrariesMarkerTag, kOpenLibrariesMarkerTag,
                                   kOpenLibrariesEndMarkerTag};

QString libraryFileDialog(const QString &startFolder)
{
    const QString filter = QCoreApplication::translate("LibraryMenu", "Libraries (*.vlodoclib *.vlodatalib *.vlojsonlib)");
    QFileDialog dialog(QApplication::activeWindow(), clvLocalizedString(QStringLiteral("Add Library")), startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowModality(Qt::WindowModal);
    // A cancelled dialog gives an empty path, which menuAddVLLibAction takes as nothing chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QAction *libraryMenuItemWithTitle(const QMenu *menu, const QString &title)
{
    if (!menu)
        return nullptr;
    for (QAction *item : menu->actions())
        if (!item->isSeparator() && menuItemTitle(item) == title)
            return item;
    return nullptr;
}

} // namespace

bool menuItemTakesRecordedTitle(const QAction *item)
{
    // Three cases: no property (any item that is not a library element, or no item) gives true,
    // names shown gives true, and names hidden gives false.
    const QVariant names = item ? item->property(kLibraryElementItemNamesProperty) : QVariant();
    return !names.isValid() || names.toBool();
}

// A tool or user entry: its element submenu (whose menu action is the entry) and the library
// it shows, kept alive while the entry is.
struct LibraryMenus::Entry {
    // Owns the entry's menu action as well: deleting the submenu takes the entry out of existence,
    // so the action must not be deleted on its own.
    std::unique_ptr<QMenu> submenu;
    // The handlers made in actionSubmenuWithLibrary hold the library by reference, and
    // rebuildActionMenusMyMenu reads it through this pointer.
    std::shared_ptr<CLVLib> library;
};

LibraryMenus::LibraryMenus(CLVAppDelegate &delegate, MainMenuItems &mainMenu, Hosts hosts, MenuLibraryFolders folders)
    : delegate_(delegate), mainMenu_(mainMenu), hosts_(std::move(hosts)), libraries_(delegate, std::move(folders))
{
    // The open palettes are listed afresh whenever the menu opens.
    if (QMenu *menu = myMenuMenu())
        openSectionSync_ = QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { syncOpenLibariesMenu(); });
    readsTimer_.setInterval(kMenuLibraryReadPollMilliseconds);
    QObject::connect(&readsTimer_, &QTimer::timeout, [this] { takeLibrariesRead(libraries_.adoptFinishedReads()); });
}

LibraryMenus::~LibraryMenus()
{
    readsTimer_.stop();
    // The main menu belongs to others and can outlive this object, while the connected lambda
    // captures this; left connected, the next opening of the menu would call into a destroyed
    // object.
    QObject::disconnect(openSectionSync_);
    // Nothing built here stays in the main menu: every item built reaches this object.
    for (QMenu *menu : {addToolsMyMenuMenu(), removeToolsMyMenuMenu(), removeLibrariesMyMenuMenu()})
        if (menu)
            menu->clear();
    // Palette entries are plain actions that are not in entries_, so clearing entries_ would leave
    // them behind; they are removed and deleted here one by one.
    if (QMenu *menu = myMenuMenu())
        for (QAction *entry : sectionEntries(2)) {
            menu->removeAction(entry);
            delete entry;
        }
    // The entries' submenus take their menu actions with them.
    entries_.clear();
}

void LibraryMenus::registerActions(ActionTable &appResponder)
{
    appResponder.addAction(QStringLiteral("menuAddVLLibAction:"), [this](QObject *) { menuAddVLLibAction(); });
    appResponder.addAction(QStringLiteral("showNamesMyMenuAction:"), [this](QObject *) { showNamesMyMenuAction(); });
    appResponder.addAction(QStringLiteral("showIconsMyMenuAction:"), [this](QObject *) { showIconsMyMenuAction(); });
    // Every entry only opens its submenu.
    appResponder.addAction(QStringLiteral("nullMenuLibraryHit:"), [](QObject *) {});
}

// --- launch --------------------------------------------------------------------------------------------

void LibraryMenus::loadMyMenuConfig(const PlistDictionary &states)
{
    // The name and icon flags come first, because restoreLibraryMenus builds submenus whose items
    // are titled and drawn by them.
    libraries_.readConfigFlags(states);
    libraries_.checkForUpdatedToolLibs();
    const PlistValue &config = states.value(QString::fromLatin1(kMyMenuConfigKey));
    restoreLibraryMenus(config.isDictionary() ? config.toDictionary().value(QString::fromLatin1(kMenuLibsPathsKey)) : PlistValue());
    syncMyMenuNamesAndIcons();
}

void LibraryMenus::restoreLibraryMenus(const PlistValue &storedPaths)
{
    const QString installError = libraries_.restoreLibraries(storedPaths);
    if (!installError.isEmpty())
        alert(installError);
    syncMyMenuMenuLibraries();
    buildAddToolsMyMenuLibraries();
    // With reads under way the configuration is recorded by takeLibrariesRead after the last one;
    // with none the timer is not started, so it is recorded here.
    if (libraries_.hasPendingReads())
        readsTimer_.start();
    else
        libraries_.recordLibraryMenuConfig();
}

// Runs at each tick of the poll timer, with the libraries that came in since the last one. While
// reads go on and none has finished, the list is empty and the call changes nothing.
void LibraryMenus::takeLibrariesRead(const std::vector<std::shared_ptr<CLVLib>> &read)
{
    const bool finished = !libraries_.hasPendingReads();
    // The tool section is built from the folder again for a tool library that came in, and once
    // the reads are over after a tool library was added, whether it read or not.
    const QString tools = QFileInfo(libraries_.myMenuToolLibsDirectory()).absoluteFilePath();
    // A library's pathLib is compared with the tool folder itself, so it stands for the folder
    // holding the library and not for its file. Both sides are made absolute to be comparable.
    const bool toolCameIn = std::any_of(read.begin(), read.end(), [&tools](const std::shared_ptr<CLVLib> &library) {
        return library->pathLib() && QFileInfo(*library->pathLib()).absoluteFilePath() == tools;
    });
    const bool toolSection = toolCameIn || (finished && toolSectionAwaitsReads_);
    if (!read.empty())
        syncMyMenuMenuLibraries();
    // Errors are kept quiet here: a rebuild after a background read would otherwise bring up the
    // alerts of the first build again.
    if (toolSection)
        buildToolSection(false);
    if (finished)
        toolSectionAwaitsReads_ = false;
    // Freshly made entries carry the program's titles and no user keys, so the user's set is laid
    // over the menu once more after the sections are complete.
    if ((!read.empty() || toolSection) && hosts_.reapplyMenuKeys)
        hosts_.reapplyMenuKeys();
    if (!finished)
        return;
    readsTimer_.stop();
    libraries_.recordLibraryMenuConfig();
}

// --- sections ------------------------------------------------------------------------------------------

QMenu *LibraryMenus::myMenuMenu() const
{
    return mainMenu_.topLevelMenuWithTag(kLibraryMainMenuTag);
}

QMenu *LibraryMenus::removeLibrariesMyMenuMenu() const
{
    QAction *item = mainMenu_.itemWithTag(kRemoveLibrariesMenuTag);
    return item ? item->menu() : nullptr;
}

QMenu *LibraryMenus::addToolsMyMenuMenu() const
{
    QAction *item = mainMenu_.itemWithTag(kAddToolLibrariesMenuTag);
    return item ? item->menu() : nullptr;
}

QMenu *LibraryMenus::removeToolsMyMenuMenu() const
{
    QAction *item = mainMenu_.itemWithTag(kRemoveToolLibrariesMenuTag);
    return item ? item->menu() : nullptr;
}

QAction *LibraryMenus::marker(int tag) const
{
    QMenu *menu = myMenuMenu();
    if (!menu)
        return nullptr;
    // Both the separator and the tag are tested, so an ordinary entry whose tag equals a marker's
    // is not mistaken for the marker.
    for (QAction *item : menu->actions())
        if (item->isSeparator() && menuItemTag(item) == tag)
            return item;
    return nullptr;
}

// Gives a list of its own, so callers can remove entries from the menu while they walk it. With
// markers at positions 2 and 5 it holds the items at 3 and 4; with adjacent markers, a missing one
// or the wrong order it is empty.
std::vector<QAction *> LibraryMenus::sectionEntries(int section) const
{
    std::vector<QAction *> entries;
    QMenu *menu = myMenuMenu();
    if (!menu || section < 0 || section > 2)
        return entries;
    // A section lies strictly between its two markers, which must both be there in order.
    QAction *first = marker(kSectionMarkers[section]);
    QAction *last = marker(kSectionMarkers[section + 1]);
    const QList<QAction *> items = menu->actions();
    const qsizetype begin = items.indexOf(first);
    const qsizetype end = items.indexOf(last);
    if (!first || !last || begin >= end)
        return entries;
    for (qsizetype index = begin + 1; index < end; ++index)
        entries.push_back(items.at(index));
    return entries;
}

// Gathers the tags in use from the menu libraries and the open palettes' libraries at the moment
// of the call. A new tag counts as taken once it is set on its library, so callers set it before
// they ask for the next one.
std::int64_t LibraryMenus::newMenuTag(std::int64_t base) const
{
    std::vector<std::int64_t> tags;
    for (const std::shared_ptr<CLVLib> &library : libraries_.libMenus())
        if (library)
            tags.push_back(library->menuTagLibrary());
    if (hosts_.openLibraryPalettes)
        for (const OpenPalette &palette : hosts_.openLibraryPalettes())
            if (palette.library)
                tags.push_back(palette.library->menuTagLibrary());
    return MenuLibraries::newMenuTag(1, base, tags);
}

void LibraryMenus::insertEntry(QAction *before, const QString &title, std::int64_t tag, CLVLib &library)
{
    QMenu *menu = myMenuMenu();
    if (!menu || !before)
        return;
    auto entry = std::make_unique<Entry>();
    // The library comes in as a reference, but the entry needs a share in its ownership; the
    // shared pointer is found by address. A library that is not among the menu libraries gets no
    // entry.
    for (const std::shared_ptr<CLVLib> &kept : libraries_.libMenus())
        if (kept.get() == &library)
            entry->library = kept;
    if (!entry->library)
        return;
    entry->submenu = actionSubmenuWithLibrary(library);
    QAction *item = entry->submenu->menuAction();
    setMenuItemTitle(item, title);
    entry->submenu->setTitle(menuTitleText(title));
    setMenuItemTag(item, int(tag));
    menu->insertAction(before, item);
    entries_.push_back(std::move(entry));
}

void LibraryMenus::removeEntry(QAction *entry)
{
    QMenu *menu = myMenuMenu();
    if (!entry || !menu)
        return;
    // An entry is known by its submenu's menu action, which is the item that stands in the menu.
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [entry](const std::unique_ptr<Entry> &kept) { return kept->submenu->menuAction() == entry; });
    menu->removeAction(entry);
    if (found != entries_.end()) {
        // The submenu may be the one whose item is being handled: it goes once that is done.
        (*found)->submenu.release()->deleteLater();
        // The submenu was released just before, so erasing the entry does not delete it at once;
        // the pending deletion takes the submenu and its menu action together.
        entries_.erase(found);
    } else {
        entry->deleteLater();
    }
}

void LibraryMenus::buildAddToolsMyMenuLibraries()
{
    buildToolSection(true);
}

void LibraryMenus::buildToolSection(bool sayErrors)
{
    QMenu *addTools = addToolsMyMenuMenu();
    QMenu *removeTools = removeToolsMyMenuMenu();
    // Built once by the restore; a second build starts the section and both menus over.
    for (QAction *entry : sectionEntries(0))
        removeEntry(entry);
    if (addTools)
        addTools->clear();
    if (removeTools)
        removeTools->clear();

    QString listingError;
    QString installError;
    const QStringList names = libraries_.toolLibraryNames(&listingError, &installError);
    // An install error is told before the sections are built, a listing error after them, so the
    // names that were found are in the menus by then.
    if (!installError.isEmpty() && sayErrors)
        alert(installError);
    for (const QString &name : names) {
        // No library here means that the tool library exists but is not in the menu. A shown one
        // gets an entry, a disabled add item and an enabled remove item; one not shown gets no
        // entry and the two items the other way round.
        CLVLib *shown = libraries_.shownToolLibrary(name);
        if (shown) {
            const std::int64_t tag = newMenuTag(kToolUserEntryTagBase);
            // Set before the next newMenuTag call, which would otherwise not see this tag as used
            // and could give it out again.
            shown->setMenuTagLibrary(tag);
            // Inserting before the marker that ends the section puts each entry after the earlier
            // ones, so the section keeps the order of the names.
            insertEntry(marker(kUserLibrariesMarkerTag), clvLocalizedString(name), tag, *shown);
        }
        const QString title = clvLocalizedString(name);
        if (addTools) {
            QAction *add = addTools->addAction(menuTitleText(title));
            setMenuItemTitle(add, title);
            setMenuItemTag(add, int(newMenuTag(kToolUserEntryTagBase)));
            add->setEnabled(!shown);
            QObject::connect(add, &QAction::triggered, addTools, [this, add] { addToolsLibraryAction(add); });
        }
        if (removeTools) {
            QAction *remove = removeTools->addAction(menuTitleText(title));
            setMenuItemTitle(remove, title);
            remove->setEnabled(shown != nullptr);
            QObject::connect(remove, &QAction::triggered, removeTools, [this, remove] { removeToolsLibraryAction(remove); });
        }
    }
    if (addTools)
        MainMenu::keepOwnActions(addTools);
    if (removeTools)
        MainMenu::keepOwnActions(removeTools);
    if (!listingError.isEmpty() && sayErrors)
        alert(listingError);
}

void LibraryMenus::syncMyMenuMenuLibraries()
{
    // This copy is worked down: libraries that already have an entry are struck off, and what
    // remains is looked through for new ones.
    std::vector<std::shared_ptr<CLVLib>> copy = libraries_.libMenus();
    const auto tagged = [&copy](std::int64_t tag) {
        return std::find_if(copy.begin(), copy.end(),
                            [tag](const std::shared_ptr<CLVLib> &library) { return library && library->menuTagLibrary() == tag; });
    };
    QMenu *removeMenu = removeLibrariesMyMenuMenu();
    if (removeMenu) {
        // This pass must come before the next loop, which takes libraries out of the copy: run
        // afterwards, it would find no library for the remove items of entries that stay, and drop
        // them.
        for (QAction *item : removeMenu->actions()) {
            if (tagged(menuItemTag(item)) == copy.end()) {
                removeMenu->removeAction(item);
                item->deleteLater();
            }
        }
    }
    for (QAction *entry : sectionEntries(1)) {
        const auto found = tagged(menuItemTag(entry));
        if (found != copy.end())
            copy.erase(found);
        else
            removeEntry(entry);
    }
    const QString user = libraries_.myMenuUserLibsDirectory();
    if (user.isEmpty())
        return;
    const QString userFolder = QFileInfo(user).absoluteFilePath();
    for (const std::shared_ptr<CLVLib> &library : copy) {
        // Tool libraries are left over in the copy as well, since their entries lie in section 0;
        // the folder test keeps them out of the user section.
        if (!library || !library->pathLib() || QFileInfo(*library->pathLib()).absoluteFilePath() != userFolder)
            continue;
        const std::int64_t tag = newMenuTag(kToolUserEntryTagBase);
        library->setMenuTagLibrary(tag);
        // A user library's title is its file's name, shown as it is.
        const QString title = library->titleLib().value_or(QString());
        insertEntry(marker(kOpenLibrariesMarkerTag), title, tag, *library);
        if (removeMenu) {
            QAction *remove = removeMenu->addAction(menuTitleText(title));
            setMenuItemTitle(remove, title);
            // The remove item carries the same tag as the entry; removeMenuLibraryAction finds the
            // library, the entry and this item by it.
            setMenuItemTag(remove, int(tag));
            QObject::connect(remove, &QAction::triggered, removeMenu, [this, remove] { removeMenuLibraryAction(remove); });
        }
    }
    if (removeMenu)
        MainMenu::keepOwnActions(removeMenu);
}

void LibraryMenus::syncOpenLibariesMenu()
{
    QMenu *menu = myMenuMenu();
    QAction *end = marker(kOpenLibrariesEndMarkerTag);
    if (!menu || !end)
        return;
    std::vector<OpenPalette> copy = hosts_.openLibraryPalettes ? hosts_.openLibraryPalettes() : std::vector<OpenPalette>();
    for (QAction *entry : sectionEntries(2)) {
        // Tag and title must both agree, so a palette whose title changed loses its old entry and
        // gets a new one below. Each entry kept strikes off one palette, and those left over are
        // the ones not listed yet.
        const auto found = std::find_if(copy.begin(), copy.end(), [entry](const OpenPalette &palette) {
            return palette.library && palette.library->menuTagLibrary() == menuItemTag(entry) &&
                   palette.title == menuItemTitle(entry);
        });
        if (found != copy.end()) {
            copy.erase(found);
        } else {
            menu->removeAction(entry);
            entry->deleteLater();
        }
    }
    for (const OpenPalette &palette : copy) {
        if (!palette.library || palette.title.isEmpty())
            continue;
        const std::int64_t tag = newMenuTag(kOpenLibraryEntryTagBase);
        auto *entry = new QAction(menuTitleText(palette.title), menu);
        setMenuItemTitle(entry, palette.title);
        setMenuItemTag(entry, int(tag));
        QObject::connect(entry, &QAction::triggered, entry, [window = palette.window] {
            if (!window)
                return;
            window->show();
            window->raise();
            window->activateWindow();
        });
        menu->insertAction(end, entry);
        // Stored on the palette's library so that the next opening of the menu recognises the
        // entry, and so that the next palette in this loop gets another tag.
        palette.library->setMenuTagLibrary(tag);
    }
}

std::unique_ptr<QMenu> LibraryMenus::actionSubmenuWithLibrary(CLVLib &library)
{
    // With names and icons both off, the items would have neither title nor picture. One of them
    // is turned on first, and the two check marks in the menu follow.
    if (!libraries_.showNamesMyMenu() && !libraries_.showIconsMyMenu()) {
        libraries_.keepOneShown();
        syncMyMenuNamesAndIcons();
    }
    auto menu = std::make_unique<QMenu>();
    QMenu *shown = menu.get();
    // The items from the next index on, at most `limit` of them; whether all are in.
    const int count = int(library.libCollectionElement().count());
    // Shared, because fill is copied into the timer's and the submenu's handlers: all copies must
    // go on from one position, or items would be made twice.
    auto next = std::make_shared<int>(0);
    const auto fill = [this, &library, shown, next, count](int limit) {
        // With 600 elements the calls make items 0 to 255, 256 to 511 and 512 to 599; the third
        // returns true.
        const int end = std::min(count, *next + limit);
        for (int index = *next; index < end; ++index) {
            QAction *item = shown->addAction(QString());
            // The element's index serves as the item's tag; rebuildActionMenusMyMenu and the
            // enabling at opening find the element again by it.
            setMenuItemTag(item, index);
            setElementItem(item, library, index);
            QObject::connect(item, &QAction::triggered, shown, [this, &library, index] { libMenuMainHit(library, index); });
        }
        // True just for the call that adds the last items. Later calls add none and still return
        // true, so fill can be called at every opening without marking the items again.
        const bool done = *next < end && end == count;
        *next = end;
        // Marked once all are in: marking walks every item.
        if (done)
            MainMenu::keepOwnActions(shown);
        return end == count;
    };
    // A large library's items are made a batch at a time while the event loop turns, so that no
    // window waits on them; the user's menu keys reach them once all are in.
    const bool whole = fill(kLibraryMenuItemsAtOnce);
    // Marks what is there so far: a library without elements never reaches the marking in fill,
    // and a large one may wait several turns for its last batch.
    MainMenu::keepOwnActions(shown);
    if (!whole) {
        // A child of the submenu, so that it stops with it when the entry is removed; the opening
        // handler also finds it as a child. An interval of 0 fires once per turn of the event
        // loop.
        auto *batches = new QTimer(shown);
        QObject::connect(batches, &QTimer::timeout, shown, [this, fill, batches] {
            if (!fill(kLibraryMenuItemsAtOnce))
                return;
            batches->stop();
            if (hosts_.reapplyMenuKeys)
                hosts_.reapplyMenuKeys();
        });
        batches->start(0);
    }
    // The library enables its own items, as the front drawing stands when the submenu opens; a
    // submenu opened before all its items are in gets the rest first.
    QObject::connect(shown, &QMenu::aboutToShow, shown, [this, &library, shown, fill, count] {
        if (!fill(count))
            return;
        // A timer still active means that the rest was made just now and not by the batches, so
        // the batches end here and the menu keys are applied in their place. On later openings the
        // timer is idle and this is passed over.
        if (auto *batches = shown->findChild<QTimer *>(); batches && batches->isActive()) {
            batches->stop();
            if (hosts_.reapplyMenuKeys)
                hosts_.reapplyMenuKeys();
        }
        for (QAction *item : shown->actions())
            item->setEnabled(validateLibraryElementItem(library, menuItemTag(item)));
    });
    return menu;
}

void LibraryMenus::setElementItem(QAction *item, const CLVLib &library, int index) const
{
    const std::shared_ptr<CLVLibElement> element = library.libCollectionElement().libElementAtIndex(index);
    const bool names = libraries_.showNamesMyMenu();
    setMenuItemTitle(item, names && element ? MenuLibraries::libMenuTitleForElement(*element) : QString());
    // Tells menuItemTakesRecordedTitle whether the user's title may be set; it has to change
    // together with the title, or a title could come back while names are hidden.
    item->setProperty(kLibraryElementItemNamesProperty, names);
    if (!libraries_.showIconsMyMenu() || !element) {
        // The same item is set again when the flags change, so an icon from before has to be taken
        // away.
        item->setIcon(QIcon());
        return;
    }
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap has the screen's real pixels while the drawing keeps to menu units: at a ratio of
    // 2, a side of 16 would give 32 by 32 pixels, still drawn into a 16 by 16 rectangle.
    QPixmap icon(QSize(kLibraryMenuIconSide, kLibraryMenuIconSide) * ratio);
    icon.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until it is filled.
    icon.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the icon; a pixmap should not
        // be copied while it is being painted on.
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        drawLibElementInRect(painter, *element, QRectF(0, 0, kLibraryMenuIconSide, kLibraryMenuIconSide), theme());
    }
    item->setIcon(QIcon(icon));
    item->setIconVisibleInMenu(true);
}

void LibraryMenus::rebuildActionMenusMyMenu()
{
    // Items are changed in place, so their connections and tags stay. Items that a batch has yet
    // to make read the current flags when their turn comes.
    for (const std::unique_ptr<Entry> &entry : entries_)
        for (QAction *item : entry->submenu->actions())
            setElementItem(item, *entry->library, menuItemTag(item));
}

void LibraryMenus::syncMyMenuNamesAndIcons()
{
    setMenuItemState(mainMenu_.itemWithTag(kShowNamesMyMenuItemTag),
                     libraries_.showNamesMyMenu() ? MenuItemState::On : MenuItemState::Off);
    setMenuItemState(mainMenu_.itemWithTag(kShowIconsMyMenuItemTag),
                     libraries_.showIconsMyMenu() ? MenuItemState::On : MenuItemState::Off);
}

// --- menu actions ----------------------------------------------------------------------------------------

void LibraryMenus::menuAddVLLibAction()
{
    AppDelegateFields &fields = delegate_.fields();
    const QString start = fields.openLibraryDirectory.value_or(QString());
    const QString path = hosts_.chooseLibraryFile ? hosts_.chooseLibraryFile(start) : libraryFileDialog(start);
    if (path.isEmpty())
        return;
    // The folder is remembered as soon as a file is chosen, whether or not the library can then be
    // added.
    fields.openLibraryDirectory = QFileInfo(path).absolutePath();
    delegate_.recordPersistentOpenDirectories();
    const MenuLibraries::AddOutcome outcome = libraries_.addUserLibraryFile(path);
    if (!outcome.error.isEmpty())
        alert(outcome.error);
    // The copy gets its entry, and the menu keys are applied again, once it has been read.
    if (outcome.reading)
        readsTimer_.start();
    else if (hosts_.reapplyMenuKeys)
        hosts_.reapplyMenuKeys();
    libraries_.recordLibraryMenuConfig();
}

void LibraryMenus::addToolsLibraryAction(const QAction *item)
{
    if (!item)
        return;
    const QString title = menuItemTitle(item);
    // The item shows a localized title, so it is first turned back into the library's own name,
    // from which the path is found.
    const QString path = libraries_.toolLibraryPathForName(libraries_.resolveLibraryNameWithLocalizedName(title));
    if (path.isEmpty())
        return;
    // Read in the background: the tool section is built again once it is in (or did not read),
    // and the item waits meanwhile, so that it is not added twice.
    if (libraries_.beginReadingMenuLibrary(path)) {
        if (QAction *add = libraryMenuItemWithTitle(addToolsMyMenuMenu(), title))
            add->setEnabled(false);
        // Makes takeLibrariesRead rebuild the tool section once no reads are pending, even when
        // this library did not read; that rebuild sets the add item, disabled above, according to
        // whether the library is shown.
        toolSectionAwaitsReads_ = true;
        readsTimer_.start();
    } else if (hosts_.reapplyMenuKeys) {
        hosts_.reapplyMenuKeys();
    }
    libraries_.recordLibraryMenuConfig();
}

void LibraryMenus::removeToolsLibraryAction(const QAction *item)
{
    if (!item)
        return;
    const QString title = menuItemTitle(item);
    for (QAction *entry : sectionEntries(0)) {
        if (menuItemTitle(entry) == title) {
            removeEntry(entry);
            break;
        }
    }
    libraries_.removeToolLibraryWithTitle(title);
    // The two items are switched in place and the section is not rebuilt: a rebuild clears the
    // remove menu, and with it the item whose click is being handled.
    if (QAction *add = libraryMenuItemWithTitle(addToolsMyMenuMenu(), title))
        add->setEnabled(true);
    if (QAction *remove = libraryMenuItemWithTitle(removeToolsMyMenuMenu(), title))
        remove->setEnabled(false);
    if (hosts_.reapplyMenuKeys)
        hosts_.reapplyMenuKeys();
    libraries_.recordLibraryMenuConfig();
}

void LibraryMenus::removeMenuLibraryAction(const QAction *item)
{
    if (!item)
        return;
    const int tag = menuItemTag(item);
    QString error;
    // The library goes first: if it cannot be removed, its entry and its remove item stay as they
    // are, and the error is shown when there is one.
    if (!libraries_.removeUserLibraryWithTag(tag, &error)) {
        if (!error.isEmpty())
            alert(error);
        return;
    }
    for (QAction *entry : sectionEntries(1)) {
        if (menuItemTag(entry) == tag) {
            removeEntry(entry);
            break;
        }
    }
    if (QMenu *removeMenu = removeLibrariesMyMenuMenu()) {
        for (QAction *remove : removeMenu->actions()) {
            if (menuItemTag(remove) == tag) {
                removeMenu->removeAction(remove);
                // This is normally the very item whose click is being handled, so its deletion
                // waits until the event loop turns again.
                remove->deleteLater();
                break;
            }
        }
    }
    if (hosts_.reapplyMenuKeys)
        hosts_.reapplyMenuKeys();
    libraries_.recordLibraryMenuConfig();
}

void LibraryMenus::showNamesMyMenuAction()
{
    // The flag changes first, since both the check marks and the items are set from it.
    libraries_.toggleShowNames();
    syncMyMenuNamesAndIcons();
    rebuildActionMenusMyMenu();
    libraries_.recordLibraryMenuConfig();
}

void LibraryMenus::showIconsMyMenuAction()
{
    libraries_.toggleShowIcons();
    syncMyMenuNamesAndIcons();
    rebuildActionMenusMyMenu();
    libraries_.recordLibraryMenuConfig();
}

// An element can be used when the front drawing has a view and the index names an element. One
// that only transfers properties also needs a selection to give them to: with no graphic selected
// its item is disabled.
bool LibraryMenus::validateLibraryElementItem(const CLVLib &library, int index) const
{
    CLVDocumentController *front = hosts_.frontDrawing ? hosts_.frontDrawing() : nullptr;
    if (!front || !front->documentView() || index < 0 || index >= int(library.libCollectionElement().count()))
        return false;
    const std::shared_ptr<CLVLibElement> element = library.libCollectionElement().libElementAtIndex(index);
    if (!element)
        return false;
    return !element->propertiesOnlyTransfer() || !front->orderedSelectedGraphics().empty();
}

void LibraryMenus::libMenuMainHit(CLVLib &library, int index)
{
    // Asked again at the click, because the enabled state dates from the last opening of the
    // submenu and the front drawing or its selection may have changed since. It also assures the
    // element and the front drawing used below.
    if (!validateLibraryElementItem(library, index))
        return;
    const std::shared_ptr<CLVLibElement> element = library.libCollectionElement().libElementAtIndex(index);
    const std::shared_ptr<CLVGraphic> stored = element->graphicElement();
    if (!stored)
        return;
    // A creation tool makes a new graphic; a stored one stays in the library as it is.
    const std::shared_ptr<CLVGraphic> graphic =
        element->elementClass() == LibElementClass::CreateTool ? stored : stored->copyWithZone();
    // Done before the property list is made, so that the placed graphic carries the element's
    // name.
    if (element->nameElement())
        graphic->setNameGraphic(QString(*element->nameElement()));
    PlistArray graphics;
    graphics.append(PlistValue(graphic->propertyListRepresentation()));
    PlistDictionary elements;
    // The graphic travels as a list of one, in the form the placement takes for any number of
    // graphics.
    elements.insert(QStringLiteral("GraphicsList"), PlistValue(std::move(graphics)));
    if (GraphicPlacementRole *placement = hosts_.frontDrawing()->graphicPlacement())
        placement->addGraphicsWithArrayOfPropertyLists(elements);
}

void LibraryMenus::alert(const QString &message, const QString &informative) const
{
    // Without a host to show it the message goes to the standard error stream, and the informative
    // text is left out.
    if (hosts_.showAlert)
        hosts_.showAlert(message, informative);
    else
        std::fprintf(stderr, "velloran: %s\n", message.toLocal8Bit().constData());
}

const UserInterfaceTheme &LibraryMenus::theme() const
{
    // Static, because a reference is returned: the default theme has to outlive the call when the
    // host gives none.
    static const UserInterfaceTheme factory;
    return hosts_.theme ? *hosts_.theme : factory;
}

} // namespace velloran
