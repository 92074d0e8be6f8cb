// The built-in pattern lists (names in DefaultColorListNames.h) and the Windows 16 colour list:
// their builders, the lookup of a built-in list by name, and their installation in the
// application's colour-list folder. Each entry is the pattern colour of a tile drawn by
// builtInPatternTile under the entry's key; keys are stored in drawings and list files, so they
// never change.
//
// Builders answer none when a stored list of their name exists (the family lists), or answer the
// stored list (the others): a user's changes to a built-in list survive. Main thread only.
#pragma once

#include "attributes/Color.h"
#include "model/colorlists/CLVColorList.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

// The pattern colour of a built-in tile; none for a name that names no tile.
[[nodiscard]] std::optional<Color> patternColorFromName(const QString &imageName);

// The built-in list of the name, or none: for a name that is not built in (the two toolbar lists
// included: their picks build them) and for a family list whose stored copy exists.
[[nodiscard]] std::shared_ptr<const CLVColorList> defaultPatternColorListWithName(const QString &name);
// Writes the built-in list of the name when no available pattern list has exactly that name.
void installDefaultPatternColorListWithName(const QString &name);
// Once per run: installs every default list in order.
void installDefaultPatternColorList();
// Writes each default list that is neither registered nor stored, in order, reading no stored
// list: launch never waits on the lists, each is read when first shown or used.
void installMissingDefaultPatternColorLists();

// The lists built from the tiles in code, written when no stored copy exists.
[[nodiscard]] std::shared_ptr<const CLVColorList> nuClarisDrawColorList();
[[nodiscard]] std::shared_ptr<const CLVColorList> nuWindows16ColorList();
// The toolbar's lists as built in: 108 patterns and 33 textures.
[[nodiscard]] CLVColorList buildPatternToolbarColorList();
[[nodiscard]] CLVColorList buildTextureToolbarColorList();

} // namespace velloran
