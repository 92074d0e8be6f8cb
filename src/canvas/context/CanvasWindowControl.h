// What tools and keys ask of the canvas's window beyond the drawing: the Tools palette, the zoom
// keys, zooming about a point, scrolling during a drag and centring. Implemented by the window's
// controller (CLVDocumentController, src/canvas/CLVDocumentController.h); the context hands it
// out as windowControl(), none while the canvas shows no drawing.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CanvasToolPalette;
class DocumentWindowParts;

class CanvasWindowControl {
public:
    virtual ~CanvasWindowControl() = default;

    // The Tools palette the window's tools are chosen in; none without one.
    [[nodiscard]] virtual CanvasToolPalette *toolPalette() const = 0;
    // The window's attribute bar, drawers, rulers and zoom strip; none before the window has them.
    [[nodiscard]] virtual DocumentWindowParts *windowParts() const = 0;
    // 1.5 and 0.75 times the current zoom, about the document point under the mouse.
    virtual void iKeyZoomIn() = 0;
    virtual void oKeyZoomOut() = 0;
    // The zoom, centred on a document point, as one undoable step named "Zoom" once the document
    // has something to undo.
    virtual void setZoomPercentWithCenter(double percent, Point center, bool withUndo) = 0;
    // The document point at the centre of what the window shows.
    [[nodiscard]] virtual Point currentScreenCenter() const = 0;
    // Scrolls the canvas by a fraction of the visible area towards the edge an autoscroll code
    // names (3 to 14); other codes only re-clamp.
    virtual void scrollDragForWindowPosition(int edgeCode, double moveFraction) = 0;
    // Centres the view on a document point, as far as the canvas allows.
    virtual void centerOnPoint(Point center) = 0;
};

} // namespace velloran
