/*
 * Works out which stretches of one proposed text line are free where paths cut across it, and cuts
 * line fragments from them. A run lists open and closed transitions sorted by their fraction of
 * the line's width, with free space from an open to the next closed. Loading a rectangle resets
 * the state; test segments then add transitions at their crossings with a path that is to be
 * filled, avoided or stepped over. Merging keeps what is free in every transition set, and the
 * fragments are read from the result. The flag explicitlyClosed_ overrides the run until the next
 * reset.
 */
#include "text/area/CLVRunCompute.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathQueries.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Lines narrower than this carry the previous crossing's fraction instead of measuring one.
constexpr double kRunMeasuredLineWidth = 5.0;
// A free span narrower than this many minimum fractions is not worth a fragment.
constexpr double kRunSmallOpenFactor = 4.0;

double clampedRunFraction(double fraction)
{
    // NaN has to be caught first: clamping would let it through, and a run holding it could no
    // longer be searched in order.
    return std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
}

const char *runTransitionKindName(std::int32_t kind)
{
    switch (kind) {
    case CLVRunTransitionOpen: return "open";
    case CLVRunTransitionClosed: return "closed";
    default: return "none";
    }
}

} // namespace

QString CLVRunTransition::description() const
{
    return QStringLiteral("fraction: %1 %2%3\n")
        .arg(fractionTransition, 0, 'f', 6)
        .arg(QLatin1String(runTransitionKindName(runTransition)))
        .arg(removeMark ? QStringLiteral(" marked") : QString());
}

CLVRunCompute::CLVRunCompute()
{
    cleanRunCompute();
}

void CLVRunCompute::cleanRunCompute()
{
    transitionSets_.clear();
    // A reset leaves one fully open set behind, so there is a run to insert into straight away.
    pushTransitionSet();
    proposed_ = kZeroRect;
    explicitlyClosed_ = false;
}

void CLVRunCompute::loadRunComputeWithProposedRect(const Rect &proposed)
{
    // The reset also zeroes proposed_, so the new rectangle can only be stored after it.
    cleanRunCompute();
    proposed_ = proposed;
}

bool CLVRunCompute::matchesProposedRect(const Rect &proposed) const
{
    // Only the vertical centre counts, and the limits are exclusive: a loaded line at y 100 with
    // height 20 has its centre at 110 and accepts centres between 105 and 115. A loaded height of
    // zero matches nothing.
    const double quarter = proposed_.height() / 4;
    const double centre = proposed_.minY() + proposed_.height() / 2;
    const double given = proposed.minY() + proposed.height() / 2;
    return given > centre - quarter && given < centre + quarter;
}

void CLVRunCompute::pushTransitionSet()
{
    transitionSets_.push_back({{0.0, CLVRunTransitionOpen, false}, {1.0, CLVRunTransitionClosed, false}});
}

double CLVRunCompute::minimumTransitionDistance() const
{
    const double height = proposed_.height();
    return height > 4 ? 0.2 * height : 1.0;
}

double CLVRunCompute::minimumTransitionFraction() const
{
    const double width = proposed_.width();
    return width > 1 && proposed_.height() > 1 ? minimumTransitionDistance() / width : 0.01;
}

Index CLVRunCompute::findInsertPositionForFraction(double fraction, const CLVRun &run)
{
    const double x = clampedRunFraction(fraction);
    // Stops at the first transition not below x, so a new one goes in front of those already at
    // the same fraction. A closed inserted at 0 into a fresh run therefore gives closed 0, open 0,
    // closed 1, and the line reads as closed at its start.
    for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i].fractionTransition >= x)
            return static_cast<Index>(i);
    return static_cast<Index>(run.size());
}

void CLVRunCompute::insertRunTranstion(std::int32_t kind, double fraction)
{
    CLVRun &run = currentRun();
    const double x = clampedRunFraction(fraction);
    run.insert(run.begin() + static_cast<std::ptrdiff_t>(findInsertPositionForFraction(x, run)),
               CLVRunTransition{x, kind, false});
}

