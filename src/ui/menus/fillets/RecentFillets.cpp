/*
 * Keeps the fillet history in memory and mirrors it to the delegate's fields and the application
 * state. A confirmed fillet enters through updateFilletMenu, prepareRecentFilletsMenu turns the
 * list into tagged items, and a chosen item's tag leads recentFilletAction back to the entry and
 * on to the canvas. The freeze flag and the limit live in the delegate's fields, so reads here see
 * the current value. Menu items and action table entries refer to the commands object, which must
 * outlive them.
 */
#include "ui/menus/fillets/RecentFillets.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/WindowFrontOrder.h"
#include "foundation/LocalizedStrings.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

// Below this limit "Remember Fewer" goes straight to one entry.
constexpr std::uint64_t kRecentFilletLowestSteppedLimit = 7;
// The submenu of a drawing holds at least the separator and the four commands; fewer items mean
// it was not built for a drawing.
constexpr int kRecentFilletMenuCommandItems = 4;

QString recentFilletYesNo(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Keeps the archive's order, oldest first. Entries that are not dictionaries are dropped, so the
// result can be shorter than the archive or empty.
std::vector<CLVFillet> recentFilletsFromArchive(const PlistArray &archive)
{
    std::vector<CLVFillet> fillets;
    for (const PlistValue &entry : archive) {
        if (entry.isDictionary())
            fillets.emplace_back(entry.toDictionary());
    }
    return fillets;
}

// A tag of 0 means the item gets none, and an empty command leaves it unconnected. The history
// items need the latter: their handler captures the item itself, which exists only once this has
// returned.
QAction *addRecentFilletItem(QMenu &menu, const QString &title, int tag, std::function<void()> command)
{
    QAction *item = menu.addAction(title);
    if (tag != 0)
        setMenuItemTag(item, tag);
    if (command)
        QObject::connect(item, &QAction::triggered, &menu, [command = std::move(command)] { command(); });
    return item;
}

void applyFreezeFilletItemState(QMenu &menu, bool frozen)
{
    // The count includes the separator.
    const bool fewItems = menu.actions().size() < kRecentFilletMenuCommandItems;
    for (QAction *item : menu.actions()) {
        // The two items are recognised by title, not by tag, so they must be created with the same
        // title functions that are compared here.
        const bool freezeItem = item->text() == freezeMenuTitle();
        if (!freezeItem && item->text() != clearMenuTitle())
            continue;
        // A frozen history keeps both items enabled however short the menu is, so that the freeze
        // can still be lifted.
        item->setEnabled(frozen || !fewItems);
        if (freezeItem)
            setMenuItemState(item, frozen ? MenuItemState::On : MenuItemState::Off);
    }
}

} // namespace

RecentFilletCommands::RecentFilletCommands(CLVAppDelegate &delegate) : delegate_(delegate)
{
    // Only the in-memory list is filtered here; the delegate's field keeps the archive as restored
    // until the next store.
    if (const std::optional<PlistArray> &stored = delegate_.fields().filletHistory)
        history_ = recentFilletsFromArchive(*stored);
}

bool RecentFilletCommands::isFrozen() const
{
    return delegate_.fields().freezeRecentFilletsMenu;
}

std::uint64_t RecentFilletCommands::limitCount() const
{
    return delegate_.fields().recentFilletMenuLimitCount;
}

std::optional<PlistArray> RecentFilletCommands::filletHistoryArchiveArray() const
{
    if (history_.empty())
        return std::nullopt;
    PlistArray archive;
    archive.reserve(Index(history_.size()));
    for (const CLVFillet &fillet : history_)
        archive.append(fillet.propertyListRepresentation());
    return archive;
}

// Field and application state are written from the same archive, so they agree. An empty history
// is recorded as an empty value, not as an empty array.
void RecentFilletCommands::storeHistory()
{
    const std::optional<PlistArray> archive = filletHistoryArchiveArray();
    delegate_.fields().filletHistory = archive;
    delegate_.recordAppState(archive ? PlistValue(*archive) : PlistValue(), QLatin1String(kFilletRadiiKey));
}

