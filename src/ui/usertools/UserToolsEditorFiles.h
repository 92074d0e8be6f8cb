// The set files as the user tools editor reads and writes them when the program around it gives
// no sets of its own (tests): the folder's files, through application/usertools/UserToolSetFiles.h.
#pragma once

#include "ui/usertools/CLVUserToolsWindowController.h"

namespace velloran {

// Fills the empty file services (canUseName, newName, readSet, writeSet) with those of the
// folder that services.folder names (userToolsFolderPath() when empty).
void fillUserToolsEditorFiles(UserToolsEditorServices &services);

} // namespace velloran
