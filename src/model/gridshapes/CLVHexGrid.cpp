/*
 * Draws and edits a honeycomb made of three families of dashed parallel lines, 120 degrees apart
 * and cut to the graphic's rectangle. Radius, angle, phase and extension define it, measured from
 * the lower left corner, as y grows down the canvas. latticeRadius first limits how dense it may
 * get, then buildLattice has appendFamily fill lattice_ with pairs of one move and one line, which
 * hit testing and SVG output read back. The lattice is a cache: whatever changes the four numbers
 * or the bounds must rebuild it, or shift it for a plain move. The knobs are placed from the same
 * numbers, and dragging one writes a number and rebuilds.
 */
#include "model/gridshapes/CLVHexGrid.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/StoredNumber.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The four names are both written and read here, so renaming one makes grids already stored fall
// back to the value they hold before loading.
constexpr char kAngleHexGridKey[] = "AngleHexGrid";
constexpr char kRadiusHexGridKey[] = "RadiusHexGrid";
constexpr char kPhaseHexGridKey[] = "PhaseHexGrid";
constexpr char kExtendHexGridKey[] = "ExtendHexGrid";
constexpr int kHexStoredDigits = 12;
// With the half handle width of 4 used without a window, a grid begun by dragging gets radius 6 *
// 4 = 24.
constexpr double kHexCreationRadiusHalfHandles = 6;
// Phase and extension drags divide by the radius, so at or below this radius they leave the grid
// alone.
constexpr double kHexMinKnobRadius = 0.02;
// A phase, or an extension of either sign, up to this size counts as zero for the knobs: they are
// drawn hollow and without guides.
constexpr double kHexShown = 0.009;
// A dash is radius * (1 + extension) long, so -0.9 leaves a tenth of the radius; at -1 the lines
// would vanish. At 2 the gap, radius * (2 - extension), is zero and the dashes meet. These limits
// bind the knob only, not a loaded value.
constexpr double kHexMinExtend = -0.9;
constexpr double kHexMaxExtend = 2;
constexpr double kHexAxisTolerance = 1e-4;
// Clipping can leave a piece that merely touches the rectangle at a point; pieces no longer than
// this are not added.
constexpr double kHexPieceMinLength = 6e-6;
// The angle stays between straight up the canvas and a full turn, or just above 0.
constexpr double kHexAngleUp = 3 * kPi / 2;
constexpr double kHexAngleNearZero = 0.1;

// With y growing downwards, an angle of 3π/2 leads up: 10 units from (0, 100) ends at (0, 90), and
// π/2 leads down.
Point along(Point p, double length, double angle)
{
    return {p.x + length * std::cos(angle), p.y + length * std::sin(angle)};
}

double dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y;
}

// The part of the segment from a to b inside the rectangle (Liang–Barsky); none outside.
std::optional<std::pair<Point, Point>> clipToRect(Point a, Point b, const Rect &r)
{
    // t0 and t1 bound the visible part as fractions of the way from a to b; each side of the
    // rectangle can only narrow them.
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.minX(), r.maxX() - a.x, a.y - r.minY(), r.maxY() - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this side never crosses it: it is either wholly outside or not
        // limited by the side, and dividing by p would fail.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        // A negative p means the segment is entering across this side, so t raises the start; a
        // positive p means it is leaving, so t lowers the end. From x = -10 to x = 30 with the
        // left side at 0, t is -10 / -40 = 0.25 and the first quarter is cut off.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::pair{Point{a.x + t0 * dx, a.y + t0 * dy}, Point{a.x + t1 * dx, a.y + t1 * dy}};
}

// The numbers a lattice is built from.
struct LatticeNumbers {
    // These values stand in for the numbers a stored grid lacks when its pieces are counted. The
    // angle is in radians, and phase is a fraction of the dash period.
    double radius = 20;
    double angle = 0;
    double phase = 0;
    double extend = 0;
};

