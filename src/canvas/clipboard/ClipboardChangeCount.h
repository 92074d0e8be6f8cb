// The clipboard's change count: a number that rises each time the desktop's clipboard gets new
// contents, from this program or another. The paste memory compares it to tell a repeated paste
// of one copy from the paste of something new. Qt signals changes without counting them, so the
// count is kept here, from the first call on (the first call starts watching).
#pragma once

#include <cstdint>

namespace velloran {

// Main thread only; 0 without a GUI application.
[[nodiscard]] std::int64_t clipboardChangeCount();

} // namespace velloran
