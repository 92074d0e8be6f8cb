/*
 * Merges two closed outlines into one path, with modifier flags turned into the rule for what
 * survives. combineSilhouetteOutlines drives the work: it breaks both outlines into segments,
 * searches each pair for crossings, splits the segments there, filters the pieces and chains what
 * is left. The crossing search has to finish before any splitting, since splitAtFractions is given
 * no crossings and relies on what the search left on the segments. Nothing is kept between calls.
 */
#include "model/path/freehand/SilhouetteCombine.h"

#include "geometry/CLVIntersectionSpec.h"
#include "platform/ModifierFlags.h"

#include <cmath>

namespace velloran {

namespace {

// The flatness and touching distance of the crossing search.
constexpr double kSilhouetteCrossingLimit = 0.4;

// Pieces that are neither line, curve nor close draw nothing, so they must not reach the chaining,
// where they would count as links.
bool silhouettePieceDraws(const CLVBezSegment &piece)
{
    return piece.lineSeg() || piece.curved() || piece.closeSeg();
}

// Adds only the far end of the piece, so the path's current point must already be at its near end.
// A cubic P0 P1 P2 P3 walked backwards is P3 P2 P1 P0, hence the swapped controls; a quadratic's
// single control serves both ways. A close segment becomes an explicit line.
void appendSilhouettePiece(BezierPath &path, const CLVBezSegment &piece, bool reversed)
{
    const Point end = reversed ? piece.start() : piece.end();
    if (piece.quadSeg())
        path.quadraticCurveTo(end, piece.control1());
    else if (piece.cubicSeg())
        path.curveTo(end, reversed ? piece.control2() : piece.control1(), reversed ? piece.control1() : piece.control2());
    else
        path.lineTo(end);
}

double silhouetteGap(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// The first match wins, so Shift with Option gives OldMinusNew.
SilhouetteKeep silhouetteKeepForModifiers(std::uint64_t modifierFlags)
{
    if (modifierFlags & kShiftKeyModifierFlag)
        return SilhouetteKeep::OldMinusNew;
    if (modifierFlags & kControlKeyModifierFlag)
        return SilhouetteKeep::NewMinusOld;
    if (modifierFlags & kOptionKeyModifierFlag)
        return SilhouetteKeep::Intersection;
    return SilhouetteKeep::Union;
}

CLVBezSegmentList collectSegmentsInsidePath(const CLVBezSegmentList &pieces, const BezierPath &path, bool inside)
{
    CLVBezSegmentList kept;
    for (const CLVBezSegmentPtr &piece : pieces) {
        // Null pieces are dropped here, which chainSegmentsIntoPath depends on: it dereferences
        // each piece unchecked.
        if (!piece || !silhouettePieceDraws(*piece))
            continue;
        if (path.containsPoint(piece->evalAtPercentAlong(0.5)) == inside)
            kept.push_back(piece);
    }
    return kept;
}

BezierPath chainSegmentsIntoPath(const CLVBezSegmentList &pieces, double tolerance)
{
    BezierPath path;
    std::vector<bool> used(pieces.size(), false);
    // Each unused piece starts a subpath of its own, so the result may hold several separate
    // outlines.
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        if (used[first])
            continue;
        used[first] = true;
        const Point chainStart = pieces[first]->start();
        path.moveTo(chainStart);
        appendSilhouettePiece(path, *pieces[first], false);
        Point end = pieces[first]->end();
        while (silhouetteGap(end, chainStart) > tolerance) {
            std::size_t best = pieces.size();
            bool bestReversed = false;
            // Starting at the tolerance makes it the upper limit for a link. With a tolerance of
            // 0.5, gaps of 0.3 forward and 0.1 backward select the piece reversed; on an equal gap
            // the forward reading stays.
            double bestGap = tolerance;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (used[i])
                    continue;
                const double forward = silhouetteGap(pieces[i]->start(), end);
                const double backward = silhouetteGap(pieces[i]->end(), end);
                if (forward <= bestGap) {
                    best = i, bestReversed = false, bestGap = forward;
                }
                if (backward < bestGap) {
                    best = i, bestReversed = true, bestGap = backward;
                }
            }
            if (best == pieces.size())
                break;
            used[best] = true;
            appendSilhouettePiece(path, *pieces[best], bestReversed);
            end = bestReversed ? pieces[best]->start() : pieces[best]->end();
        }
        path.closePath();
    }
    return path;
}

std::optional<BezierPath> combineSilhouetteOutlines(const BezierPath &earlier, const BezierPath &added,
                                                    SilhouetteKeep keep, double chainTolerance)
{
    std::optional<CLVBezSegmentList> earlierSegments = CLVBezSegment::segmentsForPath(earlier);
    std::optional<CLVBezSegmentList> addedSegments = CLVBezSegment::segmentsForPath(added);
    if (!earlierSegments || !addedSegments || earlierSegments->empty() || addedSegments->empty())
        return std::nullopt;
    const Rect watchBox = rectIntersection(earlier.bounds(), added.bounds());
    CLVIntersectionSpec crossings;
    for (const CLVBezSegmentPtr &a : *earlierSegments)
        for (const CLVBezSegmentPtr &b : *addedSegments)
            a->findCombineIntersections(*b, kSilhouetteCrossingLimit, watchBox, crossings, false, true);

    CLVBezSegmentList earlierPieces;
    CLVBezSegmentList addedPieces;
    for (const CLVBezSegmentPtr &a : *earlierSegments)
        for (CLVBezSegmentPtr &piece : a->splitAtFractions())
            earlierPieces.push_back(std::move(piece));
    for (const CLVBezSegmentPtr &b : *addedSegments)
        for (CLVBezSegmentPtr &piece : b->splitAtFractions())
            addedPieces.push_back(std::move(piece));

    CLVBezSegmentList kept;
    // Fewer than two crossings cannot divide the outlines, so both are kept whole whatever the
    // keep rule: an empty path contains no point, and asking for pieces outside it passes every
    // drawing piece.
    if (crossings.intersectionCount() < 2) {
        kept = collectSegmentsInsidePath(earlierPieces, BezierPath(), false);
        const CLVBezSegmentList more = collectSegmentsInsidePath(addedPieces, BezierPath(), false);
        kept.insert(kept.end(), more.begin(), more.end());
    } else {
        // For OldMinusNew the earlier outline keeps its pieces outside the new stroke, and the
        // stroke's pieces inside the earlier outline become the edge of the cut. Union takes the
        // outside pieces of both, Intersection the inside pieces of both.
        const bool earlierInside = keep == SilhouetteKeep::NewMinusOld || keep == SilhouetteKeep::Intersection;
        const bool addedInside = keep == SilhouetteKeep::OldMinusNew || keep == SilhouetteKeep::Intersection;
        kept = collectSegmentsInsidePath(earlierPieces, added, earlierInside);
        const CLVBezSegmentList more = collectSegmentsInsidePath(addedPieces, earlier, addedInside);
        kept.insert(kept.end(), more.begin(), more.end());
    }
    return chainSegmentsIntoPath(kept, chainTolerance);
}

} // namespace velloran