bool CLVRunCompute::isOpenAtFraction(double fraction, const CLVRun &run)
{
    if (run.empty())
        return false;
    // A lone transition decides both sides of itself: with only a closed at 1.0, the fraction 0.5
    // is open.
    if (run.size() == 1) {
        const CLVRunTransition &only = run.front();
        return only.fractionTransition <= fraction ? only.runTransition == CLVRunTransitionOpen
                                                   : only.runTransition == CLVRunTransitionClosed;
    }
    // Both ends of a span count as inside it and the earlier span wins, so the fraction of a
    // closed that ends a free span still reads as open. Anything before the first or after the
    // last transition is not open.
    for (std::size_t i = 0; i + 1 < run.size(); ++i)
        if (run[i].fractionTransition <= fraction && fraction <= run[i + 1].fractionTransition)
            return run[i].runTransition == CLVRunTransitionOpen;
    return false;
}

const CLVRunTransition *CLVRunCompute::matchStateWithFraction(double fraction, const CLVRun &run)
{
    for (const CLVRunTransition &transition : run) {
        // The comparison is exact, and the early stop relies on the run being sorted. With several
        // transitions at one fraction the first is returned.
        if (transition.fractionTransition == fraction)
            return &transition;
        if (transition.fractionTransition > fraction)
            break;
    }
    return nullptr;
}

bool CLVRunCompute::isFullyOpenWithRun(const CLVRun &run)
{
    return run.size() == 2 && run[0].runTransition == CLVRunTransitionOpen && run[0].fractionTransition == 0.0 &&
           run[1].runTransition == CLVRunTransitionClosed && run[1].fractionTransition == 1.0;
}

bool CLVRunCompute::isFullyClosedWithRun(const CLVRun &run) const
{
    const double minimum = minimumTransitionFraction();
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i].runTransition != CLVRunTransitionOpen)
            continue;
        // An open followed by another open keeps the end at 0, so it cannot count as room; the
        // later open is judged in its own turn. An open that ends the run reaches to 1. With a
        // minimum of 0.04, a span from 0.30 to 0.33 still leaves the line closed.
        double end = 0.0;
        if (i + 1 == run.size())
            end = 1.0;
        else if (run[i + 1].runTransition == CLVRunTransitionClosed)
            end = run[i + 1].fractionTransition;
        if (end - run[i].fractionTransition > minimum)
            return false;
    }
    return true;
}

bool CLVRunCompute::isFullyOpen() const
{
    return !explicitlyClosed_ && isFullyOpenWithRun(runTransitions());
}

bool CLVRunCompute::isFullyClosed() const
{
    return explicitlyClosed_ || isFullyClosedWithRun(runTransitions());
}

// --- one test segment --------------------------------------------------------------------------

void CLVRunCompute::probeCrossing(Point crossing, const CLVBezSegment &segment, const BezierPath &path, bool *before,
                                  bool *after) const
{
    // Tests one point on each side of the crossing, along the segment's direction, instead of the
    // crossing itself, which lies on the outline where inside and outside are undecided.
    const double distance = minimumTransitionDistance();
    const Point direction = segment.end() - segment.start();
    const double angle = std::atan2(direction.y, direction.x);
    const double backward = std::fmod(angle + std::numbers::pi + 2 * std::numbers::pi, 2 * std::numbers::pi);
    *before = clvPathContainsPoint(path, crossing + Point{std::cos(backward), std::sin(backward)} * distance);
    *after = clvPathContainsPoint(path, crossing + Point{std::cos(angle), std::sin(angle)} * distance);
}

double CLVRunCompute::crossingFraction(Point crossing, const CLVBezSegment &segment)
{
    const double width = lengthRunCompute();
    // On a narrow line the fraction measured last is returned again. The carried value starts at 0
    // for each segment, because the callers reset it before their first crossing.
    if (width > kRunMeasuredLineWidth)
        carriedFraction_ = pointDistance(segment.start(), crossing) / width;
    return carriedFraction_;
}

std::int32_t CLVRunCompute::analyzeInteriorIntersection(Point crossing, const CLVBezSegment &segment,
                                                        const BezierPath &path, double *fraction)
{
    bool before = false;
    bool after = false;
    probeCrossing(crossing, segment, path, &before, &after);
    // Here text belongs inside the path, so leaving the shape closes the line and entering it
    // opens it. analyzeIntersection reads the same two probes the other way round.
    std::int32_t kind = CLVRunTransitionNone;
    if (before && !after) {
        kind = CLVRunTransitionClosed;
    } else if (!before && after) {
        kind = CLVRunTransitionOpen;
    } else if (before && after) {
        // The segment touches the outline from within and stays inside, so there is no transition
        // to insert.
        if (!explicitlyClosed_)
            carriedFraction_ = 0;
        return kind;
    } else {
        // Outside on both sides: the whole line is given up, and the flag makes this hold whatever
        // later crossings add to the run.
        explicitlyClosed_ = true;
        carriedFraction_ = 0;
        *fraction = 0;
        return CLVRunTransitionClosed;
    }
    // The kind is still returned for a line already given up, but nothing is measured; the
    // fraction keeps the carried value the caller put in it.
    if (explicitlyClosed_)
        return kind;
    *fraction = crossingFraction(crossing, segment);
    if (kind == CLVRunTransitionOpen)
        *fraction = std::min(1.0, *fraction + blockedToOpenPaddingFract());
    return kind;
}

