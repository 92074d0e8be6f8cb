/*
 * Holds the period and phase of a periodic wave and turns every edit of them into a consistent
 * shape. A knob drag goes through resizeByMovingKnob to one of two private resizers, which clamp
 * the new value, rebuild the path and refresh the bounds, while the variable setters just store a
 * clamped value. The handle positions are derived from the same two values, so drawing, hit
 * testing, the tape and the selected bounds agree on where the handles are. Flips and knife cuts
 * work on copies whose phase is recomputed so that the curve stays in place. Tape and snapping
 * queries read the path already built, so they depend on bezCreate having run after a change.
 */
#include "model/math/waves/CLVCyclicMath.h"

#include "foundation/NumberText.h"
#include "foundation/NumericEntry.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/StoredNumber.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathLength.h"
#include "geometry/PathQueries.h"
#include "model/hosts/DocumentServices.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/KnifeRoles.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/snapping/PathTapeSearch.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace velloran {

namespace {

// Written by propertyListWith and read back by the loader and by storedPeriod and storedPhase; a
// changed key would make existing documents fall back to other values.
constexpr char kPeriodCyclicKey[] = "PeriodCyclicMath";
constexpr char kPhaseCyclicKey[] = "PhaseCyclicMath";
// The share of the half height the phase handle travels over a whole cycle of phase.
constexpr double kPhaseControlRange = 0.85;
// The theme colour of the two wave handles and their lines.
constexpr Index kCyclicControlThemeColor = 11;

// A phase wrapped into [0, 1).
double wrappedPhase(double phase)
{
    // Taking the floor away brings 1.25 to 0.25 and a whole phase such as 3 to 0.
    if (phase >= 0)
        return phase - std::floor(phase);
    // A negative phase is mirrored first: -0.25 has the fraction 0.25 and becomes 0.75.
    const double fraction = -phase - std::floor(-phase);
    // A whole negative phase such as -2 leaves no fraction; without this test it would come out as
    // 1 instead of 0.
    return fraction == 0 ? 0 : 1 - fraction;
}

} // namespace

CLVCyclicMath::CLVCyclicMath()
{
    // Runs before the body of a derived constructor, so a wave that needs cubic segments sets its
    // own count afterwards, as the sine waves do.
    setCubicSegments(0);
}

CLVCyclicMath::CLVCyclicMath(const CLVGraphic &source) : CLVMathRotRect(source)
{
    // Period and phase keep their defaults here even when the source is a wave; copyWithZone and
    // initWithMathGraphic are what carry them over.
    setCubicSegments(0);
}

// A function-local static is built at the first call, so the superclass's record exists by the
// time its address is taken, whatever order the source files initialise in.
const CLVGraphicClass &CLVCyclicMath::staticGraphicClass()
{
    // Never a tool's and never stored: each wave has its own class.
    static const CLVGraphicClass graphicClass{
        .name = "CLVCyclicMath",
        .superclass = &CLVMathRotRect::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVCyclicMath>,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVCyclicMath::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVCyclicMath::copyWithZone() const
{
    // The base makes the object and the two fields are added on top; waveKnifeCut relies on this
    // to start each piece with the wave's full state.
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    if (auto *wave = graphicOfKind<CLVCyclicMath>(copy.get())) {
        wave->period_ = period_;
        wave->phase_ = phase_;
    }
    return copy;
}

void CLVCyclicMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    // A source that is no wave has no period or phase to give, so the present values stay.
    if (const auto *wave = graphicOfKind<CLVCyclicMath>(&source)) {
        period_ = wave->period_;
        phase_ = wave->phase_;
    }
}

// --- the variables ------------------------------------------------------------------------------------

double CLVCyclicMath::mathVariable1() const
{
    // A stored period of 0 has no cycle count to show.
    return period_ != 0 ? 1 / period_ : 0;
}

void CLVCyclicMath::setMathVariable1(double cycles)
{
    // std::clamp hands NaN through, because its comparisons are false, so NaN has to be turned
    // away first.
    if (std::isnan(cycles))
        return;
    // With the limits 0.002 and 8 the count runs from 0.125 to 500: an entry of 0 becomes 0.125
    // and thus period 8, and -5 counts as 5 and gives period 0.2. The path is not rebuilt here.
    const double count = std::clamp(std::abs(cycles), 1 / maxPeriod(), 1 / minPeriod());
    period_ = 1 / count;
}

std::optional<QString> CLVCyclicMath::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Cycles") + QLatin1Char(':');
}

