// The palette states and the live palettes: capturing every registered palette's window state
// into a CLVPanelStates, and applying a record's layout to the palettes. Palettes that are not
// registered (not built yet) keep their record untouched by both.
//
// Main thread only: every step touches windows.
#pragma once

#include <cstdint>
#include <vector>

class QWidget;

namespace velloran {

class CLVPanelStates;
struct AppDelegateFields;

// Fills the record from the live palettes: the control sets and fine scales of the parameter
// palettes, and each palette's visibility, place, shortened height, form and tab, with its index
// in the front-to-back window list (-1 when it is hidden or not listed); then the font, colour
// and spelling panels (SystemPanelStates.h).
void grabPanelStatesWithPanelOrderArray(CLVPanelStates &states, const std::vector<QWidget *> &panelOrder,
                                        const AppDelegateFields &fields);

// Applies a layout file's record, palette by palette in the layout table's order: switches each
// two-form palette to the stored form (the delegate's form field follows), gives every palette
// its height, tab and place (shown or not; on a platform that lets no client place windows, no
// move), shows and closes them, the font and colour panels included, and loads the stored fine
// scales. Places are the stored form of the frame origin. Answers the windows of the ordered
// palettes sorted by their stored order, frontmost first; the caller stacks them.
[[nodiscard]] std::vector<QWidget *> setPalettesLayout(const CLVPanelStates &states, AppDelegateFields &fields);

// The launch restore: the stored control-set and divider-slot arrangements go to the delegate for
// the palettes to build their rows from; the main tools come first (shown during the first 20
// launches, hidden or not), then the palettes in the launch order (equal order numbers stack in
// that order), then the spelling, font and colour panels. The graphic inspector takes its place
// but is not reopened. Answers the windows to stack, frontmost first.
[[nodiscard]] std::vector<QWidget *> setPanelStates(const CLVPanelStates &states, AppDelegateFields &fields);

// Inserts the window before the first entry whose number is greater, else at the end: windows
// end sorted by number and equal numbers keep their insertion order. No window: nothing.
void addWindowToArray(QWidget *window, std::vector<QWidget *> &windows, std::int32_t orderNumber,
                      std::vector<std::int32_t> &orderIndices);

} // namespace velloran
