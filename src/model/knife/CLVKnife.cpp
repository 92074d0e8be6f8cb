/*
 * Holds one crossing at a time: which graphic, which segment, the parameter on it, the point and,
 * after a snap, the vertex. Candidates are gathered once into an ordered list, and a check walks
 * that list, discards graphics whose bounds the line misses and gives the rest to the solver, one
 * segment after another, until a crossing is recorded. The line must be set before a check runs,
 * and the vertex snap and the cut mark depend on the crossing that the check leaves behind. Sizes
 * on screen are multiples of the controller's half handle width, so they follow the zoom.
 */
#include "model/knife/CLVKnife.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/knife/CLVIntersect.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Below this zoom (per cent) a new knife is drawn 2 wide, from it on 1 wide.
constexpr double kKnifeThinLineZoom = 600;
constexpr double kKnifeSnapHalfHandles = 2.5;
constexpr double kKnifeMarkWidthHalfHandles = 4.5;
constexpr double kKnifeMarkHeightHalfHandles = 3.5;
constexpr double kKnifeZoomLineWidthFactor = 0.25;
// Bounds no wider and no higher than this are never crossed.
constexpr double kKnifeEmptyBounds = 1e-6;
// Distinct colours for the knife's named colours when the theme has none.
constexpr GraphicsColor kKnifeFallbackColor{0.85, 0.1, 0.1, 1};

Color knifeNamedColor(const UserInterfaceTheme &theme, QStringView name)
{
    const GraphicsColor c = theme.ownNamedColor(name).value_or(kKnifeFallbackColor);
    return Color::srgb(c.red, c.green, c.blue, c.alpha);
}

// A knife target answers itself; any other graphic with an outline stops the stroke and is left
// whole by the cut.
bool knifeStopsOn(CLVGraphic &graphic)
{
    // The role has the last word: a target that declines the knife is left out even when it has an
    // outline, because bezPath() is asked only of graphics without the role.
    if (KnifeTargetRole *target = graphic.role<KnifeTargetRole>())
        return target->acceptsKnife();
    return graphic.bezPath().has_value();
}

// The interval of t in [-inf, inf] over which start + t (end - start) lies within [lo, hi] on
// one axis; empty when lo > hi afterwards.
void knifeSlab(double start, double end, double lo, double hi, double &tMin, double &tMax)
{
    // With start 0, end 10 and limits 2 and 6 the line is inside for t from 0.2 to 0.6. Called
    // once per axis with the same tMin and tMax, it leaves the part that both axes share.
    const double d = end - start;
    // Without movement on this axis a division by d would be meaningless. A coordinate inside the
    // limits restricts nothing; one outside sets 1 to 0, an interval that stays empty whatever the
    // other axis adds.
    if (d == 0) {
        if (start < lo || start > hi) {
            tMin = 1;
            tMax = 0;
        }
        return;
    }
    double a = (lo - start) / d;
    double b = (hi - start) / d;
    // A line running towards smaller coordinates meets hi before lo, so the two parameters are put
    // in order first.
    if (a > b)
        std::swap(a, b);
    tMin = std::max(tMin, a);
    tMax = std::min(tMax, b);
}

} // namespace

