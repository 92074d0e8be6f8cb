/*
 * Joins the offset faces of a wall that follows a Bezier path, cutting them where they cross
 * inside a bend and adding the wall's join outside it. The wall arrives as a list of short pieces,
 * each naming the path element, its master, that it came from; the pieces of one master form a
 * leg. leftWallConnectingPath and rightWallConnectingPath turn that list into a Walk, and
 * connectWalk then runs faceLeg from node to node. gradientLeg does the same for both faces at
 * once, keeping two guides equal in element count. The remaining methods describe the kind, move
 * its knobs and place its node handle.
 */
#include "model/walls/CLVBezWall.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVWallInteriorSpec.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// The crossing search's flatness, the trims' resolution in half thicknesses and the share of a
// piece within which a trim takes it whole or not at all.
constexpr double kBezWallLegCrossingLimit = 0.05;
// Multiplied by the half thickness before use: a half thickness of 10 searches to within 0.1.
constexpr double kBezWallLegTrimTolerance = 0.01;
// These two keep trims from leaving slivers: a cut at 0.01 of a piece counts as its start and one
// at 0.99 as its end, and between them the piece is really divided.
constexpr double kBezWallLegTrimLow = 0.02;
constexpr double kBezWallLegTrimHigh = 0.98;
// The node handle's glyph in half handle widths: its height, and its rail's length.
constexpr double kBezWallNodeGlyphHeight = 2.1;
constexpr double kBezWallNodeGlyphLength = 7.0;

Point bezWallElementEnd(const BezierPath &path, Index element)
{
    // Callers ask for the neighbours of the first and last elements too, so an index outside the
    // path gets a default point instead of being read.
    if (element < 0 || element >= path.elementCount())
        return {};
    const std::span<const Point> points = path.elementPoints(element);
    return points.empty() ? Point{} : points.back();
}

// The first associated point of an element: a curve's first control, else its end.
Point bezWallFirstAssociated(const BezierPath &path, Index element)
{
    if (element >= 0 && element < path.elementCount() && path.elementAt(element) == PathElement::CurveTo)
        return path.elementPoints(element)[0];
    return bezWallElementEnd(path, element);
}

// The point an element arrives from: a curve's second control, else the node before it.
Point bezWallArrivingFrom(const BezierPath &path, Index element)
{
    if (element >= 0 && element < path.elementCount() && path.elementAt(element) == PathElement::CurveTo)
        return path.elementPoints(element)[1];
    return bezWallElementEnd(path, element - 1);
}

void bezWallAppendFace(CLVBezSegment &face, BezierPath &path, CLVWallInteriorSpec *interior)
{
    // A face that was not computed is passed over. With an interior spec the face goes through the
    // overload that takes it, otherwise it is appended plainly.
    if (!face.segValid())
        return;
    if (interior)
        appendToPath(face, path, *interior);
    else
        face.appendToPath(path);
}

Point bezWallFaceOffset(double a, double h)
{
    // The vector is square to the direction: a = 0 and h = 10 give (0, -10), the left face. Walked
    // the other way, a is pi and the result (0, 10), so the same formula serves the right face of
    // a backward walk.
    return {h * std::sin(a), -h * std::cos(a)};
}

// A piece on both guides, forwards: the left face as it runs, the right face reversed (a curve
// to its start, the controls swapped). A piece whose faces were never computed adds nothing.
void bezWallGuidePiece(BezierPath &left, BezierPath &right, const CLVWallBezSegment &piece)
{
    const CLVBezSegment &l = *piece.leftWallBezSeg();
    const CLVBezSegment &r = *piece.rightWallBezSeg();
    if (!l.segValid() || !r.segValid())
        return;
    // The move happens just for a guide's first piece. Later pieces are drawn on from where the
    // guide stands, and their own start point is not visited.
    if (left.isEmpty())
        left.moveTo(l.start());
    if (right.isEmpty())
        right.moveTo(r.end());
    // curveTo takes the end point first and then the two controls. Each guide gains one element
    // here even if one face is a line and the other a curve, so the counts stay equal.
    if (l.curved())
        left.curveTo(l.end(), l.control1(), l.control2());
    else
        left.lineTo(l.end());
    if (r.curved())
        right.curveTo(r.start(), r.control2(), r.control1());
    else
        right.lineTo(r.start());
}

