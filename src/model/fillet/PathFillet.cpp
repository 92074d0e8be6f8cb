/*
 * Rounds or cuts the corners of a path by walking its segments and asking the segment kernel for
 * the pieces at each meeting. The open and closed walks share one state, which holds back the
 * newest segment because the next corner may still trim its far end. The closed walk also holds
 * back its opening segment, which takes part in both the first and the last corner. Joining two
 * paths instead picks the end segments that meet and strings the remaining segments around the
 * corner pieces. Throughout, an empty piece list means that there is no corner.
 */
#include "model/fillet/PathFillet.h"

#include "attributes/CLVGraphicStyle.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathWeld.h"
#include "model/path/CLVBezier.h"
#include "model/path/conversions/PathConversionClassNames.h"
#include "model/shapes/ShapeClassNames.h"

#include <optional>

namespace velloran {

namespace {

// A closing segment shorter than this is no corner of a closed outline.
constexpr double kFilletShortClosingSegment = 1.0;
constexpr double kFilletMarkerLineWidth = 0.5;

// The type comes before the flip flags here but after them in the kernel's call, so keep the two
// orders apart when editing. Callers read an empty result as "no corner here".
CLVBezSegmentList filletCorner(const CLVBezSegment &first, const CLVBezSegment &second, double radius, int type,
                               bool flipFirst, bool flipSecond, Point *centre)
{
    return first.filletWithSegment(second, radius, flipFirst, flipSecond, type, centre);
}

// The segment is made afresh on each call, so reversing it leaves the path untouched.
CLVBezSegmentPtr filletSegmentOf(const BezierPath &path, Index index, bool reversed = false)
{
    auto segment = std::make_shared<CLVBezSegment>(path, index);
    if (reversed)
        segment->reverseSegment();
    return segment;
}

// The segments of a path in order, each valid one a copy of its own.
CLVBezSegmentList filletSegmentsOf(const BezierPath &path)
{
    // A missing list is turned into an empty one, so callers need only one test.
    std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path);
    return segments ? std::move(*segments) : CLVBezSegmentList{};
}

// Only the first segment places the pen. Later ones follow without a move, so they must be handed
// over in running order, each starting where the previous one ended.
void filletAppend(BezierPath &path, const CLVBezSegment &segment)
{
    if (path.isEmpty())
        path.moveTo(segment.start());
    segment.appendToPath(path);
}

// Gives null when the circle class is not registered or has no maker; callers must allow for that.
std::shared_ptr<CLVBezier> filletMarkerCircle(const CLVBezier &source, Point centre, double radius)
{
    const CLVGraphicClass *circleClass = graphicClassNamed(QString::fromLatin1(kCLVCircleClassName));
    auto circle = pathGraphicPointerOf(circleClass && circleClass->make ? circleClass->make() : nullptr);
    if (!circle)
        return nullptr;
    circle->loadNullProperties();
    // The style is read after loadNullProperties, so whatever that sets is kept, apart from the
    // line colour, the width and the two drawing flags changed below.
    CLVMutableGraphicStyle style = circle->graphicStyle() ? CLVMutableGraphicStyle(*circle->graphicStyle())
                                                          : CLVMutableGraphicStyle();
    style.setLineColor(Color::srgb(1, 0, 0));
    style.setLineWidth(kFilletMarkerLineWidth);
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    circle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    // The box is centred on the arc's centre: centre (10, 20) with radius 5 gives origin (5, 15)
    // and size 10 by 10. It must be set and marked valid before bezCreate builds the outline.
    circle->setHiddenBounds({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    circle->setHiddenBoundsValid(true);
    circle->bezCreate();
    circle->setGraphicDocument(source.graphicDocument());
    circle->invalidateBounds();
    return circle;
}

// Null when the class has no maker or makes something that is not a path graphic.
std::shared_ptr<CLVBezier> filletResultOfClass(const CLVBezier &source, const CLVGraphicClass &graphicClass,
                                               BezierPath path)
{
    auto made = pathGraphicPointerOf(graphicClass.make ? graphicClass.make() : nullptr);
    if (!made)
        return nullptr;
    // The source's state is taken over first and the new outline set afterwards; the other way
    // round, the initialisation could overwrite the outline.
    made->clvinitWithCLVBez(source);
    made->setBezPath(std::move(path));
    made->setGraphicDocument(source.graphicDocument());
    made->invalidateBounds();
    return made;
}

// Falls back to the plain curve class while the path class is not registered, so there is a class
// to refer to in either case.
const CLVGraphicClass &filletPathClass()
{
    const CLVGraphicClass *pathClass = graphicClassNamed(QString::fromLatin1(kCLVPathClassName));
    return pathClass ? *pathClass : CLVBezier::staticGraphicClass();
}

// The corners of one walk; with no pieces the corner stays sharp and the walk carries on with
// the next segment.
struct FilletWalk {
    BezierPath path;
    // The segment reached last, not yet in the path. It must be set before the first corner is
    // turned, and whoever ends the walk decides whether it is still to be appended.
    CLVBezSegmentPtr carry;
    // Arc centres in corner order, filled for fillets only.
    std::vector<Point> centres;

    // Joins the carry to the next segment. If the kernel gives three pieces, the first two go into
    // the path and the third becomes the carry, since its far end belongs to the following corner.
    void turnCorner(const CLVBezSegmentPtr &next, double radius, int type)
    {
        Point centre;
        CLVBezSegmentList pieces = filletCorner(*carry, *next, radius, type, false, false, &centre);
        if (pieces.empty()) {
            filletAppend(path, *carry);
            carry = next;
            return;
        }
        for (std::size_t k = 0; k + 1 < pieces.size(); ++k)
            filletAppend(path, *pieces[k]);
        carry = pieces.back();
        if (type == 0)
            centres.push_back(centre);
    }
};

// Moves the path out of the walk, so a walk can be answered only once. A circle that cannot be
// made is left out without stopping the rest, and a chamfer has no centres and so no circles.
CLVGraphic::GraphicList filletAnswer(CLVBezier &bezier, FilletWalk &walk, double radius, bool addCircles)
{
    CLVGraphic::GraphicList answer;
    if (addCircles)
        for (const Point &centre : walk.centres)
            if (std::shared_ptr<CLVBezier> circle = filletMarkerCircle(bezier, centre, radius))
                answer.push_back(circle);
    if (std::shared_ptr<CLVBezier> path = filletResultOfClass(bezier, filletPathClass(), std::move(walk.path)))
        answer.push_back(path);
    return answer;
}

} // namespace

namespace {

// A path of n segments has n - 1 inner corners: with three segments, 0 meets 1 and then what is
// left of 1 meets 2. A single segment skips the loop and comes out whole.
std::optional<FilletWalk> openFilletWalk(const BezierPath &path, double radius, int type)
{
    const CLVBezSegmentList segments = filletSegmentsOf(path);
    if (segments.empty())
        return std::nullopt;
    FilletWalk walk;
    walk.carry = segments.front();
    for (std::size_t k = 1; k < segments.size(); ++k)
        walk.turnCorner(segments[k], radius, type);
    // The last carry has no further corner to meet, so it is added here; without this the path
    // would lose its end.
    filletAppend(walk.path, *walk.carry);
    return walk;
}

} // namespace

CLVGraphic::GraphicList pathFilletWithRadius(CLVBezier &bezier, double radius, int type, bool addCircles)
{
    std::optional<FilletWalk> walk = openFilletWalk(bezier.path(), radius, type);
    if (!walk)
        return {};
    return filletAnswer(bezier, *walk, radius, addCircles);
}

BezierPath openPathFillet(const BezierPath &path, double radius, int type)
{
    std::optional<FilletWalk> walk = openFilletWalk(path, radius, type);
    return walk ? std::move(walk->path) : BezierPath{};
}

CLVGraphic::GraphicList closedPathFilletWithRadius(CLVBezier &bezier, double radius, int type, bool addCircles)
{
    const CLVBezSegmentList segments = filletSegmentsOf(bezier.path());
    const std::size_t n = segments.size();
    // One segment has no neighbour to meet, so there is no corner and the answer is empty, without
    // even a copy of the path.
    if (n < 2)
        return {};
    FilletWalk walk;
    Point centre;
    CLVBezSegmentList first = filletCorner(*segments[0], *segments[1], radius, type, false, false, &centre);
    CLVBezSegmentPtr opening;
    if (first.empty()) {
        // A sharp first corner: the first segment stays whole and opens the closing corner.
        opening = segments[0];
        walk.carry = segments[1];
    } else {
        // The opening piece is trimmed at its far end only. It is kept out of the path until the
        // closing corner has trimmed its start too, so the path begins where this piece ends.
        opening = first.front();
        for (std::size_t k = 1; k + 1 < first.size(); ++k)
            filletAppend(walk.path, *first[k]);
        walk.carry = first.back();
        if (type == 0)
            walk.centres.push_back(centre);
    }
    // Segments 0 and 1 are already used. With n equal to 2 this loop does nothing, and the closing
    // corner joins segment 1 back to the opening one.
    for (std::size_t k = 2; k < n; ++k) {
        // With five segments of which the fifth closes a gap of 0.4, the loop stops at k = 4, so
        // segment 3 meets the opening directly instead of making two corners around the tiny gap.
        if (segments[k]->closeSeg() && segments[k]->segmentLength() < kFilletShortClosingSegment)
            break;
        walk.turnCorner(segments[k], radius, type);
    }
    // The count of centres grows only if the closing corner is a fillet with pieces. For a chamfer
    // or a sharp corner it stays the same, and the carry, by then the opening segment or its
    // trimmed rest, is appended.
    const std::size_t before = walk.centres.size();
    walk.turnCorner(opening, radius, type);
    // The closing corner's last piece is the opening piece, already where the path starts.
    if (walk.centres.size() == before)
        filletAppend(walk.path, *walk.carry);
    walk.path.closePath();
    return filletAnswer(bezier, walk, radius, addCircles);
}

std::shared_ptr<CLVBezier> filletWithGraphic(CLVBezier &receiver, CLVBezier &other, double radius, int type,
                                             Point *circleCenter)
{
    const BezierPath &pathA = receiver.path();
    const BezierPath &pathB = other.path();
    const Index a = bezSegmentCount(pathA);
    const Index b = bezSegmentCount(pathB);
    if (a == 0 || b == 0)
        return nullptr;
    // Swapping the two leaves only the cases where the receiver has at least as many segments as
    // the single one. The swapped call has a >= 2 and b == 1, so it cannot swap again; the result
    // then takes its class and attributes from the other graphic.
    if (a == 1 && b >= 2)
        return filletWithGraphic(other, receiver, radius, type, circleCenter);
    BezierPath joined;
    const auto appendRun = [&joined](const BezierPath &path, Index from, Index to, bool reversed) {
        // Segments from..to inclusive, walking down when reversed.
        if (reversed) {
            // A run down to 0 ends when k reaches -1, so Index has to be a signed type.
            for (Index k = from; k >= to; --k)
                filletAppend(joined, *filletSegmentOf(path, k, true));
        } else {
            for (Index k = from; k <= to; ++k)
                filletAppend(joined, *filletSegmentOf(path, k));
        }
    };
    const auto appendPieces = [&joined](const CLVBezSegmentList &pieces) {
        for (const CLVBezSegmentPtr &piece : pieces)
            filletAppend(joined, *piece);
    };
    const PathEndMatch match = matchEnds(pathA, pathB);
    CLVBezSegmentList pieces;
    if (a == 1) {
        // With one segment on each side the end match is not consulted: both flip flags are set
        // and the kernel's pieces are the whole result.
        pieces = filletCorner(*filletSegmentOf(pathA, 0), *filletSegmentOf(pathB, 0), radius, type, true, true, circleCenter);
        appendPieces(pieces);
    } else if (b == 1) {
        if (match == PathEndMatch::FirstFirst || match == PathEndMatch::FirstLast) {
            // The corner is at the receiver's first point, so the single segment leads in and the
            // receiver runs on from segment 1 in its own direction.
            pieces = filletCorner(*filletSegmentOf(pathB, 0), *filletSegmentOf(pathA, 0), radius, type, true, false,
                                  circleCenter);
            appendPieces(pieces);
            appendRun(pathA, 1, a - 1, false);
        } else {
            pieces = filletCorner(*filletSegmentOf(pathA, a - 1), *filletSegmentOf(pathB, 0), radius, type, false, true,
                                  circleCenter);
            appendRun(pathA, 0, a - 2, false);
            appendPieces(pieces);
        }
    } else {
        const bool aFromStart = match == PathEndMatch::FirstFirst || match == PathEndMatch::FirstLast;
        const bool bAtEnd = match == PathEndMatch::FirstLast || match == PathEndMatch::LastLast;
        // The receiver must run into the corner and the other path away from it. For FirstLast
        // with three segments each, the order is A2 and A1 reversed, the pieces made from A0 and
        // B2, then B1 and B0 reversed.
        const CLVBezSegmentPtr cornerA = aFromStart ? filletSegmentOf(pathA, 0, true) : filletSegmentOf(pathA, a - 1);
        const CLVBezSegmentPtr cornerB = bAtEnd ? filletSegmentOf(pathB, b - 1, true) : filletSegmentOf(pathB, 0);
        pieces = filletCorner(*cornerA, *cornerB, radius, type, false, false, circleCenter);
        if (aFromStart)
            appendRun(pathA, a - 1, 1, true);
        else
            appendRun(pathA, 0, a - 2, false);
        appendPieces(pieces);
        if (bAtEnd)
            appendRun(pathB, b - 2, 0, true);
        else
            appendRun(pathB, 1, b - 1, false);
    }
    // The runs were strung together before this test, so without pieces the joined path has a hole
    // at the corner and is dropped.
    if (pieces.empty())
        return nullptr;
    return filletResultOfClass(receiver, receiver.filletResultClass(), std::move(joined));
}

// Changes the path in place, and leaves it as it was when there are fewer than two segments, when
// the last one already closes the path, or when the ends give no corner.
void filetStartToEndWithRadius(CLVBezier &bezier, double radius, int type, Point *center)
{
    const BezierPath &path = bezier.path();
    const Index n = bezSegmentCount(path);
    if (n < 2)
        return;
    const CLVBezSegmentPtr last = filletSegmentOf(path, n - 1);
    if (last->closeSeg())
        return;
    const CLVBezSegmentList pieces = filletCorner(*last, *filletSegmentOf(path, 0), radius, type, false, false, center);
    if (pieces.empty())
        return;
    BezierPath rounded;
    for (const CLVBezSegmentPtr &piece : pieces)
        filletAppend(rounded, *piece);
    // With four segments the pieces of 3 and 0 come first, then 1 and 2, which end where the path
    // starts. With two segments nothing is left to add.
    for (Index k = 1; k <= n - 2; ++k)
        filletAppend(rounded, *filletSegmentOf(path, k));
    rounded.closePath();
    // The path reference above is read until here, so the new outline is built separately and set
    // only at the end.
    bezier.setBezPath(std::move(rounded));
    bezier.invalidateBounds();
}

std::shared_ptr<CLVBezier> filletConstructionCircle(const CLVBezier &source, Point centre, double radius)
{
    return filletMarkerCircle(source, centre, radius);
}

} // namespace velloran
