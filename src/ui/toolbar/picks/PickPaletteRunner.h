// Runs a pick palette's modal tracking loop: shows the palette's popup window and hands its mouse
// events, one at a time, to the palette until the palette answers that it is done (or the popup
// closes). The window's services hand the runner to its pick items (WindowServices::pickPalettes);
// tests hand one that feeds a script of events instead.
#pragma once

#include "ui/toolbar/picks/PickPaletteEvent.h"

#include <functional>

namespace velloran {

class CLVPickMenuView;
class ToolbarChoiceHost;

class PickPaletteRunner {
public:
    using EventHandler = std::function<bool(const PickPaletteEvent &)>;
    virtual ~PickPaletteRunner() = default;
    // Returns once the handler answered true or the palette can take no more events. With
    // dropFirstEvent the first event (the end of the press that opened the palette) is not
    // handed over.
    virtual void runPickPalette(CLVPickMenuView &palette, const EventHandler &handler, bool dropFirstEvent) = 0;
};

// The palette's popup window in a nested event loop: what the program hands its windows.
class PopupPickPaletteRunner final : public PickPaletteRunner {
public:
    void runPickPalette(CLVPickMenuView &palette, const EventHandler &handler, bool dropFirstEvent) override;
};

// The runner of the host's window, else (no host, no window, or none handed to it) the popup
// window in a nested event loop.
[[nodiscard]] PickPaletteRunner &pickPaletteRunnerFor(const ToolbarChoiceHost *host);

} // namespace velloran
