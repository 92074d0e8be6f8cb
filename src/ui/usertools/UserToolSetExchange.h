// The files a tool set is exported to and imported from in the user tools editor: the set's
// dictionary (application/usertools/CLVUserTools.h), written as JSON, read from JSON or from a
// property list of any form.
#pragma once

#include "model/document/FileTypeChecker.h"
#include "platform/PropertyList.h"

#include <QString>

#include <optional>

namespace velloran {

class CLVError;
class CLVUserTools;

// Enables the settings files that hold a set ("UserToolsArray").
class CLVFileChecker_UserTools : public CLVFileChecker {
public:
    [[nodiscard]] bool fileCheckObj(const PlistValue &object) const override;
};

// Where a set exported under the chosen name is written: the extension becomes "json".
[[nodiscard]] QString userToolsExportPath(const QString &chosen);
// The name offered in the export panel for the remembered one: as it is when it ends in "json"
// or "txt" (in any case), else without its extension.
[[nodiscard]] QString offeredUserToolsFileName(const QString &remembered);
// Writes the set's dictionary as JSON, atomically; false with the error (the file-save error
// when nothing more is known).
bool exportUserToolsFile(const CLVUserTools &set, const QString &chosen, CLVError *error);
// The dictionary of an exported set: JSON for a "json" file (in any case), a property list of
// any form otherwise; none for a file of 5 bytes or fewer, one that does not parse, or one that
// holds no dictionary. The file is never changed.
[[nodiscard]] std::optional<PlistDictionary> importUserToolsFile(const QString &path);

} // namespace velloran