// Pads the shorter guide with curves of no length where it stands, so that both hold as many
// elements.
void bezWallGuidesInStep(BezierPath &left, BezierPath &right)
{
    // With 5 elements on the left and 7 on the right, the left gains two curves whose points all
    // equal its current point, so its outline does not change. An empty guide has no current point
    // and is left alone.
    while (!left.isEmpty() && left.elementCount() < right.elementCount()) {
        const Point p = left.currentPoint();
        left.curveTo(p, p, p);
    }
    while (!right.isEmpty() && right.elementCount() < left.elementCount()) {
        const Point p = right.currentPoint();
        right.curveTo(p, p, p);
    }
}

} // namespace

// A face walked in one direction: the left faces forwards, the right faces (which run against
// their pieces) backwards. Masters are numbered in walking order.
struct CLVBezWall::Walk {
    // Borrowed pointers: the pieces own the faces and must outlive the walk. faces and masters run
    // in parallel with one entry a piece, while nodes, in and out have one entry a master.
    std::vector<CLVBezSegment *> faces;
    std::vector<Index> masters;
    // The node ending walk master w, and the directions into and out of it.
    std::vector<Point> nodes;
    std::vector<double> in;
    std::vector<double> out;
    Index masterCount = 0;
    // The right faces, walked backwards: the wall's first piece comes last.
    bool backwards = false;
};

