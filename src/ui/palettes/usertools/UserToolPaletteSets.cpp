/*
 * Keeps the set files, the loaded sets, their palettes and the record of open names in step as
 * palettes open, move and close and as sets are edited or removed. A set is looked up by name
 * among the loaded ones, else read from its file, and makePalette gives it a palette whose hooks
 * call back here when it moves, closes or takes the tool. palettes_ owns the palettes while open_
 * and current_ hold plain pointers to them, so a palette has to leave open_ before it is freed.
 * Palettes and editor work on copies of a set, so writeUserTools changes the loaded set but not a
 * palette already made.
 */
#include "ui/palettes/usertools/UserToolPaletteSets.h"

#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolIconImages.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/usertools/UserToolsEditorHost.h"

#include <QMetaObject>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

// Room made for the palettes at the first one, as most users keep a few sets.
constexpr std::size_t kUsualPaletteCount = 16;

QString errorText(const CLVError &error)
{
    // The failure reason wins and the recovery suggestion stands in for an empty one; with both
    // empty the text is empty, which writeUserTools checks for.
    return error.failureReason().isEmpty() ? error.recoverySuggestion() : error.failureReason();
}

} // namespace

QImage userToolPaletteIcon(const QString &className, const QString &action)
{
    const UserInterfaceTheme &theme = sharedPaletteServices().theme;
    ToolIconImage icon = userToolIconImage(theme, className, action);
    // Without a live picture the name is worked out anew, so that the name attached below belongs
    // to the theme image and not to the failed lookup.
    if (icon.image.isNull()) {
        icon.name = userToolIconName(className, action);
        icon.image = themeToolIcon(theme, icon.name, 0, 1);
    }
    // The icon name travels inside the image as a text entry, so code that is handed the image
    // alone can still read it. A null image is returned untagged.
    if (!icon.image.isNull() && !icon.name.isEmpty())
        icon.image.setText(QString::fromLatin1(kToolIconNameText), icon.name);
    return icon.image;
}

UserToolPaletteSets::~UserToolPaletteSets() = default;

UserToolPaletteSets &UserToolPaletteSets::shared()
{
    // Kept for the process, as the shared palettes that reach it are.
    static auto *sets = new UserToolPaletteSets;
    return *sets;
}

QString UserToolPaletteSets::folder() const
{
    return hooks_.folder ? hooks_.folder() : userToolsFolderPath();
}

QStringList UserToolPaletteSets::setNames() const
{
    // When the folder gives no list the result is an empty list, and no alert is raised here.
    return userToolsFileNames(folder()).value_or(QStringList());
}

void UserToolPaletteSets::alert(const QString &message, const QString &informative) const
{
    if (hooks_.alert)
        hooks_.alert(message, informative);
}

// An empty error was told before (the catalogue's folder error is told once a run).
void UserToolPaletteSets::alertError(const QString &message, const CLVError &error) const
{
    // An empty message is replaced by the error's own description, so a caller without wording of
    // its own still tells the user something.
    if (!error.isNull())
        alert(message.isEmpty() ? error.description() : message, errorText(error));
}

void UserToolPaletteSets::prepareUserToolsMenu() const
{
    if (menuRebuild_)
        menuRebuild_();
}

std::shared_ptr<CLVUserTools> UserToolPaletteSets::setNamed(const QString &name) const
{
    // Names are compared exactly and the first match wins. The shared pointer returned is the held
    // set itself, so a change made through it shows in sets_.
    for (const std::shared_ptr<CLVUserTools> &set : sets_) {
        if (set->nameUserTools() == name)
            return set;
    }
    return nullptr;
}

std::shared_ptr<CLVUserTools> UserToolPaletteSets::findOrReadSet(const QString &name)
{
    if (std::shared_ptr<CLVUserTools> loaded = setNamed(name))
        return loaded;
    // The menu lists the folder as it is now: a file put there since launch, or one that did not
    // read at launch, is read when chosen, and a file that does not read is said so.
    QString why;
    std::optional<CLVUserTools> read = readUserToolsFile(folder(), name, &why);
    if (!read) {
        alert(clvLocalizedString(QStringLiteral("The tool set “%1” cannot be opened.")).arg(name), why);
        return nullptr;
    }
    auto set = std::make_shared<CLVUserTools>(std::move(*read));
    // The file names the set: one stored under another name keeps its file's.
    set->setNameUserTools(name);
    // A set read late goes to the end of the list whatever its place in the folder, and later
    // lookups find it without reading the file again.
    sets_.push_back(set);
    return set;
}

