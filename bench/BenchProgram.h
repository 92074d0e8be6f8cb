// The built program that benchmarks run as a user runs it: VELLORAN_PROGRAM when set, else the
// velloran of the build folder the benchmark was built in (bench/ sits beside it); empty when
// neither is there.
#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

namespace velloran {

inline QString benchProgram()
{
    const QString named = qEnvironmentVariable("VELLORAN_PROGRAM");
    if (!named.isEmpty())
        return named;
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/../velloran"));
    return beside.isExecutable() ? beside.canonicalFilePath() : QString();
}

} // namespace velloran
