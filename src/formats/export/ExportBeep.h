// The system beep of a failed export. The window program installs the desktop's beep; headless
// runs (the converter, tests) have none and stay silent, and the caller's error report stands.
#pragma once

#include <functional>

namespace velloran {

using ExportBeepFunction = std::function<void()>;
void setExportBeepFunction(ExportBeepFunction beep);
[[nodiscard]] bool hasExportBeepFunction();
// Sounds the installed beep, if any.
void exportBeep();

} // namespace velloran
