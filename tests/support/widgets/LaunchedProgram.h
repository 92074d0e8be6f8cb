// The built program (VELLORAN_PROGRAM) started by a test on the X11 platform, with its own
// temporary home and XDG folders so that it reads and writes nothing of the user's.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>

namespace velloran::test {

struct LaunchedProgram {
    // With settings, the program starts on that settings file (Velloran.plist) as if it had
    // run before.
    explicit LaunchedProgram(const QStringList &arguments = {}, const QByteArray &settings = {})
    {
        if (!settings.isEmpty() && QDir().mkpath(home.filePath(QStringLiteral("config/velloran")))) {
            QFile file(home.filePath(QStringLiteral("config/velloran/Velloran.plist")));
            if (file.open(QIODevice::WriteOnly))
                file.write(settings);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("VELLORAN_PROGRAM"), arguments);
    }
    ~LaunchedProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    LaunchedProgram(const LaunchedProgram &) = delete;
    LaunchedProgram &operator=(const LaunchedProgram &) = delete;

    // Ends the program as the desktop's session end does and answers its exit status; -1 when it
    // did not end normally within 20 seconds.
    int terminate()
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // The program's settings file as it left it; empty when there is none.
    [[nodiscard]] QByteArray settingsText() const
    {
        QFile file(home.filePath(QStringLiteral("config/velloran/Velloran.plist")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home;
    QProcess process;
};

} // namespace velloran::test
