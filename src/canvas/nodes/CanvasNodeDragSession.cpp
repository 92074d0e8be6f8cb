/*
 * Drags the selected nodes as one undoable step, or opens the context menu when the button stays
 * still long enough. begin opens an undo group, notes owners and nodes and starts the hold timer;
 * the first event then settles in takeFirstEvent whether this is a hold, and if not picks the lead
 * node. The first drag replaces the owners by copies, and each drag moves the lead knob and lets
 * the other nodes follow. The group is closed in finish or in pressAndHold, with done_ keeping the
 * two apart.
 */
#include "canvas/nodes/CanvasNodeDragSession.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasDragHost.h"
#include "canvas/nodes/CanvasNodeTracking.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/roles/KnobEditingRole.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

#include <QTimer>

#include <cmath>
#include <limits>

namespace velloran {

namespace {

// A move of the lead knob smaller than this on both axes leaves the other nodes where they are.
constexpr double kNodeFollowThreshold = 0.001;
// In milliseconds for the QTimer and also for the event timestamps that takeFirstEvent compares,
// so both must keep that unit.
constexpr int kNodePressAndHoldMilliseconds = int(kPressAndHoldDelaySeconds * 1000);

} // namespace

namespace {

// The two overloads below differ only in who does the replacing, which they pass in as replace.
template <typename Replace>
std::vector<std::shared_ptr<CLVGraphic>> replaceOwnersByCopies(const std::vector<std::shared_ptr<CLVGraphic>> &owners,
                                                               const Replace &replace)
{
    std::vector<std::shared_ptr<CLVGraphic>> copies;
    for (const std::shared_ptr<CLVGraphic> &original : owners) {
        std::shared_ptr<CLVGraphic> copy = original->copyWithZone();
        if (!copy)
            continue;
        // Nodes name their graphic by tag, so the copy must carry the original's tag for
        // nodeGraphic to find it once it is in the drawing.
        copy->setGraphicTag(original->graphicTag());
        copy->setGraphicTagString(original->graphicTagString());
        replace(original, copy);
        // A copy without a layer index after the call did not take its place in the drawing, so it
        // is not handed back.
        if (copy->graphicLayerIndex() != kNotFound)
            copies.push_back(copy);
    }
    return copies;
}

} // namespace

std::vector<std::shared_ptr<CLVGraphic>> replaceNodeGraphicsByCopies(CanvasDragHost &host,
                                                                     const std::vector<std::shared_ptr<CLVGraphic>> &owners)
{
    return replaceOwnersByCopies(owners, [&host](const auto &original, const auto &copy) { host.replaceGraphic(original, copy); });
}

std::vector<std::shared_ptr<CLVGraphic>> replaceNodeGraphicsByCopies(CanvasContext &context,
                                                                     const std::vector<std::shared_ptr<CLVGraphic>> &owners)
{
    return replaceOwnersByCopies(owners, [&context](const auto &original, const auto &copy) {
        context.commandServices().replaceGraphic(original, copy);
    });
}

CanvasNodeDragSession::CanvasNodeDragSession(CanvasContext &context, std::shared_ptr<CanvasDragHost> host,
                                             const CanvasEvent &mouseDown, Finished finished)
    : context_(context), host_(std::move(host)), mouseDown_(mouseDown), finished_(std::move(finished))
{
}

CanvasNodeDragSession::~CanvasNodeDragSession()
{
    // Dropped while it runs (its canvas went away): the step still closes, telling no one.
    finished_ = nullptr;
    if (begun_ && !done_)
        finish(false);
}

// Looked up afresh on each call rather than kept, because the graphic behind a tag changes when
// the owners are replaced. Callers must expect null.
CLVGraphic *CanvasNodeDragSession::nodeGraphic(const CLVNode &node) const
{
    CLVDocument *document = context_.document();
    return document ? editContextOf(document)->graphicWithTag(node.graphicTagNode()) : nullptr;
}

bool CanvasNodeDragSession::begin()
{
    CLVDocument *document = context_.document();
    if (!document || !host_ || begun_ || host_->selectedNodes().empty())
        return false;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // One explicit group for the replacement and the drag, which spans many events.
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    // Taken before the replacement: deselecting an original drops its nodes from the canvas.
    owners_ = host_->graphicsWithSelectedNodes();
    // The start points stay empty here; readNodeStarts fills them when the first event is taken.
    for (const CLVNode &node : host_->selectedNodes())
        nodes_.push_back({node, {}});
    if (nodes_.empty()) {
        // Balances the beginUndoGrouping above, since no later finish will run for a drag that did
        // not begin.
        undo.endUndoGrouping();
        return false;
    }
    begun_ = true;
    // Held for the whole drag, over many events, and released in finish or pressAndHold.
    tracking_ = std::make_unique<TrackingInProgressGuard>();
    holdTimer_ = std::make_unique<QTimer>();
    holdTimer_->setSingleShot(true);
    QObject::connect(holdTimer_.get(), &QTimer::timeout, [this] { pressAndHold(); });
    holdTimer_->start(kNodePressAndHoldMilliseconds);
    return true;
}

void CanvasNodeDragSession::readNodeStarts()
{
    for (TrackedNode &tracked : nodes_) {
        if (CLVGraphic *graphic = nodeGraphic(tracked.node))
            tracked.start = graphic->pointForKnob(tracked.node.knobNode());
    }
}

void CanvasNodeDragSession::checkNodeKnobTracking()
{
    for (const TrackedNode &tracked : nodes_) {
        if (CLVGraphic *graphic = nodeGraphic(tracked.node)) {
            graphic->clearKnobTracking();
            if (auto *editing = graphic->role<KnobEditingRole>())
                editing->checkKnobTrackingWithModifiers(flags_);
        }
    }
}

// True means the caller may go on. False means the press turned into a hold: the session is then
// done and the event must not be used.
bool CanvasNodeDragSession::takeFirstEvent(const CanvasEvent &event)
{
    if (firstEventSeen_)
        return true;
    // The event decides between hold and drag from here on, so the timer must not fire as well.
    holdTimer_->stop();
    // The first event came after the hold delay: the button stayed still that long.
    if (mouseDown_.timestamp != 0 && event.timestamp >= mouseDown_.timestamp + kNodePressAndHoldMilliseconds) {
        pressAndHold();
        return false;
    }
    firstEventSeen_ = true;
    readNodeStarts();
    // Measured from the press, not from this event, so that the distance covered before the first
    // event is part of the drag.
    reference_ = context_.documentPointFromWindow(mouseDown_.locationInWindow);
    // The node nearest the press leads. For a press at (10, 10) and nodes at (13, 14) and (10,
    // 12), the distances are 5 and 2, so the second leads; on a tie the earlier one stays.
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const double distance = std::hypot(nodes_[i].start.x - reference_.x, nodes_[i].start.y - reference_.y);
        if (distance < nearest) {
            nearest = distance;
            lead_ = i;
        }
    }
    flags_ = mouseDown_.modifierFlags;
    checkNodeKnobTracking();
    return true;
}

