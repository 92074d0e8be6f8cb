/*
 * Keeps a wall that follows a chain of cubic curves, and lets its nodes and handles be dragged
 * without breaking the smooth joins. The centre path is the source: rebuildPieces cuts it into
 * offset pieces through appendSeg, and the pieces serve the outlines. Drawing and SVG export go
 * through rebuildWallSegments, which may thicken a thin wall that crosses itself, while
 * ensurePieces is const and leaves the thickness alone. builtPath_ and builtThickness_ record what
 * the pieces were built for, so an edit has to change the path, carry the pieces along or reset
 * that record. Knob drags enter at resizeByMovingKnob, which changes the path and then tries to
 * join the wall ends again.
 */
#include "model/walls/CLVSmoothWall.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/AffineTransform.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

constexpr Size kSmoothWallDefaultSize{140, 75};
// Elements shorter than this give no piece; shorter than the second, one piece unrefined.
constexpr double kSmoothWallShortestElement = 0.01;
constexpr double kSmoothWallUnrefinedElement = 0.9;
// The subdivision: samples along an eighth, the variation and speed change that refine it,
// the slow-down past which it is never refined and the one that pinches it.
constexpr unsigned kSmoothWallExamineDivisions = 23;
constexpr double kSmoothWallRefineVariation = 0.0007;
constexpr double kSmoothWallRefinePinchRatio = 1.5;
// Lies above the pinch start on purpose: an eighth slowed between 7 and 12 times may still be
// refined before it counts as pinched, while one at 12 or more goes straight to the pinch test.
constexpr double kSmoothWallRefineCeiling = 12;
constexpr double kSmoothWallPinchStart = 7;
constexpr int kSmoothWallMaxRecursions = 3;
// A wall whose faces cross is at least this thick; its interior is the band narrowed by the
// share of its thickness within these bounds.
constexpr double kSmoothWallThinnestCrossing = 0.8;
// The bounds take over at 8 and 20: below a thickness of 8 the share would be under 0.6, above 20
// it would exceed 1.5.
constexpr double kSmoothWallInteriorShare = 0.075;
constexpr double kSmoothWallInteriorNarrowest = 0.6;
constexpr double kSmoothWallInteriorWidest = 1.5;

} // namespace

// The accessors dereference pieces_ without a test, so both constructors must allocate it.
CLVSmoothWall::CLVSmoothWall() : pieces_(std::make_unique<Pieces>()) {}

// Takes over what the base copies from the source but no pieces; with builtPath_ still empty, the
// first ensurePieces builds them.
CLVSmoothWall::CLVSmoothWall(const CLVGraphic &source) : CLVPathPath(source), pieces_(std::make_unique<Pieces>()) {}

CLVSmoothWall::~CLVSmoothWall() = default;

