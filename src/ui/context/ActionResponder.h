// Target-action: a menu item, a toolbar item or a key press names an action (a selector string
// such as "toggleRuler:"); the responder chain sends it to the first responder that implements
// it. A responder also validates the menu items whose action it implements.
//
// Implemented by: the canvas's window controller and document sides as they land, the
// application delegate's menu side (src/ui/menus/), tests' doubles. ActionTable below is the
// usual way to implement one.
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <unordered_map>

class QAction;
class QObject;

namespace velloran {

class ActionResponder {
public:
    virtual ~ActionResponder() = default;

    // Whether the responder implements the action.
    [[nodiscard]] virtual bool respondsToAction(const QString &action) const = 0;
    // Runs the action; sender is the menu item (a QAction) or whatever sent it, possibly none.
    virtual void performAction(const QString &action, QObject *sender) = 0;
    // Whether a menu item whose action this responder implements is enabled; the place to set
    // its check mark and title too. The base answers YES.
    [[nodiscard]] virtual bool validateMenuItem(QAction *item);
};

// A responder whose actions are functions registered by name.
class ActionTable : public ActionResponder {
public:
    using Handler = std::function<void(QObject *sender)>;
    using Validator = std::function<bool(QAction *item)>;

    // Registers (or replaces) the action's handler.
    void addAction(const QString &action, Handler handler);
    void removeAction(const QString &action);
    // The validation for every item that reaches this table; none answers YES.
    void setValidator(Validator validator) { validator_ = std::move(validator); }

    [[nodiscard]] bool respondsToAction(const QString &action) const override;
    void performAction(const QString &action, QObject *sender) override;
    [[nodiscard]] bool validateMenuItem(QAction *item) override;

private:
    std::unordered_map<QString, Handler> handlers_;
    Validator validator_;
};

} // namespace velloran
