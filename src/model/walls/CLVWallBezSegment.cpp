/*
 * Builds the pieces of a wall, each a centre segment with a left and a right face at half the
 * thickness, and finds where those faces cross. The left face runs with the centre and the right
 * face against it, so a place at t on the centre lies at 1 - t on the right face; dividing,
 * measuring and drawing all rest on this. Faces come from loadWithWallThickness, which must run
 * after the centre is set and before anything is measured or drawn. A pinch piece takes its faces
 * from its two neighbours instead, bridging them with arcs about a common point.
 */
#include "model/walls/CLVWallBezSegment.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVWallInteriorSpec.h"
#include "platform/BezierPath.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A piece shorter than this keeps its previous pinch ratio.
constexpr double kWallPieceShortestForPinch = 0.0005;
// The flatness to which the crossing search halves the faces.
constexpr double kWallOffsetCrossingLimit = 0.05;

// Makes a new object each time, so no two pieces begin by sharing a face.
CLVBezSegmentPtr emptyFace()
{
    return std::make_shared<CLVBezSegment>();
}

// Loads the face through the four points, keeping the crossings recorded on it.
void loadFace(CLVBezSegment &face, Point p0, Point p1, Point p2, Point p3, bool curved)
{
    // Taken out before the face is cleared and put back as the last step, so that reloading a face
    // does not lose them.
    std::vector<double> splits = face.splitFractionsAlong();
    face.clearSegment();
    if (curved) {
        face.loadBezSegmentForStart(p0, p1, p2, p3);
        face.setCurved(true);
    } else {
        // A straight face needs only its ends: p1 and p2 are ignored here and the controls are
        // derived from the line.
        face.setStart(p0);
        face.setEnd(p3);
        face.setLinearControls();
        face.setLineSeg(true);
    }
    face.setSegValid(true);
    face.setCloseSeg(false);
    face.setMoveSeg(false);
    face.setSplitFractionsAlong(std::move(splits));
}

bool rectsMeet(const Rect &a, const Rect &b)
{
    // The comparisons are strict: spans of 0 to 10 and 10 to 20 only touch and do not meet. A
    // rectangle without width or height meets nothing.
    return a.size.width > 0 && a.size.height > 0 && b.size.width > 0 && b.size.height > 0 && a.minX() < b.maxX()
           && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

} // namespace

CLVWallBezSegment::CLVWallBezSegment() : left_(emptyFace()), right_(emptyFace()) {}

CLVWallBezSegment::CLVWallBezSegment(const BezierPath &path, Index segment)
    : CLVBezSegment(path, segment), left_(emptyFace()), right_(emptyFace()), masterIndex_(std::uint64_t(segment))
{
}

// The faces are worked out only for a usable segment; otherwise they stay empty and the thickness
// is not set.
CLVWallBezSegment::CLVWallBezSegment(const BezierPath &path, Index segment, double wallThickness)
    : CLVWallBezSegment(path, segment)
{
    if (segValid())
        loadWithWallThickness(wallThickness);
}

// Copies the centre and the figures but not the faces: the copy gets empty ones of its own and
// needs loadWithWallThickness before it can be drawn. This also holds for copy().
CLVWallBezSegment::CLVWallBezSegment(const CLVWallBezSegment &other)
    : CLVBezSegment(other), wallThickness_(other.wallThickness_), left_(emptyFace()), right_(emptyFace()),
      maxPathPinch_(other.maxPathPinch_), pathPinch_(other.pathPinch_),
      maxWallThicknessVariation_(other.maxWallThicknessVariation_), masterIndex_(other.masterIndex_)
{
}

// Joins a centre with faces that already exist, as divideWallAtFraction needs. Thickness, master
// index and the measured figures are taken from the undivided piece and not measured again.
CLVWallBezSegment::CLVWallBezSegment(const CLVBezSegment &centre, const CLVWallBezSegment &master,
                                     CLVBezSegmentPtr left, CLVBezSegmentPtr right)
    : CLVBezSegment(centre), wallThickness_(master.wallThickness_), left_(std::move(left)), right_(std::move(right)),
      maxPathPinch_(master.maxPathPinch_), pathPinch_(master.pathPinch_),
      maxWallThicknessVariation_(master.maxWallThicknessVariation_), masterIndex_(master.masterIndex_)
{
}

