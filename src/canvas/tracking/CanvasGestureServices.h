// What the canvas's mouse gestures reach beyond the view: the palettes whose choices route a
// click, the tablet, the create session of a click-by-click tool, the context menu, and the
// operations of the tools that come with their own subsystems (selection tools, zoom tools, the
// double click, instant alpha, the abstract fill, the drag image and the drag out of the window).
// Each is an interface that its own subsystem implements and the window controller installs on
// the view's gestures; none is owned. Until one is there its step does nothing: a click falls
// through as it does for a palette that was never made.
#pragma once

#include "canvas/drawing/CanvasSessionOverlay.h"
#include "canvas/context/CanvasEvent.h"
#include "platform/Geometry.h"
#include "text/editing/EditTextMenuItem.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVTextArea;
struct CLVGraphicClass;

// The selection tools palette: 0 while none of its tools is chosen, else 1 to 6.
class CanvasSelectionToolsPalette {
public:
    virtual ~CanvasSelectionToolsPalette() = default;
    [[nodiscard]] virtual int selectionTool() const = 0;
    // What its areas and picks do: 0 select (replace), 1 deselect, 2 add.
    [[nodiscard]] virtual int selectAction() const = 0;
    // After a click of its tool: 3 while the tape cursor is active, else 0; the palette decides
    // what that resets.
    virtual void selectionToolWasUsedResetTool(int tool) = 0;
};

// The zoom palette's modes.
class CanvasZoomPalette {
public:
    virtual ~CanvasZoomPalette() = default;
    [[nodiscard]] virtual bool zoomDrag() const = 0;
    [[nodiscard]] virtual bool zoomInteractive() const = 0;
};

// The window's ruler, handed to the canvas's gestures (CanvasGestures::setRuler): a press on the
// canvas ends the editing of its style while it is on. The document window implements it
// (ui/window/WindowCanvasRuler).
class CanvasRuler {
public:
    virtual ~CanvasRuler() = default;
    [[nodiscard]] virtual bool isRulerOn() const = 0;
    // Ends any editing of the ruler's style.
    virtual void clearRulerStyleEditing() = 0;
};

// The drawing's tablet settings, handed to the canvas's gestures (CanvasGestures::setTablet) by
// the window (canvas/CanvasDocumentTablet.h).
class CanvasTablet {
public:
    virtual ~CanvasTablet() = default;
    // Prepares a stroke of the line width.
    virtual void initForDrawingWithLineWidth(double lineWidth) = 0;
};

// A tool session: one interaction of a tool with the mouse (a graphic created click by click or
// in a drag, a knob or a node dragged, the selection moved or turned), to which the canvas passes
// the viewport's mouse, key and modifier events as they come, from the press that began it until
// the session tells the gestures it finished. No session runs a loop of its own: the event loop
// stays the application's, so the canvas repaints and other windows answer while it runs. While
// it runs, the canvas draws it among its overlays, right after the graphics.
//
// Implemented by the create sessions (src/canvas/creation) and the drag sessions of the tools.
class CanvasToolSession : public CanvasSessionOverlay {
public:
    ~CanvasToolSession() override = default;
    virtual void mouseDown(const CanvasEvent &event) { (void)event; }
    virtual void mouseDragged(const CanvasEvent &event) { (void)event; }
    virtual void mouseUp(const CanvasEvent &event) { (void)event; }
    virtual void flagsChanged(const CanvasEvent &event) { (void)event; }
    // Pointer moves with no button down, and keys (whether the session took the key).
    virtual void mouseMoved(const CanvasEvent &event) { (void)event; }
    virtual bool keyDown(const CanvasEvent &event)
    {
        (void)event;
        return false;
    }
    virtual void keyUp(const CanvasEvent &event) { (void)event; }
    void drawOverlayWithRect(const Rect &rect) override { (void)rect; }
    // The canvas goes away or another window takes the mouse: the session ends now, keeping what
    // is already done as its step, or undoing it, as the tool's drag does on a lost release.
    virtual void abandonSession() {}
};

// A create session: a graphic built click by click (a pen path), stroke by stroke, or in one
// drag, reported to the gestures when it ends (CanvasGestures::createSessionDidFinishAccepted).
class CanvasCreateSession : public CanvasToolSession {
public:
    [[nodiscard]] virtual const CLVGraphicClass &sessionGraphicClass() const = 0;
    virtual void beginWithEvent(const CanvasEvent &event) = 0;
    // Whether what the press did (the selection cleared) joins the session's undo step: a drag,
    // whose press and release are one gesture; a path built click by click keeps them apart.
    [[nodiscard]] virtual bool keepsPressInItsStep() const { return false; }
};

