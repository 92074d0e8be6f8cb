// The arithmetic of the layers drawer inside its window, in Qt's coordinates (y grows down). The
// drawer stands below the attribute bar at its edge of the canvas, as wide as the drawing keeps
// it; on the left it ends above the zoom strip, which takes the height of the canvas's horizontal
// scroll bar there. Inside it, from the top: the configurations group, then the drawer's scroll
// view holding the container, which holds the table and, below it, the block of controls. The
// table takes what height is left; once that falls below 100, the container keeps a height of
// 458, the table 100, and the drawer's scroll view scrolls instead of the table shrinking.
#pragma once

#include "ui/context/DocumentWindowLayout.h"

#include <QRect>
#include <QSize>

namespace velloran {

inline constexpr int kLayersDrawerResizeStripWidth = 5;
inline constexpr int kLayersConfigViewHeight = 26;
inline constexpr int kLayersTableX = 12;
inline constexpr int kLayersTableTop = 5;
inline constexpr int kLayersTableMinimumHeight = 100;
// The controls below the table: the buttons, the layer's state, the layer-select mode, the
// active-above and hide-dimensions boxes, the colour space and the colour modification.
inline constexpr int kLayersControlsHeight = 353;
inline constexpr int kLayersScrolledContainerHeight = kLayersTableTop + kLayersTableMinimumHeight + kLayersControlsHeight;

struct LayersDrawerLayoutInput {
    QSize superview;
    int width = 0;
    DrawerEdge edge = DrawerEdge::Left;
    // The attribute bar's height while the drawing shows it, else 0.
    int attributesBarHeight = 0;
    // The height of the canvas's horizontal scroll bar (0 when it has none).
    int horizontalScrollerHeight = 0;
    int flattenButtonWidth = 0;
};

struct LayersDrawerFrames {
    // In the superview of the canvas's scroll view.
    QRect background;
    // In the background.
    QRect scrollView;
    QRect configView;
    // The scroll view's content, and in it the table and the controls.
    QSize container;
    QRect table;
    QRect controls;
    int flattenButtonX = 0;
    // Whether the container is taller than the scroll view shows (it is then shown from its top).
    bool scrolls = false;
};

[[nodiscard]] LayersDrawerFrames layOutLayersDrawer(const LayersDrawerLayoutInput &input);

} // namespace velloran
