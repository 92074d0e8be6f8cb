#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>

namespace velloran::test {

bool prepareTestEnvironment(QTemporaryDir &xdgRoot)
{
    const QByteArray platform = qgetenv("VELLORAN_TEST_QPA");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    if (!xdgRoot.isValid())
        return false;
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
    const QString executablePath = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QDir executableDir = QFileInfo(executablePath).dir();
    if (qEnvironmentVariableIsEmpty("VELLORAN_RESOURCES"))
        qputenv("VELLORAN_RESOURCES", executableDir.filePath(QStringLiteral("resources")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("VELLORAN_TEST_DATA"))
        qputenv("VELLORAN_TEST_DATA", (executablePath + QStringLiteral(".data")).toLocal8Bit());
    return true;
}

} // namespace velloran::test
