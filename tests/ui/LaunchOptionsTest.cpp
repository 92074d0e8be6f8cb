/*
 * Runs tables of command lines through launchActionForArguments and windowSystemNamed and compares
 * each answer with the one its row gives. Both functions take argc and argv in main's form, so the
 * tests put the program's name in front of a row's arguments. The environment is handed in as a
 * function, so the result does not depend on the variables of the machine running the test. The
 * usage text is checked apart, for its start, its final line break and its option lines.
 */
#include "ui/LaunchOptions.h"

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
    };
    for (const LaunchActionCase &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<const char *> argv{"velloran"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        EXPECT_EQ(launchActionForArguments(int(argv.size()), argv.data()), row.action);
    }
    // An argc of 0 with no array is a valid call: it has to answer RunWindow without reading argv.
    EXPECT_EQ(launchActionForArguments(0, nullptr), LaunchAction::RunWindow);
}

TEST(LaunchOptionsTest, UsageListsTheOptionsThatExist)
{
    // The spaces around the options looked for below matter: "  -C " matches only where the option
    // is indented by two spaces and followed by another, so a mention inside a description does
    // not count as its line.
    const QString usage = launchUsageText();
    EXPECT_TRUE(usage.startsWith(QStringLiteral("Usage: velloran")));
    EXPECT_TRUE(usage.endsWith(u'\n'));
    // Every option the program answers, one line each.
    for (const char *option : {"  -h, --help ", "  -v, --version ", "  -C ", "  --thumbnail ", "  --print ", "  -platform ",
                               "  drawings... "})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
}

struct WindowSystemCase {
    const char *name;
    QHash<QString, QString> environment;
    std::vector<const char *> arguments;
    bool named;
};

TEST(LaunchOptionsTest, AWindowSystemIsNamedByTheEnvironmentOrThePlatformArgument)
{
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
    };
    for (const WindowSystemCase &row : rows) {
        SCOPED_TRACE(row.name);
        // A variable the row leaves out reads as a null string and one set to "" as an empty
        // string; the rows "nothing" and "empty variables" require the same answer for both.
        const auto environment = [&row](const char *name) { return row.environment.value(QLatin1String(name)); };
        std::vector<const char *> argv{"velloran"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        EXPECT_EQ(windowSystemNamed(int(argv.size()), argv.data(), environment), row.named);
    }
}

} // namespace
} // namespace velloran
