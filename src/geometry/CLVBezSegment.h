// One segment of a path: a line, a cubic or a quadratic Bezier curve, or one of the two
// bookkeeping segments a path produces (the jump to the next subpath, the closing line of a
// subpath). Almost every geometric feature works on lists of these rather than on whole paths:
// intersections, fillets, lengths and positions along paths, distances, cutting.
//
// A segment caches its arc length, its halves and the lengths of the pieces its parameter
// search visits, and records split fractions found by intersection searches. The point and
// state setters only store: whoever changes the geometry of a segment whose length was already
// measured calls clearSegment(). A segment and the list it sits in are used by one thread at a
// time; nothing here is shared between segments.
#pragma once

#include "geometry/SegmentCurve.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

class BezierPath;
enum class PathElement : std::uint8_t;
class CLVBezSegment;
class CLVBezSolve;
class CLVIntersectionSpec;
struct SegmentParameterPair;

using CLVBezSegmentPtr = std::shared_ptr<CLVBezSegment>;
using CLVBezSegmentList = std::vector<CLVBezSegmentPtr>;

// In-out state of the distance refinement: the nearest sample so far.
struct SegmentDistanceBest {
    double t = 0;
    double distance = 0;
};

// One sample of the distance refinement.
struct SegmentDistanceSample {
    double t = 0;
    Point point;
    double distance = 0;
};

class CLVBezSegment : public std::enable_shared_from_this<CLVBezSegment> {
public:
    // State word bits.
    static constexpr std::uint32_t kSegValid = 0x001;
    static constexpr std::uint32_t kSegMove = 0x002;
    static constexpr std::uint32_t kSegLine = 0x010;
    static constexpr std::uint32_t kSegCubic = 0x020;
    static constexpr std::uint32_t kSegQuad = 0x040;
    static constexpr std::uint32_t kSegClose = 0x100;
    static constexpr std::uint32_t kSegKindMask = kSegLine | kSegCubic | kSegQuad;

    // --- construction and copying -------------------------------------------------------
    CLVBezSegment();
    // Segment `index` of the path: from the on-path point of element index to that of element
    // index + 1. An index outside the path leaves a reset (invalid) segment.
    CLVBezSegment(const BezierPath &path, Index segment);
    // Points, kind, valid, move and close bits, the length and the split fractions; never the
    // cached halves or solvers.
    CLVBezSegment(const CLVBezSegment &other);
    CLVBezSegment &operator=(const CLVBezSegment &) = delete;
    virtual ~CLVBezSegment();

    // A copy of the receiver's own class.
    [[nodiscard]] virtual CLVBezSegmentPtr copy() const;

    // Resets, then loads segment `index` as the constructor does, except that a segment
    // starting at a move-to gets the move bit only when index is not 0.
    virtual void loadFromPath(const BezierPath &path, Index segment);
    // Loads the end of segment i from element i + 1.
    void loadToFromBezier(const BezierPath &path, Index segment);
    // Loads a segment that begins at a close-path element.
    void loadCloseFromBezier(const BezierPath &path, Index segment);
    // The copy of the copy constructor into this segment. The split fractions stay when the
    // source has none.
    void loadFromSegment(const CLVBezSegment &other);

    // The cubic through four points at t = 0, 1/3, 2/3, 1; sets cubic and valid and leaves
    // the move and close bits.
    void loadBezSegmentForStart(Point p0, Point p1, Point p2, Point p3);
    void loadBezSegmentForPoints(std::span<const Point, 4> points);
    [[nodiscard]] static CLVBezSegmentPtr bezSegmentForStart(Point p0, Point p1, Point p2, Point p3);
    [[nodiscard]] static CLVBezSegmentPtr bezSegmentForPoints(std::span<const Point, 4> points);
    // The quadratic through three points at t = 0, 1/2, 1.
    [[nodiscard]] static CLVBezSegmentPtr bezSegmentForStart(Point p0, Point half, Point p2);

    // Controls at a third and two thirds of the chord; the kind is unchanged.
    void setLinearControls();
    // Points zero, state 0, length -1, no split fractions, no caches.
    virtual void cleanSegment();
    // Length -1, no split fractions, no caches; points and state stay.
    void clearSegment();

    // --- fields -------------------------------------------------------------------------
    [[nodiscard]] Point start() const { return start_; }
    void setStart(Point p) { start_ = p; }
    [[nodiscard]] Point control1() const { return control1_; }
    void setControl1(Point p) { control1_ = p; }
    [[nodiscard]] Point control2() const { return control2_; }
    void setControl2(Point p) { control2_ = p; }
    [[nodiscard]] Point end() const { return end_; }
    void setEnd(Point p) { end_ = p; }
    [[nodiscard]] std::uint32_t stateSeg() const { return stateSeg_; }