void CanvasNodeDragSession::pressAndHold()
{
    // Once an event has been taken as a drag or click, a late timer must not open the menu or
    // close the undo group.
    if (done_ || firstEventSeen_)
        return;
    holdTimer_->stop();
    // Nothing was replaced yet: the step closes empty, and the menu opens once it is closed.
    menuShown_ = true;
    done_ = true;
    if (CLVDocument *document = context_.document())
        documentContextOf(document)->undoManager().endUndoGrouping();
    tracking_.reset();
    // Copied to locals so that the last calls still have what they need if the host lets go of
    // this session meanwhile.
    const std::shared_ptr<CanvasDragHost> host = host_;
    const Finished finished = finished_;
    host->popUpContextMenu(mouseDown_);
    host->dragSessionDidFinish();
    if (finished)
        finished(false);
}

void CanvasNodeDragSession::mouseDragged(const CanvasEvent &event)
{
    if (done_ || !takeFirstEvent(event))
        return;
    replaceOwnersOnce();
    step(event);
}

void CanvasNodeDragSession::replaceOwnersOnce()
{
    // Reached only from a drag, so a plain click leaves the original graphics in place.
    if (!copies_.empty() || owners_.empty())
        return;
    copies_ = replaceNodeGraphicsByCopies(*host_, owners_);
    // The tags now lead to the copies, which have not been through this check yet.
    checkNodeKnobTracking();
}

void CanvasNodeDragSession::mouseUp(const CanvasEvent &event)
{
    if (done_ || !takeFirstEvent(event))
        return;
    // The release's own position is not used; the nodes stay where the last drag put them.
    finish(true);
}

void CanvasNodeDragSession::flagsChanged(const CanvasEvent &event)
{
    if (done_ || !takeFirstEvent(event))
        return;
    // step reads flags_ rather than the event's flags, so a changed modifier key shows in the
    // knobs' movement from the next drag on.
    flags_ = event.modifierFlags;
    checkNodeKnobTracking();
}

void CanvasNodeDragSession::abandonSession()
{
    // The canvas is going: the step stays, and nothing that follows a finished drag runs.
    finished_ = nullptr;
    // The host is still told that the session ended; only the callback, emptied above, stays
    // silent.
    if (begun_ && !done_)
        finish(true);
}