void CLVCyclicMath::setMathVariable2(double phase)
{
    // Out of range values stop at the limit instead of wrapping: with limits 0 and 1, a phase of
    // 1.4 becomes 1, not 0.4.
    if (!std::isnan(phase))
        phase_ = std::clamp(phase, minPhase(), maxPhase());
}

std::optional<QString> CLVCyclicMath::titleVariable2() const
{
    return QCoreApplication::translate("MathShapes", "Phase") + QLatin1Char(':');
}

NumberFormatter CLVCyclicMath::variable1Formatter() const
{
    // Built at the first call and copied out from then on, so the decimal separator is read once.
    static const NumberFormatter formatter{QStringLiteral("###0.00"), true, localeDecimalSeparator()};
    return formatter;
}

NumberFormatter CLVCyclicMath::variable2Formatter() const
{
    static const NumberFormatter formatter{QStringLiteral("###0.000"), true, localeDecimalSeparator()};
    return formatter;
}

// --- flips ----------------------------------------------------------------------------------------------

double CLVCyclicMath::flipPhase() const
{
    // Reading the wave from its other end moves the phase by the cycle count. With period 0.2
    // there are 5 cycles, so phase 0.7 gives 4.8 and then 0.8; flipping again gives 4.7 and
    // returns to 0.7.
    const double cycles = period_ != 0 ? 1 / period_ : 0;
    const double flipped = std::fmod(cycles - phase_ + 0.5, 1.0);
    // An infinite cycle count or phase makes fmod answer NaN; the old phase is kept rather than
    // storing that.
    return std::isfinite(flipped) ? flipped : phase_;
}

void CLVCyclicMath::prepareMirroredTwin(CLVMathRotRect &twin) const
{
    // flipPhase is virtual and asked of this wave, so a wave that counts its phase differently,
    // like the sine, supplies its own rule.
    if (auto *wave = graphicOfKind<CLVCyclicMath>(&twin))
        wave->phase_ = flipPhase();
}

std::shared_ptr<CLVGraphic> CLVCyclicMath::flipWithFlipSpec(int flipSpec)
{
    if (flipSpec == 3 || flipSpec == 4)
        return CLVMathRotRect::flipWithFlipSpec(flipSpec);
    // Both flips in turn: the second acts on the copy the first one made, not on this wave, and a
    // null first result is passed on as it is.
    if (flipSpec == 5) {
        std::shared_ptr<CLVGraphic> first = flipWithFlipSpec(1);
        return first ? first->flipWithFlipSpec(2) : first;
    }
    // A wave read backwards is the same kind of wave: the own class at the other phase, its
    // arrow ends exchanged, the drawn curve kept where it was.
    const double a = angleRotatedRect();
    // The two flips differ in the mirrored angle: a wave turned by 30 degrees goes to -30 here and
    // to 150 in the other case.
    if (flipSpec == 2)
        return twinFlip(2, -a, true, true);
    return twinFlip(1, std::numbers::pi - a, true, true);
}

std::pair<Point, Point> CLVCyclicMath::fallbackLineEnds() const
{
    // These are function coordinates with the abscissa first, unlike the own frame, where the
    // height runs along y. The caller maps them with ownOfFunction, as CLVSineWave::evenPath does.
    const double h = heightRotatedRect();
    return {{-h / 2, 0}, {h / 2, 0}};
}

// --- the knobs --------------------------------------------------------------------------------------------

