// Entry point of the Velloran drawing application.
#include "application/ApplicationStatics.h"
#include "ui/LaunchOptions.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

using namespace velloran;

int main(int argc, char **argv)
{
    // Options that need no window are answered before any application object exists, so that
    // they work on a machine without a display.
    switch (launchActionForArguments(argc, argv)) {
    case LaunchAction::PrintVersion:
        std::printf("Velloran %s\n", VELLORAN_VERSION);
        return 0;
    case LaunchAction::PrintHelp:
        std::fputs(launchUsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case LaunchAction::RunWindow:
        break;
    }
    if (!windowSystemNamed(argc, argv, processEnvironmentValue)) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloran"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORAN_VERSION));
    QApplication::setOrganizationName(QStringLiteral("velloran"));
    // Process-wide set-up, the registry of graphic classes included, before any drawing opens.
    initApplicationStatics();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velloran"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
