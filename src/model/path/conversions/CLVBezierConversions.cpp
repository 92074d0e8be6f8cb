// A path turned into graphics of other classes or into pieces: the class conversions, the
// closed outline, one graphic per segment, per dash or a wall; and the reversal.
#include "model/path/CLVBezier.h"
#include "model/path/ShadowDrawing.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathEditing.h"
#include "geometry/PathQueries.h"
#include "geometry/PathWeld.h"
#include "geometry/SegmentLengths.h"
#include "geometry/ShapeRecognition.h"
#include "model/path/conversions/PathConversionClassNames.h"
#include "model/path/conversions/PathWallRole.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/hosts/SwapRoles.h"
#include "model/shapes/ShapeClassNames.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velloran {

namespace {

// The measuring line, a kind above the paths.
constexpr char kConvertibleAutoLineClassName[] = "CLVAutoLine";


// Dashing that would make more pieces than this is refused.
constexpr double kDashPieceLimit = 4999;
// The dash tolerance: at most this, or a thousandth of the larger side of the bounds.
constexpr double kDashToleranceCap = 0.05;
constexpr double kDashToleranceFraction = 1.0 / 1000;
// A wall made from a path is this much of its line width thick, drawn with this much.
constexpr double kWallThicknessFraction = 0.7;
constexpr double kWallLineFraction = 0.15;

// The kinds above the paths that a path converts to are known here only as the registry holds
// them: a class is one of them when it is the registered class itself.
bool isRegisteredClass(const CLVGraphicClass &graphicClass, const char *storedName)
{
    // An unregistered name looks up as null, which the address of a class never equals, so a kind
    // that is not registered answers false and needs no check of its own.
    return &graphicClass == graphicClassNamed(QString::fromLatin1(storedName));
}

// Asks isKindOf where isRegisteredClass and isContinuousCurve compare addresses. False as long as
// the line class is not registered.
bool isLineKind(const CLVBezier &bezier)
{
    const CLVGraphicClass *line = graphicClassNamed(QString::fromLatin1(kCLVLineClassName));
    return line && bezier.graphicClass().isKindOf(*line);
}

bool isContinuousCurve(const CLVBezier &bezier)
{
    return &bezier.graphicClass() == &CLVContinuousBezier::staticGraphicClass();
}

// A new graphic of the registered class of that name, or of the class itself, carrying the
// receiver's attributes and a copy of its path; null when the class cannot be made.
std::shared_ptr<CLVBezier> conversionCopy(const CLVBezier &source, const CLVGraphicClass *graphicClass)
{
    // A class can be registered without a make function; it then counts as one that cannot be
    // made.
    if (!graphicClass || !graphicClass->make)
        return nullptr;
    // make gives a general graphic. One that is not a path cannot take the receiver's path, so it
    // is dropped here and the caller gets null.
    auto made = std::dynamic_pointer_cast<CLVBezier>(graphicClass->make());
    if (!made)
        return nullptr;
    made->clvinitWithCLVBez(source);
    made->setGraphicDocument(source.graphicDocument());
    return made;
}

std::shared_ptr<CLVBezier> conversionCopyNamed(const CLVBezier &source, const char *name)
{
    return conversionCopy(source, graphicClassNamed(QString::fromLatin1(name)));
}

// The common exit of the conversions: null becomes an empty list, so callers can pass on a failed
// copy unchecked. Several of them edit the path in place after copying, so the bounds are
// invalidated here, as the last step.
CLVGraphic::GraphicList conversionAnswer(const std::shared_ptr<CLVBezier> &made)
{
    if (!made)
        return {};
    made->invalidateBounds();
    return {made};
}

// A piece of a chopped or dashed path: a new graphic of the class with the receiver's
// attributes and the given path.
std::shared_ptr<CLVBezier> conversionPiece(const CLVBezier &source, const char *className, BezierPath path)
{
    // The copy arrives with the receiver's whole path; setBezPath below replaces it with the
    // piece, and only the attributes stay.
    std::shared_ptr<CLVBezier> piece = conversionCopyNamed(source, className);
    if (!piece)
        return nullptr;
    piece->setBezPath(std::move(path));
    piece->invalidateBounds();
    return piece;
}

// The end point of an element; a close-path ends at the given subpath start.
Point conversionElementEnd(const BezierPath &path, Index index, Point subpathStart)
{
    // elementAt puts control points first and the end point last, so the end sits at index 0 for a
    // move or line, 1 for a quadratic and 2 for a cubic.
    Point points[3];
    switch (path.elementAt(index, points)) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        return points[0];
    case PathElement::CurveTo:
        return points[2];
    case PathElement::QuadraticCurveTo:
        return points[1];
    case PathElement::ClosePath:
        break;
    }
    return subpathStart;
}

