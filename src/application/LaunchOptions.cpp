/*
 * Interprets the raw argument array and the environment without needing an application object. One
 * part picks the launch action, the other works out whether a window system is named and which X
 * display to try first. Both display checks read option values through the same helper and take
 * the environment as a lookup function, treating an empty value like an unset one.
 */
#include "application/LaunchOptions.h"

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

bool isDisplayArgument(const char *argument)
{
    return std::strcmp(argument, "-display") == 0 || std::strcmp(argument, "--display") == 0;
}

// The value of the last option of the kind that has a non-empty one; empty without one.
template <typename IsOption>
QString launchOptionValue(int argc, const char *const *argv, IsOption isOption)
{
    QString value;
    // Stops one short of the end, so an option without a following value is ignored. A later value
    // replaces an earlier one, but an empty one does not: "-platform xcb -platform offscreen"
    // gives "offscreen".
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] != nullptr && isOption(argv[i]) && argv[i + 1] != nullptr && argv[i + 1][0] != '\0')
            value = QString::fromLocal8Bit(argv[i + 1]);
    }
    return value;
}

} // namespace

LaunchAction launchActionForArguments(int argc, const char *const *argv)
{
    // The four modes below count only as the first argument; after a drawing's name they are not
    // recognised and the window opens.
    if (argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--thumbnail") == 0)
        return LaunchAction::MakeThumbnail;
    if (argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--preview") == 0)
        return LaunchAction::ShowPreview;
    if (argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--metadata") == 0)
        return LaunchAction::PrintMetadata;
    if (argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "--developer-export") == 0)
        return LaunchAction::DeveloperExport;
    // Unlike those modes, version and help are found at any position, and the earlier one wins:
    // "-h -v" prints the help.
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
                          "  --preview FILE            Show the preview page of FILE (its stored picture and facts) in a window; Escape closes it.\n"
                          "  --preview FILE --output OUT\n"
                          "                            Write the preview page to OUT, a .png or .pdf file, without a window.\n"
                          "  --metadata [--html] FILE  Print what desktop search indexes of a drawing or library, as JSON (or an HTML page); exit 1 when nothing is read, 2 on bad arguments.\n"
                          "  --print FILE...           Print the drawings with their own print settings, without windows, then quit.\n"
                          "  -platform NAME            Qt's own options (-platform, -style, -display and the others) are passed on to Qt.\n");
}

QString processEnvironmentValue(const char *name)
{
    // An unset variable and one set to nothing both come back empty, so callers cannot tell them
    // apart.
    return QString::fromLocal8Bit(qgetenv(name));
}

bool windowSystemNamed(int argc, const char *const *argv, const EnvironmentLookup &environment)
{
    // Only tells that something is named, not that it answers; x11DisplayToReach supplies the
    // display to try.
    if (!launchOptionValue(argc, argv, isPlatformArgument).isEmpty()
        || !launchOptionValue(argc, argv, isDisplayArgument).isEmpty())
        return true;
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!environment(name).isEmpty())
            return true;
    }
    return false;
}

std::optional<QString> x11DisplayToReach(int argc, const char *const *argv, const EnvironmentLookup &environment)
{
    // The argument outranks the environment variable, which is read only when no -platform value
    // was given.
    QString platform = launchOptionValue(argc, argv, isPlatformArgument);
    if (platform.isEmpty())
        platform = environment("QT_QPA_PLATFORM");
    if (!platform.isEmpty()) {
        // A list tries its platforms in turn; a platform may carry options after a colon.
        const QString first = platform.section(u';', 0, 0).section(u':', 0, 0).trimmed();
        // Only the first platform of a list counts: "xcb:option;wayland" is cut to "xcb" and goes
        // on to the display, while "wayland;xcb" gives none.
        if (first != QLatin1String("xcb"))
            return std::nullopt;
    } else if (environment("XDG_SESSION_TYPE") == QLatin1String("wayland") && !environment("WAYLAND_DISPLAY").isEmpty()) {
        // Needs both variables: a Wayland session type without WAYLAND_DISPLAY still goes on to
        // look for an X display.
        return std::nullopt;
    }
    // Reached when the platform is xcb or nothing pointed to another one; the argument again comes
    // before the variable.
    QString display = launchOptionValue(argc, argv, isDisplayArgument);
    if (display.isEmpty())
        display = environment("DISPLAY");
    if (display.isEmpty())
        return std::nullopt;
    return display;
}

QString unreachableDisplayMessage(const QString &display)
{
    return QStringLiteral("cannot open the display %1: no X server answers there; start one or name another "
                          "with DISPLAY or -display, or use the converter's -C mode")
        .arg(display);
}

} // namespace velloran
