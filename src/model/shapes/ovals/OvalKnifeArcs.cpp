// Ovals and circles cut by a pair of knife crossings: the outline falls apart into two arcs that
// meet at the crossings, the first from the first crossing round to the second, the second back.
#include "model/shapes/ovals/CLVCircle.h"

#include "model/hosts/KnifeRoles.h"
#include "model/shapes/arcs/CLVArc.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// Below this a side counts as flat and the arc is not stretched.
constexpr double kOvalArcFlatSide = 0.001;

// The two crossings of a knife focused on a pair; none otherwise.
std::optional<std::pair<Point, Point>> ovalKnifeCutPair(CLVGraphic &knife)
{
    const auto *multiKnife = std::as_const(knife).role<MultiKnifeRole>();
    if (!multiKnife)
        return std::nullopt;
    const std::vector<Point> pair = multiKnife->cutMarkPairPoints();
    if (pair.size() != 2)
        return std::nullopt;
    return std::make_pair(pair[0], pair[1]);
}

// The arc's own angle of a point on its ellipse. An arc's angles are taken on its circle before
// the stretch and turn, so the plain direction from the centre would end a stretched arc beside
// the crossing (a quarter turn away on an upright oval): the point is taken back through the
// turn and the stretch first.
double ovalArcAngleOfPoint(const CLVArc &arc, Point point)
{
    const Point d = point - arc.centerArc();
    const double o = arc.orientationArc();
    const double x = d.x * std::cos(o) + d.y * std::sin(o);
    const double y = -d.x * std::sin(o) + d.y * std::cos(o);
    const Point axes = arc.axesArc();
    return std::atan2(y / axes.y, x / axes.x);
}

// Shapes an arc after the source's outline: the caller sets radius, axes and orientation.
using OvalArcShape = void (*)(CLVArc &arc, const Rect &bounds);

CLVGraphic::GraphicList ovalArcsForCutPair(const CLVBezier &source, const Rect &bounds, Point first, Point second,
                                           OvalArcShape shape)
{
    const Point centre = bounds.center();
    CLVGraphic::GraphicList arcs;
    for (const bool backward : {false, true}) {
        auto arc = std::make_shared<CLVArc>();
        arc->clvinitWithCLVBez(source);
        arc->setCenterArc(centre);
        shape(*arc, bounds);
        const double a1 = ovalArcAngleOfPoint(*arc, first);
        const double a2 = ovalArcAngleOfPoint(*arc, second);
        const double start = backward ? a2 : a1;
        const double end = backward ? a1 : a2;
        arc->setStartAngleArc(start);
        arc->setEndAngleArc(end);
        arc->bezCreate();
        arc->setGraphicDocument(source.graphicDocument());
        arc->invalidateBounds();
        arcs.push_back(std::move(arc));
    }
    return arcs;
}

void shapeOvalArc(CLVArc &arc, const Rect &bounds)
{
    const double w = bounds.width();
    const double h = bounds.height();
    if (w > h) {
        arc.setRadiusArc(h / 2);
        arc.setOrientationArc(0);
        arc.setAxesArc({h > kOvalArcFlatSide ? w / h : 1, 1});
    } else {
        arc.setRadiusArc(w / 2);
        arc.setOrientationArc(std::numbers::pi / 2);
        arc.setAxesArc({w > kOvalArcFlatSide ? h / w : 1, 1});
    }
}

void shapeCircleArc(CLVArc &arc, const Rect &bounds)
{
    arc.setRadiusArc(bounds.width() / 2);
}

} // namespace

CLVGraphic::GraphicList CLVOval::cutWithKnife(CLVGraphic &knife)
{
    if (const auto pair = ovalKnifeCutPair(knife))
        return ovalArcsForCutPair(*this, hiddenBounds(), pair->first, pair->second, shapeOvalArc);
    return CLVBezier::cutWithKnife(knife);
}

CLVGraphic::GraphicList CLVCircle::cutWithKnife(CLVGraphic &knife)
{
    if (const auto pair = ovalKnifeCutPair(knife))
        return ovalArcsForCutPair(*this, hiddenBounds(), pair->first, pair->second, shapeCircleArc);
    return CLVOval::cutWithKnife(knife);
}

} // namespace velloran
