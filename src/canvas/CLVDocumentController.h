// CLVDocumentController: the controller of one document window, as far as the canvas needs it.
// It owns the window, whose central widget is the canvas, keeps the palette-sync hold-off stack,
// derives the handle sizes and hit distance from the zoom, and scrolls the canvas for drags and
// restores. The rulers, attribute bar, drawers and tape view join it with their own subsystems;
// until then every call to them is skipped.
//
// Ownership: the controller does not own the document. It installs itself as the document's
// controller and the view's, and takes both back again in cleanControllerTriad(), which runs at
// the latest in its destructor.
#pragma once

#include "canvas/HandleMetrics.h"
#include "canvas/KeyZoomMemory.h"
#include "foundation/HoldOffSync.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "platform/Geometry.h"

#include <memory>

class QMainWindow;

namespace velloran {

class CanvasToolPalette;
class CLVDocumentView;

class CLVDocumentController : public DocumentControllerHost, public SyncHoldOffRole, public InsertionControllerRole {
public:
    explicit CLVDocumentController(CLVDocument *document);
    ~CLVDocumentController() override;
    CLVDocumentController(const CLVDocumentController &) = delete;
    CLVDocumentController &operator=(const CLVDocumentController &) = delete;

    [[nodiscard]] CLVDocument *document() const override { return document_; }
    [[nodiscard]] GraphicViewHost *graphicView() const override;
    [[nodiscard]] CLVDocumentView *documentView() const { return view_; }
    [[nodiscard]] QMainWindow *window() const { return window_.get(); }
    // Takes the window's parts down and detaches the view and the document; once only.
    void cleanControllerTriad() override;

    // --- hold-off of palette syncs --------------------------------------------------------------
    void pushHoldOffSync(HoldOffLevel level) { holdOff_.push(level); }
    // Pushes, and registers the matching pop for undo when the document has been edited.
    void pushWithUndoHoldOffSync(HoldOffLevel level) override;
    void popHoldOffSync() { holdOff_.pop(); }
    void popWithUndoHoldOffSync() override;
    void clearHoldOffSync() { holdOff_ = HoldOffSync(); }
    [[nodiscard]] bool anyHoldOffSync() const { return holdOff_.anyHoldOffSync(); }
    [[nodiscard]] bool attributesHoldOffSync() const override { return holdOff_.attributesHoldOffSync(); }
    [[nodiscard]] bool sizeHoldOffSync() const override { return holdOff_.sizeHoldOffSync(); }
    [[nodiscard]] HoldOffLevel holdOffLevel() const { return holdOff_.level(); }

    // --- zoom and handle sizes ------------------------------------------------------------------
    [[nodiscard]] double zoomPercent() const override;
    // Between 1 and 48000 %; keeps the point at the centre of the view where it was.
    void setZoomPercent(double percent);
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
    void iKeyZoomIn();
    void oKeyZoomOut();
    void keyZoomPct(double percent);
    // The zoom, centred on a document point, as one undoable step named "Zoom" once the document
    // has something to undo.
    void setZoomPercentWithCenter(double percent, Point center, bool withUndo);

    // --- scrolling ------------------------------------------------------------------------------
    [[nodiscard]] Point currentScreenCenter() const;
    // Scrolls the canvas by a fraction of the visible area towards the edge an autoscroll code
    // names (3 to 14); other codes only re-clamp.
    void scrollDragForWindowPosition(int edgeCode, double moveFraction);
    void restoreClipViewBounds(const Rect &rect);
    // Centres the view on a document point, as far as the canvas allows.
    void centerOnPoint(Point center);

    // --- neighbours -----------------------------------------------------------------------------
    [[nodiscard]] CanvasToolPalette *toolPalette() const { return toolPalette_; }
    void setToolPalette(CanvasToolPalette *palette) { toolPalette_ = palette; }
    [[nodiscard]] bool attributesBarVisible() const override { return false; }
    [[nodiscard]] bool layersDrawerOpen() const override { return false; }
    [[nodiscard]] bool graphicDetailsDrawerOpen() const override { return false; }
    void syncGDetailsDrawer() override {}
    void clearSelection() override;
    void killEditing() override;
    void refreshViewMenuAction() override;
    void queueRefreshLayersDrawer() override {}
    void queueSyncGridPalette() override {}
    void queueSyncArrangePalette() override {}

private:
    void applyScrollOrigin(Point origin);
    void recomputeHandles();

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
};

} // namespace velloran
