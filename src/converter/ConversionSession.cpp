#include "converter/ConversionSession.h"

#include <QFileInfo>

namespace velloran {

namespace {

QString writtenPathKey(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

} // namespace

bool ConversionSession::wasWritten(const QString &path) const { return written_.contains(writtenPathKey(path)); }

void ConversionSession::recordWritten(const QString &path) { written_.insert(writtenPathKey(path)); }

} // namespace velloran
