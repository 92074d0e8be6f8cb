/*
 * Keeps the run's set of written outputs; recording and lookup build their key through one
 * function, so both compare the same form of a path.
 */
#include "converter/ConversionSession.h"

#include "converter/ConverterLog.h"

#include <QFileInfo>

namespace velloran {

namespace {

// Symbolic links are not resolved: a link and its target count as two paths.
QString writtenPathKey(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

} // namespace

bool ConversionSession::wasWritten(const QString &path) const { return written_.contains(writtenPathKey(path)); }

void ConversionSession::recordWritten(const QString &path)
{
    written_.insert(writtenPathKey(path));
    if (verbose_)
        log_.line(QStringLiteral("Output file written: %1").arg(path));
}

void ConversionSession::recordWrittenInPart(const QString &input, const QString &reason)
{
    writtenInPart_ = true;
    log_.writtenInPart(input, reason);
}

} // namespace velloran
