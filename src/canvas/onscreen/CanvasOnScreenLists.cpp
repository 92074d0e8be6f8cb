/*
 * Sorts the document's graphics into the on-screen lists in one pass over its visible layers, then
 * serves them until the host's validity bit is cleared. Most getters go through update(), which
 * returns at once while the bit is set; flowAroundText() instead refilters the visible list as it
 * stands. add() appends a newcomer without a rebuild, except in a batch whose lists are stale.
 * During a batch holdNotice() gathers changed areas per graphic, and the outermost endBatch()
 * rebuilds before it tells them. The two loaders at the end pick trim and extension targets from
 * the visible list.
 */
#include "canvas/onscreen/CanvasOnScreenLists.h"

#include "canvas/context/CanvasContext.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVBlend.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/guides/GuideLineRole.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/FlowAroundRole.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

bool flowsAround(const CLVGraphic &graphic)
{
    if (!graphic.acceptsFlowAround())
        return false;
    const auto *role = graphic.role<FlowAroundRole>();
    return role && role->flowAround();
}

bool crossOverHasActiveBounds(const CLVGraphic &graphic)
{
    const auto *role = graphic.role<CrossOverRole>();
    return role && role->crossOverHasActiveBounds();
}

bool isBezierGraphic(const CLVGraphic &graphic)
{
    return graphic.role<PathRole>() != nullptr;
}

// A path is judged by its own cross-overs and does not reach the group test; anything else belongs
// here only as a group that reports one with active bounds.
bool belongsOnCrossOverList(const CLVGraphic &graphic)
{
    if (isBezierGraphic(graphic))
        return graphic.acceptsCrossOver() && crossOverHasActiveBounds(graphic);
    const auto *group = CLVGroup::asGroup(&graphic);
    return group && group->hasCrossOverWithActiveBounds();
}

// Paths and the groups that hold trimmable paths: not blends, not crops.
bool isTrimCandidate(const CLVGraphic &graphic)
{
    if (isBezierGraphic(graphic))
        return true;
    return CLVGroup::asGroup(&graphic) && !CLVBlend::asBlend(&graphic) && !graphic.role<CropPathRole>();
}

// Appends without clearing the output or looking for duplicates, and does not leave out the
// graphic being trimmed.
void appendTrimCandidates(const CanvasOnScreenLists::GraphicList &visible, const Rect &area,
                          CanvasOnScreenLists::GraphicList &graphics)
{
    // Both rectangles are thickened because a straight horizontal or vertical path has bounds
    // without height or width, which an intersection test on areas could miss.
    const Rect thickArea = thickenFlatRect(area);
    for (const std::shared_ptr<CLVGraphic> &graphic : visible) {
        if (isTrimCandidate(*graphic) && rectsIntersect(thickenFlatRect(graphic->hiddenBounds()), thickArea))
            graphics.push_back(graphic);
    }
}

// Where the ray from `from` through `to` leaves the visible rectangle, tried on a vertical edge
// at x first and on a horizontal edge at y second; none when neither lies on the rectangle.
std::optional<Point> rayExit(Point from, Point to, const Rect &visible, double edgeX, double edgeY)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // Both differences are divisors, so the caller must rule out zero for each. From (0,0) through
    // (10,5) in a view 100 wide and 40 high, y at x = 100 is 5 + 90 * 5 / 10 = 50, below the view;
    // the second try gives x = 10 + 35 * 10 / 5 = 80, so the exit is (80,40).
    const double yAtEdge = to.y + (edgeX - to.x) * dy / dx;
    if (yAtEdge >= visible.minY() && yAtEdge <= visible.maxY())
        return Point{edgeX, yAtEdge};
    const double xAtEdge = to.x + (edgeY - to.y) * dx / dy;
    if (xAtEdge >= visible.minX() && xAtEdge <= visible.maxX())
        return Point{xAtEdge, edgeY};
    return std::nullopt;
}

} // namespace

// Held notices and the batch depth are left alone, so a rebuild in the middle of a batch loses no
// notice.
void CanvasOnScreenLists::clear()
{
    visible_.clear();
    crossOvers_.clear();
    flowAroundText_.clear();
    selectableOnScreen_.clear();
    selectable_.clear();
    vertexGraphics_.clear();
    guidelineGraphics_.clear();
}

// On a layer that is not selectable, a guide line still counts while the document's grid pair has
// snappingGuidesLayer() on.
bool CanvasOnScreenLists::isSelectableChoice(const CLVGraphic &graphic, bool layerSelectable) const
{
    if (layerSelectable)
        return true;
    const CLVDocument *document = context_.document();
    const DocumentGridPair *grid = document ? document->gridPair() : nullptr;
    return grid && grid->snappingGuidesLayer() && graphic.role<GuideLineRole>() != nullptr;
}

