/*
 * Decides from the command line and the environment what a launch does and whether a window system
 * has been named. The two checks are separate and keep no state: launchActionForArguments picks
 * one LaunchAction from argv, while windowSystemNamed looks for a platform in argv first and then
 * through the lookup it is given. Both start at argv[1] and leave argv unchanged.
 */
#include "ui/LaunchOptions.h"

#include <QByteArray>

#include <cstring>

namespace velloran {

namespace {

bool isLaunchOption(const char *argument, const char *longName, const char *shortName)
{
    return std::strcmp(argument, longName) == 0 || std::strcmp(argument, shortName) == 0;
}

// Qt takes its options with one dash or two, the value as the next argument.
bool isPlatformArgument(const char *argument)
{
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}

} // namespace

LaunchAction launchActionForArguments(int argc, const char *const *argv)
{
    // Counts only as the first argument, and is tested before the loop: in velloran --thumbnail
    // 256 -v out.png the -v is a file name, which the loop would take for the version option.
    if (argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--thumbnail") == 0)
        return LaunchAction::MakeThumbnail;
    // The earliest match wins, so -h -v prints the help, and drawings named before an option do
    // not hide it.
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            break;
        if (isLaunchOption(argv[i], "--version", "-v"))
            return LaunchAction::PrintVersion;
        if (isLaunchOption(argv[i], "--help", "-h"))
            return LaunchAction::PrintHelp;
    }
    return LaunchAction::RunWindow;
}

QString launchUsageText()
{
    return QStringLiteral("Usage: velloran [options] [drawings...]\n"
                          "       velloran -C [converter options] [files and folders...]\n"
                          "\n"
                          "Opens the Velloran drawing window.\n"
                          "\n"
                          "Options:\n"
                          "  drawings...               Open these drawing files, each in a window.\n"
                          "  -h, --help                Print this help and exit.\n"
                          "  -v, --version             Print the program's version and exit.\n"
                          "  -C                        Convert drawings without a window; velloran -C -h lists its options.\n"
                          "  --thumbnail SIZE IN OUT   Write a PNG preview of IN, at most SIZE pixels a side, to OUT; exit 1 when the drawing asks for none, 2 on an error.\n"
                          "  --print FILE...           Print the drawings with their own print settings, without windows, then quit.\n"
                          "  -platform NAME            Qt's own options (-platform, -style, -display and the others) are passed on to Qt.\n");
}

QString processEnvironmentValue(const char *name)
{
    // An unset variable and an empty one both come out as an empty string, which windowSystemNamed
    // counts as not named.
    return QString::fromLocal8Bit(qgetenv(name));
}

bool windowSystemNamed(int argc, const char *const *argv, const EnvironmentLookup &environment)
{
    // Stops one short of the end because the value is the following argument: a trailing -platform
    // names nothing.
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] != nullptr && isPlatformArgument(argv[i]) && argv[i + 1] != nullptr && argv[i + 1][0] != '\0')
            return true;
    }
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!environment(name).isEmpty())
            return true;
    }
    return false;
}

} // namespace velloran