// Every node but the lead follows it by d, the lead's displacement from its start.
void CanvasNodeDragSession::followLeadNode(Point d)
{
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (i == lead_)
            continue;
        TrackedNode &tracked = nodes_[i];
        CLVGraphic *graphic = nodeGraphic(tracked.node);
        if (!graphic)
            continue;
        const Index knob = tracked.node.knobNode();
        context_.setNeedsDisplayInRect(graphic->selectedBounds());
        // Aims at start plus d from wherever the knob is now, so rounding or a refused move does
        // not add up over the events. With start (100, 50), d (8, 0) and the knob at (105, 50),
        // the vector is (3, 0).
        Point vector = tracked.start + d - graphic->pointForKnob(knob);
        // Only the lead takes the user's modifiers (snapping, constraints); the others follow.
        const Index now = graphic->resizeByMovingKnob(knob, vector, 0);
        // The knob became another one. Its new start is set back by d, so that start plus d is
        // where it stands and the next step does not jump: at (60, 20) with d (10, 0), the start
        // becomes (50, 20).
        if (now != knob) {
            tracked.node = CLVNode(tracked.node.graphicTagNode(), now);
            tracked.start = graphic->pointForKnob(now) - d;
        }
    }
}

void CanvasNodeDragSession::step(const CanvasEvent &event)
{
    CLVGraphic *leadGraphic = nodeGraphic(nodes_[lead_].node);
    if (!leadGraphic)
        return;
    const Point point = context_.trackedPointFromEvent(event);
    const Index leadKnob = nodes_[lead_].node.knobNode();
    // Keeps the gap between press and node: with the press at (12, 10), the lead's start at (10,
    // 10) and the mouse at (30, 15), the target is (28, 15).
    const Point target = nodes_[lead_].start + (point - reference_);
    context_.setNeedsDisplayInRect(leadGraphic->selectedBounds());
    Point vector = target - leadGraphic->pointForKnob(leadKnob);
    const Index now = leadGraphic->resizeByMovingKnob(leadKnob, vector, flags_);
    if (now == leadKnob) {
        // The others get the displacement read back from the lead's knob after its move, not the
        // mouse's, so a snap or constraint on the lead carries over to them.
        if (std::abs(vector.x) > kNodeFollowThreshold || std::abs(vector.y) > kNodeFollowThreshold)
            followLeadNode(leadGraphic->pointForKnob(leadKnob) - nodes_[lead_].start);
        for (const std::shared_ptr<CLVGraphic> &copy : copies_)
            copy->didChange();
        host_->followPointWithCursorTape(target);
    } else {
        // The lead knob turned into another (a corner dragged across its opposite): the drag
        // goes on from where everything stands now.
        nodes_[lead_].node = CLVNode(nodes_[lead_].node.graphicTagNode(), now);
        // Needs the lead's new knob index, stored just above, since it reads each start through
        // the node. The other nodes are not moved in this step; they follow from the new starts at
        // the next.
        readNodeStarts();
        reference_ = leadGraphic->pointForKnob(now);
    }
    host_->updateTrackingCursor(Point{});
    dragged_ = true;
}

void CanvasNodeDragSession::finish(bool notify)
{
    if (done_)
        return;
    // Set first, so that neither a callback nor the destructor can close the undo group a second
    // time.
    done_ = true;
    if (holdTimer_)
        holdTimer_->stop();
    CLVDocument *document = context_.document();
    if (document) {
        UndoManager &undo = documentContextOf(document)->undoManager();
        undo.setActionName(clvLocalizedString(QStringLiteral("Edit")) + QLatin1Char(' ')
                           + clvLocalizedString(QStringLiteral("Nodes")));
        // Without a drag there are no copies, and the originals are selected again.
        context_.selectGraphics(copies_.empty() ? owners_ : copies_);
        // Handed over after selectGraphics, because a change of selection can drop nodes from the
        // canvas.
        std::vector<CLVNode> kept;
        for (const TrackedNode &tracked : nodes_)
            kept.push_back(tracked.node);
        // The node list keeps the indexes the knobs turned into, so the same points stay selected.
        host_->setSelectedNodes(std::move(kept));
        // Closes the group from begin, after the action name has been set on it.
        undo.endUndoGrouping();
        for (const TrackedNode &tracked : nodes_) {
            if (CLVGraphic *graphic = nodeGraphic(tracked.node))
                graphic->clearKnobTracking();
        }
    }
    // Released before the host and the callback are told, so neither runs with the drag still
    // counted as in progress.
    tracking_.reset();
    if (!notify)
        return;
    const std::shared_ptr<CanvasDragHost> host = host_;
    // Read with dragged_ before the host is told, for the same reason as in pressAndHold. The
    // callback learns whether any step moved the lead, which is false for a click.
    const Finished finished = finished_;
    const bool dragged = dragged_;
    host->dragSessionDidFinish();
    if (finished)
        finished(dragged);
}

} // namespace velloran
