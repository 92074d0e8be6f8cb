// What a tool, a session or a command of the canvas works with, in place of the whole canvas
// view: the drawing and its window controller, conversions between the window and the document,
// the selection, repaint requests, and the canvas's resources (cursors, the knob size, snapping,
// the overlays drawn over the graphics, the widget that delivers the mouse). Code written against
// the context needs nothing else of the view; the view makes one context for itself and hands it
// to its tools, sessions and commands (canvasContextOf gives it from a view).
//
// An interface, so that this room depends on nothing of the canvas: implemented by
// CanvasViewContext (src/canvas/CanvasViewContext.h) over the canvas view and its collaborators
// (selection, drawing, tracking, menus).
#pragma once

#include "canvas/context/DocViewFlags.h"
#include "model/hosts/CursorKind.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QMimeData;
class QObject;
class QWidget;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CLVDocumentView;
class CLVGraphic;
class CLVSnap;
class CanvasClipboardState;
class CanvasCommandServices;
class CanvasCursorTracking;
class CanvasDragHost;
struct CanvasEvent;
class CanvasGeometry;
class CanvasMenuState;
class CanvasOnScreenLists;
struct CanvasOverlays;
class CanvasRepeatHost;
class CanvasSelection;
struct CanvasServices;
class CanvasSessionHost;
class CanvasSnaps;
class CanvasTextEditing;
class CanvasViewCursor;
class CanvasViewDrawing;
class CanvasWindowControl;
struct EditTextMenuItem;
class GraphicViewHost;
class SyncHoldOffRole;
class UndoManager;

class CanvasContext {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    CanvasContext() = default;
    virtual ~CanvasContext() = default;
    CanvasContext(const CanvasContext &) = delete;
    CanvasContext &operator=(const CanvasContext &) = delete;

    // --- owners: none while the view shows no drawing ------------------------------------------
    [[nodiscard]] virtual CLVDocument *document() const = 0;
    [[nodiscard]] virtual CLVDocumentController *controller() const = 0;
    // The drawing's undo manager; none without a drawing.
    [[nodiscard]] virtual UndoManager *undoManager() const = 0;

    // --- conversions ------------------------------------------------------------------------------
    [[nodiscard]] virtual Point documentPointFromWindow(Point windowPoint) const = 0;
    // The event's point in the document, after scrolling the view when the pointer is near or
    // past its edge during a drag (a release never scrolls).
    [[nodiscard]] virtual Point trackedPointFromEvent(const CanvasEvent &event) = 0;
    [[nodiscard]] virtual double zoomPercent() const = 0;
    // Document points per screen point: what an overlay multiplies screen sizes by.
    [[nodiscard]] virtual double documentPointsPerScreenPoint() const = 0;
    // The part of the document the view shows.
    [[nodiscard]] virtual Rect visibleDocumentRect() const = 0;