CLVWallBezSegment::~CLVWallBezSegment() = default;

CLVBezSegmentPtr CLVWallBezSegment::copy() const
{
    return std::make_shared<CLVWallBezSegment>(*this);
}

// The master index follows the centre, because the wall's trimming uses it to tell which path
// element a piece belongs to. The faces keep their old shape until the thickness is loaded.
void CLVWallBezSegment::loadFromPath(const BezierPath &path, Index segment)
{
    CLVBezSegment::loadFromPath(path, segment);
    masterIndex_ = std::uint64_t(segment);
}

CLVWallBezSegment &CLVWallBezSegment::loadWithBezier(const BezierPath &path, Index segment, double wallThickness)
{
    loadFromPath(path, segment);
    loadWithWallThickness(wallThickness);
    return *this;
}

// Offsets the centre by half the thickness, to the left along its direction less a quarter turn
// and to the right by the opposite vector. For a line running at angle 0 with a thickness of 10
// the offset is (0, -5), so the left face lies at y - 5 and the right one at y + 5.
void CLVWallBezSegment::loadWithWallThickness(double wallThickness)
{
    const double h = 0.5 * wallThickness;
    wallThickness_ = wallThickness;
    if (!left_)
        left_ = emptyFace();
    if (!right_)
        right_ = emptyFace();
    if (curved()) {
        Point L[4];
        Point R[4];
        // A curve is offset at t = 0, 1/3, 2/3 and 1, each time square to the tangent there, and
        // each face is loaded from its four points. Between them the distance to the centre is
        // only approximate, which is what the variation methods below measure.
        for (int k = 0; k < 4; ++k) {
            const double t = k / 3.0;
            const double theta = normalizeAngle(loadTangent(nullptr, t) - kPi / 2);
            const Point p = evalAtPercentAlong(t);
            const Point o{h * std::cos(theta), h * std::sin(theta)};
            L[k] = p + o;
            R[k] = p - o;
        }
        loadFace(*left_, L[0], L[1], L[2], L[3], true);
        // The points are handed over in reverse, which is what makes the right face run against
        // the centre.
        loadFace(*right_, R[3], R[2], R[1], R[0], true);
        return;
    }
    const double theta = normalizeAngle(angleBetweenPoints(start(), end()) - kPi / 2);
    const Point o{h * std::cos(theta), h * std::sin(theta)};
    loadFace(*left_, start() + o, {}, {}, end() + o, false);
    loadFace(*right_, end() - o, {}, {}, start() - o, false);
}

// Measures how densely the path parameter is packed along the piece, as parameter per length, and
// how far the faces stray from half the thickness. The results are stored in the piece, where
// description() reads them.
void CLVWallBezSegment::examineWallWithDivisions(unsigned divisions, unsigned fullCubicSegmentLength, double uInterval)
{
    // A full length of zero gives a share of zero instead of a division by zero.
    const double u = fullCubicSegmentLength > 0 ? uInterval / fullCubicSegmentLength : 0;
    const double len = computeSegmentLength();
    if (len > kWallPieceShortestForPinch)
        pathPinch_ = u / len;
    // The largest pinch starts from the average over the piece, so it can't come out below it.
    maxPathPinch_ = pathPinch_;
    double variation = 0;
    if (divisions >= 3) {
        const double T = wallThickness_;
        Point previous = start();
        // Samples inner points only, leaving out the last division: with 5 divisions t is 0.2, 0.4
        // and 0.6. Fewer than 3 divisions have no sample.
        for (unsigned k = 1; k + 1 < divisions; ++k) {
            const double t = double(k) / divisions;
            const Point p = evalAtPercentAlong(t);
            if (T > 0) {
                // The deviation is a share of the whole thickness: a face 5.5 away from the centre
                // of a wall 10 thick gives 0.05.
                variation = std::max(variation, std::abs(distanceBetweenPoints(left_->evalAtPercentAlong(t), p) - T / 2) / T);
                variation
                    = std::max(variation, std::abs(distanceBetweenPoints(right_->evalAtPercentAlong(1 - t), p) - T / 2) / T);
            }
            // The parameter step divided by the distance covered is the local pinch. A step that
            // goes nowhere is passed over, as it would divide by zero.
            const double c = distanceBetweenPoints(previous, p);
            if (c > 0)
                maxPathPinch_ = std::max(maxPathPinch_, (u / divisions) / c);
            previous = p;
        }
    }
    maxWallThicknessVariation_ = variation;
}