CLVUserToolsPanelWindowController *UserToolPaletteSets::paletteNamed(const QString &name) const
{
    // Palettes in forgotten_ are not searched, so after forgetPalette the name finds nothing and
    // the next opening makes a new palette.
    for (const auto &palette : palettes_) {
        if (palette->panelName() == name)
            return palette.get();
    }
    return nullptr;
}

bool UserToolPaletteSets::isOpen(const QString &name) const
{
    return std::any_of(open_.begin(), open_.end(), [&name](const auto *palette) { return palette->panelName() == name; });
}

CLVUserToolsPanelWindowController *UserToolPaletteSets::makePalette(const CLVUserTools &set)
{
    CLVUserToolsPanelWindowController::Hooks hooks;
    hooks.saveSet = [this](const CLVUserTools &moved) { paletteMoved(moved); };
    hooks.didClose = [this](CLVUserToolsPanelWindowController &closed) { userToolsPanelDidClose(closed); };
    // Copied when the palette is made: a later setHooks does not reach palettes that already
    // exist. The other hooks go through this object and so use its hooks_ as they are at the call.
    hooks.onScreen = hooks_.onScreen;
    hooks.becameCurrent = [this](CLVUserToolsPanelWindowController &chosen) { setCurrentUserToolsPanel(&chosen); };
    if (palettes_.empty())
        palettes_.reserve(kUsualPaletteCount);
    // The palette takes its own copy of the set. The vector holds owning pointers, so the address
    // returned stays valid when the vector grows past its reserve.
    palettes_.push_back(std::make_unique<CLVUserToolsPanelWindowController>(set, std::move(hooks), sharedPaletteServices()));
    return palettes_.back().get();
}

void UserToolPaletteSets::showPalette(CLVUserToolsPanelWindowController &palette)
{
    // A palette is listed once, however often it is shown, and it joins at the end, which keeps
    // open_ in opening order. The record of open names is left to the caller, since at launch the
    // name is already recorded.
    if (std::find(open_.begin(), open_.end(), &palette) == open_.end())
        open_.push_back(&palette);
    palette.showWindow();
    palette.clearAllTools();
    palette.addObservers();
    palette.loadEnablesUserTools();
}

void UserToolPaletteSets::paletteMoved(const CLVUserTools &moved)
{
    // Just the corner is taken from the palette's copy, because the loaded set may have been
    // changed since the palette was made and writing the whole copy would undo that. The copy
    // itself is written when no set of the name is loaded.
    std::shared_ptr<CLVUserTools> set = setNamed(moved.nameUserTools());
    if (set)
        set->setTopLeftCornerUserTools(moved.topLeftCornerUserTools());
    CLVError error;
    if (!saveUserToolsSet(folder(), set ? *set : moved, &error))
        alertError(clvLocalizedString(QStringLiteral("The tool set “%1” cannot be saved.")).arg(moved.nameUserTools()), error);
}

void UserToolPaletteSets::alertSkippedSets(const QStringList &skipped)
{
    // A set file that does not read stays in its folder and in the menu (choosing it says why
    // again); the user hears of it once at launch rather than finding the set gone.
    if (skipped.isEmpty())
        return;
    QStringList reasons;
    for (const QString &name : skipped) {
        QString why;
        (void)readUserToolsFile(folder(), name, &why);
        // Passing both texts to one arg call fills the places together, so a set name that
        // contains "%2" is not filled in by the reason. A single skipped set is named in the
        // message, so its line is the reason alone.
        reasons.append(skipped.size() == 1 ? why : QStringLiteral("%1: %2").arg(name, why));
    }
    const QString message = skipped.size() == 1
                                ? clvLocalizedString(QStringLiteral("The tool set “%1” cannot be opened.")).arg(skipped.front())
                                : clvLocalizedString(QStringLiteral("%1 tool sets cannot be opened.")).arg(skipped.size());
    // Told once the launch has run its course, not from inside it: the alert waits for the
    // user, and the launch's other steps do not wait with it.
    QMetaObject::invokeMethod(
        &deferredAlerts_, [this, message, informative = reasons.join(u'\n')] { alert(message, informative); },
        Qt::QueuedConnection);
}

