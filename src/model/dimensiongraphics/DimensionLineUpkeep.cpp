/*
 * Works out what a measuring line reports and how it is drawn, and keeps that drawing up to date.
 * lineDimensionReport turns two end points into values, and lineDimensionDrawingPath breaks the
 * line around its text. DimensionLineUpkeep caches the broken line and holds the observer for the
 * layer's scale, and MeasuringLineSvgRole hands the same cached line and the annotation's box to
 * the SVG export. The remaining functions rebuild, hide or redraw the measurement of a graphic.
 */
#include "model/dimensiongraphics/DimensionLineUpkeep.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "geometry/PathSampling.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/roles/PathRole.h"

#include <cmath>
#include <numbers>

namespace velloran {

// The kinds listed must stay the same as the cases of lineDimensionReport, which gives nullopt for
// any other; a kind added to one switch needs adding to the other.
bool lineDimensionSupportsReport(std::int32_t kind)
{
    switch (kind) {
    case kReportAuto:
    case kReportLength:
    case kReportDeltaX:
    case kReportDeltaY:
    case kReportDeltaXY:
    case kReportSlope:
    case kReportDegrees:
    case kReportRadians: return true;
    default: return false;
    }
}

// Takes the last point of the element, which for a curve is its end and not a control point. An
// index out of range, or an element without points, gives kZeroPoint, so callers cannot tell a
// missing end from one at the origin.
Point lineDimensionEnd(const BezierPath &path, Index element)
{
    if (element < 0 || element >= path.elementCount())
        return kZeroPoint;
    const std::span<const Point> points = path.elementPoints(element);
    return points.empty() ? kZeroPoint : points.back();
}

// Delta values are absolute, while the slope keeps its sign. From (0, 10) to (5, 0) the deltas are
// 5 and 10 and the slope is (10 - 0) / (5 - 0) = 2. DeltaXY gives two entries, x before y.
std::optional<std::vector<CLVReportInfo>> lineDimensionReport(const CLVGraphic &graphic, Point p0, Point p1,
                                                              std::int32_t kind)
{
    const double dx = std::fabs(p1.x - p0.x);
    const double dy = std::fabs(p1.y - p0.y);
    switch (kind) {
    case kReportAuto:
    case kReportLength: return std::vector{CLVReportInfo::reportWithValue(std::hypot(p1.x - p0.x, p1.y - p0.y))};
    case kReportDeltaX: return std::vector{CLVReportInfo::reportWithDeltaX(dx)};
    case kReportDeltaY: return std::vector{CLVReportInfo::reportWithDeltaY(dy)};
    case kReportDeltaXY: return std::vector{CLVReportInfo::reportWithDeltaX(dx), CLVReportInfo::reportWithDeltaY(dy)};
    // Canvas y grows downwards: a rise on screen is a positive slope. A vertical run divides by
    // zero, and the formatter is handed what that gives.
    case kReportSlope: return std::vector{CLVReportInfo::reportWithSlope((p0.y - p1.y) / (p1.x - p0.x))};
    case kReportDegrees:
    case kReportRadians: {
        const double radians = angleBetweenPoints(p0, p1);
        double value = kind == kReportDegrees ? radians * 180 / std::numbers::pi : radians;
        const CLVLayer *layer = graphic.graphicLayer();
        // With both a layer and a document, the document's angle format supplies the value and
        // takes the layer's plusDown into account. Otherwise the plain conversion above stands,
        // such as 90 for a quarter turn in degrees.
        if (const CLVDocument *document = graphic.graphicDocument(); layer && document)
            value = document->displayDetails().angleFormat().valueWithAngle(radians, layer->clvScale().plusDown());
        return std::vector{kind == kReportDegrees ? CLVReportInfo::reportWithAngleDegrees(value)
                                                  : CLVReportInfo::reportWithAngleRadians(value)};
    }
    default: return std::nullopt;
    }
}

// Leaves a gap for the text when the annotation has a visible size, the dimension format and a
// positive void; otherwise draws one straight line between the path's ends. A path of fewer than
// two elements then gives an empty result.
BezierPath lineDimensionDrawingPath(const BezierPath &path, const CLVDimensionAnnotation *dimension)
{
    BezierPath drawn;
    const Index count = path.elementCount();
    const Rect text = dimension ? dimension->exactEnclosingRect() : Rect{};
    if (dimension && text.size.width > 0 && text.size.height > 0
        && dimension->annotationFormat() == kAnnotationFormatDimension && dimension->dimensionVoid() > 0) {
        const std::shared_ptr<const CLVGraphicStyle> &box = dimension->dimensionBoxStyle();
        // A stroked box doubles the clearance. For a line from x 0 to 100 with text from 40 to 60
        // and a void of 5, the gap runs from 35 to 65 without a stroke and from 30 to 70 with one.
        const double grow = box && box->drawsLine() ? 2 * dimension->dimensionVoid() : dimension->dimensionVoid();
        Point first, second;
        const int crossings = pathCrossingsWithRect(path, rectInset(text, -grow, -grow), &first, &second);
        drawn.moveTo(lineDimensionEnd(path, 0));
        // Just two crossings make a gap. With any other number, as when an end lies inside the
        // grown rectangle, the line is drawn whole. The first crossing has to be the one nearer
        // the start, or the two pieces would overlap.
        if (crossings == 2) {
            drawn.lineTo(first);
            drawn.moveTo(second);
        }
        drawn.lineTo(lineDimensionEnd(path, 1));
        return drawn;
    }
    if (count > 1) {
        drawn.moveTo(lineDimensionEnd(path, 0));
        drawn.lineTo(lineDimensionEnd(path, count - 1));
    }
    return drawn;
}

// Path and dimension are read only while drawingValid_ is false, so a change to either must clear
// that flag or the old drawing is returned. The reference is to the cached member, whose content
// changes with the next rebuild or move.
const BezierPath &DimensionLineUpkeep::drawingPath(const BezierPath &path, const CLVDimensionAnnotation *dimension)
{
    if (!drawingValid_) {
        drawing_ = lineDimensionDrawingPath(path, dimension);
        drawingValid_ = true;
    }
    return drawing_;
}

void DimensionLineUpkeep::moveDrawingPath(double dx, double dy)
{
    // Without a valid drawing there is nothing to shift; the next drawingPath call builds it from
    // the path as it is then.
    if (!drawingValid_)
        return;
    BezierPath moved;
    for (Index i = 0; i < drawing_.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = drawing_.elementAt(i, points);
        for (Point &point : points)
            point = {point.x + dx, point.y + dy};
        // Moves and lines are enough here, because lineDimensionDrawingPath produces no other
        // elements, and each of them has a single point.
        if (kind == PathElement::MoveTo)
            moved.moveTo(points[0]);
        else
            moved.lineTo(points[0]);
    }
    drawing_ = std::move(moved);
}

void DimensionLineUpkeep::watchScaleOfLayer(const void *layer, std::function<void()> changed)
{
    // Dropping the earlier observer first keeps one watch per object; overwriting its token would
    // leave it registered with no way to remove it. Whatever the callback captures must stay alive
    // until stopWatchingScale.
    stopWatchingScale();
    token_ = NotificationCenter::defaultCenter().addObserver([changed = std::move(changed)](const Notification &) { changed(); },
                                                            QString::fromLatin1(kCLVScaleChangedNotification), layer);
}

void DimensionLineUpkeep::stopWatchingScale()
{
    if (token_ == ObserverToken::None)
        return;
    NotificationCenter::defaultCenter().removeObserver(token_);
    // Clearing the token makes a repeated call harmless.
    token_ = ObserverToken::None;
}

void rebuildDimensionText(CLVBezier &path, bool withLayerColorModification)
{
    CLVAnnotation *annotation = path.annotation();
    if (!annotation)
        return;
    const CLVLayer *layer = path.graphicLayer();
    // Null stands for no colour modification, passed when the caller declines it or the graphic
    // has no layer.
    annotation->rebuildAnnotationForPath(path, withLayerColorModification && layer ? layer->layerColorMod().get() : nullptr);
}

// True only for a graphic in a document, on a visible layer that is not a guides layer.
bool dimensionShownForScaleChange(const CLVGraphic &graphic)
{
    const CLVDocument *document = graphic.graphicDocument();
    const CLVLayer *layer = graphic.graphicLayer();
    return document && layer && !layer->isGuidesLayer() && document->visibleLayer(layer);
}

// Replaces the annotation of each graphic that accepts one with a fresh hidden one, so no
// measurement shows. Null entries and graphics without a PathRole are passed over.
void hideConvertedMeasurements(std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        PathRole *path = graphic && graphic->acceptsAnnotation() ? graphic->role<PathRole>() : nullptr;
        if (!path)
            continue;
        std::unique_ptr<CLVAnnotation> plain = CLVAnnotation::makeAnnotation();
        plain->setAnnotationShowMode(kAnnotationShowHide);
        path->setAnnotation(std::move(plain));
    }
}