// Judges the path as it is drawn, which need not be the stored one. With nothing to draw the
// answer is "not curved", so such a graphic takes the straight branches of the callers.
bool drawnPathIsCurved(CLVBezier &bezier)
{
    const std::optional<BezierPath> drawn = bezier.bezPathForDrawing();
    return drawn && pathIsCurved(*drawn);
}

// Gives the square that checkForShortSegmentCircle fills in, or nothing when there is no drawn
// path or it is not recognised as a circle. The same test serves the offer and the conversion, so
// both agree on what is a circle.
std::optional<Rect> shortSegmentCircleSquare(CLVBezier &bezier)
{
    const std::optional<BezierPath> drawn = bezier.bezPathForDrawing();
    Rect square;
    if (!drawn || !checkForShortSegmentCircle(*drawn, square))
        return std::nullopt;
    return square;
}

} // namespace

// --- class conversions -------------------------------------------------------------------------------

bool CLVBezier::acceptsConvertToClass(const CLVGraphicClass &target) const
{
    const bool base = CLVGraphic::acceptsConvertToClass(target);
    // A class converts to itself only for the plain Bezier, where it means turning line elements
    // into curves. For every other class this returns false even when the base class accepted.
    if (&target == &graphicClass()) {
        if (&target == &CLVBezier::staticGraphicClass())
            return anyLineToElements(bezPath_) || base;
        return false;
    }
    if (base)
        return true;
    const Index n = bezPath_.elementCount();
    // The drawn-path helpers take a non-const graphic because they call bezPathForDrawing, so the
    // const receiver is cast for them.
    auto *self = const_cast<CLVBezier *>(this);
    const auto registered = [](const char *name) { return graphicClassNamed(QString::fromLatin1(name)) != nullptr; };
    if (isRegisteredClass(target, kCLVLineClassName))
        return registered(kCLVLineClassName);
    // A measuring line from any path of two ends or more: it measures from the first to the last.
    if (isRegisteredClass(target, kConvertibleAutoLineClassName))
        return n >= 2 && registered(kConvertibleAutoLineClassName);
    if (isRegisteredClass(target, kCLVPathClassName))
        return !isLineKind(*this);
    // These element counts include the opening move: more than 1 means at least one segment, more
    // than 2 at least two. convertToClass tests the Bezier and continuous counts again, since it
    // can be called without asking here first.
    if (&target == &CLVBezier::staticGraphicClass())
        return n > 1;
    if (&target == &CLVContinuousBezier::staticGraphicClass())
        return n > 2 && registered(kCLVContinuousBezierClassName);
    if (&target == &CLVQuadraticBezier::staticGraphicClass())
        return n >= 1 && registered(kCLVQuadraticBezierClassName);
    if (&target == &CLVQuadContinuousBezier::staticGraphicClass())
        return n > 1 && registered(kCLVQuadContinuousBezierClassName);
    // Three elements, a move and two lines, are the least that enclose an area once closed. A
    // graphic with the arc role is not offered a polygon.
    if (isRegisteredClass(target, kCLVPolygonClassName))
        return n >= 3 && !role<ArcRole>();
    if (isRegisteredClass(target, kCLVCircleClassName))
        return registered(kCLVCircleClassName) && shortSegmentCircleSquare(*self).has_value();
    if (isRegisteredClass(target, kCLVPathPathClassName)) {
        // A curved path becomes a smooth or a Bezier wall: offered only once that kind exists.
        const char *wallName = isContinuousCurve(*this) ? kCLVSmoothWallClassName : kCLVBezWallClassName;
        return drawnPathIsCurved(*self) && registered(kCLVPathPathClassName) && registered(wallName);
    }
    if (isRegisteredClass(target, kCLVWallFreePathClassName))
        return registered(kCLVWallFreePathClassName) && !drawnPathIsCurved(*self);
    // A straight two-point path becomes a straight wall (the polyline wall takes longer ones once
    // it can be converted to).
    if (isRegisteredClass(target, kCLVWallLineClassName))
        return n == 2 && registered(kCLVWallLineClassName) && !drawnPathIsCurved(*self);
    return false;
}

