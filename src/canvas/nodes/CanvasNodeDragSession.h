// Dragging several selected nodes together, as a session fed by the viewport's events from the
// press to the release. The node edit tool keeps a list of selected nodes (knobs of one or more
// graphics, named by graphic tag); a drag on one of them moves every one by the displacement of
// the node nearest the press (the lead, which alone takes the modifiers' snapping and
// constraints). Each graphic that owns a selected node is replaced by a copy before the first
// movement changes anything, so the whole edit, however many graphics it reshapes, undoes as one
// "Edit Nodes" step by putting the originals back; a click without a drag changes nothing and
// leaves no step. Holding the button still for the press-and-hold delay opens the context menu
// instead.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"
#include "canvas/context/CanvasEvent.h"
#include "model/graphic/CLVNode.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace velloran {

class CanvasContext;
class CanvasDragHost;
class CLVGraphic;
class TrackingInProgressGuard;

// Replaces every graphic of the list by a copy that keeps its tag, so that the nodes (which find
// their graphic by tag) address the copies, and undo puts the originals back whole. Answers the
// copies that joined the drawing.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>>
replaceNodeGraphicsByCopies(CanvasDragHost &host, const std::vector<std::shared_ptr<CLVGraphic>> &owners);

class CanvasNodeDragSession final : public CanvasToolSession {
public:
    // Called once, when the drag has ended and its step is recorded: whether a drag event was
    // processed.
    using Finished = std::function<void(bool dragged)>;

    CanvasNodeDragSession(CanvasContext &context, std::shared_ptr<CanvasDragHost> host, const CanvasEvent &mouseDown,
                          Finished finished);
    ~CanvasNodeDragSession() override;

    // Replaces the nodes' graphics by copies and opens the step; false when there is no node to
    // drag, and nothing was begun.
    bool begin();

    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    // Ends as a release where the pointer last was: what is done stays as the step; the
    // finished callback is not called.
    void abandonSession() override;

private:
    struct TrackedNode {
        CLVNode node;
        Point start;
    };

    bool takeFirstEvent(const CanvasEvent &event);
    void pressAndHold();
    void step(const CanvasEvent &event);
    void readNodeStarts();
    void checkNodeKnobTracking();
    void followLeadNode(Point d);
    // The owners replaced by their copies, once, as the first movement comes.
    void replaceOwnersOnce();
    CLVGraphic *nodeGraphic(const CLVNode &node) const;
    void finish(bool notify);

    CanvasContext &context_;
    std::shared_ptr<CanvasDragHost> host_;
    CanvasEvent mouseDown_;
    Finished finished_;

    std::vector<TrackedNode> nodes_;
    std::vector<std::shared_ptr<CLVGraphic>> owners_;
    std::vector<std::shared_ptr<CLVGraphic>> copies_;
    std::size_t lead_ = 0;
    Point reference_;
    std::uint64_t flags_ = 0;
    std::unique_ptr<TrackingInProgressGuard> tracking_;
    std::unique_ptr<QTimer> holdTimer_;
    bool begun_ = false;
    bool firstEventSeen_ = false;
    bool menuShown_ = false;
    bool dragged_ = false;
    bool done_ = false;
};

} // namespace velloran
