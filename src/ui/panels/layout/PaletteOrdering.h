// The application's windows in front-to-back order, from the application's own window list
// (WindowFrontOrder): the registered palettes, the drawing windows, and the stacking and
// cycling of palettes. A window the list does not know sorts before every listed one.
//
// Main thread only.
#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace velloran {

// Every visible window of a registered palette, frontmost first.
[[nodiscard]] std::vector<QWidget *> paletteArray();
// The windows to stack and to capture in a layout: the same palettes with the font panel while
// it shows, sorted by window order.
[[nodiscard]] std::vector<QWidget *> panelOrderArray();
// Every visible drawing window, sorted by window order.
[[nodiscard]] std::vector<QWidget *> drawingsOrderArray();
// The palettes whose frame meets the frame of at least one other palette, each once, sorted.
[[nodiscard]] std::vector<QWidget *> overlappingOrderedPaletteArray();
// Sorts windows by the application's window order, frontmost first.
void sortWindowsByFrontOrder(std::vector<QWidget *> &windows);

// Stacks the windows, the first in front and each following one directly behind the one before:
// they are raised from the back one to the front one. Nothing for an empty list.
void orderPanelsWithWindowArray(const std::vector<QWidget *> &windows);

// The front overlapping palette goes to the back (the reverse: the back one to the front); with
// no overlapping palettes the beep sounds (empty: the desktop's) and nothing moves.
void cyclePalettesAction(const std::function<void()> &beep = {});
void reverseCyclePalettesAction(const std::function<void()> &beep = {});

// The application is left and comes back: the palettes are restacked in the order they had when
// the application was left. Installs itself on the application's state changes once.
void installPaletteRestackOnActivation();

} // namespace velloran
