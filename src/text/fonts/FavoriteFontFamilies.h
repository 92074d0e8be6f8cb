// The font families offered first wherever text changes family (the text context menu's "Font"
// submenu): the families chosen last in this run, newest first. Every command that gives text a
// font notes its family here.
//
// Main thread only.
#pragma once

#include <QString>
#include <QStringList>

namespace velloran {

// How many families the list keeps.
inline constexpr int kMaxFavoriteFontFamilies = 10;

// The family goes to the front of the list (once); an empty name changes nothing.
void noteFavoriteFontFamily(const QString &family);
// The family followed by the noted families other than it, at most kMaxFavoriteFontFamilies in
// all; empty for an empty family.
[[nodiscard]] QStringList favoriteFontFamiliesWith(const QString &family);
// Forgets every noted family (tests).
void clearFavoriteFontFamilies();

} // namespace velloran
