/*
 * Keeps a rectangle ruled with two families of lines, each described by a switch, an interval and
 * a phase that is a fraction of the interval. Vertical lines are laid from minX upwards and
 * horizontal ones from maxY downwards; hit testing, knobs and drags all measure from those edges.
 * The line paths are derived data, so code that changes the bounds or one of the six values has to
 * rebuild or move them. Knob drags write back into the vector how far the line really moved, and
 * storedGridElements counts the same lines from a property list alone.
 */
#include "model/gridshapes/CLVGridRect.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "geometry/PathText.h"
#include "model/hosts/DocumentServices.h"
#include "platform/AffineTransform.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicKind.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/line/CLVLine.h"
#include "model/roles/SvgWritingRole.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kHasHorizontalGridKey[] = "HasHorizontalGrid";
constexpr char kHasVerticalGridKey[] = "HasVerticalGrid";
constexpr char kHorizontalPhaseKey[] = "HorizontalPhase";
constexpr char kHorizontalIntervalKey[] = "HorizontalInterval";
constexpr char kVerticalPhaseKey[] = "VerticalPhase";
constexpr char kVerticalIntervalKey[] = "VerticalInterval";
constexpr int kGridStoredDigits = 12;
// A new grid's lines lie this many half handles apart.
constexpr double kGridCreationIntervalHalfHandles = 6;
// Phases below this show as hollow knobs; intervals at most this ignore phase drags.
constexpr double kGridPhaseShown = 0.009;
// Phase drags divide by the interval, so a tiny one would turn a small movement into a huge phase.
constexpr double kGridPhaseDragMinInterval = 0.02;
// Above this a phase counts as in use when a resize checks whether the lines still fit.
constexpr double kGridPhaseSmall = 0.002;

// The lines of one family: a step of at least 0.2 and at most kGridRectMaxLines lines, the first
// at the phase's offset from the near edge.
double gridStep(double interval, double extent)
{
    // The lower bound keeps the step above zero, so a zero interval can still be divided by; the
    // sign of a stored interval is dropped.
    double step = std::max(kGridRectMinStep, std::fabs(interval));
    const double count = std::floor(extent / step);
    // Too many lines stretch the step to fit the extent. Only the drawn spacing changes, the
    // interval itself stays as it was.
    if (count > kGridRectMaxLines)
        step = extent / kGridRectMaxLines;
    return step;
}

// How many lines lie from the first, a step apart, before the far edge: a count computed, never
// stepped to, so that an edge so far out that adding a step leaves a line where it was still
// ends. None when a number is not finite (a hostile file's bounds, an overflowing phase).
Index familyLineCount(double first, double edge, double step)
{
    // From 0 to 100 by 30 this is ceil(3.33) = 4 lines, at 0, 30, 60 and 90. From 0 to 90 it is 3:
    // a line that would fall exactly on the far edge is not made.
    const double lines = std::ceil((edge - first) / step);
    // Written as !(lines > 0) so that a first line at or beyond the far edge ends here too.
    if (!std::isfinite(first) || !std::isfinite(lines) || !(lines > 0))
        return 0;
    // The limit is applied while the count is still a double, because converting one too large for
    // Index is undefined. The one extra leaves room for rounding in the stretched step.
    return static_cast<Index>(std::min(lines, kGridRectMaxLines + 1));
}

// The lines of the family along an extent of the stored bounds, as bezCreateVGridWithRect and
// bezCreateHGridWithRect build them.
Index storedFamilyLines(bool shown, double low, double high, double phase, double interval)
{
    const double extent = high - low;
    if (!shown || !std::isfinite(extent) || !(extent > 0))
        return 0;
    // Horizontal lines are really laid from the high edge down, but the count depends only on the
    // offset and the extent, so counting up from the low edge serves both families.
    return familyLineCount(low + std::fabs(phase * interval), high, gridStep(interval, extent));
}

