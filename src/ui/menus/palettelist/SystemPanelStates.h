// The font, colour and spelling panels in the palette states. They are no palettes of ours
// (SharedFontPanel.h, SharedColorPanel.h, CLVSpellingPanel.h), so they are captured and applied
// apart from the registered palettes:
// - capture: a panel that was never made keeps its stored place and counts as hidden; the font
//   panel also records its frame size and its index in the front-to-back list, the colour panel
//   never takes part in the stored order (-1), the spelling panel has no order;
// - the launch restore shows the panels recorded as shown (the font panel at its stored place
//   and size, the colour panel at its stored place, the spelling panel where it opens);
// - a layout file shows or closes the font and colour panels and places them; it leaves the
//   font panel's size and the spelling panel alone.
//
// Main thread only.
#pragma once

#include "model/document/CLVPanelStates.h"

#include <cstdint>
#include <vector>

class QWidget;

namespace velloran {

// The windows to stack after an apply and their stored order numbers, kept sorted by number.
struct PaletteStacking {
    std::vector<QWidget *> windows;
    std::vector<std::int32_t> orders;
    // Adds the window by its number; a number of -1 or no window adds nothing.
    void add(QWidget *window, std::int32_t order);
};

void grabSystemPanelStates(CLVPanelStates &states, const std::vector<QWidget *> &panelOrder);

// The launch restore of the three panels, in this order: spelling, font, colour.
void applySystemPanelStatesAtLaunch(const CLVPanelStates &states, PaletteStacking &stacking);

void applyFontPanelLayout(const CLVPanelStates::PaletteWindowState &state, PaletteStacking &stacking);
void applyColorPanelLayout(const CLVPanelStates::PaletteWindowState &state, PaletteStacking &stacking);

} // namespace velloran
