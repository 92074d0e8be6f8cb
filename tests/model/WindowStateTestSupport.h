// Fixed screens and open windows for the window states of new drawings, in the stored form
// (y upwards from the bottom of the main screen).
#pragma once

#include "model/hosts/WindowPlacementHost.h"

#include <vector>

namespace velloran::test {

class FixedWindowPlacement : public WindowPlacementHost {
public:
    [[nodiscard]] std::vector<Rect> screenVisibleFrames() const override { return screens; }
    [[nodiscard]] std::int32_t newDrawings() const override { return mode; }
    [[nodiscard]] std::optional<QString> storedNewDrawings() const override { return stored; }
    [[nodiscard]] std::optional<PlistDictionary> newDrawingsCurrent() const override { return current; }
    [[nodiscard]] std::vector<OpenDrawingWindow> openDrawingWindows() const override { return open; }

    std::vector<Rect> screens;
    std::int32_t mode = 0;
    std::optional<QString> stored;
    std::optional<PlistDictionary> current;
    std::vector<OpenDrawingWindow> open;
};

} // namespace velloran::test