// At most how many pieces the lattice of this drawn radius has in the rectangle, counted from
// the numbers alone: each family's rows sweep the rectangle's area a row spacing apart, every
// row cut to at most a dash a period plus one at each end; rows whose dashes overlap (an
// extension past 2) are one piece each. Infinite where a number is not finite.
double latticePieceBound(const Rect &rect, double r, double extend)
{
    const double diagonal = std::hypot(rect.width(), rect.height());
    const double area = rect.width() * rect.height();
    const double rows = kHexGridRowSpacing * r;
    const double period = 3 * r;
    const double off = r * (2 - extend);
    const double rowCount = diagonal / rows + 2;
    // Despite its name this counts the pieces of one family, hence the factor of 3 that follows.
    // The area over the row spacing approximates the total length of the rows, the diagonal allows
    // for the edges, and each row may add up to three more pieces at its ends.
    const double perRow = off < 0 ? rowCount : (area / rows + diagonal) / period + 3 * rowCount;
    const double pieces = 3 * perRow;
    return std::isfinite(pieces) && pieces >= 0 ? pieces : INFINITY;
}

// The radius the lattice is built with: the stored one, raised until no family has more than
// kHexGridMaxLines lines across the rectangle's extent (at most its diagonal) and the lattice no
// more than kHexGridMaxPieces pieces; none where nothing can be drawn or counted.
std::optional<double> latticeRadius(const Rect &rect, const LatticeNumbers &numbers)
{
    // Writing the test as !(radius > 0) turns away zero and negative radii alike, so no later
    // division by the radius can fail.
    if (!std::isfinite(numbers.radius) || !(numbers.radius > 0) || !std::isfinite(numbers.angle)
        || !std::isfinite(numbers.phase) || !std::isfinite(numbers.extend))
        return std::nullopt;
    const double diagonal = std::hypot(rect.width(), rect.height());
    const double area = rect.width() * rect.height();
    if (!std::isfinite(diagonal) || !std::isfinite(area) || !std::isfinite(rect.minX()) || !std::isfinite(rect.maxY()))
        return std::nullopt;
    // Rows lie kHexGridRowSpacing * r apart, so this smallest radius fits at most kHexGridMaxLines
    // spacings into the diagonal, the widest extent any direction can have.
    double r = std::max(numbers.radius, diagonal / (kHexGridMaxLines * kHexGridRowSpacing));
    // The area term of the bound falls as 1/r², the others as 1/r: grow r until it holds.
    for (int i = 0; i < 64 && latticePieceBound(rect, r, numbers.extend) > kHexGridMaxPieces; ++i)
        r *= 1.25;
    // The loop stops after 64 steps, a growth of about 1.6 million times, so the bound is tested
    // again; an infinite bound fails here too.
    if (!(latticePieceBound(rect, r, numbers.extend) <= kHexGridMaxPieces))
        return std::nullopt;
    return r;
}

// Two elements (a move and a line) for each piece a stored grid may build.
std::uint64_t storedLatticeElements(const PlistDictionary &propertyList)
{
    // Runs on the stored dictionary before any grid exists, so it repeats the reading of bounds
    // and numbers. Bounds that are not a string count as no elements.
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kGraphicBoundsKey));
    if (!stored.isString())
        return 0;
    const Rect rect = rectFromString(stored.toString());
    LatticeNumbers numbers;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kAngleHexGridKey))
        numbers.angle = radiansFromDegrees(*value);
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kRadiusHexGridKey))
        numbers.radius = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kPhaseHexGridKey))
        numbers.phase = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kExtendHexGridKey))
        numbers.extend = *value;
    // Uses the same radius rule as buildLattice, so the estimate covers what would really be built
    // and stays within kHexGridMaxPieces, which also keeps the cast in range.
    const std::optional<double> r = latticeRadius(rect, numbers);
    return r ? 2 * static_cast<std::uint64_t>(std::ceil(latticePieceBound(rect, *r, numbers.extend))) : 0;
}

} // namespace

// Only the style is set up here; the lines appear once bezCreateWithRect is called, as
// makeDefaultGrid does.
CLVHexGrid::CLVHexGrid()
{
    makeGridStyle(false);
}

// Takes over what the base class takes from any graphic; radius, angle, phase and extension start
// at their defaults, even if the source is itself a hex grid.
CLVHexGrid::CLVHexGrid(const CLVGraphic &source) : CLVGridShape(source)
{
    makeGridStyle(false);
}

