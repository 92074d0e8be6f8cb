#include "ui/responder/ResponderChain.h"

#include "platform/EventTracking.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"

#include <QAction>

#include <algorithm>

namespace velloran {

ResponderChain &ResponderChain::shared()
{
    static ResponderChain chain;
    return chain;
}

std::vector<ActionResponder *> ResponderChain::responders() const
{
    if (!provider_)
        return {};
    std::vector<ActionResponder *> list = provider_();
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    return list;
}

ActionResponder *ResponderChain::targetForAction(const QString &action) const
{
    if (action.isEmpty())
        return nullptr;
    for (ActionResponder *responder : responders()) {
        if (responder->respondsToAction(action))
            return responder;
    }
    return nullptr;
}

bool ResponderChain::sendAction(const QString &action, QObject *sender) const
{
    // A modal gesture (a drag, the rotate tool's turn with the button up) owns the drawing
    // until it ends; a command would change the drawing under it.
    if (trackingInProgress())
        return false;
    ActionResponder *target = targetForAction(action);
    if (!target)
        return false;
    target->performAction(action, sender);
    return true;
}

bool ResponderChain::validateMenuItem(QAction *item) const
{
    if (!item || trackingInProgress())
        return false;
    ActionResponder *target = targetForAction(menuItemAction(item));
    return target && target->validateMenuItem(item);
}

} // namespace velloran