CLVGraphic::GraphicList CLVBezier::convertToClass(const CLVGraphicClass &target)
{
    if (&target == &graphicClass()) {
        if (&target != &CLVBezier::staticGraphicClass())
            return {};
        // The work is done on a copy, so the receiver keeps its line elements. A path without
        // lines comes back as a plain copy.
        std::shared_ptr<CLVBezier> copy = conversionCopy(*this, &CLVBezier::staticGraphicClass());
        if (anyLineToElements(copy->path()))
            copy->setBezPath(promoteToCurved(copy->path()));
        return conversionAnswer(copy);
    }
    // An answer from the base class wins; the branches below run only when it gave an empty list.
    if (GraphicList base = CLVGraphic::convertToClass(target); !base.empty())
        return base;
    const Index n = bezPath_.elementCount();
    // One path can become many graphics here: each segment yields its own line, and curves are
    // replaced by their chords.
    if (isRegisteredClass(target, kCLVLineClassName))
        return chopBezToLines();
    if (isRegisteredClass(target, kConvertibleAutoLineClassName)) {
        if (n < 2)
            return {};
        std::shared_ptr<CLVBezier> line = conversionCopyNamed(*this, kConvertibleAutoLineClassName);
        if (!line)
            return {};
        // Only the two ends survive: a path (0,0), (10,0), (10,10) gives a single line from (0,0)
        // to (10,10).
        BezierPath straight;
        straight.moveTo(bezPath_.elementPoints(0).back());
        straight.lineTo(bezPath_.currentPoint());
        line->setBezPath(std::move(straight));
        line->invalidateBounds();
        return conversionAnswer(line);
    }
    if (isRegisteredClass(target, kCLVPathClassName)) {
        if (isLineKind(*this))
            return {};
        std::shared_ptr<CLVBezier> copy = conversionCopyNamed(*this, kCLVPathClassName);
        if (copy)
            copy->newPathFromOldLines();
        return conversionAnswer(copy);
    }
    if (&target == &CLVBezier::staticGraphicClass()) {
        if (n <= 1)
            return {};
        std::shared_ptr<CLVBezier> copy = conversionCopy(*this, &CLVBezier::staticGraphicClass());
        // A kind with the CurvedOutline fact keeps its copied path as it is; for the others the
        // copy rebuilds its path. The polygon branch below does the same with PolygonOutline.
        const bool keepsPath = graphicClass().hasKindFact(KindFact::CurvedOutline);
        if (!keepsPath)
            copy->newBezFromOldLines();
        return conversionAnswer(copy);
    }
    if (&target == &CLVQuadraticBezier::staticGraphicClass() || &target == &CLVQuadContinuousBezier::staticGraphicClass())
        return n >= 1 ? conversionAnswer(conversionCopyNamed(*this, target.name)) : GraphicList{};
    if (&target == &CLVContinuousBezier::staticGraphicClass())
        return n > 2 ? conversionAnswer(conversionCopyNamed(*this, target.name)) : GraphicList{};
    if (isRegisteredClass(target, kCLVPolygonClassName)) {
        std::shared_ptr<CLVBezier> copy = conversionCopyNamed(*this, kCLVPolygonClassName);
        const bool keepsPath = graphicClass().hasKindFact(KindFact::PolygonOutline);
        if (copy && !keepsPath) {
            // The rebuild comes before the closing, so that it is the rebuilt path that gets
            // closed.
            copy->newBezFromOldLines();
            copy->closeClBez();
        }
        return conversionAnswer(copy);
    }
    // Both targets share this branch because the shape, not the target, picks the wall. A straight
    // path of 2 elements gives the wall line and a longer straight one the path wall; a curved one
    // gives the smooth wall for a continuous curve and the Bezier wall otherwise.
    if (isRegisteredClass(target, kCLVWallLineClassName) || isRegisteredClass(target, kCLVPathPathClassName)) {
        const char *wallName = nullptr;
        if (drawnPathIsCurved(*this))
            wallName = isContinuousCurve(*this) ? kCLVSmoothWallClassName : kCLVBezWallClassName;
        else
            wallName = n == 2 ? kCLVWallLineClassName : kCLVPathPathClassName;
        const CLVGraphicClass *wallClass = graphicClassNamed(QString::fromLatin1(wallName));
        std::shared_ptr<CLVBezier> wall = wallClass ? buildWallPathWithClass(*wallClass) : nullptr;
        return conversionAnswer(wall);
    }
    if (isRegisteredClass(target, kCLVCircleClassName)) {
        const std::optional<Rect> square = shortSegmentCircleSquare(*this);
        std::shared_ptr<CLVBezier> circle = square ? conversionCopyNamed(*this, kCLVCircleClassName) : nullptr;
        if (!circle)
            return {};
        // The circle builds its outline from its bounds: the path's bounding square.
        circle->setHiddenBounds(*square);
        // The bounds must be set and marked valid before bezCreate reads them. conversionAnswer
        // invalidates them afterwards, when the outline already exists.
        circle->setHiddenBoundsValid(true);
        circle->bezCreate();
        return conversionAnswer(circle);
    }
    return {};
}

