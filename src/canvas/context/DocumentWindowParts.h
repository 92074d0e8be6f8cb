// The parts of a drawing window around its canvas: the attribute bar, the layers and details
// drawers, the zoom strip, the window delegate and the sheets and sub-controllers that live as
// long as the window. The user-interface layer builds them (the window's description, in code)
// and hands them to the window's controller, which owns them and asks them through this
// interface; a controller without parts (the converter, the canvas tests) skips every call.
#pragma once

#include "model/archive/FileTypes.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVGraphic;
class DrawingSettingsWindow;
class HorizontalRulerHeightRole;

class DocumentWindowParts {
public:
    virtual ~DocumentWindowParts() = default;

    [[nodiscard]] virtual bool attributesBarVisible() const = 0;
    // The attribute bar reads the selection again; its view draws itself anew.
    virtual void syncAttributesBar() {}
    virtual void redisplayAttributeView() {}
    [[nodiscard]] virtual bool layersDrawerOpen() const = 0;
    [[nodiscard]] virtual bool graphicDetailsDrawerOpen() const = 0;
    virtual void syncGDetailsDrawer() = 0;
    // The details drawer's text bubble value field (9924 "Bend" to 9930 "Corner"); 0 for a window
    // without the drawer.
    [[nodiscard]] virtual std::int32_t inspectingTxtBubbleIndex() const { return 0; }
    virtual void setInspectingTxtBubbleIndex(std::int32_t index) { (void)index; }
    virtual void syncLayersDrawer() = 0;
    virtual void syncLayersMenu() = 0;
    virtual void invalidateZoomMenuView() = 0;
    // The window's zoom changed: the zoom pop-up and the zoom palette show it.
    virtual void zoomChanged() = 0;
    // Lays the window out again, keeping the point at the centre of the view in place.
    virtual void setViews() = 0;

    // The window's rulers: whether they show; marked for redraw; rebuilt for a new scale or
    // zoom; a changed graphic's markers moved. A window without rulers answers no and skips.
    [[nodiscard]] virtual bool isRulerOn() const { return false; }
    virtual void invalidateGraphicRulers() {}
    virtual void refreshRulers() {}
    virtual void updateMarkersForGraphic(CLVGraphic &graphic) { (void)graphic; }
    // The document read its file again: the rulers take the style it now keeps.
    virtual void documentDidRevert() {}
    // The step between the ruler ticks a dragged guide line lands on: the distance between the
    // first two ruler labels, or with minorTicks that times the tick pattern's minor fraction.
    // 0 from a window without rulers, which a guide line takes as no snapping.
    [[nodiscard]] virtual double rulerTickSpacing(bool minorTicks) const
    {
        (void)minorTicks;
        return 0;
    }

    // Opens the window's export sheet for the type; a window without one exports nothing.
    virtual void runExportDocumentWithFileType(FileTypeCode type) { (void)type; }
    // The window as its drawing settings are pasted into it, and as its horizontal ruler's own
    // height is asked for; none from a window without them.
    [[nodiscard]] virtual DrawingSettingsWindow *drawingSettingsWindow() { return nullptr; }
    [[nodiscard]] virtual const HorizontalRulerHeightRole *horizontalRulerHeightRole() const { return nullptr; }

    // The window became or stopped being the main window (the controller has set its flag and
    // cleared the hold-offs already).
    virtual void windowBecameMain() = 0;
    virtual void windowResignedMain() = 0;

    // Closing, in the order the document drives: the drawers take their views out; every
    // sub-controller drops the window's controller, document and canvas; observers go and the
    // tape view is hidden.
    virtual void shutDown() = 0;
    virtual void cleanControllerTriad() = 0;
    virtual void documentDeallocating() = 0;

    // --- the layers drawer ---
    // A later refresh of the table and its controls (graphics moved between layers, a layer
    // renamed, the View menu refreshed).
    virtual void refreshLayersDrawer() {}
    // The graphic inspector's highlight of a layer's row, while the drawer is open.
    virtual void requestGInspectHighlightWithLayerIndex(Index row) { (void)row; }
    virtual void clearGInspectHighlight() {}
    // --- fonts of converted PDF pages ---
    // The alert after a PDF ungroup missed fonts.
    virtual void warnSomeFontsNotFound(const QStringList &fontNames) { (void)fontNames; }

    // --- the layer clipboard ---
    // Where layers pasted or dropped on the canvas go: the index of the first layer selected in
    // the layers table (they go above it); none when the table selects none.
    [[nodiscard]] virtual std::optional<Index> layersPasteIndex() const { return std::nullopt; }
    // Registers, as the undo of a change to the layers' states, the layers drawer's step that
    // re-applies the record taken before it (and redoes to the one after it). False without a
    // layers drawer: the caller registers its own.
    virtual bool registerLayerStatesUndo(const PlistArray &before, const PlistArray &after)
    {
        (void)before;
        (void)after;
        return false;
    }

    // --- coalesced details drawer resynchronisation ---
    // One resynchronisation of the details drawer after the change in progress; at once for a
    // window that does not defer. The drawing window (CLVDocumentWindow) asks its drawer
    // (CLVGDetailsDrawer::requestGDetailsDrawerSync).
    virtual void requestGDetailsDrawerSync() { syncGDetailsDrawer(); }
};

} // namespace velloran