const CLVGraphicClass &CLVHexGrid::staticGraphicClass()
{
    // A single static object, so its address can identify the kind. Its superclass is the
    // rectangle's class, although the C++ parent is CLVGridShape.
    static const CLVGraphicClass graphicClass{
        .name = kCLVHexGridClassName,
        .superclass = &CLVRectangle::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVHexGrid>,
        .menuNameKey = "Hex Grid",
        .makeDefault = makeDefaultGrid<CLVHexGrid>,
        .createsByDragging = true,
        // Its pieces come from its bounds, radius and extension: a drawing cannot ask for more
        // than the read allows.
        .storedPathElements = storedLatticeElements,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVHexGrid::graphicClass() const
{
    return staticGraphicClass();
}

// The four numbers must be set before bezCreateWithRect, which builds the copy's own lattice from
// them.
std::shared_ptr<CLVGraphic> CLVHexGrid::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGridShape::copyWithZone();
    if (auto *grid = graphicOfKind<CLVHexGrid>(copy.get())) {
        grid->angle_ = angle_;
        grid->radius_ = radius_;
        grid->phase_ = phase_;
        grid->extend_ = extend_;
        grid->makeGridStyle(false);
        grid->bezCreateWithRect(grid->hiddenBounds());
    }
    return copy;
}

// --- the lattice -----------------------------------------------------------------------------------

std::optional<double> CLVHexGrid::drawnRadius()
{
    // Answers the radius the current bounds and numbers lead to, which can be larger than radius_,
    // without touching the built lattice.
    return latticeRadius(hiddenBounds(), {radius_, angle_, phase_, extend_});
}

// Adds one family of parallel rows to lattice_. Dash and gap together always make 3r, so the
// extension changes their proportion but not the repeat: with r = 20 and extension 0, dashes are
// 20 long with gaps of 40; with extension 1, 40 and 20.
void CLVHexGrid::appendFamily(Point anchor, double direction, double r, const Rect &bounds)
{
    const double rows = kHexGridRowSpacing * r;
    const double period = 3 * r;
    const double on = r * (1 + extend_);
    const double off = r * (2 - extend_);
    // An extension of -1 or less leaves no dash to draw, so the family adds nothing.
    if (!(on > 0))
        return;
    // d runs along the rows and n across them; for direction 0, n points up the canvas, so row
    // numbers grow upwards from the anchor.
    const Point d{std::cos(direction), std::sin(direction)};
    const Point n{std::cos(direction - kPi / 2), std::sin(direction - kPi / 2)};
    const std::array<Point, 4> corners = {Point{bounds.minX(), bounds.minY()}, Point{bounds.maxX(), bounds.minY()},
                                          Point{bounds.maxX(), bounds.maxY()}, Point{bounds.minX(), bounds.maxY()}};
    double low = INFINITY;
    double high = -INFINITY;
    for (const Point &c : corners) {
        // Projecting the corners on n gives the span of distances from the anchor that rows must
        // cover; it can start below zero, which makes negative row numbers normal.
        const double t = dot({c.x - anchor.x, c.y - anchor.y}, n);
        low = std::min(low, t);
        high = std::max(high, t);
    }
    // Counts, checked before they become loop bounds: the radius keeps them within the caps.
    const double firstRow = std::ceil(low / rows - 1e-9);
    const double lastRow = std::floor(high / rows + 1e-9);
    if (!std::isfinite(firstRow) || !std::isfinite(lastRow) || lastRow - firstRow > kHexGridMaxLines + 2)
        return;
    for (long j = static_cast<long>(firstRow); j <= static_cast<long>(lastRow); ++j) {
        // Each row is also shifted by 1.5r, half a period, along its direction. This stagger is
        // what lets the three families meet as hexagons instead of lining up their dashes.
        const Point base{anchor.x + j * (1.5 * r * d.x + rows * n.x), anchor.y + j * (1.5 * r * d.y + rows * n.y)};
        double from = INFINITY;
        double to = -INFINITY;
        for (const Point &c : corners) {
            // The shift moves the base along the row, so the stretch to cover is measured anew
            // from each base.
            const double s = dot({c.x - base.x, c.y - base.y}, d);
            from = std::min(from, s);
            to = std::max(to, s);
        }
        const auto add = [&](double start, double length) {
            const Point a = along(base, start, direction);
            const Point b = along(base, start + length, direction);
            // Move and line are always added together; graphicHitPoint steps through the elements
            // in twos and relies on it.
            if (const auto piece = clipToRect(a, b, bounds);
                piece && distanceBetweenPoints(piece->first, piece->second) > kHexPieceMinLength) {
                lattice_.moveTo(piece->first);
                lattice_.lineTo(piece->second);
            }
        };
        // Dashes that overlap (an extension past 2) make the row solid: one piece across.
        if (off < 0) {
            add(from, to - from);
            continue;
        }
        // Dash k covers off / 2 + k * period to that plus on. With r = 20, extension 0 and a
        // stretch from -70 to 130, k runs from -2 to 2; the outermost ones fall outside and are
        // clipped away.
        const double firstDash = std::floor((from - off / 2 - on) / period);
        const double lastDash = std::ceil((to - off / 2) / period);
        // Tested while still floating point, because converting a non-finite or huge value to long
        // is undefined.
        if (!std::isfinite(firstDash) || !std::isfinite(lastDash) || lastDash - firstDash > kHexGridMaxPieces)
            continue;
        for (long k = static_cast<long>(firstDash); k <= static_cast<long>(lastDash); ++k)
            add(off / 2 + k * period, on);
    }
}

void CLVHexGrid::buildLattice(const Rect &rect)
{
    // Emptied first, so that numbers which allow no lattice leave an empty path and a built radius
    // of 0 rather than the previous lines.
    lattice_.removeAllPoints();
    builtRadius_ = 0;
    const std::optional<double> r = latticeRadius(rect, {radius_, angle_, phase_, extend_});
    if (!r)
        return;
    // The possibly raised radius is kept apart; radius_ holds the user's number, which the knobs
    // and the stored form go on using.
    builtRadius_ = *r;
    const Point origin{rect.minX(), rect.maxY()};
    // The lattice repeats every period along the angle: only the phase's fraction moves it, which
    // keeps the anchor near the corner for any stored phase.
    const Point anchor = along(origin, (phase_ - std::floor(phase_)) * 3 * *r, angle_);
    // For an angle of 270 degrees the other two families run at 150 and 30.
    const double second = normalizeAngle(angle_ - 2 * kPi / 3);
    const double third = normalizeAngle(second - 2 * kPi / 3);
    for (const double direction : {normalizeAngle(angle_), second, third}) {
        // The horizontal and vertical families run along the axes exactly.
        double laid = direction;
        // Both 0 and 2π are listed, since an angle just short of a full turn is as horizontal as
        // one just above 0. The tolerance moves a line by only 0.1 over a length of 1000.
        for (const double axis : {0.0, kPi / 2, kPi, 3 * kPi / 2, 2 * kPi}) {
            if (std::fabs(direction - axis) < kHexAxisTolerance)
                laid = axis;
        }
        appendFamily(anchor, laid, *r, rect);
    }
}

void CLVHexGrid::bezCreateWithRect(const Rect &rect)
{
    // Built from the rectangle passed in, not from hiddenBounds(), which need not hold it yet.
    buildLattice(rect);
    CLVGridShape::bezCreateWithRect(rect);
}

// Rebuilds from the current bounds after the base class has handled the change, so the lines never
// lag behind it.
void CLVHexGrid::didChange()
{
    CLVGridShape::didChange();
    buildLattice(hiddenBounds());
}

std::optional<BezierPath> CLVHexGrid::svgGridDrawPath() const
{
    if (lattice_.isEmpty())
        return std::nullopt;
    return lattice_;
}

// --- hits ------------------------------------------------------------------------------------------

bool CLVHexGrid::graphicHitPoint(Point point, double tolerance)
{
    // Knobs count only while selected, and come first because some of them lie outside the
    // rectangle.
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    // With an opaque graphic or one holding text, the whole area responds, not just the lines.
    if (graphicIsOpaque() || graphicContainsText())
        return true;
    // Cells this small leave hardly a spot away from a line, so the whole area responds: at a
    // tolerance of 3, any radius below 12.
    if (radius_ < 4 * tolerance)
        return true;
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const double reach = tolerance + (style ? style->lineWidth() / 2 : 0);
    for (Index i = 0; i + 1 < lattice_.elementCount(); i += 2) {
        const Point a = lattice_.elementPoints(i)[0];
        const Point b = lattice_.elementPoints(i + 1)[0];
        // The distance below is to the endless line through a and b; this box, grown by the reach,
        // is what stops a hit far beyond either end.
        const Rect box = rectInset({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}},
                                   -reach, -reach);
        if (!rectContainsPoint(box, point))
            continue;
        const double length = distanceBetweenPoints(a, b);
        if (!(length > kHexPieceMinLength))
            continue;
        // Twice the triangle's area over its base: for a piece from (0, 0) to (10, 0) and the
        // point (5, 2) this gives 20 / 10 = 2.
        const double distance = std::fabs((b.x - a.x) * (a.y - point.y) - (a.x - point.x) * (b.y - a.y)) / length;
        if (distance < reach)
            return true;
    }
    // The sides of the rectangle respond only when the style draws them.
    if (style && style->drawsLine()) {
        const Rect r = hiddenBounds();
        return std::fabs(point.x - r.minX()) < reach || std::fabs(point.x - r.maxX()) < reach
               || std::fabs(point.y - r.minY()) < reach || std::fabs(point.y - r.maxY()) < reach;
    }
    return false;
}

