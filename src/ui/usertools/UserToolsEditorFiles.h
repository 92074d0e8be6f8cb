// The set files as the user tools editor reads and writes them: the folder's own files, for the
// services a program leaves empty. All the editor knows of the files' forms goes through here.
#pragma once

#include "ui/usertools/CLVUserToolsWindowController.h"

#include <QString>

namespace velloran {

// Fills the empty file services (canUseName, newName, readSet, writeSet) with those of the
// folder that services.folder names (userToolsFolderPath() when empty).
void fillUserToolsEditorFiles(UserToolsEditorServices &services);

// Whether a name can name a new set file in the folder: not empty, no leading dot, no "/", no
// set file of that name, the folder (made when missing) is a folder, nothing at the path as the
// file system resolves it, and a test file of the bytes 00 01 00 01 can be made there and
// removed again. Nothing that exists is changed.
[[nodiscard]] bool userToolsNameIsFree(const QString &folder, const QString &name);
// "User Tools 1" to "User Tools 49" (localised): the first that no set file has; empty when all are.
[[nodiscard]] QString firstFreeUserToolsName(const QString &folder);

} // namespace velloran
