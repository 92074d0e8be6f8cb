// A submenu's delegate: refreshes the submenu just before it opens and may answer whether a key
// press fires one of its items without the submenu being opened.
//
// Implemented by: the application delegate's menu delegates (interactive modes, cloaking,
// outline, spelling, recent fillets) and tests' doubles.
#pragma once

#include <optional>

class QAction;
class QKeyEvent;
class QMenu;

namespace velloran {

class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;

    // Called as the menu is about to show, before its items are validated.
    virtual void menuNeedsUpdate(QMenu *menu) = 0;
    // The key query: YES with *item set when the press is to fire that item of the menu, NO to
    // let the press go unhandled by this menu; none when the delegate does not answer it (the
    // items' own key equivalents then decide).
    [[nodiscard]] virtual std::optional<bool> menuHasKeyEquivalent(QMenu *menu, const QKeyEvent &event,
                                                                   QAction **item);
};

// The menu's delegate; none without one. The delegate must outlive the menu or be cleared first.
void setMenuDelegate(QMenu *menu, MenuDelegate *delegate);
[[nodiscard]] MenuDelegate *menuDelegate(const QMenu *menu);

} // namespace velloran