// --- closed outlines -----------------------------------------------------------------------------

CLVGraphic::GraphicList CLVBezier::convertToClosed()
{
    return drawnPathIsCurved(*this) ? closedBezier() : closedPolygon();
}

CLVGraphic::GraphicList CLVBezier::closedPolygon()
{
    // Fewer than three elements cannot enclose an area, so the answer is an empty list.
    const Index n = bezPath_.elementCount();
    if (n < 3)
        return {};
    std::shared_ptr<CLVBezier> polygon = conversionCopyNamed(*this, kCLVPolygonClassName);
    if (!polygon)
        return {};
    BezierPath closed;
    const Point first = bezPath_.elementPoints(0).empty() ? Point{} : bezPath_.elementPoints(0)[0];
    closed.moveTo(first);
    // Copies the points between the first and the last element; the last one is left out because
    // it may be dropped below. An element without points, such as a close, goes back to the first
    // point.
    for (Index i = 1; i < n - 1; ++i) {
        const std::span<const Point> points = bezPath_.elementPoints(i);
        closed.lineTo(points.empty() ? first : points[0]);
    }
    // A last point that nearly meets the first is the user's attempt to close: drop it.
    const Point last = conversionElementEnd(bezPath_, n - 1, first);
    // The limit is two half handle widths, twice what closedBezier allows. With a half width of 3,
    // a last point 6 away is dropped and one 7 away stays as a corner.
    if (pointDistance(last, first) > 2 * halfHandleWidth())
        closed.lineTo(last);
    closed.closePath();
    polygon->setBezPath(std::move(closed));
    return conversionAnswer(polygon);
}

