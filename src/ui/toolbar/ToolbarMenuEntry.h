// An entry of a pop-down's menu: a command with its image, target, action (a selector name) and
// tag. The tag lives in the action's data as well.
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/ToolbarActionTarget.h"

#include <QAction>
#include <QPointer>

namespace velloran {

class CLVToolbarItem;

class ToolbarMenuEntry : public QAction {
public:
    using QAction::QAction;

    [[nodiscard]] ToolbarActionTarget *target() const { return target_; }
    [[nodiscard]] QString actionName() const { return actionName_; }
    [[nodiscard]] int tag() const { return data().toInt(); }
    void setCommand(ToolbarActionTarget *target, const QString &action, int tag)
    {
        target_ = target;
        actionName_ = action;
        setData(tag);
    }
    // Sends the action to the target; nothing without either.
    void performCommand(CLVToolbarItem *sender)
    {
        if (target_ && !actionName_.isEmpty())
            target_->performMenuEntryAction(actionName_, sender, *this);
    }

private:
    QPointer<ToolbarActionTarget> target_;
    QString actionName_;
    LiveObjects<ToolbarMenuEntry>::Entry live_{this};
};

} // namespace velloran
