// The square's four resize modes. Only knob 1 (the origin corner) and knob 8 (the far corner)
// are dragged; each mode replaces the vector by the move actually applied to the dragged
// corner, and a side that turns negative flips the square through its fixed corner so that the
// other knob is dragged from then on.
#include "model/shapes/ovals/CLVSquare.h"

#include "attributes/CLVLock.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "platform/ModifierFlags.h"

#include <cmath>

namespace velloran {

namespace {

// Resizes a square by dragging one of two opposite corners, choosing among four modes by whether
// the centre is locked and whether guidelines snap. The entry method hands the chosen mode the
// current origin and side by reference; the mode changes them and rewrites the drag vector. A mode
// may leave the side negative, and the entry method alone normalises that before it rebuilds the
// outline and refreshes the bounds. Nothing is written to the square itself until the mode has
// returned.
constexpr Index kSquareOriginKnob = 1;
constexpr Index kSquareFarKnob = 8;

// Null when the graphic has no controller or the controller has no grid pair, so each user tests
// the result before snapping.
GridPairHost *squareGridPair(const CLVGraphic &graphic)
{
    return graphic.graphicController() ? graphic.graphicController()->gridPair() : nullptr;
}

} // namespace

// Returns the knob that the drag should go on with, which differs from the one passed in after a
// flip. Other knobs come back untouched, with no change to the square.
Index CLVSquare::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob != kSquareOriginKnob && knob != kSquareFarKnob)
        return knob;
    const GridPairHost *grid = squareGridPair(*this);
    const bool guidelines = grid && grid->snappingGuidelines();
    const bool aboutCenter = clvLock() && clvLock()->centerLockWithModifier(modifierFlags);
    const Rect r = hiddenBounds();
    Point origin = r.origin;
    double side = r.width();
    if (aboutCenter && guidelines)
        resizeSquareAboutCenterOnGuidelines(knob, vector, modifierFlags, origin, side);
    else if (aboutCenter)
        resizeSquareAboutCenter(knob, vector, modifierFlags, origin, side);
    else if (guidelines)
        resizeSquareOnGuidelines(knob, vector, origin, side);
    else
        resizeSquarePlain(knob, vector, origin, side);
    // Dragging the far corner of a square at (0, 0) to side -10 gives side 10 at (-10, -10). The
    // old origin is now the far corner, so the drag continues with knob 1.
    if (side < 0) {
        side = -side;
        origin = origin - Point{side, side};
        knob = knob == kSquareFarKnob ? kSquareOriginKnob : kSquareFarKnob;
    }
    bezCreateWithRect({origin.x, origin.y, side, side});
    // The stored bounds must match the new outline before didChange tells others about it.
    setHiddenBounds(definingRect());
    setHiddenBoundsValid(true);
    didChange();
    return knob;
}

void CLVSquare::resizeSquarePlain(Index knob, Point &vector, Point &origin, double &side)
{
    GridPairHost *grid = squareGridPair(*this);
    const bool snaps = grid && grid->snapsToGrid();
    // The mean of both components moves the corner along the diagonal: a drag of (12, 8) changes
    // the side by 10.
    const double d = (vector.x + vector.y) / 2;
    // Taken before the origin is snapped, so that the reported vector also includes any shift the
    // snap causes.
    const Point far = origin + Point{side, side};
    if (knob == kSquareFarKnob) {
        if (snaps)
            origin = grid->pointSnap(origin, *this);
        side += d;
        // The moved corner is snapped and the side is read back from its x alone, which keeps one
        // length for both directions.
        if (snaps)
            side = grid->snapOnDiagnolPoint(origin + Point{side, side}).x - origin.x;
        vector = origin + Point{side, side} - far;
        return;
    }
    const Point oldOrigin = origin;
    const Point fixed = snaps ? grid->pointSnap(far, *this) : far;
    // Moving the origin corner right and down shrinks the square, hence the minus. The origin is
    // then derived from the fixed corner.
    side -= d;
    origin = fixed - Point{side, side};
    if (snaps) {
        origin = grid->snapOnDiagnolPoint(origin);
        // The snap may have moved the origin, so the side is measured again from the fixed corner.
        side = fixed.x - origin.x;
    }
    vector = origin - oldOrigin;
}