Point CLVCyclicMath::ownKnobPoint(Index knob) const
{
    // Own coordinates have their origin at the frame's centre, and the knobs are numbered row by
    // row from -h/2 to h/2. Knobs 2 and 7 are the zero points from which the phase and period
    // drags are measured. Any other number answers the centre.
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    switch (knob) {
    case 1: return canvasPointOfOwn({-w / 2, -h / 2});
    case 2: return canvasPointOfOwn({0, -h / 2});
    case 3: return canvasPointOfOwn({w / 2, -h / 2});
    case 4: return canvasPointOfOwn({-w / 2, 0});
    case 5: return canvasPointOfOwn({w / 2, 0});
    case 6: return canvasPointOfOwn({-w / 2, h / 2});
    case 7: return canvasPointOfOwn({0, h / 2});
    case 8: return canvasPointOfOwn({w / 2, h / 2});
    default: return centerRotatedRect();
    }
}

Point CLVCyclicMath::phaseHandlePoint() const
{
    const double h = heightRotatedRect();
    // setPhaseCyclicMath stores whatever it is given, so a phase that is not finite is shown as 0
    // to keep the handle on the canvas.
    const double phase = std::isfinite(phase_) ? phase_ : 0;
    // With height 100 a phase of 0.5 lies at -50 + 21.25 = -28.75, and a phase of 1 at -7.5, short
    // of the centre where the longest period puts the other handle. resizeWithPhaseKnob inverts
    // this formula, so the two must change together.
    return canvasPointOfOwn({0, -h / 2 + phase * kPhaseControlRange * h / 2});
}

Point CLVCyclicMath::periodHandlePoint() const
{
    const double h = heightRotatedRect();
    // The limits are virtual; if a wave makes them equal, the share is taken as 0 instead of
    // dividing by zero.
    const double span = maxPeriod() - minPeriod();
    // A stored period outside the limits puts the handle at the end of its track.
    const double share = std::clamp(span > 0 ? (period_ - minPeriod()) / span : 0.0, 0.0, 1.0);
    // The root gives short periods more of the track. Period 0.2 has a share of about 0.025, whose
    // root is about 0.157, so with height 100 the handle stands about 7.9 from knob 7 instead of
    // 1.2. resizeWithPeriodKnob squares the distance to undo it.
    return canvasPointOfOwn({0, h / 2 - std::sqrt(share) * h / 2});
}

Point CLVCyclicMath::pointForKnob(Index knob)
{
    if (knob == kPhaseKnob)
        return phaseHandlePoint();
    if (knob == kPeriodKnob)
        return periodHandlePoint();
    return CLVMathRotRect::pointForKnob(knob);
}

Index CLVCyclicMath::knobUnderPoint(Point point)
{
    // The wave's handles are tested before the frame's knobs because they can coincide: phase 0
    // lies exactly on knob 2 and the shortest period on knob 7. In the other order the handle
    // could not be grabbed there.
    if (checkKnobUnderPoint(kPhaseKnob, point))
        return kPhaseKnob;
    if (checkKnobUnderPoint(kPeriodKnob, point))
        return kPeriodKnob;
    return CLVMathRotRect::knobUnderPoint(point);
}

Index CLVCyclicMath::resizeWithPeriodKnob(Point &vector, std::uint64_t modifierFlags)
{
    // Kept from before the change, since the vector handed back is measured from it.
    const Point before = periodHandlePoint();
    const double reference = heightRotatedRect() / 2;
    // The plain distance from knob 7 counts, in whatever direction the pointer moves, and is
    // capped at half the height. A frame without height takes 1, the longest period.
    const double d = reference > 0 ? std::min(pointDistance(ownKnobPoint(7), before + vector) / reference, 1.0) : 1.0;
    // The inverse of the root in periodHandlePoint: halfway along the track, d = 0.5 gives 0.25 *
    // 7.998 + 0.002, about 2.0.
    double p = d * d * (maxPeriod() - minPeriod()) + minPeriod();
    if (modifierFlags & kShiftModifierFlag) {
        // Whole half cycles; at least one, so that a period past two stays finite.
        const double halves = std::max(1.0, std::floor(2 / p + 0.5));
        // A dragged period of 0.3 is 6.67 half cycles, rounded to 7, and becomes 2/7, so the frame
        // holds exactly 3.5 cycles.
        p = 2 / halves;
    }
    // The change is bracketed by willChange and didChange, and the path is rebuilt inside the
    // bracket so that it matches the new period when didChange is called.
    willChange();
    period_ = p;
    bezCreate();
    didChange();
    // The caller gets the handle's real travel, which differs from the requested one when the
    // distance was capped or Shift rounded the period.
    vector = periodHandlePoint() - before;
    // Comes after the new period is stored, because the selected bounds include the handle at its
    // new place.
    generateAllBounds();
    return kPeriodKnob;
}

