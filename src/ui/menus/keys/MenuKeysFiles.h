// Menu-keys files: the user set's stored form ({"MenuRecords": [...]}) saved as JSON with the
// extension "json", and read back as JSON when the extension is "json" (in any case) and as a
// property list of either form otherwise. The open panel offers only files the checker accepts.
#pragma once

#include "model/document/FileTypeChecker.h"
#include "platform/PropertyList.h"

#include <QString>

#include <optional>

namespace velloran {

class CLVError;
class CLVMenuKeys;

// Enables folders and the settings files that hold a key set.
class CLVFileChecker_MenuKeys : public CLVFileChecker {
public:
    [[nodiscard]] bool fileCheckObj(const PlistValue &object) const override;
};

// The key set's dictionary in the file; none for a file that cannot be read, is larger than any
// settings file, does not parse, or holds no key set (the same files the open panel refuses).
[[nodiscard]] std::optional<PlistDictionary> readMenuKeysFile(const QString &path);

// Where a set saved under the chosen name is written: the extension becomes "json".
[[nodiscard]] QString menuKeysPathForChosenPath(const QString &chosen);
// The name offered in the save panel for the remembered one: as it is when it ends in "json" or
// "txt" (in any case), else without its extension.
[[nodiscard]] QString offeredMenuKeysFileName(const QString &remembered);

// Writes the set as JSON, atomically, to menuKeysPathForChosenPath(chosen). False with the
// reason in *error (the file-save error when nothing more is known).
bool writeMenuKeysFile(const CLVMenuKeys &keys, const QString &chosen, CLVError *error);

} // namespace velloran
