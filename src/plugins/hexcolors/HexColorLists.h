// The web and CSS colour page's three colour lists, "Browser Safe" (the 216 web-safe colours keyed
// by their codes), "CSS Keyword" (the 17 CSS 2.1 keywords) and "SVG Keyword" (146 SVG 1.1
// keywords, keyed as they always were: "darkmagneta", "dakrslateblue", "honedew",
// "meadiumseagreen", "sliver" and "stealblue" stand in the places of the keywords they misspell,
// and "lightgrey" is left out, since the lists in users' folders rely on those keys), kept among
// the program's colour lists (CLVColorList.h) where the toolbar and every palette offer them.
//
// Each list is built or adopted once a run and held with the run's colour lists
// (ColorListsOfTheRun.h): a list of the name the user already holds is taken as it stands;
// otherwise it is built with colours of the managed space's working space and saved.
// checkAndInstallColorLists rebuilds all three when the held ones are stale (an "orange" whose
// sRGB blue is above 0.25, or an SVG list without "antiquewhite"); a change of space rebuilds
// them in the new one (rebuildColorLists). Main thread only.
#pragma once

#include "plugins/hexcolors/CLVHexSettings.h"

#include <QString>

#include <memory>

namespace velloran {

class CLVColorList;

inline constexpr char kStaleTestCSSKey[] = "orange";
inline constexpr char kStaleTestSVGKey[] = "antiquewhite";
// An "orange" whose blue (in sRGB) is above this was made by another rule.
inline constexpr double kStaleOrangeBlue = 0.25;

// The colour of a "Browser Safe" key, from its last six characters; black for a shorter name or
// one that gives no colour.
[[nodiscard]] Color webSafeColorFromName(const QString &name, HexManagedColorSpace managed);

void buildWebSafeList(HexManagedColorSpace managed);
void buildCSSKeywordList(HexManagedColorSpace managed);
void buildSVGKeywordList(HexManagedColorSpace managed);
// Builds or adopts the three, then rebuilds them when they are stale.
void checkAndInstallColorLists(HexManagedColorSpace managed);
// Removes the files of the three lists held this run and builds them again in the space.
void rebuildColorLists(HexManagedColorSpace managed);
// The list built or adopted this run for the token; none before.
[[nodiscard]] std::shared_ptr<const CLVColorList> hexColorListWithToken(HexColorListToken token);

} // namespace velloran