// Two elements (a move and a line) for every line both families make from what is stored.
std::uint64_t storedGridElements(const PlistDictionary &propertyList)
{
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kGraphicBoundsKey));
    // Without stored bounds there is no extent to rule, so nothing is counted.
    if (!stored.isString())
        return 0;
    const Rect r = rectFromString(stored.toString());
    // A value that is missing or not finite is replaced by the fallback, so the count stays
    // computable.
    const auto number = [&](const char *key, double fallback) {
        return finiteStoredNumber(propertyList, key).value_or(fallback);
    };
    // A missing switch counts as shown, so the family is included in the count.
    const auto shown = [&](const char *key) { return gridStoredSwitch(propertyList, key).value_or(true); };
    // Vertical lines are spread over x and horizontal ones over y, which is why the vertical keys
    // go with the width.
    const Index lines = storedFamilyLines(shown(kHasVerticalGridKey), r.minX(), r.maxX(), number(kVerticalPhaseKey, 0),
                                          number(kVerticalIntervalKey, kGridRectDefaultInterval))
                        + storedFamilyLines(shown(kHasHorizontalGridKey), r.minY(), r.maxY(),
                                            number(kHorizontalPhaseKey, 0),
                                            number(kHorizontalIntervalKey, kGridRectDefaultInterval));
    // Ten vertical and five horizontal lines count as 30 elements.
    return 2 * static_cast<std::uint64_t>(lines);
}

} // namespace

CLVGridRect::CLVGridRect()
{
    makeGridStyle(true);
}

CLVGridRect::CLVGridRect(const CLVGraphic &source) : CLVGridShape(source)
{
    makeGridStyle(false);
}

const CLVGraphicClass &CLVGridRect::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVGridRectClassName,
        .superclass = &CLVRectangle::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVGridRect>,
        .menuNameKey = "Grid",
        .makeDefault = makeDefaultGrid<CLVGridRect>,
        .createsByDragging = true,
        // Its lines come from its bounds and intervals: a drawing cannot ask for more than the
        // read allows.
        .storedPathElements = storedGridElements,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVGridRect::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVGridRect::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGridShape::copyWithZone();
    // The grid's own values are set only if the copy really is a grid; otherwise it is returned as
    // the base class made it.
    if (auto *grid = graphicOfKind<CLVGridRect>(copy.get())) {
        grid->hasHorizontal_ = hasHorizontal_;
        grid->hPhase_ = hPhase_;
        grid->hInterval_ = hInterval_;
        grid->hasVertical_ = hasVertical_;
        grid->vPhase_ = vPhase_;
        grid->vInterval_ = vInterval_;
        grid->makeGridStyle(false);
        // Comes after the six values, since the lines are built from them.
        grid->bezCreateWithRect(grid->hiddenBounds());
    }
    return copy;
}

// --- the lines --------------------------------------------------------------------------------------

void CLVGridRect::bezCreateVGridWithRect(const Rect &r)
{
    // Emptied before the test, so that a family switched off or an empty rectangle leaves no old
    // lines behind.
    vGridPath_.removeAllPoints();
    if (!hasVertical_ || !std::isfinite(r.width()) || !(r.width() > 0))
        return;
    const double step = gridStep(vInterval_, r.width());
    // With x from 10 to 110, interval 20 and phase 0.5 the first line is at 20, followed by 40,
    // 60, 80 and 100. At phase 0 the first line lies on the edge itself.
    const double first = r.minX() + std::fabs(vPhase_ * vInterval_);
    const Index lines = familyLineCount(first, r.maxX(), step);
    for (Index i = 0; i < lines; ++i) {
        // Each position is computed from the first line rather than added up, so rounding errors
        // do not accumulate.
        const double x = first + static_cast<double>(i) * step;
        vGridPath_.moveTo({x, r.maxY()});
        vGridPath_.lineTo({x, r.minY()});
    }
}

void CLVGridRect::bezCreateHGridWithRect(const Rect &r)
{
    hGridPath_.removeAllPoints();
    if (!hasHorizontal_ || !std::isfinite(r.height()) || !(r.height() > 0))
        return;
    const double step = gridStep(hInterval_, r.height());
    const double first = r.maxY() - std::fabs(hPhase_ * hInterval_);
    // The lines descend, while familyLineCount expects to count upwards, so both ends are negated.
    // From 100 down to 0 by 30 it sees -100 to 0 and answers 4: 100, 70, 40 and 10.
    const Index lines = familyLineCount(-first, -r.minY(), step);
    for (Index i = 0; i < lines; ++i) {
        const double y = first - static_cast<double>(i) * step;
        hGridPath_.moveTo({r.minX(), y});
        hGridPath_.lineTo({r.maxX(), y});
    }
}

void CLVGridRect::bezCreateWithRect(const Rect &rect)
{
    bezCreateVGridWithRect(rect);
    bezCreateHGridWithRect(rect);
    CLVRectangle::bezCreateWithRect(rect);
}

