// Entry point of the window program, velloran-window, which the program velloran becomes for
// every run that is not a conversion or a thumbnail (main.cpp): the arguments choose the drawing
// windows, printing at launch or the developer exports, whose services ProgramServices makes, and
// it runs.
#include "DeveloperExportProgram.h"
#include "ProgramServices.h"
#include "X11DisplayCheck.h"
#include "application/AppLifecycle.h"
#include "platform/HeapGrowth.h"
#include "application/LaunchOptions.h"

#include "platform/UserDefaults.h"
#include "ui/ToolTipDelayStyle.h"

#include <QApplication>

#include <cstdio>
#include <optional>

using namespace velloran;

int main(int argc, char **argv)
{
    // Before anything large is read: large drawings otherwise spend much of their reading time
    // faulting in fresh heap pages.
    tuneHeapForLargeDrawings();

    // Options that need no window are answered before any application object exists, so that
    // they work on a machine without a display.
    const LaunchAction action = launchActionForArguments(argc, argv);
    if (const std::optional<int> answered = runWindowlessLaunchAction(action, argc, argv))
        return *answered;
    if (action == LaunchAction::DeveloperExport)
        return runDeveloperExportProgram(argc, argv);
    if (!windowSystemNamed(argc, argv, processEnvironmentValue)) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 1;
    }
    if (const std::optional<QString> display = x11DisplayToReach(argc, argv, processEnvironmentValue);
        display && !x11DisplayAnswers(*display)) {
        std::fprintf(stderr, "%s\n", unreachableDisplayMessage(*display).toLocal8Bit().constData());
        return 1;
    }

    QApplication application(argc, argv);
    startProgram();
    const QStringList arguments = QCoreApplication::arguments();
    if (!printOnLaunchFilesFromArguments(arguments).isEmpty()) {
        PrintProgram printing(arguments);
        return printing.run(application);
    }
    // The delay the settings window stored takes effect from this start on.
    installToolTipDelay(application, UserDefaults::standard());
    WindowProgram program(arguments);
    return program.run(application);
}
