// The application-wide settings that the canvas's commands read: the order and orientation of
// Distribute Along, the copy-and-paste preferences. Implemented by the drawing window's command table (src/ui/window/
// CanvasCommands), which asks the application's services (src/app/AppCanvasServices); tests'
// doubles. A canvas without one uses the factory settings.
#pragma once

namespace velloran {

class CanvasClipboardServices;
class CLVCopyPastePref;

class CanvasCommandSettings {
public:
    virtual ~CanvasCommandSettings() = default;
    // Codes 2478-2482: nearest, left to right, right to left, top down, bottom up.
    [[nodiscard]] virtual int distributeAlongOrder() const = 0;
    // Codes 2378-2382: off, parallel, anti-parallel, perpendicular CCW, perpendicular CW.
    [[nodiscard]] virtual int distributeAlongOrient() const = 0;
    // None: the factory preferences.
    [[nodiscard]] virtual const CLVCopyPastePref *copyPastePreferences() const { return nullptr; }
    // The drawing pasteboard, the text-table separator and the text-form palettes; none: the
    // commands that need them do nothing (CanvasClipboardServices.h).
    [[nodiscard]] virtual CanvasClipboardServices *clipboardServices() const { return nullptr; }
};

} // namespace velloran