const CLVGraphicClass &CLVSmoothWall::staticGraphicClass()
{
    // A function-local static is built on first use, so the superclass description it points to
    // exists by then, whatever the order in which source files are initialised.
    static const CLVGraphicClass graphicClass{
        .name = "CLVSmoothWall",
        .superclass = &CLVPathPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVSmoothWall>,
        .menuNameKey = "Smooth Wall",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVSmoothWall>(source);
        },
        .createsByDragging = true,
        .detailsPage = "continuousBezier",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVSmoothWall::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVSmoothWall::defaultGraphicWithZone(const Rect &bounds)
{
    auto wall = std::make_shared<CLVSmoothWall>();
    // Horizontal tangents at the top middle, vertical ones at the corners.
    setDefaultArch(*wall, bounds, [](double x, double y, double w, double h) {
        return std::array<Point, 4>{{{x, y + h / 2}, {x + w / 6, y}, {x + 5 * w / 6, y}, {x + w, y + h / 2}}};
    });
    return wall;
}

void CLVSmoothWall::setDefaultArch(CLVSmoothWall &wall, const Rect &bounds, ArchControls controls)
{
    Rect box = bounds;
    // Width alone decides: a box with a width but no height is kept as it is.
    if (box.size.width == 0)
        box.size = kSmoothWallDefaultSize;
    // Comes after the default size, so that is inset too: with a line width of 2, 140 by 75
    // becomes 138 by 73, and the stroke stays within the bounds.
    if (const CLVGraphicStyle *style = wall.graphicStyle().get(); style && style->drawsLine())
        box = rectInset(box, style->lineWidth() * 0.5, style->lineWidth() * 0.5);
    const double x = box.origin.x;
    const double y = box.origin.y;
    const double w = box.size.width;
    const double h = box.size.height;
    const std::array<Point, 4> c = controls(x, y, w, h);
    BezierPath arch;
    arch.moveTo({x, y + h});
    arch.curveTo({x + w / 2, y}, c[0], c[1]);
    arch.curveTo({x + w, y + h}, c[2], c[3]);
    wall.setBezPath(std::move(arch));
    wall.invalidateBounds();
}

// --- pieces --------------------------------------------------------------------------------------

CLVWallBezSegmentPtr CLVSmoothWall::pieceFromCache() const
{
    Pieces &p = *pieces_;
    if (p.cacheIndex < p.cache.size()) {
        CLVWallBezSegmentPtr &entry = p.cache[p.cacheIndex++];
        // The index has already moved on, so a pinch met here is passed over for the rest of the
        // rebuild, and no cached piece is handed out twice.
        if (entry && !entry->isPinchSegment()) {
            entry->cleanSegment();
            return entry;
        }
        return std::make_shared<CLVWallBezSegment>();
    }
    return std::make_shared<CLVWallBezSegment>();
}

// Recurses depth first and appends as it goes, so the list stays in path order. openPinch is
// shared by reference across the recursion and across elements, which lets one run of slow eighths
// continue over those borders as a single pinch piece.
void CLVSmoothWall::appendSeg(CLVWallBezSegment &segment, int maxRecursions, double wallThickness, double totalSegLength,
                              std::shared_ptr<CLVWallPinchSegment> &openPinch) const
{
    std::array<CLVWallBezSegmentPtr, 14> scratch;
    // Two halves, four quarters and eight eighths. The halves and quarters are steps on the way
    // and never reach the list.
    for (CLVWallBezSegmentPtr &piece : scratch)
        piece = pieceFromCache();
    // How many pieces of this size the element counts as: 8 at the first cut, 64 at the second,
    // 512 from then on. It goes with totalSegLength, which is the length of the whole element and
    // not of the piece being cut.
    const unsigned N = maxRecursions == 3 ? 8 : maxRecursions == 2 ? 64 : 512;
    segment.splitWallSegToLeft(*scratch[0], *scratch[1]);
    scratch[0]->splitWallSegToLeft(*scratch[2], *scratch[3]);
    scratch[1]->splitWallSegToLeft(*scratch[4], *scratch[5]);
    // Quarters 2 to 5 fill slots 6 to 13 in order: quarter 2 gives 6 and 7, quarter 5 gives 12 and
    // 13.
    for (int k = 0; k < 4; ++k)
        scratch[2 + k]->splitWallSegToLeft(*scratch[6 + 2 * k], *scratch[7 + 2 * k]);
    CLVWallBezSegmentList &list = pieces_->segments;
    for (int k = 6; k < 14; ++k) {
        const CLVWallBezSegmentPtr &eighth = scratch[std::size_t(k)];
        // The thickness has to be loaded before the examination, as the variation read below is
        // that of the faces at this thickness.
        eighth->loadWithWallThickness(wallThickness);
        eighth->examineWallWithDivisions(kSmoothWallExamineDivisions, N, totalSegLength);
        const double v = eighth->maxWallThicknessVariation();
        const double p = eighth->pathPinch();
        const double m = eighth->maxPathPinch();
        // Refines for uneven thickness or for uneven speed. With p = 4 and m = 7 the ratio is
        // 1.75, above 1.5, so the eighth is cut again even if its faces are even. The test p > 0
        // guards the division, and maxRecursions reaching 0 ends the recursion.
        if (maxRecursions > 0 && p < kSmoothWallRefineCeiling
            && (v > kSmoothWallRefineVariation || (p > 0 && m / p > kSmoothWallRefinePinchRatio))) {
            appendSeg(*eighth, maxRecursions - 1, wallThickness, totalSegLength, openPinch);
            continue;
        }
        // An eighth is plain below the pinch start. It is also plain when the list is empty,
        // however slow it is, because a pinch needs a preceding piece to arrive from and
        // list.back() must exist.
        if (p < kSmoothWallPinchStart || list.empty()) {
            // The first plain eighth after a run closes the pinch. The pinch gets its thickness
            // here, once both its neighbours and its whole run are known, and it already stands in
            // the list ahead of this eighth.
            if (openPinch) {
                openPinch->setPinchDepartSegment(eighth);
                openPinch->loadWithWallThickness(wallThickness);
                openPinch.reset();
            }
            list.push_back(eighth);
            continue;
        }
        // The pinch enters the list when it opens, which fixes its place. The eighth that opened
        // it is also added below as the first of its run.
        if (!openPinch) {
            openPinch = std::make_shared<CLVWallPinchSegment>(*eighth);
            openPinch->setPinchAriveSegment(list.back());
            list.push_back(openPinch);
        }
        openPinch->addPinchedSegment(eighth);
    }
}

// Returns true just when the faces cross, a line is drawn and the wall is thinner than 0.8. In
// that case no region is built and foundIntersections stays false, so the caller has to thicken
// the wall and call again.
bool CLVSmoothWall::rebuildPieces(double wallThickness) const
{
    Pieces &p = *pieces_;
    // The last rebuild's pieces become the cache to draw from. Pieces taken from it are
    // overwritten, so whoever holds the old list must not rely on it after this.
    std::swap(p.segments, p.cache);
    p.segments.clear();
    p.cacheIndex = 0;
    std::shared_ptr<CLVWallPinchSegment> openPinch;
    const BezierPath &master = path();
    const Index elements = master.elementCount();
    // Element i + 1 is the curve that leaves the end of element i, so the last index has no piece
    // of its own.
    for (Index i = 0; i + 1 < elements; ++i) {
        CLVWallBezSegmentPtr piece;
        if (p.cacheIndex < p.cache.size()) {
            piece = pieceFromCache();
            piece->loadFromPath(master, i);
        } else {
            piece = std::make_shared<CLVWallBezSegment>(master, i);
        }
        const double len = piece->computeSegmentLength();
        // At exactly 0.9 the piece is still cut up. Shorter ones go in whole, and those of 0.01 or
        // less are dropped.
        if (len >= kSmoothWallUnrefinedElement)
            appendSeg(*piece, kSmoothWallMaxRecursions, wallThickness, len, openPinch);
        else if (len > kSmoothWallShortestElement)
            p.segments.push_back(piece);
    }
    // The path ended while still slow, so no plain eighth came to close the pinch.
    if (openPinch) {
        openPinch->closeNoDepartSegment();
        openPinch->loadWithWallThickness(wallThickness);
    }
    // Drops the entries not reused and leaves an empty list for the next swap.
    p.cache.clear();
    p.cacheIndex = 0;
    p.anyIntersections = false;
    p.intersections.reset();
    p.fillRegion.removeAllPoints();
    // Crossings matter for the stroke alone, so without a line the search is skipped and the
    // results stay cleared.
    const CLVGraphicStyle *style = graphicStyle().get();
    if (!style || !style->drawsLine())
        return false;
    // Must run while the pieces still carry the full thickness.
    p.intersections = anyIntersections();
    if (!p.intersections)
        return false;
    if (wallThickness < kSmoothWallThinnestCrossing)
        return true;
    // A thickness of 4 gives 4 - 0.6 = 3.4, 10 gives 10 - 0.75 = 9.25 and 40 gives 40 - 1.5 =
    // 38.5. At the 0.8 minimum 0.2 is left.
    double t = wallThickness
               - std::max(kSmoothWallInteriorNarrowest, std::min(kSmoothWallInteriorWidest, kSmoothWallInteriorShare * wallThickness));
    if (t < 0)
        t = kSmoothWallInteriorNarrowest;
    // The pieces are lent to the narrower band and then set back. Without the second loop the
    // outlines would be drawn too thin.
    for (const CLVWallBezSegmentPtr &piece : p.segments)
        piece->loadWithWallThickness(t);
    generateFillPathWithHalfThickness(p.fillRegion, t * 0.5);
    for (const CLVWallBezSegmentPtr &piece : p.segments)
        piece->loadWithWallThickness(wallThickness);
    p.anyIntersections = true;
    return false;
}

void CLVSmoothWall::rebuildWallSegments()
{
    const double T = wallSpec().wallThickness();
    // The second pass reads the thickness back from the spec, so what gets built is what
    // setWallThickness stored. Its result is not needed: at 0.8 the wall is no longer under the
    // limit.
    if (rebuildPieces(T)) {
        setWallThickness(kSmoothWallThinnestCrossing);
        rebuildPieces(wallSpec().wallThickness());
    }
    builtPath_ = path();
    builtThickness_ = wallSpec().wallThickness();
}

void CLVSmoothWall::ensurePieces() const
{
    // Compares by value, so a path changed in place is noticed without a flag. An empty builtPath_
    // means never built or reset, and forces a rebuild.
    if (builtPath_ && *builtPath_ == path() && builtThickness_ == wallSpec().wallThickness())
        return;
    // Being const, this cannot thicken the wall: a crossing wall under 0.8 gets its pieces but no
    // interior region.
    rebuildPieces(wallSpec().wallThickness());
    builtPath_ = path();
    builtThickness_ = wallSpec().wallThickness();
}

std::unique_ptr<CLVWallIntersectionSpec> CLVSmoothWall::anyIntersections() const
{
    // Looks at the faces as last loaded, so the answer depends on the thickness the pieces hold at
    // the time.
    return wallOffsetIntersections(pieces_->segments, std::nullopt, nullptr, nullptr);
}

// --- edits ---------------------------------------------------------------------------------------

void CLVSmoothWall::moveBoundsWithVector(double dx, double dy)
{
    // Has to be asked before the base moves the path, after which the comparison would fail.
    const bool current = builtPath_ && *builtPath_ == path();
    CLVPathPath::moveBoundsWithVector(dx, dy);
    // Stale pieces are left where they are. Their record does not match the path, so the next
    // ensurePieces replaces them.
    if (!current)
        return;
    const Point v{dx, dy};
    // A shift changes neither shape nor thickness, so moving the pieces and the region spares a
    // full rebuild.
    for (const CLVWallBezSegmentPtr &piece : pieces_->segments)
        piece->translateSegmentByVector(v);
    if (!pieces_->fillRegion.isEmpty())
        pieces_->fillRegion.transform(AffineTransform::translation(dx, dy));
    // Records the moved path, or the next ensurePieces would rebuild what was just shifted.
    builtPath_ = path();
}

void CLVSmoothWall::transformGraphic(const CLVAffineTrans &transform)
{
    CLVPathPath::transformGraphic(transform);
    // A transform may scale or skew, and offset faces do not survive that, so the pieces count as
    // unbuilt.
    builtPath_.reset();
}

void CLVSmoothWall::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // Runs ahead of the base drawing because this is the step that may raise the thickness to 0.8,
    // which the const ensurePieces cannot do.
    if (!cachedWallStrokePathValid())
        rebuildWallSegments();
    CLVPathPath::drawWithRect(rect, colorModification, renderTarget);
}

