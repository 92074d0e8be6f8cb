// The path of the file an export is writing, for the parts of a document that write files of
// their own beside it (the SVG pattern tiles). Set by the export for one write through
// ExportFilePathScope and empty outside one. Main thread only.
#pragma once

#include <QString>

namespace velloran {

// The file being exported; a null string outside an export.
[[nodiscard]] const QString &exportFilePath();

class ExportFilePathScope {
public:
    explicit ExportFilePathScope(QString path);
    ~ExportFilePathScope();
    ExportFilePathScope(const ExportFilePathScope &) = delete;
    ExportFilePathScope &operator=(const ExportFilePathScope &) = delete;

private:
    QString previous_;
};

} // namespace velloran
