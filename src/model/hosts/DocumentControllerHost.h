// What a graphic asks of its document window's controller: the canvas, the handle sizes at the
// current zoom, the palette hold-offs and which bars and drawers are open. The window controller
// implements this.
#pragma once

#include "foundation/PlatformUtilities.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CanvasStructureRole;
class CLVDocument;
class CLVError;
class CLVGraphic;
class ContainedTextRole;
class GraphicCommandRole;
class GraphicDuplicationRole;
class GraphicPlacementRole;
class GraphicViewHost;
class GridPairHost;
class HighlightWarningHost;
class InsertFileSheetRole;
class InsertionControllerRole;
class SyncHoldOffRole;

class DocumentControllerHost {
public:
    virtual ~DocumentControllerHost() = default;

    [[nodiscard]] virtual CLVDocument *document() const = 0;
    [[nodiscard]] virtual GraphicViewHost *graphicView() const = 0;
    // The canvas's commands as the automation interface and the library change a drawing
    // through them: selection and step commands, arranging and grouping, placing, duplicating,
    // contained text. None where the window has no canvas that takes them.
    [[nodiscard]] virtual GraphicCommandRole *graphicCommands() const { return nullptr; }
    [[nodiscard]] virtual CanvasStructureRole *canvasStructure() const { return nullptr; }
    [[nodiscard]] virtual GraphicPlacementRole *graphicPlacement() const { return nullptr; }
    [[nodiscard]] virtual GraphicDuplicationRole *graphicDuplication() const { return nullptr; }
    [[nodiscard]] virtual ContainedTextRole *containedText() const { return nullptr; }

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
    // The details drawer's text bubble value field (9924 "Bend" to 9930 "Corner"), which a tip
    // drag switches to the value it edits; 0 and no effect until the drawer shows that field.
    [[nodiscard]] virtual std::int32_t inspectingTxtBubbleIndex() const { return 0; }
    virtual void setInspectingTxtBubbleIndex(std::int32_t index) { (void)index; }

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
    // Adds the graphics to the canvas's selection; nothing without a canvas.
    virtual void selectGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) { (void)graphics; }
    virtual void refreshViewMenuAction() {}
    // The document read its file again: the window re-reads the settings it keeps in the
    // document (the rulers' style) and lets go of graphics that are gone.
    virtual void documentDidRevert() {}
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

    // --- window state ---
    // Whether the controller has loaded its window; the frame questions below are asked only
    // then. Frames are in the stored form, y upwards from the bottom of the main screen.
    [[nodiscard]] virtual bool hasWindow() const { return false; }
    // The window's saved-frame text ("x y w h" of the window, then of its screen's visible frame).
    [[nodiscard]] virtual QString windowSavedFrameText() const { return {}; }
    // The window's frame as rectangle text (the empty rectangle's text without a window).
    [[nodiscard]] virtual QString windowFrameText() const { return {}; }
    // Moves the window without redisplay.
    virtual void setWindowFrame(const Rect &frame) { (void)frame; }
    // The controller shows a document in its canvas (its centre and zoom mean something).
    [[nodiscard]] virtual bool showsDocument() const { return false; }
    // The drawers' edges (0 left, 2 right).
    [[nodiscard]] virtual std::int64_t layersDrawerEdge() const { return 0; }
    [[nodiscard]] virtual std::int64_t graphicDetailsDrawerEdge() const { return 0; }
    // The canvas takes the document's zoom and centre.
    virtual void setDocumentViewZoom() {}
    virtual void setDocumentViewCenter() {}
    // Bars: the attributes bar follows the page tiling's flag; the toolbar and the rulers.
    virtual void setAttributesBarOn() {}
    virtual void setRulerOn() {}
    [[nodiscard]] virtual bool toolbarVisible() const { return false; }
    virtual void setToolbarVisible(bool visible) { (void)visible; }
    // The details drawer re-reads the group edit mode.
    virtual void syncGroupEditInDetailsDrawer() {}
    // After a duplicate: the new window takes the layout of the configuration.
    virtual void restoreAfterDuplicateWithConfigDictionary(const PlistDictionary &configuration)
    {
        (void)configuration;
    }
    // The canvas: the graphic being created, the graphic whose text is being edited, and the
    // ordered selection; none, none and empty without a canvas.
    [[nodiscard]] virtual CLVGraphic *creatingGraphic() const { return nullptr; }
    [[nodiscard]] virtual CLVGraphic *editingGraphic() const { return nullptr; }
    [[nodiscard]] virtual std::vector<CLVGraphic *> orderedSelectedGraphics() const { return {}; }
    // The edit text view's selected range (location kNotFound when none) and its typing
    // attributes (none when it has none).
    [[nodiscard]] virtual TextRange editTextSelectedRange() const { return {kNotFound, 0}; }
    [[nodiscard]] virtual std::optional<PlistDictionary> editTextTypingAttributes() const { return std::nullopt; }
    // The graphic inspector highlight on the canvas (with the graphic when the canvas must draw
    // it itself) and in the layers drawer; the layers drawer's state (2 shown).
    virtual void doGInspectHighlightWithRect(const Rect &rect, CLVGraphic *graphic)
    {
        (void)rect;
        (void)graphic;
    }
    virtual void clearGInspectHighlight() {}
    [[nodiscard]] virtual std::int32_t layersDrawerState() const { return 0; }
    virtual void requestGInspectHighlightWithLayerIndex(Index index) { (void)index; }
    // Shows "Invalid Layer Name" with the informative text, window-modal.
    virtual void informInvalidLayerName(const QString &informativeText) { (void)informativeText; }

    // The sides of the controller that only a window's controller has: each is the controller
    // itself as that side, none for a controller without it.
    [[nodiscard]] virtual InsertionControllerRole *asInsertionControllerRole() { return nullptr; }
    [[nodiscard]] virtual InsertFileSheetRole *asInsertFileSheetRole() { return nullptr; }
    [[nodiscard]] virtual HighlightWarningHost *asHighlightWarningHost() { return nullptr; }
    [[nodiscard]] virtual SyncHoldOffRole *asSyncHoldOffRole() { return nullptr; }

    // --- fonts of converted PDF pages ---
    // Shows "Missing Font(s)" on the window for the fonts an Ungroup PDF conversion did not find
    // (the window's alert); nothing for a controller without a window.
    virtual void warnSomeFontsNotFound(const QStringList &fontNames) { (void)fontNames; }

    // --- coalesced details drawer resynchronisation ---
    // Asks for one resynchronisation of the details drawer after the change in progress, however
    // many graphics it changes; without a drawer that defers, a resynchronisation at once. The
    // window's controller (CLVDocumentController) hands it to its window's drawer.
    virtual void requestGDetailsDrawerSync() { syncGDetailsDrawer(); }
};

} // namespace velloran
