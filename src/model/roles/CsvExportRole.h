// CsvExportRole: a graphic that the CSV export writes as a line of its own. Paths take it (their
// elements, one field group each); a graphic without it adds nothing to the export.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <QString>

namespace velloran {

class PathTextExportHost;

class CsvExportRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::CsvExport;

    // One CSV line ending in a line feed, with the positions of the export's host; empty for a
    // graphic with nothing to write.
    [[nodiscard]] virtual QString exportCSVString(const PathTextExportHost &host) const = 0;
};

} // namespace velloran
