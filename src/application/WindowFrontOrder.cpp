/*
 * Sorts window numbers by a given order and maintains the process's own front-to-back list of
 * windows. Focus changes and show events reach the list through the application object, and all of
 * them end in noteFront, the one place that reorders it. Entries are guarded pointers that turn
 * null when a window is destroyed, so readers skip nulls and noteFront removes them.
 */
#include "application/WindowFrontOrder.h"

#include "foundation/LocalizedStrings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace velloran {

namespace {

std::int64_t frontOrderPosition(std::int64_t window, std::span<const std::int64_t> order)
{
    const auto found = std::find(order.begin(), order.end(), window);
    return found == order.end() ? -1 : std::int64_t(found - order.begin());
}

} // namespace

int compareWindowsByFrontOrder(std::int64_t windowA, std::int64_t windowB, std::span<const std::int64_t> frontToBackOrder)
{
    const std::int64_t a = frontOrderPosition(windowA, frontToBackOrder);
    const std::int64_t b = frontOrderPosition(windowB, frontToBackOrder);
    // With the order {7, 3}, window 7 is at 0 and 3 at 1, giving -1; an unlisted 9 is at -1 and so
    // comes before 7.
    return a < b ? -1 : (a > b ? 1 : 0);
}

QString freezeMenuTitle()
{
    return clvLocalizedString(QStringLiteral("Freeze Menu"));
}

QString clearMenuTitle()
{
    return clvLocalizedString(QStringLiteral("Clear Menu"));
}

WindowFrontOrder &WindowFrontOrder::shared()
{
    // Kept for the life of the process, as the windows it lists may be.
    static auto *order = new WindowFrontOrder;
    return *order;
}

WindowFrontOrder::WindowFrontOrder()
{
    // The filter and connections are made only here, so the application object must exist before
    // the first call of shared().
    if (!qGuiApp)
        return;
    qGuiApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) { noteFront(window); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { inactive_ = state != Qt::ApplicationActive; });
}

void WindowFrontOrder::prune()
{
    std::erase_if(order_, [](const QPointer<QWindow> &window) { return window.isNull(); });
}

std::vector<QWindow *> WindowFrontOrder::frontToBack() const
{
    std::vector<QWindow *> windows;
    windows.reserve(order_.size());
    for (const QPointer<QWindow> &window : order_) {
        if (window)
            windows.push_back(window.data());
    }
    return windows;
}

std::int64_t WindowFrontOrder::position(const QWindow *window) const
{
    std::int64_t index = 0;
    for (const QPointer<QWindow> &listed : order_) {
        // Gone windows are not counted, so the index agrees with the one in frontToBack().
        if (!listed)
            continue;
        if (listed.data() == window)
            return index;
        ++index;
    }
    return -1;
}

void WindowFrontOrder::noteFront(QWindow *window)
{
    // Focus changes report null when no window has the focus; that leaves the order alone.
    if (!window || inactive_)
        return;
    prune();
    // Removing the old entry first keeps each window listed once: noting C in A, B, C gives C, A,
    // B.
    std::erase_if(order_, [window](const QPointer<QWindow> &listed) { return listed.data() == window; });
    order_.insert(order_.begin(), QPointer<QWindow>(window));
}

void WindowFrontOrder::raiseWindow(QWindow *window)
{
    if (!window)
        return;
    window->raise();
    noteFront(window);
}

bool WindowFrontOrder::eventFilter(QObject *watched, QEvent *event)
{
    // Only top-level windows: a widget's own events pass by untouched.
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        auto *window = static_cast<QWindow *>(watched);
        if (window->isTopLevel())
            noteFront(window);
    }
    // False lets the event continue to its receiver; the filter only observes.
    return false;
}

} // namespace velloran