void CanvasOnScreenLists::update()
{
    if (host_.onScreenListsValid())
        return;
    // Emptied before the document is looked up, so without a document the lists end up empty and
    // still marked valid.
    clear();
    layers_.clear();
    if (CLVDocument *document = context_.document()) {
        const Rect visible = context_.visibleDocumentRect();
        document->loadVisibleLayers(&layers_);
        // Layers run from last to first while graphics keep their order within a layer: with
        // layers A and B, B's graphics come before A's in each list.
        for (auto layerIt = layers_.rbegin(); layerIt != layers_.rend(); ++layerIt) {
            CLVLayer *layer = *layerIt;
            const bool layerSelectable = document->selectableLayer(layer);
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
                const bool selectable = isSelectableChoice(*graphic, layerSelectable);
                // A graphic outside the view can enter just the one list that is independent of
                // the screen; the others need it visible.
                if (!rectsIntersect(graphic->selectedBounds(), visible)) {
                    if (selectable)
                        selectable_.push_back(graphic);
                    continue;
                }
                visible_.push_back(graphic);
                if (flowsAround(*graphic))
                    flowAroundText_.push_back(graphic);
                if (belongsOnCrossOverList(*graphic))
                    crossOvers_.push_back(graphic);
                if (selectable) {
                    selectableOnScreen_.push_back(graphic);
                    selectable_.push_back(graphic);
                }
                if (!graphic->verticesGraphicCloak())
                    vertexGraphics_.push_back(graphic);
                if (!graphic->guidelinesGraphicCLoak())
                    guidelineGraphics_.push_back(graphic);
            }
        }
    }
    ++rebuilds_;
    host_.setOnScreenListsValid(true);
}

void CanvasOnScreenLists::updateFlowAroundText()
{
    flowAroundText_.clear();
    for (const std::shared_ptr<CLVGraphic> &graphic : visible_) {
        if (flowsAround(*graphic))
            flowAroundText_.push_back(graphic);
    }
}

// The reference is to the member itself, so a later rebuild or add() changes it under the caller.
// Copy the list before calling anything that may invalidate it.
const CanvasOnScreenLists::GraphicList &CanvasOnScreenLists::visibleGraphics()
{
    update();
    return visible_;
}

const CanvasOnScreenLists::GraphicList &CanvasOnScreenLists::crossOverGraphics()
{
    update();
    return crossOvers_;
}

const CanvasOnScreenLists::GraphicList &CanvasOnScreenLists::selectableGraphicsOnScreen()
{
    update();
    return selectableOnScreen_;
}

const CanvasOnScreenLists::GraphicList &CanvasOnScreenLists::selectableGraphics()
{
    update();
    return selectable_;
}

const CanvasOnScreenLists::GraphicList &CanvasOnScreenLists::vertexGraphics()
{
    update();
    return vertexGraphics_;
}

const CanvasOnScreenLists::GraphicList &CanvasOnScreenLists::guidelineGraphics()
{
    update();
    return guidelineGraphics_;
}

std::span<const std::shared_ptr<CLVGraphic>> CanvasOnScreenLists::flowAroundText()
{
    // The validity bit stays unset here, so while the lists are stale each read filters again,
    // over the graphics of the last rebuild and those add() has appended since.
    if (!host_.onScreenListsValid())
        updateFlowAroundText();
    return flowAroundText_;
}

void CanvasOnScreenLists::add(CLVGraphic &graphic)
{
    // In a batch, stale lists are rebuilt as it ends: looking through them for each graphic that
    // joins would go over the whole drawing once per graphic.
    if (inBatch() && !host_.onScreenListsValid()) {
        batchAdded_ = true;
        return;
    }
    if (holdsGraphic(graphic))
        return;
    // The graphic must already be owned by a shared pointer, or shared_from_this() throws.
    const std::shared_ptr<CLVGraphic> added = graphic.shared_from_this();
    if (isBezierGraphic(graphic) && crossOverHasActiveBounds(graphic))
        crossOvers_.push_back(added);
    if (flowsAround(graphic))
        flowAroundText_.push_back(added);
    // Joins at the end whatever its layer; the next rebuild puts it in the order of the layers.
    visible_.push_back(added);
    selectableOnScreen_.push_back(added);
    selectable_.push_back(added);
    if (!graphic.verticesGraphicCloak())
        vertexGraphics_.push_back(added);
    if (!graphic.guidelinesGraphicCLoak())
        guidelineGraphics_.push_back(added);
}

bool CanvasOnScreenLists::holdNotice(CLVGraphic &graphic)
{
    if (!inBatch() || !host_.noticeView())
        return false;
    // Unlike shared_from_this(), this yields null when no shared pointer owns the graphic, and the
    // notice is then refused with false instead of an exception.
    std::shared_ptr<CLVGraphic> held = graphic.weak_from_this().lock();
    if (!held)
        return false;
    const Rect selected = graphic.selectedBounds();
    const Rect drawn = graphic.visibleBounds();
    // The index maps a graphic to its place in held_. The entry there shares ownership, so the
    // address used as key cannot pass to another graphic while it is held.
    const auto [found, fresh] = heldIndex_.try_emplace(&graphic, held_.size());
    if (fresh) {
        held_.push_back({std::move(held), selected, drawn});
    } else {
        HeldNotice &notice = held_[found->second];
        // A graphic that went from x 0..10 to x 50..60 ends with 0..60, which also takes in the
        // gap between.
        notice.selected = rectUnion(notice.selected, selected);
        notice.drawn = rectUnion(notice.drawn, drawn);
    }
    return true;
}

