// The command-line options the program answers before any application object exists, so that
// they work on a machine without a display: --version and --help. Every other argument is left
// to Qt (-platform, -style, ...), which reads it when the application object is made.
//
// Also the check that a window can be opened at all: without it Qt's platform plug-in aborts
// with a message about plug-ins rather than saying what is missing.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace velloran {

enum class LaunchAction {
    // Open the drawing window.
    RunWindow,
    // Print the program's name and version and exit.
    PrintVersion,
    // Print the usage and exit.
    PrintHelp,
    // Write a drawing's thumbnail without a window: --thumbnail SIZE IN OUT.
    MakeThumbnail,
    // Show a drawing's preview page in a small window, or write it without one:
    // --preview FILE [--output OUT.png|OUT.pdf].
    ShowPreview,
    // Print what desktop search indexes of a drawing or library: --metadata [--html] FILE.
    PrintMetadata,
    // Write the developer resource files without a window: --developer-export WHICH --out FOLDER.
    DeveloperExport,
};

// What the arguments (argv[0] being the program) ask for: --thumbnail, --preview, --metadata or
// --developer-export as the first argument;
// else the first of --version/-v or --help/-h wins; anything else opens the window.
[[nodiscard]] LaunchAction launchActionForArguments(int argc, const char *const *argv);

// The usage text, one option a line, ending in a newline.
[[nodiscard]] QString launchUsageText();

// The line printed, without a newline, when no window can be opened.
inline constexpr char kNoDisplayMessage[] =
    "cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or use the converter's -C mode";

// Reads an environment variable; empty when it is unset.
using EnvironmentLookup = std::function<QString(const char *name)>;
// The process environment.
[[nodiscard]] QString processEnvironmentValue(const char *name);

// Whether Qt has a window system to open the window on: a platform named by QT_QPA_PLATFORM or
// by the -platform argument (which covers offscreen and VNC), or an X or Wayland display named
// by DISPLAY, WAYLAND_DISPLAY or the -display argument.
[[nodiscard]] bool windowSystemNamed(int argc, const char *const *argv, const EnvironmentLookup &environment);

// The X display that Qt will connect to, so that the program can try it first: Qt's X platform
// aborts the process when its display does not answer. The display is the -display argument's,
// else DISPLAY's. None when Qt will use another platform: one named first by -platform or
// QT_QPA_PLATFORM that is not "xcb", or, with none named, a Wayland session (XDG_SESSION_TYPE
// "wayland" with WAYLAND_DISPLAY set); none too when no X display is named at all.
[[nodiscard]] std::optional<QString> x11DisplayToReach(int argc, const char *const *argv,
                                                       const EnvironmentLookup &environment);

// The one line, without a newline, printed when the named display does not answer.
[[nodiscard]] QString unreachableDisplayMessage(const QString &display);

} // namespace velloran
