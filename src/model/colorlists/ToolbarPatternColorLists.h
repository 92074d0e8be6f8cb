// The toolbar's two pattern lists. Its pattern pick offers the two-colour tiles of the toolbar
// pattern list (recoloured with two keys of the toolbar colour list); its texture pick offers the
// colour tiles of the toolbar texture list as they are.
//
// Both are made from the tiles shipped under resources/patterns/ (each folder an index.txt of
// "<file name> <key>" lines in the list's order, beside the PNG tiles), registered and written
// (writeApplicationColorList) once per run. When the shipped tiles cannot be read, the list saved
// by an earlier run serves instead.
#pragma once

#include "model/colorlists/CLVColorList.h"

#include <QString>

#include <memory>

namespace velloran {

inline constexpr char kToolbarPatternListName[] = "Toolbar.vlodoc";
inline constexpr char kToolbarTextureListName[] = "ToolbarTextures.vlodoc";
// The resource folders of the two lists' tiles.
inline constexpr char kToolbarPatternResourceFolder[] = "patterns/toolbar-patterns";
inline constexpr char kToolbarTextureResourceFolder[] = "patterns/toolbar-textures";

// The pattern list of a resource folder's index; an empty list with a message in *error when the
// index is missing, and without the lines whose tile is missing, too large or not an image.
[[nodiscard]] CLVColorList patternColorListFromResourceFolder(const QString &name, const QString &folderPath,
                                                              QString *error = nullptr);

// The toolbar pattern and texture lists: made from the shipped tiles once per run (registered
// and written), else the saved list, else an empty list of the name.
[[nodiscard]] std::shared_ptr<const CLVColorList> nuPatternToolbarColorList();
[[nodiscard]] std::shared_ptr<const CLVColorList> nuTextureToolbarColorList();

} // namespace velloran
