// Where a toolbar item, a pop-down entry or a tool palette item sends its action: an object that
// performs actions named by their selector text ("cut:", "trapHandToolbarItem") with the item as
// sender, and says whether an item may be used now. The canvas, the shared palettes, the
// application delegate and the window's controller answer through it.
//
// Targets are QObjects so that an item holding one notices when it goes away.
#pragma once

#include "foundation/LiveObjects.h"

#include <QObject>
#include <QString>

namespace velloran {

class CLVToolbarItem;
class ToolbarMenuEntry;

class ToolbarActionTarget : public QObject {
public:
    using QObject::QObject;

    // Performs the action; the sender is the item, or none for a menu entry sent on its own.
    virtual void performToolbarAction(const QString &action, CLVToolbarItem *sender) = 0;
    // A pop-down's menu entry was chosen or performed as the face: the action with the entry at
    // hand. Targets that do not need the entry get the plain action.
    virtual void performMenuEntryAction(const QString &action, CLVToolbarItem *sender, ToolbarMenuEntry &entry)
    {
        Q_UNUSED(entry);
        performToolbarAction(action, sender);
    }
    // Whether the item can be used now; yes unless the target says otherwise.
    [[nodiscard]] virtual bool validateToolbarItem(const CLVToolbarItem &item) const
    {
        Q_UNUSED(item);
        return true;
    }
    // Why the item cannot be used in this version of the program (what it opens is not part of
    // it), for its tool tip; empty when it can be, or is only disabled for the moment.
    [[nodiscard]] virtual QString unavailableReason(const CLVToolbarItem &item) const
    {
        Q_UNUSED(item);
        return {};
    }
};

// The parent's first child target of the kind; none without one. Targets declare no meta-object
// of their own: a kind found this way keeps its live objects (LiveObjects.h).
template <class Target>
[[nodiscard]] Target *childToolbarTarget(const QObject &parent)
{
    return LiveObjects<Target>::firstChildOf(parent);
}

} // namespace velloran
