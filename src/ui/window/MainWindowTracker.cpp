/*
 * Keeps the registered drawing windows and which of them is main, fed by an event filter on each
 * window and by direct calls. A change runs in a fixed order: the old controller resigns, main_
 * moves, the new controller is told, and the listeners hear last.
 */
#include "ui/window/MainWindowTracker.h"

#include "canvas/CLVDocumentController.h"

#include <QEvent>
#include <QMainWindow>

#include <algorithm>

namespace velloran {

MainWindowTracker &MainWindowTracker::shared()
{
    // Reachable for the life of the process; the drawing windows remove themselves.
    static MainWindowTracker *tracker = new MainWindowTracker;
    return *tracker;
}

void MainWindowTracker::addDrawingWindow(CLVDocumentController &controller)
{
    if (std::find(controllers_.begin(), controllers_.end(), &controller) != controllers_.end())
        return;
    controllers_.push_back(&controller);
    if (QMainWindow *window = controller.window())
        window->installEventFilter(this);
    // Until it is activated, a new window stands behind the main one.
    if (main_)
        controller.dcWindowResignedMain();
}

void MainWindowTracker::removeDrawingWindow(CLVDocumentController &controller)
{
    // Harmless for a controller that was never added or is removed twice.
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), &controller), controllers_.end());
    if (QMainWindow *window = controller.window())
        window->removeEventFilter(this);
    if (main_ == &controller) {
        // Cleared before anyone is told, so mainController() no longer returns the leaving
        // controller. No successor is picked here: main_ stays null until a drawing window is
        // activated.
        main_ = nullptr;
        controller.dcWindowResignedMain();
        setMain(nullptr);
    }
}

void MainWindowTracker::drawingWindowActivated(CLVDocumentController &controller)
{
    if (main_ == &controller)
        return;
    // Keeps main_ within controllers_: a window not yet added, or already removed, cannot become
    // main.
    if (std::find(controllers_.begin(), controllers_.end(), &controller) == controllers_.end())
        return;
    if (main_)
        main_->dcWindowResignedMain();
    main_ = &controller;
    controller.dcWindowBecameMain();
    setMain(&controller);
}

// Only notifies; callers assign main_ first.
void MainWindowTracker::setMain(CLVDocumentController *controller)
{
    // A copy, so a listener may add or remove listeners while it is called; one removed midway is
    // still called in this round.
    const auto listeners = listeners_;
    for (const auto &entry : listeners)
        entry.second(controller);
}

int MainWindowTracker::addListener(Listener listener)
{
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void MainWindowTracker::removeListener(int id)
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto &entry) { return entry.first == id; }),
                     listeners_.end());
}

bool MainWindowTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        for (CLVDocumentController *controller : controllers_) {
            if (controller->window() == watched) {
                drawingWindowActivated(*controller);
                // Leaving at once also matters because listeners ran inside the call and may have
                // changed controllers_.
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velloran
