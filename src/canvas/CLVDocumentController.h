// CLVDocumentController: the controller of one document window, as far as the canvas needs it.
// It owns the window, whose central widget is the canvas, keeps the palette-sync hold-off stack,
// derives the handle sizes and hit distance from the zoom, and scrolls the canvas for drags and
// restores. The window's other parts (attribute bar, drawers, zoom strip, sheets) are built by
// the user-interface layer and handed over as DocumentWindowParts; without them every call to
// them is skipped; so are the rulers' calls, which go to the window's parts.
//
// Ownership: the controller does not own the document. It installs itself as the document's
// controller and the view's. Closing runs as the document drives it: shutDown, then
// cleanControllerTriad (the parts drop their references), then documentDeallocating (the view
// and the document are detached); the destructor runs whatever of that has not run.
#pragma once

#include "canvas/context/CanvasServices.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/context/DocumentWindowParts.h"
#include "canvas/HandleMetrics.h"
#include "canvas/KeyZoomMemory.h"
#include "foundation/HoldOffSync.h"
#include "foundation/LiveObjects.h"
#include "model/document/HighlightWarning.h"
#include "model/document/InsertFileSheet.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>

class QAbstractScrollArea;
class QMainWindow;

namespace velloran {


class CanvasToolPalette;
class CanvasDocumentTablet;
class CLVDocumentView;
class CanvasContext;

class CLVDocumentController : public DocumentControllerHost,
                              public SyncHoldOffRole,
                              public InsertionControllerRole,
                              public InsertFileSheetRole,
                              public HighlightWarningHost,
                              public CanvasWindowControl {
public:
    // The canvas gets the services (none: it refuses what they would take).
    explicit CLVDocumentController(CLVDocument *document, CanvasServices services = {});
    ~CLVDocumentController() override;
    CLVDocumentController(const CLVDocumentController &) = delete;
    CLVDocumentController &operator=(const CLVDocumentController &) = delete;

    // The drawing controller behind a document's controller host (CLVDocument::graphicController);
    // none for none or for a host of another kind. Main thread only.
    [[nodiscard]] static CLVDocumentController *of(const DocumentControllerHost *host);

    [[nodiscard]] CLVDocument *document() const override { return document_; }
    [[nodiscard]] GraphicViewHost *graphicView() const override;
    // The controller is each of its sides itself.
    [[nodiscard]] InsertionControllerRole *asInsertionControllerRole() override { return this; }
    [[nodiscard]] InsertFileSheetRole *asInsertFileSheetRole() override { return this; }
    [[nodiscard]] HighlightWarningHost *asHighlightWarningHost() override { return this; }
    [[nodiscard]] SyncHoldOffRole *asSyncHoldOffRole() override { return this; }
    [[nodiscard]] GraphicCommandRole *graphicCommands() const override;
    [[nodiscard]] CanvasStructureRole *canvasStructure() const override;
    [[nodiscard]] GraphicPlacementRole *graphicPlacement() const override;
    [[nodiscard]] GraphicDuplicationRole *graphicDuplication() const override;
    [[nodiscard]] ContainedTextRole *containedText() const override;
    [[nodiscard]] CLVDocumentView *documentView() const { return view_; }
    // The canvas's context, for callers that need no more of the canvas; none without a view.
    [[nodiscard]] CanvasContext *canvasContext() const;
    // The canvas as a widget (its scroll bars, viewport and frame), for the window's parts that
    // sit around it; none without a view.
    [[nodiscard]] QAbstractScrollArea *canvasWidget() const;
    // The canvas re-reads its size from the document's pages; nothing without a view.
    void updateCanvasSize();
    [[nodiscard]] QMainWindow *window() const { return window_.get(); }
    void shutDown() override;
    // The window's parts drop the controller, document and canvas.
    void cleanControllerTriad() override;
    // Detaches the view and the document; once only.
    void documentDeallocating() override;

    // The window's parts, built by the user-interface layer; owned from then on.
    void setWindowParts(std::unique_ptr<DocumentWindowParts> parts);
    [[nodiscard]] DocumentWindowParts *windowParts() const override { return parts_.get(); }

    // The main-window tracker tells the controller when its window becomes or stops being the
    // main window (palettes taking the keyboard do not count).
    void dcWindowBecameMain();
    void dcWindowResignedMain();
    [[nodiscard]] bool windowIsMain() const override { return windowIsMain_; }

    // Asks, on a sheet of the window, where the layers of an inserted drawing go
    // (CLVDocumentControllerInsertFile.cpp). A window closed under the sheet counts as Cancel.
    void runInsertFileSheet(const InsertFileAlert &alert, std::function<void(int button)> done) override;

    // --- the highlight warning and exports (CLVDocumentControllerExport.cpp) -------------------
    // An informational sheet on the window; a window closed under it counts as Cancel.
    void runHighlightWarningSheet(const HighlightWarningAlert &alert, std::function<void(int)> done) override;
    void clearHighlights() override;
    // The window's export sheet for the type.
    void runExportDocumentWithFileType(FileTypeCode type) override;
    void printDocument(QObject *sender) override;

    // --- hold-off of palette syncs --------------------------------------------------------------
    void pushHoldOffSync(HoldOffLevel level) override { holdOff_.push(level); }
    // Pushes, and registers the matching pop for undo when the document has something to undo.
    void pushWithUndoHoldOffSync(HoldOffLevel level) override;
    void popHoldOffSync() override { holdOff_.pop(); }
    // Pops, and registers for undo a push of level 1 when a hold-off is in force at the pop (0
    // when none is), so that an undone edit replays with its attribute syncs held off.
    void popWithUndoHoldOffSync() override;
    void clearHoldOffSync() { holdOff_.clear(); }
    // A fake clock for tests; the stack starts again from its base entry.
    void setHoldOffClock(HoldOffSync::ClockSource clock) { holdOff_ = HoldOffSync(std::move(clock)); }
    [[nodiscard]] std::size_t holdOffDepth() const { return holdOff_.depth(); }
    [[nodiscard]] bool fullHoldOffSync() const { return holdOff_.fullHoldOffSync(); }
    [[nodiscard]] bool anyHoldOffSync() const { return holdOff_.anyHoldOffSync(); }
    [[nodiscard]] bool attributesHoldOffSync() const override { return holdOff_.attributesHoldOffSync(); }
    [[nodiscard]] bool sizeHoldOffSync() const override { return holdOff_.sizeHoldOffSync(); }
    [[nodiscard]] HoldOffLevel holdOffLevel() const { return holdOff_.level(); }

    // --- zoom and handle sizes ------------------------------------------------------------------
    [[nodiscard]] double zoomPercent() const override;
    // Between 1 and 48000 %; keeps the point at the centre of the view where it was.
    void setZoomPercent(double percent);
    // The document's zoom changed (a zoom command of the document): the view takes the
    // document's zoom and centre.
    void zoomPercentChanged() override;
    [[nodiscard]] std::optional<Rect> clipViewBounds() const override;
    // The document's grid pair as the snapping engine its graphics' drags ask; none when the pair
    // does not snap.
    [[nodiscard]] GridPairHost *gridPair() const override;
    // A window-modal alert on the drawing's window: the error's description, its reason and
    // its suggestion. Nothing without a window.
    void presentError(const CLVError &error) override;
    void warnSomeFontsNotFound(const QStringList &fontNames) override
    {
        if (parts_)
            parts_->warnSomeFontsNotFound(fontNames);
    }
    [[nodiscard]] double graphicHalfHandleWidth() const override { return handles_.graphicHalfHandleWidth(); }
    [[nodiscard]] double graphicHalfHandleBoundsWidth() const override { return handles_.graphicHalfHandleBoundsWidth(); }
    [[nodiscard]] double graphicHitDistance() const override { return handles_.graphicHitDistance(); }
    // The interface theme's size factor (1 until the themes subsystem sets one).
    void setThemeSizeFactor(double factor);
    // The thinnest line at the current zoom, answered only while the canvas paints (the paint
    // pass brackets its drawing with setDrawingOnScreen); 0 otherwise.
    [[nodiscard]] double minLineWidth() const override { return drawingOnScreen_ ? minLineWidth_ : 0; }
    [[nodiscard]] double screenMinLineWidth() const { return minLineWidth_; }
    void setDrawingOnScreen(bool flag) { drawingOnScreen_ = flag; }

    // --- zoom keys (CLVDocumentControllerKeyZoom.cpp) ------------------------------------------
    // 1.5 and 0.75 times the current zoom, about the document point under the mouse.
    void iKeyZoomIn() override;
    void oKeyZoomOut() override;
    void keyZoomPct(double percent);
    // The zoom, centred on a document point, as one undoable step named "Zoom" once the document
    // has something to undo.
    void setZoomPercentWithCenter(double percent, Point center, bool withUndo) override;

    // --- scrolling ------------------------------------------------------------------------------
    [[nodiscard]] Point currentScreenCenter() const override;
    // Scrolls the canvas by a fraction of the visible area towards the edge an autoscroll code
    // names (3 to 14); other codes only re-clamp.
    void scrollDragForWindowPosition(int edgeCode, double moveFraction) override;
    void restoreClipViewBounds(const Rect &rect);
    // Centres the view on a document point, as far as the canvas allows.
    void centerOnPoint(Point center) override;

    // --- neighbours -----------------------------------------------------------------------------
    [[nodiscard]] CanvasToolPalette *toolPalette() const override { return toolPalette_; }
    void setToolPalette(CanvasToolPalette *palette) { toolPalette_ = palette; }
    [[nodiscard]] bool attributesBarVisible() const override { return parts_ && parts_->attributesBarVisible(); }
    void syncAttributesBar() override
    {
        if (parts_)
            parts_->syncAttributesBar();
    }
    void redisplayAttributeView()
    {
        if (parts_)
            parts_->redisplayAttributeView();
    }
    [[nodiscard]] bool layersDrawerOpen() const override { return parts_ && parts_->layersDrawerOpen(); }
    [[nodiscard]] bool graphicDetailsDrawerOpen() const override { return parts_ && parts_->graphicDetailsDrawerOpen(); }
    // The details drawer shows highlighters while it is open.
    [[nodiscard]] bool highlightersOn() const override { return graphicDetailsDrawerOpen(); }
    void syncGDetailsDrawer() override;
    [[nodiscard]] std::int32_t inspectingTxtBubbleIndex() const override
    {
        return parts_ ? parts_->inspectingTxtBubbleIndex() : 0;
    }
    void setInspectingTxtBubbleIndex(std::int32_t index) override
    {
        if (parts_)
            parts_->setInspectingTxtBubbleIndex(index);
    }
    void syncLayersDrawer() override;
    void syncLayersMenu() override;
    void invalidateZoomMenuView() override;
    void clearSelection() override;
    [[nodiscard]] std::vector<CLVGraphic *> orderedSelectedGraphics() const override;
    void selectGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) override;
    void killEditing() override;
    void providePasteboardPendingData() override;
    void refreshViewMenuAction() override;
    void documentDidRevert() override;
    [[nodiscard]] bool isRulerOn() const override { return parts_ && parts_->isRulerOn(); }
    void invalidateGraphicRulers() override
    {
        if (parts_)
            parts_->invalidateGraphicRulers();
    }
    void refreshRulers() override
    {
        if (parts_)
            parts_->refreshRulers();
    }
    void updateMarkersForGraphic(CLVGraphic &graphic) override
    {
        if (parts_)
            parts_->updateMarkersForGraphic(graphic);
    }
    void queueRefreshLayersDrawer() override
    {
        if (parts_)
            parts_->refreshLayersDrawer();
    }
    void requestGInspectHighlightWithLayerIndex(Index index) override
    {
        if (parts_)
            parts_->requestGInspectHighlightWithLayerIndex(index);
    }
    void clearGInspectHighlight() override
    {
        if (parts_)
            parts_->clearGInspectHighlight();
    }
    [[nodiscard]] std::int32_t layersDrawerState() const override { return parts_ && parts_->layersDrawerOpen() ? 2 : 0; }
    // A guide line that turned guide snapping and the guides layer on shows in the grid palette.
    void queueSyncGridPalette() override;

private:
    void applyScrollOrigin(Point origin);
    void recomputeHandles();

