// What a tool, a session or a command may ask of the canvas's running gestures: which session
// takes the events, the start and the end of a tool's drag session, the move of the selection,
// the work that waits for the running drag, and the palettes and settings that route a click.
// The dispatch that routes presses to the tools implements it; tools reach it through
// CanvasContext::sessions() and never see the dispatch itself.
//
// Implemented by CanvasGestures (src/canvas/dispatch/CanvasGestures.h); tests may give their own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVAppDelegate;
class CLVGraphic;
class CanvasCreateSession;
class CanvasMenuPresenter;
class CanvasRuler;
class CanvasSelectionToolsPalette;
class CanvasToolSession;
struct CanvasEvent;

class CanvasSessionHost {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    virtual ~CanvasSessionHost() = default;

    // The session that takes the events now, create or drag; none between sessions.
    [[nodiscard]] virtual CanvasToolSession *toolSession() const = 0;
    [[nodiscard]] virtual CanvasCreateSession *createSession() const = 0;
    // A drag session of a tool, begun on a press: it takes the events until it calls
    // dragSessionDidFinish, which releases it once the event that finished it is done.
    virtual void beginDragSession(std::shared_ptr<CanvasToolSession> session) = 0;
    virtual void dragSessionDidFinish() = 0;
    // Called by a create session when it ends.
    virtual void createSessionDidFinishAccepted(bool accepted) = 0;
    // Work after a gesture: now, or once the running drag session has finished.
    virtual void afterGesture(std::function<void()> work) = 0;
    // Begins the move of the selection from a mouse-down on it (the undo step "Move"); told at
    // its end whether a move was made; false when no move could begin.
    virtual bool beginMoveSelectionWithEvent(const CanvasEvent &mouseDown,
                                             std::function<void(bool moved)> finished = {}) = 0;
    // The originals a drag duplicate keeps for a drag that leaves the window.
    [[nodiscard]] virtual const GraphicList &optionDraggingOriginalGraphics() const = 0;

    // --- what routes a click; none until the window installs them ---------------------------
    [[nodiscard]] virtual CanvasSelectionToolsPalette *selectionToolsPalette() const = 0;
    [[nodiscard]] virtual CanvasRuler *ruler() const = 0;
    [[nodiscard]] virtual CanvasMenuPresenter *menuPresenter() const = 0;
    [[nodiscard]] virtual CLVAppDelegate *appDelegate() const = 0;
    // The "MoveImage" setting (CanvasGestures::kMoveImageLiveGraphic without a delegate).
    [[nodiscard]] virtual int moveImage() const = 0;
};

} // namespace velloran
