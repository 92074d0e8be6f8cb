/*
 * Builds the outline of each arrow head form from an ArrowHeadFrame, which brings the tip,
 * directions, sizes and corner points already worked out. Each builder is a generic lambda, and
 * formRow turns it into two plain functions, one for a BezierPath and one for a GraphicsOutline,
 * stored with flags that say which parts of the frame it reads. The rows form a constant table
 * indexed by form code, and a compile-time check holds that order. Lookups hand out views of this
 * table, so nothing is allocated or owned by the caller.
 */
#include "model/path/ArrowHeadForms.h"

#include "attributes/CLVArrow.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/path/ArrowHeads.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContextOutline.h"

#include <array>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kFormPi = std::numbers::pi;

Point formAdd(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
Point formSub(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point formMul(double k, Point p) { return {k * p.x, k * p.y}; }
// The weights are not normalised here. Callers pass pairs that add up to 1, or nearly (0.6666 and
// 0.3333), which puts the result on the line between the two points.
Point formMix(double a, Point p, double b, Point q) { return {a * p.x + b * q.x, a * p.y + b * q.y}; }
Point formUnit(double angle) { return {std::cos(angle), std::sin(angle)}; }

// `side` is the full width, not a radius: side 10 around (20, 20) fills the square from (15, 15)
// to (25, 25).
void appendOvalAround(BezierPath &path, Point centre, double side)
{
    path.appendOval(Rect{{centre.x - side / 2, centre.y - side / 2}, {side, side}});
}

void appendArcAround(BezierPath &path, Point centre, double radius, double fromDegrees, double toDegrees)
{
    path.appendArc(centre, radius, fromDegrees, toDegrees, false);
}

// Arcs and ovals are a path's own shapes: an outline in the painter's form takes the heads made
// of them made apart (the rows that say pathShapes), so these are never reached.
void appendOvalAround(GraphicsOutline &, Point, double) {}
// Both overloads still have to exist, because formRow instantiates every builder for both outline
// types. A builder that calls these helpers must carry kUsesPathShapes in its row, else its oval
// or arc is silently absent from a GraphicsOutline.
void appendArcAround(GraphicsOutline &, Point, double, double, double) {}

// The chevron F1 - M - F2 (or G2 - F - G1), then the same moved along the head twice.
template <typename Out>
void appendChevrons(Out &path, Point first, Point apex, Point last, Point step)
{
    // The first chevron is unshifted and the last moves by two steps, so a step of 4 gives shifts
    // of 0, 4 and 8.
    for (int k = 0; k < 3; ++k) {
        const Point shift = formMul(k, step);
        path.moveTo(formAdd(first, shift));
        path.lineTo(formAdd(apex, shift));
        path.lineTo(formAdd(last, shift));
    }
}

// The diodes' bar across the tip, reached from `at`.
template <typename Out>
void appendDiodeBar(Out &path, const ArrowHeadFrame &h, Point at)
{
    // Both callers pass the tip as `at`, so the pen runs from the middle to one end and then back
    // across to the other. The three points lie on one line and enclose no area, so a fill adds
    // nothing and the bar shows through its stroke.
    path.moveTo(at);
    path.lineTo(formSub(h.T, formMul(h.b, h.n)));
    path.lineTo(formAdd(h.T, formMul(h.b, h.n)));
}

// --- the builders, one per outline; a filled form and its open twin share theirs ----------------

constexpr auto buildWedge = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.T);
    path.lineTo(h.Q1);
    path.lineTo(h.Q2);
    path.closePath();
};

constexpr auto buildCurved = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.T);
    path.lineTo(h.Q1);
    // The end point comes first, then the two control points. With these weights the middle of the
    // back edge lies a quarter of the way from the midpoint of Q1 and Q2 towards the tip: 3/8 of
    // each corner plus 2/8 of T.
    path.curveTo(h.Q2, formMix(0.6666, h.Q1, 0.3333, h.T), formMix(0.6666, h.Q2, 0.3333, h.T));
    path.closePath();
};

