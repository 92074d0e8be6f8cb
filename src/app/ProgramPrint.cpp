// The print program's recipe: "--print FILE..." prints each drawing without a window and quits,
// with the shared services and the printing ones alone.
#include "ProgramServices.h"

#include "AppDrawingPrinter.h"
#include "AppShellHost.h"
#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/OneShotScheduler.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/UserDefaults.h"
#include "ui/PrinterAccessQt.h"
#include "ui/printing/PrintOperationRunnerQt.h"

#include <QApplication>
#include <QTimer>

namespace velloran {

struct PrintProgram::Parts {
    explicit Parts(const QStringList &arguments);

    CLVAppDelegate delegate;
    // What the drawings it prints are handed: the shared services and the printing ones.
    DocumentServices documentServices;
    QtOneShotScheduler lifecycleTimers;
    AppLifecycle lifecycle{delegate, UserDefaults::standard(), lifecycleTimers};
    // Quits once the last drawing has printed.
    AppShellHost shell{delegate, lifecycle};
    // The machine's printers and Qt Print Support, with no window to parent a dialog.
    PrinterAccessQt printerAccess;
    PrintOperationRunnerQt printRunner;
    AppDrawingPrinter launchPrinter{documentServices};
};

PrintProgram::Parts::Parts(const QStringList &arguments)
{
    documentServices = commonDocumentServices();
    documentServices.printers = &printerAccess;
    documentServices.printRunner = &printRunner;
    CLVPrintInfo::makeUserDefaultPrintInfo(&printerAccess);
    lifecycle.setLaunchHost(&shell);
    lifecycle.setDocumentPrintHost(&launchPrinter);
    lifecycle.setPrintOnLaunch(printOnLaunchFilesFromArguments(arguments));
    shell.watchTerminationSignals();
}

PrintProgram::PrintProgram(const QStringList &arguments) : parts_(std::make_unique<Parts>(arguments)) {}

PrintProgram::~PrintProgram() = default;

const DocumentServices &PrintProgram::documentServices() const
{
    return parts_->documentServices;
}

int PrintProgram::run(QApplication &application)
{
    AppLifecycle &lifecycle = parts_->lifecycle;
    QTimer::singleShot(0, &parts_->shell, [&lifecycle] { lifecycle.applicationDidFinishLaunching(); });
    int status = application.exec();
    // A drawing that could not be printed is a failure of the program's run.
    if (status == 0 && lifecycle.launchPrintFailed())
        status = 1;
    return status;
}

} // namespace velloran
