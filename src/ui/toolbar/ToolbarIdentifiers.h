// The toolbar item identifiers that code names, and the three lists the toolbar delegate answers.
// The identifiers are stored in toolbar configurations and in drawings, so they are spelt exactly
// as they have always been, misspellings included.
#pragma once

#include <QStringList>

namespace velloran {

inline constexpr char kSpaceToolbarItemIdentifier[] = "CLVSpaceToolbarItemIdentifier";
inline constexpr char kCustomizeToolbarItemIdentifier[] = "CLVCustomizeToolbarItemIdentifier";
inline constexpr char kPrintToolbarItemIdentifier[] = "NSToolbarPrintItemIdentifier";
inline constexpr char kShowColorsToolbarItemIdentifier[] = "NSToolbarShowColorsItemIdentifier";
inline constexpr char kZoomMenuToolbarItemIdentifier[] = "CLVZoomMenuToolbarItemIdentifier";
inline constexpr char kColorFillToolbarItemIdentifier[] = "ColorFillToolbarItemIdentifier";
inline constexpr char kColorStrokeToolbarItemIdentifier[] = "ColorStrokeToolbarItemIdentifier";
inline constexpr char kColorTextToolbarItemIdentifier[] = "ColorTextToolbarItemIdentifier";
inline constexpr char kColorTextBackgroundToolbarItemIdentifier[] = "ColorTextBackgroundToolbarItemIdentifier";
inline constexpr char kGradientToolbarItemIdentifier[] = "GradientToolbarItemIdentifier";
inline constexpr char kPatternForToolbarItemIdentifier[] = "PatternForToolbarItemIdentifier";
inline constexpr char kTextureForToolbarItemIdentifier[] = "TextureForToolbarItemIdentifier";

// Every identifier the customisation dialog offers, in its order: the system's 207 and the two
// that the toolbar layer builds itself (print, show colours).
[[nodiscard]] const QStringList &toolbarAllowedItemIdentifiers();
// A new window's toolbar: 28 entries, five of them spaces.
[[nodiscard]] const QStringList &toolbarDefaultItemIdentifiers();
// The items that stay marked after a click, as a chosen tool does; shared by every window.
[[nodiscard]] const QStringList &toolbarSelectableItemIdentifiers();

} // namespace velloran