void CanvasOnScreenLists::endBatch()
{
    // An end without a begin is ignored, and an inner end just lowers the depth: from 2 it goes to
    // 1 and returns.
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return;
    const bool added = std::exchange(batchAdded_, false);
    if (held_.empty()) {
        // The graphics that joined are in the rebuild of the next reader; the flowing text,
        // refreshed from the visible list as it stands, needs them there now.
        if (added)
            update();
        return;
    }
    // Must come before the telling, which reads the member lists directly and would otherwise use
    // stale ones.
    update();
    tellHeldNotices();
}

void CanvasOnScreenLists::tellHeldNotices()
{
    // Taken out before anyone is told: the depth is already 0, and should the telling open a new
    // batch, its notices start in an empty store.
    const std::vector<HeldNotice> notices = std::exchange(held_, {});
    heldIndex_.clear();
    GraphicViewHost *view = host_.noticeView();
    // Copies: the graphics told may invalidate the lists.
    const GraphicList crossOvers = crossOvers_;
    const GraphicList texts = flowAroundText_;
    // The view is asked for again, as it may have gone since the notices were taken; they are then
    // dropped.
    if (!view || (crossOvers.empty() && texts.empty()))
        return;
    for (const HeldNotice &notice : notices) {
        const CLVGraphic &graphic = *notice.graphic;
        // A graphic of a hidden layer tells nothing; one that left the drawing tells where it was.
        if (const CLVDocument *document = graphic.graphicDocument();
            document && !document->visibleLoadedLayer(graphic.graphicLayer()))
            continue;
        // Text is told the selected bounds, cross-overs the drawn ones, and the latter hear from
        // paths alone.
        if (!texts.empty())
            notifyFlowingTextOfChange(*view, texts, notice.selected);
        if (!crossOvers.empty() && isBezierGraphic(graphic))
            notifyCrossOversOfChange(graphic, crossOvers, notice.drawn);
    }
}

bool CanvasOnScreenLists::holdsGraphic(const CLVGraphic &graphic) const
{
    return std::any_of(visible_.begin(), visible_.end(),
                       [&graphic](const std::shared_ptr<CLVGraphic> &member) { return member.get() == &graphic; });
}

void CanvasOnScreenLists::loadGraphics(GraphicList &graphics, const Rect &rect)
{
    const GraphicList &visible = visibleGraphics();
    if (visible.size() < 2)
        return;
    appendTrimCandidates(visible, rect, graphics);
}

Rect CanvasOnScreenLists::loadTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics)
{
    const Rect visible = context_.visibleDocumentRect();
    // These early exits, like a ray that misses both edges, leave the output list untouched.
    if (!rectContainsPoint(visible, toPoint) || !isFinitePoint(fromPoint))
        return kZeroRect;
    const double e = host_.halfHandleBoundsWidth();
    const double dx = toPoint.x - fromPoint.x;
    const double dy = toPoint.y - fromPoint.y;
    Rect target;
    // Both differences must exceed e for a slanted ray, which also keeps rayExit's divisors away
    // from zero. With e = 3, a segment of dx = 40 and dy = 2 is treated as horizontal.
    if (std::fabs(dx) > e && std::fabs(dy) > e) {
        const double edgeX = dx > 0 ? visible.maxX() : visible.minX();
        const double edgeY = dy > 0 ? visible.maxY() : visible.minY();
        const std::optional<Point> exit = rayExit(fromPoint, toPoint, visible, edgeX, edgeY);
        if (!exit)
            return kZeroRect;
        target = rectFromPoints(toPoint, *exit);
    } else if (std::fabs(dx) > e) {
        // Horizontal: a band 2e high towards the side the segment points to.
        const double left = fromPoint.x < toPoint.x ? toPoint.x : visible.minX();
        const double right = fromPoint.x < toPoint.x ? visible.maxX() : toPoint.x;
        // With e = 3, an end at (10,20) pointing right in a view that reaches x = 100 gives a band
        // from (10,17), 90 wide and 6 high.
        target = {{left, toPoint.y - e}, {right - left, 2 * e}};
    } else {
        // Vertical, also when both points coincide.
        const double top = fromPoint.y < toPoint.y ? toPoint.y : visible.minY();
        const double bottom = fromPoint.y < toPoint.y ? visible.maxY() : toPoint.y;
        target = {{toPoint.x - e, top}, {2 * e, bottom - top}};
    }
    const GraphicList &onScreen = visibleGraphics();
    // The area is returned even when no graphic was looked at or appended.
    if (onScreen.size() > 1)
        appendTrimCandidates(onScreen, target, graphics);
    return target;
}

} // namespace velloran
