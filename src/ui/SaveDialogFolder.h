// The folder a save dialog opens in for a file that has none yet: the folder of the last file
// the user saved or exported through one of the program's save dialogs, in this run or an
// earlier one, while it still exists; else the user's documents folder, else the home folder.
// Never the folder the program was started from, which a user launching it from a menu never
// chose.
//
// Main thread only.
#pragma once

#include <QString>

namespace velloran {

// The stored key of the last folder used, in the application's own defaults.
inline constexpr char kLastSaveFolderKey[] = "LastSaveFolder";

[[nodiscard]] QString saveDialogStartFolder();
// The folder of a file just chosen in a save dialog becomes the last folder used; an empty
// path changes nothing.
void noteSaveDialogChoice(const QString &chosenFile);

} // namespace velloran
