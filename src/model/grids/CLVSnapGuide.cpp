/*
 * Draws the guide between a found snap point and its reference, with a symbol that depends on the
 * snap kind, and the separate marker for parallel and perpendicular orientation. Sizes scale with
 * the half handle width, so each bounds calculation has to be kept in step with the drawing it
 * covers. The orientation marker builds its path on demand and keeps it: a new snap check marks it
 * stale, and drawing and bounds then share the rebuilt path.
 */
#include "model/grids/CLVSnapGuide.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kStrokeWidth = 1.0;
constexpr double kSymbolShare = 1.2;
constexpr double kBoundsShare = 1.4;
constexpr double kIntraOffsetShare = 0.4;
constexpr double kParallelShiftShare = 1.4;
constexpr double kRightAngleShare = 2.1;
constexpr GraphicsColor kCentreMarkColor{1.0, 0.0, 0.0, 1.0};

Rect squareAround(Point p, double half)
{
    return Rect{{p.x - half, p.y - half}, {2 * half, 2 * half}};
}

// Going 4 from (0, 0) towards (10, 0) gives (4, 0). The length is not clamped, so the result can
// lie past the target. Coincident points have no direction and return the start, which avoids a
// division by zero.
Point towards(Point from, Point to, double length)
{
    const double d = distanceBetweenPoints(from, to);
    return d > 0 ? Point{from.x + (to.x - from.x) * length / d, from.y + (to.y - from.y) * length / d} : from;
}

} // namespace

double CLVSnapGuide::halfHandle() const
{
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

bool CLVSnapGuide::windowIsMain() const
{
    // Without a document or controller the window counts as main, which picks the colours for a
    // main window.
    const DocumentControllerHost *controller = document_ ? documentContextOf(document_)->graphicController() : nullptr;
    return !controller || controller->windowIsMain();
}

void CLVSnapGuide::drawSnap()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !showSnap() || !snapPoint())
        return;
    const double s = halfHandle();
    const Point p = *snapPoint();
    const Point r = snapReference();
    const bool main = windowIsMain();
    const std::int32_t kind = snapKind();
    // Emptying the path after each stroke lets the next part have its own colour without drawing
    // the earlier parts again.
    const auto stroke = [&](Index slot) {
        snapPath_.setLineWidth(kStrokeWidth);
        context->setStrokeColor(documentServicesOf(document_).theme.color(slot, main));
        context->strokePath(snapPath_);
        snapPath_.removeAllPoints();
    };
    context->saveGraphicsState();
    snapPath_.removeAllPoints();
    snapPath_.appendOval(squareAround(r, s));
    stroke(kThemeSnapGuideReferenceColor);
    if (kind == 9) {
        const double t = kIntraOffsetShare * s;
        // The two lines are shifted across the longer axis of the connection. With s = 4, p (100,
        // 0) and r (0, 10) the run is mostly horizontal, so they lie 1.6 above and below it. A tie
        // shifts sideways.
        const Point offset = std::fabs(p.x - r.x) > std::fabs(p.y - r.y) ? Point{0, t} : Point{t, 0};
        snapPath_.moveTo({p.x + offset.x, p.y + offset.y});
        snapPath_.lineTo({r.x + offset.x, r.y + offset.y});
        snapPath_.moveTo({p.x - offset.x, p.y - offset.y});
        snapPath_.lineTo({r.x - offset.x, r.y - offset.y});
        stroke(kThemeSnapIntraVertexColor);
        snapPath_.appendRect(squareAround(p, kSymbolShare * s));
        stroke(kThemeSnapGuideReferenceColor);
        // This kind leaves before the single guideline is drawn, so it has to restore the graphics
        // state itself.
        context->restoreGraphicsState();
        return;
    }
    snapPath_.moveTo(p);
    snapPath_.lineTo(r);
    stroke(kThemeSnapGuidelineColor);
    if (kind == 2) {
        // Each axis gets three dashes. For s = 4, u = 6, a = 18/7 and b = 12/7, so l = 72/7, about
        // 10.29: the outer dashes run from 4.29 to 10.29 on either side, the middle one from -2.57
        // to 2.57, with gaps of b between them.
        const double u = 1.5 * s;
        const double a = 3.0 / 7 * u;
        const double b = 2.0 / 7 * u;
        const double l = u + a + b;
        for (const Point axis : {Point{1, 0}, Point{0, 1}}) {
            const auto at = [&](double d) { return Point{p.x + axis.x * d, p.y + axis.y * d}; };
            snapPath_.moveTo(at(-l));
            snapPath_.lineTo(at(-l + u));
            snapPath_.moveTo(at(-a));
            snapPath_.lineTo(at(a));
            snapPath_.moveTo(at(l - u));
            snapPath_.lineTo(at(l));
        }
        // The colour is fixed and not a theme slot, so the lambda is not used. The path stays
        // filled here and is emptied at the start of the next draw.
        snapPath_.setLineWidth(kStrokeWidth);
        context->setStrokeColor(kCentreMarkColor);
        context->strokePath(snapPath_);
    } else if (kind == 3) {
        const double h = kSymbolShare * s;
        snapPath_.moveTo({p.x, p.y - h});
        snapPath_.lineTo({p.x + h, p.y + h});
        snapPath_.lineTo({p.x - h, p.y + h});
        snapPath_.closePath();
        stroke(kThemeSnapVertexColor);
    } else if (kind >= 4 && kind <= 7) {
        // The bracket at the square's corner of the kind: x and y signs of that corner.
        const double sx = kind == 5 || kind == 6 ? 1 : -1;
        // Kind 5 gives sx = 1 and sy = -1. With p at the origin and s = 4 the bracket runs (4, 8),
        // (4, -4), (-8, -4) and the diagonal (-4, -4) to (4, 4). The legs reach 2s, which is the
        // half size snapBounds uses for these kinds.
        const double sy = kind == 6 || kind == 7 ? 1 : -1;
        snapPath_.moveTo({p.x + sx * s, p.y - sy * 2 * s});
        snapPath_.lineTo({p.x + sx * s, p.y + sy * s});
        snapPath_.lineTo({p.x - sx * 2 * s, p.y + sy * s});
        snapPath_.moveTo({p.x - sx * s, p.y + sy * s});
        snapPath_.lineTo({p.x + sx * s, p.y - sy * s});
        stroke(kThemeSnapBoundsColor);
    } else if (kind == 8 || kind == 10 || kind == 11) {
        snapPath_.appendRect(squareAround(p, kSymbolShare * s));
        stroke(kThemeSnapGuideReferenceColor);
    } else if (kind <= 1 || (kind >= 12 && kind <= 15)) {
        snapPath_.appendOval(squareAround(p, s));
        stroke(kThemeSnapGuideReferenceColor);
    }
    context->restoreGraphicsState();
}

