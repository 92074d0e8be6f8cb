// The names of the layout files the program writes (palette layouts, toolbars, menu keys): always
// JSON, whatever name the user chose in the save panel. Pure functions on names.
#pragma once

#include <QString>

namespace velloran {

// The path a layout is written to for the chosen one: its extension becomes ".json" ("a.txt" is
// written as "a.json"; "a" as "a.json").
[[nodiscard]] QString layoutPathForChosenPath(const QString &chosen);
// The name offered in the save panel for the remembered one: as remembered when it ends in
// ".json", ".txt" or nothing, else without its extension.
[[nodiscard]] QString offeredLayoutFileName(const QString &remembered);

} // namespace velloran
