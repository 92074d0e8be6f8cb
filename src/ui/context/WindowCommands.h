// The commands of a drawing window's canvas by name, as the bars, drawers and palettes send and
// validate them: the window's canvas commands implement it (ui/window/CanvasCommands.h). Reached
// through WindowContext::commands(). Main thread only.
#pragma once

#include <QString>

class QAction;

namespace velloran {

class ActionResponder;
class CanvasCommandSettings;
class CanvasSnapMemory;

class WindowCommands {
public:
    virtual ~WindowCommands() = default;

    // Sends the action to the canvas as its menu item would.
    virtual void sendCanvasCommand(const QString &action) = 0;
    // Whether the canvas would run the action now.
    [[nodiscard]] virtual bool commandEnabled(const QString &action) = 0;
    // The validation of a menu item of the action and tag, which may set the item's title and
    // check mark; the item may be none.
    [[nodiscard]] virtual bool validateItem(const QString &action, int tag, QAction *item = nullptr) = 0;
    // The same commands as a responder, for a bar's own menu items.
    [[nodiscard]] virtual ActionResponder &responder() = 0;
    // The settings the commands read (distribute along, copy and paste).
    [[nodiscard]] virtual const CanvasCommandSettings &settings() const = 0;
    // Where the snap switches the user turns are remembered.
    [[nodiscard]] virtual CanvasSnapMemory &snapMemory() = 0;
};

} // namespace velloran