BezierPath CLVSmoothWall::svgWallFillOutline()
{
    if (!cachedWallStrokePathValid())
        rebuildWallSegments();
    return CLVPathPath::svgWallFillOutline();
}

BezierPath CLVSmoothWall::svgWallStrokeOutline()
{
    if (!cachedWallStrokePathValid())
        rebuildWallSegments();
    return CLVPathPath::svgWallStrokeOutline();
}

// A node's incoming handle is point 1 of its own element and its outgoing handle is point 0 of the
// next, so moving a node touches two elements. The vector is both input and output: snapping may
// change it.
void CLVSmoothWall::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    BezierPath &master = bezPath();
    const Index n = master.elementCount();
    if (!vector)
        return;
    const bool atEnd = index == 0 || index == n - 1;
    // Sends the still unchanged spec through the undo setter first, because freeEnd later edits it
    // in place.
    if (atEnd && (wallSpec().startMated() || wallSpec().endMated()))
        setWithUndoWallSpec(wallSpec());
    if (index < 0 || index >= n)
        return;
    // Must be called before *vector is used for the handles; otherwise they would move by the
    // unsnapped distance and lose their position relative to the node.
    const auto snapped = [&](Point from) {
        if (DocumentControllerHost *controller = graphicController(); controller && controller->gridPair())
            controller->gridPair()->snapVectorPointer(vector, from, *this, modifierFlags);
        return from + *vector;
    };
    // Ignores neighbours that do not exist or are not curves, so callers need not test for the
    // path's ends.
    const auto moveControl = [&](Index element, int which, Point by) {
        if (element < 0 || element >= n || master.elementAt(element) != PathElement::CurveTo)
            return;
        std::array<Point, 3> points;
        const std::span<const Point> old = master.elementPoints(element);
        std::copy(old.begin(), old.end(), points.begin());
        points[std::size_t(which)] = points[std::size_t(which)] + by;
        master.setElementPoints(element, points);
    };
    // Needs the position before the move, since that is where the joined walls still meet this
    // one.
    const auto freeEnd = [&](bool start, Point old) {
        unmateOtherWallsAtPoint(old);
        CLVWallSpec &spec = mutableWallSpec();
        if (start) {
            spec.setStartLeftWallCornerShape(kWallCornerOpen);
            spec.setStartRightWallCornerShape(kWallCornerOpen);
            spec.setStartMated(false);
        } else {
            spec.setEndLeftWallCornerShape(kWallCornerOpen);
            spec.setEndRightWallCornerShape(kWallCornerOpen);
            spec.setEndMated(false);
        }
    };
    if (index == 0) {
        if (master.elementAt(0) != PathElement::MoveTo)
            return;
        const Point old = master.elementPoints(0).front();
        const Point moved = snapped(old);
        master.setElementPoints(0, std::array<Point, 1>{moved});
        // The start has no incoming handle, so its outgoing one, in element 1, is the only one to
        // follow.
        moveControl(1, 0, *vector);
        if (wallSpec().startMated())
            freeEnd(true, old);
    } else if (index < n - 1) {
        if (master.elementAt(index) != PathElement::CurveTo)
            return;
        const Point old = master.elementPoints(index).back();
        const Point moved = snapped(old);
        std::array<Point, 3> points;
        const std::span<const Point> was = master.elementPoints(index);
        std::copy(was.begin(), was.end(), points.begin());
        points[1] = points[1] + *vector;
        points[2] = moved;
        master.setElementPoints(index, points);
        // The next element's first handle follows by the same snapped vector, which keeps both
        // handles in line through the node.
        moveControl(index + 1, 0, *vector);
    } else {
        // A last element that is not a curve has no handle to carry along, so the base handles the
        // move.
        if (master.elementAt(index) != PathElement::CurveTo) {
            CLVPathPath::movePointAtIndex(index, vector, modifierFlags);
            return;
        }
        const Point old = master.elementPoints(index).back();
        const Point moved = snapped(old);
        std::array<Point, 3> points;
        const std::span<const Point> was = master.elementPoints(index);
        std::copy(was.begin(), was.end(), points.begin());
        points[1] = points[1] + *vector;
        points[2] = moved;
        master.setElementPoints(index, points);
        if (wallSpec().endMated())
            freeEnd(false, old);
    }
    invalidateWallOutlines();
    invalidateBounds();
}