    // --- selection ------------------------------------------------------------------------------
    // The selection, its nodes and the in-place edit; the methods below answer from it.
    [[nodiscard]] virtual CanvasSelection &selection() = 0;
    [[nodiscard]] virtual const CanvasSelection &selection() const = 0;
    [[nodiscard]] virtual std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const = 0;
    // The selection in the order it was made.
    [[nodiscard]] virtual const GraphicList &orderedSelectedGraphics() const = 0;
    virtual void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic) = 0;
    virtual void selectGraphics(const GraphicList &graphics) = 0;
    virtual void deselectGraphics(const GraphicList &graphics) = 0;
    virtual void clearSelection() = 0;
    // Ends in-place text editing; an edited text left empty goes away.
    virtual void endEditing() = 0;
    // The graphic a style command or an inspector looks at first: the one being created, else the
    // first selected; none.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> focusGraphic() const = 0;

    // --- repaint --------------------------------------------------------------------------------
    virtual void setNeedsDisplayInRect(const Rect &rect) = 0;
    virtual void setNeedsDisplay() = 0;
    virtual void invalidateGraphic(CLVGraphic &graphic) = 0;
    // A drag of the selection moves the graphic by the vector next (none: the step's move is
    // done), so that the canvas may show its picture moved instead of drawing it again; at the
    // drag's end the moved graphics are drawn again as they are.
    virtual void graphicTranslating(const CLVGraphic *graphic, Point vector) = 0;
    // A drag of the selection is about to move the graphic alone and live: the canvas may make
    // ready what its steps show before the first of them.
    virtual void graphicDragStarting(const CLVGraphic &graphic) = 0;
    virtual void dragTranslationsEnded(const GraphicList &graphics) = 0;

    // --- resources ------------------------------------------------------------------------------
    virtual void setDocumentCursor(CursorKind kind) = 0;
    // The cursor crosses and the cursor tape follow the point.
    virtual void followPointWithCursor(Point point) = 0;
    // The extended cursors, the tape and the guide watch.
    [[nodiscard]] virtual CanvasCursorTracking &cursorTracking() = 0;
    // Half a selection knob's width, in document points, at the current zoom.
    [[nodiscard]] virtual double halfKnobWidth() const = 0;
    // What the grids and guides make of a point for the graphic; the point itself when nothing
    // snaps.
    [[nodiscard]] virtual Point snappedPoint(Point point, CLVGraphic &graphic) = 0;
    [[nodiscard]] virtual CanvasOverlays &overlays() = 0;
    // The widget whose events the canvas reads (its viewport): sessions switch its mouse
    // tracking on while they run.
    [[nodiscard]] virtual QWidget *eventWidget() const = 0;
    // Where commands offer themselves to the Edit menu's Repeat; none without a window.
    [[nodiscard]] virtual CanvasRepeatHost *repeatHost() const = 0;
    // The target of the canvas's own undo records, which the canvas drops when it goes, and the
    // sender of the "GraphicDidChange" its commands announce. The selection's change is announced
    // with graphicViewHost() as its sender, which is what the rulers and the tape listen to.
    [[nodiscard]] virtual const void *notificationSender() const = 0;
    // The canvas as the model's graphics see it: its drawn cursor crosses and marks, the cursor
    // tape, pixel alignment, the creation hosts of the shapes.
    [[nodiscard]] virtual GraphicViewHost &graphicViewHost() = 0;
    // What the commands on the selection need of the canvas besides the above.
    [[nodiscard]] virtual CanvasCommandServices &commandServices() = 0;
    // What the program around the canvas gave it when it was made (context/CanvasServices.h).
    [[nodiscard]] virtual const CanvasServices &services() const = 0;
    // A reference that expires with the canvas, for undo records that outlive a closed window.
    [[nodiscard]] virtual std::weak_ptr<CanvasContext> weakReference() = 0;
    // The window controller's hold of the palettes' syncs, pushed around a compound change; none
    // without a controller.
    [[nodiscard]] virtual SyncHoldOffRole *syncHoldOff() const = 0;
    // The Tools palette, the zoom keys and the window's scrolling; none without a window.
    [[nodiscard]] virtual CanvasWindowControl *windowControl() const = 0;
    // The canvas's window, viewport and document geometry.
    [[nodiscard]] virtual const CanvasGeometry &geometry() const = 0;
    // The view's state flags (context/DocViewFlags.h): the menu state, knobs hidden, the tape.
    [[nodiscard]] virtual bool docViewFlag(DocViewFlagBit bit) const = 0;
    virtual void setDocViewFlag(DocViewFlagBit bit, bool on) = 0;
    // The selectable graphics on screen under a document point, topmost first, within the hit
    // distance.
    [[nodiscard]] virtual GraphicList graphicsUnderPoint(Point point) = 0;

    // --- the view's collaborators -----------------------------------------------------------------
    // The snap objects and where the snap toggles keep the user's choice (snapping/CanvasSnaps.h).
    [[nodiscard]] virtual CanvasSnaps &snaps() = 0;
    // What the menus, the toolbar and the painting-order commands read of the canvas
    // (menus/CanvasMenuState.h).
    [[nodiscard]] virtual CanvasMenuState &menuState() = 0;
    [[nodiscard]] virtual const CanvasMenuState &menuState() const = 0;
    // The lists of graphics on screen (onscreen/CanvasOnScreenLists.h).
    [[nodiscard]] virtual CanvasOnScreenLists &onScreen() = 0;
    // A batch of changes to the drawing (a command): the on-screen lists follow it once, as the
    // outermost batch ends (CanvasOnScreenLists::beginBatch). Nothing in a canvas without lists.
    virtual void beginOnScreenBatch() {}
    virtual void endOnScreenBatch() {}
    // Drops, the paste memory, the clipboard items still owed data (clipboard/CanvasClipboardState.h).
    [[nodiscard]] virtual CanvasClipboardState &clipboardState() = 0;
    // The field editor and its sessions: what the keys, presses and double clicks that start or
    // feed a session call (editing/CanvasTextEditing.h).
    [[nodiscard]] virtual CanvasTextEditing &textEditing() = 0;
    // The cursor shown over the page area (cursors/CanvasViewCursor.h).
    [[nodiscard]] virtual CanvasViewCursor &viewCursor() = 0;
    // The running gestures: the session that takes the events, the start and end of a drag.
    [[nodiscard]] virtual CanvasSessionHost &sessions() = 0;
    // What the tools' drag sessions need of the canvas beyond the context; each session keeps its
    // own (shared), which outlives the canvas harmlessly.
    [[nodiscard]] virtual std::shared_ptr<CanvasDragHost> dragHost() = 0;
    // The canvas's drawing: the kept picture, the overlays, the marks' stroke widths.
    [[nodiscard]] virtual CanvasViewDrawing &drawing() = 0;

    // --- the view itself ------------------------------------------------------------------------
    // The canvas's own widget (the scroll area around the event widget): the parent of what
    // lives and goes with the canvas, such as its toolbar target.
    [[nodiscard]] virtual QWidget *canvasWidget() const = 0;
    // The tab markers' context menu items of the edited text at a document point; none off the
    // markers or without an edited text.
    [[nodiscard]] virtual std::vector<EditTextMenuItem> tabMarkerMenuItems(Point point) = 0;
    // Repaints what is drawn over the graphics alone in the rectangle (rubber bands, drawn
    // cursors, a dragged picture): the kept picture of the drawing stays.
    virtual void setMarksNeedDisplayInRect(const Rect &rect) = 0;
    // Scrolls the canvas so that the document point is its top-left corner.
    virtual void setScrollOrigin(Point origin) = 0;
    // Pastes the data as Edit > Paste does, repeated pastes of one copy (the change count tells
    // them apart) cascading, or where its graphics were copied from; whether anything was pasted.
    enum class PastePlacement { Cascading, AsCopied };
    virtual bool pasteMimeData(const QMimeData &data, std::int64_t changeCount, PastePlacement placement) = 0;
    // The last focus click (document point), now valid: where the select tool last pressed, or
    // where the context menu opened; a paste places its graphics there.
    virtual void setLastFocusClick(Point point) = 0;
};

// The context the view keeps for itself.
[[nodiscard]] CanvasContext &canvasContextOf(CLVDocumentView &view);
[[nodiscard]] const CanvasContext &canvasContextOf(const CLVDocumentView &view);
// The context of the canvas whose widget the object is (a drag's source, say); none for any other
// object.
[[nodiscard]] CanvasContext *canvasContextOfWidget(QObject *object);

} // namespace velloran
