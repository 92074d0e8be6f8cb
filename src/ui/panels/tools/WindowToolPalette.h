// What a drawing window asks of the tool palettes when the chosen tool changes or the window
// becomes main, beyond what the canvas asks (CanvasToolPalette, CanvasActionToolRole): the tool
// number that the arrow and tape checks answer, going back to the arrow, the user tool palettes'
// enabling for a window, and the selection tools' cursor. The tool palettes implement it and post
// kSelectedToolDidChangeNotification with themselves as object when the chosen tool changes; the
// application hands the shared palette to each window (CLVDocumentWindow::setToolPalette).
#pragma once

#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasToolPalette.h"

#include <QCursor>

#include <optional>

namespace velloran {

class CLVDocument;
struct CLVCursorSettings;
class CLVDocumentController;
class QuickKeyToolPanel;

class WindowToolPalette : public CanvasToolPalette, public CanvasActionToolRole {
public:
    // The user tools' answer when they have a tool chosen, else toolPalletTool().
    [[nodiscard]] virtual int checkForArrowAndTape() const = 0;
    // The arrow tool becomes the chosen tool.
    virtual void setToolPaletteToolToArrowSelectTool() = 0;
    // Every open user tools palette refreshes its tools' enabling for the window.
    virtual void loadEnablesOfUserToolsPanels(CLVDocumentController &controller) = 0;
    // The cursor of the selection tools palette over the drawing; none shows the canvas's own.
    [[nodiscard]] virtual std::optional<QCursor> selectionToolCursorForDocument(const CLVDocument &document, const CLVCursorSettings &cursorSettings) const = 0;
    // The palette as the canvas's quick keys use it; none leaves the quick keys without tools.
    [[nodiscard]] virtual QuickKeyToolPanel *quickKeyToolPanel() { return nullptr; }
};

} // namespace velloran