Index CLVCyclicMath::resizeWithPhaseKnob(Point &vector, std::uint64_t modifierFlags)
{
    const Point before = phaseHandlePoint();
    // The distance the handle covers from phase 0 to 1: 42.5 for a height of 100, so a handle
    // 21.25 away from knob 2 means phase 0.5.
    const double reference = kPhaseControlRange * heightRotatedRect() / 2;
    double phase = reference > 0 ? pointDistance(ownKnobPoint(2), before + vector) / reference : minPhase();
    phase = std::clamp(phase, minPhase(), maxPhase());
    // Shift rounds down to sixteenths, unlike the period's rounding to the nearest: 0.49 gives
    // 7.84, then 7, and a phase of 0.4375.
    if (modifierFlags & kShiftModifierFlag)
        phase = std::floor(16 * phase) / 16;
    willChange();
    phase_ = phase;
    bezCreate();
    didChange();
    vector = phaseHandlePoint() - before;
    generateAllBounds();
    return kPhaseKnob;
}

Index CLVCyclicMath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kPeriodKnob)
        return resizeWithPeriodKnob(vector, modifierFlags);
    if (knob == kPhaseKnob)
        return resizeWithPhaseKnob(vector, modifierFlags);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVCyclicMath::drawHandlesInView(GraphicViewHost *view)
{
    CLVMathRotRect::drawHandlesInView(view);
    // Inside a nested matched group the drawing stops after the base's handles, and the wave's own
    // two are left out.
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kCyclicControlThemeColor, windowIsMain());
    // Each line is drawn before its handle so that the handle covers the line's end.
    drawControlLine(phaseHandlePoint(), ownKnobPoint(2), color);
    drawHandleAtPoint(phaseHandlePoint(), view, color);
    drawControlLine(periodHandlePoint(), ownKnobPoint(7), color);
    drawHandleAtPoint(periodHandlePoint(), view, color);
}

