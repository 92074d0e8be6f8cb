// The toolbar's two pattern lists. Its pattern pick offers the two-colour tiles of the toolbar
// pattern list (recoloured with two keys of the toolbar colour list); its texture pick offers the
// colour tiles of the toolbar texture list as they are.
//
// Both are built in (buildPatternToolbarColorList, buildTextureToolbarColorList: 108 heritage
// and geometric tiles, 33 textures), written to the colour-list folder on first demand and read
// back from there afterwards, so that a user's changes to them survive.
#pragma once

#include "model/colorlists/CLVColorList.h"

#include <memory>

namespace velloran {

inline constexpr char kToolbarPatternListName[] = "Toolbar.vlodoc";
inline constexpr char kToolbarTextureListName[] = "ToolbarTextures.vlodoc";

// The stored list of the name, else the built-in one, registered and written.
[[nodiscard]] std::shared_ptr<const CLVColorList> nuPatternToolbarColorList();
[[nodiscard]] std::shared_ptr<const CLVColorList> nuTextureToolbarColorList();

} // namespace velloran
