// What the developer exports share: the root object of a colour-table file, the atomic writing of
// a JSON object or array, and the log lines of the exports.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

namespace velloran {

// {"SchemaVersion": "1", "Generated": now as ISO 8601, "MacOSVersion": the system's version
// text, "ColorTables": the tables}.
[[nodiscard]] PlistDictionary developerColorTablesRoot(PlistArray tables);
// Writes the JSON text of the object (or array) to the file whole, replacing it by rename; false,
// logged, when the text cannot be made or the file cannot be written.
bool writeDeveloperJson(const PlistDictionary &object, const QString &path, qsizetype lengthHint);
bool writeDeveloperJsonArray(const PlistArray &array, const QString &path, qsizetype lengthHint);
// A line of the exports' log (the program's warning log).
void developerExportLog(const QString &line);

} // namespace velloran
