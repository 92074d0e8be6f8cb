// The application's one responder chain: the focused canvas, its window controller, its
// document, then the application delegate. The program sets the function that lists them for
// the window in front (palettes included: their commands go to the front drawing); tests set
// their own.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QObject;

namespace velloran {

class ActionResponder;

class ResponderChain {
public:
    using Provider = std::function<std::vector<ActionResponder *>()>;

    // The process's chain (main thread).
    static ResponderChain &shared();

    // The responders, first first; null entries are skipped. No provider: an empty chain.
    void setProvider(Provider provider) { provider_ = std::move(provider); }
    [[nodiscard]] std::vector<ActionResponder *> responders() const;

    // The first responder that implements the action; none without one.
    [[nodiscard]] ActionResponder *targetForAction(const QString &action) const;
    // Sends the action to its target; false when no responder implements it, or while a modal
    // mouse gesture runs (a drag, the rotate tool's turn), which no command may interrupt.
    bool sendAction(const QString &action, QObject *sender) const;
    // Whether the item is enabled: a responder implements its action and validates the item.
    // An item without an action is disabled, and every item while a modal gesture runs.
    [[nodiscard]] bool validateMenuItem(QAction *item) const;

private:
    Provider provider_;
};

} // namespace velloran