// Shows the canvas's context menu for a mouse-down and returns when it closes. Tests install one
// that records the request, so that no pop-up blocks them.
class CanvasMenuPresenter {
public:
    virtual ~CanvasMenuPresenter() = default;
    virtual void popUpContextMenu(const CanvasEvent &mouseDown) = 0;
    // The canvas's items the text editor shows first in its own menu while the area is edited.
    [[nodiscard]] virtual std::vector<EditTextMenuItem> editTextMenuItems(CLVTextArea &area)
    {
        (void)area;
        return {};
    }
};

// The picture of the selection drawn in place of a move's graphics.
struct CanvasDragImage {
    QImage image;
    // Where the image's bottom-left corner lies from the start visible bounds' (minX, maxY).
    Point clippedOffset;
};

// What a move hands the drag out of the window: the moving graphics, the vector they have been
// moved by so far, the group host they move in, where the picture's bottom-left corner lies
// from the start visible bounds' (minX, maxY), and the scroll origin at the mouse-down.
struct CanvasDragOutContext {
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    Point movedBy;
    std::shared_ptr<CLVGraphic> host;
    Point clippedOffset;
    Point scrollOriginAtDown;
};

// The operations of tools built with their own subsystems. Every default does nothing and
// answers that it did not take the click.
class CanvasGestureOperations {
public:
    virtual ~CanvasGestureOperations() = default;

    // --- before the tools --------------------------------------------------------------------
    virtual void abstractFillWithEvent(const CanvasEvent &event) { (void)event; }
    // A click with the selection tools palette's paint bucket chosen: the fill starts from it.
    virtual void paintBucketWithEvent(const CanvasEvent &event) { (void)event; }
    // An instant-alpha image is set: clicks go to instant alpha.
    [[nodiscard]] virtual bool instantAlphaImageSet() const { return false; }
    virtual void instantAlphaWithEvent(const CanvasEvent &event) { (void)event; }
    // A click on the tab markers or the link handles of the text area being edited; whether it
    // took the click.
    virtual bool textAreaClickWithEvent(CLVGraphic &editing, const CanvasEvent &event)
    {
        (void)editing;
        (void)event;
        return false;
    }
    virtual bool handleDoubleClickWithEvent(const CanvasEvent &event)
    {
        (void)event;
        return false;
    }
    virtual void rubberbandZoomWithEvent(const CanvasEvent &event) { (void)event; }
    virtual void interactiveZoomWithEvent(const CanvasEvent &event) { (void)event; }

    // --- the tools -----------------------------------------------------------------------------
    // A session of the operations' own for the new graphic, in place of the one its kind
    // registers (CanvasCreateSessions.h); none leaves the choice to the registry.
    virtual std::unique_ptr<CanvasCreateSession> makeCreateSession(const CLVGraphicClass &graphicClass,
                                                                   std::shared_ptr<CLVGraphic> graphic)
    {
        (void)graphicClass;
        (void)graphic;
        return nullptr;
    }
    virtual void selectWithEvent(const CanvasEvent &event, int selectionTool)
    {
        (void)event;
        (void)selectionTool;
    }
    // The main palette's action tools other than the measuring tape, by number (CanvasActionTool).
    virtual void actionToolWithEvent(int tool, const CanvasEvent &event)
    {
        (void)tool;
        (void)event;
    }

    // --- moving --------------------------------------------------------------------------------
    // The drag image for the "MoveImage" setting (0 to 5); none leaves the graphics drawn live.
    virtual std::optional<CanvasDragImage> buildDragImage(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                                          const Rect &visibleBounds, const Rect &hiddenBounds,
                                                          int moveImage)
    {
        (void)graphics;
        (void)visibleBounds;
        (void)hiddenBounds;
        (void)moveImage;
        return std::nullopt;
    }
    // A move's drag has left the window: answers 2 when a system drag has begun (the move then
    // ends and the drag starts once the tracking has unwound), else the edge code it was given.
    virtual int mouseDraggedOffOurWindow(const CanvasEvent &mouseDown, int edgeCode, const CanvasDragOutContext &context)
    {
        (void)mouseDown;
        (void)context;
        return edgeCode;
    }
};

} // namespace velloran