Rect CLVSnapGuide::snapBounds() const
{
    if (!snapPoint())
        return kZeroRect;
    // The base size is 1.4 half handles where drawSnap uses 1, which leaves room around the
    // symbols: at a half handle of 4 the centre mark reaches 10.29 and its square 14.4.
    const double s = kBoundsShare * halfHandle();
    const std::int32_t kind = snapKind();
    const Point p = *snapPoint();
    const Point r = snapReference();
    const double w = kStrokeWidth;
    Rect atP;
    Rect atR = squareAround(r, s + w / 2);
    if (kind == 1 || (kind >= 12 && kind <= 15) || kind == 0) {
        atP = squareAround(p, s);
        atR = squareAround(r, s);
    } else if (kind == 2) {
        atP = squareAround(p, 12.0 / 7 * 1.5 * s);
    } else if (kind == 3 || (kind >= 8 && kind <= 11)) {
        atP = squareAround(p, kSymbolShare * s + w / 2);
    } else if (kind >= 4 && kind <= 7) {
        atP = squareAround(p, 2 * s);
    } else {
        return kZeroRect;
    }
    // The union of both end squares also covers the straight line between them. The negative inset
    // widens it by one stroke width on each side.
    return rectInset(rectUnion(atP, atR), -w, -w);
}

void CLVSnapOrient::prepareForSnapCheckWithTestPoint(Point testPoint, double checkRadius, const CLVGraphic *callingGraphic,
                                                     Point callingPoint, const Rect &limitBounds)
{
    CLVSnapGuide::prepareForSnapCheckWithTestPoint(testPoint, checkRadius, callingGraphic, callingPoint, limitBounds);
    // The points may have moved even if the next check finds the same kind, so the kind comparison
    // in orientPath alone would keep an outdated path.
    oPathValid_ = false;
}

void CLVSnapOrient::buildParallelOPath(BezierPath &path) const
{
    const Point ga = aGraphicOrientPoint();
    const Point gb = bGraphicOrientPoint();
    const Point ra = aReferenceOrientPoint();
    const Point rb = bReferenceOrientPoint();
    const Point m1{(ga.x + gb.x) / 2, (ga.y + gb.y) / 2};
    const Point m2{(ra.x + rb.x) / 2, (ra.y + rb.y) / 2};
    const double theta = angleBetweenPoints(m1, m2);
    // Both lines are pulled towards each other by d. Half handle 4 gives 5.6: a graphic line at y
    // = 0 and a reference line at y = 50 are drawn at 5.6 and 44.4, with the connector between
    // those two.
    const double d = kParallelShiftShare * halfHandle();
    const Point toward{d * std::cos(theta), d * std::sin(theta)};
    path.moveTo({ga.x + toward.x, ga.y + toward.y});
    path.lineTo({gb.x + toward.x, gb.y + toward.y});
    path.moveTo({ra.x - toward.x, ra.y - toward.y});
    path.lineTo({rb.x - toward.x, rb.y - toward.y});
    path.moveTo({m1.x + toward.x, m1.y + toward.y});
    path.lineTo({m2.x - toward.x, m2.y - toward.y});
}