    // The kind bits form one field: each setter clears all three, then sets its own for true.
    [[nodiscard]] bool lineSeg() const { return stateSeg_ & kSegLine; }
    void setLineSeg(bool on) { setKindBit(kSegLine, on); }
    [[nodiscard]] bool cubicSeg() const { return stateSeg_ & kSegCubic; }
    void setCubicSeg(bool on) { setKindBit(kSegCubic, on); }
    void setCurved(bool on) { setKindBit(kSegCubic, on); }
    [[nodiscard]] bool quadSeg() const { return stateSeg_ & kSegQuad; }
    void setQuadSeg(bool on) { setKindBit(kSegQuad, on); }
    // Cubic or quadratic.
    [[nodiscard]] bool curved() const { return stateSeg_ & (kSegCubic | kSegQuad); }
    [[nodiscard]] bool moveSeg() const { return stateSeg_ & kSegMove; }
    void setMoveSeg(bool on) { setStateBit(kSegMove, on); }
    [[nodiscard]] bool closeSeg() const { return stateSeg_ & kSegClose; }
    void setCloseSeg(bool on) { setStateBit(kSegClose, on); }
    [[nodiscard]] bool segValid() const { return stateSeg_ & kSegValid; }
    void setSegValid(bool on) { setStateBit(kSegValid, on); }

    // The geometry as a value: quadratic wins over cubic, anything else is the chord.
    [[nodiscard]] SegmentCurve curve() const;

    [[nodiscard]] const std::vector<double> &splitFractionsAlong() const { return splitFractionsAlong_; }
    void setSplitFractionsAlong(std::vector<double> fractions) { splitFractionsAlong_ = std::move(fractions); }

    // --- evaluation, bounds and tests ---------------------------------------------------
    [[nodiscard]] Point evalAtPercentAlong(double t) const;
    // The points at t = 0, 1/n, ..., (n - 1)/n with n = results.size().
    void divideBy(std::span<Point> results) const;
    // Around the end points and the controls the kind uses, thin axes widened by 0.5.
    [[nodiscard]] virtual Rect quickSegBounds() const;
    [[nodiscard]] Rect quickSegBoundsRaw() const;
    // The strict rectangle test of both quick bounds.
    [[nodiscard]] bool boundsIntersect(const CLVBezSegment &other) const;
    [[nodiscard]] bool isLinear() const;
    // A quality test for fitted cubics: a control turns too far from the chord.
    [[nodiscard]] bool crossedControls() const;

    // --- path output and small edits ----------------------------------------------------
    // Appends the segment; a closing segment is written as a line, never as a close-path.
    virtual void appendToPath(BezierPath &path) const;
    // Appends a move-to the segment's end.
    void skipPath(BezierPath &path) const;
    // Writes the points into element `index` of the path; an index outside does nothing.
    void loadBezier(BezierPath &path, Index index) const;
    // Swaps the ends (and the controls, unless quadratic); split fractions become 1 - t in
    // reverse order. The length stays valid.
    void reverseSegment();
    virtual void translateSegmentByVector(Point vector);

    // --- subdivision and cutting --------------------------------------------------------
    // Two new segments, the halves at 1/2.
    [[nodiscard]] CLVBezSegmentList split() const;
    // Writes the halves' points, kind, valid and close bits into two existing segments.
    void splitToLeft(CLVBezSegment &left, CLVBezSegment &right) const;
    // The pieces of a cut at 1/2 (divideAtFraction), computed once and cached.
    const CLVBezSegmentList &getHalvesSegments();
    // The lead piece (0 to t) and the tail piece (t to 1). The pieces are made by the
    // segment's two solvers and are new objects at every cut. They keep the receiver's kind
    // (a segment without kind gives lines), so each is the exact piece of the curve with the
    // curve's own parameter, straight or not.
    [[nodiscard]] virtual CLVBezSegmentList divideAtFraction(double t);
    // n pieces of equal parameter length; the receiver alone for n at most 1.
    [[nodiscard]] CLVBezSegmentList splitIntoSegments(Index count);
    // Records a parameter to cut at later; no check of range or duplicates.
    void addSplit(double t);
    // The pieces between the recorded split fractions.
    [[nodiscard]] CLVBezSegmentList splitAtFractions();
    [[nodiscard]] static CLVBezSegmentList halvedBezSegments(const CLVBezSegment &segment);
    [[nodiscard]] static int compareSplitFractions(double a, double b);
    // Tight bounds by halving to pieces of 1/32 of the parameter.
    [[nodiscard]] Rect segBounds() const;
    [[nodiscard]] Rect segBoundsWithRecursionDepth(int depth) const;

