// The theme sheet's colour pop-up: one item for each of the 59 colours the sheet lists, titled
// with the localised name and carrying an 18 × 12 swatch of the theme's colour (a 17 × 11
// rectangle at 0.5, 0.5, filled, then outlined in black 1 wide); a separator before the
// groups that start at "Layers Background", "Graphic Handle", "Connector Free", "Snap
// Intersection", "Text Stretch", "Group Indicator", "Frame Indicator" and "Guides".
#pragma once

#include "application/CLVUserInterfaceTheme.h"

#include <QImage>

class QComboBox;

namespace velloran {

// The swatch of one colour.
[[nodiscard]] QImage themeColorSwatch(const Color &color);
// Empties the pop-up and fills it for the theme; each item's data is its colour index.
void buildThemeColorPopUp(QComboBox &popUp, const CLVUserInterfaceTheme &theme);

} // namespace velloran
