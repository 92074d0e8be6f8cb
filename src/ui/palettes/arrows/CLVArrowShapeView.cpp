// The editor view's geometry and drawing.
#include "ui/WidgetTheme.h"
#include "ui/palettes/arrows/CLVArrowShapeView.h"

#include "attributes/CLVArrow.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/arrows/ArrowShapeViewDrawing.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

// Half the length of each stroke, so the cross measures 20 units both ways.
constexpr double kReferenceCrossHalf = 10;

// The first point the path names; none for a path without points.
std::optional<Point> arrowShapeViewFirstPoint(const BezierPath &path)
{
    // Elements that carry no points, such as a close, are passed over.
    for (Index i = 0; i < path.elementCount(); ++i) {
        const std::span<const Point> points = path.elementPoints(i);
        if (!points.empty())
            return points.front();
    }
    return std::nullopt;
}

} // namespace

CLVArrowShapeView::CLVArrowShapeView(QWidget *parent) : QWidget(parent)
{
    // The size never changes, so the rectangles and border paths can be worked out once in the
    // constructor.
    setFixedSize(int(kViewWidth), int(kViewHeight));
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    // A click that brings the palette forward also acts.
    setAttribute(Qt::WA_ShowWithoutActivating);
    CLVArrowShapeView::setupOutlinePaths();
}

CLVArrowShapeView::~CLVArrowShapeView() = default;

// Builds the nested frames: the outer border, the inner area and, inset further from that, the
// rectangle the shape is fitted into. The two border paths are made from these rectangles, so they
// must be rebuilt whenever the rectangles change.
void CLVArrowShapeView::setupOutlinePaths()
{
    const Rect drawRect = arrowDrawRect();
    outlineRect_ = rectInset(drawRect, kOutBorderWidth, kOutBorderWidth);
    innerBoundsClipRect_ = rectInset(drawRect, kBorderWidth, kBorderWidth);
    shapeRect_ = rectInset(innerBoundsClipRect_, kShapeRectInset, kShapeRectInset);
    outlinePath_ = BezierPath::withRect(outlineRect_);
    innerPath_ = BezierPath::withRect(innerBoundsClipRect_);
}

// Centres the handle on the point. Drawing and hit testing both use this, so what can be hit is
// what is shown.
Rect CLVArrowShapeView::handleRectAtPoint(Point point)
{
    return {point.x - kHandleSize / 2, point.y - kHandleSize / 2, kHandleSize, kHandleSize};
}

// Qt's y runs down from the top and the view's runs up from the bottom. A widget y of 0 becomes
// kViewHeight, and a y of kViewHeight becomes 0. widgetPointFromView undoes this with the same
// subtraction.
Point CLVArrowShapeView::viewPointFromWidget(const QPointF &point) const
{
    return {point.x(), kViewHeight - point.y()};
}

QPointF CLVArrowShapeView::widgetPointFromView(Point point) const
{
    return {point.x, kViewHeight - point.y};
}

bool CLVArrowShapeView::pageIsSelected() const
{
    return panel_ && panel_->selectedShapeViewTab() == page_;
}

// An outline without elements counts as none, so the view then draws its disabled look.
std::optional<BezierPath> CLVArrowShapeView::ourShapePath() const
{
    if (!panel_)
        return std::nullopt;
    std::optional<BezierPath> outline = panel_->outlineForPage(page_);
    if (!outline || outline->isEmpty())
        return std::nullopt;
    return outline;
}

// The reference point as an offset from the outline's first point. The working page, a view
// without a panel and a page without a shape all give the default point.
Point CLVArrowShapeView::ourReferenceVector() const
{
    if (!panel_ || page_ == kArrowShapePageWorking)
        return {};
    const std::optional<CLVArrowShape> shape = panel_->shapeForPage(page_);
    return shape ? shape->referenceVector() : Point{};
}

// --- drawing ------------------------------------------------------------------------------------------

void CLVArrowShapeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies the same flip as viewPointFromWidget, so drawing and mouse positions share one
    // coordinate system. The translation comes first: view y 0 then lands on the widget's bottom
    // edge and kViewHeight on its top.
    painter.translate(0, kViewHeight);
    painter.scale(1, -1);
    GraphicsContext context(painter);
    drawArrowShapeView(context);
}

