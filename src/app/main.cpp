// Entry point of the Velloran drawing application. The runs that need no drawing window (the
// converter, the thumbnailer, the preview page and search metadata, --version and --help) are
// answered here, by a program that links none of the drawing window's libraries (widgets, printing, D-Bus, the automation server, X), so that a conversion
// starts as fast as a small tool; every other run is the window program, velloran-window beside
// this one, which this process becomes (WindowProgramLaunch.h).
#include "FontConfigurationRelease.h"
#include "ProgramStart.h"
#include "WindowProgramLaunch.h"
#include "application/LaunchOptions.h"
#include "converter/CommandLineDriver.h"
#include "platform/HeapGrowth.h"
#include "platform/ProcessEnd.h"
#include "platform/UserDefaults.h"

#include <QGuiApplication>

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
    std::unique_ptr<QGuiApplication> converterApplication;
    std::unique_ptr<ConverterProgram> converter;
    static int converterArgc = 1;
    static char *converterArgv[] = {argv[0], nullptr};
    const std::optional<int> converted = processCommandLine(argc, argv, [&converterApplication, &converter] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A conversion changes no setting: it must not write over what an open window saved.
        UserDefaults::standard().setReadOnly(true);
        converterApplication = std::make_unique<QGuiApplication>(converterArgc, converterArgv);
        startProgram();
        converter = std::make_unique<ConverterProgram>();
        return converter->services();
    }, ConverterLog(), ConverterRunWays::PdfPagesInSupervisedChild);
    if (converted) {
        // Every output is written and closed by now, and the read-ahead's threads have ended: what
        // is left to undo is memory and mappings, which the kernel takes back at once.
        endProcessUnlessWatched(*converted);
        converter.reset();
        if (converterApplication)
            releaseFontConfiguration();
        return *converted;
    }

    // Options that need no window are answered before any application object exists, so that
    // they work on a machine without a display.
    if (const std::optional<int> answered = runWindowlessLaunchAction(launchActionForArguments(argc, argv), argc, argv))
        return *answered;
    return becomeWindowProgram(argv);
}