void CLVGridRect::didChange()
{
    // The base class handles the change first, then the lines are rebuilt on the bounds that
    // result.
    CLVRectangle::didChange();
    bezCreateVGridWithRect(hiddenBounds());
    bezCreateHGridWithRect(hiddenBounds());
}

// Answers nothing only when both families are off; a family that is on but has no lines still
// gives its empty path. With both on, the horizontal lines come first.
std::optional<BezierPath> CLVGridRect::svgGridDrawPath() const
{
    if (hasHorizontal_ && hasVertical_) {
        BezierPath both = hGridPath_;
        both.appendPath(vGridPath_);
        return both;
    }
    if (hasHorizontal_)
        return hGridPath_;
    if (hasVertical_)
        return vGridPath_;
    return std::nullopt;
}

// --- drawing -----------------------------------------------------------------------------------------

bool CLVGridRect::graphicHitPoint(Point point, double tolerance)
{
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    if (graphicIsOpaque() || graphicContainsText())
        return true;
    // When lines lie closer than twice the tolerance, a point between two of them is within
    // tolerance of one, so no distance needs working out.
    if ((hasHorizontal_ && hInterval_ < 2 * tolerance) || (hasVertical_ && vInterval_ < 2 * tolerance))
        return true;
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // The tolerance is counted from the edge of the stroke, not its centre, hence half the line
    // width.
    const double reach = tolerance + (style ? style->lineWidth() / 2 : 0);
    const Rect r = hiddenBounds();
    const auto nearLine = [reach](double d, double interval) {
        // Guards the division below against a zero or negative interval.
        if (!(interval > 0))
            return false;
        // f is the distance to the nearest line as a share of the interval. For d = 57 and
        // interval 20, 2.85 leaves 0.85, which folds to 0.15: 3 units from the line at 60, a hit
        // if reach is more than 3.
        double f = d / interval - std::floor(d / interval);
        if (f > 0.5)
            f = 1 - f;
        return reach > interval * f;
    };
    if (hasHorizontal_ && nearLine(std::fabs(point.y - (r.maxY() - hPhase_ * hInterval_)), hInterval_))
        return true;
    return hasVertical_ && nearLine(std::fabs(point.x - (r.minX() + vPhase_ * vInterval_)), vInterval_);
}

// --- knobs --------------------------------------------------------------------------------------------

std::optional<CLVGridRect::GridKnob> CLVGridRect::gridKnobOf(Index knob) const
{
    // A number that is not one of the grid's five answers nothing, and the callers then hand the
    // knob to the rectangle.
    if (knob == hIntervalKnob())
        return GridKnob::HInterval;
    if (knob == vIntervalKnob())
        return GridKnob::VInterval;
    if (knob == hPhaseKnob())
        return GridKnob::HPhase;
    if (knob == vPhaseKnob())
        return GridKnob::VPhase;
    if (knob == combinedIntervalKnob())
        return GridKnob::Combined;
    return std::nullopt;
}

void CLVGridRect::buildKnobRects()
{
    // An interval knob sits on the second line of its family, (1 + phase) intervals from the
    // starting edge: with maxY 100, interval 20 and phase 0.5 that is y = 70. It is clamped to the
    // bounds, and with its family off it waits at a corner on the far edge.
    const Rect r = hiddenBounds();
    const double h = gridHalfHandleWidth();
    const auto box = [h](Point anchor, double angle) { return gridKnobPath(anchor, angle, h).bounds(); };
    const Point hInterval = hasHorizontal_ ? Point{r.minX(), std::clamp(r.maxY() - (1 + hPhase_) * hInterval_, r.minY(), r.maxY())}
                                           : Point{r.minX(), r.minY()};
    const Point vInterval = hasVertical_ ? Point{std::clamp(r.minX() + (1 + vPhase_) * vInterval_, r.minX(), r.maxX()), r.maxY()}
                                         : Point{r.maxX(), r.maxY()};
    knobRect(GridKnob::HInterval) = box(hInterval, 0);
    knobRect(GridKnob::VInterval) = box(vInterval, 3 * kPi / 2);
    // The phase knobs stand level with the first line, half a handle outside the rectangle.
    knobRect(GridKnob::HPhase) = box({r.minX() - h, r.maxY() - hPhase_ * hInterval_}, kPi);
    knobRect(GridKnob::VPhase) = box({r.minX() + vPhase_ * vInterval_, r.maxY() + h}, kPi / 2);
    // The combined knob sits where the two second lines cross, so it needs both families. The zero
    // rectangle means "no knob", and the loops over the knobs skip it.
    knobRect(GridKnob::Combined) =
        hasHorizontal_ && hasVertical_
            ? handleRectAtPoint({r.minX() + (1 + vPhase_) * vInterval_, r.maxY() - (1 + hPhase_) * hInterval_})
            : kZeroRect;
}