void RecentFilletCommands::historyChanged()
{
    storeHistory();
    // The submenu's items change with the history: the user's keys must find them again.
    if (reapplyMenuKeys_)
        reapplyMenuKeys_();
}

void RecentFilletCommands::updateFilletMenu(const CLVFillet &fillet)
{
    if (isFrozen())
        return;
    // The history keeps plain specifications, whatever the sheet passed: matching compares
    // classes, so a kept mutable copy would never match the same radius read back at launch.
    const CLVFillet entry = CLVFillet::filletWithFillet(fillet);
    // A match leaves the list as it is: the kept entry is not moved to the newest end, and nothing
    // is stored.
    for (const CLVFillet &kept : history_) {
        if (kept.targetsMatch(entry))
            return;
    }
    history_.push_back(entry);
    // With a limit of 3 and three entries kept, the fourth makes 4 > 3 and the entry at index 0,
    // the oldest, goes.
    if (history_.size() > limitCount())
        history_.erase(history_.begin());
    historyChanged();
}

void RecentFilletCommands::recentFilletAction(const QAction *item)
{
    if (!item)
        return;
    // Tag 10000002 gives index 2, while a command's tag such as 621007 gives a negative one. The
    // range test also covers an item whose entry has been cleared since the menu was built.
    const qint64 index = qint64(menuItemTag(item)) - kRecentFilletFirstItemTag;
    if (index < 0 || index >= qint64(history_.size()))
        return;
    if (RecentFilletCanvas *canvas = frontCanvas()) {
        // The canvas's command may end up here again (a new entry): it gets its own copy.
        const CLVFillet chosen = history_[std::size_t(index)];
        canvas->performFillet(chosen);
    }
}

void RecentFilletCommands::freezeRecentFilletAction()
{
    // The reference points into the delegate's fields, so the toggle is in place before
    // updateFreezeFilletMenuItemState reads it back through isFrozen().
    bool &frozen = delegate_.fields().freezeRecentFilletsMenu;
    frozen = !frozen;
    updateFreezeFilletMenuItemState();
    delegate_.recordAppState(PlistValue::string(recentFilletYesNo(frozen)), QLatin1String(kFreezeRecentFilletsMenuKey));
}

void RecentFilletCommands::clearRecentFilletAction()
{
    // Clearing also unfreezes: updateFilletMenu refuses entries while frozen, so a cleared history
    // would otherwise stay empty. The limit is left alone.
    delegate_.fields().freezeRecentFilletsMenu = false;
    history_.clear();
    delegate_.fields().filletHistory.reset();
    delegate_.recordAppState(PlistValue(), QLatin1String(kFilletRadiiKey));
    delegate_.recordAppState(PlistValue(), QLatin1String(kFreezeRecentFilletsMenuKey));
    if (reapplyMenuKeys_)
        reapplyMenuKeys_();
}

// A limit of 10 becomes 15 and is recorded as the text "15". Entries dropped under the lower limit
// do not come back.
void RecentFilletCommands::moreRecentFilletAction()
{
    std::uint64_t &limit = delegate_.fields().recentFilletMenuLimitCount;
    limit += kRecentFilletLimitStep;
    delegate_.recordAppState(PlistValue::string(QString::number(limit)), QLatin1String(kRecentFilletMenuLimitCountKey));
}

void RecentFilletCommands::fewerRecentFilletAction()
{
    // Tested before subtracting: the limit is unsigned, and 3 - 5 must not wrap to a huge limit.
    std::uint64_t &limit = delegate_.fields().recentFilletMenuLimitCount;
    // 7 is the lowest limit still stepped down, to 2, so the result is at least 1.
    limit = limit < kRecentFilletLowestSteppedLimit ? 1 : limit - kRecentFilletLimitStep;
    delegate_.recordAppState(PlistValue::string(QString::number(limit)), QLatin1String(kRecentFilletMenuLimitCountKey));
}

void RecentFilletCommands::updateFreezeFilletMenuItemState()
{
    if (QMenu *menu = recentFilletsMenu())
        applyFreezeFilletItemState(*menu, isFrozen());
}