// Knobs from 9 up run in three blocks of n: nodes, first handles, second handles. With n = 3, knob
// 14 gives k = 5, the first handle of element 2, and knob 16 gives k = 7, the second handle of
// element 1. Both belong to the node that ends element 1.
Index CLVSmoothWall::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    BezierPath &master = bezPath();
    const Index n = master.elementCount();
    if (knob > knobBase())
        return CLVWallPath::resizeByMovingKnob(knob, vector, modifierFlags);
    const Index k = knob - 9;
    if (k < 0)
        return CLVPathPath::resizeByMovingKnob(knob, vector, modifierFlags);
    if (k < n) {
        movePointAtIndex(k, &vector, modifierFlags);
        checkCheckmateWithKnob(knob);
        return knob;
    }
    const bool first = k < 2 * n;
    const Index i = first ? k - n : k - 2 * n;
    // The node the handle leaves and the element whose handle turns opposite.
    const Index other = first ? i - 1 : i + 1;
    // The opposite handle exists just at an inner node between two curves. The outer handles at
    // the wall's ends have no partner and go to the base.
    const bool bothCurves = i >= 0 && i < n && other >= 0 && other < n && master.elementAt(i) == PathElement::CurveTo
                            && master.elementAt(other) == PathElement::CurveTo && (first ? i > 0 : i < n - 1);
    if (!bothCurves) {
        const Index result = CLVPathPath::resizeByMovingKnob(knob, vector, modifierFlags);
        checkCheckmateWithKnob(knob);
        return result;
    }
    setLastTickledVertex(first ? i - 1 : i);
    std::array<Point, 3> own;
    std::array<Point, 3> opposite;
    {
        const std::span<const Point> a = master.elementPoints(i);
        std::copy(a.begin(), a.end(), own.begin());
        const std::span<const Point> b = master.elementPoints(other);
        std::copy(b.begin(), b.end(), opposite.begin());
    }
    // The shared node is the end point of the earlier of the two elements. Q is the dragged handle
    // and O the opposite one, both references into the copies written back below.
    const Point N = first ? opposite[2] : own[2];
    Point &Q = own[first ? 0 : 1];
    Point &O = opposite[first ? 1 : 0];
    const Point target = Q + vector;
    Point moved = target;
    // Take N = (0, 0), Q = (3, 0) and a target of (3, 4). Control keeps the angle and takes the
    // target's length 5, giving (5, 0). Command keeps the length 3 and takes the target's angle,
    // giving (1.8, 2.4). With both held, Control wins.
    if (modifierFlags & kControlKeyModifierFlag) {
        const double a = angleOfVector(Q.x - N.x, Q.y - N.y);
        const double length = distanceBetweenPoints(target, N);
        moved = N + Point{length * std::cos(a), length * std::sin(a)};
    } else if (modifierFlags & kCommandKeyModifierFlag) {
        const double length = distanceBetweenPoints(Q, N);
        const double a = angleOfVector(target.x - N.x, target.y - N.y);
        moved = N + Point{length * std::cos(a), length * std::sin(a)};
    }
    // Reports the movement actually applied to the caller, and has to come before Q is
    // overwritten.
    vector = moved - Q;
    Q = moved;
    const double a = angleOfVector(Q.x - N.x, Q.y - N.y);
    const double keep = distanceBetweenPoints(O, N);
    // The opposite handle turns but keeps its own length: with N at the origin, Q at (0, 10) and a
    // length of 5, it lands on (0, -5).
    O = N - Point{keep * std::cos(a), keep * std::sin(a)};
    master.setElementPoints(i, own);
    master.setElementPoints(other, opposite);
    invalidateWallOutlines();
    invalidateBounds();
    checkCheckmateWithKnob(knob);
    return knob;
}