// --- knobs -------------------------------------------------------------------------------------------

std::optional<CLVHexGrid::HexKnob> CLVHexGrid::hexKnobOf(Index knob) const
{
    // Turns a knob number into one of this grid's own knobs, or none for the rectangle's. The
    // numbers must agree with knobUnderPoint, which counts up from the rectangle's knobs in the
    // order of HexKnob.
    if (knob == radiusHexGridKnob())
        return HexKnob::Radius;
    if (knob == phaseHexGridKnob())
        return HexKnob::Phase;
    if (knob == angleHexGridKnob())
        return HexKnob::Angle;
    if (knob == extendHexGridKnob())
        return HexKnob::Extend;
    return std::nullopt;
}

// Gives the corner point and direction that gridKnobPath needs. Phase and extension sit on
// opposite sides of the pattern's direction, so they don't cover each other; for angle 0, phase
// lies below the line and extension above.
CLVHexGrid::KnobPlace CLVHexGrid::knobPlace(HexKnob knob)
{
    const Rect r = hiddenBounds();
    const double h = gridHalfHandleWidth();
    const Point o{r.minX(), r.maxY()};
    switch (knob) {
    case HexKnob::Radius:
        // Sits on the left side, one row spacing above the corner, and is held on that side when
        // the radius exceeds the height.
        return {{r.minX(), std::clamp(r.maxY() - kHexGridRowSpacing * radius_, r.minY(), r.maxY())}, kPi};
    case HexKnob::Phase:
        // A shown phase of 0.5 with radius 20 puts the knob 30 from the corner along the angle;
        // otherwise it waits just below the corner.
        if (phase_ > kHexShown)
            return {along(along(o, phase_ * 3 * radius_, angle_), h, angle_ + kPi / 2), angle_ + kPi / 2};
        return {{r.minX(), r.maxY() + h}, kPi / 2};
    case HexKnob::Angle:
        return {along(o, 2 * radius_, angle_), angle_};
    case HexKnob::Extend:
        return {along(along(o, radius_ * (1 + extend_), angle_), h, angle_ - kPi / 2), angle_ - kPi / 2};
    }
    return {o, 0};
}