// The same deviation as in examineWallWithDivisions, but returned without changing the piece. Too
// few divisions or a thickness of zero or less give 0.
double CLVWallBezSegment::maxThicknessVariationWithDivisions(unsigned divisions) const
{
    const double T = wallThickness_;
    double variation = 0;
    if (divisions < 3 || T <= 0)
        return 0;
    for (unsigned k = 1; k + 1 < divisions; ++k) {
        const double t = double(k) / divisions;
        const Point p = evalAtPercentAlong(t);
        variation = std::max(variation, std::abs(distanceBetweenPoints(left_->evalAtPercentAlong(t), p) - T / 2) / T);
        variation = std::max(variation, std::abs(distanceBetweenPoints(right_->evalAtPercentAlong(1 - t), p) - T / 2) / T);
    }
    return variation;
}

// Answers as soon as one sample is off by more than the limit, given as a share of the thickness:
// 0.01 of a thickness of 20 allows 0.2 either way. With fewer than 3 divisions there is nothing to
// compare and the piece passes.
bool CLVWallBezSegment::thicknessMatchesWithLimit(double limit, unsigned divisions) const
{
    if (divisions < 3)
        return true;
    const double T = wallThickness_;
    const double allowed = std::abs(limit * T);
    for (unsigned k = 1; k + 1 < divisions; ++k) {
        const double t = double(k) / divisions;
        const Point p = evalAtPercentAlong(t);
        if (std::abs(distanceBetweenPoints(left_->evalAtPercentAlong(t), p) - T / 2) > allowed
            || std::abs(distanceBetweenPoints(right_->evalAtPercentAlong(1 - t), p) - T / 2) > allowed)
            return false;
    }
    return true;
}

void CLVWallBezSegment::splitWallSegToLeft(CLVWallBezSegment &left, CLVWallBezSegment &right) const
{
    splitToLeft(left, right);
    left.clearSegment();
    right.clearSegment();
    // Both halves still belong to the same path element as the piece they came from.
    left.masterIndex_ = masterIndex_;
    right.masterIndex_ = masterIndex_;
}

// Divides centre and faces at the same place along the wall. For a fraction of 0.25 the right face
// is cut at 0.75, and its second part, the last quarter, goes with the first quarter of the
// centre; hence the swapped indices below. If one of the three can't be cut the result is empty,
// so callers must check for two parts.
std::vector<CLVWallBezSegmentPtr> CLVWallBezSegment::divideWallAtFraction(double fraction)
{
    const CLVBezSegmentList centre = divideAtFraction(fraction);
    const CLVBezSegmentList left = left_->divideAtFraction(fraction);
    const CLVBezSegmentList right = right_->divideAtFraction(1 - fraction);
    if (centre.size() < 2 || left.size() < 2 || right.size() < 2)
        return {};
    return {std::make_shared<CLVWallBezSegment>(*centre[0], *this, left[0], right[1]),
            std::make_shared<CLVWallBezSegment>(*centre[1], *this, left[1], right[0])};
}

// The faces are stored as positions of their own and not relative to the centre, so they have to
// be moved along with it.
void CLVWallBezSegment::translateSegmentByVector(Point vector)
{
    CLVBezSegment::translateSegmentByVector(vector);
    if (left_)
        left_->translateSegmentByVector(vector);
    if (right_)
        right_->translateSegmentByVector(vector);
}

// After this the piece has no thickness and no longer belongs to a path element; both must be
// loaded again before it is used in a wall.
void CLVWallBezSegment::cleanSegment()
{
    if (left_)
        left_->cleanSegment();
    if (right_)
        right_->cleanSegment();
    CLVBezSegment::cleanSegment();
    wallThickness_ = 0;
    masterIndex_ = kNoMasterPathSegment;
}

