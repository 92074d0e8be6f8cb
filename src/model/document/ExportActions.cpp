/*
 * Looks an action up in the export table by exact text, colon included: "exportPDF" alone finds
 * nothing.
 */
#include "model/document/ExportActions.h"

#include <QString>

namespace velloran {

std::optional<FileTypeCode> exportFileTypeForAction(QStringView action)
{
    for (const ExportAction &entry : kExportActions) {
        if (action == QLatin1String(entry.action))
            return entry.type;
    }
    return std::nullopt;
}

} // namespace velloran
