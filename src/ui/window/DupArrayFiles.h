// The duplicate-array settings as files: JSON written atomically under the chosen name with the
// extension "json"; read back from JSON, or from a property list of either form when the name ends
// in "plist" or "txt". A file is taken only when it parses to a dictionary that holds
// "SaveWithDrawing"; the open panel offers no other (CLVFileChecker_DupArray).
#pragma once

#include "model/document/FileTypeChecker.h"
#include "platform/PropertyList.h"

#include <QString>

#include <optional>

namespace velloran {

class CLVDupArrayValues;
class CLVError;

class CLVFileChecker_DupArray : public CLVFileChecker {
public:
    [[nodiscard]] bool fileCheckObj(const PlistValue &object) const override;
};

// The settings' dictionary in the file; none for a file the open panel would not offer.
[[nodiscard]] std::optional<PlistDictionary> readDupArrayFile(const QString &path);
// Where settings saved under the chosen name are written: the extension becomes "json".
[[nodiscard]] QString dupArrayPathForChosenPath(const QString &chosen);
// Writes the settings as JSON to dupArrayPathForChosenPath(chosen). False with the JSON writer's
// or the file system's error, else fileSaveError.
bool writeDupArrayFile(const CLVDupArrayValues &values, const QString &chosen, CLVError *error);

} // namespace velloran