// Boxes are recomputed for each query because they depend on the handle width as well as on the
// grid's numbers.
void CLVHexGrid::buildKnobRects()
{
    const double h = gridHalfHandleWidth();
    for (HexKnob knob : {HexKnob::Radius, HexKnob::Phase, HexKnob::Angle, HexKnob::Extend}) {
        const KnobPlace place = knobPlace(knob);
        knobRects_[static_cast<std::size_t>(knob)] = gridKnobPath(place.anchor, place.angle, h).bounds();
    }
}

// The knobs can stick out of the rectangle, so their boxes are joined to the selected bounds.
Rect CLVHexGrid::generateSelectedBounds()
{
    Rect bounds = CLVGridShape::generateSelectedBounds();
    buildKnobRects();
    for (const Rect &knob : knobRects_)
        bounds = rectUnion(bounds, knob);
    return bounds;
}

Index CLVHexGrid::knobUnderPoint(Point point)
{
    // The rectangle's own knobs win where they overlap; among the grid's, the first in the list
    // does.
    if (const Index knob = CLVGridShape::knobUnderPoint(point); knob != kNoKnob)
        return knob;
    buildKnobRects();
    for (HexKnob knob : {HexKnob::Radius, HexKnob::Phase, HexKnob::Angle, HexKnob::Extend}) {
        if (rectContainsPoint(knobRects_[static_cast<std::size_t>(knob)], point))
            return CLVRectangle::nKnobs() + 1 + static_cast<Index>(knob);
    }
    return kNoKnob;
}

