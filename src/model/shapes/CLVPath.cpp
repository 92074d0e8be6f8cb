// The polyline's class, its creation hooks and its point access.
#include "model/shapes/CLVPath.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "geometry/CLVMouseTrail.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/shapes/ShapeClassNames.h"

namespace velloran {

namespace {

// The default caret's size when the requested width is 0.
constexpr Size kPathDefaultSize{140, 75};

} // namespace

// Built once, on first use, and handed out by reference, so the class keeps a single address;
// convertToClosed and acceptsConvertToClass compare such addresses. The makeDefault lambda can
// call back into this function because it runs only once the object is complete.
const CLVGraphicClass &CLVPath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPathClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPath>,
        .menuNameKey = "Path",
        .makeDefault = [](const Rect &bounds) { return defaultPathWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVPath>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Path",
        .lineControls = CLVGraphicClass::LineControls::OneSegment,
        .automationEditsPath = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPath::graphicClass() const
{
    return staticGraphicClass();
}

// Null when the class has no maker or makes something that is not a CLVPath, so a subclass can
// pass its own class here.
std::shared_ptr<CLVGraphic> CLVPath::defaultPathWithBounds(const CLVGraphicClass &graphicClass, const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *path = graphicOfKind<CLVPath>(graphic.get());
    if (!path)
        return nullptr;
    Rect box = bounds;
    // Only the width is tested, yet both sides are replaced: a box of 0 by 200 becomes 140 by 75
    // at the same origin.
    if (box.width() == 0)
        box.size = kPathDefaultSize;
    // A line width of 4 insets the box by 2 on every side, making room for the half of the stroke
    // that lies outside the path.
    if (const auto &style = path->graphicStyle(); style && style->drawsLine())
        box = rectInset(box, style->lineWidth() / 2, style->lineWidth() / 2);
    BezierPath caret;
    caret.moveTo({box.minX(), box.maxY()});
    caret.lineTo({box.midX(), box.minY()});
    caret.lineTo({box.maxX(), box.maxY()});
    path->setBezPath(std::move(caret));
    path->invalidateBounds();
    return graphic;
}

Rect CLVPath::preciseBounds() const
{
    return path().isEmpty() ? kZeroRect : path().bounds();
}

Index CLVPath::drawnElementCount(const BezierPath &path)
{
    // Move, line, line, close, move has 5 elements and gives 4; a trailing move with no close
    // before it still counts.
    const Index n = path.elementCount();
    if (n >= 2 && path.elementAt(n - 1) == PathElement::MoveTo && path.elementAt(n - 2) == PathElement::ClosePath)
        return n - 1;
    return n;
}

Point CLVPath::pathVertex(const BezierPath &path, Index index)
{
    // The zero point can't be told from a real vertex lying there, so code that walks a whole path
    // tests for a close before it uses the result.
    if (index < 0 || index >= path.elementCount())
        return kZeroPoint;
    switch (path.elementAt(index)) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
    case PathElement::CurveTo:
    case PathElement::QuadraticCurveTo:
        // A curve lists its control points before its end, so the last point is the on-path one
        // for all of these kinds.
        return path.elementPoints(index).back();
    case PathElement::ClosePath:
        break;
    }
    return kZeroPoint;
}

double CLVPath::orientationGraphic() const
{
    if (path().elementCount() < 2)
        return 0;
    return angleBetweenPoints(pointForPathIndex(0), pointForPathIndex(1));
}

bool CLVPath::acceptsConvertToFilledShape() const
{
    const auto &style = graphicStyle();
    // A missing dash pattern counts as a solid line, while a missing style refuses the conversion.
    const bool dashOn = dashPattern() && dashPattern()->dash();
    return style && style->drawsLine() && !arrowIsOn() && !dashOn;
}

// --- creation hooks ------------------------------------------------------------------------------

std::unique_ptr<CLVMouseTrail> CLVPath::firstPointBez(Point point)
{
    // The path starts with two vertices in one place: the first stays as the anchor, the second is
    // the loose one that creation moves.
    bezPath().moveTo(point);
    bezPath().lineTo(point);
    didChange();
    return std::make_unique<CLVMouseTrail>();
}

void CLVPath::addSegmentForTrail(CLVMouseTrail *trail)
{
    if (!trail || trail->nMouseTrailPoints() <= 0)
        return;
    // Taken by value before the trail is cleared below, because the same point then starts the
    // emptied trail.
    const Point last = trail->mouseTrailPointAtIndex(trail->nMouseTrailPoints() - 1);
    BezierPath &p = bezPath();
    const Index c = p.elementCount();
    const auto straight = [&p](Index i) {
        const PathElement e = p.elementAt(i);
        return e == PathElement::MoveTo || e == PathElement::LineTo;
    };
    bool merged = false;
    if (c > 2 && straight(c - 1) && straight(c - 2) && straight(c - 3)) {
        const double tolerance = graphicController() ? graphicController()->graphicHalfHandleWidth() : 0.5;
        const Point a = p.elementPoints(c - 3)[0];
        const Point b = p.elementPoints(c - 2)[0];
        const Point loose = p.elementPoints(c - 1)[0];
        // Two clicks at one place leave a segment of no length: the loose point takes its place.
        if (pointDistance(a, b) < tolerance && pointDistance(last, loose) < tolerance) {
            // With vertices (0,0), (0,0), (90,0) and a trail ending at (90,0), the middle vertex
            // moves to (90,0). The path still has three elements and its last one is again the
            // loose vertex, so no lineTo is needed.
            const Point moved[1] = {loose};
            p.setElementPoints(c - 2, moved);
            merged = true;
        }
    }
    if (!merged)
        p.lineTo(last);
    trail->clear();
    trail->setPathConstraint(pathConstraint());
    trail->addPoint(last, bezPath());
}

void CLVPath::addPointBez()
{
    const Index n = path().elementCount();
    if (n == 0)
        return;
    // Repeats the last vertex, so that the new one can move while the old one stays. An empty path
    // has no vertex to repeat.
    bezPath().lineTo(pointForPathIndex(n - 1));
    didChange();
}

bool CLVPath::lastTwoPointsDistinct() const
{
    const Index n = path().elementCount();
    if (n < 2)
        return false;
    return pointAtIndexDistinctFromPointAtIndex(n - 1, n - 2);
}

} // namespace velloran
