// What a graphic asks of its document window's controller: the canvas, the handle sizes at the
// current zoom, the palette hold-offs and which bars and drawers are open. The window controller
// implements this.
#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace velloran {

class CLVDocument;
class CLVError;
class CLVGraphic;
class GraphicViewHost;
class GridPairHost;

class DocumentControllerHost {
public:
    virtual ~DocumentControllerHost() = default;

    [[nodiscard]] virtual CLVDocument *document() const = 0;
    [[nodiscard]] virtual GraphicViewHost *graphicView() const = 0;

    // In document points at the current zoom: half a selection handle's width; that plus the
    // room selected bounds leave for handles; the hit-test tolerance.
    [[nodiscard]] virtual double graphicHalfHandleWidth() const { return 4; }
    [[nodiscard]] virtual double graphicHalfHandleBoundsWidth() const { return 5; }
    [[nodiscard]] virtual double graphicHitDistance() const { return 16; }
    // The thinnest line a graphic strokes while it draws on the window's canvas; 0 while it
    // draws anywhere else (printing, export), which draws without a minimum.
    [[nodiscard]] virtual double minLineWidth() const { return 0; }

    // A size or full hold-off of palette resynchronisation is in force.
    [[nodiscard]] virtual bool sizeHoldOffSync() const = 0;
    // An attributes or full hold-off is in force.
    [[nodiscard]] virtual bool attributesHoldOffSync() const = 0;

    [[nodiscard]] virtual bool attributesBarVisible() const = 0;
    [[nodiscard]] virtual bool layersDrawerOpen() const = 0;
    [[nodiscard]] virtual bool graphicDetailsDrawerOpen() const = 0;
    // Refreshes the open details drawer's fields from the selection.
    virtual void syncGDetailsDrawer() = 0;

    // Whether the drawing window is the main window: handles of a window in the background take
    // the theme's inactive colours.
    [[nodiscard]] virtual bool windowIsMain() const { return true; }
    // The window's zoom, in per cent.
    [[nodiscard]] virtual double zoomPercent() const { return 100; }
    // The document's grid pair, which snaps drags; none where nothing snaps.
    [[nodiscard]] virtual GridPairHost *gridPair() const { return nullptr; }
    // Shows an error of an operation on the window (a window-modal alert in the application).
    virtual void presentError(const CLVError &error) { (void)error; }

    // --- document life cycle and layers ---
    // Asked of the window's canvas: end text editing; write the pasteboard items it promised;
    // clear the selection; rebuild the View menu's layer items.
    virtual void killEditing() {}
    virtual void providePasteboardPendingData() {}
    virtual void clearSelection() {}
    virtual void refreshViewMenuAction() {}
    // The zoom menu's layers menu and the layers drawer re-read the document's layers.
    virtual void syncLayersMenu() {}
    virtual void syncLayersDrawer() {}
    // The document rulers are shown; mark them for rebuilding.
    [[nodiscard]] virtual bool isRulerOn() const { return false; }
    virtual void invalidateGraphicRulers() {}
    // While the document closes: shut the drawers down, detach every sub-controller from the
    // document, then hide the tape view and drop its observers.
    virtual void shutDown() {}
    virtual void cleanControllerTriad() {}
    virtual void documentDeallocating() {}

    // --- scales, pages and zoom ---
    // Rebuilds the rulers for a new scale or zoom; the graphic ruler re-reads the graphic's
    // markers; the attributes bar re-reads the selection.
    virtual void refreshRulers() {}
    virtual void updateMarkersForGraphic(CLVGraphic &graphic) { (void)graphic; }
    virtual void syncAttributesBar() {}
    // The window's visible area in its own unzoomed points (the scroll view's clip view);
    // none without a scroll view.
    [[nodiscard]] virtual std::optional<Rect> clipViewBounds() const { return std::nullopt; }
    // The canvas point at the middle of the visible area.
    [[nodiscard]] virtual Point currentScreenCenter() const { return {}; }
    // The zoom palette and the open user tool palettes learn of a new zoom; the scroll view and
    // the zoom menu are marked for redisplay.
    virtual void zoomPercentChanged() {}
    virtual void setScrollViewNeedsDisplay() {}
    virtual void invalidateZoomMenuView() {}
    // Whether the window shows its highlighters.
    [[nodiscard]] virtual bool highlightersOn() const { return false; }
    // Ends any editing of a graphic on the canvas (before a print).
    virtual void endEditing() {}
};

} // namespace velloran