CLVGraphic::GraphicList CLVBezier::closedBezier()
{
    const Index n = bezPath_.elementCount();
    // Too short to close: the answer holds the receiver itself, not a copy, unlike the other
    // answers of this method.
    if (n < 2)
        return {weak_from_this().lock()};
    const char *className = isContinuousCurve(*this) ? kCLVContinuousBezierClassName
                                                                                    : kCLVBezierClassName;
    std::shared_ptr<CLVBezier> copy = conversionCopyNamed(*this, className);
    if (!copy)
        return {};
    // A reference into the copy: the edits below change its path directly and leave the receiver
    // alone.
    BezierPath &p = copy->bezPath();
    Point points[3];
    // The closing needs a start point to return to, so a path that does not begin with a move
    // gives an empty list.
    if (p.elementAt(0, points) != PathElement::MoveTo)
        return {};
    const Point m = points[0];
    const double h = halfHandleWidth();
    const Index lastIndex = p.elementCount() - 1;
    const PathElement last = p.elementAt(lastIndex, points);
    // Each kind of last element is closed in its own kind. An end within half a handle width of
    // the start is moved onto it; otherwise a further segment leads back. Either way the path ends
    // exactly on its start before closePath.
    switch (last) {
    case PathElement::QuadraticCurveTo:
        if (pointDistance(points[1], m) <= h) {
            points[1] = m;
            p.setElementPoints(lastIndex, std::span<const Point>(points, 2));
        } else {
            // With its control point halfway between the two ends, this quadratic is drawn as a
            // straight line but stays editable as a curve.
            p.quadraticCurveTo(m, (points[1] + m) * 0.5);
        }
        p.closePath();
        break;
    case PathElement::CurveTo:
        if (pointDistance(points[2], m) <= h) {
            points[2] = m;
            p.setElementPoints(lastIndex, std::span<const Point>(points, 3));
        } else {
            const Point from = points[2];
            // Control points at one and two thirds of the way make the cubic straight. From (9,0)
            // back to (0,0) they lie at (6,0) and (3,0).
            p.curveTo(m, from + (m - from) * (1.0 / 3), from + (m - from) * (2.0 / 3));
        }
        p.closePath();
        break;
    case PathElement::LineTo:
        if (pointDistance(points[0], m) <= h) {
            points[0] = m;
            p.setElementPoints(lastIndex, std::span<const Point>(points, 1));
        } else {
            p.lineTo(m);
        }
        p.closePath();
        break;
    // A path that already ends in a close, or consists of a move alone, is returned as an
    // unchanged copy.
    default:
        break;
    }
    return conversionAnswer(copy);
}

// --- pieces ----------------------------------------------------------------------------------------

CLVGraphic::GraphicList CLVBezier::chopBezToCurves()
{
    GraphicList pieces;
    // A move and one segment is a single piece already, so there is nothing to chop.
    // chopBezToLines does accept that case, since it may still have to turn a curve into a line.
    if (bezPath_.elementCount() <= 2)
        return pieces;
    const bool continuous = isContinuousCurve(*this)
                            || &graphicClass() == &CLVQuadContinuousBezier::staticGraphicClass();
    Point current;
    Point subpathStart;
    for (Index i = 0; i < bezPath_.elementCount(); ++i) {
        Point points[3];
        const PathElement element = bezPath_.elementAt(i, points);
        BezierPath piece;
        piece.moveTo(current);
        const char *className = kCLVLineClassName;
        switch (element) {
        case PathElement::MoveTo:
            current = subpathStart = points[0];
            // This continues the for loop, not the switch: a move only sets where the next piece
            // starts, and the piece begun above is discarded.
            continue;
        case PathElement::LineTo:
            piece.lineTo(points[0]);
            current = points[0];
            break;
        // The closing edge becomes a line piece of its own, and the walk goes on from the subpath
        // start.
        case PathElement::ClosePath:
            piece.lineTo(subpathStart);
            current = subpathStart;
            break;
        case PathElement::CurveTo:
            // curveTo takes the end point first and then the controls, while elementAt delivers
            // the controls first, hence the changed order.
            piece.curveTo(points[2], points[0], points[1]);
            className = continuous ? kCLVContinuousBezierClassName : kCLVBezierClassName;
            current = points[2];
            break;
        case PathElement::QuadraticCurveTo:
            piece.quadraticCurveTo(points[1], points[0]);
            className = continuous ? kCLVQuadContinuousBezierClassName : kCLVQuadraticBezierClassName;
            current = points[1];
            break;
        }
        if (std::shared_ptr<CLVBezier> made = conversionPiece(*this, className, std::move(piece)))
            pieces.push_back(made);
    }
    return pieces;
}