const CLVGraphicClass &CLVKnife::staticGraphicClass()
{
    // Never stored and never made from the tool palette's default.
    static const CLVGraphicClass graphicClass{
        .name = "CLVKnife",
        .superclass = &CLVLine::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVKnife>,
        .menuNameKey = "Knife",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVKnife::graphicClass() const
{
    return staticGraphicClass();
}

// Everything not added by this class goes up to the line. A derived tool has to forward in the
// same way, or it loses the cutting and guide roles.
GraphicRole *CLVKnife::roleFor(RoleId id)
{
    switch (id) {
    case RoleId::Cutting:
        return roleAs<KnifeRole>(this);
    case RoleId::GuideTests:
        return roleAs<GuideTestRole>(this);
    default:
        return CLVLine::roleFor(id);
    }
}

void CLVKnife::applyKnifeStyle(CLVDocument *document, QStringView colorName)
{
    const DocumentControllerHost *controller = document ? documentContextOf(document)->graphicController() : nullptr;
    const double zoom = controller ? controller->zoomPercent() : 100;
    // The current style is shared and const, so a changed copy replaces it instead of being edited
    // in place.
    const std::shared_ptr<const CLVGraphicStyle> current = graphicStyle();
    CLVMutableGraphicStyle style = current ? CLVMutableGraphicStyle(*current) : CLVMutableGraphicStyle();
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineCapStyle(LineCap::Round);
    style.setLineColor(knifeNamedColor(documentServices().theme, colorName));
    style.setLineWidth(zoom < kKnifeThinLineZoom ? 2.0 : 1.0);
    setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
}

void CLVKnife::initWithPoint(Point point, CLVDocument *document, std::span<const std::shared_ptr<CLVGraphic>> onScreen)
{
    setGraphicDocument(document);
    if (document && documentContextOf(document)->graphicController())
        copyControllerTriad(documentContextOf(document)->graphicController(), nullptr);
    loadGraphicsForKnife(onScreen);
    setStartPoint(point, point);
    applyKnifeStyle(document, u"CLV_Knife");
    cutSegment_ = 0;
    uCut_ = 0;
    flags_ = 0;
}

// The path is rebuilt as exactly one move-to and one line-to, the form the solver needs for its
// knife line and the one that point indexes 0 and 1 rely on.
void CLVKnife::setStartPoint(Point start, Point end)
{
    BezierPath line;
    line.moveTo(start);
    line.lineTo(end);
    setBezPath(std::move(line));
}

void CLVKnife::loadGraphicsForKnife(std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable)
{
    graphicsForKnife_.clear();
    const DocumentControllerHost *controller = graphicController();
    const GraphicViewHost *view = controller ? controller->graphicView() : nullptr;
    if (view) {
        for (const std::shared_ptr<CLVGraphic> &graphic : view->selectedGraphics()) {
            if (graphic && knifeStopsOn(*graphic))
                graphicsForKnife_.push_back(graphic);
        }
    }
    // A selected graphic that is also on screen stays once, at its earlier place. The order
    // matters because the check stops at the first graphic crossed, so a selected one wins over
    // whatever lies around it.
    for (const std::shared_ptr<CLVGraphic> &graphic : onScreenSelectable) {
        if (graphic && knifeStopsOn(*graphic)
            && std::find(graphicsForKnife_.begin(), graphicsForKnife_.end(), graphic) == graphicsForKnife_.end())
            graphicsForKnife_.push_back(graphic);
    }
}

void CLVKnife::runIntersectCheckWithFlags(std::uint32_t flags)
{
    flags_ = flags;
    runIntersectCheck();
}

void CLVKnife::runIntersectCheck()
{
    CLVIntersect solver;
    solver.setIntersectLine(path());
    // Cleared first, so a line that crosses nothing reports no cut point. The old point, segment
    // and parameter remain in their fields and mean nothing until haveCutPoint() is true again.
    graphicToCut_ = nullptr;
    for (const std::shared_ptr<CLVGraphic> &candidate : graphicsForKnife_) {
        if (graphicToCut_)
            break;
        if (!candidate || !intersectsBoundsOfGraphic(candidate.get()))
            continue;
        if (const std::optional<BezierPath> candidatePath = candidate->bezPath())
            intersect(solver, *candidate, *candidatePath, flags_);
    }
}

bool CLVKnife::intersect(CLVIntersect &solver, CLVGraphic &graphic, const BezierPath &candidatePath, std::uint64_t flags)
{
    const Index n = candidatePath.elementCount();
    if (n < 2)
        return false;
    // Four elements give segments 0 to 2. The lowest crossed segment wins, which need not be the
    // crossing nearest to the press point.
    for (Index i = 0; i + 1 < n; ++i) {
        if (solver.intersectsWithPath(candidatePath, i) != IntersectResult::CrossingFound)
            continue;
        // Must come before the point is read below. A crossing found at u = 0.47 then puts
        // cutPoint_ at the middle of the segment while uCut_ stays 0.47.
        if (flags & kKnifeShiftFlag)
            solver.adjustToEvenCutWithPath(candidatePath, i);
        graphicToCut_ = &graphic;
        cutPoint_ = solver.intersection();
        uCut_ = solver.uCut();
        cutSegment_ = i;
        return true;
    }
    return false;
}

int CLVKnife::ticTacForPoint(Point point, const Rect &rect)
{
    // The comparisons are strict, so a point on an edge counts as inside. A point to the right of
    // the rectangle and level with it has column 2 and row 1, which gives zone 6.
    const int column = point.x < rect.minX() ? 0 : (point.x > rect.maxX() ? 2 : 1);
    const int row = point.y < rect.minY() ? 0 : (point.y > rect.maxY() ? 2 : 1);
    return row * 3 + column + 1;
}

bool CLVKnife::intersectsBoundsOfGraphic(CLVGraphic *graphic) const
{
    const Rect bounds = graphic ? graphic->drawingBounds() : Rect{};
    if (bounds.size.width <= kKnifeEmptyBounds && bounds.size.height <= kKnifeEmptyBounds)
        return false;
    const Point start = knifeStartPoint();
    const Point end = knifeEndPoint();
    const int c = ticTacForPoint(start, bounds);
    const int d = ticTacForPoint(end, bounds);
    if (c == 5 || d == 5)
        return true;
    // Both ends beyond the same side rule the graphic out. Zones 1 and 3, for example, both lie
    // below the minimum y, so the straight line between them cannot reach the bounds.
    auto inRow = [](int zone, int first) { return zone >= first && zone <= first + 2; };
    auto inColumn = [](int zone, int first) { return zone == first || zone == first + 3 || zone == first + 6; };
    if ((inRow(c, 1) && inRow(d, 1)) || (inRow(c, 7) && inRow(d, 7)) || (inColumn(c, 1) && inColumn(d, 1))
        || (inColumn(c, 3) && inColumn(d, 3)))
        return false;
    if ((c == 2 && d == 8) || (c == 8 && d == 2) || (c == 4 && d == 6) || (c == 6 && d == 4))
        return true;
    // No clamp to 0 and 1 is needed: the end zones still possible here lie on different outer
    // sides, so any shared interval falls between the two ends. Equal limits, a touch at a corner,
    // count as a hit.
    double tMin = -INFINITY;
    double tMax = INFINITY;
    knifeSlab(start.x, end.x, bounds.minX(), bounds.maxX(), tMin, tMax);
    knifeSlab(start.y, end.y, bounds.minY(), bounds.maxY(), tMin, tMax);
    return tMin <= tMax;
}

bool knifeAcceptsDropVertex(const CLVGraphic &graphic, Index index)
{
    if (const auto *bezier = graphic.role<PathRole>())
        return bezier->acceptsDropVertex(index);
    const std::optional<BezierPath> path = graphic.bezPath();
    const Index n = path ? path->elementCount() : 0;
    if (n > 2)
        return true;
    // Reached with at most two elements. For two, the indexes 9 and 10 are refused and others
    // pass.
    return !(index >= 9 && index <= 8 + n);
}

double CLVKnife::halfHandleWidthForKnife() const
{
    const DocumentControllerHost *controller = graphicController();
    // Without a controller this is 0, which makes the snap distance 0 too, and the strict
    // comparison in checkForCutVertex() then never snaps.
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

double CLVKnife::snapDistance() const
{
    return kKnifeSnapHalfHandles * halfHandleWidthForKnife();
}

void CLVKnife::checkForCutVertex()
{
    // Reset on every call, so a snap from an earlier mouse position cannot survive.
    cutVertex_ = -1;
    const auto *bezier = graphicToCut_ ? graphicToCut_->role<PathRole>() : nullptr;
    if (!bezier || bezier->path().elementCount() < 3)
        return;
    const BezierPath &cutPath = bezier->path();
    const double limit = snapDistance();
    for (Index i = 0; i < cutPath.elementCount(); ++i) {
        if (!knifeAcceptsDropVertex(bezier->pathGraphic(), i))
            continue;
        const PathElement kind = cutPath.elementAt(i);
        if (kind == PathElement::ClosePath || kind == PathElement::QuadraticCurveTo)
            continue;
        const Point vertex = cutPath.elementPoints(i).back();
        // Element order decides, not closeness. With a half handle of 4 the limit is 10: a vertex
        // 9.9 away is taken, one exactly 10 away is not. Only the point moves onto the vertex;
        // segment and parameter still describe the crossing.
        if (distanceBetweenPoints(vertex, cutPoint_) < limit) {
            cutVertex_ = i;
            cutPoint_ = vertex;
            return;
        }
    }
}

Rect CLVKnife::cutMarkRect() const
{
    if (!haveCutPoint())
        return {};
    const double h = halfHandleWidthForKnife();
    const double w = kKnifeMarkWidthHalfHandles * h;
    const double height = kKnifeMarkHeightHalfHandles * h;
    // Centred on the cut point. A half handle of 4 and a cut at (100, 50) give an 18 by 14
    // rectangle with its origin at (91, 43).
    return {{cutPoint_.x - w / 2, cutPoint_.y - height / 2}, {w, height}};
}

BezierPath CLVKnife::cutMarkPath() const
{
    return BezierPath::withOval(cutMarkRect());
}

void CLVKnife::fixForZoom()
{
    const double h = halfHandleWidthForKnife();
    const std::shared_ptr<const CLVGraphicStyle> current = graphicStyle();
    CLVMutableGraphicStyle style = current ? CLVMutableGraphicStyle(*current) : CLVMutableGraphicStyle();
    // Replaces the fixed width of 2 or 1 given at the start; a half handle of 4 gives 1.
    style.setLineWidth(kKnifeZoomLineWidthFactor * h);
    setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
}

} // namespace velloran
