// Runs a pick palette's modal tracking loop: shows the palette's popup window and hands its mouse
// events, one at a time, to the palette until the palette answers that it is done (or the popup
// closes). Tests install a runner that feeds a script of events instead.
#pragma once

#include "ui/toolbar/picks/PickPaletteEvent.h"

#include <functional>

namespace velloran {

class CLVPickMenuView;

class PickPaletteRunner {
public:
    using EventHandler = std::function<bool(const PickPaletteEvent &)>;
    virtual ~PickPaletteRunner() = default;
    // Returns once the handler answered true or the palette can take no more events. With
    // dropFirstEvent the first event (the end of the press that opened the palette) is not
    // handed over.
    virtual void runPickPalette(CLVPickMenuView &palette, const EventHandler &handler, bool dropFirstEvent) = 0;
};

// The palette's popup window in a nested event loop: what the program installs.
class PopupPickPaletteRunner final : public PickPaletteRunner {
public:
    void runPickPalette(CLVPickMenuView &palette, const EventHandler &handler, bool dropFirstEvent) override;
};

// The installed runner, else the one that runs the popup window in a nested event loop.
[[nodiscard]] PickPaletteRunner &pickPaletteRunner();
// The caller keeps the runner alive while it is installed; none restores the popup runner.
void setPickPaletteRunner(PickPaletteRunner *runner);
[[nodiscard]] bool pickPaletteRunnerInstalled();

} // namespace velloran