std::int32_t CLVRunCompute::analyzeIntersection(Point crossing, const CLVBezSegment &segment, const BezierPath &path,
                                                double *fraction)
{
    bool before = false;
    bool after = false;
    probeCrossing(crossing, segment, path, &before, &after);
    // Here the path is an obstacle. A crossing with the same answer on both sides only grazes it
    // and changes nothing, unlike a graze from outside in analyzeInteriorIntersection, which
    // closes the line.
    if (before == after) {
        carriedFraction_ = 0;
        return CLVRunTransitionNone;
    }
    *fraction = crossingFraction(crossing, segment);
    if (before) {
        *fraction = std::min(1.0, *fraction + blockedToOpenPaddingFract());
        return CLVRunTransitionOpen;
    }
    return CLVRunTransitionClosed;
}

void CLVRunCompute::computeInteriorNonIntersectWithBezSegment(const CLVBezSegment &segment, const BezierPath &path)
{
    // Without a crossing the segment lies wholly on one side of the outline, so its middle can
    // speak for all of it.
    const Point middle = (segment.start() + segment.end()) * 0.5;
    if (clvPathContainsPoint(path, middle)) {
        CLVRun &run = currentRun();
        run.clear();
        run.push_back({1.0, CLVRunTransitionClosed, false});
    } else {
        explicitlyClosed_ = true;
    }
}

void CLVRunCompute::computeNonIntersectWithBezSegment(const CLVBezSegment &segment, const BezierPath &path)
{
    // The reverse of the interior case: a segment without crossings is blocked when it lies inside
    // the obstacle, and the run stays as it was when it lies outside.
    if (clvPathContainsPoint(path, (segment.start() + segment.end()) * 0.5))
        explicitlyClosed_ = true;
}

void CLVRunCompute::computeInteriorRunBezSeg(const CLVBezSegment &segment, const BezierPath &path,
                                             const CLVIntersectionSpec &intersections, double)
{
    carriedFraction_ = 0;
    if (intersections.intersectionCount() == 0) {
        computeInteriorNonIntersectWithBezSegment(segment, path);
        return;
    }
    for (Index i = 0; i < intersections.intersectionCount(); ++i) {
        // Seeded with the carried fraction because the analysis may return a kind without writing
        // a fraction of its own.
        double fraction = carriedFraction_;
        const std::int32_t kind = analyzeInteriorIntersection(intersections.intersectionWithIndex(i), segment, path,
                                                              &fraction);
        // Entering at 0.2 and leaving at 0.8 turns a fresh run into open 0, open 0.2, closed 0.8,
        // closed 1. The repeats are expected here; cleanRepeats reduces them to the span from 0.2
        // to 0.8 during a merge.
        if (kind != CLVRunTransitionNone)
            insertRunTranstion(kind, fraction);
    }
}

void CLVRunCompute::computeClosedRunBezSeg(const CLVBezSegment &segment, const CLVIntersectionSpec &intersections,
                                           const BezierPath &path)
{
    carriedFraction_ = 0;
    if (intersections.intersectionCount() == 0) {
        computeNonIntersectWithBezSegment(segment, path);
        return;
    }
    // A segment that starts inside the obstacle has no crossing to close it, so the closed is
    // added by hand at 0. The test on the run avoids adding it again once the start is blocked.
    if (clvPathContainsPoint(path, segment.start()) && isOpenAtFraction(0.0, currentRun()))
        insertRunTranstion(CLVRunTransitionClosed, 0.0);
    for (Index i = 0; i < intersections.intersectionCount(); ++i) {
        double fraction = carriedFraction_;
        const std::int32_t kind = analyzeIntersection(intersections.intersectionWithIndex(i), segment, path, &fraction);
        if (kind != CLVRunTransitionNone)
            insertRunTranstion(kind, fraction);
    }
}

