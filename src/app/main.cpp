// Entry point of the Velloran drawing application.
#include "model/document/DocumentThumbnail.h"
#include "ui/LaunchOptions.h"

#include <QApplication>
#include <QGuiApplication>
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
    case LaunchAction::MakeThumbnail: {
        if (argc != 5) {
            std::fputs("usage: velloran --thumbnail SIZE IN OUT\n", stderr);
            return int(ThumbnailStatus::Failed);
        }
        // Drawing needs a GUI application object but never a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        const ThumbnailOutcome outcome = writeDocumentThumbnail(QString::fromLocal8Bit(argv[2]),
                                                                QString::fromLocal8Bit(argv[3]),
                                                                QString::fromLocal8Bit(argv[4]));
        if (outcome.status == ThumbnailStatus::Failed)
            std::fprintf(stderr, "velloran: %s\n", outcome.message.toLocal8Bit().constData());
        return int(outcome.status);
    }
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

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velloran"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
