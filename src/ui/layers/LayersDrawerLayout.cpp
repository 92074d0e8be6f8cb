/*
 * Works out every rectangle of the layers drawer from the sizes in the input alone, clamping most
 * widths and heights at 0 so that a tiny window gives empty frames.
 */
#include "ui/layers/LayersDrawerLayout.h"

#include <algorithm>

namespace velloran {

LayersDrawerFrames layOutLayersDrawer(const LayersDrawerLayoutInput &input)
{
    LayersDrawerFrames frames;
    const int width = std::max(input.width, 0);
    const bool right = input.edge != DrawerEdge::Left;
    const int height = std::max(0, input.superview.height() - input.attributesBarHeight
                                       - (right ? 0 : input.horizontalScrollerHeight));
    frames.background = right ? QRect(input.superview.width() - width, input.attributesBarHeight, width, height)
                              : QRect(0, input.attributesBarHeight, width, height);
    // The resize strip at the inner edge stays clear of the scroll view, so that a press there
    // reaches the background.
    const int scrollWidth = std::max(0, width - kLayersDrawerResizeStripWidth);
    const int configBottom = kLayersConfigViewHeight + 4;
    frames.scrollView = QRect(right ? kLayersDrawerResizeStripWidth : 0, configBottom, scrollWidth, std::max(0, height - 28));
    frames.configView = QRect(4, configBottom - kLayersConfigViewHeight, std::max(0, width - 8), kLayersConfigViewHeight);
    int containerHeight = std::max(0, height - 32);
    // With 30 above, 353 for the controls and 7 of margin, the table gets height - 390. At a
    // height of 490 that is exactly 100 and the container is 458, the same as the fixed heights
    // used below it, so nothing jumps when the layout switches.
    int tableHeight = (height - configBottom) - kLayersControlsHeight - 7;
    if (tableHeight < kLayersTableMinimumHeight) {
        containerHeight = kLayersScrolledContainerHeight;
        tableHeight = kLayersTableMinimumHeight;
        frames.scrolls = true;
    }
    frames.container = QSize(scrollWidth, containerHeight);
    const int tableWidth = std::max(0, width - 30);
    frames.table = QRect(kLayersTableX, kLayersTableTop, tableWidth, tableHeight);
    // QRect::bottom() is the last row inside the table, hence the + 1: a table 100 high from 5
    // puts the controls at 105.
    frames.controls = QRect(0, frames.table.bottom() + 1, scrollWidth, kLayersControlsHeight);
    frames.flattenButtonX = kLayersTableX + tableWidth - input.flattenButtonWidth + 8;
    return frames;
}

} // namespace velloran