CLVGraphic::GraphicList CLVBezier::chopBezToLines()
{
    GraphicList pieces;
    if (bezPath_.elementCount() <= 1)
        return pieces;
    Point current;
    Point subpathStart;
    for (Index i = 0; i < bezPath_.elementCount(); ++i) {
        Point points[3];
        const PathElement element = bezPath_.elementAt(i, points);
        Point end;
        switch (element) {
        case PathElement::MoveTo:
            current = subpathStart = points[0];
            continue;
        case PathElement::LineTo:
            end = points[0];
            break;
        case PathElement::CurveTo:
            end = points[2];
            break;
        case PathElement::QuadraticCurveTo:
            end = points[1];
            break;
        case PathElement::ClosePath:
            end = subpathStart;
            break;
        }
        // Only end points were collected above, so a curve turns into its chord.
        BezierPath line;
        line.moveTo(current);
        line.lineTo(end);
        if (std::shared_ptr<CLVBezier> made = conversionPiece(*this, kCLVLineClassName, std::move(line)))
            pieces.push_back(made);
        current = end;
    }
    return pieces;
}

bool CLVBezier::hasDashes() const
{
    // Besides a pattern that is switched on and has entries, the style must draw its line, as
    // there is no line to dash otherwise.
    return decorations_->dashPattern && decorations_->dashPattern->countDash() > 0 && decorations_->dashPattern->dash() && graphicStyle()
           && graphicStyle()->drawsLine();
}