    // --- intersection -------------------------------------------------------------------
    // The limit is the flatness to which curves are halved and, in the crossover and combine
    // variants, the distance within which end points touch. blockEndStart drops the shared
    // vertex of consecutive segments (the end of the receiver, the start of other);
    // loadSplits records the crossing parameters on both segments.
    void findIntersections(CLVBezSegment &other, double limit, const std::optional<Rect> &watchBox,
                           CLVIntersectionSpec &intersections, bool blockEndStart, bool loadSplits);
    // Also snaps the receiver's end points that touch the other's end points.
    void findCrossOverIntersections(CLVBezSegment &other, double limit, const Rect &watchBox,
                                    CLVIntersectionSpec &intersections, bool blockEndStart, bool loadSplits);
    // For boolean combination: end-point touches split both segments, and straight crossings
    // slightly beyond the ends count.
    void findCombineIntersections(CLVBezSegment &other, double limit, const Rect &watchBox,
                                  CLVIntersectionSpec &intersections, bool blockEndStart, bool loadSplits);
    // Halvings (0 to 12) after which the curve is flat to within the limit.
    [[nodiscard]] int intersectionDepthWithMatchLimit(double limit) const;
    // The recursive search over the parameter intervals [a0, a1] and [b0, b1] of the two
    // curves the search started with. Pairs (t on A, t on B) go into `pairs` from pairCount
    // on; at most pairs.size() are kept.
    static void collectSegmentIntersections(const SegmentCurve &a, int depthA, const SegmentCurve &b, int depthB,
                                            std::span<SegmentParameterPair> pairs, Index &pairCount, double a0,
                                            double a1, double b0, double b1, const std::optional<Rect> &watchBox,
                                            const Rect &boundsA, const Rect &boundsB);

    // --- fillets, chamfers, peeling and tangents ----------------------------------------
    // Replaces the corner between the receiver and other, both taken as straight lines, by
    // an arc of radius r (type 0: line, two cubic halves of the arc, line) or a chamfer
    // (type 1: three lines). Empty when the lines are parallel or the corner is degenerate.
    [[nodiscard]] CLVBezSegmentList filletWithSegment(const CLVBezSegment &other, double radius, bool allowFlip,
                                                      bool allowOtherFlip, int type, Point *circleCenter) const;
    [[nodiscard]] CLVBezSegmentList chamverWithSegment(const CLVBezSegment &other, double radius) const;
    // Shortens the end so that the new end lies `amount` from p.
    bool peelBack(double amount, Point p);
    // Shortens the start likewise.
    bool peelForward(double amount, Point p);
    // Direction of the derivative at t; a line's chord, 0 for a segment without kind.
    [[nodiscard]] double tangentAtFractionAlong(double t, double *tangent) const;
    // Direction of the derivative at t, the chord's for every straight segment.
    double loadTangent(double *tangent, double t) const;
    // The derivative at t, written only for curves.
    void computeTangentAtFractionAlong(double t, double &dx, double &dy) const;
    // The point of the segment seen from the centre in the given direction, within the
    // angular limit; tmpAngle receives the directions measured.
    [[nodiscard]] Point pointAtRadians(double angle, Point center, double limit, double *tmpAngle) const;

    // --- arc length and positions -------------------------------------------------------
    // The cached length, measured by chord sums on first request.
    double segmentLength();
    void setSegmentLength(double length) { segmentLength_ = length; }
    double computeSegmentLength();
    // Recursive four-chord estimates to within `tolerance`, at most `regressLimit` deep.
    double computeSegmentLengthWithDelLimit(double tolerance, int regressLimit);
    // The parameter at which the arc length from the start is `length`.
    double bezFractForLength(double length, double tolerance, int regressLimit);
    // The point at arc length fraction × length; *t receives its parameter.
    Point evalAtLengthFractionAlong(double fraction, double *t, double tolerance);
    [[nodiscard]] static double totalLengthWithIntervalValues(std::span<const double> values);
    // The fractional interval index at which the running sum reaches percent × total.
    [[nodiscard]] static double intervalForPercent(double percent, std::span<const double> values, double totalLength);

