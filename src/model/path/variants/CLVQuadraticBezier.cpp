// The quadratic path kinds: their classes, conversion to quadratics, creation steps and the
// smooth joints of the continuous one.
#include "model/hosts/DocumentServices.h"
#include "model/path/variants/CLVQuadraticBezier.h"

#include "geometry/CLVMouseTrail.h"
#include "model/hosts/KnifeRoles.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/filled/FilledShapes.h"
#include "model/path/variants/SmoothJointKnobs.h"
#include "model/path/variants/VariantDefaults.h"

#include <utility>

namespace velloran {

// Appends one element to a fresh path for each source element, in the same order. A cubic keeps
// its end and gets a single control halfway between its two, which approximates the curve and
// generally changes its shape. From (0,0) with controls (2,4) and (4,4) to (6,0), the new control
// is (3,4), so the top of the curve drops from 3 to 2.
BezierPath quadraticPathFromPath(const BezierPath &path)
{
    BezierPath result;
    for (Index i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        switch (path.elementAt(i, points)) {
        case PathElement::MoveTo:
            result.moveTo(points[0]);
            break;
        case PathElement::LineTo:
            result.lineTo(points[0]);
            break;
        case PathElement::CurveTo:
            result.quadraticCurveTo(points[2], (points[0] + points[1]) * 0.5);
            break;
        case PathElement::QuadraticCurveTo:
            // The element stores its control first and its end second, while the call takes the
            // end first, hence the swapped indices.
            result.quadraticCurveTo(points[1], points[0]);
            break;
        case PathElement::ClosePath:
            result.closePath();
            break;
        }
    }
    return result;
}

// Starts the path with a move-to and a quadratic whose control and end both lie on the point, so a
// segment already exists for later steps to shape. The caller owns the returned trail, which
// starts fresh.
std::unique_ptr<CLVMouseTrail> quadraticFirstPointBez(CLVBezier &graphic, Point point)
{
    graphic.bezPath().moveTo(point);
    graphic.bezPath().quadraticCurveTo(point, point);
    graphic.didChange();
    return std::make_unique<CLVMouseTrail>();
}

// Appends a zero-length quadratic at the current point, then restarts the trail for it. With a
// null trail the segment is still appended and only the trail work is skipped.
void quadraticAddSegmentForTrail(CLVBezier &graphic, CLVMouseTrail *trail)
{
    BezierPath &path = graphic.bezPath();
    // The last trail point must be read before the trail is cleared below; an empty or null trail
    // gives no point to carry over.
    const std::optional<Point> commit = trail && trail->nMouseTrailPoints() > 0
                                            ? std::optional<Point>(trail->mouseTrailPointAtIndex(trail->nMouseTrailPoints() - 1))
                                            : std::nullopt;
    const Point current = path.currentPoint();
    path.quadraticCurveTo(current, current);
    if (!trail)
        return;
    trail->clear();
    trail->setPathConstraint(graphic.pathConstraint());
    // Runs after the append, so the path handed to the trail already ends in the new segment.
    if (commit)
        trail->addPoint(*commit, path);
}

// --- CLVQuadraticBezier --------------------------------------------------------------------------

const CLVGraphicClass &CLVQuadraticBezier::staticGraphicClass()
{
    // Built once, on the first call, and shared by reference afterwards. The lambdas that call
    // staticGraphicClass() run only when invoked later; calling them while this initialiser runs
    // would re-enter it.
    static const CLVGraphicClass graphicClass{
        .name = kCLVQuadraticBezierClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVQuadraticBezier>,
        .menuNameKey = "Quadratic Bezier",
        .makeDefault = [](const Rect &bounds) {
            return variantDefaultGraphic(staticGraphicClass(), bounds, [](BezierPath &p, double x, double y, double w, double h) {
                p.moveTo({x, y + h});
                // With x = y = 0, w = 6 and h = 3, the path starts at (0,3) and reaches (3,0)
                // through control (2,2), then (9,0) through (4,2). The direction turns at (3,0),
                // so that joint is a corner.
                p.quadraticCurveTo({x + w / 2, y}, {x + w / 3, y + 2 * h / 3});
                // The second end lies half a width beyond the right edge.
                p.quadraticCurveTo({x + 1.5 * w, y}, {x + 2 * w / 3, y + 2 * h / 3});
            });
        },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVQuadraticBezier>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Quad",
        .plainPath = true,
        .kindFacts = kindFacts(KindFact::CurvedOutline),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVQuadraticBezier::graphicClass() const
{
    return staticGraphicClass();
}

GraphicsColor CLVQuadraticBezier::controlHandleColor() const
{
    // "CLV_Quad_Control_Handle": quadratic handles stand apart from cubic ones.
    constexpr Index kThemeQuadControlHandle = 10;
    return documentServices().theme.color(kThemeQuadControlHandle, windowIsMain());
}

// Only a graphic with the knife role supplies a cut; any other goes to the base. Both class
// arguments name this class.
CLVGraphic::GraphicList CLVQuadraticBezier::cutWithKnife(CLVGraphic &knife)
{
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    if (!cutter)
        return CLVBezier::cutWithKnife(knife);
    return cutToHeadClass(staticGraphicClass(), staticGraphicClass(), cutter->knifeCut());
}

// The converted path is set last, so whatever path the base step leaves is replaced. It is
// computed from the source, which stays unchanged.
void CLVQuadraticBezier::clvinitWithCLVBez(const CLVBezier &source)
{
    CLVBezier::clvinitWithCLVBez(source);
    setBezPath(quadraticPathFromPath(source.path()));
}

std::unique_ptr<CLVMouseTrail> CLVQuadraticBezier::firstPointBez(Point point)
{
    return quadraticFirstPointBez(*this, point);
}

void CLVQuadraticBezier::addSegmentForTrail(CLVMouseTrail *trail)
{
    quadraticAddSegmentForTrail(*this, trail);
}

// --- CLVQuadContinuousBezier ---------------------------------------------------------------------

const CLVGraphicClass &CLVQuadContinuousBezier::staticGraphicClass()
{
    // The superclass is CLVBezier, not the other quadratic kind: the two are siblings and share
    // their behaviour through the free functions above.
    static const CLVGraphicClass graphicClass{
        .name = kCLVQuadContinuousBezierClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVQuadContinuousBezier>,
        .menuNameKey = "Continuous Quadratic Bezier",
        .makeDefault = [](const Rect &bounds) {
            return variantDefaultGraphic(staticGraphicClass(), bounds, [](BezierPath &p, double x, double y, double w, double h) {
                p.moveTo({x, y + h});
                // With x = y = 0, w = 6 and h = 3, the controls are (0,0) and (6,0) around the
                // joint at (3,0). All three lie on one line, so the default starts with a smooth
                // joint.
                p.quadraticCurveTo({x + w / 2, y}, {x, y});
                p.quadraticCurveTo({x + 1.5 * w, y}, {x + w, y});
            });
        },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVQuadContinuousBezier>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Quad",
        .plainPath = true,
        .kindFacts = kindFacts(KindFact::CurvedOutline),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVQuadContinuousBezier::graphicClass() const
{
    return staticGraphicClass();
}

void CLVQuadContinuousBezier::clvinitWithCLVBez(const CLVBezier &source)
{
    CLVBezier::clvinitWithCLVBez(source);
    setBezPath(quadraticPathFromPath(source.path()));
}

std::unique_ptr<CLVMouseTrail> CLVQuadContinuousBezier::firstPointBez(Point point)
{
    return quadraticFirstPointBez(*this, point);
}

void CLVQuadContinuousBezier::addSegmentForTrail(CLVMouseTrail *trail)
{
    quadraticAddSegmentForTrail(*this, trail);
}

bool CLVQuadContinuousBezier::acceptsConvertToFilledShape() const
{
    return lineAcceptsConvertToFilledShape(*this);
}

// The shared joint helper handles every knob here, without a direct call to the base. The vector
// goes on by reference, so a change made there reaches the caller.
Index CLVQuadContinuousBezier::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    return smoothJointResizeByMovingKnob(*this, knob, vector, modifierFlags, true);
}

} // namespace velloran
