// The Repeat command's actions on the application responder, and the registrar through which
// the document sheets (the numbering panel) offer their runs for Repeat.
#pragma once

namespace velloran {

class ActionTable;
class AppDocumentSettingsDefaults;
class RepeatCommand;

// The Repeat item's action, and the clearing action that the registration's timer also runs.
inline constexpr char kRepeatActionName[] = "repeatAction:";
inline constexpr char kRepeatClearActionName[] = "repeatClear:";

// Adds "repeatAction:" and "repeatClear:" to the application responder. The Edit menu's
// validation enables the Repeat item by RepeatCommand::repeatEnabled. The command must outlive
// the responder's use of it.
void registerRepeatMenuActions(ActionTable &appResponder, RepeatCommand &repeat);

// Sends what the document sheets offer for Repeat to the command.
void connectRepeatRegistrar(AppDocumentSettingsDefaults &defaults, RepeatCommand &repeat);

} // namespace velloran
