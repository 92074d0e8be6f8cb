#include "canvas/nodes/CanvasNodeTracking.h"

#include "canvas/CanvasEvent.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/tracking/CanvasGestures.h"
#include "canvas/tracking/MoveTrackingRules.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVNode.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"
#include "model/roles/KnobEditingRole.h"

#include <QPointer>

#include <cmath>
#include <limits>

namespace velloran {

namespace {

// A move of the lead knob smaller than this on both axes leaves the other nodes where they are.
constexpr double kNodeFollowThreshold = 0.001;

struct TrackedNode {
    CLVNode node;
    Point start;
};

CLVGraphic *nodeGraphic(const CLVDocument &document, const CLVNode &node)
{
    return document.graphicWithTag(node.graphicTagNode());
}

void checkNodeKnobTracking(const CLVDocument &document, const std::vector<TrackedNode> &nodes, std::uint64_t flags)
{
    for (const TrackedNode &tracked : nodes) {
        if (CLVGraphic *graphic = nodeGraphic(document, tracked.node)) {
            graphic->clearKnobTracking();
            if (auto *editing = graphic->role<KnobEditingRole>())
                editing->checkKnobTrackingWithModifiers(flags);
        }
    }
}

void readNodeStarts(const CLVDocument &document, std::vector<TrackedNode> &nodes)
{
    for (TrackedNode &tracked : nodes) {
        if (CLVGraphic *graphic = nodeGraphic(document, tracked.node))
            tracked.start = graphic->pointForKnob(tracked.node.knobNode());
    }
}

// Every node but the lead follows it by d, the lead's displacement from its start.
void followLeadNode(CLVDocumentView &view, const CLVDocument &document, std::vector<TrackedNode> &nodes,
                    std::size_t lead, Point d)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i == lead)
            continue;
        TrackedNode &tracked = nodes[i];
        CLVGraphic *graphic = nodeGraphic(document, tracked.node);
        if (!graphic)
            continue;
        const Index knob = tracked.node.knobNode();
        view.setNeedsDisplayInRect(graphic->selectedBounds());
        Point vector = tracked.start + d - graphic->pointForKnob(knob);
        // Only the lead takes the user's modifiers (snapping, constraints); the others follow.
        const Index now = graphic->resizeByMovingKnob(knob, vector, 0);
        if (now != knob) {
            tracked.node = CLVNode(tracked.node.graphicTagNode(), now);
            tracked.start = graphic->pointForKnob(now) - d;
        }
    }
}

} // namespace