Rect CLVCyclicMath::generateSelectedBounds()
{
    // The base knows nothing of the two wave handles. The widened rectangle is stored and marked
    // valid, so that later readers of selectedBounds, such as bezPathTapePoint, see the same area.
    Rect bounds = CLVMathRotRect::generateSelectedBounds();
    bounds = rectUnion(bounds, adjustBoundsRect(handleRectAtPoint(phaseHandlePoint())));
    bounds = rectUnion(bounds, adjustBoundsRect(handleRectAtPoint(periodHandlePoint())));
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// --- fillet and content -------------------------------------------------------------------------------------

CLVGraphic::GraphicList CLVCyclicMath::filletWithRadius(double radius, int type, bool addCircles)
{
    return pathFilletWithRadius(*this, radius, type, addCircles);
}

bool CLVCyclicMath::hasContent(std::int32_t metric)
{
    return metric == kContentMetricLength;
}

double CLVCyclicMath::metricForContent(std::int32_t metric)
{
    // Measured along the drawn path, so the length is that of the laid segments; other metrics
    // answer 0, in step with hasContent.
    return metric == kContentMetricLength ? lengthBezier(path()) : 0;
}

// --- the knife ----------------------------------------------------------------------------------------------

CLVGraphic::GraphicList CLVCyclicMath::waveKnifeCut(CLVGraphic &knife, bool phaseFromStart)
{
    const double h = heightRotatedRect();
    const double p = period_;
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    // The comparisons are written negated so that a NaN height or period also takes the inherited
    // cut. Negative and tiny periods go there too, which keeps the divisions by the cycle length
    // below well defined.
    if (!cutter || !cutter->haveCutPoint() || !(h > 0.1) || !(h * p > 0.1) || !(p > 0.0001))
        return CLVMathRotRect::cutWithKnife(knife);
    // The cut's foot on the middle line along the abscissa, as an abscissa of the frame.
    const double t = std::clamp(ownPointOfCanvas(cutter->cutPoint()).y, -h / 2, h / 2);
    struct Piece {
        double height;
        double centre;
        double period;
        double phase;
    };
    // The length of one cycle in frame units: height 100 and period 0.2 give 20.
    const double cycle = h * p;
    const auto piece = [&](double from, double to) {
        const double height = to - from;
        const double cycles = height / cycle;
        const double centre = (from + to) / 2;
        // Cutting such a wave of phase 0.5 at 10 leaves an end piece from 10 to 50 with its centre
        // at 30. About the centre its phase is 0.5 - 30/20 = -1, wrapped to 0; from the start it
        // is 0.5 + 60/20 = 3.5, wrapped to 0.5.
        const double phase = phaseFromStart ? phase_ + (from + h / 2) / cycle : phase_ - centre / cycle;
        // The period is a fraction of the piece's own height, so 40 units holding 2 cycles get
        // period 0.5. A piece of a tenth of a cycle or less, even an empty one, takes 2.1: that
        // avoids dividing by zero and, being above 2, marks it for replacement below.
        return Piece{height, centre, cycles > 0.1 ? 1 / cycles : 2.1, wrappedPhase(phase)};
    };
    // A on the end side, B on the start side.
    const Piece pieces[2] = {piece(t, h / 2), piece(-h / 2, t)};
    GraphicList made;
    for (const Piece &part : pieces) {
        std::shared_ptr<CLVGraphic> copy = copyWithZone();
        auto *wave = graphicOfKind<CLVCyclicMath>(copy.get());
        if (!wave)
            return CLVMathRotRect::cutWithKnife(knife);
        // The piece's centre is mapped through this uncut wave's frame; using the copy's frame
        // would go wrong as soon as the copy had been moved or resized.
        wave->setCenterRotatedRect(canvasPointOfOwn({0, part.centre}));
        wave->setHeightRotatedRect(part.height);
        wave->period_ = part.period;
        wave->phase_ = part.phase;
        made.push_back(std::move(copy));
    }
    bool replaced[2] = {false, false};
    if (pieces[0].period > 2 || pieces[1].period > 2) {
        // Less than half a cycle draws better as the path's own piece.
        const GraphicList inherited = CLVMathRotRect::cutWithKnife(knife);
        // Any other number of pieces leaves the wave copies standing, and they are built below.
        if (inherited.size() == 2) {
            for (std::size_t i = 0; i < 2; ++i) {
                if (pieces[i].period > 2) {
                    // The indices cross because the end side comes first here, while the inherited
                    // pieces are taken in the opposite order.
                    made[i] = inherited[1 - i];
                    replaced[i] = true;
                }
            }
        }
    }
    // The copies still have the path of the uncut wave until bezCreate runs; inherited pieces
    // bring their own path and are left alone.
    for (std::size_t i = 0; i < 2; ++i) {
        if (!replaced[i]) {
            made[i]->bezCreate();
            made[i]->invalidateBounds();
        }
    }
    return made;
}

// --- the tape ----------------------------------------------------------------------------------------------

void CLVCyclicMath::bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                                     std::uint64_t)
{
    const BezierPath &drawn = path();
    // The negative inset widens the bounds by the radius, so a point just outside the wave can
    // still reach it.
    if (!point || !found || drawn.elementCount() < 2
        || !rectContainsPoint(rectInset(selectedBounds(), -radius, -radius), *point))
        return;
    CLVBezSegment segment;
    CLVBezSegment next;
    const Index segments = drawn.elementCount() - 1;
    for (Index i = 0; i < segments; ++i) {
        segment.loadFromPath(drawn, i);
        if (!segment.segValid() || !rectContainsPoint(rectInset(segment.quickSegBounds(), -radius, -radius), *point))
            continue;
        // The test runs on copies, so a segment that misses leaves the caller's point, mark and
        // code untouched.
        Point at = *point;
        TapeMarkInfo mark = markInfo ? *markInfo : TapeMarkInfo{};
        std::int64_t code = *found;
        segmentTapePoint(&at, &mark, radius, &code, segment);
        // A code that has not changed is how a miss shows.
        if (code == *found)
            continue;
        // A point near a joint goes to the nearer of the two segments.
        if (i + 1 < segments) {
            next.loadFromPath(drawn, i + 1);
            if (next.segValid() && !next.closeSeg()) {
                Point nextAt = *point;
                TapeMarkInfo nextMark = markInfo ? *markInfo : TapeMarkInfo{};
                std::int64_t nextCode = *found;
                segmentTapePoint(&nextAt, &nextMark, radius, &nextCode, next);
                // The comparison is strict, so at equal distance, as on the joint itself, the
                // earlier segment wins.
                if (nextCode != *found && pointDistance(nextAt, *point) < pointDistance(at, *point)) {
                    at = nextAt;
                    mark = nextMark;
                    code = nextCode;
                }
            }
        }
        *point = at;
        if (markInfo)
            *markInfo = mark;
        *found = code;
        return;
    }
}