// Besides drawing, this stores the fitted path and the reference handle rectangles, which describe
// the handles as last drawn.
void CLVArrowShapeView::drawArrowShapeView(GraphicsContext &context)
{
    // The pages share one place in the tab view; a page that is not shown draws nothing at all.
    if (!pageIsSelected())
        return;
    // Cleared before the outline is looked up, so a page without an outline keeps no handles from
    // an earlier drawing.
    pathOnView_ = BezierPath();
    xRefHandleRect_ = yRefHandleRect_ = kZeroRect;
    const std::optional<BezierPath> outline = ourShapePath();
    if (!outline) {
        borderDrawArrowShapeViewEnabled(context, false);
        return;
    }
    borderDrawArrowShapeViewEnabled(context, true);
    // Has to run before the next two steps: the reference cross uses the two transforms set here,
    // and the handles are placed on the path it stores.
    drawShapePath(context, *outline, shapeRect_);
    if (showsReference())
        drawViewReferenceAtPoint(context, ourReferenceVector(), *outline);
    drawArrowShapeHandles(context);
}

void CLVArrowShapeView::borderDrawArrowShapeViewEnabled(GraphicsContext &context, bool enabled) const
{
    const ArrowShapeViewColors colors = arrowShapeViewColors(palette(), widgetTheme(this));
    context.setFillColor(enabled ? colors.outlineFill : colors.disabledOutlineFill);
    context.setStrokeColor(enabled ? colors.outlineStroke : colors.disabledOutlineStroke);
    // The outer frame is painted first, because the inner area lies over it.
    context.fillAndStrokePath(outlinePath_);
    context.setFillColor(enabled ? colors.innerFill : colors.disabledInnerFill);
    context.setStrokeColor(enabled ? colors.innerStroke : colors.disabledInnerStroke);
    context.fillAndStrokePath(innerPath_);
}

void CLVArrowShapeView::drawShapePath(GraphicsContext &context, const BezierPath &path, const Rect &rect)
{
    // The fit is applied to a copy, so the caller's outline keeps its own coordinates.
    BezierPath onView = path;
    // While a point is dragged the fit stays as it was, so the outline does not move under the mouse.
    if (!editingPath_)
        scaleTransform_ = arrowShapeFitScale(onView.controlPointBounds(), rect);
    // The scale is applied before the translation is worked out, since the translation is measured
    // from the bounds of the scaled path. The bounds include the control points, so their handles
    // count in the fit too.
    onView.transform(scaleTransform_);
    if (!editingPath_)
        translateTransform_ = arrowShapeFitTranslation(onView.controlPointBounds(), rect);
    onView.transform(translateTransform_);
    onView.setLineDash({}, 0);
    onView.setLineWidth(kShapeLineWidth);
    const ArrowShapeViewColors colors = arrowShapeViewColors(palette(), widgetTheme(this));
    context.setFillColor(colors.shapeFill);
    context.fillPath(onView);
    context.setStrokeColor(colors.shapeStroke);
    context.strokePath(onView);
    pathOnView_ = std::move(onView);
}

// Draws the cross at the reference point and one handle on each of two edges, and records where
// those handles are. A path without points draws nothing and leaves the handle rectangles zero, as
// drawArrowShapeView set them.
void CLVArrowShapeView::drawViewReferenceAtPoint(GraphicsContext &context, Point vector, const BezierPath &path)
{
    const std::optional<Point> first = arrowShapeViewFirstPoint(path);
    if (!first)
        return;
    // The vector is added in the outline's own units and the sum is then scaled and moved just as
    // the path was. With a first point of (10, 0) and a vector of (5, 2), the point (15, 2) is
    // transformed.
    const Point p = translateTransform_.transformPoint(scaleTransform_.transformPoint(*first + vector));
    const ArrowShapeViewColors colors = arrowShapeViewColors(palette(), widgetTheme(this));
    BezierPath cross;
    cross.moveTo({p.x - kReferenceCrossHalf, p.y});
    cross.lineTo({p.x + kReferenceCrossHalf, p.y});
    cross.moveTo({p.x, p.y - kReferenceCrossHalf});
    cross.lineTo({p.x, p.y + kReferenceCrossHalf});
    cross.setLineWidth(kReferenceLineWidth);
    context.setStrokeColor(colors.referenceCross);
    context.strokePath(cross);

    // Each handle points into the view: the y handle from the right edge, the x handle from the bottom.
    const Rect b = viewBounds();
    const double r = b.maxX();
    context.setFillColor(colors.referenceHandle);
    context.fillPath(arrowShapeViewPolygon(
        {{r - 14, p.y}, {r - 10, p.y + 7}, {r - 3, p.y + 7}, {r - 3, p.y - 7}, {r - 10, p.y - 7}}));
    // The rectangle covers the handle's body without its tip. With a right edge at 200 the tip is
    // at 186, while the rectangle runs from 190 to 197.
    yRefHandleRect_ = Rect(r - 10, p.y - 7, 7, 14);
    context.fillPath(arrowShapeViewPolygon({{p.x, b.minY() + 14},
                                            {p.x + 7, b.minY() + 10},
                                            {p.x + 7, b.minY() + 3},
                                            {p.x - 7, b.minY() + 3},
                                            {p.x - 7, b.minY() + 10}}));
    // Here too the tip is left out: it reaches 14 above the bottom edge, while the rectangle ends
    // at 10.
    xRefHandleRect_ = Rect(p.x - 7, b.minY() + 3, 14, 7);
}