void CLVSmoothWall::checkCheckmateWithKnob(Index knob)
{
    const Index n = path().elementCount();
    const Index k = knob - 9;
    if (k < 0)
        return;
    // Nodes are tried whether or not the end is mated, because movePointAtIndex has just freed a
    // dragged end and it may join again at its new place. The two tests are independent: with n =
    // 3, knob 10 is the middle node and concerns both ends.
    if (k < n) {
        if (knob == 9 || knob == 10)
            checkMateWallEndsWithKeyPoint(std::optional<Point>(startWallPoint()));
        if (knob == n + 7 || knob == n + 8)
            checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
        return;
    }
    if (k >= 3 * n)
        return;
    // Either handle of the first or last curve can alter the wall's direction at that end, so an
    // existing joint is worked out again. An end that is not mated is left alone.
    const Index i = k < 2 * n ? k - n : k - 2 * n;
    if (i == 1 && wallSpec().startMated())
        checkMateWallEndsWithKeyPoint(std::optional<Point>(startWallPoint()));
    if (i == n - 1 && wallSpec().endMated())
        checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
}

// The angle passed in is ignored and replaced by one taken from the curve.
void CLVSmoothWall::generateWallEndHandle(MateFocusCorner corner, Rect &hitRect, BezierPath &handle, double angle)
{
    // The end sliders lie across the wall's direction at its end: towards the first handle at
    // the start, from the last handle at the end.
    if (corner == MateFocusCorner::EndLeft || corner == MateFocusCorner::EndRight)
        angle = angleBetweenPoints(endWallAngleReferencePoint(), endWallPoint());
    else
        angle = angleBetweenPoints(startWallPoint(), startWallAngleReferencePoint());
    CLVWallFreePath::generateWallEndHandle(corner, hitRect, handle, angle);
}

