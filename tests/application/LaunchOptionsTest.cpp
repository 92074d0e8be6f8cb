/*
 * Checks the decisions taken from the command line and the environment: what the program should
 * do, whether a window system is named, and which X display to try. The functions take plain
 * argument arrays, and the environment comes in as a lookup function, so the tests need no display
 * and do not depend on the variables of the machine they run on. Each table row is one launch,
 * with the program's name put in front of its arguments. The usage text and the message for an
 * unreachable display are checked as well.
 */
#include "application/LaunchOptions.h"

#include <QHash>

#include <gtest/gtest.h>

#include <vector>

namespace velloran {
namespace {

struct LaunchActionCase {
    const char *name;
    std::vector<const char *> arguments; // after the program's name
    LaunchAction action;
};

TEST(LaunchOptionsTest, OptionsThatNeedNoWindow)
{
    // Help and version are found anywhere among the arguments, and the earlier of them wins. The
    // export, preview and metadata options count just as the first argument, where they also win
    // over a later "--help". Spelling and case must match exactly: "-version" with one dash and
    // "--Help" start the window.
    const LaunchActionCase rows[] = {
        {"no arguments", {}, LaunchAction::RunWindow},
        {"long help", {"--help"}, LaunchAction::PrintHelp},
        {"short help", {"-h"}, LaunchAction::PrintHelp},
        {"long version", {"--version"}, LaunchAction::PrintVersion},
        {"short version", {"-v"}, LaunchAction::PrintVersion},
        {"help after Qt's options", {"-platform", "offscreen", "-style", "Fusion", "--help"}, LaunchAction::PrintHelp},
        {"the first of the two wins", {"--version", "--help"}, LaunchAction::PrintVersion},
        {"Qt's options alone", {"-platform", "offscreen", "-style", "Fusion"}, LaunchAction::RunWindow},
        {"near misses", {"--helpme", "-version", "help", "--Help"}, LaunchAction::RunWindow},
        {"developer export", {"--developer-export", "dashes", "--out", "/tmp/x"}, LaunchAction::DeveloperExport},
        {"developer export only first", {"drawing.vlodoc", "--developer-export"}, LaunchAction::RunWindow},
        {"preview window", {"--preview", "a.vlodoc"}, LaunchAction::ShowPreview},
        {"preview written", {"--preview", "a.vlodoc", "--output", "page.png"}, LaunchAction::ShowPreview},
        {"metadata", {"--metadata", "--html", "a.vlodoc"}, LaunchAction::PrintMetadata},
        {"preview only first", {"a.vlodoc", "--preview"}, LaunchAction::RunWindow},
        {"metadata before help", {"--metadata", "--help"}, LaunchAction::PrintMetadata},
    };
    for (const LaunchActionCase &row : rows) {
        SCOPED_TRACE(row.name);
        // Index 0 holds the program's name, as in main; without it the first real option would be
        // taken for the name.
        std::vector<const char *> argv{"velloran"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        EXPECT_EQ(launchActionForArguments(int(argv.size()), argv.data()), row.action);
    }
    // An empty argument array must be handled before anything is read through the null pointer.
    EXPECT_EQ(launchActionForArguments(0, nullptr), LaunchAction::RunWindow);
}

TEST(LaunchOptionsTest, UsageListsTheOptionsThatExist)
{
    const QString usage = launchUsageText();
    EXPECT_TRUE(usage.startsWith(QStringLiteral("Usage: velloran")));
    EXPECT_TRUE(usage.endsWith(u'\n'));
    // Every option the program answers, one line each.
    for (const char *option : {"  -h, --help ", "  -v, --version ", "  -C ", "  --thumbnail ", "  --preview FILE ", "  --preview FILE --output ", "  --metadata ", "  --print ", "  -platform ",
                               "  drawings... "})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
    // The developers' export is no option for users.
    EXPECT_FALSE(usage.contains(QLatin1String("developer")));
}

struct WindowSystemCase {
    const char *name;
    QHash<QString, QString> environment;
    std::vector<const char *> arguments;
    // True when the launch says where a window could appear. It does not say that the display can
    // be reached.
    bool named;
};

TEST(LaunchOptionsTest, AWindowSystemIsNamedByTheEnvironmentOrThePlatformArgument)
{
    // A variable that is set but empty counts as not set, and "-platform" needs a value after it
    // that is not empty. One or two dashes make no difference.
    const WindowSystemCase rows[] = {
        {"nothing", {}, {}, false},
        {"X display", {{"DISPLAY", ":0"}}, {}, true},
        {"Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {"Qt platform", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        {"empty variables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {}, false},
        {"platform argument", {}, {"-platform", "offscreen"}, true},
        {"double-dash platform argument", {}, {"--platform", "vnc"}, true},
        {"platform argument without a value", {}, {"-platform"}, false},
        {"platform argument with an empty value", {}, {"-platform", ""}, false},
        {"other Qt options", {}, {"-style", "Fusion"}, false},
        {"display argument", {}, {"-display", ":3"}, true},
    };
    for (const WindowSystemCase &row : rows) {
        SCOPED_TRACE(row.name);
        // An unset variable yields an empty string, so the function under test sees no difference
        // between unset and empty. The lookup refers to the current row and is used within this
        // round of the loop.
        const auto environment = [&row](const char *name) { return row.environment.value(QLatin1String(name)); };
        std::vector<const char *> argv{"velloran"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        EXPECT_EQ(windowSystemNamed(int(argv.size()), argv.data(), environment), row.named);
    }
}

struct DisplayToReachCase {
    const char *name;
    QHash<QString, QString> environment;
    std::vector<const char *> arguments;
    // No value means there is no X display to try, either because none is named or because Qt will
    // use another platform.
    std::optional<QString> display;
};

TEST(LaunchOptionsTest, TheXDisplayToTryIsTheOneQtWillConnectTo)
{
    // The "-display" argument wins over DISPLAY, and "-platform" over QT_QPA_PLATFORM. Of a list
    // such as "xcb;offscreen" the first entry decides. With no platform named, a Wayland session
    // gives no X display, but only if WAYLAND_DISPLAY is set too; without it, or in an X session,
    // ":7" from DISPLAY is used.
    const DisplayToReachCase rows[] = {
        {"DISPLAY", {{"DISPLAY", ":7"}}, {}, QStringLiteral(":7")},
        {"the argument wins", {{"DISPLAY", ":7"}}, {"-display", "remote:1.0"}, QStringLiteral("remote:1.0")},
        {"double-dash argument", {}, {"--display", ":9"}, QStringLiteral(":9")},
        {"no display named", {}, {}, std::nullopt},
        {"xcb named", {{"DISPLAY", ":7"}, {"QT_QPA_PLATFORM", "xcb"}}, {}, QStringLiteral(":7")},
        {"xcb first in a list", {{"DISPLAY", ":7"}, {"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}, QStringLiteral(":7")},
        {"offscreen", {{"DISPLAY", ":7"}, {"QT_QPA_PLATFORM", "offscreen"}}, {}, std::nullopt},
        {"platform argument", {{"DISPLAY", ":7"}}, {"-platform", "vnc:size=800x600"}, std::nullopt},
        {"platform argument over the variable", {{"DISPLAY", ":7"}, {"QT_QPA_PLATFORM", "offscreen"}},
         {"-platform", "xcb"}, QStringLiteral(":7")},
        {"Wayland session", {{"DISPLAY", ":7"}, {"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {},
         std::nullopt},
        {"Wayland session without its display", {{"DISPLAY", ":7"}, {"XDG_SESSION_TYPE", "wayland"}}, {},
         QStringLiteral(":7")},
        {"X session", {{"DISPLAY", ":7"}, {"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {},
         QStringLiteral(":7")},
    };
    for (const DisplayToReachCase &row : rows) {
        SCOPED_TRACE(row.name);
        const auto environment = [&row](const char *name) { return row.environment.value(QLatin1String(name)); };
        std::vector<const char *> argv{"velloran"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        // Optionals are compared, so an empty display name would not pass for "none".
        EXPECT_EQ(x11DisplayToReach(int(argv.size()), argv.data(), environment), row.display);
    }
    // One line that names the display.
    const QString message = unreachableDisplayMessage(QStringLiteral(":99"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("cannot open the display :99: ")));
    // The message has to stay on one line, so it may not end in a line break either.
    EXPECT_FALSE(message.contains(u'\n'));
}

} // namespace
} // namespace velloran
