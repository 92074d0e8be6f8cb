// Key equivalents asked before they fire. Qt fires an enabled action's shortcut without asking
// anyone and never fires a disabled one's, so an item disabled when its menu last closed would
// stay dead and an item enabled then would fire though its command no longer applies. This
// application-wide event filter hears every ShortcutOverride first: it finds the main menu's
// item of the key, lets the delegate of the item's submenu decide where that delegate answers
// the key query, otherwise validates the item, and so leaves the shortcut to fire only when the
// item is enabled now.
//
// A delegate that answers NO stops the press from firing through its menu (the press then goes
// to the focused widget as an ordinary key). A delegate that answers YES with another item of
// its menu fires that item instead.
#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class QMenu;

namespace velloran {

class MainMenu;

class MenuShortcutFilter final : public QObject {
public:
    // The main menu must outlive the filter. Install it with
    // QCoreApplication::instance()->installEventFilter.
    explicit MenuShortcutFilter(MainMenu &mainMenu, QObject *parent = nullptr);

    // The first item of the main menu, in menu order, whose shortcut is the key press, and the
    // menu that holds it; none without one.
    struct KeyItem {
        QAction *item = nullptr;
        QMenu *menu = nullptr;
    };
    [[nodiscard]] KeyItem itemForKeyPress(const QKeyEvent &event) const;

    // Decides the press: true when the shortcut is to be kept from firing.
    bool holdBackShortcut(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainMenu &mainMenu_;
};

} // namespace velloran
