/*
 * Holds a single path for the whole process, which a scope object swaps in and its destructor puts
 * back, so nested scopes unwind in order.
 */
#include "foundation/ExportFilePath.h"

#include <utility>

namespace velloran {

namespace {

QString &currentExportFilePath()
{
    static QString path;
    return path;
}

} // namespace

const QString &exportFilePath() { return currentExportFilePath(); }

ExportFilePathScope::ExportFilePathScope(QString path) : previous_(std::exchange(currentExportFilePath(), std::move(path))) {}

ExportFilePathScope::~ExportFilePathScope() { currentExportFilePath() = std::move(previous_); }

} // namespace velloran