void CLVRunCompute::computeOpenRunBezSeg(const CLVBezSegment &segment, const CLVIntersectionSpec &intersections,
                                         double pathWidth)
{
    const double width = lengthRunCompute();
    if (intersections.intersectionCount() == 0 || !(width > 0))
        return;
    const double half = (pathWidth / width) / 2 + minimumTransitionFraction();
    for (Index i = 0; i < intersections.intersectionCount(); ++i) {
        const double fraction = pointDistance(segment.start(), intersections.intersectionWithIndex(i)) / width;
        insertRunTranstion(CLVRunTransitionClosed, fraction - half);
        insertRunTranstion(CLVRunTransitionOpen, fraction + half);
    }
}

// --- merging --------------------------------------------------------------------------------

void CLVRunCompute::mergeTransitions()
{
    if (transitionSets_.empty())
        return;
    while (transitionSets_.size() > 1) {
        // Moved out before the erase, which would otherwise destroy the set about to be merged.
        // The first set gathers all the results.
        CLVRun other = std::move(transitionSets_[1]);
        transitionSets_.erase(transitionSets_.begin() + 1);
        mergeSetIntoRun(transitionSets_.front(), other);
    }
}

void CLVRunCompute::mergeTransitionSet(CLVRun &other)
{
    // The argument is used up in part: the merge drops repeats and marked transitions from it as
    // well, so the caller's run is changed afterwards.
    mergeSetIntoRun(currentRun(), other);
}

void CLVRunCompute::mergeSetIntoRun(CLVRun &run, CLVRun &other) const
{
    // Intersects the free spans of both runs. Open 0 to closed 0.6 merged with open 0.4 to closed
    // 1 drops the 0 and the 1, each lying where the other run is blocked, and leaves open 0.4 to
    // closed 0.6. Runs with no free span in common end up empty, which isFullyClosedWithRun
    // reports as closed.
    cleanRepeats(run);
    cleanRepeats(other);
    // Both runs are marked before either loses anything, since each is judged against the full
    // other one. The second call also reads the marks the first one set.
    removeFrom(other, run);
    removeFrom(run, other);
    removeMarkedTranstions(run);
    removeMarkedTranstions(other);
    resetMarkedTransitions(run);
    resetMarkedTransitions(other);
    for (const CLVRunTransition &transition : other)
        run.insert(run.begin() + static_cast<std::ptrdiff_t>(findInsertPositionForFraction(transition.fractionTransition, run)),
                   transition);
    cleanSmallOpensInRun(run);
    cleanRepeats(run);
}

