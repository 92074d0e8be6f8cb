// What the menu commands ask of the selection-tools palette: its tool (0 none, 1 rectangle touch
// lasso, 2 rectangle enclose lasso, 3 free touch lasso, 4 free enclose lasso, 5 pick from the
// front, 6 pick from the back) and its select action (0 select, 1 deselect, 2 add), and its
// buttons' actions, each taking the sender. The palette implements it when it lands; until then
// the commands that need it only re-prepare their menu.
#pragma once

#include <cstdint>

class QObject;

namespace velloran {

class SelectionToolsRole {
public:
    [[nodiscard]] virtual std::int32_t selectionTool() const = 0;
    [[nodiscard]] virtual std::int32_t selectAction() const = 0;

    virtual void rectTouchLassoAction(QObject *sender) = 0;
    virtual void rectIncludeLassoAction(QObject *sender) = 0;
    virtual void freeTouchLassoAction(QObject *sender) = 0;
    virtual void freeIncludeLassoAction(QObject *sender) = 0;
    virtual void topPickAction(QObject *sender) = 0;
    virtual void bottomPickAction(QObject *sender) = 0;
    virtual void selectSelectAction(QObject *sender) = 0;
    virtual void deselectSelectAction(QObject *sender) = 0;
    virtual void addSelectAction(QObject *sender) = 0;

protected:
    ~SelectionToolsRole() = default;
};

} // namespace velloran