CLVGraphic::GraphicList CLVBezier::dashesToStrokes()
{
    const std::shared_ptr<const CLVDashPattern> &pattern = decorations_->dashPattern;
    // The last test keeps entryLength within the array: it reads up to countDash entries, so a
    // pattern storing fewer than it counts is refused.
    if (!pattern || !pattern->dash() || pattern->countDash() <= 0
        || static_cast<Index>(pattern->patternDash().size()) < pattern->countDash())
        return {};
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    const std::optional<CLVBezSegmentList> segments = drawn ? bezSegmentsOfPath(*drawn) : std::nullopt;
    if (!segments || segments->empty())
        return {};
    const Rect bounds = hiddenBounds();
    // A path 20 by 10 gets a tolerance of 0.02; from a larger side of 50 upwards the cap of 0.05
    // applies.
    const double t = std::min(kDashToleranceCap, std::max(bounds.width(), bounds.height()) * kDashToleranceFraction);
    const double total = pattern->totalDashLength();
    const double length = totalSegmentLength(*segments);
    // Written as negated comparisons so that a NaN is refused as well. Past this point both
    // lengths are finite and above the tolerance, which makes the division below valid.
    if (!(total > t) || !(length > t) || !std::isfinite(total) || !std::isfinite(length))
        return {};
    const Index entries = pattern->countDash();
    // Dashes per pattern times patterns per path, plus 2 for the partial ones at the ends. Four
    // entries of total 20 on a length of 100 give 2 * 100 / 20 + 2 = 12.
    const double estimate = std::floor(static_cast<double>(entries / 2) * length / total) + 2;
    if (!(estimate <= kDashPieceLimit))
        return {};
    // Converted only after the limit check, so the value fits. It is just an upper bound on the
    // rounds; the cursor normally ends the loop sooner.
    const auto repetitions = static_cast<Index>(estimate);
    // The stored phase is a fraction of the whole pattern. A shift that is below the tolerance,
    // negative, or not shorter than the path counts as none.
    double phase = pattern->phaseDash() * total;
    if (!(phase > t) || !(phase < length))
        phase = 0;
    // Lay the pattern along the path: position 0 of the path is `phase` into the pattern.
    const std::vector<double> &lengths = pattern->patternDash();
    // At least one pair, so a pattern with a single entry still makes a dash; its missing gap is
    // read as 0, as is a negative entry.
    const Index pairs = std::max<Index>(entries / 2, 1);
    const auto entryLength = [&lengths, entries](Index k) {
        return k < entries ? std::max(0.0, lengths[static_cast<std::size_t>(k)]) : 0.0;
    };
    std::vector<std::pair<double, double>> dashes;
    // With 6 on, 4 off, phase 0.2 and a path of length 12, the cursor starts at -2. The first dash
    // runs from 0 to 4; the next would run from 8 to 14 and is cut at 12, giving (0,4) and (8,4).
    double cursor = -phase;
    for (Index repetition = 0; repetition < repetitions && cursor < length - t; ++repetition) {
        for (Index pair = 0; pair < pairs; ++pair) {
            const double on = entryLength(2 * pair);
            const double off = entryLength(2 * pair + 1);
            const double start = std::max(cursor, 0.0);
            const double end = cursor + on;
            // Leaves the inner loop only, but the cursor is then also past the limit in the outer
            // condition, so both loops end.
            if (start >= length - t)
                break;
            // A dash lying wholly before the path's start, or one of length 0, is skipped, while
            // the cursor still moves on by its length.
            if (end > start)
                dashes.emplace_back(start, std::min(end, length) - start);
            cursor += on + off;
        }
        if (!(total > 0))
            break;
    }
    GraphicList pieces;
    for (const auto &[start, dashLength] : dashes) {
        CLVBezSegmentList parts;
        // A dash may cross several segments, so it can come back as several parts; they are joined
        // into one path for one graphic.
        appendDashSegments(*segments, parts, start, dashLength, t);
        if (parts.empty())
            continue;
        BezierPath piecePath;
        bool cubic = false;
        bool quadratic = false;
        for (const CLVBezSegmentPtr &part : parts) {
            part->appendToPath(piecePath);
            cubic = cubic || part->cubicSeg();
            quadratic = quadratic || part->quadSeg();
        }
        // One cubic part makes the piece a Bezier, otherwise one quadratic part makes it a
        // quadratic. Only for straight pieces does the number of parts matter: one gives a line,
        // more give a path.
        const char *className = parts.size() == 1 ? (cubic ? kCLVBezierClassName : quadratic ? kCLVQuadraticBezierClassName
                                                                                              : kCLVLineClassName)
                                                  : (cubic ? kCLVBezierClassName : quadratic ? kCLVQuadraticBezierClassName
                                                                                             : kCLVPathClassName);
        if (std::shared_ptr<CLVBezier> made = conversionPiece(*this, className, std::move(piecePath))) {
            // The piece copied the receiver's attributes, so the dash pattern is replaced; the
            // piece is itself one dash.
            made->setDashPattern(CLVDashPattern::sharedDefaultDefault());
            pieces.push_back(made);
        }
    }
    return pieces;
}

// --- walls and reversal -----------------------------------------------------------------------------

