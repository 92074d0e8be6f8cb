// main() of every test executable: an offscreen Qt application, and a home and XDG folders of its
// own so that no test reads or writes the user's settings.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir xdgRoot;
    if (!xdgRoot.isValid())
        return 2;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString path = xdgRoot.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        qputenv(name, path.toLocal8Bit());
    }
    qputenv("XDG_RUNTIME_DIR", xdgRoot.path().toLocal8Bit());
    const QString home = xdgRoot.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    // CTest names the source resources; a test binary started by hand finds them the same way.
    if (qEnvironmentVariableIsEmpty("VELLORAN_RESOURCES"))
        qputenv("VELLORAN_RESOURCES", VELLORAN_SOURCE_RESOURCES);

    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