bool CLVCyclicMath::handleTapePoint(Point point, double radius, Point *at, TapeMarkInfo *markInfo,
                                    std::int64_t *found) const
{
    // The period handle is tested first and wins where the two handles are within reach of the
    // same point.
    const Point period = periodHandlePoint();
    if (pointDistance(point, period) < radius) {
        *found = kTapeFoundCycles;
        // For a period of 0.001 or less the handle is still reported, but the mark's height is
        // left as it was.
        if (markInfo && period_ > 0.001)
            markInfo->height = 1 / period_;
        *at = period;
        return true;
    }
    const Point phase = phaseHandlePoint();
    if (pointDistance(point, phase) < radius) {
        *found = kTapeFoundPhase;
        if (markInfo)
            markInfo->height = phase_;
        *at = phase;
        return true;
    }
    return false;
}

std::optional<Point> CLVCyclicMath::cyclicTapeQuery(Point point, TapeMarkInfo *markInfo, double radius,
                                                    std::int64_t *found, std::uint64_t flags)
{
    if (!found || !rectContainsPoint(rectInset(hiddenBounds(), -radius, -radius), point))
        return std::nullopt;
    Point at = point;
    // With the command flag the curve gets the first chance; otherwise snap points and handles go
    // ahead of it, and a handle lying on the curve would hide it.
    if (flags & kTapeCommandFlag) {
        bezPathTapePoint(&at, markInfo, radius, found, flags);
        if (*found != kTapeFoundNothing)
            return at;
    }
    if (const std::optional<Point> knob = checkTapeSnapPoint(point, markInfo, radius, found))
        return *knob;
    if (handleTapePoint(point, radius, &at, markInfo, found))
        return at;
    bezPathTapePoint(&at, markInfo, radius, found, flags);
    // The inherited path test leaves the code alone on a miss, so the caller has to start with
    // kTapeFoundNothing for this to recognise one.
    if (*found == kTapeFoundNothing)
        return std::nullopt;
    return at;
}

std::optional<Point> CLVCyclicMath::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                   std::int64_t *found, std::uint64_t flags)
{
    return cyclicTapeQuery(point, markInfo, radius, found, flags);
}

// --- snapping ---------------------------------------------------------------------------------------------------

Index CLVCyclicMath::guidelinePoints() const
{
    const std::optional<BezierPath> snapping = bezPathForSnapping();
    // The path's points are numbered after the base's; guideLinePointWithIndex and
    // snapFoundWithIndex split the index at the same place.
    return CLVMathRotRect::guidelinePoints() + (snapping ? snapping->elementCount() : 0);
}