Point CLVHexGrid::pointForKnob(Index knob)
{
    if (const std::optional<HexKnob> hex = hexKnobOf(knob)) {
        buildKnobRects();
        const Rect &rect = knobRects_[static_cast<std::size_t>(*hex)];
        // The middle of the knob's box, not the tip at its anchor.
        return {rect.midX(), rect.midY()};
    }
    return CLVGridShape::pointForKnob(knob);
}

// On return, vector holds the movement that really took place for the grid's own knobs, after
// limits and snapping; other knobs are left to the base class.
Index CLVHexGrid::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const std::optional<HexKnob> hex = hexKnobOf(knob);
    if (!hex) {
        const Rect before = hiddenBounds();
        const Index held = CLVGridShape::resizeByMovingKnob(knob, vector, modifierFlags);
        const Rect r = hiddenBounds();
        const double h = gridHalfHandleWidth();
        // Only a shrinking side reduces the radius, so that the angle knob, two radii out, still
        // fits: narrowed to 60 with h = 4, a radius of 40 becomes 28. Enlarging leaves it alone.
        if (r.width() < before.width() && 2 * radius_ + h > r.width())
            radius_ = (r.width() - h) / 2;
        if (r.height() < before.height() && 2 * radius_ + h > r.height())
            radius_ = (r.height() - h) / 2;
        buildLattice(r);
        return held;
    }
    const Rect r = hiddenBounds();
    const double h = gridHalfHandleWidth();
    const Point o{r.minX(), r.maxY()};
    // The distance from the corner to where the pointer took the knob's point; nothing counts
    // below the lower edge (or left of it for a pattern along the x axis).
    const auto reach = [&](Point q) {
        const bool alongX = std::fabs(angle_) < 0.001 || angle_ > 7 * kPi / 4;
        if ((alongX && q.x < r.minX()) || (!alongX && q.y > r.maxY()))
            return 0.0;
        return distanceBetweenPoints(q, o);
    };
    switch (*hex) {
    case HexKnob::Radius: {
        const double old = radius_;
        // Dragging up has a negative y and enlarges the radius. The lower limit of 5h is applied
        // last, so it wins in a rectangle too small for both limits.
        radius_ = std::max(5 * h, std::min({r.width() / 3, r.height() * 0.25 / kHexGridRowSpacing, radius_ - vector.y}));
        vector = {0, old - radius_};
        break;
    }
    case HexKnob::Phase: {
        if (radius_ <= kHexMinKnobRadius) {
            vector = {0, 0};
            break;
        }
        const Point before = along(o, 3 * radius_ * phase_, angle_);
        const Point q{before.x + vector.x, before.y + vector.y};
        // One full period is phase 1. With radius 20, angle 0 and phase 0.25 the point starts at
        // 15; pulled 30 to the right it reaches 45, and 45 / 60 gives 0.75.
        double t = std::clamp(reach(q) / (3 * radius_), 0.0, 1.0);
        if (radius_ * t + radius_ > r.width())
            t = (r.width() - radius_) / radius_;
        phase_ = t;
        const Point after = along(o, 3 * radius_ * phase_, angle_);
        vector = {after.x - before.x, after.y - before.y};
        break;
    }
    case HexKnob::Extend: {
        if (radius_ <= kHexMinKnobRadius) {
            vector = {0, 0};
            break;
        }
        const Point before = along(o, radius_ * (1 + extend_), angle_);
        const Point q{before.x + vector.x, before.y + vector.y};
        double distance = reach(q);
        // Snaps to the plain honeycomb, extension 0: with radius 20 and h = 4, any distance
        // between 12 and 28 counts as 20.
        if (std::fabs(distance - radius_) < 2 * h)
            distance = radius_;
        double e = std::clamp(distance / radius_ - 1, kHexMinExtend, kHexMaxExtend);
        // Keeps the dash starting at the corner no longer than the rectangle is wide: radius 20 in
        // a width of 40 allows an extension of at most 1.
        if (radius_ * e + radius_ > r.width())
            e = (r.width() - radius_) / radius_;
        extend_ = e;
        const Point after = along(o, radius_ * (1 + extend_), angle_);
        vector = {after.x - before.x, after.y - before.y};
        break;
    }
    case HexKnob::Angle: {
        const Point before = along(o, 2 * radius_, angle_);
        const Point q{before.x + vector.x, before.y + vector.y};
        if (q.y > r.maxY()) {
            angle_ = 0;
        } else {
            double a = angleOfVector(q.x - o.x, q.y - o.y);
            // Rounded before the limit below, so a rounded angle is still held to the allowed
            // range.
            if (modifierFlags & kShiftKeyModifierFlag)
                a = roundAngleToStep(a, 15);
            // Angles that lean left of straight up are set upright, so 4.0 becomes 3π/2, about
            // 4.71; those within 0.1 of zero pass unchanged.
            if (a < kHexAngleUp && std::fabs(a) > kHexAngleNearZero)
                a = kHexAngleUp;
            angle_ = a;
        }
        const Point after = along(o, 2 * radius_, angle_);
        vector = {after.x - before.x, after.y - before.y};
        break;
    }
    }
    // The numbers were changed directly, so the lines and the bounds that include the knobs both
    // have to be renewed.
    buildLattice(r);
    invalidateBounds();
    return knob;
}

