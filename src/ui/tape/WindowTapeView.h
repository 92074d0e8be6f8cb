// The window's tape view as the window drives it: the overlay over the canvas in which the
// measuring tape draws. The window shows it over the canvas's viewport when the tape tool comes
// on (CLVDocumentWindow::showTapeView), has it follow the selection and the graphics while it is
// shown, and clears and hides it again. The grids and measuring subsystem implements it; until
// then a window has none and the tape steps are skipped.
#pragma once

#include "canvas/cursors/CanvasTapeView.h"
#include "ui/context/ControllerTriadMember.h"

class QWidget;

namespace velloran {

class WindowTapeView : public CanvasTapeView, public ControllerTriadMember {
public:
    // The widget the tape view draws in; the window reparents and places it.
    [[nodiscard]] virtual QWidget *widget() = 0;
    virtual void setTapeViewOnScreen(bool flag) = 0;
    // Redraws the whole tape view.
    virtual void invalidateTapeView() = 0;
    // Reads the tape again from the drawing and the canvas.
    virtual void syncTapeView() = 0;
    // Forgets what it shows.
    virtual void clearTapeView() = 0;
    // The canvas's selection changed; a graphic changed.
    virtual void selectionChanged() = 0;
    virtual void graphicChanged() = 0;
};

} // namespace velloran
