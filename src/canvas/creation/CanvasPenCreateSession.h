// The pen: a Bezier path built click by click. Each press places a node, dragging before the
// release pulls its handles out (mirrored through the node unless it is a cusp or the path is
// quadratic), and between clicks the next segment follows the pointer in the overlay. A double
// click, a click on the first node, Return or Enter ends the path; Escape, or Delete with a
// single node, cancels it.
//
// The canvas forwards the events; the session reads points through the canvas's context (edge
// scrolling, the grids' snapping) and tells the canvas's gestures when it is done.
#pragma once

#include "canvas/creation/CanvasCreateSession.h"

#include <vector>

namespace velloran {

class CLVBezier;

class CanvasPenCreateSession : public CanvasPathCreateSession {
public:
    struct Node {
        Point anchor;
        Point inControl;
        Point outControl;
        // The in-control point no longer mirrors the out-control point.
        bool cusp = false;
        bool handlesDragged = false;
    };
    enum class PenState { BeforeFirstClick, Dragging, Following };

    CanvasPenCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic, const CLVGraphicClass &graphicClass);

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDown(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void mouseMoved(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    void keyUp(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    void drawOverlayWithRect(const Rect &rect) override;

    [[nodiscard]] const std::vector<Node> &nodes() const { return nodes_; }
    [[nodiscard]] PenState penState() const { return state_; }
    [[nodiscard]] Point cursorPoint() const { return cursorPoint_; }
    [[nodiscard]] bool isClosed() const { return closed_; }
    // The area the overlay covered when it was last redrawn.
    [[nodiscard]] Rect lastOverlayRect() const { return lastOverlayRect_; }

protected:
    // Whether a click on the first node closes the path.
    [[nodiscard]] virtual bool closesOnFirstNode() const { return true; }
    // The path is done and kept: called before the session ends.
    virtual void willFinishAccepted() {}
    // Inner nodes placed by clicks get smooth handles along their neighbours' chord.
    void setSmoothDefault(bool on) { smoothDefault_ = on; }

private:
    void finishPathAccepted(bool accepted);
    [[nodiscard]] Point lastAnchor() const { return nodes_.empty() ? Point{} : nodes_.back().anchor; }
    void placeAnchorAtPoint(Point point);
    void placeAutoHandles();
    void rebuildGraphicPath();
    [[nodiscard]] Rect overlayRect() const;
    void invalidateOverlay();

    std::vector<Node> nodes_;
    PenState state_ = PenState::BeforeFirstClick;
    Point cursorPoint_;
    bool spaceDown_ = false;
    bool closed_ = false;
    bool quadratic_ = false;
    bool smoothDefault_ = false;
    Rect lastOverlayRect_;
};

} // namespace velloran