Rect CLVGridRect::generateSelectedBounds()
{
    Rect bounds = CLVRectangle::generateSelectedBounds();
    buildKnobRects();
    // The phase knobs stick out of the rectangle, so the selected bounds have to take them in.
    for (const Rect &knob : knobRects_) {
        if (knob.width() > 0 || knob.height() > 0)
            bounds = rectUnion(bounds, knob);
    }
    const double grow = gridHalfHandleWidth() / 8;
    return rectInset(bounds, -grow, -grow);
}

Index CLVGridRect::knobUnderPoint(Point point)
{
    buildKnobRects();
    // The grid's knobs are tried before the rectangle's own, so they win where they overlap; among
    // themselves the earlier one in this list wins.
    for (GridKnob knob : {GridKnob::HInterval, GridKnob::VInterval, GridKnob::HPhase, GridKnob::VPhase, GridKnob::Combined}) {
        const Rect &rect = knobRect(knob);
        // Grid knobs are numbered after the rectangle's, in the order of the enum. gridKnobOf has
        // to turn the same numbers back, so the two must change together.
        if ((rect.width() > 0 || rect.height() > 0) && rectContainsPoint(rect, point))
            return CLVRectangle::nKnobs() + 1 + static_cast<Index>(knob);
    }
    return CLVRectangle::knobUnderPoint(point);
}

Point CLVGridRect::pointForKnob(Index knob)
{
    if (const std::optional<GridKnob> grid = gridKnobOf(knob)) {
        // Rebuilt first so that the centre reflects the present bounds, intervals and phases.
        buildKnobRects();
        const Rect &rect = knobRect(*grid);
        return {rect.midX(), rect.midY()};
    }
    return CLVRectangle::pointForKnob(knob);
}

void CLVGridRect::resizeHInterval(Point &vector)
{
    const Rect r = hiddenBounds();
    const double h = gridHalfHandleWidth();
    // Where the second line, which carries the knob, stands before the drag.
    const double before = r.maxY() - hPhase_ * hInterval_ - hInterval_;
    // The knob is (1 + phase) intervals away from maxY, so the movement is shared out by that
    // factor. With interval 20, phase 0.5 and y moving by -15, the interval becomes 30 and the
    // second line goes from 30 to 45 below maxY.
    double interval = hInterval_ - vector.y / (hPhase_ + 1);
    // The largest interval that keeps the second line half a handle short of the far edge, with
    // the phase offset taken from the old interval.
    const double limit = (r.height() - h) - hPhase_ * hInterval_;
    if (interval > limit) {
        interval = limit;
        // Dragging past the limit switches the family off, but only while the other is on, so that
        // a grid drag does not remove the last lines.
        if (hasVertical_)
            hasHorizontal_ = false;
    } else {
        // Pulling the knob back inside the limit switches the family on again, with half a handle
        // as the smallest interval.
        hasHorizontal_ = true;
        interval = std::max(interval, h);
    }
    hInterval_ = interval;
    // The caller gets the distance the second line really moved, which is less than asked for once
    // the interval was limited.
    vector = {0, (r.maxY() - hPhase_ * hInterval_ - hInterval_) - before};
    bezCreateHGridWithRect(r);
}

void CLVGridRect::resizeVInterval(Point &vector)
{
    // The counterpart of resizeHInterval along x. Here the movement is added, because vertical
    // lines run from minX towards larger x.
    const Rect r = hiddenBounds();
    const double h = gridHalfHandleWidth();
    const double before = r.minX() + vPhase_ * vInterval_ + vInterval_;
    double interval = vInterval_ + vector.x / (vPhase_ + 1);
    const double limit = (r.width() - h) - vPhase_ * vInterval_;
    if (interval > limit) {
        interval = limit;
        if (hasHorizontal_)
            hasVertical_ = false;
    } else {
        hasVertical_ = true;
        interval = std::max(interval, h);
    }
    vInterval_ = interval;
    vector = {(r.minX() + vPhase_ * vInterval_ + vInterval_) - before, 0};
    bezCreateVGridWithRect(r);
}