std::shared_ptr<CLVBezier> CLVBezier::buildWallPathWithClass(const CLVGraphicClass &wallClass)
{
    std::shared_ptr<CLVBezier> wall = conversionCopy(*this, &wallClass);
    // A class whose graphic lacks the wall role cannot become a wall; the null returned ends as an
    // empty list in convertToClass.
    auto *role = roleOf<PathWallRole>(wall.get());
    if (!role)
        return nullptr;
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    const bool closed = drawn && pathIsClosed(*drawn);
    // A closed path is opened first, and its two ends are mated again below, once thickness and
    // style are set.
    if (closed)
        wall->setBezPath(openBezierPath(wall->path()));
    const double lineWidth = graphicStyle() ? graphicStyle()->lineWidth() : 0;
    if (graphicStyle())
        role->wallSpec().loadWallAttributesWithGraphicStyle(*graphicStyle());
    role->wallSpec().setWallThickness(kWallThicknessFraction * lineWidth);
    // Changes a copy of the style, since the receiver goes on using its own. Without a style the
    // wall starts from the default one and both widths are 0.
    CLVMutableGraphicStyle style = graphicStyle() ? CLVMutableGraphicStyle(*graphicStyle()) : CLVMutableGraphicStyle();
    style.setLineWidth(kWallLineFraction * lineWidth);
    style.setDrawsLine(true);
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(1, 1, 1));
    wall->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    if (closed) {
        // Taken from the opened path, whose last point is the place where start and end meet.
        const Point end = wall->path().currentPoint();
        role->freeMateStartToEnd(*wall, end, role->startWallAngleReferencePoint(), role->endWallAngleReferencePoint(), end,
                                 true);
    }
    wall->invalidateBounds();
    return wall;
}

std::shared_ptr<CLVGraphic> CLVBezier::reversePath()
{
    // The qualifier is needed: inside this method the plain name would find the method itself, not
    // the free function.
    BezierPath reversed = velloran::reversePath(bezPath_);
    // Only differing ends need the swap. With equal arrowheads, or none, the path is reversed in
    // place below, so callers must go on with the returned graphic, which is either a changed copy
    // or the receiver.
    if (decorations_->arrow && decorations_->arrow->arrowAtFrontEnd() != decorations_->arrow->arrowAtBackEnd()) {
        // The arrowheads stay on their points: a copy takes the reversed path and swapped ends.
        auto copy = std::dynamic_pointer_cast<CLVBezier>(copyWithZone());
        if (!copy)
            return nullptr;
        PlistDictionary swapped = decorations_->arrow->propertyListRepresentation();
        const PlistValue front = swapped.value(QString::fromLatin1(kArrowFrontEndKey));
        const PlistValue back = swapped.value(QString::fromLatin1(kArrowBackEndKey));
        // Both keys are removed before either is inserted, so an end without a value stays absent.
        // An arrow with only a front entry comes out with only a back entry.
        swapped.remove(QString::fromLatin1(kArrowFrontEndKey));
        swapped.remove(QString::fromLatin1(kArrowBackEndKey));
        if (!back.isNone())
            swapped.insert(QString::fromLatin1(kArrowFrontEndKey), back);
        if (!front.isNone())
            swapped.insert(QString::fromLatin1(kArrowBackEndKey), front);
        copy->setArrow(std::make_shared<const CLVArrow>(swapped));
        copy->setBezPath(std::move(reversed));
        copy->invalidateBounds();
        return copy;
    }
    bezPath_ = std::move(reversed);
    invalidateBounds();
    // Gives the receiver itself, or null when no shared pointer owns it.
    return weak_from_this().lock();
}

} // namespace velloran

namespace velloran {

CLVGraphic::GraphicList CLVBezier::seperateShadow()
{
    // A shadow that is switched off, or none at all, gives an empty list.
    const std::shared_ptr<const CLVShadow> &shadow = graphicShadow();
    if (!shadowIsOn() || !shadow)
        return {};
    GraphicList separated = separateShadowFromBezier(*shadow, *this);
    // The separated graphics join the receiver's document here. A null entry is passed over but
    // stays in the list.
    for (const std::shared_ptr<CLVGraphic> &graphic : separated) {
        if (graphic)
            graphic->setGraphicDocument(graphicDocument());
    }
    return separated;
}

} // namespace velloran