void CLVWallBezSegment::appendLeftWallSegmentToPath(BezierPath &path, CLVWallInteriorSpec *interior) const
{
    if (!left_ || !left_->segValid())
        return;
    // The free function has to be named with its namespace, because inside this class the
    // inherited member of the same name would hide it.
    if (interior)
        velloran::appendToPath(*left_, path, *interior);
    else
        left_->appendToPath(path);
}

void CLVWallBezSegment::appendRightWallSegmentToPath(BezierPath &path, CLVWallInteriorSpec *interior) const
{
    if (!right_ || !right_->segValid())
        return;
    if (interior)
        velloran::appendToPath(*right_, path, *interior);
    else
        right_->appendToPath(path);
}

QString CLVWallBezSegment::description()
{
    // A piece not yet measured has a pinch of 0 and shows a ratio of 0. The variation is printed
    // as a percentage.
    const double ratio = pathPinch_ != 0 ? maxPathPinch_ / pathPinch_ : 0;
    return QString::asprintf("bezWallSeg - start: %4.1f %4.1f maxVar %8.5f pinch: %5.2f maxPinch: %6.2f pr %6.2f "
                             "length %4.3f forMasterSegment: %ld",
                             start().x, start().y, maxWallThicknessVariation_ * 100, pathPinch_, maxPathPinch_, ratio,
                             computeSegmentLength(), long(masterIndex_));
}

// --- pinch ---------------------------------------------------------------------------------------

void CLVWallPinchSegment::computePinchPoint()
{
    // Takes the mean of the nodes drawn together: the arriving piece's end and the start of each
    // pinched piece after the first. The departing piece's start counts only if there are no
    // pinched pieces. With an arrival at (0, 0) and a second pinched piece starting at (2, 0) the
    // point is (1, 0). Without any node the old point is kept.
    Point sum;
    int count = 0;
    if (arrive_) {
        sum = sum + arrive_->end();
        ++count;
    }
    for (std::size_t k = 1; k < pinched_.size(); ++k) {
        sum = sum + pinched_[k]->start();
        ++count;
    }
    if (pinched_.empty() && depart_) {
        sum = sum + depart_->start();
        ++count;
    }
    if (count > 0)
        pinchPoint_ = sum * (1.0 / count);
}

namespace {

// The arc from a to c bent about the pinch point: its controls leave a and reach c at right
// angles to the lines from the pinch point.
void loadPinchArc(CLVBezSegment &face, Point pinch, Point a, Point c)
{
    // Each control lies half the chord away from its end. With the pinch at (0, 0), a at (1, 0)
    // and c at (0, 1) this is about 0.707, which puts the controls at (1, 0.707) and (0.707, 1).
    const double k = distanceBetweenPoints(a, c) / 2;
    const double aa = normalizeAngle(angleBetweenPoints(pinch, a) + kPi / 2);
    const double ca = normalizeAngle(angleBetweenPoints(pinch, c) - kPi / 2);
    face.clearSegment();
    face.setStart(a);
    face.setControl1(a + Point{k * std::cos(aa), k * std::sin(aa)});
    face.setControl2(c + Point{k * std::cos(ca), k * std::sin(ca)});
    face.setEnd(c);
    face.setCurved(true);
    face.setSegValid(true);
    face.setMoveSeg(false);
    face.setCloseSeg(false);
    face.setSegmentLength(-1);
}

} // namespace

// Bridges from the end of the arriving left face to the start of the departing one. Both faces
// must already be loaded, and the pinch point computed, or the arc is built on old positions. The
// thickness itself is not needed.
void CLVWallPinchSegment::loadLeftSegmentWithWallThickness(double)
{
    if (!arrive_ || !depart_ || !arrive_->leftWallBezSeg() || !depart_->leftWallBezSeg())
        return;
    if (!left_)
        left_ = std::make_shared<CLVBezSegment>();
    loadPinchArc(*left_, pinchPoint_, arrive_->leftWallBezSeg()->end(), depart_->leftWallBezSeg()->start());
}

