// A path's crossovers: where they belong (one place along it, where it meets a vertical or a
// horizontal line, or where it crosses the paths drawn beneath it), and its line stroked with a
// jumper at each. Everything of one drawing lives in the working crossover, rebuilt at every pass,
// so that crossings follow the other graphics as they move.
#include "model/path/CLVBezier.h"

#include "attributes/CLVCrossOver.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVIntersectionSpec.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/BezierPaintSteps.h"
#include "model/path/CLVBezierDrawing_p.h"
#include "model/roles/PathRole.h"

#include <algorithm>

namespace velloran {

namespace {

// The Percent position stays this far inside the path's ends.
constexpr double kAlongLowest = 0.0005;
constexpr double kAlongHighest = 0.9995;
// A segment shorter than this takes no Percent crossing; one not longer than kMiddleOnlyLength
// takes it at its middle.
constexpr double kShortestCrossedSegment = 0.01;
constexpr double kMiddleOnlyLength = 0.5;
constexpr double kLengthTolerance = 0.0005;
constexpr int kLengthRefinements = 5;
// The Across and Down lines reach this far beyond the path; the watch box is this wide.
constexpr double kFixedLineOutset = 1;
// Half the width of the watch box: it reaches 2 units to either side of the line, so it is 4 units
// across.
constexpr double kFixedWatchHalf = 2;
constexpr double kFixedLineLimit = 0.005;
// The Automatic search looks this far beyond the path, and end points this near count.
constexpr double kAutomaticOutset = 2;
constexpr double kAutomaticLimit = 0.4;

// Boxes that only share an edge do not overlap here. A flat box can still pass: a horizontal
// segment at y 5 overlaps a box running from y 0 to 10, because 5 > 0 and 10 > 5.
bool overlapsStrictly(const Rect &a, const Rect &b)
{
    return a.maxX() > b.minX() && b.maxX() > a.minX() && a.maxY() > b.minY() && b.maxY() > a.minY();
}

// Unlike overlapsStrictly, touching edges count, so this coarse filter keeps a graphic that only
// reaches the border of the searched area.
bool meetsClosed(const Rect &a, const Rect &b)
{
    return a.maxX() >= b.minX() && b.maxX() >= a.minX() && a.maxY() >= b.minY() && b.maxY() >= a.minY();
}

bool isBezierGraphic(const CLVGraphic &graphic)
{
    return graphic.role<PathRole>() != nullptr;
}

} // namespace

// Copies the stored crossover into a fresh working one, lets the loader for its position split the
// path's segments, then strokes the line with what was found. decorations_->crossOver is
// dereferenced without a test, so the caller must have made sure there is one.
void CLVBezier::crossOverStrokeWithPath(BezierPaintSteps &steps, const BezierPath &path, const CLVGraphicStyle &style,
                                         const CLVDashPattern *dash)
{
    // The toggle is the one thing carried over from the previous pass. It has to be read before
    // the next assignment, which destroys the object previous points to.
    const CLVMutableCrossOver *previous = bezierRare().mutableCrossOver.get();
    const bool keepToggle = previous && previous->boundsExpandToggle();
    // The stored crossover is shared and const; the temporary changes of position and place below
    // go to this copy only.
    bezierRareToChange().mutableCrossOver = std::make_unique<CLVMutableCrossOver>(*decorations_->crossOver);
    CLVMutableCrossOver &working = *bezierRareToChange().mutableCrossOver;
    working.setBoundsExpandToggle(keepToggle);
    // Kept so that the end of the method can undo the mid-length fallback on the working copy.
    const std::uint32_t position = working.positionCrossOver();
    const double along = working.alongCrossOver();
    CLVDocument *document = graphicDocument();
    // A layer without a document (a drawing converted without one) still has paths beneath.
    const bool placed = document || graphicLayer();
    if (document) {
        if (GraphicViewHost *view = graphicView())
            view->setCrossOversPresent(true);
    }
    if (!placed && position != kCrossOverPositionPercent) {
        // Outside a document there is nothing beneath the path to cross: one at mid-length.
        working.setPositionCrossOver(kCrossOverPositionPercent);
        working.setAlongCrossOver(0.5);
    }

    // Each loader hands the split segments to the working crossover and returns true, or returns
    // false when there is nothing to mark.
    bool found = false;
    switch (working.positionCrossOver()) {
    case kCrossOverPositionAcross: found = loadXFixedPositionCrossOversWithPath(path); break;
    case kCrossOverPositionDown: found = loadYFixedPositionCrossOversWithPath(path); break;
    case kCrossOverPositionAutomatic: found = loadAutomaticCrossOversWithPath(path); break;
    default: found = loadPercentFixedPositionCrossOversWithPath(path); break;
    }

    // Without a crossing the line is still stroked, just as the plain path, and no jumper area is
    // left behind to enlarge the bounds.
    if (!found) {
        working.clearCrossOverVisibleBounds();
        steps.strokeLine(path, style, dash);
    } else {
        // Taken before the bounds are widened below, so that the jumpers are compared with the
        // area known before this pass.
        const Rect noted = visibleBounds();
        // An inline jumper is part of the line, so the rebuilt path replaces the original in the
        // stroke. Otherwise the whole path is stroked first and the marks are filled over it, in
        // the line colour; a style without one gets no marks.
        if (working.crossOverRequiresInlineStroke()) {
            working.loadStrokePathWithPath(path);
            steps.strokeLine(working.strokeCrossOvers(), style, dash);
        } else {
            steps.strokeLine(path, style, dash);
        }
        if (working.crossOverRequiresOverlayFill()) {
            const BezierPath marks = working.overlayCrossOvers();
            if (style.lineColor() && !marks.isEmpty())
                steps.fillWithColor(marks, *style.lineColor());
        }
        if (working.crossOverHasExtendedBounds() && visibleBoundsValid() && !working.crossOverBoundsClear()) {
            const Rect jumpers = working.crossOverVisibleBounds();
            setVisibleBounds(unionRectWithLines(visibleBounds(), jumpers));
            setVisibleBoundsValid(true);
            // The selected bounds were worked out from the smaller area and must be made again.
            setSelectedBoundsValid(false);
            // The jumpers reach beyond what was asked to redraw: ask once for their area.
            if (working.boundsExpandToggle()) {
                // This pass is the one the previous request caused, so it only resets the toggle.
                // Asking again here could make every drawing trigger the next one without end.
                working.setBoundsExpandToggle(false);
            } else if (!rectContainsRectLoosely(noted, jumpers)) {
                // Only jumpers that stick out of the earlier bounds need a second drawing; those
                // inside were already covered by this one.
                if (GraphicViewHost *view = graphicView())
                    view->setNeedsDisplayInRect(jumpers);
                working.setBoundsExpandToggle(true);
            }
        }
    }
    if (!placed) {
        working.setPositionCrossOver(position);
        working.setAlongCrossOver(along);
    }
}

// Works out the area the jumpers will take, following the same steps as crossOverStrokeWithPath
// but painting nothing. The result is none when the jumpers do not extend the bounds, a brush is
// on, the outline has fewer than two elements, or no crossing is found.
std::optional<Rect> CLVBezier::crossOverBoundsBeforeDrawing()
{
    if (!decorations_->crossOver || !decorations_->crossOver->crossOverHasExtendedBounds() || brushIsOn())
        return std::nullopt;
    const std::optional<BezierPath> outline = bezPathForDrawing();
    if (!outline || outline->elementCount() < 2)
        return std::nullopt;
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(*this, holder);
    BezierPath path = *outline;
    style.applyStyleToBezier(path, minLineWidth());
    bezierRareToChange().mutableCrossOver = std::make_unique<CLVMutableCrossOver>(*decorations_->crossOver);
    CLVMutableCrossOver &working = *bezierRareToChange().mutableCrossOver;
    // The same fallback as in the stroke; if the two differed, the bounds would describe jumpers
    // in another place than the drawn ones.
    if (!graphicDocument() && !graphicLayer() && working.positionCrossOver() != kCrossOverPositionPercent) {
        working.setPositionCrossOver(kCrossOverPositionPercent);
        working.setAlongCrossOver(0.5);
    }
    // The copy list is for the drawing: the bounds look at it without using it up.
    const GraphicList copyList = bezierRare().onCopeeGraphicsToCheck;
    bool found = false;
    switch (working.positionCrossOver()) {
    case kCrossOverPositionAcross: found = loadXFixedPositionCrossOversWithPath(path); break;
    case kCrossOverPositionDown: found = loadYFixedPositionCrossOversWithPath(path); break;
    case kCrossOverPositionAutomatic: found = loadAutomaticCrossOversWithPath(path); break;
    default: found = loadPercentFixedPositionCrossOversWithPath(path); break;
    }
    setOnCopeeGraphicsToCheck(copyList);
    // Put back before the early return below, so that the working copy carries the stored position
    // whether or not a crossing was found.
    working.setPositionCrossOver(decorations_->crossOver->positionCrossOver());
    working.setAlongCrossOver(decorations_->crossOver->alongCrossOver());
    if (!found) {
        working.clearCrossOverVisibleBounds();
        return std::nullopt;
    }
    // The built paths are thrown away: the calls are made for the visible bounds that building
    // them leaves in the working crossover. The branch must match the one taken when stroking.
    if (working.crossOverRequiresInlineStroke()) {
        working.loadStrokePathWithPath(path);
        (void)working.strokeCrossOvers();
    } else {
        (void)working.overlayCrossOvers();
    }
    if (working.crossOverBoundsClear())
        return std::nullopt;
    return working.crossOverVisibleBounds();
}

// Splits the path at a fraction of its total length. With segments of 30 and 70 and a fraction of
// 0.4 the target is 40: the first segment ends at 30 and is passed over, the second brings the sum
// to 100, and the split falls 10 into it.
bool CLVBezier::loadPercentFixedPositionCrossOversWithPath(const BezierPath &path)
{
    CLVMutableCrossOver &working = *bezierRareToChange().mutableCrossOver;
    const double along = std::clamp(working.alongCrossOver(), kAlongLowest, kAlongHighest);
    std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(path);
    if (!segments || segments->empty())
        return false;
    double total = 0;
    for (const CLVBezSegmentPtr &segment : *segments)
        total += segment->segmentLength();
    const double target = along * total;
    double sum = 0;
    for (const CLVBezSegmentPtr &segment : *segments) {
        const double d = segment->segmentLength();
        sum += d;
        // A segment too short to carry a jumper passes the crossing on to the next one that is
        // long enough. If none follows, the method returns false and the line is drawn plain.
        if (sum < target || !(d > kShortestCrossedSegment))
            continue;
        // This comes down to the target less the length before this segment: (1 - (100 - 40) / 70)
        // * 70 = 10 in the example above.
        const double local = d > kMiddleOnlyLength ? (1 - (sum - target) / d) * d : d / 2;
        segment->addSplit(segment->bezFractForLength(local, kLengthTolerance, kLengthRefinements));
        // The list being looped over is moved away here, so the loop must not continue; the split
        // has to be added before the move.
        working.setCrossOverBezSegs(std::move(*segments));
        working.computeFirstFractionAutoCrossOver();
        return true;
    }
    return false;
}

namespace {

// Where the path meets the straight line: a split at each meeting.
bool loadLineCrossings(CLVMutableCrossOver &working, const BezierPath &path, Point from, Point to, const Rect &watch)
{
    std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(path);
    if (!segments || segments->empty())
        return false;
    // The straight line is itself made a segment, so that findIntersections can test it against
    // each piece of the path.
    CLVBezSegment line;
    line.setStart(from);
    line.setEnd(to);
    line.setLineSeg(true);
    line.setSegValid(true);
    line.setLinearControls();
    bool any = false;
    CLVIntersectionSpec intersections;
    for (const CLVBezSegmentPtr &segment : *segments) {
        // Cleared for each segment, since only the fact of a meeting is collected here; the splits
        // stay with the path's own segments.
        intersections.clearIntersections();
        segment->findIntersections(line, kFixedLineLimit, watch, intersections, false, true);
        any = any || intersections.intersectionCount() > 0;
    }
    if (!any)
        return false;
    working.setCrossOverBezSegs(std::move(*segments));
    working.computeFirstFractionAutoCrossOver();
    return true;
}

} // namespace

// Crosses the path with a vertical line at the crossover's x. For hidden bounds from y 10 to 50
// and x 20, the line runs from (20, 9) to (20, 51) and the watch box covers x 18 to 22 and y 7 to
// 51. A line beside the path meets nothing and gives false.
bool CLVBezier::loadXFixedPositionCrossOversWithPath(const BezierPath &path)
{
    const Rect r = rectInset(hiddenBounds(), -kFixedLineOutset, -kFixedLineOutset);
    const double x = bezierRareToChange().mutableCrossOver->acrossCrossOver();
    const Rect watch{x - kFixedWatchHalf, r.minY() - kFixedWatchHalf, 2 * kFixedWatchHalf, r.height() + kFixedWatchHalf};
    return loadLineCrossings(*bezierRareToChange().mutableCrossOver, path, {x, r.minY()}, {x, r.maxY()}, watch);
}

// The same with the axes exchanged: for hidden bounds from x 10 to 50 and y 20, the line runs from
// (9, 20) to (51, 20).
bool CLVBezier::loadYFixedPositionCrossOversWithPath(const BezierPath &path)
{
    const Rect r = rectInset(hiddenBounds(), -kFixedLineOutset, -kFixedLineOutset);
    const double y = bezierRareToChange().mutableCrossOver->downCrossOver();
    const Rect watch{r.minX() - kFixedWatchHalf, y - kFixedWatchHalf, r.width() + kFixedWatchHalf, 2 * kFixedWatchHalf};
    return loadLineCrossings(*bezierRareToChange().mutableCrossOver, path, {r.minX(), y}, {r.maxX(), y}, watch);
}

// Tests each segment of this path against the segments of the paths beneath it. Splits from all
// candidates gather on one segment list, which is handed over only if at least one crossing was
// found.
bool CLVBezier::loadAutomaticCrossOversWithPath(const BezierPath &path)
{
    const Rect r = rectInset(hiddenBounds(), -kAutomaticOutset, -kAutomaticOutset);
    GraphicList candidates;
    beziersToCrossOverCheck(candidates, r);
    if (candidates.empty())
        return false;
    std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(path);
    if (!segments || segments->empty())
        return false;
    // Worked out once, before the loops over the other paths; entry i belongs to segment i, so the
    // two lists must keep the same order.
    std::vector<Rect> ownBounds;
    ownBounds.reserve(segments->size());
    for (const CLVBezSegmentPtr &segment : *segments)
        ownBounds.push_back(segment->quickSegBounds());
    CLVIntersectionSpec intersections;
    for (const std::shared_ptr<CLVGraphic> &candidate : candidates) {
        // The cast is unchecked: whatever fills the candidate list, including the lent copy list,
        // must supply CLVBezier objects only.
        auto *other = static_cast<CLVBezier *>(candidate.get());
        const std::optional<BezierPath> otherPath = other->crossOverCheckPath();
        if (!otherPath)
            continue;
        std::optional<CLVBezSegmentList> otherSegments = CLVBezSegment::segmentsForPath(*otherPath, r);
        if (!otherSegments)
            continue;
        for (const CLVBezSegmentPtr &otherSegment : *otherSegments) {
            const Rect otherBounds = otherSegment->quickSegBounds();
            for (std::size_t i = 0; i < segments->size(); ++i) {
                // The cheap box test comes first because each segment here is paired with each
                // segment of each candidate.
                if (!overlapsStrictly(ownBounds[i], otherBounds))
                    continue;
                (*segments)[i]->findCrossOverIntersections(*otherSegment, kAutomaticLimit, r, intersections, false, true);
            }
        }
    }
    // Not cleared between candidates, so this count covers the whole search.
    if (intersections.intersectionCount() == 0)
        return false;
    bezierRareToChange().mutableCrossOver->setCrossOverBezSegs(std::move(*segments));
    bezierRareToChange().mutableCrossOver->computeFirstFractionAutoCrossOver();
    return true;
}

// Appends the paths that lie beneath this one and come near the rectangle, lowest first. It relies
// on the walked list being in drawing order with this path in it: the walk ends there, and what
// follows lies above.
void CLVBezier::beziersToCrossOverCheck(GraphicList &graphics, const Rect &rect)
{
    CLVLayer *layer = graphicLayer();
    if (!layer) {
        // A copy drawn outside its layer checks the copied paths lent to it, once.
        if (!bezierRare().onCopeeGraphicsToCheck.empty()) {
            // Emptied after use, so a second call finds nothing; that is why
            // crossOverBoundsBeforeDrawing saves the list and sets it again.
            GraphicList &lent = bezierRareToChange().onCopeeGraphicsToCheck;
            graphics.insert(graphics.end(), lent.begin(), lent.end());
            lent.clear();
        }
        return;
    }
    CLVDocument *document = graphicDocument();
    // Lower layers count only if the crossover asks for them and the document is not limited to
    // the active layer; otherwise the walk stays in this path's own layer.
    const GraphicList walked = document && decorations_->crossOver && decorations_->crossOver->includeOtherLayers()
                                       && document->layerSelect() != LayerSelectMode::ActiveOnly
                                   ? document->graphicsForLayersIncludingAndBelowLayer(layer)
                                   : layer->graphics();
    for (const std::shared_ptr<CLVGraphic> &graphic : walked) {
        // Tested before the bounds, so that the walk stops here even when this path itself lies
        // outside the rectangle.
        if (graphic.get() == this)
            return;
        if (!meetsClosed(graphic->visibleBounds(), rect))
            continue;
        if (CLVGroup *group = CLVGroup::asGroup(graphic.get())) {
            GraphicList members;
            group->expandedBezierGraphics(members, rect);
            // This path may be a member of the group: the members before it are kept, and reaching
            // it ends the whole walk, not just the group.
            for (const std::shared_ptr<CLVGraphic> &member : members) {
                if (member.get() == this)
                    return;
                graphics.push_back(member);
            }
        } else if (isBezierGraphic(*graphic)) {
            graphics.push_back(graphic);
        }
    }
}

// Prepares the list that beziersToCrossOverCheck uses when a copy is drawn without a layer. It
// takes the paths that come before this one among the given graphics, opening groups, and does
// nothing unless the position is Automatic.
void CLVBezier::loadOnCopeeGraphicsToCheck(const GraphicList &graphics)
{
    if (!decorations_->crossOver || decorations_->crossOver->positionCrossOver() != kCrossOverPositionAutomatic || graphics.empty())
        return;
    // The same outset as the Automatic search, so that group members it could reach are not left
    // out. Paths outside groups are added without a test of their place.
    const Rect near = rectInset(hiddenBounds(), -kAutomaticOutset, -kAutomaticOutset);
    GraphicList candidates;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic.get() == this)
            break;
        if (CLVGroup *group = CLVGroup::asGroup(graphic.get()))
            group->expandedBezierGraphics(candidates, near);
        else if (isBezierGraphic(*graphic))
            candidates.push_back(graphic);
    }
    // With no candidates, a list lent earlier stays as it is.
    if (!candidates.empty())
        setOnCopeeGraphicsToCheck(std::move(candidates));
}

} // namespace velloran