void CLVSnapOrient::buildPerpendicularOPath(BezierPath &path) const
{
    const Point ga = aGraphicOrientPoint();
    const Point gb = bGraphicOrientPoint();
    const Point ra = aReferenceOrientPoint();
    const Point rb = bReferenceOrientPoint();
    const double k = kRightAngleShare * halfHandle();
    const std::optional<LineIntersection> x = intersectLines(ga, gb, ra, rb);
    const auto within = [](Point p, Point a, Point b) { return !perpendicularFootOnLine(p, a, b).outside; };
    // The corner mark is used only where the crossing lies on both segments; lines that would meet
    // only when extended get the bent connector below.
    if (x && isFinitePoint(x->point) && within(x->point, ga, gb) && within(x->point, ra, rb)) {
        const Point c = x->point;
        // The farther end of each line is taken, so the leg runs along the longer part. With k =
        // 8.4, a crossing at (20, 0) and far ends (100, 0) and (20, 50), the mark runs (36.8, 0),
        // (36.8, 16.8), (20, 16.8).
        const Point g = distanceBetweenPoints(c, gb) > distanceBetweenPoints(c, ga) ? gb : ga;
        const Point r = distanceBetweenPoints(c, rb) > distanceBetweenPoints(c, ra) ? rb : ra;
        const Point legG = towards(c, g, 2 * k);
        const Point legR = towards(c, r, 2 * k);
        path.moveTo(legG);
        path.lineTo({legG.x + legR.x - c.x, legG.y + legR.y - c.y});
        path.lineTo(legR);
        return;
    }
    const Point m1{(ga.x + gb.x) / 2, (ga.y + gb.y) / 2};
    const Point m2{(ra.x + rb.x) / 2, (ra.y + rb.y) / 2};
    // A second point on the line through m2 at right angles to the reference; f is the foot of m1
    // on that line. For a reference from (0, 0) to (10, 0) and m1 (30, 40), m2 is (5, 0), normal
    // (5, 10) and f (5, 40), so the connector turns a right angle at f.
    const Point normal{m2.x - (rb.y - ra.y), m2.y + (rb.x - ra.x)};
    const Point f = perpendicularFootOnLine(m1, m2, normal).foot;
    path.moveTo(m2);
    path.lineTo(f);
    path.lineTo(m1);
    const auto mark = [&](Point at, Point alongA, Point alongB) {
        const Point a = towards(at, alongA, k);
        const Point b = towards(at, alongB, k);
        path.moveTo(a);
        path.lineTo({a.x + b.x - at.x, a.y + b.y - at.y});
        path.lineTo(b);
    };
    // The second arm points away from the connector's other leg, which puts the square outside the
    // bend. If f coincides with m1 or m2, an arm has no length and that square shrinks to a line
    // or a point.
    mark(m2, f, {m2.x + f.x - m1.x, m2.y + f.y - m1.y});
    mark(m1, f, {m1.x + f.x - m2.x, m1.y + f.y - m2.y});
}

const BezierPath &CLVSnapOrient::orientPath() const
{
    // The kind is compared as well, since it can change without a new check. Kinds other than 10
    // and 11 leave the path empty, which snapBounds turns into the zero rectangle.
    if (!oPathValid_ || oPathKind_ != snapKind()) {
        oPath_.removeAllPoints();
        if (snapKind() == 10)
            buildParallelOPath(oPath_);
        else if (snapKind() == 11)
            buildPerpendicularOPath(oPath_);
        oPath_.setLineWidth(kStrokeWidth);
        oPathValid_ = true;
        oPathKind_ = snapKind();
    }
    return oPath_;
}

void CLVSnapOrient::drawSnap()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !showSnap() || (snapKind() != 10 && snapKind() != 11))
        return;
    context->saveGraphicsState();
    context->setStrokeColor(documentServicesOf(document_).theme.color(kThemeSnapOrientColor, windowIsMain()));
    context->strokePath(orientPath());
    context->restoreGraphicsState();
}

Rect CLVSnapOrient::snapBounds() const
{
    const BezierPath &path = orientPath();
    if (path.isEmpty())
        return kZeroRect;
    // Half of the stroke lies outside the path's outline, so the bounds grow by a full stroke
    // width on each side.
    return rectInset(path.bounds(), -kStrokeWidth, -kStrokeWidth);
}

} // namespace velloran
