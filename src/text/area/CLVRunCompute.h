// The free spans of one line of text laid inside a shape or around other graphics. Each test
// segment across the line, tested against each shape, yields a set of transitions along the
// line (places where the line stops or starts being free for text); the sets are merged into one
// run, the spans free on every segment and against every shape, which answers the line fragment
// rectangle and, when the free part of the line is interrupted, a remaining rectangle.
//
// A run is a list of transitions in ascending order of fraction (0 at the line's left edge, 1 at
// its right). A line free from end to end is [open 0, closed 1]; a free span runs from an open
// transition to the next closed one; a run that ends open is free up to 1.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace velloran {

class BezierPath;
class CLVBezSegment;
class CLVIntersectionSpec;

enum CLVRunTransitionKind : std::int32_t {
    CLVRunTransitionOpen = 67634,
    CLVRunTransitionClosed = 67635,
    CLVRunTransitionNone = 67636,
};

struct CLVRunTransition {
    double fractionTransition = 0;
    std::int32_t runTransition = CLVRunTransitionNone;
    // Scratch mark used while two sets are merged.
    bool removeMark = false;

    void cleanRunTransition() { *this = CLVRunTransition{}; }
    [[nodiscard]] QString description() const;
};

using CLVRun = std::vector<CLVRunTransition>;

class CLVRunCompute {
public:
    CLVRunCompute();

    // --- line state -------------------------------------------------------------------------
    // No sets but a fresh base set, the zero rectangle, not explicitly closed.
    void cleanRunCompute();
    void loadRunComputeWithProposedRect(const Rect &proposed);
    // The rectangle's vertical centre lies strictly within a quarter of the stored line's
    // height of the stored line's centre: the same line asked for again.
    [[nodiscard]] bool matchesProposedRect(const Rect &proposed) const;
    // A new [open 0, closed 1] set that becomes the current run.
    void pushTransitionSet();
    [[nodiscard]] bool explicitlyClosed() const { return explicitlyClosed_; }
    void setExplicitlyClosed(bool flag) { explicitlyClosed_ = flag; }
    [[nodiscard]] const Rect &containerProposedRect() const { return proposed_; }
    [[nodiscard]] const std::vector<CLVRun> &transitionSets() const { return transitionSets_; }
    // The set most recently pushed; after merging, the merged run.
    [[nodiscard]] const CLVRun &runTransitions() const { return transitionSets_.back(); }
    // Replaces the current run (a run read back from a diagnosis, or built by hand).
    void setRunTransitions(CLVRun run) { transitionSets_.back() = std::move(run); }

    // 0.2 × H when H > 4, else 1 point.
    [[nodiscard]] double minimumTransitionDistance() const;
    // The distance over W when W > 1 and H > 1, else 0.01.
    [[nodiscard]] double minimumTransitionFraction() const;
    // Added to every open transition found at a crossing: none.
    [[nodiscard]] static constexpr double blockedToOpenPaddingFract() { return 0.0; }
    [[nodiscard]] double lengthRunCompute() const { return proposed_.width(); }

    // --- inserting and querying ---------------------------------------------------------------
    // The first transition at or beyond the fraction (clamped to [0, 1]); the count for none.
    [[nodiscard]] static Index findInsertPositionForFraction(double fraction, const CLVRun &run);
    // Into the current run, in front of transitions at the same fraction.
    void insertRunTranstion(std::int32_t kind, double fraction);
    // At a transition's own fraction, the span to its left decides.
    [[nodiscard]] static bool isOpenAtFraction(double fraction, const CLVRun &run);
    // The first transition at exactly the fraction; none.
    [[nodiscard]] static const CLVRunTransition *matchStateWithFraction(double fraction, const CLVRun &run);
    [[nodiscard]] static bool isFullyOpenWithRun(const CLVRun &run);
    // No free span wider than the minimum transition fraction.
    [[nodiscard]] bool isFullyClosedWithRun(const CLVRun &run) const;
    [[nodiscard]] bool isFullyOpen() const;
    [[nodiscard]] bool isFullyClosed() const;

    // --- building the current set from one test segment -------------------------------------
    // Inside a containing shape; the width is not used.
    void computeInteriorRunBezSeg(const CLVBezSegment &segment, const BezierPath &path,
                                  const CLVIntersectionSpec &intersections, double pathWidth);
    // Around a filled obstacle.
    void computeClosedRunBezSeg(const CLVBezSegment &segment, const CLVIntersectionSpec &intersections,
                                const BezierPath &path);
    // Around a stroked obstacle: a band of the stroke width plus twice the minimum transition
    // distance blocked at every crossing.
    void computeOpenRunBezSeg(const CLVBezSegment &segment, const CLVIntersectionSpec &intersections,
                              double pathWidth);
    std::int32_t analyzeInteriorIntersection(Point crossing, const CLVBezSegment &segment, const BezierPath &path,
                                             double *fraction);
    std::int32_t analyzeIntersection(Point crossing, const CLVBezSegment &segment, const BezierPath &path,
                                     double *fraction);
    void computeInteriorNonIntersectWithBezSegment(const CLVBezSegment &segment, const BezierPath &path);
    void computeNonIntersectWithBezSegment(const CLVBezSegment &segment, const BezierPath &path);

    // --- merging and the result ---------------------------------------------------------------
    void mergeTransitions();
    // Merges the set into the current run: the free spans of the result are free in both.
    void mergeTransitionSet(CLVRun &other);
    static void cleanRepeats(CLVRun &run);
    // Marks the transitions of `marked` that mean nothing against `against`.
    static void removeFrom(CLVRun &marked, const CLVRun &against);
    static void removeMarkedTranstions(CLVRun &run);
    static void resetMarkedTransitions(CLVRun &run);
    // Drops free spans narrower than four minimum fractions, except one that ends the run.
    void cleanSmallOpensInRun(CLVRun &run) const;

    [[nodiscard]] Rect lineFragmentRectForProposedRect(const Rect &proposed, Rect *remaining) const;
    [[nodiscard]] QString description() const;

private:
    CLVRun &currentRun() { return transitionSets_.back(); }
    void mergeSetIntoRun(CLVRun &run, CLVRun &other) const;
    // Whether the probes a minimum distance behind and ahead of the crossing lie inside.
    void probeCrossing(Point crossing, const CLVBezSegment &segment, const BezierPath &path, bool *before,
                       bool *after) const;
    // The crossing's fraction along the line, or the carried one on lines 5 points wide or less.
    double crossingFraction(Point crossing, const CLVBezSegment &segment);

    Rect proposed_;
    bool explicitlyClosed_ = false;
    std::vector<CLVRun> transitionSets_;
    // The fraction of the previous crossing on the current test segment.
    double carriedFraction_ = 0;
};

} // namespace velloran
