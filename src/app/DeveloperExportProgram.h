// The developer resource exports run from the shipped program without a window, as the
// thumbnailer runs: "--developer-export WHICH --out FOLDER [--source FOLDER]". Left out of
// --help and the menus: it is a tool for the program's developers.
#pragma once

namespace velloran {

// Answers the exit status: 0 when every file due was written, 1 when one was not, 2 for
// arguments it does not take (one line on the standard error).
[[nodiscard]] int runDeveloperExportProgram(int argc, char **argv);

} // namespace velloran