    // Entered first in the constructor and taken out last in the destructor's body, so that
    // of() answers while the window and view are made and unmade.
    std::optional<LiveObjects<CLVDocumentController, DocumentControllerHost>::Entry> live_;
    CLVDocument *document_;
    std::unique_ptr<QMainWindow> window_;
    CLVDocumentView *view_ = nullptr;
    HoldOffSync holdOff_;
    HandleMetrics handles_;
    double themeSizeFactor_ = 1;
    double minLineWidth_ = 0.3;
    bool drawingOnScreen_ = false;
    KeyZoomMemory keyZoomMemory_;
    CanvasToolPalette *toolPalette_ = nullptr;
    std::unique_ptr<DocumentWindowParts> parts_;
    // The drawing's tablet handed to the canvas; none without a document.
    std::unique_ptr<CanvasDocumentTablet> tablet_;
    // A window alone counts as main (the converter's, a test's); the main-window tracker
    // corrects it as soon as drawing windows take turns.
    bool windowIsMain_ = true;
    bool triadCleaned_ = false;
    bool deallocated_ = false;

    // --- coalesced details drawer resynchronisation ---
public:
    void requestGDetailsDrawerSync() override
    {
        if (parts_)
            parts_->requestGDetailsDrawerSync();
    }
};

} // namespace velloran
