// The seven lists of graphics on screen, rebuilt together behind one validity bit. Whatever
// changes what is on screen, or what is selectable or snappable, clears the bit; the next reader
// rebuilds all lists synchronously, and one rebuild serves every reader until the next change.

#include "canvas/CLVDocumentView.h"

#include "canvas/drawing/CanvasViewDrawing.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/FlowAroundRole.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Sorts the graphics of the visible layers into lists by what can be done with them, and gathers
// trim candidates for an area of the view. A list reader first calls updateOnScreenGraphics, which
// returns at once while the validity bit is set; otherwise it empties the lists, walks layers and
// graphics once and sets the bit. The text flow list can also be refilled from the visible list
// without that walk. Single graphics can be appended between rebuilds. The trim functions at the
// end read the visible list through its reader, so they may trigger a rebuild.
constexpr char kOnScreenBlendClassName[] = "CLVBlend";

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
    return graphic.isKindOfClassNamed(kCLVBezierClassName);
}

// A path must both accept a cross-over and have one with active bounds, and it never reaches the
// group test. A group goes by what it reports for its cross-overs; anything that is neither stays
// off the list.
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
    return CLVGroup::asGroup(&graphic) && !graphic.isKindOfClassNamed(kOnScreenBlendClassName) &&
           !graphic.isKindOfClassNamed(kCLVCropClassName);
}

// Appends in the order of the visible list and does not clear the output, so areas can be gathered
// one after another, though a graphic meeting two of them appears twice. The output must not be
// the visible list itself, because appending to a list while walking it breaks the walk.
void appendTrimCandidates(const CLVDocumentView::GraphicList &visible, const Rect &area,
                          CLVDocumentView::GraphicList &graphics)
{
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
    // Both differences are divisors below, so neither may be zero; the caller comes here only when
    // both exceed its half handle width. In a view from (0,0) to (100,100), a segment from (10,10)
    // to (50,30) with edgeX 100 gives y = 30 + 50 * 20 / 40 = 55, so the ray leaves at (100,55).
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double yAtEdge = to.y + (edgeX - to.x) * dy / dx;
    if (yAtEdge >= visible.minY() && yAtEdge <= visible.maxY())
        return Point{edgeX, yAtEdge};
    // Reached when the ray misses the vertical edge. From (10,10) to (30,50) in the same view, y
    // at x 100 would be 190, so the edge at y 100 is tried: x = 30 + 50 * 20 / 40 = 55, and the
    // exit is (55,100).
    const double xAtEdge = to.x + (edgeY - to.y) * dx / dy;
    if (xAtEdge >= visible.minX() && xAtEdge <= visible.maxX())
        return Point{xAtEdge, edgeY};
    return std::nullopt;
}

} // namespace

void CLVDocumentView::clearOnScreenLists()
{
    onScreenVisibleGraphics_.clear();
    onScreenCrossOverGraphics_.clear();
    onScreenFlowAroundText_.clear();
    onScreenSelectableGraphics_.clear();
    selectableGraphics_.clear();
    onScreenVertexGraphics_.clear();
    onScreenGuidelineGraphics_.clear();
}

// In a layer that is not selectable, guide lines still count as selectable while the grid pair
// reports a snapping guides layer. Without a document or grid pair only the layer's own answer
// counts.
bool CLVDocumentView::isSelectableChoice(const CLVGraphic &graphic, bool layerSelectable) const
{
    if (layerSelectable)
        return true;
    const DocumentGridPair *grid = document_ ? document_->gridPair() : nullptr;
    return grid && grid->snappingGuidesLayer() && graphic.isKindOfClassNamed(kCLVGuideLineClassName);
}

