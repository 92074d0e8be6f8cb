// The sizes and colours of tool buttons that the user-interface theme decides: the cell size,
// the spacing between cells and the palette border (42, 8 and 12 points times the theme's
// "Tool Button" factor), the icon scale, and the two colours of the held look. Until the theme
// supplies them, the factory values below hold (factor 1). Every tool palette and tool button
// reads them from its palette's services (CLVPanelServices::toolButtonMetrics, through
// CLVToolController::toolButtonMetrics), so a theme replaces them in one place.
#pragma once

#include <QColor>

namespace velloran {

inline constexpr double kToolButtonCellSize = 42;
inline constexpr double kToolButtonSpacing = 8;
inline constexpr double kToolButtonBorder = 12;
// A palette shrinks its cells to fit its screen, but never below this factor.
inline constexpr double kToolButtonSmallestFactor = 0.5;

struct ToolButtonMetrics {
    // The theme's "Tool Button" size factor.
    double factor = 1;
    // The scale of tool icons; within 0.05 of 1 icons are used as drawn.
    double iconScale = 1;
    // The held look: the outline is filled with colour 0 at 0.38 opacity and stroked with colour 1.
    QColor heldFill{QColor(0x2f, 0x7c, 0xf6)};
    QColor heldStroke{QColor(0x1a, 0x4f, 0xa8)};

    [[nodiscard]] double cellSize() const { return kToolButtonCellSize * factor; }
    [[nodiscard]] double spacing() const { return kToolButtonSpacing * factor; }
    [[nodiscard]] double border() const { return kToolButtonBorder * factor; }
};

} // namespace velloran