void CLVWallPinchSegment::loadRightSegmentWithWallThickness(double)
{
    if (!arrive_ || !depart_ || !arrive_->rightWallBezSeg() || !depart_->rightWallBezSeg())
        return;
    if (!right_)
        right_ = std::make_shared<CLVBezSegment>();
    // Right faces run backwards, so this arc starts at the departing piece and ends at the
    // arriving one.
    loadPinchArc(*right_, pinchPoint_, depart_->rightWallBezSeg()->end(), arrive_->rightWallBezSeg()->start());
}

void CLVWallPinchSegment::confirmAriveSegment(double wallThickness)
{
    if (arrive_)
        arrive_->loadWithWallThickness(wallThickness);
}

void CLVWallPinchSegment::confirmDepartSegment(double wallThickness)
{
    if (depart_)
        depart_->loadWithWallThickness(wallThickness);
}

// For a pinch without a departing piece: the last pinched piece takes that part and leaves the
// list, so it is not counted twice. With no pinched piece, depart_ stays unset and the pinch is
// later loaded as a plain piece.
void CLVWallPinchSegment::closeNoDepartSegment()
{
    if (pinched_.empty())
        return;
    depart_ = pinched_.back();
    pinched_.pop_back();
}

void CLVWallPinchSegment::loadWithWallThickness(double wallThickness)
{
    if (!depart_) {
        CLVWallBezSegment::loadWithWallThickness(wallThickness);
        return;
    }
    wallThickness_ = wallThickness;
    // The point and the neighbours' faces have to be ready before the two arcs below, which are
    // built from both.
    computePinchPoint();
    confirmAriveSegment(wallThickness);
    confirmDepartSegment(wallThickness);
    // Without an arrive piece there is no face to bridge from: the pinch draws as a plain piece.
    if (!arrive_) {
        CLVWallBezSegment::loadWithWallThickness(wallThickness);
        return;
    }
    loadRightSegmentWithWallThickness(wallThickness);
    loadLeftSegmentWithWallThickness(wallThickness);
}

void CLVWallPinchSegment::translateSegmentByVector(Point vector)
{
    CLVWallBezSegment::translateSegmentByVector(vector);
    // The arcs have just been moved with the faces, so their common point must follow.
    pinchPoint_ = pinchPoint_ + vector;
}

QString CLVWallPinchSegment::description()
{
    // The text is looked up once, at the first call, and stays the same afterwards even if the
    // language changes.
    static const QString notApplicable = QCoreApplication::translate("Velloran", "NA");
    return notApplicable;
}

// --- crossings ---------------------------------------------------------------------------------

