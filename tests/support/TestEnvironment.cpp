#include "support/TestEnvironment.h"

#include <QDir>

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
    // CTest names the source resources; a test binary started by hand finds them the same way.
    if (qEnvironmentVariableIsEmpty("VELLORAN_RESOURCES"))
        qputenv("VELLORAN_RESOURCES", VELLORAN_SOURCE_RESOURCES);
    return true;
}

} // namespace velloran::test
