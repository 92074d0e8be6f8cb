// What the window states of new drawings ask of the application: the screens, the preference
// for new drawings and the windows of the open drawings. Rectangles are in the stored form:
// y upwards from the bottom of the main screen. The application shell implements this over
// the platform's screens; tests give fixed screens.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;

class WindowPlacementHost {
public:
    virtual ~WindowPlacementHost() = default;

    // The visible frame of every screen, the main screen first; empty without screens.
    [[nodiscard]] virtual std::vector<Rect> screenVisibleFrames() const = 0;
    // The application's preference for new drawings (0 "Default" to 6, which reads the stored
    // palette states).
    [[nodiscard]] virtual std::int32_t newDrawings() const { return 0; }
    // The "NewDrawings" entry of the stored palette states "PanelStates.Calvorn"; none without
    // the dictionary or the entry.
    [[nodiscard]] virtual std::optional<QString> storedNewDrawings() const { return std::nullopt; }
    // The stored "NewDrawingsCurrent.Calvorn" window state; none without one.
    [[nodiscard]] virtual std::optional<PlistDictionary> newDrawingsCurrent() const { return std::nullopt; }

    // An open drawing whose window controller has loaded its window, in the application's
    // document order; its window's frame, none when the controller has no window.
    struct OpenDrawingWindow {
        const CLVDocument *document = nullptr;
        std::optional<Rect> windowFrame;
    };
    [[nodiscard]] virtual std::vector<OpenDrawingWindow> openDrawingWindows() const { return {}; }
};

} // namespace velloran
