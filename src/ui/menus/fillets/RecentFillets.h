// The recent fillets: the fillet and chamfer specifications the user confirmed, oldest first, so
// that a submenu of the Tools menu (600000 > 621000 > 621006) offers them again and choosing one
// applies it to the front drawing at once.
//
// The history, its freeze flag and its limit are the application delegate's; each change is
// written to the application state at once ("FilletRadii", "FreezeRecentFilletsMenu",
// "RecentFilletMenuLimitCount"). An entry matching one already kept (same kind, circles choice
// and radius within 0.1) is not added again; each addition drops at most the one oldest entry,
// so lowering the limit shortens the history one entry at a time.
//
// The submenu is rebuilt by its menu delegate just before it opens (prepareRecentFilletsMenu):
// the history items carry the tags 10000000 + index and, like the commands below them, the
// enabled state given here rather than the responder chain's (they carry no action name).
//
// Main thread only.
#pragma once

#include "model/fillet/CLVFillet.h"
#include "platform/PropertyList.h"
#include "ui/context/RecentFilletHistory.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace velloran {

class ActionTable;
class CLVAppDelegate;
class MainMenu;

inline constexpr int kRecentFilletsToolsMenuTag = 600000;
inline constexpr int kRecentFilletsParentItemTag = 621000;
inline constexpr int kRecentFilletsMenuItemTag = 621006;
inline constexpr int kFreezeRecentFilletsItemTag = 621007;
inline constexpr int kClearRecentFilletsItemTag = 621008;
// History item i carries this tag + i.
inline constexpr int kRecentFilletFirstItemTag = 10000000;
inline constexpr std::uint64_t kRecentFilletLimitStep = 5;

// What the recent fillets ask of the front drawing's canvas.
class RecentFilletCanvas {
public:
    virtual ~RecentFilletCanvas() = default;
    // The fillet's title in the menu.
    [[nodiscard]] virtual QString filletDisplayString(const CLVFillet &fillet) const = 0;
    // Whether the selection can take a fillet.
    [[nodiscard]] virtual bool canFillet() const = 0;
    // Fillets the selection as one undoable command.
    virtual void performFillet(const CLVFillet &fillet) = 0;
};

class RecentFilletCommands final : public RecentFilletHistory {
public:
    // The canvas of the main window when that is a drawing window; none otherwise.
    using FrontCanvas = std::function<RecentFilletCanvas *()>;

    // Takes the history the application state restore left in the delegate's fields, without
    // writing it back.
    explicit RecentFilletCommands(CLVAppDelegate &delegate);

    void setMainMenu(const MainMenu *menu) { mainMenu_ = menu; }
    void setFrontCanvas(FrontCanvas frontCanvas) { frontCanvas_ = std::move(frontCanvas); }
    // Applies the user's menu keys again after the submenu's items changed.
    void setReapplyMenuKeys(std::function<void()> reapply) { reapplyMenuKeys_ = std::move(reapply); }

    [[nodiscard]] const std::vector<CLVFillet> &filletHistory() const override { return history_; }
    [[nodiscard]] bool isFrozen() const override;
    [[nodiscard]] std::uint64_t limitCount() const;

    // Enters a confirmed fillet (see above); nothing while frozen.
    void updateFilletMenu(const CLVFillet &fillet) override;
    [[nodiscard]] std::optional<CLVFillet> &rememberedFillet(bool chamfer) override { return remembered_[chamfer ? 1 : 0]; }
    // Applies the history entry the item's tag names to the front drawing; nothing when the
    // entry or the drawing is gone.
    void recentFilletAction(const QAction *item);
    void freezeRecentFilletAction();
    void clearRecentFilletAction();
    void moreRecentFilletAction();
    // Lowers the limit by 5; a limit below 7 becomes 1 (8 to 3, 3 to 1, 1 stays 1).
    void fewerRecentFilletAction();

    // "Freeze Menu" and "Clear Menu" of the submenu: enabled, "Freeze Menu" checked while
    // frozen; both disabled when the submenu holds fewer than 4 items and the history is not
    // frozen.
    void updateFreezeFilletMenuItemState();

    // The entries' dictionaries; none for an empty history.
    [[nodiscard]] std::optional<PlistArray> filletHistoryArchiveArray() const;
    // The launch restore: a non-empty array replaces the history (its dictionaries read as
    // specifications, anything else skipped) and is stored again; anything else is ignored.
    void loadFilletHistoryWithArchiveArray(const PlistValue &archive);

    // The submenu; none without a main menu or without the tagged items.
    [[nodiscard]] QMenu *recentFilletsMenu() const;
    [[nodiscard]] RecentFilletCanvas *frontCanvas() const { return frontCanvas_ ? frontCanvas_() : nullptr; }

private:
    void storeHistory();
    void historyChanged();

    CLVAppDelegate &delegate_;
    const MainMenu *mainMenu_ = nullptr;
    FrontCanvas frontCanvas_;
    std::function<void()> reapplyMenuKeys_;
    std::vector<CLVFillet> history_;
    // The last fillet and the last chamfer a sheet showed (see RecentFilletHistory).
    std::optional<CLVFillet> remembered_[2];
};

// Rebuilds the submenu: without a front drawing one disabled "NA" item; otherwise an item per
// history entry titled by the canvas and enabled when it can fillet, a separator, "Freeze Menu",
// "Clear Menu", "Remember More" and "Remember Fewer". Run by the submenu's menu delegate.
void prepareRecentFilletsMenu(RecentFilletCommands &commands, QMenu &menu);

// The application responder's actions: "recentFilletAction:" (the sender's tag names the
// entry), "freezeRecentFilletAction:", "clearRecentFilletAction:", "moreRecentFilletAction:" and
// "fewerRecentFilletAction:". The commands must outlive the table.
void registerRecentFilletActions(ActionTable &appResponder, RecentFilletCommands &commands);

} // namespace velloran
