// The names of the built-in pattern lists, in the order in which they are installed and offered;
// the first, the DXF hatches, is the list the pattern-list sheets keep read-only.
#pragma once

#include <array>

namespace velloran {

inline constexpr std::array<const char *, 22> kDefaultColorListNames{
    "DXF_HATCHES",      "Brick.vlodoc",       "Metal.vlodoc",    "Shimmer.vlodoc",         "Stone.vlodoc",
    "Texture.vlodoc",   "Wood.vlodoc",        "Blocks.vlodoc",   "Checker.vlodoc",         "Cross.vlodoc",
    "Dot.vlodoc",       "Lines.vlodoc",       "Ripples.vlodoc",  "Slants.vlodoc",          "Squares.vlodoc",
    "MacDrawII.vlodoc", "MacDrawOrig.vlodoc", "ClarisDraw.vlodoc", "Toolbar.vlodoc",       "ToolbarTextures.vlodoc",
    "AW_Wallpaper.vlodoc", "DXF.vlodoc"};
inline constexpr const char *kDefaultColorListName = kDefaultColorListNames[0];
// The plain colour list of the sixteen Windows colours.
inline constexpr char kWindows16ColorListName[] = "VLO_Windows16";

} // namespace velloran
