/*
 * Keeps a table from action names to functions: a lookup decides whether an action is answered,
 * performing one runs the function found, and a single optional validator judges whichever item is
 * passed in.
 */
#include "ui/context/ActionResponder.h"

namespace velloran {

bool ActionResponder::validateMenuItem(QAction *)
{
    return true;
}

void ActionTable::addAction(const QString &action, Handler handler)
{
    handlers_[action] = std::move(handler);
}

void ActionTable::removeAction(const QString &action)
{
    handlers_.erase(action);
}

bool ActionTable::respondsToAction(const QString &action) const
{
    return handlers_.find(action) != handlers_.end();
}

void ActionTable::performAction(const QString &action, QObject *sender)
{
    const auto found = handlers_.find(action);
    if (found == handlers_.end())
        return;
    // A handler may replace or remove itself: run a copy.
    const Handler handler = found->second;
    // An empty handler still counts as registered in respondsToAction, and calling an empty
    // std::function would throw.
    if (handler)
        handler(sender);
}

bool ActionTable::validateMenuItem(QAction *item)
{
    return validator_ ? validator_(item) : true;
}

} // namespace velloran
