// The abstract fill as a repeatable command: started from the menu, it is offered for Repeat
// with no target (the canvas in front runs it again) under the title of its Tools menu item.
#pragma once

namespace velloran {

class ActionTable;
class CanvasAbstractFill;
class MainMenu;
class RepeatCommand;

inline constexpr char kAbstractFillActionName[] = "abstractFill:";
inline constexpr char kAbstractFillEnabledActionName[] = "abstractFillMenuActionEnabled:";
// The item whose title names the command: 621009 in the submenu 621000 of the Tools menu.
inline constexpr int kAbstractFillToolsMenuTag = 600000;
inline constexpr int kAbstractFillSubmenuTag = 621000;
inline constexpr int kAbstractFillMenuItemTag = 621009;

// Registers the command for Repeat; nothing when the menu lacks the item.
void offerAbstractFillRepeat(RepeatCommand &repeat, const MainMenu &menu);

// Gives a canvas's responder the command and its enabling query: YES while the view shows a
// selectable graphic. The fill must outlive the table's use of it.
void addAbstractFillRepeatActions(ActionTable &canvasActions, CanvasAbstractFill &fill);

} // namespace velloran