void CLVDocumentView::updateOnScreenGraphics()
{
    if (docViewFlag(kOnScreenGraphicsValidBit))
        return;
    clearOnScreenLists();
    const std::vector<CLVLayer *> &visibleLayers = drawing_->loadVisibleLayers(false);
    if (document_) {
        const Rect visible = geometry_.visibleRect();
        // Layers are walked from last to first but the graphics inside a layer from first to last,
        // and the lists filled here share that order.
        for (auto layerIt = visibleLayers.rbegin(); layerIt != visibleLayers.rend(); ++layerIt) {
            CLVLayer *layer = *layerIt;
            const bool layerSelectable = document_->selectableLayer(layer);
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
                const bool selectable = isSelectableChoice(*graphic, layerSelectable);
                if (!rectsIntersect(graphic->selectedBounds(), visible)) {
                    // Of the seven lists this is the only one that takes graphics outside the
                    // visible rectangle in this walk.
                    if (selectable)
                        selectableGraphics_.push_back(graphic);
                    continue;
                }
                onScreenVisibleGraphics_.push_back(graphic);
                if (flowsAround(*graphic))
                    onScreenFlowAroundText_.push_back(graphic);
                if (belongsOnCrossOverList(*graphic))
                    onScreenCrossOverGraphics_.push_back(graphic);
                if (selectable) {
                    onScreenSelectableGraphics_.push_back(graphic);
                    selectableGraphics_.push_back(graphic);
                }
                if (!graphic->verticesGraphicCloak())
                    onScreenVertexGraphics_.push_back(graphic);
                if (!graphic->guidelinesGraphicCLoak())
                    onScreenGuidelineGraphics_.push_back(graphic);
            }
        }
    }
    // Without a document the lists stay empty, yet the bit is still set, so readers do not repeat
    // the work until something clears it. The early return above does not count as a rebuild.
    ++onScreenRebuilds_;
    setDocViewFlag(kOnScreenGraphicsValidBit, true);
}

// Filters the visible list as it last stood, neither refreshing it nor touching the validity bit,
// so the next reader of another list still gets its full rebuild.
void CLVDocumentView::updateOnScreenFlowAroundText()
{
    onScreenFlowAroundText_.clear();
    for (const std::shared_ptr<CLVGraphic> &graphic : onScreenVisibleGraphics_) {
        if (flowsAround(*graphic))
            onScreenFlowAroundText_.push_back(graphic);
    }
}

// The reference is to the member list itself: a later rebuild or append changes it under a caller
// who still holds it. The other readers that return a list reference work the same way.
const CLVDocumentView::GraphicList &CLVDocumentView::onScreenVisibleGraphics()
{
    updateOnScreenGraphics();
    return onScreenVisibleGraphics_;
}

const CLVDocumentView::GraphicList &CLVDocumentView::onScreenCrossOverGraphics()
{
    updateOnScreenGraphics();
    return onScreenCrossOverGraphics_;
}

const CLVDocumentView::GraphicList &CLVDocumentView::onScreenSelectableGraphics()
{
    updateOnScreenGraphics();
    return onScreenSelectableGraphics_;
}

const CLVDocumentView::GraphicList &CLVDocumentView::selectableGraphics()
{
    updateOnScreenGraphics();
    return selectableGraphics_;
}

const CLVDocumentView::GraphicList &CLVDocumentView::onScreenVertexGraphics()
{
    updateOnScreenGraphics();
    return onScreenVertexGraphics_;
}

const CLVDocumentView::GraphicList &CLVDocumentView::onScreenGuidelineGraphics()
{
    updateOnScreenGraphics();
    return onScreenGuidelineGraphics_;
}

// The span points into the list's storage, so a later refill or append can leave it dangling; it
// is meant for immediate use.
std::span<const std::shared_ptr<CLVGraphic>> CLVDocumentView::onScreenFlowAroundText()
{
    // Only its own list: the flow of text is refreshed often and must not rebuild the others.
    if (!docViewFlag(kOnScreenGraphicsValidBit))
        updateOnScreenFlowAroundText();
    return onScreenFlowAroundText_;
}