constexpr auto buildPie = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.T);
    path.lineTo(h.Q1);
    // The frame keeps a1 and a2 in radians while the arc takes degrees, hence the conversions.
    // Taking the radius from T to Q1 makes the arc fit the side just drawn.
    appendArcAround(path, h.T, distanceBetweenPoints(h.T, h.Q1), degreesFromRadians(h.a1), degreesFromRadians(h.a2));
    path.closePath();
};

// Unlike buildWedge this stays open, so no stroke joins Q1 and Q2. buildUpLine and buildDownLine
// each draw one of its two sides.
constexpr auto buildLine = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.Q2);
    path.lineTo(h.T);
    path.lineTo(h.Q1);
};

// `b` is half the bar's length, measured to either side of the tip: with n of length 1, b = 6
// gives a bar 12 long.
constexpr auto buildBar = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(formSub(h.T, formMul(h.b, h.n)));
    path.lineTo(formAdd(h.T, formMul(h.b, h.n)));
};

constexpr auto buildUpLine = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.T);
    path.lineTo(h.Q1);
};

constexpr auto buildDownLine = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.T);
    path.lineTo(h.Q2);
};

constexpr auto buildDot = [](auto &path, const ArrowHeadFrame &h) { appendOvalAround(path, h.T, h.S); };

// Two circles around the tip: with S = 10 they are 12 and 7 across. buildBullseye adds a third,
// sized from W instead of S.
constexpr auto buildOrigin = [](auto &path, const ArrowHeadFrame &h) {
    appendOvalAround(path, h.T, 1.2 * h.S);
    appendOvalAround(path, h.T, 0.7 * h.S);
};

constexpr auto buildBullseye = [](auto &path, const ArrowHeadFrame &h) {
    buildOrigin(path, h);
    appendOvalAround(path, h.T, 0.6 * h.W);
};

constexpr auto buildSlash = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.Q1m);
    path.lineTo(h.Q1);
};

constexpr auto buildBackSlash = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.Q2m);
    path.lineTo(h.Q2);
};

// The second moveTo starts a new subpath, so the two strokes cross without a line joining their
// ends.
constexpr auto buildX = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.Q1m);
    path.lineTo(h.Q1);
    path.moveTo(h.Q2m);
    path.lineTo(h.Q2);
};

// Going through M between the two corners replaces the wedge's straight back edge with a notch.
constexpr auto buildSwept = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(h.T);
    path.lineTo(h.Q1);
    path.lineTo(h.M);
    path.lineTo(h.Q2);
    path.closePath();
};

constexpr auto buildDiode = [](auto &path, const ArrowHeadFrame &h) {
    // The triangle's point goes to D, worked out from the width and the miter setting, while the
    // bar stays at T. The two open or swept diode builders take their point the same way.
    const Point D = arrowDiodeTip(h.arrow, h.T, h.a, h.W, h.miterTip);
    path.moveTo(D);
    path.lineTo(h.Q1);
    path.lineTo(h.Q2);
    path.closePath();
    appendDiodeBar(path, h, h.T);
};

constexpr auto buildDiodeLine = [](auto &path, const ArrowHeadFrame &h) {
    const Point D = arrowDiodeTip(h.arrow, h.T, h.a, h.W, h.miterTip);
    path.moveTo(h.Q2);
    path.lineTo(D);
    path.lineTo(h.Q1);
    path.moveTo(formSub(h.T, formMul(h.b, h.n)));
    path.lineTo(formAdd(h.T, formMul(h.b, h.n)));
};

constexpr auto buildSweptDiode = [](auto &path, const ArrowHeadFrame &h) {
    const Point D = arrowDiodeTip(h.arrow, h.T, h.a, h.W, h.miterTip);
    path.moveTo(D);
    path.lineTo(h.Q1);
    path.lineTo(h.M);
    path.lineTo(h.Q2);
    path.closePath();
    appendDiodeBar(path, h, h.T);
};