void CLVHexGrid::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    // Without a drawing context, or nested in a matched group, the grid's knobs are left out, but
    // the base class is still called.
    if (context && !matchedGroupNested()) {
        const DocumentControllerHost *controller = graphicController();
        const bool main = controller ? controller->windowIsMain() : true;
        const GraphicsColor knobColor = documentServices().theme.color(kThemeGraphicHandleHighlightColor, main);
        const GraphicsColor controlColor = documentServices().theme.color(kThemeSecondControlHandleColor, main);
        const double h = gridHalfHandleWidth();
        const UserInterfaceStatics &statics = gridHandleStatics();
        const auto draw = [&](HexKnob knob, const GraphicsColor &color, bool solid) {
            const KnobPlace place = knobPlace(knob);
            drawGridKnobPath(*context, gridKnobPath(place.anchor, place.angle, h), {color, solid}, h, 0.3333 * h, statics);
        };
        const Rect r = hiddenBounds();
        const Point o{r.minX(), r.maxY()};
        // One full period, the length both guides show: the phase knob travels along its whole
        // length, and a dash fills it at extension 2.
        const double run = 3 * radius_;
        draw(HexKnob::Radius, knobColor, true);
        draw(HexKnob::Angle, knobColor, true);
        const bool phaseShown = phase_ > kHexShown;
        draw(HexKnob::Phase, controlColor, phaseShown);
        if (phaseShown) {
            // The guide runs beside the line on the knob's side, h away, and a short cross stroke
            // marks the end of the period.
            const Point side = along(o, h, angle_ + kPi / 2);
            strokeGridGuide(*context, side, along(side, run, angle_), controlColor, 0.25 * h);
            const Point end = along(o, run, angle_);
            strokeGridGuide(*context, end, along(end, 2 * h, angle_ + kPi / 2), controlColor, 0.25 * h);
        }
        const bool extendShown = std::fabs(extend_) > kHexShown;
        draw(HexKnob::Extend, controlColor, extendShown);
        if (extendShown) {
            const Point side = along(o, h, angle_ - kPi / 2);
            strokeGridGuide(*context, side, along(side, run, angle_), controlColor, 0.25 * h);
            const Point end = along(o, run, angle_);
            strokeGridGuide(*context, along(end, 2 * h, angle_ - kPi / 2), end, controlColor, 0.25 * h);
        }
    }
    // Called last, so the rectangle's handles are painted over the grid's knobs.
    CLVGridShape::drawHandlesInView(view);
}

