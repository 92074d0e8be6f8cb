// What the window program adds to the user-interface theme from the desktop: the accent colour
// the theme's icons and outlines follow, and the tool palettes' button metrics of a theme.
#pragma once

#include "ui/panels/tools/ToolButtonMetrics.h"

namespace velloran {

class CLVUserInterfaceTheme;

// Reads the desktop's accent: the settings portal's choice, else the palette's highlight
// (application/SystemAccentColor.h). Asked at launch and after each change of the application's
// palette, which is how Qt tells of a new desktop look.
void readDesktopAccentColor();

// The theme's "Tool Button" size for the cells and icons, and its colours 0 ("Tool Button
// Background") and 1 ("Tool Button Outline") for the held look.
[[nodiscard]] ToolButtonMetrics toolButtonMetricsOfTheme(const CLVUserInterfaceTheme &theme);

} // namespace velloran
