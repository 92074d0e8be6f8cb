/*
 * Builds a Bezier path from a list of nodes, each an anchor with two control points. Presses,
 * drags and keys edit nodes_, then rebuildGraphicPath() fills in the handles nobody dragged, hands
 * the whole path to the graphic and repaints the overlay. PenState decides what pointer events
 * mean: Dragging shapes the last node, Following only moves cursorPoint_ for the previewed
 * segment. Kept endings go through finishPathAccepted(), which needs at least two nodes for a true
 * verdict.
 */
#include "canvas/creation/CanvasPenCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "foundation/Angles.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace velloran {

namespace {

// A click this many screen points from the first node closes the path.
constexpr double kPenCloseDistance = 6;
// The overlay reaches this many screen points past the nodes, handles and pointer.
constexpr double kPenOverlayMargin = 20;
constexpr double kPenHandleSide = 7;
// A squared length, so Tab needs a step longer than 0.001: 0.002 gives 4e-6 and places a node,
// 0.0005 gives 2.5e-7 and does not.
constexpr double kPenTabMinimumSquaredDistance = 1e-6;

// Which of the pen's own kinds the session draws: quadratic paths place quadratic curves, the
// continuous ones smooth nodes unless told otherwise.
bool penDrawsOneOf(const CLVGraphicClass &graphicClass, std::initializer_list<const CLVGraphicClass *> kinds)
{
    // Compares addresses, so a class matches only itself and not a class derived from it.
    return std::find(kinds.begin(), kinds.end(), &graphicClass) != kinds.end();
}

Rect penRectAround(Point point, double side)
{
    return {{point.x - side / 2, point.y - side / 2}, {side, side}};
}

} // namespace

CanvasPenCreateSession::CanvasPenCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                               const CLVGraphicClass &graphicClass)
    : CanvasPathCreateSession(context, std::move(graphic), graphicClass)
{
    // The quadratic continuous class stands in both lists, so it gets single-control curves and
    // smooth inner nodes together.
    quadratic_ = penDrawsOneOf(graphicClass, {&CLVQuadraticBezier::staticGraphicClass(),
                                              &CLVQuadContinuousBezier::staticGraphicClass()});
    smoothDefault_ = penDrawsOneOf(graphicClass, {&CLVContinuousBezier::staticGraphicClass(),
                                                  &CLVQuadContinuousBezier::staticGraphicClass()});
}

void CanvasPenCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasPathCreateSession::beginWithEvent(event);
    state_ = PenState::BeforeFirstClick;
    // The opening press is also the first click, so it places the first node by the same route as
    // later ones.
    mouseDown(event);
}

void CanvasPenCreateSession::mouseDown(const CanvasEvent &event)
{
    if (isFinished())
        return;
    // With no nodes lastAnchor() is only a default point, and the last argument is then false.
    const Point point = createPointFromEvent(event, lastAnchor(), !nodes_.empty());
    cursorPoint_ = point;
    if (event.clickCount >= 2) {
        // The first click of the double click placed a node the user did not mean to keep.
        if (!nodes_.empty())
            nodes_.pop_back();
        // Clicks at A and B and a double click at C leave A, B, C after its first press; C is
        // dropped and the path ends at B. A double click as the very first action leaves no node,
        // so the path is not accepted.
        rebuildGraphicPath();
        finishPathAccepted(nodes_.size() >= 2);
        return;
    }
    if (closesOnFirstNode() && nodes_.size() >= 2
        && pointDistance(point, nodes_.front().anchor) <= kPenCloseDistance * overlayScale()) {
        // closed_ must be set before the rebuild, since both the automatic handles and the closing
        // segment depend on it. The click itself adds no node.
        closed_ = true;
        rebuildGraphicPath();
        finishPathAccepted(true);
        return;
    }
    placeAnchorAtPoint(point);
    state_ = PenState::Dragging;
}

void CanvasPenCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished() || state_ != PenState::Dragging || nodes_.empty())
        return;
    Node &node = nodes_.back();
    const Point point = createPointFromEvent(event, node.anchor, true);
    cursorPoint_ = point;
    // With the space bar held the whole node travels: anchor (10,10) with its out control at
    // (20,10), moved to (25,10), gets the out control (35,10), so the handles keep their shape.
    if (spaceDown_) {
        const Point offset = point - node.anchor;
        node.anchor = point;
        node.inControl = node.inControl + offset;
        node.outControl = node.outControl + offset;
    } else {
        node.outControl = point;
        node.handlesDragged = true;
        // Once set, cusp stays set for this node: letting go of Option later in the drag does not
        // bring the mirroring back.
        if (event.modifierFlags & kOptionKeyModifierFlag)
            node.cusp = true;
        // Mirrors the pointer through the anchor: anchor (10,10) and pointer (14,13) give the in
        // control (6,7). Quadratic curves have no second control, so their in control is left
        // alone.
        if (!quadratic_ && !node.cusp)
            node.inControl = 2.0 * node.anchor - point;
    }
    rebuildGraphicPath();
}

void CanvasPenCreateSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    if (state_ == PenState::Dragging)
        state_ = PenState::Following;
}

void CanvasPenCreateSession::mouseMoved(const CanvasEvent &event)
{
    // Only the preview follows the pointer here; the graphic's path stays as it is until a node is
    // placed.
    if (isFinished() || state_ != PenState::Following || nodes_.empty())
        return;
    cursorPoint_ = createPointFromEvent(event, lastAnchor(), true);
    invalidateOverlay();
}

void CanvasPenCreateSession::flagsChanged(const CanvasEvent &event)
{
    CanvasContext *context = sessionContext();
    if (isFinished() || state_ != PenState::Following || nodes_.empty() || !context)
        return;
    // A modifier change brings no pointer movement, so the position is asked of the host; without
    // one the preview stays where it was.
    const std::optional<Point> inWindow = context->graphicViewHost().mouseLocationOutsideOfEventStream();
    if (!inWindow)
        return;
    const Point point = context->documentPointFromWindow(*inWindow);
    cursorPoint_ = (event.modifierFlags & kShiftKeyModifierFlag) ? snapPointTo15Degrees(point, lastAnchor())
                                                                 : context->snappedPoint(point, sessionGraphic());
    invalidateOverlay();
}

bool CanvasPenCreateSession::keyDown(const CanvasEvent &event)
{
    if (isFinished())
        return false;
    // The base class sees the key first, and what it takes never reaches the switch below.
    if (CanvasPathCreateSession::keyDown(event))
        return true;
    if (event.characters.isEmpty())
        return false;
    switch (event.characters.front().unicode()) {
    case kReturnCharacter:
    case kEnterCharacter:
        rebuildGraphicPath();
        finishPathAccepted(nodes_.size() >= 2);
        return true;
    case 8:
    case kBackspaceCharacter:
        // Taking away the only node would leave nothing to draw, so the session is cancelled
        // instead.
        if (nodes_.size() < 2) {
            cancelSession();
        } else {
            nodes_.pop_back();
            rebuildGraphicPath();
        }
        return true;
    case kTabCharacter: {
        if (!nodes_.empty()) {
            // Right after a Tab the pointer lies on the last anchor, so the step is zero and a
            // repeated Tab does not stack nodes. The key is taken either way.
            const Point step = cursorPoint_ - lastAnchor();
            if (step.x * step.x + step.y * step.y > kPenTabMinimumSquaredDistance) {
                placeAnchorAtPoint(cursorPoint_);
                // No mouse release follows a Tab, so the state goes straight to Following.
                state_ = PenState::Following;
            }
        }
        return true;
    }
    case u' ':
        spaceDown_ = true;
        return true;
    default:
        return false;
    }
}

void CanvasPenCreateSession::keyUp(const CanvasEvent &event)
{
    if (!event.characters.isEmpty() && event.characters.front() == QChar(u' '))
        spaceDown_ = false;
}

void CanvasPenCreateSession::finishPathAccepted(bool accepted)
{
    // The hook runs only for a kept path, and before the session ends, so a subclass can still
    // work with the open session.
    if (accepted && !isFinished())
        willFinishAccepted();
    finishSessionAccepted(accepted);
}

void CanvasPenCreateSession::placeAnchorAtPoint(Point point)
{
    nodes_.push_back(Node{point, point, point, false, false});
    rebuildGraphicPath();
}

// Recomputes the handles of nodes that are neither cusps nor dragged, from their neighbours. Must
// run before the path is built, as a new node changes the handles of the one before it.
void CanvasPenCreateSession::placeAutoHandles()
{
    const double f = quadratic_ ? 0.5 : 1.0 / 3.0;
    const std::size_t count = nodes_.size();
    // Old automatic handles go back onto the anchor first. The tests below take "control equals
    // anchor" to mean "not set", so stale values would otherwise be kept.
    for (Node &node : nodes_) {
        if (!node.cusp && !node.handlesDragged)
            node.inControl = node.outControl = node.anchor;
    }
    if (count >= 3 && smoothDefault_) {
        for (std::size_t k = 1; k + 1 < count; ++k) {
            Node &node = nodes_[k];
            if (node.cusp || node.handlesDragged)
                continue;
            // A sixth of the chord between the neighbours: for (0,0), (6,6), (12,0) d is (2,0),
            // and the middle node gets controls (8,6) and (4,6). First and last nodes are left
            // out, even on a closed path.
            const Point d = (nodes_[k + 1].anchor - nodes_[k - 1].anchor) * (1.0 / 6.0);
            node.outControl = node.anchor + d;
            if (!quadratic_)
                node.inControl = node.anchor - d;
        }
    }
    if (count < 2)
        return;
    // Controls still on their anchor go a fraction f along the straight line to the neighbour,
    // which gives a straight segment: from (0,0) to (9,0) a cubic gets controls at 3 and 6, a
    // quadratic one at 4.5.
    Node &first = nodes_.front();
    if (first.outControl == first.anchor)
        first.outControl = first.anchor + f * (nodes_[1].anchor - first.anchor);
    if (!quadratic_ && closed_ && first.inControl == first.anchor)
        first.inControl = first.anchor + f * (nodes_.back().anchor - first.anchor);
    for (std::size_t k = 1; k < count; ++k) {
        Node &node = nodes_[k];
        // The last node of an open path has no next node, so an undragged out control stays on its
        // anchor and the preview leaves it straight.
        const Node *next = k + 1 < count ? &nodes_[k + 1] : (closed_ ? &nodes_.front() : nullptr);
        if (next && node.outControl == node.anchor)
            node.outControl = node.anchor + f * (next->anchor - node.anchor);
        if (!quadratic_ && node.inControl == node.anchor)
            node.inControl = node.anchor + f * (nodes_[k - 1].anchor - node.anchor);
    }
}

