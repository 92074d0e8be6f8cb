// The line's knob drags: the three-vertex replacement that pulls a new segment out of an end, and
// the end drag that keeps the locked length, angle and centre.
#include "model/line/CLVLine.h"

#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

constexpr std::uint64_t kLineLockShiftFlag = 0x20000;
constexpr std::uint64_t kLineLockOptionFlag = 0x80000;
constexpr std::uint64_t kLineLockCommandFlag = 0x100000;
// Knob 9 stands for path point 0 and knob 10 for point 1.
constexpr Index kLineStartKnob = 9;
constexpr Index kLineEndKnob = 10;
// A projection onto the locked direction smaller than this leaves the end where it was.
constexpr double kLineSlideTolerance = 5e-5;

Point lineLockDirection(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

// Gives the path that takes the line's place for the drag, or null when no replacement is wanted:
// neither Shift nor Command is down, knob is null, the path is not two elements, or the knob lies
// past the end knob. The caller must go on with the value left in knob.
std::shared_ptr<CLVGraphic> CLVLine::requireReplaceAndPrepareForTrackingKnob(Index *knob, std::uint64_t modifierFlags)
{
    if (!(modifierFlags & (kLineLockShiftFlag | kLineLockCommandFlag)) || !knob)
        return nullptr;
    if (path().elementCount() != 2 || *knob > kLineEndKnob)
        return nullptr;
    const Point p0 = pointForPathIndex(0);
    const Point p1 = pointForPathIndex(1);
    auto replacement = std::make_shared<CLVPath>();
    replacement->clvinitWithCLVBez(*this);
    BezierPath pulled;
    pulled.moveTo(p0);
    // The pulled end is doubled into a zero-length segment for the drag to open. At the start, p0
    // p0 p1 keeps knob 9 on vertex 0; at the end, p0 p1 p1 makes the new vertex 2 (10 - 8) and the
    // knob becomes 11.
    if (*knob == kLineStartKnob) {
        pulled.lineTo(p0);
        pulled.lineTo(p1);
        replacement->setLastTickledVertex(0);
    } else {
        pulled.lineTo(p1);
        pulled.lineTo(p1);
        replacement->setLastTickledVertex(*knob - 8);
        *knob += 1;
    }
    replacement->clearAllHighlighters();
    replacement->setBezPath(std::move(pulled));
    return replacement;
}

// The vector comes in as the wanted drag. Where a lock turns the dragged end aside it goes out as
// the move that end really made, so a caller must read it again afterwards.
Index CLVLine::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const std::shared_ptr<const CLVLock> &lock = clvLock();
    const bool lengthLocked = lock && lock->lengthLock();
    const bool angleLocked = lock && lock->angleLock();
    const bool storedCenter = lock && lock->centerLock();
    // Without a lock object, Option alone asks for the centred drag.
    const bool centered = lock ? lock->centerLockWithModifier(modifierFlags) : (modifierFlags & kLineLockOptionFlag) != 0;
    if (lengthLocked && angleLocked && centered)
        return knob;
    if ((knob != kLineStartKnob && knob != kLineEndKnob) || path().elementCount() < 2)
        return knob;
    if (!lengthLocked && !angleLocked && !centered) {
        // Option only turned the stored centre lock off; the vertex move must not read it again.
        const std::uint64_t passed = storedCenter ? (modifierFlags & ~kLineLockOptionFlag) : modifierFlags;
        return CLVPath::resizeByMovingKnob(knob, vector, passed);
    }
    // The old ends are read before the base call moves a vertex, since every branch below works
    // from the line as it was.
    Point p0, p1;
    if (!loadLinePoints(&p0, &p1))
        return knob;
    const Index result = CLVPath::resizeByMovingKnob(knob, vector, modifierFlags);

    const bool draggingStart = knob == kLineStartKnob;
    const Index draggedIndex = draggingStart ? 0 : 1;
    const Index fixedIndex = draggingStart ? 1 : 0;
    const Point dragged = draggingStart ? p0 : p1;
    const Point fixed = draggingStart ? p1 : p0;
    // Taken after the base call, so it includes whatever that call did to vector.
    const Point asked = dragged + vector;
    const Point middle = 0.5 * (p0 + p1);
    const double theta = angleBetweenPoints(p0, p1);
    const double length = distanceBetweenPoints(p0, p1);
    BezierPath &line = bezPath();
    auto write = [&line](Index index, Point p) { line.setElementPoints(index, std::span<const Point>(&p, 1)); };

    // For ends (0, 0) and (10, 0), dragging the start to (2, 3) puts the end at (8, -3).
    if (!lengthLocked && !angleLocked) {
        // Centre only: the other end mirrors the dragged one through the old middle.
        write(fixedIndex, middle - (asked - middle));
    } else if (lengthLocked && !angleLocked && centered) {
        // The line turns about its middle at constant length. Dragging the end of (0, 0) to (10,
        // 0) to (5, 8) puts the ends at (5, 5) and (5, -5), and vector becomes (-5, 5).
        const double phi = angleBetweenPoints(middle, asked);
        const double half = distanceBetweenPoints(p0, middle);
        const Point newDragged = middle + half * lineLockDirection(phi);
        write(draggedIndex, newDragged);
        write(fixedIndex, middle + half * lineLockDirection(normalizeAngle(phi + M_PI)));
        vector = newDragged - dragged;
    } else if (!lengthLocked && angleLocked && centered) {
        // Only the pointer's distance from the middle counts, so the ends keep their sides
        // wherever the drag goes: (9, 3) lies 5 from the middle (5, 0) and leaves the line (0, 0)
        // to (10, 0) unchanged.
        const double half = distanceBetweenPoints(middle, asked);
        const Point newEnd = middle + half * lineLockDirection(theta);
        const Point newStart = middle + half * lineLockDirection(normalizeAngle(theta + M_PI));
        write(draggedIndex, draggingStart ? newStart : newEnd);
        write(fixedIndex, draggingStart ? newEnd : newStart);
        vector = (draggingStart ? newStart : newEnd) - dragged;
    } else if (lengthLocked && angleLocked) {
        // Centre off (Option turned it over): the whole line follows the drag.
        const double towardsFixed = draggingStart ? theta : normalizeAngle(theta + M_PI);
        write(fixedIndex, asked + length * lineLockDirection(towardsFixed));
    } else if (lengthLocked) {
        // The dragged end stays on a circle around the fixed one, with the line's old length as
        // radius.
        const Point newDragged = fixed + length * lineLockDirection(angleBetweenPoints(fixed, asked));
        write(draggedIndex, newDragged);
        vector = newDragged - dragged;
    } else {
        // Angle only: the dragged end slides along the line's direction through the fixed end.
        const double alpha = normalizeAngle(angleBetweenPoints(fixed, asked) - theta);
        const double d = distanceBetweenPoints(asked, fixed);
        // The start lies against the line's direction from the fixed end, hence the half turn.
        // Dragging the end (10, 0) to (6, 3) with the start at (0, 0) projects to 6, so the end
        // lands on (6, 0). A negative projection carries it past the fixed end.
        const double projection = draggingStart ? d * std::cos(normalizeAngle(alpha + M_PI)) : d * std::cos(alpha);
        if (std::fabs(projection) > kLineSlideTolerance) {
            const Point along = lineLockDirection(draggingStart ? normalizeAngle(theta + M_PI) : theta);
            const Point newDragged = fixed + projection * along;
            write(draggedIndex, newDragged);
            vector = newDragged - dragged;
        } else {
            // Here the line would shrink to a point and lose its direction, so the base call's
            // move is undone.
            write(draggedIndex, dragged);
            vector = {};
        }
    }
    return result;
}

// Under a stored centre lock both neighbour queries answer the line's middle, the point a centred
// drag turns about or mirrors through. The zero point stands for no neighbour.
Point CLVLine::backPointAtIndex(Index index) const
{
    if (clvLock() && clvLock()->centerLock()) {
        const std::optional<BezierPath> snapping = bezPathForSnapping();
        if (snapping && snapping->elementCount() >= 2)
            return 0.5 * (snapping->elementPoints(0)[0] + snapping->elementPoints(1)[0]);
        return {};
    }
    return index < 1 ? Point{} : screenPointAtIndex(index - 1);
}

Point CLVLine::upPointAtIndex(Index index) const
{
    if (clvLock() && clvLock()->centerLock()) {
        const std::optional<BezierPath> snapping = bezPathForSnapping();
        if (snapping && snapping->elementCount() >= 2)
            return 0.5 * (snapping->elementPoints(0)[0] + snapping->elementPoints(1)[0]);
        return {};
    }
    return screenPointAtIndex(index + 1);
}

} // namespace velloran
