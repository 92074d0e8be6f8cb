// Quick keys: the letters "a" to "z", each holding at most one user tool, which a press of the
// letter over a drawing chooses. The set is the delegate's (AppDelegateFields::quickKeys, one
// tool per key in key order); it is kept in the application state under "QuickKeys":
//   "UserTools"         the tools' dictionaries (CLVUserTools.h), only when there is one
//   "QuickKeysVersion"  "Version 1", always written, never checked
// Files hold the same dictionaries: JSON files (extension "json", in any case) as
// {"QuickKeysDict": [...]}, any other file as a property list whose top level is the array. The
// factory set is the resource "factoryQuickKeys.txt" in that second form. Export always writes
// JSON.
//
// Main thread only.
#pragma once

#include "application/usertools/CLVUserTools.h"
#include "model/document/FileTypeChecker.h"
#include "platform/PropertyList.h"

#include <QString>

#include <optional>
#include <vector>

namespace velloran {

class CLVAppDelegate;
class CLVError;

inline constexpr char kQuickKeysVersionKey[] = "QuickKeysVersion";
inline constexpr char kQuickKeysVersionText[] = "Version 1";
inline constexpr char kQuickKeysFileArrayKey[] = "QuickKeysDict";
inline constexpr char kFactoryQuickKeysResource[] = "factoryQuickKeys";
inline constexpr char kQuickKeysJsonExtension[] = "json";

using QuickKeyTools = std::vector<CLVUserTool>;

// The tools of an array of dictionaries; elements that are no dictionary are skipped. Empty for
// anything but an array.
[[nodiscard]] QuickKeyTools quickKeysFromPropertyLists(const PlistValue &dictionaries);

// Accepts a dictionary holding "QuickKeysDict", and a non-empty array whose first element is a
// dictionary holding "Class".
class CLVFileChecker_QuickKeys : public CLVFileChecker {
public:
    [[nodiscard]] bool fileCheckObj(const PlistValue &object) const override;
};

// The tools of a quick-keys file of either form. None without a path or for a file that cannot
// be read (no message), and for one that does not parse (with the parser's reason in *error);
// an empty list for a file that parses but holds no tools there.
[[nodiscard]] std::optional<QuickKeyTools> readQuickKeysFile(const QString &path, QString *error = nullptr);

// The bundle's factory file; empty when it is missing or a folder.
[[nodiscard]] QString factoryQuickKeysPath();
// The factory set read anew; empty when the file is missing or holds none.
[[nodiscard]] QuickKeyTools factoryQuickKeys(const QString &path = factoryQuickKeysPath());

// Makes the tools the delegate's quick keys and records the "QuickKeys" entry at once.
bool saveQuickKeys(CLVAppDelegate &delegate, QuickKeyTools tools);
// The launch restore: an entry's "UserTools" become the quick keys (nothing is stored back; an
// entry without them changes nothing); with no entry at all (the first launch) the factory set
// is saved, or an empty set when the factory file is missing.
void restoreQuickKeys(CLVAppDelegate &delegate, const PlistValue &entry, const QString &factoryPath = factoryQuickKeysPath());

// Where an export under the chosen name is written: the extension becomes "json".
[[nodiscard]] QString quickKeysPathForChosenPath(const QString &chosen);
// The name the save panel offers for the remembered one: unchanged without an extension or with
// "json", else without its extension.
[[nodiscard]] QString offeredQuickKeysFileName(const QString &remembered);
// Writes {"QuickKeysDict": dictionaries} as JSON, atomically, to quickKeysPathForChosenPath.
// False with the reason in *error (the file-save error when nothing more is known).
bool writeQuickKeysFile(const PlistArray &dictionaries, const QString &chosen, CLVError *error = nullptr);

} // namespace velloran