const CLVGraphicClass &CLVBezWall::staticGraphicClass()
{
    // Made on the first call and shared by all later ones; asking for the superclass here makes
    // sure that its description exists first.
    static const CLVGraphicClass graphicClass{
        .name = "CLVBezWall",
        .superclass = &CLVSmoothWall::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVBezWall>,
        .menuNameKey = "Bezier Wall",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVBezWall>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Bez",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVBezWall::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVBezWall::defaultGraphicWithZone(const Rect &bounds)
{
    auto wall = std::make_shared<CLVBezWall>();
    setDefaultArch(*wall, bounds, [](double x, double y, double w, double h) {
        // The points mirror each other about the middle: with x = y = 0, w = 600 and h = 300 they
        // are (100, 300), (252, 100), (348, 100) and (500, 300).
        return std::array<Point, 4>{{{x + w / 6, y + h}, {x + 0.42 * w, y + h / 3}, {x + 0.58 * w, y + h / 3},
                                     {x + 5 * w / 6, y + h}}};
    });
    return wall;
}

Index CLVBezWall::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    BezierPath &master = bezPath();
    const Index n = master.elementCount();
    // From knob 9 on come n element ends, then n first controls, then n second controls. With n =
    // 4 these are 9-12, 13-16 and 17-20, so knob 15 is the first control of element 2. Knobs above
    // knobBase() belong to the superclass and are tested for first.
    Index tickled = knob - 9;
    if (knob > knobBase()) {
        CLVWallPath::resizeByMovingKnob(knob, vector, modifierFlags);
        tickled = knob - 9 - 2 * n;
    } else if (knob - 9 >= 0 && knob - 9 < n) {
        movePointAtIndex(knob - 9, &vector, modifierFlags);
    } else if (knob - 9 >= n && knob - 9 < 3 * n) {
        const bool first = knob - 9 < 2 * n;
        const Index i = first ? knob - 9 - n : knob - 9 - 2 * n;
        tickled = i;
        // Lines have no controls, so such a knob moves nothing there, though the steps after the
        // branches still run.
        if (master.elementAt(i) == PathElement::CurveTo) {
            std::array<Point, 3> points;
            const std::span<const Point> was = master.elementPoints(i);
            // The element's points are copied because they are replaced as a whole: one is shifted
            // and the others go back unchanged.
            std::copy(was.begin(), was.end(), points.begin());
            points[first ? 0 : 1] = points[first ? 0 : 1] + vector;
            // With Command the end node moves along with the curve's second control, so the
            // direction in which the curve arrives at the node is kept.
            if (!first && (modifierFlags & kCommandKeyModifierFlag))
                points[2] = points[2] + vector;
            master.setElementPoints(i, points);
            // The outlines and bounds were worked out from the old control point, so both are
            // dropped once the path has changed.
            invalidateWallOutlines();
            invalidateBounds();
        }
    }
    checkCheckmateWithKnob(knob);
    setLastTickledVertex(tickled);
    notifyConnectedGraphicsOfChange();
    return knob;
}

GraphicsColor CLVBezWall::graphicHandleColor() const
{
    return documentServices().theme.color(kThemeGraphicHandleColor, windowIsMain());
}

void CLVBezWall::generateNodeWallHandleRect(Rect &hitRect, BezierPath &handle)
{
    // Both results are reset first, so the early return leaves an empty handle and a zero
    // rectangle and nothing from an earlier call.
    handle.removeAllPoints();
    hitRect = kZeroRect;
    // The handle sits at the first node between two drawn elements, which takes a move and two
    // more elements.
    const BezierPath &master = path();
    if (master.elementCount() < 3)
        return;
    const Point v1 = bezWallElementEnd(master, 1);
    const double a = angleBetweenPoints(bezWallArrivingFrom(master, 1), v1);
    const double tau = angleDifference(angleBetweenPoints(v1, bezWallFirstAssociated(master, 2)), a);
    const double w = halfHandleWidth();
    BezierPath glyph;
    Rect glyphRect;
    generateWallEndHandleRect(glyphRect, glyph, nodeHandleWallCornerShapeWithWallJoinStyle(wallSpec().nodesWallJoinStyle()),
                              w);
    // Measured from the wall's middle to the outer edge of its stroke: a thickness of 20 with a
    // line width of 2 gives 10 + 1 = 11. Without the stroke's half the glyph would stand closer to
    // a thickly drawn wall.
    double m = wallSpec().wallThickness() * 0.5;
    if (const CLVGraphicStyle *style = graphicStyle().get(); style && style->drawsLine())
        m += style->lineWidth() * 0.5;
    // Half the glyph's height, the handle's gap and the wall's half width add up to the distance
    // from the node. With w = 4 the first part is 4.2, and the shift back along the wall is 14.
    const double off = kBezWallNodeGlyphHeight * w * 0.5 + wallHandleBreakWithHalfHandleWidth(w) + m;
    const double along = -kBezWallNodeGlyphLength * w * 0.5;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Outside the bend, the glyph turned over on the right face so that its rail stays towards
    // the wall.
    const bool leftOutside = tau < kPi;
    // This is the offset (along, -off) for the left side or (along, off) for the right, turned by
    // the wall's direction a.
    const Point t = leftOutside ? Point{along * c + off * s, along * s - off * c} : Point{along * c - off * s, along * s + off * c};
    const double flipY = leftOutside ? 1 : -1;
    for (Index i = 0; i < glyph.elementCount(); ++i) {
        if (glyph.elementAt(i) == PathElement::ClosePath) {
            handle.closePath();
            continue;
        }
        // Each element is read as a single point, so the glyph is handled as a polygon. The point
        // is mirrored in its own axes first and then turned and moved; the other order would
        // mirror it about the page's axes.
        Point p = glyph.elementPoints(i).front();
        p.x = -p.x;
        p.y *= flipY;
        const Point placed = v1 + t + Point{p.x * c - p.y * s, p.x * s + p.y * c};
        if (glyph.elementAt(i) == PathElement::MoveTo)
            handle.moveTo(placed);
        else
            handle.lineTo(placed);
    }
    if (handle.elementCount() > 0)
        hitRect = handle.bounds();
}

// --- legs ------------------------------------------------------------------------------------------

Index CLVBezWall::faceLeg(BezierPath &out, const Walk &walk, CLVWallInteriorSpec *interior, Index a) const
{
    // Writes the leg that starts at face a up to its node, adds the join, and opens the next leg
    // with its first piece. The answer is the index of the face to go on from, or n when the walk
    // is finished.
    const Index n = Index(walk.faces.size());
    const Index k = walk.masters[std::size_t(a)];
    const double h = halfThickness();
    // The leg's extent.
    Index j = a;
    // The scan stops at the list's last face at the latest. For masters 0, 0, 0, 1, 1 and a = 0 it
    // ends with j = 3, so the leg is faces 0 to 2 and the next one begins at 3. If a is the last
    // face, the maximum below keeps it as its own leg.
    while (j < n - 1 && walk.masters[std::size_t(j)] == k)
        ++j;
    const Index last = std::max(a, j - 1);
    const Index next = j;
    const Point N = walk.nodes[std::size_t(k)];
    const double thetaIn = walk.in[std::size_t(k)];
    const double thetaOut = walk.out[std::size_t(k)];
    // A turn of up to pi puts this face on the outside of the bend, where the offset faces part
    // and need a join; beyond pi they run into each other and must be cut.
    const double turn = angleDifference(thetaOut, thetaIn);
    const bool outside = turn <= kPi;
    // The point the leg ends at: the offset's corner outside a bend, the faces' crossing inside.
    Point P = N + bezWallFaceOffset(thetaIn, h);
    if (!outside) {
        // Walked backwards the wall's first piece is never tested, and without a crossing the
        // leg aims one piece beyond the node, at the far end of the next element's first face.
        const Index tested = walk.backwards ? n - 1 : n;
        P = walk.backwards && next < n ? walk.faces[std::size_t(next)]->end() : walk.faces[std::size_t(last)]->end();
        bool found = false;
        // The search starts at the node and works outwards on both legs, so the crossing taken is
        // the first one found near the node. Face a is not tested itself, and a leg of one face
        // keeps the point set above.
        for (Index q = last; q > a && !found; --q) {
            for (Index r = next; r < tested && !found; ++r) {
                CLVIntersectionSpec crossings;
                walk.faces[std::size_t(q)]->findIntersections(*walk.faces[std::size_t(r)], kBezWallLegCrossingLimit,
                                                             std::nullopt, crossings, true, false);
                if (crossings.intersectionCount() > 0) {
                    P = crossings.intersectionWithIndex(0);
                    found = true;
                }
                // The check follows the test, so one face beyond the next leg is still tried
                // before the search gives up.
                if (walk.masters[std::size_t(r)] > k + 1)
                    break;
            }
        }
    }
    // Trim the leg at the piece that comes closest to the point.
    const double tol = kBezWallLegTrimTolerance * h;
    // Going back from the node, the trim moves on while the distance falls and stops at the first
    // face that is no closer: distances 5, 2, 3 settle on the second. f is then the place of the
    // nearest point along that face.
    Index c = last;
    double f = 0;
    double best = walk.faces[std::size_t(c)]->distanceToPoint2(P, f, tol);
    while (c - 1 >= a + 1) {
        double g = 0;
        const double d = walk.faces[std::size_t(c - 1)]->distanceToPoint2(P, g, tol);
        if (d >= best)
            break;
        best = d;
        f = g;
        --c;
    }
    // Faces before the trimmed one go in whole. Of the trimmed one the part up to f is kept: f =
    // 0.4 keeps its first 40 percent, and at 0.02 or less none of it.
    for (Index q = a; q < c; ++q)
        bezWallAppendFace(*walk.faces[std::size_t(q)], out, interior);
    if (f >= kBezWallLegTrimHigh) {
        bezWallAppendFace(*walk.faces[std::size_t(c)], out, interior);
    } else if (f > kBezWallLegTrimLow) {
        const CLVBezSegmentList parts = walk.faces[std::size_t(c)]->divideAtFraction(f);
        if (!parts.empty())
            bezWallAppendFace(*parts.front(), out, interior);
    }
    // The join starts where the outline really ends, which the trim's tolerance can leave slightly
    // off the computed point.
    const Point E = out.isEmpty() ? P : out.currentPoint();
    Point reached = E;
    if (outside) {
        const Point pOut = N + bezWallFaceOffset(thetaOut, h);
        switch (wallSpec().nodesWallJoinStyle()) {
        case kWallJoinBevel:
            out.lineTo(pOut);
            reached = pOut;
            break;
        // The tip lies where the two faces' tangents meet. Its distance from the node over h is
        // the miter ratio: a right-angled bend gives about 1.41. At or above the limit, or when
        // the tangents do not meet, the tip is left out and the line to pOut makes a bevel.
        // Testing h first avoids dividing by zero.
        case kWallJoinMiter: {
            const std::optional<LineIntersection> meet
                = intersectLines(E, E + Point{h * std::cos(thetaIn), h * std::sin(thetaIn)}, pOut,
                                 pOut - Point{h * std::cos(thetaOut), h * std::sin(thetaOut)});
            if (meet && h > 0 && distanceBetweenPoints(N, meet->point) / h < wallSpec().miterLimit())
                out.lineTo(meet->point);
            out.lineTo(pOut);
            reached = pOut;
            break;
        }
        case kWallJoinRound:
            // The arc is centred on the node and starts at the angle of E, the outline's actual
            // end, so that it joins on without a step.
            clvAppendBezierPathWithArcWithCenter(out, N, h, degreesFromRadians(angleBetweenPoints(N, E)),
                                                 degreesFromRadians(angleBetweenPoints(N, pOut)), false);
            reached = pOut;
            break;
        default:
            break;
        }
    }
    // The next leg's first piece, from where this leg ended.
    if (next >= n)
        return n;
    // The list's last face is written whole, without looking for a trim point, and the walk ends
    // there.
    if (next == n - 1) {
        bezWallAppendFace(*walk.faces[std::size_t(next)], out, interior);
        return n;
    }
    Index d = next;
    double g = 0;
    // Finds the face of the next leg closest to where the join ended, moving forward while the
    // distance falls. The bound on the master keeps the search from running past the following
    // node.
    best = walk.faces[std::size_t(d)]->distanceToPoint2(reached, g, tol);
    while (d + 1 < n && walk.masters[std::size_t(d + 1)] == k + 1) {
        double gg = 0;
        const double dd = walk.faces[std::size_t(d + 1)]->distanceToPoint2(reached, gg, tol);
        if (dd >= best)
            break;
        best = dd;
        g = gg;
        ++d;
    }
    // Here the part after g is kept, the reverse of the trim above: g = 0.3 leaves the last 70
    // percent. At 0.98 or more nothing of this face remains and the next leg simply starts after
    // it.
    if (g <= kBezWallLegTrimLow) {
        bezWallAppendFace(*walk.faces[std::size_t(d)], out, interior);
    } else if (g < kBezWallLegTrimHigh) {
        const CLVBezSegmentList parts = walk.faces[std::size_t(d)]->divideAtFraction(g);
        if (parts.size() == 2)
            bezWallAppendFace(*parts[1], out, interior);
    }
    // Face d has been dealt with, so the next leg starts behind it; returning d would draw it
    // twice.
    return d + 1;
}

void CLVBezWall::connectWalk(BezierPath &out, const Walk &walk, CLVWallInteriorSpec *interior, Index from, Index to) const
{
    const Index n = Index(walk.faces.size());
    while (from >= 0 && from < n && from < to) {
        // The last master has no node ahead to be joined at, so its faces are written as they are
        // up to the bound.
        if (walk.masters[std::size_t(from)] >= walk.masterCount - 1) {
            for (Index q = from; q < to && q < n; ++q)
                bezWallAppendFace(*walk.faces[std::size_t(q)], out, interior);
            return;
        }
        // A leg runs through to its node whatever the bound is; the bound is compared between
        // legs. Stopping when the index has not moved keeps the loop from running for ever.
        const Index f = faceLeg(out, walk, interior, from);
        if (f >= to || f == from)
            return;
        from = f;
    }
}

void CLVBezWall::leftWallConnectingPath(BezierPath &out, const CLVWallBezSegmentList &segments,
                                        CLVWallInteriorSpec *interior, Index startIndex, Index endIndex) const
{
    const BezierPath &master = path();
    const Index n = Index(segments.size());
    // A start outside the list, or a path with nothing after its first point, adds nothing to the
    // outline.
    if (startIndex < 0 || startIndex >= n || master.elementCount() < 2)
        return;
    Walk walk;
    // The opening move is not a master: four elements make three masters, and master k ends at
    // element k + 1.
    walk.masterCount = master.elementCount() - 1;
    for (const CLVWallBezSegmentPtr &piece : segments) {
        walk.faces.push_back(piece->leftWallBezSeg().get());
        walk.masters.push_back(Index(piece->masterPathSegmentIndex()));
    }
    for (Index k = 0; k < walk.masterCount; ++k) {
        const Point N = bezWallElementEnd(master, k + 1);
        walk.nodes.push_back(N);
        walk.in.push_back(angleBetweenPoints(bezWallArrivingFrom(master, k + 1), N));
        // For the last master this asks for an element past the path and gets a direction without
        // meaning. connectWalk does not call faceLeg for that master, so the value goes unread.
        walk.out.push_back(angleBetweenPoints(N, bezWallFirstAssociated(master, k + 2)));
    }
    connectWalk(out, walk, interior, startIndex, endIndex);
}

void CLVBezWall::rightWallConnectingPath(BezierPath &out, const CLVWallBezSegmentList &segments,
                                         CLVWallInteriorSpec *interior, Index startIndex, Index endIndex) const
{
    const BezierPath &master = path();
    const Index n = Index(segments.size());
    if (startIndex < 0 || startIndex >= n || master.elementCount() < 2)
        return;
    Walk walk;
    walk.masterCount = master.elementCount() - 1;
    walk.backwards = true;
    const Index m = walk.masterCount;
    // Pieces and masters are both turned round so that the numbers rise along the walk, as faceLeg
    // expects. With three masters, a piece of master 2 gets walk master 0.
    for (Index q = n - 1; q >= 0; --q) {
        walk.faces.push_back(segments[std::size_t(q)]->rightWallBezSeg().get());
        walk.masters.push_back(m - 1 - Index(segments[std::size_t(q)]->masterPathSegmentIndex()));
    }
    // Walked backwards, master k ends at its own start node.
    for (Index w = 0; w < m; ++w) {
        const Index k = m - 1 - w;
        // With three masters, walk master 0 is master 2, drawn by element 3; its start node is the
        // end of element 2.
        const Point N = bezWallElementEnd(master, k);
        walk.nodes.push_back(N);
        // Coming backwards along element k + 1, the curve reaches N from its first control, the
        // one next to N. The walk then leaves along element k towards that curve's second control,
        // so each direction is the tangent at the node.
        const Point from = master.elementAt(k + 1) == PathElement::CurveTo ? master.elementPoints(k + 1)[0]
                                                                           : bezWallElementEnd(master, k + 1);
        const Point to = master.elementAt(k) == PathElement::CurveTo ? master.elementPoints(k)[1]
                                                                     : bezWallElementEnd(master, k - 1);
        walk.in.push_back(angleBetweenPoints(from, N));
        walk.out.push_back(angleBetweenPoints(N, to));
    }
    // Piece indices are mirrored to match the turned list: of 10 pieces, start 7 and end 2 become
    // a walk from 2 up to 7. The end is exclusive, so an endIndex of -1 takes in the first piece.
    connectWalk(out, walk, interior, n - 1 - startIndex, n - 1 - endIndex);
}

Index CLVBezWall::gradientLeg(BezierPath &left, BezierPath &right, const CLVWallBezSegmentList &segments, Index a) const
{
    // Does faceLeg's work on whole pieces instead of single faces, because both guides must be cut
    // at the same place. It answers the piece to go on from in the same way.
    const BezierPath &master = path();
    const Index n = Index(segments.size());
    const auto masterOf = [&](Index q) { return Index(segments[std::size_t(q)]->masterPathSegmentIndex()); };
    const Index k = masterOf(a);
    const double h = halfThickness();
    Index j = a;
    while (j < n - 1 && masterOf(j) == k)
        ++j;
    const Index last = std::max(a, j - 1);
    const Index next = j;
    const Point N = bezWallElementEnd(master, k + 1);
    const double thetaIn = angleBetweenPoints(bezWallArrivingFrom(master, k + 1), N);
    const double thetaOut = angleBetweenPoints(N, bezWallFirstAssociated(master, k + 2));
    // The face on the inside of the bend is the one cut at the crossing; the other takes the join.
    const bool leftOutside = angleDifference(thetaOut, thetaIn) <= kPi;
    // The inside face decides every trim in this method; the outside face follows at the same
    // fraction of the piece.
    const auto inside = [&](Index q) -> CLVBezSegment & {
        return leftOutside ? *segments[std::size_t(q)]->rightWallBezSeg() : *segments[std::size_t(q)]->leftWallBezSeg();
    };
    // A right face runs against its piece: its parameters turn round, and the end at the node
    // is its start.
    const auto pieceParameter = [&](double t) { return leftOutside ? 1 - t : t; };
    Point P = leftOutside ? inside(last).start() : inside(last).end();
    bool found = false;
    for (Index q = last; q > a && !found; --q) {
        for (Index r = next; r < n && !found; ++r) {
            CLVIntersectionSpec crossings;
            // The earlier piece first along the face, so that the end blocked is the shared one.
            if (leftOutside)
                inside(r).findIntersections(inside(q), kBezWallLegCrossingLimit, std::nullopt, crossings, true, false);
            else
                inside(q).findIntersections(inside(r), kBezWallLegCrossingLimit, std::nullopt, crossings, true, false);
            if (crossings.intersectionCount() > 0) {
                P = crossings.intersectionWithIndex(0);
                found = true;
            }
            if (masterOf(r) > k + 1)
                break;
        }
    }
    // Trim at the leg's piece whose inside face comes closest to the crossing.
    const double tol = kBezWallLegTrimTolerance * h;
    Index c = last;
    double t = 0;
    double best = inside(c).distanceToPoint2(P, t, tol);
    // The distance search answers a place on the face, while a piece is divided by its own
    // fraction. On a right face t = 0.3 therefore becomes f = 0.7, and each new t has to be
    // converted before it is compared with the trim limits.
    double f = pieceParameter(t);
    while (c - 1 >= a + 1) {
        const double d = inside(c - 1).distanceToPoint2(P, t, tol);
        if (d >= best)
            break;
        best = d;
        f = pieceParameter(t);
        --c;
    }
    for (Index q = a; q < c; ++q)
        bezWallGuidePiece(left, right, *segments[std::size_t(q)]);
    if (f >= kBezWallLegTrimHigh) {
        bezWallGuidePiece(left, right, *segments[std::size_t(c)]);
    } else if (f > kBezWallLegTrimLow) {
        // Dividing the piece cuts both of its faces together, so the outside guide stops level
        // with the inside one and still has to be brought to its corner.
        const std::vector<CLVWallBezSegmentPtr> parts = segments[std::size_t(c)]->divideWallAtFraction(f);
        if (parts.size() == 2)
            bezWallGuidePiece(left, right, *parts[0]);
    }
    // With nothing laid down there is no current point to join from, so the join is skipped and
    // the next leg starts at its own first piece.
    if (left.isEmpty() || right.isEmpty())
        return next;
    bezWallGuidesInStep(left, right);
    BezierPath &outer = leftOutside ? left : right;
    BezierPath &inner = leftOutside ? right : left;
    // Taken before the join is drawn: the inside guide waits at this point while the outside one
    // goes round the bend.
    const Point stay = inner.currentPoint();
    const double side = leftOutside ? 1 : -1;
    // The offset formula gives the left face; the factor -1 moves both corners to the right one
    // when that is outside.
    const Point pIn = N + bezWallFaceOffset(thetaIn, h) * side;
    const Point pOut = N + bezWallFaceOffset(thetaOut, h) * side;
    const Index joinBefore = outer.elementCount();
    switch (wallSpec().nodesWallJoinStyle()) {
    case kWallJoinBevel:
        outer.lineTo(pIn);
        outer.lineTo(pOut);
        break;
    case kWallJoinMiter: {
        // Unlike in faceLeg, the outline is first led to the corner itself, since the outside face
        // was cut at the inside face's fraction and may end before it.
        outer.lineTo(pIn);
        const std::optional<LineIntersection> meet
            = intersectLines(pIn, pIn + Point{h * std::cos(thetaIn), h * std::sin(thetaIn)}, pOut,
                             pOut - Point{h * std::cos(thetaOut), h * std::sin(thetaOut)});
        if (meet && h > 0 && distanceBetweenPoints(N, meet->point) / h < wallSpec().miterLimit())
            outer.lineTo(meet->point);
        outer.lineTo(pOut);
        break;
    }
    case kWallJoinRound:
        // The last argument depends on the side, because an outside arc on the right face goes
        // round the node the opposite way from one on the left.
        clvAppendBezierPathWithArcWithCenter(outer, N, h, degreesFromRadians(angleBetweenPoints(N, pIn)),
                                             degreesFromRadians(angleBetweenPoints(N, pOut)), !leftOutside);
        break;
    default:
        break;
    }
    // The inside guide stays at its trim: a line for every line of a bevel or miter, one line
    // and then curves of no length for an arc.
    const bool round = wallSpec().nodesWallJoinStyle() == kWallJoinRound;
    // A miter with its tip adds three lines outside, so the inside gets three lines from stay to
    // stay. An arc gets one such line here, and the step below pads the rest.
    for (Index added = outer.elementCount() - joinBefore; added > 0; --added) {
        inner.lineTo(stay);
        if (round)
            break;
    }
    bezWallGuidesInStep(left, right);
    // The next leg's first piece, from where the inside guide stands.
    if (next >= n)
        return n;
    if (next == n - 1) {
        bezWallGuidePiece(left, right, *segments[std::size_t(next)]);
        return n;
    }
    Index d = next;
    double g = 0;
    // The search measures from the inside guide's resting point, so the next piece is cut where
    // the two inside faces meet.
    best = inside(d).distanceToPoint2(stay, t, tol);
    g = pieceParameter(t);
    while (d + 1 < n && masterOf(d + 1) == k + 1) {
        const double dd = inside(d + 1).distanceToPoint2(stay, t, tol);
        if (dd >= best)
            break;
        best = dd;
        g = pieceParameter(t);
        ++d;
    }
    CLVWallBezSegmentPtr w;
    Index resume = d + 1;
    if (g <= kBezWallLegTrimLow) {
        w = segments[std::size_t(d)];
    } else if (g >= kBezWallLegTrimHigh) {
        // The following piece whole; the next leg starts after it, so that it shows once.
        if (d + 1 < n) {
            // If there is no following piece, w stays empty and resume is already n, which ends
            // the walk.
            w = segments[std::size_t(d + 1)];
            resume = d + 2;
        }
    } else {
        const std::vector<CLVWallBezSegmentPtr> parts = segments[std::size_t(d)]->divideWallAtFraction(g);
        // Should the division not give two parts, the whole piece stands in, so the guides still
        // have something to continue with.
        w = parts.size() == 2 ? parts[1] : segments[std::size_t(d)];
    }
    if (w && w->leftWallBezSeg()->segValid() && w->rightWallBezSeg()->segValid()) {
        // A straight line takes each guide to where the piece begins, which for the right face is
        // its end point. Both guides gain one element here and one from the piece, so they remain
        // in step.
        left.lineTo(w->leftWallBezSeg()->start());
        right.lineTo(w->rightWallBezSeg()->end());
        bezWallGuidePiece(left, right, *w);
    }
    return std::min(resume, n);
}

void CLVBezWall::gradientConnectingLeftPath(BezierPath &left, BezierPath &right, const CLVWallBezSegmentList &segments,
                                            Index startIndex, Index endIndex) const
{
    const BezierPath &master = path();
    const Index n = Index(segments.size());
    // Numbered from 0 and without the opening move: four elements give a last master of 2.
    const Index lastMaster = master.elementCount() - 2;
    Index from = startIndex;
    while (master.elementCount() >= 2 && from >= 0 && from < n && from < endIndex) {
        if (Index(segments[std::size_t(from)]->masterPathSegmentIndex()) >= lastMaster) {
            // The last master has no bend ahead, so the superclass finishes the guides from this
            // piece on, without a join.
            CLVSmoothWall::gradientConnectingLeftPath(left, right, segments, from, endIndex);
            return;
        }
        const Index f = gradientLeg(left, right, segments, from);
        // The next leg starts where this one stopped; reaching the end or making no headway
        // finishes the guides.
        if (f >= endIndex || f == from)
            return;
        from = f;
    }
}

} // namespace velloran