void CLVGridRect::resizeHPhase(Point &vector)
{
    if (hInterval_ <= kGridPhaseDragMinInterval) {
        vector = {0, 0};
        return;
    }
    const double height = hiddenBounds().height();
    // The first line's offset is moved and turned back into a fraction. With interval 20, phase
    // 0.25 and y moving by -5, the result is (5 + 5) / 20 = 0.5.
    double phase = std::clamp((hInterval_ * hPhase_ - vector.y) / hInterval_, 0.0, 1.0);
    // Keeps the second line, and with it the interval knob, inside the height: with height 30 and
    // interval 20 the phase stops at 0.5.
    if (hInterval_ * phase + hInterval_ > height)
        phase = (height - hInterval_) / hInterval_;
    // Uses the old phase, so it has to come before the assignment.
    vector = {0, -hInterval_ * (phase - hPhase_)};
    hPhase_ = phase;
    bezCreateHGridWithRect(hiddenBounds());
}

void CLVGridRect::resizeVPhase(Point &vector)
{
    if (vInterval_ <= kGridPhaseDragMinInterval) {
        vector = {0, 0};
        return;
    }
    // Same steps as resizeHPhase, with the movement along x added instead of subtracted.
    const double width = hiddenBounds().width();
    double phase = std::clamp((vInterval_ * vPhase_ + vector.x) / vInterval_, 0.0, 1.0);
    if (vInterval_ * phase + vInterval_ > width)
        phase = (width - vInterval_) / vInterval_;
    vector = {vInterval_ * (phase - vPhase_), 0};
    vPhase_ = phase;
    bezCreateVGridWithRect(hiddenBounds());
}

Index CLVGridRect::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (const std::optional<GridKnob> grid = gridKnobOf(knob)) {
        switch (*grid) {
        case GridKnob::HInterval:
            resizeHInterval(vector);
            break;
        case GridKnob::VInterval:
            resizeVInterval(vector);
            break;
        case GridKnob::HPhase:
            resizeHPhase(vector);
            break;
        case GridKnob::VPhase:
            resizeVPhase(vector);
            break;
        case GridKnob::Combined: {
            // Each resize overwrites its vector and zeroes the other axis, so each works on a copy
            // and the two real movements are joined afterwards.
            Point horizontal = vector;
            Point vertical = vector;
            resizeHInterval(horizontal);
            resizeVInterval(vertical);
            vector = {vertical.x, horizontal.y};
            break;
        }
        }
        // The knobs have moved with the new interval or phase, and the selected bounds include
        // them.
        invalidateBounds();
        return knob;
    }
    // Taken before the base class resizes, to tell below whether the rectangle shrank.
    const Rect before = hiddenBounds();
    const Index held = CLVRectangle::resizeByMovingKnob(knob, vector, modifierFlags);
    const Rect r = hiddenBounds();
    const double w = r.width();
    const double ht = r.height();
    const double h = gridHalfHandleWidth();
    // Shrinking must not leave the second line outside. With width 50, half handle 4, phase 0.5
    // and interval 40, 60 + 4 exceeds 50, so the interval becomes 46 / 1.5 = 30.67. Without a
    // phase the family is switched off instead, unless it is the only one.
    if (hasVertical_ && w < before.width()) {
        if (vPhase_ > kGridPhaseSmall) {
            if ((1 + vPhase_) * vInterval_ + h > w)
                vInterval_ = (w - h) / (vPhase_ + 1);
        } else if (vInterval_ + h > w) {
            if (hasHorizontal_)
                hasVertical_ = false;
            else
                vInterval_ = w - h;
        }
    }
    // A family that is off keeps the full width as its interval. With no phase that is where its
    // waiting knob stands, so a later drag starts from the right place.
    if (!hasVertical_)
        vInterval_ = w;
    // Not an exact mirror of the width: a phase in use is checked on a growing resize too, and
    // only the case without a phase asks whether the height shrank.
    if (hasHorizontal_) {
        if (hPhase_ > kGridPhaseSmall) {
            if ((1 + hPhase_) * hInterval_ + h > ht)
                hInterval_ = (ht - h) / (hPhase_ + 1);
        } else if (ht < before.height() && hInterval_ + h > ht) {
            if (hasVertical_)
                hasHorizontal_ = false;
            else
                hInterval_ = ht - h;
        }
    }
    if (!hasHorizontal_)
        hInterval_ = ht;
    // The intervals and switches may have changed after the base class resized, so the lines are
    // built once more at the end.
    bezCreateVGridWithRect(r);
    bezCreateHGridWithRect(r);
    return held;
}