// The outline is worked out from both ends: G1 and H1 start at F and go forward, K2 and G2 start
// at T and go back. Each long side is 1.4·S, so the two sides line up when F lies 1.4·S behind T.
constexpr auto buildSolidFeather = [](auto &path, const ArrowHeadFrame &h) {
    // degA and P are in degrees, so the sum is converted only afterwards: degA = 0 and P = 40 give
    // 35 degrees here and -35 for e2.
    const double e1 = radiansFromDegrees(h.degA + 0.875 * h.P);
    const double e2 = radiansFromDegrees(h.degA - 0.875 * h.P);
    const Point G1 = formAdd(h.F, formMul(0.8 * h.S, formUnit(e1)));
    const Point H1 = formAdd(G1, formMul(1.4 * h.S, h.u));
    const Point K2 = formAdd(h.T, formMul(0.8 * h.S, formUnit(e2)));
    const Point G2 = formSub(K2, formMul(1.4 * h.S, h.u));
    path.moveTo(h.F);
    for (const Point p : {G1, H1, h.T, K2, G2})
        path.lineTo(p);
    path.closePath();
};

constexpr auto buildTailFeather = [](auto &path, const ArrowHeadFrame &h) {
    // Adding half a turn makes the corners point backwards. With degA = 0 and P = 40, f1 is 145
    // degrees and f2 is 215, so the minus sign here still puts G1 on the same side as in
    // buildSolidFeather.
    const double f1 = normalizeAngle(radiansFromDegrees(h.degA - 0.875 * h.P)) + kFormPi;
    const double f2 = normalizeAngle(radiansFromDegrees(h.degA + 0.875 * h.P)) + kFormPi;
    const Point G1 = formAdd(h.F, formMul(h.S, formUnit(f1)));
    const Point H1 = formAdd(G1, formMul(1.4 * h.S, h.u));
    const Point K2 = formAdd(h.T, formMul(h.S, formUnit(f2)));
    const Point G2 = formSub(K2, formMul(1.4 * h.S, h.u));
    path.moveTo(h.F);
    for (const Point p : {G1, H1, h.T, K2, G2})
        path.lineTo(p);
    path.closePath();
};

constexpr auto buildFeather = [](auto &path, const ArrowHeadFrame &h) {
    const Point F1 = formAdd(h.T, formMul(1.4 * h.S, formUnit(h.a1)));
    const Point F2 = formAdd(h.T, formMul(1.4 * h.S, formUnit(h.a2)));
    // Half the distance from T to M as the step makes the third chevron move by that whole
    // distance, which brings its apex to the tip when M lies straight behind it.
    const double e = distanceBetweenPoints(h.T, h.M) / 2;
    appendChevrons(path, F1, h.M, F2, formMul(e, h.u));
};

constexpr auto buildTailFeatherLines = [](auto &path, const ArrowHeadFrame &h) {
    const double f1 = normalizeAngle(radiansFromDegrees(h.degA - 0.875 * h.P)) + kFormPi;
    const double f2 = normalizeAngle(radiansFromDegrees(h.degA + 0.875 * h.P)) + kFormPi;
    const Point G1 = formAdd(h.F, formMul(h.S, formUnit(f1)));
    const Point G2 = formAdd(h.F, formMul(h.S, formUnit(f2)));
    // The shifts are 0, 0.7·S and 1.4·S, so with S = 10 the last chevron stands 14 ahead of the
    // first.
    appendChevrons(path, G2, h.F, G1, formMul(0.7 * h.S, h.u));
};

// A box S long and S wide whose front edge is centred on the tip; the rest extends backwards along
// the head.
constexpr auto buildBox = [](auto &path, const ArrowHeadFrame &h) {
    path.moveTo(formAdd(h.T, formMul(h.S / 2, h.n)));
    path.lineTo(formAdd(formSub(h.T, formMul(h.S, h.u)), formMul(h.S / 2, h.n)));
    path.lineTo(formSub(formSub(h.T, formMul(h.S, h.u)), formMul(h.S / 2, h.n)));
    path.lineTo(formSub(h.T, formMul(h.S / 2, h.n)));
    path.closePath();
};

