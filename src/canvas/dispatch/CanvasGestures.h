// CanvasGestures: the mouse gestures of one canvas view. Every left mouse-down on the canvas
// enters mouseDown(), which decides from the state of the view, the palettes and the click count
// what the click means and hands it to exactly one operation: a running create session, the
// creation of a graphic, a selection or action tool, the measuring tape, a zoom tool.
//
// Sessions. No gesture runs a loop of its own: a press that begins a drag or a creation starts a
// tool session (CanvasToolSession, tracking/CanvasGestureServices.h), and the viewport's later
// events reach it through the dispatch until it finishes, while paints, timers and other windows
// go on; whoever began one hears of its end.
//
// Each gesture leaves the palette hold-off as it found it, and records at most its named undo
// steps, each an explicit undo group: a session lasts many events, so no automatic group of one
// event may hold its step.
#pragma once

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "platform/Geometry.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVAppDelegate;
class CanvasContext;
class CanvasGesturesHost;
class CLVGraphic;
class MouseTrackingSource;
struct CLVGraphicClass;
struct TrackedMouseEvent;

class CanvasGestures final : public CanvasSessionHost {
public:

    // "Live Graphic": the graphics themselves are drawn while they move.
    static constexpr int kMoveImageLiveGraphic = 6;

    // The canvas the gestures run on and what the dispatch needs of its view beyond it.
    CanvasGestures(CanvasContext &context, CanvasGesturesHost &host);
    ~CanvasGestures() override;
    CanvasGestures(const CanvasGestures &) = delete;
    CanvasGestures &operator=(const CanvasGestures &) = delete;

    // --- what the gestures reach; none owned --------------------------------------------------
    void setSelectionToolsPalette(CanvasSelectionToolsPalette *palette) { selectionTools_ = palette; }
    void setZoomPalette(CanvasZoomPalette *palette) { zoomPalette_ = palette; }
    void setRuler(CanvasRuler *ruler) { ruler_ = ruler; }
    [[nodiscard]] CanvasRuler *ruler() const override { return ruler_; }
    void setTablet(CanvasTablet *tablet) { tablet_ = tablet; }
    void setOperations(CanvasGestureOperations *operations) { operations_ = operations; }
    [[nodiscard]] CanvasGestureOperations *operations() const { return operations_; }
    void setMenuPresenter(CanvasMenuPresenter *presenter) { menuPresenter_ = presenter; }
    [[nodiscard]] CanvasMenuPresenter *menuPresenter() const override { return menuPresenter_; }
    [[nodiscard]] CanvasSelectionToolsPalette *selectionToolsPalette() const override { return selectionTools_; }
    [[nodiscard]] CanvasZoomPalette *zoomPalette() const { return zoomPalette_; }
    // The application delegate: the "MoveImage" setting and the alternate drag-select flag.
    void setAppDelegate(CLVAppDelegate *delegate) { appDelegate_ = delegate; }
    [[nodiscard]] CLVAppDelegate *appDelegate() const override { return appDelegate_; }
    [[nodiscard]] int moveImage() const override;


    // --- the dispatch (CanvasGesturesDispatch.cpp) ------------------------------------------
    void mouseDown(const CanvasEvent &event);
    // A running create session takes drags, mouse-ups and modifier changes; answers whether one
    // did.
    bool mouseDragged(const CanvasEvent &event);
    bool mouseUp(const CanvasEvent &event);
    void flagsChanged(const CanvasEvent &event);
    // The right button: the canvas's context menu, never a mouse-down of the dispatch.
    void rightMouseDown(const CanvasEvent &event);
    // Whether a left press at the document point, beside the canvas, is the canvas's to take
    // rather than the window's: while a session runs or a mode takes every press (abstract fill,
    // instant alpha), and, when no creation tool waits, where the press lands on a graphic that
    // is drawn there or on a knob of a selected one. Graphics drawn past the canvas's edge are
    // then selected, moved and cleared there as on it; a press on nothing is the window's.
    [[nodiscard]] bool takesPressBesideCanvas(Point point);