void CLVGridRect::drawHandlesInView(GraphicViewHost *view)
{
    CLVRectangle::drawHandlesInView(view);
    GraphicsContext *context = GraphicsContext::current();
    if (!context || matchedGroupNested())
        return;
    buildKnobRects();
    const DocumentControllerHost *controller = graphicController();
    const bool main = controller ? controller->windowIsMain() : true;
    const GraphicsColor intervalColor = documentServices().theme.color(kThemeGraphicHandleHighlightColor, main);
    const GraphicsColor phaseColor = documentServices().theme.color(kThemeSecondControlHandleColor, main);
    const Rect r = hiddenBounds();
    const double h = gridHalfHandleWidth();
    const UserInterfaceStatics &statics = gridHandleStatics();
    const double guideWidth = (statics.outlineHandles ? 0.4 : 0.25) * h;
    const auto knob = [&](Point anchor, double angle, const GridKnobLook &look) {
        drawGridKnobPath(*context, gridKnobPath(anchor, angle, h), look, h, 0.4 * h, statics);
    };
    // These anchors repeat those in buildKnobRects; if one changes without the other, the knobs
    // are drawn away from where they can be grabbed.
    knob(hasHorizontal_ ? Point{r.minX(), std::clamp(r.maxY() - (1 + hPhase_) * hInterval_, r.minY(), r.maxY())}
                        : Point{r.minX(), r.minY()},
         0, {intervalColor, hasHorizontal_});
    knob(hasVertical_ ? Point{std::clamp(r.minX() + (1 + vPhase_) * vInterval_, r.minX(), r.maxX()), r.maxY()}
                      : Point{r.maxX(), r.maxY()},
         3 * kPi / 2, {intervalColor, hasVertical_});
    // A phase knob in use is solid and shows its guides; at no phase it is hollow (the
    // horizontal one stroked before its fill).
    const bool hShown = hPhase_ > kGridPhaseShown;
    const bool vShown = vPhase_ > kGridPhaseShown;
    knob({r.minX() - h, r.maxY() - hPhase_ * hInterval_}, kPi, {phaseColor, hShown, true});
    if (hShown) {
        // With both phases in use, each family also gets a guide along its edge from the corner at
        // minX and maxY to half a handle past its second line.
        if (vShown)
            strokeGridGuide(*context, {r.minX(), r.maxY()}, {r.minX(), r.maxY() - ((1 + hPhase_) * hInterval_ + h)},
                            phaseColor, guideWidth);
        // This tick marks where the first line would lie at phase 1, the far end of the phase
        // knob's travel.
        strokeGridGuide(*context, {r.minX(), r.maxY() - hInterval_}, {r.minX() - 2 * h, r.maxY() - hInterval_}, phaseColor,
                        guideWidth);
    }
    knob({r.minX() + vPhase_ * vInterval_, r.maxY() + h}, kPi / 2, {phaseColor, vShown, false});
    if (vShown) {
        if (hShown)
            strokeGridGuide(*context, {r.minX(), r.maxY()}, {r.minX() + (1 + vPhase_) * vInterval_ + h, r.maxY()},
                            phaseColor, guideWidth);
        strokeGridGuide(*context, {r.minX() + vInterval_, r.maxY()}, {r.minX() + vInterval_, r.maxY() + 2 * h}, phaseColor,
                        guideWidth);
    }
    if (hasHorizontal_ && hasVertical_)
        drawHandleAtPoint({r.minX() + (1 + vPhase_) * vInterval_, r.maxY() - (1 + hPhase_) * hInterval_}, view, intervalColor);
    // The corner mark that tells a grid from a plain rectangle.
    BezierPath mark;
    // Runs outside the rectangle, from a third of the way along the minY side, round the corner at
    // maxX, to two thirds of the height.
    mark.moveTo({r.minX() + r.width() * 0.33333, r.minY() - 0.75 * h});
    mark.lineTo({r.maxX() + 0.75 * h, r.minY() - 0.75 * h});
    mark.lineTo({r.maxX() + 0.75 * h, r.minY() + r.height() * 0.66666});
    mark.setLineWidth(0.25 * h);
    context->setStrokeColor(intervalColor);
    context->strokePath(mark);
}