void UserToolPaletteSets::loadUserTools()
{
    const QStringList recorded = hooks_.openNames ? hooks_.openNames() : QStringList();
    UserToolSetsLoad load = loadUserToolSets(folder());
    sets_.clear();
    for (CLVUserTools &set : load.sets)
        sets_.push_back(std::make_shared<CLVUserTools>(std::move(set)));
    alertSkippedSets(load.skipped);
    for (const QString &name : recorded) {
        // A recorded name without a loaded set is passed over but stays in the record. The second
        // check keeps a name recorded twice, or a palette left from an earlier load, from getting
        // a second palette.
        const std::shared_ptr<CLVUserTools> set = setNamed(name);
        if (!set || paletteNamed(name))
            continue;
        showPalette(*makePalette(*set));
    }
}

void UserToolPaletteSets::userToolsSignalTerminate()
{
    // Set before the palettes are told, so that a window closing from here on leaves the record
    // and the open list as they are.
    terminating_ = true;
    for (const auto &palette : palettes_)
        palette->userToolsSignalTerminate();
    if (editor_)
        editor_->userToolsSignalTerminate();
}

bool UserToolPaletteSets::openUserToolsPanelWithName(const QString &name)
{
    if (name.isEmpty())
        return false;
    CLVUserToolsPanelWindowController *palette = paletteNamed(name);
    if (!palette) {
        const std::shared_ptr<CLVUserTools> set = findOrReadSet(name);
        if (!set)
            return false;
        palette = makePalette(*set);
    }
    // Closing counts as success. The record, the open list and the menu are then brought up to
    // date by userToolsPanelDidClose, so nothing more is done here.
    if (palette->windowVisible()) {
        palette->window()->close();
        return true;
    }
    showPalette(*palette);
    // Recorded after the palette shows, and only with both hooks present, since the new list is
    // the old one plus this name.
    if (hooks_.openNames && hooks_.recordOpenNames) {
        QStringList names = hooks_.openNames();
        names.append(name);
        hooks_.recordOpenNames(names);
    }
    prepareUserToolsMenu();
    return true;
}

void UserToolPaletteSets::userToolsPanelDidClose(CLVUserToolsPanelWindowController &palette)
{
    if (terminating_)
        return;
    if (hooks_.openNames && hooks_.recordOpenNames) {
        const QStringList names = hooks_.openNames();
        if (!names.isEmpty()) {
            QStringList kept;
            // With two or more names, every entry equal to the closed palette's name goes: A, B, A
            // becomes B when A closes. A lone name is dropped without comparing, so the record
            // becomes empty. A palette without a name removes nothing from a longer list.
            if (names.size() >= 2) {
                for (const QString &name : names) {
                    if (palette.panelName().isEmpty() || name != palette.panelName())
                        kept.append(name);
                }
            }
            hooks_.recordOpenNames(kept);
        }
    }
    if (current_ == &palette) {
        // Cleared before the main palette is reset, so that code running during the reset no
        // longer finds the closed palette as the current one.
        current_ = nullptr;
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->setToolPaletteToolToArrowSelectTool();
    }
    open_.erase(std::remove(open_.begin(), open_.end(), &palette), open_.end());
    prepareUserToolsMenu();
}

bool UserToolPaletteSets::removeUserTools(const QString &name)
{
    if (name.isEmpty())
        return false;
    CLVError error;
    // The file goes first: if it cannot, the loaded set and its palette stay as they were.
    if (!removeUserToolsFile(folder(), name, &error)) {
        alertError(clvLocalizedString(QStringLiteral("The tool set “%1” cannot be removed.")).arg(name), error);
        return false;
    }
    const auto set = std::find_if(sets_.begin(), sets_.end(), [&name](const auto &held) { return held->nameUserTools() == name; });
    const bool held = set != sets_.end();
    if (held)
        sets_.erase(set);
    const auto palette = std::find_if(palettes_.begin(), palettes_.end(), [&name](const auto &made) { return made->panelName() == name; });
    if (palette != palettes_.end()) {
        // Closing can run userToolsPanelDidClose, which edits open_ but not palettes_, so the
        // iterator is still good afterwards.
        if ((*palette)->windowVisible())
            (*palette)->window()->close();
        // Repeated here because the close handler does nothing during a quit, and the next line
        // frees the palette; a pointer left in open_ would dangle.
        open_.erase(std::remove(open_.begin(), open_.end(), palette->get()), open_.end());
        palettes_.erase(palette);
    }
    prepareUserToolsMenu();
    return held;
}