// A graphic that is in no view needs no redraw.
void redrawDimensionGraphic(CLVGraphic &graphic)
{
    if (GraphicViewHost *view = graphic.graphicView())
        view->invalidateGraphic(graphic);
}

// --- SVG -----------------------------------------------------------------------------------------

BezierPath MeasuringLineSvgRole::svgDimensionPath()
{
    // Going through the cache means the export gets the same gap around the text as other users of
    // drawingPath.
    return measuringUpkeep().drawingPath(measuringPath().path(), measuringDimension());
}

SvgAnnotationRole *MeasuringLineSvgRole::svgDimensionAnnotation()
{
    return measuringPath().role<SvgAnnotationRole>();
}

std::shared_ptr<const CLVGraphicStyle> MeasuringLineSvgRole::svgDimensionBoxStyle() const
{
    const CLVDimensionAnnotation *own = measuringDimension();
    return own ? own->dimensionBoxStyle() : nullptr;
}

double MeasuringLineSvgRole::svgDimensionVoid() const
{
    const CLVDimensionAnnotation *own = measuringDimension();
    // Without a dimension annotation the void is 0, the box style null and the enclosing rectangle
    // empty.
    return own ? own->dimensionVoid() : 0;
}

Rect MeasuringLineSvgRole::svgDimensionEnclosingRect()
{
    const CLVDimensionAnnotation *own = measuringDimension();
    return own ? own->exactEnclosingRect() : Rect{};
}

} // namespace velloran