    // --- creation (CanvasGesturesCreate.cpp) --------------------------------------------------
    // Starts the create session of the class (the operations' own, else the one its kind
    // registers); false when no graphic or no session could be made.
    bool beginCreateSessionOfClass(const CLVGraphicClass &graphicClass, const CanvasEvent &event);
    // Called by a session when it ends.
    void createSessionDidFinishAccepted(bool accepted) override;
    [[nodiscard]] CanvasCreateSession *createSession() const override { return createSession_.get(); }
    // A drag session of a tool, begun on a press: it takes the events until it calls
    // dragSessionDidFinish, which releases it once the event that finished it is done.
    void beginDragSession(std::shared_ptr<CanvasToolSession> session) override;
    void dragSessionDidFinish() override;
    [[nodiscard]] CanvasToolSession *dragSession() const { return dragSession_.get(); }
    // The session that takes the events now, create or drag; none between sessions.
    [[nodiscard]] CanvasToolSession *toolSession() const override;
    // The dispatch's own steps after a gesture (the tool's reset, the repaint of the selection,
    // the palettes' sync): now, or, when the gesture began a drag session, once it has finished,
    // in the order given.
    void afterGesture(std::function<void()> work) override;
    // Ends the running session, unaccepted, before the view goes away.
    void abandonToolSession();
    // The common finish of both roads: an accepted graphic joins the drawing, selected, as one
    // undo step named "Create" with the kind's menu name.
    void finishCreateOfClass(const CLVGraphicClass &graphicClass, bool accepted);

    // --- moving (CanvasGesturesMove.cpp) ------------------------------------------------------
    // Begins the move of the selection from a mouse-down on it, as a drag session
    // (CanvasMoveSession) that takes the drags until the release. Told at its end whether a move
    // was made and registered as the undo step "Move"; false when no move could begin (no drawing,
    // or a session already runs).
    bool beginMoveSelectionWithEvent(const CanvasEvent &mouseDown, std::function<void(bool moved)> finished = {}) override;
    // Replaces the selection by copies, as the undo step "Drag Duplicate", and keeps the
    // originals for a drag that leaves the window. The copies go above the first original in the
    // active layer; when the layer-select mode lets other layers' graphics be selected, each copy
    // goes above its original in that original's layer.
    void duplicateDragWithEvent();
    [[nodiscard]] const GraphicList &optionDraggingOriginalGraphics() const override { return optionDraggingOriginals_; }

    // --- the measuring tape (CanvasGesturesMeasure.cpp) ----------------------------------------
    // A mouse-down with the tape tool: measuring with Option, else the selection tool.
    void tapeToolSelectAndTrackMouseWithEvent(const CanvasEvent &event);
    void measureTapeAndTrackWithEvent(const CanvasEvent &event);

private:
    friend class CanvasMoveSession;

    bool clickHandledBeforeTools(const CanvasEvent &event);
    void routeToTool(const CanvasEvent &event);
    void runCreationTool(const CLVGraphicClass &graphicClass, const CanvasEvent &event);
    std::shared_ptr<CLVGraphic> prepareCreation(const CLVGraphicClass &graphicClass);
    void convertCreatingGraphicClass();
    void showHiddenDimensions();
    void startEditingCreatedGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    void postSelectionDidChange();
    void removeDraggedOffOriginals();
    // The finished session goes once the event that finished it is done.
    void releaseAfterEvent(std::shared_ptr<CanvasToolSession> finished);

    CanvasContext &context_;
    CanvasGesturesHost &host_;
    CanvasSelectionToolsPalette *selectionTools_ = nullptr;
    CanvasZoomPalette *zoomPalette_ = nullptr;
    CanvasRuler *ruler_ = nullptr;
    CanvasTablet *tablet_ = nullptr;
    CanvasGestureOperations *operations_ = nullptr;
    CanvasMenuPresenter *menuPresenter_ = nullptr;
    CLVAppDelegate *appDelegate_ = nullptr;

    // Shared with the view's overlays, which draw it while it runs.
    std::shared_ptr<CanvasCreateSession> createSession_;
    std::shared_ptr<CanvasToolSession> dragSession_;
    std::vector<std::function<void()>> afterDragSession_;
    // The undo group the press of a drag opened, closed when the drag finishes.
    bool pressStepOpen_ = false;
    GraphicList optionDraggingOriginals_;
};

} // namespace velloran
