// Entry point of the Velloran drawing application.
#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

namespace {

// Answers without touching the window system, so it works on a machine with no display.
bool handleVersionOption(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::printf("Velloran %s\n", VELLORAN_VERSION);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (handleVersionOption(argc, argv))
        return 0;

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
