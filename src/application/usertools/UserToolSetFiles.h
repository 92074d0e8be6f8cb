// The tool-set files: one XML property list per set, "NAME.plist" in the "UserTools" folder of
// the application's folder, always written atomically. A file counts as a set's when
// isPlistFileName accepts its name (longer than 6 characters, no leading ".", ending in ".plist"
// in any case). The menu lists the file names; a set is looked up by the name stored inside it;
// the two agree for every file the program writes.
//
// Bad files never lose anything: a file that does not read is skipped and left as it was, and
// the loading goes on with the next. Renaming writes the new file before the old one goes to the
// trash, so a failed write leaves the set where it was.
#pragma once

#include "application/usertools/CLVUserTools.h"
#include "foundation/CLVError.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velloran {

// The folder; empty when there is no application folder. Makes nothing.
[[nodiscard]] QString userToolsFolderPath();

// The set names (file names without the extension) of the folder's set files, in name order;
// none when the folder is missing, is no folder, cannot be listed or holds none.
[[nodiscard]] std::optional<QStringList> userToolsFileNames(const QString &folder);

// "User Tools 1" to "User Tools 49" (localised), the first that names no set file; empty when
// all 49 are taken.
[[nodiscard]] QString newUserToolsName(const QString &folder);

// Whether the name can name a new set file: not empty, no leading ".", no path separator; no set
// file of that name; the folder (made when missing) is a folder; nothing at all stands at the
// file's path as the file system resolves it (a name that differs only in case from a file on a
// volume that ignores case is taken); and a test file of the bytes 00 01 00 01 can be made there
// and removed again. An existing file is never touched.
[[nodiscard]] bool canUseUserToolsName(const QString &folder, const QString &name);

struct UserToolSetsLoad {
    // The sets read, in file order.
    std::vector<CLVUserTools> sets;
    // The set files that did not read (no property list, no dictionary), left as they were.
    QStringList skipped;
};
// Every set file of the folder. Nothing when the folder has none.
[[nodiscard]] UserToolSetsLoad loadUserToolSets(const QString &folder);
// The set file of the name; none with the reason in *why when it cannot be read, is no property
// list or holds no dictionary. The file is never changed.
[[nodiscard]] std::optional<CLVUserTools> readUserToolsFile(const QString &folder, const QString &name,
                                                            QString *why = nullptr);

// Writes the set to the file of its name (the folder made when missing). False with the reason in
// *error for a set without a usable name, a folder that cannot be made or a failed write; the
// old file then stays as it was.
bool saveUserToolsSet(const QString &folder, const CLVUserTools &set, CLVError *error = nullptr);

// Writes the set to the file of its name; then, when oldName names another file, that file goes
// to the trash (deleted when the trash refuses it). A failed write leaves both files as they were.
bool saveUserToolsSetReplacing(const QString &folder, const CLVUserTools &set, const QString &oldName,
                               CLVError *error = nullptr);

// Gives the set the new name and writes it to that name's file; then the file of its old name,
// when there was one, goes to the trash (deleted when the trash refuses it). When the write
// fails, the set keeps its old name and file.
bool renameUserToolsSet(const QString &folder, CLVUserTools &set, const QString &newName, CLVError *error = nullptr);

// Moves the set file of the name to the trash, or deletes it when the trash refuses it. False
// with the deletion's error when neither works, or when the folder is missing.
bool removeUserToolsFile(const QString &folder, const QString &name, CLVError *error = nullptr);

// The set's file path in the folder.
[[nodiscard]] QString userToolsFilePath(const QString &folder, const QString &name);

} // namespace velloran