void UserToolPaletteSets::forgetPalette(const QString &name)
{
    const auto found = std::find_if(palettes_.begin(), palettes_.end(),
                                    [&name](const auto &palette) { return palette->panelName() == name; });
    if (found == palettes_.end())
        return;
    if ((*found)->windowVisible())
        (*found)->window()->close();
    open_.erase(std::remove(open_.begin(), open_.end(), found->get()), open_.end());
    if (current_ == found->get())
        current_ = nullptr;
    // Moving the owner keeps the palette at the same address, so pointers to it held elsewhere
    // stay valid. It has to happen before the erase, which would otherwise destroy the palette.
    forgotten_.push_back(std::move(*found));
    palettes_.erase(found);
}

void UserToolPaletteSets::clearToolsOfUserToolsPanels()
{
    for (CLVUserToolsPanelWindowController *palette : open_)
        palette->clearAllTools();
}

void UserToolPaletteSets::loadEnablesOfUserToolsPanels(CLVDocumentController *controller)
{
    for (CLVUserToolsPanelWindowController *palette : open_) {
        if (controller)
            palette->loadEnablesUserToolsWithWindowController(controller);
        else
            palette->loadEnablesUserTools();
    }
}

// --- the editor's side ------------------------------------------------------------------------

std::optional<CLVUserTools> UserToolPaletteSets::userToolsNamed(const QString &name, QString *why)
{
    // Unlike findOrReadSet, this returns a copy, does not add a set read from its file to sets_,
    // and leaves telling the user to the caller through why.
    if (const std::shared_ptr<CLVUserTools> loaded = setNamed(name))
        return *loaded;
    std::optional<CLVUserTools> read = readUserToolsFile(folder(), name, why);
    if (read)
        read->setNameUserTools(name);
    return read;
}

bool UserToolPaletteSets::writeUserTools(const CLVUserTools &set, const QString &old, QString *why)
{
    CLVError error;
    if (!saveUserToolsSetReplacing(folder(), set, old, &error)) {
        if (why)
            *why = errorText(error).isEmpty() ? error.description() : errorText(error);
        // Written all the same when only the old file stayed.
        if (error.code() != fileDeleteError().code())
            return false;
    }
    // Looking up the old name first lets a renamed set keep its place: saving B over old A turns
    // the loaded A into B. If A is not loaded, a loaded B is replaced, and failing that the set is
    // appended.
    std::shared_ptr<CLVUserTools> held = setNamed(old.isEmpty() ? set.nameUserTools() : old);
    if (!held)
        held = setNamed(set.nameUserTools());
    if (held)
        *held = set;
    else
        sets_.push_back(std::make_shared<CLVUserTools>(set));
    prepareUserToolsMenu();
    // When the old file could not be deleted, the loaded set and the menu are already updated, yet
    // the result is false and why holds the reason.
    return error.isNull();
}

bool UserToolPaletteSets::canUseUserToolsName(const QString &name) const
{
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function that takes the folder.
    return velloran::canUseUserToolsName(folder(), name);
}

QString UserToolPaletteSets::newUserToolsName() const
{
    return velloran::newUserToolsName(folder());
}

bool UserToolPaletteSets::menuCommandsEnabled() const
{
    return !editor_ || !editor_->userToolsEditInProgress();
}

bool UserToolPaletteSets::menuItemEnabled(const QString &name) const
{
    // editor_ is used unchecked because menuCommandsEnabled returns true without an editor, so the
    // right side runs only when there is one.
    return menuCommandsEnabled() || name != editor_->editedUserToolsName();
}

// --- UserToolPaletteHost ---------------------------------------------------------------------

std::vector<UserToolPalette *> UserToolPaletteSets::openUserToolPalettes() const
{
    // A new list of the pointers, in opening order: palettes that open or close while the caller
    // walks it do not change it.
    return {open_.begin(), open_.end()};
}

bool UserToolPaletteSets::userToolsWindowOpen() const
{
    return editor_ && editor_->userToolsWindowOpen();
}

} // namespace velloran