// Works on the path already fitted to the view, so the handles keep their size whatever the scale
// of the outline.
void CLVArrowShapeView::drawArrowShapeHandles(GraphicsContext &context) const
{
    const ArrowShapeViewColors colors = arrowShapeViewColors(palette(), widgetTheme(this));
    // This starting value would suppress the handle of an opening move, which is why the move case
    // tests for index 0 as well.
    PathElement previous = PathElement::ClosePath;
    for (Index i = 0; i < pathOnView_.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = pathOnView_.elementAt(i, points);
        switch (kind) {
        case PathElement::MoveTo:
            // A move right after a move or a close starts nothing that shows.
            if (i == 0 || (previous != PathElement::MoveTo && previous != PathElement::ClosePath))
                drawArrowShapeHandleRect(context, handleRectAtPoint(points[0]), colors.vertexHandle);
            break;
        case PathElement::LineTo:
            drawArrowShapeHandleRect(context, handleRectAtPoint(points[0]), colors.vertexHandle);
            break;
        case PathElement::CurveTo:
            // A cubic element stores its two control points first and its end point last. The line
            // drawn next joins the two control points to each other.
            drawArrowShapeHandleRect(context, handleRectAtPoint(points[2]), colors.vertexHandle);
            drawControlLine(context, points[0], points[1]);
            drawArrowShapeHandleRect(context, handleRectAtPoint(points[0]), colors.controlHandle);
            drawArrowShapeHandleRect(context, handleRectAtPoint(points[1]), colors.controlHandle);
            break;
        case PathElement::QuadraticCurveTo:
            drawControlLine(context, points[0], points[1]);
            drawArrowShapeHandleRect(context, handleRectAtPoint(points[0]), colors.controlHandle);
            drawArrowShapeHandleRect(context, handleRectAtPoint(points[1]), colors.controlHandle);
            break;
        case PathElement::ClosePath:
            break;
        }
        previous = kind;
    }
}

void CLVArrowShapeView::drawArrowShapeHandleRect(GraphicsContext &context, const Rect &rect,
                                                 const GraphicsColor &color) const
{
    context.setFillColor(color);
    context.fillRect(rect);
}

void CLVArrowShapeView::drawControlLine(GraphicsContext &context, Point from, Point to) const
{
    BezierPath line;
    line.moveTo(from);
    line.lineTo(to);
    line.setLineWidth(kShapeLineWidth);
    context.setStrokeColor(arrowShapeViewColors(palette(), widgetTheme(this)).controlLine);
    context.strokePath(line);
}

// Finds the first element with a handle under the point, given in view coordinates. It searches
// the path stored by the last drawing. Slots that are not hit keep their values, so the caller has
// to set them beforehand.
bool CLVArrowShapeView::checkHandlesWithHit(Point point, HandleHits &hits) const
{
    for (Index i = 0; i < pathOnView_.elementCount(); ++i) {
        Point points[3];
        bool any = false;
        // Stores the element's index, not the point's. If a curve's first control point lies on
        // its end point, one hit fills both the vertex and the control1 slot with the same index.
        const auto test = [&](Point at, Index &slot) {
            if (rectContainsPoint(handleRectAtPoint(at), point)) {
                slot = i;
                any = true;
            }
        };
        switch (pathOnView_.elementAt(i, points)) {
        case PathElement::MoveTo:
        case PathElement::LineTo:
            test(points[0], hits.vertex);
            break;
        case PathElement::CurveTo:
            test(points[2], hits.vertex);
            test(points[0], hits.control1);
            test(points[1], hits.control2);
            break;
        case PathElement::QuadraticCurveTo:
            test(points[0], hits.control1);
            test(points[1], hits.control2);
            break;
        case PathElement::ClosePath:
            break;
        }
        // The test waits until the whole element has been checked, so overlapping handles of one
        // element are all reported, while later elements under the same point are not.
        if (any)
            return true;
    }
    return false;
}

} // namespace velloran