bool trackNodesWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    CLVDocument *document = view.graphicDocument();
    if (!document || view.selection().selectedNodes().empty())
        return false;
    QPointer<CLVDocumentView> alive(&view);
    TrackingInProgressGuard tracking;
    UndoManager &undo = document->undoManager();
    // One explicit group for the replacement and the drag: the loop runs the event loop, which
    // would close an automatic group in the middle.
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    // Taken before the replacement: deselecting an original drops its nodes from the view.
    CLVDocumentView::GraphicList owners;
    view.selection().loadGraphicsWithSelectedNodes(owners);
    std::vector<TrackedNode> nodes;
    for (const CLVNode &node : view.selection().selectedNodes())
        nodes.push_back({node, {}});
    if (nodes.empty()) {
        undo.endUndoGrouping();
        return false;
    }
    const CLVDocumentView::GraphicList copies = replaceNodeGraphicsByCopies(view, owners);

    std::unique_ptr<MouseTrackingSource> source = view.gestures().beginMouseTracking();
    const TrackedEventMask mask = kLeftMouseUpMask | kLeftMouseDraggedMask | kFlagsChangedMask;
    std::optional<TrackedMouseEvent> event;
    if (source) {
        source->startPeriodicEvents(kPressAndHoldDelaySeconds, kAutoscrollSlowPeriodSeconds);
        event = source->nextEventMatchingMask(mask | kPeriodicMask);
        source->stopPeriodicEvents();
    }
    if (!alive)
        return false;
    if (event && event->isPeriodic()) {
        // Press and hold: the context menu; the replacement stays, unnamed.
        source.reset();
        undo.endUndoGrouping();
        if (CanvasMenuPresenter *menus = view.gestures().menuPresenter())
            menus->popUpContextMenu(mouseDown);
        return false;
    }

    readNodeStarts(*document, nodes);
    Point reference = view.convertPointFromWindow(mouseDown.locationInWindow);
    std::size_t lead = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const double distance = std::hypot(nodes[i].start.x - reference.x, nodes[i].start.y - reference.y);
        if (distance < nearest) {
            nearest = distance;
            lead = i;
        }
    }
    std::uint64_t flags = mouseDown.modifierFlags;
    checkNodeKnobTracking(*document, nodes, flags);

    bool dragged = false;
    while (source && event && !event->isMouseUp()) {
        if (event->isFlagsChanged()) {
            flags = event->modifierFlags;
            checkNodeKnobTracking(*document, nodes, flags);
        } else if (CLVGraphic *leadGraphic = nodeGraphic(*document, nodes[lead].node)) {
            const Point point = view.checkEdgesAndGetPointFromEvent(*event);
            const Index leadKnob = nodes[lead].node.knobNode();
            const Point target = nodes[lead].start + (point - reference);
            view.setNeedsDisplayInRect(leadGraphic->selectedBounds());
            Point vector = target - leadGraphic->pointForKnob(leadKnob);
            const Index now = leadGraphic->resizeByMovingKnob(leadKnob, vector, flags);
            if (now == leadKnob) {
                if (std::abs(vector.x) > kNodeFollowThreshold || std::abs(vector.y) > kNodeFollowThreshold)
                    followLeadNode(view, *document, nodes, lead, leadGraphic->pointForKnob(leadKnob) - nodes[lead].start);
                for (const std::shared_ptr<CLVGraphic> &copy : copies)
                    copy->didChange();
                if (view.showCursorTape())
                    view.loadCursorTapePoint(target);
            } else {
                // The lead knob turned into another (a corner dragged across its opposite): the
                // drag goes on from where everything stands now.
                nodes[lead].node = CLVNode(nodes[lead].node.graphicTagNode(), now);
                readNodeStarts(*document, nodes);
                reference = leadGraphic->pointForKnob(now);
            }
            view.checkAndUpdateCursor(0, Point{});
            dragged = true;
        }
        event = source->nextEventMatchingMask(mask);
        if (!alive)
            return false;
    }
    source.reset();

    undo.setActionName(clvLocalizedString(QStringLiteral("Edit")) + QLatin1Char(' ')
                       + clvLocalizedString(QStringLiteral("Nodes")));
    view.selection().selectGraphics(copies);
    std::vector<CLVNode> kept;
    for (const TrackedNode &tracked : nodes)
        kept.push_back(tracked.node);
    // The node list keeps the indexes the knobs turned into, so the same points stay selected.
    view.selection().setSelectedNodesList(std::move(kept));
    undo.endUndoGrouping();
    for (const TrackedNode &tracked : nodes) {
        if (CLVGraphic *graphic = nodeGraphic(*document, tracked.node))
            graphic->clearKnobTracking();
    }
    return dragged;
}

CLVDocumentView::GraphicList replaceNodeGraphicsByCopies(CLVDocumentView &view, const CLVDocumentView::GraphicList &owners)
{
    CLVDocumentView::GraphicList copies;
    for (const std::shared_ptr<CLVGraphic> &original : owners) {
        std::shared_ptr<CLVGraphic> copy = original->copyWithZone();
        if (!copy)
            continue;
        copy->setGraphicTag(original->graphicTag());
        copy->setGraphicTagString(original->graphicTagString());
        view.replaceGraphic(original, copy);
        if (copy->graphicLayerIndex() != kNotFound)
            copies.push_back(copy);
    }
    return copies;
}

} // namespace velloran