void CLVSmoothWall::generateNodeWallHandleRect(Rect &hitRect, BezierPath &handle)
{
    // An empty path and a zero rectangle leave nothing to draw or to hit.
    handle.removeAllPoints();
    hitRect = kZeroRect;
}

// --- handles -----------------------------------------------------------------------------------------

namespace {

// "CLV_Bezier_Handle": the nodes of paths whose nodes stay smooth.
constexpr Index kThemeSmoothWallNodeColor = 8;

} // namespace

GraphicsColor CLVSmoothWall::graphicHandleColor() const
{
    return documentServices().theme.color(kThemeSmoothWallNodeColor, windowIsMain());
}

// Here a curve's control line joins its own two handles, whereas drawCentrePathHandlesInView joins
// the handles either side of a node.
void CLVSmoothWall::drawElementHandlesInView(GraphicViewHost *view)
{
    const BezierPath &centre = path();
    const Index n = centre.elementCount();
    const GraphicsColor line = documentServices().theme.color(kThemeControlHandleColor, windowIsMain());
    for (Index i = 0; i < n; ++i) {
        Point points[3];
        switch (centre.elementAt(i, points)) {
        case PathElement::MoveTo:
        case PathElement::LineTo:
            drawHandleAtPoint(points[0], view, graphicHandleColorForIndex(i));
            break;
        case PathElement::CurveTo:
            drawHandleAtPoint(points[0], view, control1HandleColorForIndex(i));
            drawHandleAtPoint(points[1], view, control2HandleColorForIndex(i));
            drawControlLine(points[0], points[1], line);
            drawHandleAtPoint(points[2], view, graphicHandleColorForIndex(i));
            break;
        case PathElement::QuadraticCurveTo:
            drawHandleAtPoint(points[0], view, control1HandleColorForIndex(i));
            drawControlLine(points[0], points[1], line);
            drawHandleAtPoint(points[1], view, graphicHandleColorForIndex(i));
            break;
        case PathElement::ClosePath:
            break;
        }
    }
    // Knob 0 means that nothing is being tracked.
    if (noteTrackingKnob() != 0)
        drawTrackingLinkForKnob(noteTrackingKnob());
}

