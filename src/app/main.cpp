// Entry point of the Velloran drawing application: the arguments choose the program, whose
// services ProgramServices makes, and it runs.
#include "DeveloperExportProgram.h"
#include "ProgramServices.h"
#include "X11DisplayCheck.h"
#include "application/AppLifecycle.h"
#include "converter/CommandLineDriver.h"
#include "platform/HeapGrowth.h"
#include "ui/LaunchOptions.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>

using namespace velloran;

int main(int argc, char **argv)
{
    // Before anything large is read: large drawings otherwise spend much of their reading time
    // faulting in fresh heap pages.
    tuneHeapForLargeDrawings();

    // The converter first: its arguments are read from their raw bytes before any application
    // object exists, so that Qt neither consumes nor acts on them (its -v is verbose, not the
    // version). The application object it needs for window-less documents is made on the
    // offscreen platform, whatever the environment names, and is given only the program's name;
    // its event loop never runs.
    std::unique_ptr<QApplication> converterApplication;
    std::unique_ptr<ConverterProgram> converter;
    static int converterArgc = 1;
    static char *converterArgv[] = {argv[0], nullptr};
    const std::optional<int> converted = processCommandLine(argc, argv, [&converterApplication, &converter] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        converterApplication = std::make_unique<QApplication>(converterArgc, converterArgv);
        startProgram();
        converter = std::make_unique<ConverterProgram>();
        return converter->services();
    });
    if (converted)
        return *converted;

    // Options that need no window are answered before any application object exists, so that
    // they work on a machine without a display.
    switch (launchActionForArguments(argc, argv)) {
    case LaunchAction::PrintVersion:
        std::printf("Velloran %s\n", VELLORAN_VERSION);
        return 0;
    case LaunchAction::PrintHelp:
        std::fputs(launchUsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case LaunchAction::MakeThumbnail:
        return runThumbnailer(argc, argv);
    case LaunchAction::DeveloperExport:
        return runDeveloperExportProgram(argc, argv);
    case LaunchAction::RunWindow:
        break;
    }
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
    WindowProgram program(arguments);
    return program.run(application);
}