void CanvasPenCreateSession::rebuildGraphicPath()
{
    placeAutoHandles();
    BezierPath path;
    // A segment takes the out control of its start and, for cubics, the in control of its end.
    const auto segmentTo = [&](const Node &from, const Node &to) {
        if (quadratic_)
            path.quadraticCurveTo(to.anchor, from.outControl);
        else
            path.curveTo(to.anchor, from.outControl, to.inControl);
    };
    if (!nodes_.empty()) {
        path.moveTo(nodes_.front().anchor);
        for (std::size_t k = 1; k < nodes_.size(); ++k)
            segmentTo(nodes_[k - 1], nodes_[k]);
        if (closed_ && nodes_.size() >= 2) {
            // The closing segment is drawn as a curve of its own, so that the handles of the last
            // and first nodes shape it.
            segmentTo(nodes_.back(), nodes_.front());
            path.closePath();
        }
    }
    setGraphicPath(std::move(path));
    invalidateOverlay();
}

Rect CanvasPenCreateSession::overlayRect() const
{
    if (nodes_.empty())
        return {};
    // A Bezier curve stays within the hull of its end and control points, so boxing these and the
    // pointer also covers the previewed segment.
    double minX = cursorPoint_.x, maxX = cursorPoint_.x, minY = cursorPoint_.y, maxY = cursorPoint_.y;
    for (const Node &node : nodes_) {
        for (const Point point : {node.anchor, node.inControl, node.outControl}) {
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
            minY = std::min(minY, point.y);
            maxY = std::max(maxY, point.y);
        }
    }
    const double margin = kPenOverlayMargin * overlayScale();
    // The negative inset grows the box; at an overlayScale() of 0.5 the margin is 10 units on each
    // side.
    return rectInset(Rect{{minX, minY}, {maxX - minX, maxY - minY}}, -margin, -margin);
}

void CanvasPenCreateSession::invalidateOverlay()
{
    const Rect current = overlayRect();
    // The previous area is repainted as well, or handles and preview lines would stay behind where
    // they last were.
    const Rect dirty = rectUnion(current, lastOverlayRect_);
    lastOverlayRect_ = current;
    CanvasContext *context = sessionContext();
    if (context && !dirty.isEmpty())
        context->setNeedsDisplayInRect(dirty);
}

void CanvasPenCreateSession::drawOverlayWithRect(const Rect &rect)
{
    (void)rect;
    GraphicsContext *context = GraphicsContext::current();
    if (!context || nodes_.empty())
        return;
    const double s = overlayScale();
    // The quadratic pen has no theme colours of its own yet; both pens show the accent.
    const GraphicsColor accent = fromQColor(QGuiApplication::palette().color(QPalette::Highlight));

    BezierPath lines;
    for (const Node &node : nodes_) {
        if (node.inControl != node.anchor) {
            lines.moveTo(node.inControl);
            lines.lineTo(node.anchor);
        }
        if (node.outControl != node.anchor) {
            lines.moveTo(node.anchor);
            lines.lineTo(node.outControl);
        }
    }
    // Both cubic end controls lie on the pointer, since the next node does not exist yet; only the
    // last node's out control bends the preview.
    if (state_ == PenState::Following) {
        const Node &last = nodes_.back();
        lines.moveTo(last.anchor);
        if (quadratic_)
            lines.quadraticCurveTo(cursorPoint_, last.outControl);
        else
            lines.curveTo(cursorPoint_, last.outControl, cursorPoint_);
    }
    lines.setLineWidth(s);
    context->setStrokeColor(accent);
    context->strokePath(lines);

    // Squares and dots come after the lines, so the white anchors cover the line ends beneath
    // them.
    for (const Node &node : nodes_) {
        BezierPath square;
        square.appendRect(penRectAround(node.anchor, kPenHandleSide * s));
        square.setLineWidth(s);
        context->setFillColor(kWhiteGraphicsColor);
        context->fillPath(square);
        context->setStrokeColor(accent);
        context->strokePath(square);
        BezierPath dots;
        for (const Point control : {node.inControl, node.outControl}) {
            if (control != node.anchor)
                dots.appendOval(penRectAround(control, kPenHandleSide * s));
        }
        if (!dots.isEmpty()) {
            context->setFillColor(accent);
            context->fillPath(dots);
        }
    }
}

} // namespace velloran
