// What the application delegate asks of the windows above it. src/ui/ implements these and
// hands them to the delegate; a delegate without them (the command line, the tests) does
// nothing where they would act.
#pragma once

#include <QString>
#include <QStringList>

namespace velloran {

class CLVDocument;
class CLVPanelStates;

// The clipboard and the drawing windows, for New from Clipboard.
class AppClipboardHost {
public:
    // The canvas's own pasteboard types, as MIME format names: the layer type, the copy type
    // and the JSON copy type, in this order.
    [[nodiscard]] virtual QStringList canvasPasteboardTypes() const = 0;
    // The Bezier-path drag type.
    [[nodiscard]] virtual QString bezierPathDragType() const = 0;
    // The paste types of the copy-and-paste preferences, in their order.
    [[nodiscard]] virtual QStringList preferencePasteTypes() const = 0;
    // The application's own text types beyond rich text.
    [[nodiscard]] virtual QStringList applicationTextTypes() const = 0;
    // The MIME format names the general clipboard offers now.
    [[nodiscard]] virtual QStringList clipboardOfferedTypes() const = 0;
    // Opens a new untitled drawing, pastes the clipboard into its canvas and sizes the window
    // to the content.
    virtual void newDrawingFromClipboard() = 0;

protected:
    ~AppClipboardHost() = default;
};

// The shared undo panel and the about window.
class AppWindowsHost {
public:
    [[nodiscard]] virtual bool undoPanelVisible() const = 0;
    virtual void showUndoPanel() = 0;
    virtual void closeUndoPanel() = 0;
    [[nodiscard]] virtual bool aboutWindowVisible() const = 0;
    // Reloads the about window's information (the launch and creation counts among it).
    virtual void loadAboutInfo() = 0;

protected:
    ~AppWindowsHost() = default;
};

// The palettes' windows, for the palette states the delegate records and restores. src/ui
// implements it (PaletteStatesHost.h); without it a recording keeps the stored window states as
// they are and the launch restore moves no palette.
class AppPaletteStatesHost {
public:
    // Fills the record from the live palettes and their front-to-back order.
    virtual void grabPanelStates(CLVPanelStates &states) = 0;
    // The launch restore: applies the record to the palettes and stacks them in its order.
    virtual void setPanelStates(const CLVPanelStates &states) = 0;
    // A closing drawing: every parameter palette inspecting it lets it go.
    virtual void detachPanelsFromDocument(const CLVDocument *document) = 0;

protected:
    ~AppPaletteStatesHost() = default;
};

} // namespace velloran
