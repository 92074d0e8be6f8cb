// The View menu's window-shade commands: furl, roll up, shorten or unfurl every open palette,
// the palettes behind the front one, or the front one. Each is a toggle: it applies the shade
// and remembers, as pending, the palettes it changed with their heights; the same command again
// puts those heights back. Only palettes with the roll-up view take part (tool palettes never);
// "front" is the frontmost open palette in the application's window order, not the key window.
//
// Main thread only.
#pragma once

#include <cstdint>

namespace velloran {

class ActionTable;
class CLVPendingWindowShade;

// Codes 884 (furl all) to 893 (unfurl front); another code does nothing.
void windowShadeWithWindowShadePending(CLVPendingWindowShade &pending, std::int32_t command);

// Registers the ten commands ("windowShadeFurlAllAction:" ...) on the application responder.
void registerWindowShadeActions(ActionTable &appResponder, CLVPendingWindowShade &pending);

} // namespace velloran