constexpr auto buildDatum = [](auto &path, const ArrowHeadFrame &h) {
    // The size comes from the wedge's corners, not from S, so this form needs kUsesWedge: corners
    // 12 apart give 6.
    const double half = distanceBetweenPoints(h.Q1, h.Q2) / 2;
    path.moveTo(formMix(0.5, h.Q1, 0.5, h.Q2));
    path.lineTo(formSub(h.T, formMul(half, h.u)));
    path.lineTo(formAdd(h.T, formMul(half, h.n)));
    path.closePath();
};

constexpr auto buildIntegral = [](auto &path, const ArrowHeadFrame &h) {
    // All the bends scale with the distance from Q1 to Q1m. At a distance of 12, w is 2, so c1
    // lies 1 along from Q1 and c2 lies 4 along, both moved 2 sideways.
    const double w = distanceBetweenPoints(h.Q1, h.Q1m) / 6;
    const Point r1 = formUnit(normalizeAngle(h.a1) - kFormPi / 2);
    const Point r2 = formUnit(normalizeAngle(h.a1) + kFormPi / 2);
    const Point c1 = formAdd(formMix(0.9166666666666666, h.Q1, 0.08333333333333333, h.Q1m), formMul(w, r1));
    const Point c2 = formAdd(formMix(0.6666666666666666, h.Q1, 0.3333333333333333, h.Q1m), formMul(w, r1));
    path.moveTo(h.Q1);
    path.curveTo(h.T, c1, c2);
    // Mirroring c2 through T keeps the tangent continuous where the two curves meet; another
    // control point here could put a kink at the tip.
    path.curveTo(h.Q1m, formSub(formMul(2, h.T), c2),
                 formAdd(formMix(0.9166666666666666, h.Q1m, 0.08333333333333333, h.Q1), formMul(w, r2)));
};

constexpr auto buildDiamond = [](auto &path, const ArrowHeadFrame &h) {
    // Z is the centre, half of S behind the tip, so the diamond measures S both along the head and
    // across it.
    const Point Z = formSub(h.T, formMul(h.S / 2, h.u));
    path.moveTo(h.T);
    path.lineTo(formSub(Z, formMul(h.S / 2, h.n)));
    path.lineTo(formSub(h.T, formMul(h.S, h.u)));
    path.lineTo(formAdd(Z, formMul(h.S / 2, h.n)));
    path.closePath();
};

// --- the rows -----------------------------------------------------------------------------------

// What a row's builder reads beyond the tip and its directions.
enum FormUses : unsigned {
    // The wedge flag covers Q1, Q2, Q1m and Q2m, the notch flag M and the bar flag b. The flags
    // combine as bits, so a swept diode has 1 + 2 + 4 = 7. A builder that starts reading another
    // of these points needs its row's flags changed too.
    kUsesNoCorners = 0,
    kUsesWedge = 1,
    kUsesNotch = 2,
    kUsesBar = 4,
    kUsesPathShapes = 8,
};

template <auto build>
constexpr ArrowHeadForm formRow(std::int32_t form, unsigned uses)
{
    // The values are positional and must follow the field order of ArrowHeadForm; the four
    // booleans could be swapped without a compile error. The lambdas capture nothing, which lets
    // them be kept as plain function pointers.
    return {form,
            (uses & kUsesWedge) != 0,
            (uses & kUsesNotch) != 0,
            (uses & kUsesBar) != 0,
            (uses & kUsesPathShapes) != 0,
            [](BezierPath &path, const ArrowHeadFrame &head) { build(path, head); },
            [](GraphicsOutline &outline, const ArrowHeadFrame &head) { build(outline, head); }};
}

