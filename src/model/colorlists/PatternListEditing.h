// What the pattern-list sheets do to lists: each edit answers a new list (lists are shared and
// never changed in place), a name the user typed is checked before it becomes a file name, and a
// list file the user chose is read as untrusted input.
#pragma once

#include "attributes/Color.h"
#include "model/colorlists/CLVColorList.h"

#include <QString>

#include <optional>

namespace velloran {

// The list with the colour under the key in front of every other key; a key it held moves.
[[nodiscard]] CLVColorList colorListWithColorInFront(const CLVColorList &list, const QString &key, const Color &color);
// The list without the key.
[[nodiscard]] CLVColorList colorListWithoutKey(const CLVColorList &list, const QString &key);
// The list with the key's colour under the new key at the same place.
[[nodiscard]] CLVColorList colorListWithRenamedKey(const CLVColorList &list, const QString &key, const QString &newKey);
// A copy under the name holding every colour under its key, in reverse order (each is put in front).
[[nodiscard]] CLVColorList duplicateColorListWithNewName(const CLVColorList &list, const QString &name);

// Why a typed name cannot name a new list of the application's own, or none when it can: an
// empty name, a name with "/" or a leading "." (it would leave the lists folder or hide its
// file), and a name whose file another list already has (for "Brick" that is the file of
// "Brick.vlodoc" too).
[[nodiscard]] std::optional<QString> newColorListNameProblem(const QString &name);

// The list of a colour-list file the user chose, named after the file without its extension;
// none with the reason in *error for a file that is missing, too large, no colour list, whose
// name cannot name a list, or whose tiles exceed a pattern's bounds (each tile, and all of them
// together, are checked before any is decoded).
[[nodiscard]] std::optional<CLVColorList> readUntrustedColorListFile(const QString &path, QString *error);

} // namespace velloran