    // --- distance from a point ----------------------------------------------------------
    // Shrinking-window search with `precision` rounds.
    [[nodiscard]] double distanceToPoint(Point p, int precision) const;
    // Bisection over [0, 1]; closestT receives the parameter of the nearest point.
    [[nodiscard]] double distanceToPoint(Point p, int precision, double &closestT) const;
    // Bisection over [uMinimum, uMaximum]; closestT, when given, receives the parameter.
    [[nodiscard]] double distanceToPoint(Point p, int precision, double *closestT, double uMinimum,
                                         double uMaximum) const;
    // Subdividing search resolved to about the handle half-width.
    [[nodiscard]] double distanceToPoint2(Point p, double &closestT, double handleHalfWidth) const;
    [[nodiscard]] double distanceToPoint2(Point p, double &closestT, double handleHalfWidth, double range1,
                                          double range2) const;
    // One level of the subdividing search with remaining depth `limit`.
    [[nodiscard]] double distanceToPoint2r(Point p, double &closestT, double handleHalfWidth, double range1,
                                           double range2, int limit) const;
    // Five-sample start of the refinement over [range1, range2].
    void distanceToPointX(Point p, double range1, double range2, double maxSpan, SegmentDistanceBest &best) const;
    // Three-point refinement of a bracket of samples.
    void distanceToPointX(Point p, double maxSpan, SegmentDistanceBest &best, const SegmentDistanceSample &s1,
                          const SegmentDistanceSample &s2, const SegmentDistanceSample &s3) const;
    // Largest distance between the two segments' points at equal parameters.
    [[nodiscard]] double maxDistanceToSeg(const CLVBezSegment &other, int precision) const;

    // --- segment lists of paths ---------------------------------------------------------
    // The path walked once, every subpath closed by its own closing line; with a watch box
    // only segments whose quick bounds meet it. Nothing when the path has no elements.
    [[nodiscard]] static std::optional<CLVBezSegmentList> segmentsForPath(const BezierPath &path,
                                                                          const std::optional<Rect> &watchBox);
    [[nodiscard]] static std::optional<CLVBezSegmentList> segmentsForPath(const BezierPath &path);
    // Rotated to begin at segment k when k is not 0 and the path is effectively closed.
    [[nodiscard]] static std::optional<CLVBezSegmentList> segmentsForPath(const BezierPath &path, Index withStart);
    [[nodiscard]] static CLVBezSegmentList orderSegments(const CLVBezSegmentList &segments, Index withStart);
    [[nodiscard]] static bool pathEffectivelyClosed(const BezierPath &path);
    [[nodiscard]] static Index numSegmentsForPath(const BezierPath &path);
    // Empties the list, then fills it with the curved per-index segments inside the box;
    // answers their count.
    static Index loadCurvedSegments(CLVBezSegmentList &segments, const BezierPath &path, const Rect &watchBox);

private:
    friend class CLVBezSolve;
    struct LengthSearchCache;

    void setKindBit(std::uint32_t bit, bool on) { stateSeg_ = (stateSeg_ & ~kSegKindMask) | (on ? bit : 0); }
    void setStateBit(std::uint32_t bit, bool on) { stateSeg_ = on ? (stateSeg_ | bit) : (stateSeg_ & ~bit); }
    void resetGeometry();
    // Drops the caches that depend on where the segment lies; the length survives.
    void dropPlacedCaches();
    void loadFrom(const BezierPath &path, Index segment, bool moveBitAtZero);
    // The end, controls and state from a drawing element; false for a close-path.
    bool loadEndFromElement(PathElement kind, const Point points[3]);
    // The receiver when a shared pointer owns it, else a copy.
    [[nodiscard]] CLVBezSegmentPtr selfOrCopy();
    [[nodiscard]] double cachedPieceLength(const SegmentCurve &piece, int node);

    Point start_;
    Point control1_;
    Point control2_;
    Point end_;
    std::uint32_t stateSeg_ = 0;
    double segmentLength_ = -1;
    std::vector<double> splitFractionsAlong_;
    CLVBezSegmentList halvesSegment_;
    std::unique_ptr<CLVBezSolve> headSolve_;
    std::unique_ptr<CLVBezSolve> tailSolve_;
    std::unique_ptr<LengthSearchCache> lengthSearchCache_;
};

// The number of per-index segments of a path.
[[nodiscard]] Index bezSegmentCount(const BezierPath &path);
// The per-index segments 0 to count - 1; nothing when there are none.
[[nodiscard]] std::optional<CLVBezSegmentList> bezSegmentsOfPath(const BezierPath &path);

} // namespace velloran