std::unique_ptr<CLVWallIntersectionSpec> wallOffsetIntersections(const CLVWallBezSegmentList &segments,
                                                                 const std::optional<Rect> &watchBox,
                                                                 CLVBezSegment *startCap, CLVBezSegment *endCap)
{
    // Compares the faces of all pieces with one another and with the two end caps, collecting the
    // crossings and the pieces involved. Bounds are used twice to avoid costly tests: piece
    // against piece in the sweep, then face against face before the actual search.
    auto spec = std::make_unique<CLVWallIntersectionSpec>();
    const std::size_t n = segments.size();
    // Each face's quick bounds once; a pair is tested only where they meet.
    std::vector<Rect> leftBounds(n);
    std::vector<Rect> rightBounds(n);
    std::vector<Rect> pieceBounds(n);
    const auto faceBounds = [](const CLVBezSegment *face) {
        return face && face->segValid() ? face->quickSegBounds() : Rect{};
    };
    for (std::size_t i = 0; i < n; ++i) {
        leftBounds[i] = faceBounds(segments[i]->leftWallBezSeg().get());
        rightBounds[i] = faceBounds(segments[i]->rightWallBezSeg().get());
        pieceBounds[i] = rectUnion(leftBounds[i], rightBounds[i]);
    }
    const Rect startBounds = faceBounds(startCap);
    const Rect endBounds = faceBounds(endCap);
    const auto test = [&](CLVBezSegment *a, const Rect &boundsA, CLVBezSegment *b, const Rect &boundsB, bool block) {
        if (!a || !b || !rectsMeet(boundsA, boundsB))
            return false;
        // Whether the pair crosses is read from the growth of the shared count, so one spec can
        // gather the results of all pairs.
        const Index before = spec->intersectionCount();
        a->findIntersections(*b, kWallOffsetCrossingLimit, watchBox, *spec, block, true);
        return spec->intersectionCount() > before;
    };
    const auto note = [&](const CLVWallBezSegmentPtr &piece, bool left) {
        CLVWallBezSegmentList &list = left ? spec->intersectingLeftWallBezSegments : spec->intersectingRightWallBezSegments;
        // A piece can take part in several crossings but is listed once for each side.
        if (std::find(list.begin(), list.end(), piece) == list.end())
            list.push_back(piece);
    };
    // The pairs of pieces whose bounds meet, found by sweeping along x, in path order.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return pieceBounds[a].minX() < pieceBounds[b].minX(); });
    std::vector<std::vector<std::size_t>> later(n);
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t i = order[p];
        // The pieces are sorted by their left edge, so the first one that begins beyond this
        // piece's right edge ends the search: for a piece from 0 to 10 and others beginning at 4,
        // 12 and 15, only the one at 4 is looked at.
        for (std::size_t q = p + 1; q < n && pieceBounds[order[q]].minX() <= pieceBounds[i].maxX(); ++q) {
            const std::size_t j = order[q];
            if (pieceBounds[j].minY() > pieceBounds[i].maxY() || pieceBounds[i].minY() > pieceBounds[j].maxY())
                continue;
            // Filed under the lower path index, so each pair is tested once, whichever piece the
            // sweep reached first.
            later[std::min(i, j)].push_back(std::max(i, j));
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const CLVWallBezSegmentPtr &pi = segments[i];
        CLVBezSegment *Li = pi->leftWallBezSeg().get();
        CLVBezSegment *Ri = pi->rightWallBezSeg().get();
        // The two faces of one piece can cross each other, for instance in a bend tighter than
        // half the thickness.
        if (test(Li, leftBounds[i], Ri, rightBounds[i], false)) {
            note(pi, true);
            note(pi, false);
        }
        // The first piece is not tested against the start cap, nor the last against the end cap;
        // these are the pieces lying next to the caps. A wall of one piece is therefore tested
        // against neither.
        if (i > 0) {
            if (test(Li, leftBounds[i], startCap, startBounds, false))
                note(pi, true);
            if (test(Ri, rightBounds[i], startCap, startBounds, false))
                note(pi, false);
        }
        if (i + 1 < n) {
            if (test(Li, leftBounds[i], endCap, endBounds, false))
                note(pi, true);
            if (test(Ri, rightBounds[i], endCap, endBounds, false))
                note(pi, false);
        }
        // The sweep found the partners in order of x. Sorting them makes the crossings come out in
        // path order.
        std::sort(later[i].begin(), later[i].end());
        for (const std::size_t j : later[i]) {
            const CLVWallBezSegmentPtr &pj = segments[j];
            CLVBezSegment *Lj = pj->leftWallBezSeg().get();
            CLVBezSegment *Rj = pj->rightWallBezSeg().get();
            // Neighbouring faces meet end to start, which is no crossing; faces farther apart
            // that happen to meet so do cross.
            const bool neighbours = j == i + 1;
            if (test(Li, leftBounds[i], Lj, leftBounds[j], neighbours)) {
                note(pi, true);
                note(pj, true);
            }
            if (test(Li, leftBounds[i], Rj, rightBounds[j], false)) {
                note(pi, true);
                note(pj, false);
            }
            if (test(Ri, rightBounds[i], Lj, leftBounds[j], false)) {
                note(pi, false);
                note(pj, true);
            }
            // The later piece comes first here because right faces run backwards: between
            // neighbours it is the later face's end that meets the earlier one's start, the same
            // end to start order as on the left.
            if (test(Rj, rightBounds[j], Ri, rightBounds[i], neighbours)) {
                note(pi, false);
                note(pj, false);
            }
        }
    }
    // No crossing is reported as null, so callers must test the pointer before using the spec.
    if (spec->intersectionCount() == 0)
        return nullptr;
    return spec;
}

} // namespace velloran
