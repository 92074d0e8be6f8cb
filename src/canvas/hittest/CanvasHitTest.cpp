// How the canvas combines the graphics' own hit answers. The rules are exact on purpose: the
// selection tools, double clicks and the pick tools all build on the same order of questions.

#include "canvas/hittest/CanvasHitTest.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/GradientAdjusterHost.h"
#include "model/hosts/GroupMemberRoles.h"
#include "platform/EventTracking.h"

#include <algorithm>

namespace velloran {

namespace {

// With a point, another graphic counts only if its bounds hold that point too. For bounds spanning
// 0 to 10 and 8 to 20 across the same height, a point at 5 gives no overlap, while a null point
// gives one.
bool hitCandidateOverlapsAnother(const HitGraphicList &candidates, const CLVGraphic &candidate, const Rect &bounds,
                                 const Point *point)
{
    for (const std::shared_ptr<CLVGraphic> &other : candidates) {
        if (other.get() == &candidate)
            continue;
        const Rect otherBounds = other->selectionBounds();
        if (point && !rectContainsPoint(otherBounds, *point))
            continue;
        if (rectsIntersect(otherBounds, bounds))
            return true;
    }
    return false;
}

// The gradient knob shown on screen under the point; 0 for none.
Index hitGradientKnob(CLVGraphic &graphic, Point point, GradientAdjusterHost *adjuster)
{
    if (!adjuster || !graphic.gradientFillIsOn())
        return 0;
    const std::shared_ptr<const CLVGradientFill> &fill = graphic.gradientFill();
    if (!fill || !fill->onScreenAdjust() || !adjuster)
        return 0;
    return adjuster->knobUnderPoint(*fill, graphic, point);
}

bool hitHasCommand(std::uint64_t modifierFlags)
{
    return (modifierFlags & kCommandKeyModifierFlag) != 0;
}

} // namespace

bool isTextInsideShape(const CLVGraphic &graphic)
{
    // A graphic without the containment role, or with an empty tag, is not inside a shape.
    const auto *containment = graphic.role<TextContainmentRole>();
    return containment && !containment->containingGraphicTagString().isEmpty();
}

HitGraphicList graphicsUnderPoint(const HitGraphicList &candidates, Point point, double hitDistance)
{
    HitGraphicList hits;
    // The overlap test compares each candidate with the others, so its cost grows with the square
    // of the list. From the limit on it is skipped, and bounds and graphicIsUnderPoint alone
    // decide.
    const bool closeTests = candidates.size() < kHitTestCandidateLimit;
    for (const std::shared_ptr<CLVGraphic> &candidate : candidates) {
        const Rect bounds = candidate->selectionBounds();
        if (!rectContainsPoint(bounds, point) || !candidate->graphicIsUnderPoint(point))
            continue;
        // A graphic that alone covers the point needs no outline test.
        if (closeTests && hitCandidateOverlapsAnother(candidates, *candidate, bounds, &point)
            && !candidate->graphicHitPoint(point, hitDistance))
            continue;
        // Text inside a shape is left out of the hits, yet it still counted as an overlapping
        // neighbour for the other candidates above.
        if (isTextInsideShape(*candidate))
            continue;
        hits.push_back(candidate);
    }
    return hits;
}

HitGraphicList selCheckGraphicsUnderPoint(const HitGraphicList &candidates, Point point, double hitDistance,
                                          GradientAdjusterHost *adjuster)
{
    HitGraphicList hits;
    const bool closeTests = candidates.size() < kHitTestCandidateLimit;
    const double wideDistance = kSelectionHitToleranceFactor * hitDistance;
    for (const std::shared_ptr<CLVGraphic> &candidate : candidates) {
        const Rect bounds = candidate->selectionBounds();
        if (!rectContainsPoint(bounds, point))
            continue;
        if (candidate->graphicIsUnderPoint(point)) {
            // Here any overlap of bounds counts, even away from the point, and calls for the
            // strict distance. A graphic that stands clear of the others, or any graphic in a list
            // at or over the limit, is tested with the wider distance instead.
            if (closeTests && hitCandidateOverlapsAnother(candidates, *candidate, bounds, nullptr)) {
                if (candidate->graphicHitPoint(point, hitDistance) && !isTextInsideShape(*candidate))
                    hits.push_back(candidate);
            } else if (candidate->graphicHitPoint(point, wideDistance)) {
                hits.push_back(candidate);
            }
        } else if (hitGradientKnob(*candidate, point, adjuster) != 0) {
            hits.push_back(candidate);
        }
    }
    return hits;
}

bool knobsAtPoint(Point point, const HitGraphicList &graphics, Index *knob, std::shared_ptr<CLVGraphic> *knobGraphic,
                  std::uint64_t modifierFlags, GradientAdjusterHost *adjuster)
{
    // The first graphic in list order with a knob under the point wins, so the caller's order sets
    // the priority. Within one graphic the gradient knob comes first. On false, neither output is
    // written.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        Index found = hitGradientKnob(*graphic, point, adjuster);
        bool ownTested = false;
        if (found == 0 && graphic->acceptsAnnotation() && !graphic->acceptsDimension()) {
            auto *annotation = roleOf<AnnotationRole>(graphic.get());
            if (annotation && annotation->annotationInUse()) {
                // Command reverses the priority: the graphic's own knobs before the annotation's.
                if (hitHasCommand(modifierFlags)) {
                    found = graphic->knobUnderPoint(point);
                    // Remembers that the graphic's own knobs have been asked, so a miss on the
                    // annotation as well does not ask them again below.
                    ownTested = true;
                }
                if (found == 0)
                    found = annotation->annotationKnobUnderPoint(point);
            }
        }
        if (found == 0 && !ownTested)
            found = graphic->knobUnderPoint(point);
        if (found != 0) {
            if (knob)
                *knob = found;
            if (knobGraphic)
                *knobGraphic = graphic;
            return true;
        }
    }
    return false;
}