void CLVRunCompute::cleanRepeats(CLVRun &run)
{
    std::size_t j = 0;
    while (j + 1 < run.size()) {
        // The index stays put after an erase, so three or more of a kind in a row shrink to one.
        // Open 0.1, open 0.3, closed 0.8, closed 0.9 becomes open 0.3, closed 0.8.
        const std::int32_t first = run[j].runTransition;
        const std::int32_t second = run[j + 1].runTransition;
        if (first != second || first == CLVRunTransitionNone) {
            ++j;
        } else if (first == CLVRunTransitionOpen) {
            // The later open survives: the free span starts as late as either.
            run.erase(run.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            // The earlier closed survives: the free span ends as early as either.
            run.erase(run.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        }
    }
}

void CLVRunCompute::removeFrom(CLVRun &marked, const CLVRun &against)
{
    for (CLVRunTransition &transition : marked) {
        const CLVRunTransition *same = matchStateWithFraction(transition.fractionTransition, against);
        // A transition matters only where the other run is free; inside a blocked stretch it
        // changes nothing and goes.
        if (same == nullptr)
            transition.removeMark = !isOpenAtFraction(transition.fractionTransition, against);
        else if (same->runTransition == CLVRunTransitionNone)
            continue;
        else if (same->runTransition == transition.runTransition)
            transition.removeMark = !same->removeMark;
        else
            transition.removeMark = true;
    }
}

void CLVRunCompute::removeMarkedTranstions(CLVRun &run)
{
    std::erase_if(run, [](const CLVRunTransition &transition) { return transition.removeMark; });
}

void CLVRunCompute::resetMarkedTransitions(CLVRun &run)
{
    for (CLVRunTransition &transition : run)
        transition.removeMark = false;
}

void CLVRunCompute::cleanSmallOpensInRun(CLVRun &run) const
{
    if (run.size() < 3)
        return;
    const double smallest = kRunSmallOpenFactor * minimumTransitionFraction();
    std::size_t i = 0;
    // The last pair is never looked at: a narrow free span that ends the run stays.
    while (i + 2 < run.size()) {
        // The open and its closed go together, so the stretches on either side join into one
        // blocked stretch. With a minimum fraction of 0.02, spans under 0.08 are removed. The
        // index then stays, to test the pair that moved into place.
        if (run[i].runTransition == CLVRunTransitionOpen && run[i + 1].runTransition == CLVRunTransitionClosed &&
            run[i + 1].fractionTransition - run[i].fractionTransition < smallest)
            run.erase(run.begin() + static_cast<std::ptrdiff_t>(i), run.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        else
            ++i;
    }
}

// --- the answer -----------------------------------------------------------------------------

Rect CLVRunCompute::lineFragmentRectForProposedRect(const Rect &proposed, Rect *remaining) const
{
    Rect answer = proposed;
    if (remaining != nullptr)
        *remaining = kZeroRect;
    // A set explicitlyClosed_ only rules out this shortcut; whether the line has room at all is
    // answered by isFullyClosed.
    if (isFullyOpen())
        return answer;
    const double x0 = proposed_.minX();
    const double width = proposed_.width();
    const double left = proposed.minX();
    const double end = proposed.maxX();
    const CLVRun &run = runTransitions();
    // Fractions are measured on the loaded rectangle, not on the argument. That lets a caller pass
    // a remaining rectangle back in and have the same run still apply.
    const auto position = [&](std::size_t i) { return x0 + run[i].fractionTransition * width; };
    const auto remainderFrom = [&](std::size_t i) {
        if (remaining == nullptr || i >= run.size() || run[i].runTransition != CLVRunTransitionOpen ||
            !(run[i].fractionTransition < 1))
            return;
        const double from = position(i);
        *remaining = Rect(from, proposed.minY(), x0 + width - from, proposed.height());
    };
    // Takes the first transition that affects the proposed stretch. For a line from 0 to 100 with
    // closed 0.4 and open 0.6, the first call answers 0 to 40 with 60 to 100 remaining; asking
    // again with that remainder answers 60 to 100 and leaves nothing.
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double q = position(i);
        if (run[i].runTransition == CLVRunTransitionOpen && left <= q && q < end) {
            double right = end;
            if (i + 1 < run.size() && run[i + 1].runTransition == CLVRunTransitionClosed &&
                run[i + 1].fractionTransition < 1) {
                right = position(i + 1);
                remainderFrom(i + 2);
            }
            return Rect(q, proposed.minY(), right - q, proposed.height());
        }
        // A closed met first means the proposal began inside a free span, so the fragment keeps
        // its left edge and ends here. The strict comparison skips a closed lying right on that
        // edge, which would give an empty fragment.
        if (run[i].runTransition == CLVRunTransitionClosed && left < q && q < end) {
            remainderFrom(i + 1);
            return Rect(left, proposed.minY(), q - left, proposed.height());
        }
    }
    return answer;
}

QString CLVRunCompute::description() const
{
    QString text = QStringLiteral("RunCompute:\n yPosition: %1 length: %2\n")
                       .arg(proposed_.minY(), 0, 'f', 6)
                       .arg(proposed_.width(), 0, 'f', 6);
    text += QStringLiteral("        %1 runs\n").arg(transitionSets_.size());
    for (std::size_t set = 0; set < transitionSets_.size(); ++set) {
        const CLVRun &run = transitionSets_[set];
        text += QStringLiteral("        run(%1) with %2 transitions\n").arg(set, 3, 10, QLatin1Char('0')).arg(run.size());
        for (std::size_t i = 0; i < run.size(); ++i)
            text += QStringLiteral("        rt(%1): %2").arg(i, 3, 10, QLatin1Char('0')).arg(run[i].description());
        text += QStringLiteral("        END RUN\n");
    }
    // An explicitly closed line prints the fully closed note as well, since isFullyClosed takes
    // the flag into account.
    if (explicitlyClosed_)
        text += QStringLiteral("        EXPLICITLY CLOSED******");
    if (isFullyClosed())
        text += QStringLiteral("        fully closed******");
    if (isFullyOpen())
        text += QStringLiteral("        fully open******");
    return text;
}

} // namespace velloran
