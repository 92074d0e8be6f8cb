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
    if (argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--thumbnail") == 0)
        return LaunchAction::MakeThumbnail;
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
    return QStringLiteral("Usage: velloran [options]\n"
                          "\n"
                          "Opens the Velloran drawing window.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help      Print this help and exit.\n"
                          "  -v, --version   Print the program's version and exit.\n"
                          "  --thumbnail SIZE IN OUT\n"
                          "                  Write a PNG preview of the drawing IN, at most SIZE\n"
                          "                  pixels a side, to OUT; exit 1 when the drawing asks\n"
                          "                  for no preview, 2 on an error.\n"
                          "  --print FILE...  Print the drawings with their own print settings,\n"
                          "                  without opening windows, then quit.\n"
                          "\n"
                          "Qt's own options (-platform, -style, -display and the others) are\n"
                          "passed on to Qt.\n");
}

QString processEnvironmentValue(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

bool windowSystemNamed(int argc, const char *const *argv, const EnvironmentLookup &environment)
{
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