Point CLVCyclicMath::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    const Index base = CLVMathRotRect::guidelinePoints();
    if (index < base)
        return CLVMathRotRect::guideLinePointWithIndex(index, snap);
    const std::optional<BezierPath> snapping = bezPathForSnapping();
    // The path may have fewer elements than when the index was handed out, so a stale index gets
    // the bounds' origin.
    if (!snapping || index - base >= snapping->elementCount())
        return hiddenBounds().origin;
    return pointAtBezierIndex(*snapping, index - base);
}

Index CLVCyclicMath::snapFoundWithIndex(Index index)
{
    const Index base = CLVMathRotRect::guidelinePoints();
    if (index < base)
        return CLVMathRotRect::snapFoundWithIndex(index);
    const std::optional<BezierPath> snapping = bezPathForSnapping();
    const Index last = snapping ? snapping->elementCount() - 1 : 0;
    // The path's first and last points answer 8 and those between 3: with a base of 9 and 5
    // elements, indices 9 and 13 are the ends.
    return index == base || index - base == last ? 8 : 3;
}

Index CLVCyclicMath::nSnappingLines() const
{
    const std::optional<BezierPath> snapping = bezPathForSnapping();
    // Each line joins two neighbouring elements, so 5 elements give 4 lines; the guard keeps an
    // empty path from answering -1.
    return snapping && snapping->elementCount() > 0 ? snapping->elementCount() - 1 : 0;
}

void CLVCyclicMath::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    const std::optional<BezierPath> snapping = bezPathForSnapping();
    // For an index without a line the two outputs keep their old values.
    if (!snapping || index < 0 || index + 1 >= snapping->elementCount())
        return;
    // A closing element carries no point of its own, so its position has to be looked up from the
    // path.
    const auto pointOf = [&](Index i) {
        return snapping->elementAt(i) == PathElement::ClosePath ? closePointFromIndex(*snapping, i)
                                                                : pointAtBezierIndex(*snapping, i);
    };
    if (a)
        *a = pointOf(index);
    if (b)
        *b = pointOf(index + 1);
}

// --- stored form -------------------------------------------------------------------------------------------------

PlistDictionary CLVCyclicMath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kPeriodCyclicKey),
                        PlistValue::string(compactNumberString(writing.digits, period_)));
    propertyList.insert(QString::fromLatin1(kPhaseCyclicKey), PlistValue::string(compactNumberString(writing.digits, phase_)));
    return propertyList;
}

void CLVCyclicMath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // A missing or non-finite entry leaves the value the wave already has, while storedPeriod and
    // storedPhase answer the defaults for it.
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    // Taken as stored: the path bounds what it draws, whatever the values ask.
    if (const std::optional<double> period = finiteStoredNumber(propertyList, kPeriodCyclicKey))
        period_ = *period;
    if (const std::optional<double> phase = finiteStoredNumber(propertyList, kPhaseCyclicKey))
        phase_ = *phase;
}

double CLVCyclicMath::storedPeriod(const PlistDictionary &propertyList)
{
    // Static, so the size of a stored wave can be estimated without building one;
    // CLVSineWave::storedSineElements does so.
    return finiteStoredNumber(propertyList, kPeriodCyclicKey).value_or(kDefaultPeriod);
}

double CLVCyclicMath::storedPhase(const PlistDictionary &propertyList)
{
    return finiteStoredNumber(propertyList, kPhaseCyclicKey).value_or(kDefaultPhase);
}

std::uint64_t CLVCyclicMath::budgetCount(double count)
{
    // The negated test catches NaN as well as negatives: NaN takes the largest count, a negative
    // count takes 0.
    if (!(count >= 0))
        return std::isnan(count) ? std::numeric_limits<std::uint64_t>::max() : 0;
    // Converting a double beyond the 64-bit range is undefined, so the limit lies a little under 2
    // to the 64th, about 1.845e19.
    if (count >= 1.8e19)
        return std::numeric_limits<std::uint64_t>::max();
    // The fraction is dropped and one added: 80 curve segments make 81 elements with the path's
    // opening move.
    return static_cast<std::uint64_t>(count) + 1;
}

} // namespace velloran