// Appends to the end of the lists without testing bounds or layer, and leaves the validity bit
// alone. A graphic already on the visible list is skipped, which keeps it from being listed twice.
void CLVDocumentView::addOnScreenGraphic(CLVGraphic &graphic)
{
    if (listHoldsGraphicOnScreen(graphic))
        return;
    // The graphic must already be owned by a shared pointer; the lists then share that ownership.
    const std::shared_ptr<CLVGraphic> added = graphic.shared_from_this();
    if (isBezierGraphic(graphic) && crossOverHasActiveBounds(graphic))
        onScreenCrossOverGraphics_.push_back(added);
    if (flowsAround(graphic))
        onScreenFlowAroundText_.push_back(added);
    onScreenVisibleGraphics_.push_back(added);
    onScreenSelectableGraphics_.push_back(added);
    selectableGraphics_.push_back(added);
    if (!graphic.verticesGraphicCloak())
        onScreenVertexGraphics_.push_back(added);
    if (!graphic.guidelinesGraphicCLoak())
        onScreenGuidelineGraphics_.push_back(added);
}

// Compares addresses, so an equal copy counts as a different graphic.
bool CLVDocumentView::listHoldsGraphicOnScreen(const CLVGraphic &graphic) const
{
    return std::any_of(onScreenVisibleGraphics_.begin(), onScreenVisibleGraphics_.end(),
                       [&graphic](const std::shared_ptr<CLVGraphic> &member) { return member.get() == &graphic; });
}

void CLVDocumentView::loadOnScreenGraphics(GraphicList &graphics, const Rect &rect)
{
    const GraphicList &visible = onScreenVisibleGraphics();
    if (visible.size() < 2)
        return;
    appendTrimCandidates(visible, rect, graphics);
}

// A zero rectangle with nothing appended means there is no target: toPoint is out of view,
// fromPoint is not finite, or the ray meets neither edge. A real target can also come with nothing
// appended, when fewer than two graphics are visible or none qualifies.
Rect CLVDocumentView::loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics)
{
    const Rect visible = geometry_.visibleRect();
    if (!rectContainsPoint(visible, toPoint) || !isFinitePoint(fromPoint))
        return kZeroRect;
    const double e = controller_ ? controller_->graphicHalfHandleBoundsWidth() : 5;
    const double dx = toPoint.x - fromPoint.x;
    const double dy = toPoint.y - fromPoint.y;
    Rect target;
    // With e at 5, a segment from (20,50) to (60,52) has dx 40 and dy 2, so it counts as
    // horizontal; in a view from x 0 to 200 its target runs from x 60 to 200 and from y 47 to 57.
    if (std::fabs(dx) > e && std::fabs(dy) > e) {
        const double edgeX = dx > 0 ? visible.maxX() : visible.minX();
        const double edgeY = dy > 0 ? visible.maxY() : visible.minY();
        const std::optional<Point> exit = rayExit(fromPoint, toPoint, visible, edgeX, edgeY);
        if (!exit)
            return kZeroRect;
        // The rest of the ray, from toPoint to the exit, is the diagonal of this rectangle.
        target = rectFromPoints(toPoint, *exit);
    } else if (std::fabs(dx) > e) {
        // Horizontal: a band 2e high towards the side the segment points to.
        const double left = fromPoint.x < toPoint.x ? toPoint.x : visible.minX();
        const double right = fromPoint.x < toPoint.x ? visible.maxX() : toPoint.x;
        target = {{left, toPoint.y - e}, {right - left, 2 * e}};
    } else {
        // Vertical, also when both points coincide.
        const double top = fromPoint.y < toPoint.y ? toPoint.y : visible.minY();
        const double bottom = fromPoint.y < toPoint.y ? visible.maxY() : toPoint.y;
        target = {{toPoint.x - e, top}, {2 * e, bottom - top}};
    }
    const GraphicList &onScreen = onScreenVisibleGraphics();
    if (onScreen.size() > 1)
        appendTrimCandidates(onScreen, target, graphics);
    return target;
}

} // namespace velloran
