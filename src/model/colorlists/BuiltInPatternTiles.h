// The tiles of the built-in pattern lists, drawn by code from their image names, so that no
// picture files ship for them. The same name always gives the same pixels.
//
//   "<Family>_<Variant>" of the geometric families (Blocks, Checker, Cross, Dot, Lines, Ripples,
//   Slants, Squares): an 8 × 8 black and white tile of the family's motif, the variant choosing
//   its weight and spacing;
//   "<Family>_<Variant>" of the texture families (Brick, Metal, Shimmer, Stone, Texture, Wood):
//   a 32 × 32 colour tile of the family's structure in a colour of the variant;
//   the numbered heritage tiles ("ClarisDraw_05", "MacDrawII_12"): 8 × 8 black and white,
//   mirrored so that they tile without seams;
//   the wallpapers ("AW_Paper_07"): 32 × 32 colour tiles.
// Any other name gives a null image.
#pragma once

#include <QImage>
#include <QString>

namespace velloran {

[[nodiscard]] QImage builtInPatternTile(const QString &imageName);

} // namespace velloran