void CLVSmoothWall::drawCentrePathHandlesInView(GraphicViewHost *view)
{
    const BezierPath &centre = path();
    const Index n = centre.elementCount();
    // With fewer than three elements there is no inner node to draw a line through.
    if (n < 3) {
        drawElementHandlesInView(view);
        return;
    }
    const GraphicsColor line = documentServices().theme.color(kThemeControlHandleColor, windowIsMain());
    const auto isCurve = [&](Index i) { return i >= 0 && i < n && centre.elementAt(i) == PathElement::CurveTo; };
    const auto node = [&](Index i) {
        const std::span<const Point> points = centre.elementPoints(i);
        return points.empty() ? Point{} : points.back();
    };
    // The start: its outgoing handle and the node.
    const Point start = node(0);
    if (isCurve(1)) {
        drawControlLine(centre.elementPoints(1)[0], start, line);
        drawHandleAtPoint(centre.elementPoints(1)[0], view, control1HandleColorForIndex(1));
    }
    drawHandleAtPoint(start, view, graphicHandleColorForIndex(0));
    overlayStartHandle();
    // Each inner node with the handles either side of it on one line through it.
    for (Index i = 1; i < n - 1; ++i) {
        if (centre.elementAt(i) == PathElement::ClosePath || centre.elementAt(i) == PathElement::MoveTo)
            continue;
        const Point at = node(i);
        // A side without a curve falls back to the node itself, so the line shrinks to the other
        // side and no handle is drawn there.
        const Point incoming = isCurve(i) ? centre.elementPoints(i)[1] : at;
        const Point outgoing = isCurve(i + 1) ? centre.elementPoints(i + 1)[0] : at;
        // The line goes first so that the node and handles lie on top of it.
        drawControlLine(incoming, outgoing, line);
        drawHandleAtPoint(at, view, graphicHandleColorForIndex(i));
        if (isCurve(i))
            drawHandleAtPoint(incoming, view, control2HandleColorForIndex(i));
        if (isCurve(i + 1))
            drawHandleAtPoint(outgoing, view, control1HandleColorForIndex(i + 1));
    }
    // The end: its incoming handle and the node.
    const Point end = node(n - 1);
    if (isCurve(n - 1)) {
        drawControlLine(centre.elementPoints(n - 1)[1], end, line);
        drawHandleAtPoint(centre.elementPoints(n - 1)[1], view, control2HandleColorForIndex(n - 1));
    }
    drawHandleAtPoint(end, view, graphicHandleColorForIndex(n - 1));
}

} // namespace velloran