void RecentFilletCommands::loadFilletHistoryWithArchiveArray(const PlistValue &archive)
{
    // An empty array leaves in place the history the constructor read.
    if (!archive.isArray() || archive.toArray().isEmpty())
        return;
    history_ = recentFilletsFromArchive(archive.toArray());
    // The launch reloads what the application state holds: store only what reading changed.
    const std::optional<PlistArray> kept = filletHistoryArchiveArray();
    // Nothing is kept when no entry was a dictionary; storing then empties the recorded history
    // too. Otherwise a skipped entry, or one that writes back differently, makes the arrays
    // differ.
    if (!kept || *kept != archive.toArray())
        storeHistory();
}

QMenu *RecentFilletCommands::recentFilletsMenu() const
{
    if (!mainMenu_)
        return nullptr;
    // Goes down by tag, first to the Tools menu, then to the parent item's submenu, then to the
    // one inside it, so translated titles play no part.
    const QMenu *tools = mainMenu_->topLevelMenuWithTag(kRecentFilletsToolsMenuTag);
    return submenuWithTag(submenuWithTag(tools, kRecentFilletsParentItemTag), kRecentFilletsMenuItemTag);
}

// The canvas found here serves only for building the items. A later click asks for the front
// canvas again, so the main window may change in between.
void prepareRecentFilletsMenu(RecentFilletCommands &commands, QMenu &menu)
{
    menu.clear();
    RecentFilletCanvas *canvas = commands.frontCanvas();
    if (!canvas) {
        menu.addAction(clvLocalizedString(QStringLiteral("NA")))->setEnabled(false);
        return;
    }
    // Asked once for the whole build, so the history items share one enabled state.
    const bool canFillet = canvas->canFillet();
    const std::vector<CLVFillet> &history = commands.filletHistory();
    for (std::size_t index = 0; index < history.size(); ++index) {
        QAction *item = addRecentFilletItem(menu, canvas->filletDisplayString(history[index]),
                                            kRecentFilletFirstItemTag + int(index), {});
        // The handler passes the item, not an index; recentFilletAction reads the tag at the click
        // and checks it against the history of that moment.
        QObject::connect(item, &QAction::triggered, &menu, [&commands, item] { commands.recentFilletAction(item); });
        item->setEnabled(canFillet);
    }
    menu.addSeparator();
    const bool anyEntry = !history.empty();
    QAction *freeze = addRecentFilletItem(menu, freezeMenuTitle(), kFreezeRecentFilletsItemTag,
                                          [&commands] { commands.freezeRecentFilletAction(); });
    freeze->setEnabled(anyEntry);
    setMenuItemState(freeze, commands.isFrozen() ? MenuItemState::On : MenuItemState::Off);
    addRecentFilletItem(menu, clearMenuTitle(), kClearRecentFilletsItemTag,
                        [&commands] { commands.clearRecentFilletAction(); })
        ->setEnabled(anyEntry);
    addRecentFilletItem(menu, clvLocalizedString(QStringLiteral("Remember More")), 0,
                        [&commands] { commands.moreRecentFilletAction(); });
    addRecentFilletItem(menu, clvLocalizedString(QStringLiteral("Remember Fewer")), 0,
                        [&commands] { commands.fewerRecentFilletAction(); });
    applyFreezeFilletItemState(menu, commands.isFrozen());
}

void registerRecentFilletActions(ActionTable &appResponder, RecentFilletCommands &commands)
{
    // The cast gives null for a sender that is not a QAction, and recentFilletAction ignores null.
    appResponder.addAction(QStringLiteral("recentFilletAction:"),
                           [&commands](QObject *sender) { commands.recentFilletAction(qobject_cast<QAction *>(sender)); });
    appResponder.addAction(QStringLiteral("freezeRecentFilletAction:"),
                           [&commands](QObject *) { commands.freezeRecentFilletAction(); });
    appResponder.addAction(QStringLiteral("clearRecentFilletAction:"),
                           [&commands](QObject *) { commands.clearRecentFilletAction(); });
    appResponder.addAction(QStringLiteral("moreRecentFilletAction:"),
                           [&commands](QObject *) { commands.moreRecentFilletAction(); });
    appResponder.addAction(QStringLiteral("fewerRecentFilletAction:"),
                           [&commands](QObject *) { commands.fewerRecentFilletAction(); });
}

} // namespace velloran