void CLVSquare::resizeSquareAboutCenter(Index knob, Point &vector, std::uint64_t modifierFlags, Point &origin,
                                        double &side)
{
    const Point dragged = knob == kSquareOriginKnob ? origin : origin + Point{side, side};
    if (GridPairHost *grid = squareGridPair(*this))
        grid->snapVectorPointer(&vector, dragged, *this, modifierFlags);
    // One component drives the resize: y normally, x while Command is held.
    double t = (modifierFlags & kCommandKeyModifierFlag) ? vector.x : vector.y;
    // After this sign change a positive t means outward for both knobs.
    if (knob == kSquareOriginKnob)
        t = -t;
    // Moving the origin by t and growing the side by 2t keeps the centre. Origin 0 and side 10
    // with t = 3 give origin -3 and side 16, still centred on 5.
    origin = origin - Point{t, t};
    side += 2 * t;
}

void CLVSquare::resizeSquareOnGuidelines(Index knob, Point &vector, Point &origin, double &side)
{
    const Point oldOrigin = origin;
    const Point far = origin + Point{side, side};
    const Point dragged = knob == kSquareOriginKnob ? origin : far;
    const double d = (vector.x + vector.y) / 2;
    // Snapping works on a copy, because the comparison with the raw vector below shows which axis
    // a guide has moved.
    Point snappedVector = vector;
    if (GridPairHost *grid = squareGridPair(*this))
        grid->snapVectorPointer(&snappedVector, dragged, *this, 0);
    const Point s = dragged + snappedVector;
    const bool xSnapped = std::abs(snappedVector.x - vector.x) >= kSquareSnapMoveTolerance;
    const bool ySnapped = std::abs(snappedVector.y - vector.y) >= kSquareSnapMoveTolerance;
    // When both axes snapped, x decides. With the far corner at (100, 100), origin (0, 0), raw
    // vector (7, 3) and snapped (10, 3), the side becomes 110; without a snap it would be 105.
    if (xSnapped) {
        if (knob == kSquareOriginKnob) {
            origin.x = s.x;
            side = far.x - s.x;
        } else {
            side = s.x - origin.x;
        }
    } else if (ySnapped) {
        if (knob == kSquareOriginKnob) {
            origin.y = s.y;
            side = far.y - s.y;
        } else {
            side = s.y - origin.y;
        }
    } else if (knob == kSquareFarKnob) {
        side += d;
    } else {
        side -= d;
        origin = far - Point{side, side};
    }
    vector = knob == kSquareOriginKnob ? origin - oldOrigin : origin + Point{side, side} - far;
}

void CLVSquare::resizeSquareAboutCenterOnGuidelines(Index knob, Point &vector, std::uint64_t modifierFlags,
                                                    Point &origin, double &side)
{
    const Point oldOrigin = origin;
    const Point far = origin + Point{side, side};
    // The centre is fixed here from the old origin and side, since both are overwritten below.
    const Point m = origin + Point{side / 2, side / 2};
    const Point dragged = knob == kSquareOriginKnob ? origin : far;
    Point snappedVector = vector;
    if (GridPairHost *grid = squareGridPair(*this))
        grid->snapVectorPointer(&snappedVector, dragged, *this, modifierFlags);
    const Point s = dragged + snappedVector;
    const bool xSnapped = std::abs(snappedVector.x - vector.x) >= kSquareSnapMoveTolerance;
    const bool ySnapped = std::abs(snappedVector.y - vector.y) >= kSquareSnapMoveTolerance;
    // With no guide in reach this works like the plain centre mode.
    if (!xSnapped && !ySnapped) {
        double t = (modifierFlags & kCommandKeyModifierFlag) ? snappedVector.x : snappedVector.y;
        if (knob == kSquareOriginKnob)
            t = -t;
        origin = origin - Point{t, t};
        side += 2 * t;
        vector = snappedVector;
        return;
    }
    if (xSnapped) {
        // The side is twice the distance from the centre to the guide. With the centre at (50,
        // 50), a far corner snapped to x = 110 gives side 120 and origin (-10, -10). Beyond the
        // centre, at x = 40, the side is -20 and the caller flips it.
        side = knob == kSquareOriginKnob ? 2 * (m.x - s.x) : 2 * (s.x - m.x);
        origin = knob == kSquareOriginKnob ? Point{s.x, m.y - side / 2} : m - Point{side / 2, side / 2};
    } else {
        side = knob == kSquareOriginKnob ? 2 * (m.y - s.y) : 2 * (s.y - m.y);
        origin = knob == kSquareOriginKnob ? Point{m.x - side / 2, s.y} : m - Point{side / 2, side / 2};
    }
    vector = knob == kSquareOriginKnob ? origin - oldOrigin : origin + Point{side, side} - far;
}

} // namespace velloran