constexpr std::array<ArrowHeadForm, kArrowFormCount> kArrowHeadForms{{
    formRow<buildWedge>(kArrowFormSolid, kUsesWedge),
    formRow<buildWedge>(kArrowFormOpen, kUsesWedge),
    formRow<buildCurved>(kArrowFormCurved, kUsesWedge),
    formRow<buildCurved>(kArrowFormOpenCurved, kUsesWedge),
    formRow<buildPie>(kArrowFormPie, kUsesWedge | kUsesPathShapes),
    formRow<buildPie>(kArrowFormOpenPie, kUsesWedge | kUsesPathShapes),
    formRow<buildLine>(kArrowFormLine, kUsesWedge),
    formRow<buildBar>(kArrowFormBar, kUsesBar),
    formRow<buildUpLine>(kArrowFormUpLine, kUsesWedge),
    formRow<buildDownLine>(kArrowFormDownLine, kUsesWedge),
    formRow<buildDot>(kArrowFormDot, kUsesPathShapes),
    formRow<buildDot>(kArrowFormOpenDot, kUsesPathShapes),
    formRow<buildOrigin>(kArrowFormOrigin, kUsesPathShapes),
    formRow<buildBullseye>(kArrowFormBullseye, kUsesPathShapes),
    formRow<buildSlash>(kArrowFormSlash, kUsesWedge),
    formRow<buildBackSlash>(kArrowFormBackSlash, kUsesWedge),
    formRow<buildX>(kArrowFormX, kUsesWedge),
    formRow<buildSwept>(kArrowFormSwept, kUsesWedge | kUsesNotch),
    formRow<buildSwept>(kArrowFormOpenSwept, kUsesWedge | kUsesNotch),
    formRow<buildDiode>(kArrowFormDiode, kUsesWedge | kUsesBar),
    formRow<buildDiode>(kArrowFormOpenDiode, kUsesWedge | kUsesBar),
    formRow<buildDiodeLine>(kArrowFormDiodeLine, kUsesWedge | kUsesBar),
    formRow<buildSweptDiode>(kArrowFormSweptDiode, kUsesWedge | kUsesNotch | kUsesBar),
    formRow<buildSweptDiode>(kArrowFormOpenSweptDiode, kUsesWedge | kUsesNotch | kUsesBar),
    formRow<buildSolidFeather>(kArrowFormSolidFeather, kUsesNoCorners),
    formRow<buildTailFeather>(kArrowFormTailFeather, kUsesNoCorners),
    formRow<buildFeather>(kArrowFormFeather, kUsesNotch),
    formRow<buildTailFeatherLines>(kArrowFormTailFeatherLines, kUsesNoCorners),
    formRow<buildBox>(kArrowFormBox, kUsesNoCorners),
    formRow<buildBox>(kArrowFormOpenBox, kUsesNoCorners),
    formRow<buildDatum>(kArrowFormDatum, kUsesWedge),
    formRow<buildDatum>(kArrowFormOpenDatum, kUsesWedge),
    formRow<buildIntegral>(kArrowFormIntegral, kUsesWedge),
    formRow<buildDiamond>(kArrowFormDiamond, kUsesNoCorners),
    formRow<buildDiamond>(kArrowFormOpenDiamond, kUsesNoCorners),
}};

// arrowHeadForm indexes the table by code without comparing the row's own code, so it relies on
// this check. Swapping two rows or dropping one from the middle stops the build.
constexpr bool rowsStandAtTheirCodes()
{
    for (std::size_t i = 0; i < kArrowHeadForms.size(); ++i) {
        if (kArrowHeadForms[i].form != std::int32_t(i))
            return false;
    }
    return true;
}
static_assert(rowsStandAtTheirCodes(), "each form's row stands at the index of its code");

} // namespace

std::span<const ArrowHeadForm> arrowHeadForms()
{
    return kArrowHeadForms;
}

// Gives null for a negative code or one at or past kArrowFormCount, so callers must test the
// result. Otherwise the pointer refers to the constant table and stays valid for the whole run.
const ArrowHeadForm *arrowHeadForm(std::int32_t form)
{
    return form >= 0 && form < kArrowFormCount ? &kArrowHeadForms[std::size_t(form)] : nullptr;
}

} // namespace velloran