// Moving changes neither the numbers nor the size, so the built lines and knob boxes are shifted
// instead of computed again.
void CLVHexGrid::moveBoundsWithVector(double dx, double dy)
{
    CLVGridShape::moveBoundsWithVector(dx, dy);
    lattice_.transform(AffineTransform::translation(dx, dy));
    for (Rect &rect : knobRects_)
        rect = rectOffset(rect, dx, dy);
}

void CLVHexGrid::transformGraphic(const CLVAffineTrans &transform)
{
    const Rect r = hiddenBounds();
    const Point origin = transform.transformPoint(r.origin);
    const Size size = transform.transformSize(r.size);
    // A size ignores translation, and fabs keeps the radius positive when mirrored. Under uneven
    // scaling the radius follows the width: 2 across and 3 down turns 20 into 40. It must be set
    // before the rebuild at the end.
    radius_ = std::fabs(transform.transformSize({radius_, radius_}).width);
    const Rect moved = soundDefiningRect({origin, size});
    invalidateBounds();
    // The new rectangle is stored and marked valid after invalidateBounds, so that the
    // invalidation does not undo it.
    setHiddenBounds(moved);
    setHiddenBoundsValid(true);
    bezCreateWithRect(moved);
}

CLVGraphic::DragCreation CLVHexGrid::beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press,
                                                       const Rect &visibleRect, const std::function<Point(Point)> &snap)
{
    // Set before the base class starts the drag, and sized by the handles so that the knobs of a
    // new grid don't crowd each other.
    radius_ = kHexCreationRadiusHalfHandles * gridHalfHandleWidth();
    return CLVGridShape::beginDragCreation(document, view, press, visibleRect, snap);
}

// --- storing ---------------------------------------------------------------------------------------

PlistDictionary CLVHexGrid::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary dictionary = CLVGridShape::propertyListWith(writing);
    // Numbers are stored as text, and the angle in degrees: 3π/2 is written as 270. The radius is
    // the user's own, not the raised one.
    const auto number = [](double value) { return PlistValue::string(compactNumberString(kHexStoredDigits, value)); };
    dictionary.insert(QString::fromLatin1(kAngleHexGridKey), number(degreesFromRadians(angle_)));
    dictionary.insert(QString::fromLatin1(kRadiusHexGridKey), number(radius_));
    dictionary.insert(QString::fromLatin1(kPhaseHexGridKey), number(phase_));
    dictionary.insert(QString::fromLatin1(kExtendHexGridKey), number(extend_));
    return dictionary;
}

void CLVHexGrid::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The base class goes first, since the lattice at the end is built from the bounds it loads.
    CLVGridShape::loadPropertyListRepresentation(propertyList);
    // A missing or non-finite number leaves the present value. Others are taken as they are: a
    // radius of zero or less is kept, and latticeRadius then yields no lines.
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kAngleHexGridKey))
        angle_ = radiansFromDegrees(*value);
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kRadiusHexGridKey))
        radius_ = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kPhaseHexGridKey))
        phase_ = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kExtendHexGridKey))
        extend_ = *value;
    // The loaded style is brought back under the grid's own style rules before the lines are
    // built.
    makeGridStyle(false);
    buildLattice(hiddenBounds());
}

} // namespace velloran
