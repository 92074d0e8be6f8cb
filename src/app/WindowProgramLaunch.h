// The program velloran becomes the window program for the runs that need a window (or the
// window's libraries: printing at launch, the developer exports): it replaces itself with
// velloran-window, found beside it, with the same arguments and environment.
#pragma once

namespace velloran {

// Replaces this process with the window program; answers only when that failed, with the exit
// status after saying why on the standard error.
[[nodiscard]] int becomeWindowProgram(char **argv);

} // namespace velloran
