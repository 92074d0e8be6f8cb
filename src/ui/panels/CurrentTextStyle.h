// The text style the text palettes start a change from: the style of the text a command would
// change in the main drawing window, with that drawing's font scope; without a drawing window,
// the application style with scope App.
#pragma once

#include "model/document/textstyle/CLVTextStyle.h"

#include <cstdint>
#include <memory>

namespace velloran {

// A working copy of that style (made from its stored form); the scope goes to *scope when given.
[[nodiscard]] std::shared_ptr<CLVMutableTextStyle> currentTextStyleCopy(std::int32_t *scope = nullptr);

} // namespace velloran
