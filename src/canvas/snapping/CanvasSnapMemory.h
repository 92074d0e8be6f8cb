// Where the snap toggles keep the user's last choice for new drawings: the application's default
// for each switch, recorded in the palette states as "YES" or "NO" under "SnapDrawing",
// "SnapGuidelines", "SnapVertices" and "SoftSnap". Implemented by the drawing window's command
// table (src/ui/window/CanvasCommands), which hands it to the application's services; tests'
// doubles.
#pragma once

namespace velloran {

enum class SnapSwitch { Drawing, Guidelines, Vertices, Soft };

// The palette-state key of the switch.
[[nodiscard]] constexpr const char *snapSwitchStateKey(SnapSwitch which)
{
    switch (which) {
    case SnapSwitch::Drawing: return "SnapDrawing";
    case SnapSwitch::Guidelines: return "SnapGuidelines";
    case SnapSwitch::Vertices: return "SnapVertices";
    case SnapSwitch::Soft: return "SoftSnap";
    }
    return "";
}

class CanvasSnapMemory {
public:
    virtual ~CanvasSnapMemory() = default;
    virtual void rememberSnapSwitch(SnapSwitch which, bool flag) = 0;
};

} // namespace velloran