HitGraphicList selectedGraphicsInArray(const HitGraphicList &graphics)
{
    HitGraphicList selected;
    // The copy keeps the order of the list passed in.
    std::copy_if(graphics.begin(), graphics.end(), std::back_inserter(selected),
                 [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic->selected(); });
    return selected;
}

std::shared_ptr<CLVGraphic> checkTopOpaqueSelection(Point point, const HitGraphicList &graphicsUnderPoint,
                                                    const CLVGraphic *knobGraphic)
{
    // The list runs from back to front, so the reverse walk starts at the top. The knob's graphic
    // wins over anything painted above it, but only if it is both selected and in the list.
    if (knobGraphic) {
        for (auto it = graphicsUnderPoint.rbegin(); it != graphicsUnderPoint.rend(); ++it) {
            if (it->get() == knobGraphic && (*it)->selected())
                return *it;
        }
    }
    // Otherwise the topmost opaque graphic that contains the point is the answer, whether selected
    // or not; null means that none is opaque there.
    for (auto it = graphicsUnderPoint.rbegin(); it != graphicsUnderPoint.rend(); ++it) {
        if ((*it)->graphicIsOpaqueAndContainsPoint(point))
            return *it;
    }
    return nullptr;
}

std::shared_ptr<CLVGraphic> sortOutHitGraphicAtPoint(Point point, bool extending, const HitGraphicList &graphicsUnderPoint,
                                                     const CLVGraphic *knobGraphic, std::uint64_t modifierFlags,
                                                     double halfHandleWidth)
{
    if (graphicsUnderPoint.empty())
        return nullptr;
    // A single hit is returned whatever its selection state, so when extending the caller may get
    // a graphic that is already selected.
    if (graphicsUnderPoint.size() == 1)
        return graphicsUnderPoint.front();
    const std::shared_ptr<CLVGraphic> &top = graphicsUnderPoint.back();
    // An opaque top graphic hides the rest, so it is taken without ranking. Extending or Command
    // skips this shortcut, which is how a click can reach the graphics beneath.
    if (!extending && !hitHasCommand(modifierFlags) && checkTopOpaqueSelection(point, graphicsUnderPoint, knobGraphic) == top)
        return top;

    // Each graphic stores its distance here and the sort reads it back through
    // reportDistanceToPoint. This loop must therefore run for the same point before anything
    // compares distances.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsUnderPoint)
        graphic->computeDistanceToPoint(point);
    // Stable, so that equal distances keep painting order and repeated clicks cycle the same way.
    HitGraphicList byDistance = graphicsUnderPoint;
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const std::shared_ptr<CLVGraphic> &a, const std::shared_ptr<CLVGraphic> &b) {
                         return a->reportDistanceToPoint() < b->reportDistanceToPoint();
                     });
    const std::shared_ptr<CLVGraphic> &nearest = byDistance.front();

    std::shared_ptr<CLVGraphic> provisional = nearest;
    if (nearest != top && top->containsPoint(point)) {
        double tolerance = 2 * halfHandleWidth;
        const std::shared_ptr<const CLVGraphicStyle> style = nearest->graphicStyle();
        if (style && style->drawsLine())
            tolerance = std::max(tolerance, 1.5 * style->lineWidth());
        if (!(nearest->reportDistanceToPoint() <= tolerance))
            provisional = top;
    }

    if (extending) {
        // Extending adds to the selection, so the nearest graphic not yet selected is meant. When
        // all are selected, the provisional choice stands.
        const auto unselected = std::find_if(byDistance.begin(), byDistance.end(),
                                             [](const std::shared_ptr<CLVGraphic> &graphic) { return !graphic->selected(); });
        return unselected != byDistance.end() ? *unselected : provisional;
    }
    const auto firstSelected = std::find_if(byDistance.begin(), byDistance.end(),
                                            [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic->selected(); });
    if (firstSelected == byDistance.end())
        return provisional;
    // A knob in play keeps the click on the selected graphic nearest the point, as cycling would
    // move away from the graphic being handled.
    if (knobGraphic)
        return *firstSelected;
    // Repeated clicks cycle: the graphic after the selected one, wrapping to the nearest.
    const auto next = std::next(firstSelected);
    // With A, B and C by distance, a selected B gives C and a selected C gives A. If A and C are
    // both selected, the first one found is A, so B follows.
    return next != byDistance.end() ? *next : byDistance.front();
}

} // namespace velloran
