// main() of every test executable: an offscreen Qt application, and a home and XDG folders of its
// own so that no test reads or writes the user's settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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
    // CTest names the source resources and this executable's fixture folder. A test binary
    // started by hand finds both through the links that the build puts beside it.
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    const QString executablePath = executable.canonicalFilePath();
    const QDir executableDir = QFileInfo(executablePath).dir();
    if (qEnvironmentVariableIsEmpty("VELLORAN_RESOURCES"))
        qputenv("VELLORAN_RESOURCES", executableDir.filePath(QStringLiteral("resources")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("VELLORAN_TEST_DATA"))
        qputenv("VELLORAN_TEST_DATA", (executablePath + QStringLiteral(".data")).toLocal8Bit());

    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
