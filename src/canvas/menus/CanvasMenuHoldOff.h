// Whether the canvases leave their menu state alone for now: the application holds every menu
// preparation off while it is still launching. The program installs the question
// (src/app/AppMenus.cpp); without one nothing is held off.
#pragma once

#include <functional>

namespace velloran {

void setCanvasMenuHoldOffFunction(std::function<bool()> heldOff);
[[nodiscard]] bool canvasMenuHeldOff();
[[nodiscard]] bool canvasMenuHoldOffInstalled();

} // namespace velloran