void CLVGridRect::moveBoundsWithVector(double dx, double dy)
{
    CLVRectangle::moveBoundsWithVector(dx, dy);
    const AffineTransform move = AffineTransform::translation(dx, dy);
    // A move changes neither the number of lines nor their spacing, so the paths are shifted
    // rather than rebuilt.
    hGridPath_.transform(move);
    vGridPath_.transform(move);
    for (Rect &rect : knobRects_) {
        // A zero rectangle stands for a knob that is not there and must stay zero.
        if (rect.width() > 0 || rect.height() > 0)
            rect = rectOffset(rect, dx, dy);
    }
}

void CLVGridRect::transformGraphic(const CLVAffineTrans &transform)
{
    const Rect r = hiddenBounds();
    const Point origin = transform.transformPoint(r.origin);
    const Size size = transform.transformSize(r.size);
    // The intervals are transformed like a size. The phases need no change because they are
    // fractions: if 10 becomes 20 at phase 0.5, the offset goes from 5 to 10 by itself.
    const Size intervals = transform.transformSize({vInterval_, hInterval_});
    vInterval_ = intervals.width;
    hInterval_ = intervals.height;
    const Rect moved = soundDefiningRect({origin, size});
    invalidateBounds();
    setHiddenBounds(moved);
    // Marked valid only after the invalidation and the new bounds, so that the rectangle just set
    // counts as current.
    setHiddenBoundsValid(true);
    bezCreateWithRect(moved);
}

CLVGraphic::DragCreation CLVGridRect::beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press,
                                            const Rect &visibleRect, const std::function<Point(Point)> &snap)
{
    // With a half handle of 4 the lines start out 24 apart. All six values are set before the base
    // class begins the drag, so it starts with them in place.
    const double interval = kGridCreationIntervalHalfHandles * gridHalfHandleWidth();
    hInterval_ = interval;
    vInterval_ = interval;
    hPhase_ = 0;
    vPhase_ = 0;
    hasHorizontal_ = true;
    hasVertical_ = true;
    return CLVRectangle::beginDragCreation(document, view, press, visibleRect, snap);
}

// --- storing and SVG -----------------------------------------------------------------------------

PlistDictionary CLVGridRect::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary dictionary = CLVRectangle::propertyListWith(writing);
    const auto yesNo = [](bool flag) { return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")); };
    // Numbers are stored as text, and the phases as fractions of the interval, not as distances.
    const auto number = [](double value) { return PlistValue::string(compactNumberString(kGridStoredDigits, value)); };
    dictionary.insert(QString::fromLatin1(kHasHorizontalGridKey), yesNo(hasHorizontal_));
    dictionary.insert(QString::fromLatin1(kHasVerticalGridKey), yesNo(hasVertical_));
    dictionary.insert(QString::fromLatin1(kHorizontalPhaseKey), number(hPhase_));
    dictionary.insert(QString::fromLatin1(kHorizontalIntervalKey), number(hInterval_));
    dictionary.insert(QString::fromLatin1(kVerticalPhaseKey), number(vPhase_));
    dictionary.insert(QString::fromLatin1(kVerticalIntervalKey), number(vInterval_));
    return dictionary;
}

void CLVGridRect::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The base class reads its part first. After that a key that is missing or cannot be read
    // leaves the present value alone.
    CLVRectangle::loadPropertyListRepresentation(propertyList);
    if (const std::optional<bool> flag = gridStoredSwitch(propertyList, kHasHorizontalGridKey))
        hasHorizontal_ = *flag;
    if (const std::optional<bool> flag = gridStoredSwitch(propertyList, kHasVerticalGridKey))
        hasVertical_ = *flag;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kHorizontalPhaseKey))
        hPhase_ = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kHorizontalIntervalKey))
        hInterval_ = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kVerticalPhaseKey))
        vPhase_ = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kVerticalIntervalKey))
        vInterval_ = *value;
    makeGridStyle(false);
    // The lines are not stored, so they are built here, once the bounds and all six values have
    // been read.
    bezCreateVGridWithRect(hiddenBounds());
    bezCreateHGridWithRect(hiddenBounds());
}

} // namespace velloran
