// The nearest of a group's members' snapping answers, and the cached resize of a group complex
// enough to be dragged as a snapshot.
#include "model/group/CLVGroup.h"

#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

// A group this complex drags as a snapshot.
constexpr Index kCacheResizeComplexity = 16;
// The uniform cached resize leaves no side this short or shorter.
constexpr double kCacheResizeMinimumSide = 5;

} // namespace

// --- snapping ------------------------------------------------------------------------------------------

double CLVGroup::bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox, const CLVGraphic *callingGraphic)
{
    // When the group itself is the caller it offers no candidate, so it is never matched against
    // its own members.
    if (callingGraphic == this)
        return kNoCandidateDistance;
    double best = kNoCandidateDistance;
    // Members write their point here first, so the caller's point changes only when a member wins,
    // and it stays as it was when none does.
    Point scratch = kZeroPoint;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member.get() == callingGraphic || member->cloakVertices()
            || !rectsIntersect(member->visibleBounds(), watchBox))
            continue;
        const double distance = member->bestDistanceFromPoint(p, &scratch, watchBox, callingGraphic);
        // The comparison is strict: on a tie the earlier member keeps its place, and a member that
        // answers kNoCandidateDistance never counts as found.
        if (distance < best) {
            best = distance;
            if (pointFound)
                *pointFound = scratch;
        }
    }
    return best;
}

// --- cached resize ---------------------------------------------------------------------------------------

bool CLVGroup::requiresCacheResize() const
{
    // The sum starts from the base class's own count and stops as soon as the threshold is
    // reached. From a start of 1, members counting 10 and 5 make 16, and a third member is not
    // asked.
    Index total = CLVGraphic::graphicCount();
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (total >= kCacheResizeComplexity)
            break;
        total += member->graphicCount();
    }
    return total >= kCacheResizeComplexity;
}

Index CLVGroup::cacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Only a group that refuses free scaling but accepts uniform scaling takes the uniform path;
    // the rest use the base class's cached resize.
    if (acceptsScalingTransform() || !acceptsUniformScalingTransform())
        return CLVGraphic::cacheResizeByMovingKnob(knob, vector, modifierFlags);
    return groupUniformCacheResizeByMovingKnob(knob, vector, modifierFlags);
}

Index CLVGroup::groupUniformCacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Rect bounds = hiddenBounds();
    const double x = bounds.minX();
    const double y = bounds.minY();
    const double w = bounds.width();
    const double h = bounds.height();
    // The tests are written as negated "greater than", so a side that is not a number also falls
    // back to the ordinary resize, as does a missing snapshot.
    if (graphicCacheImage().isNull() || !(w > kCacheResizeMinimumSide) || !(h > kCacheResizeMinimumSide)) {
        resizeByMovingKnob(knob, vector, modifierFlags);
        return knob;
    }
    // A vector that is not finite would spread into all three bounds below, so the step is dropped
    // before any of them is set.
    if (!isFinitePoint(vector)) {
        vector = {0, 0};
        return knob;
    }
    // The drag projected on the diagonal, positive towards the corner opposite the origin.
    const double along = std::hypot(vector.x, vector.y)
                       * std::cos(angleDifference(angleOfVector(w, h), angleOfVector(vector.x, vector.y)));
    setSnapRequest(0);

    // The larger side takes the change and the other follows, keeping the aspect.
    const auto sizesFor = [w, h](double change) {
        // A 100 by 50 group with a change of 10 becomes 110 by 55, and a 50 by 100 one becomes 55
        // by 110. Both sides are known to be above the minimum here, so neither division meets
        // zero.
        if (h > w) {
            const double newHeight = h + change;
            return Size{w / h * newHeight, newHeight};
        }
        const double newWidth = w + change;
        return Size{newWidth, h / w * newWidth};
    };
    const bool centred = clvLock() && clvLock()->centerLockWithModifier(modifierFlags);
    // These starting values stand for any knob other than the two corners handled below: the
    // bounds stay put and the vector goes back as it came.
    Rect resized = bounds;
    Point moved = vector;
    if (knob == kBottomRightKnob || knob == kTopLeftKnob) {
        const double sign = knob == kBottomRightKnob ? 1 : -1;
        // The top left knob enlarges the group when the drag runs against the diagonal, hence the
        // sign. About a fixed centre both ends move, so an along of 5 becomes a change of 10.
        const Size size = sizesFor(sign * (centred ? 2 * along : along));
        if (size.width < kCacheResizeMinimumSide || size.height < kCacheResizeMinimumSide) {
            moved = {0, 0};
        } else if (centred) {
            // The vector reports how far the dragged corner went, not the whole change in size. A
            // 100 by 50 group at the origin that grows to 120 by 60 starts at (-10, -5), and its
            // bottom right corner moved by (10, 5).
            const Point centre = bounds.center();
            resized = {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
            moved = knob == kBottomRightKnob ? Point{resized.maxX() - bounds.maxX(), resized.maxY() - bounds.maxY()}
                                             : Point{resized.minX() - x, resized.minY() - y};
        } else if (knob == kBottomRightKnob) {
            resized = {x, y, size.width, size.height};
            moved = {size.width - w, size.height - h};
        } else {
            // The bottom right corner stays fixed, so the origin takes up the whole change:
            // growing from 100 by 50 to 110 by 55 moves it by (-10, -5).
            resized = {x + (w - size.width), y + (h - size.height), size.width, size.height};
            moved = {w - size.width, h - size.height};
        }
    }
    vector = moved;
    setHiddenBounds(resized);
    // The visible and selected bounds are worked out from the cached bounds and the new hidden
    // bounds, not from the values the previous step left.
    setVisibleBounds(newBoundsWithCurrentHiddenBounds(resized, hiddenCacheBounds(), visibleCacheBounds()));
    setSelectedBounds(newBoundsWithCurrentHiddenBounds(resized, hiddenCacheBounds(), selectedCacheBounds()));
    resizeCacheImage();
    return knob;
}

} // namespace velloran
