// Orders windows by the application's front-to-back window order list: palette and drawing
// window lists are sorted with it. A window whose number is not in the list has position -1, so
// it sorts before every listed window, and two unlisted windows compare equal.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class QWindow;

namespace velloran {

// -1 when a comes first, 1 when b does, 0 when both have the same position.
[[nodiscard]] int compareWindowsByFrontOrder(std::int64_t windowA, std::int64_t windowB,
                                             std::span<const std::int64_t> frontToBackOrder);

// The localised titles of the recent-items menus' commands.
[[nodiscard]] QString freezeMenuTitle();
[[nodiscard]] QString clearMenuTitle();

// --- the application's own front-to-back window list ---------------------------------------
// Qt cannot ask every window system for the stacking order, so the application keeps its own
// list: a window moves to the front when it is activated, shown or raised through raiseWindow.
// While the application is inactive (QGuiApplication::applicationStateChanged) the list is
// frozen, so it keeps the order of the moment the application was left. Windows that are gone
// drop out. One per process, made on first use; main thread only.
class WindowFrontOrder : public QObject {
public:
    [[nodiscard]] static WindowFrontOrder &shared();

    // The known windows, frontmost first.
    [[nodiscard]] std::vector<QWindow *> frontToBack() const;
    // The window's index in the list; -1 when it is not listed.
    [[nodiscard]] std::int64_t position(const QWindow *window) const;
    // Moves the window to the front of the list (ignored while inactive).
    void noteFront(QWindow *window);
    // Raises the window on screen and notes it.
    void raiseWindow(QWindow *window);

    [[nodiscard]] bool isInactive() const { return inactive_; }
    void setInactive(bool inactive) { inactive_ = inactive; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowFrontOrder();
    void prune();

    std::vector<QPointer<QWindow>> order_;
    bool inactive_ = false;
};

} // namespace velloran
