/*
 * Keeps the markers that show graphics' positions on the ruler, and draws them. Each marker holds
 * its kind, its location and the graphic's tag and style, so lookup and removal go by tag and not
 * by pointer. Locations are stored unconverted and become widget positions in convertLocation
 * whenever a path is built. Painting and invalidating share that path, so both follow the current
 * scroll, zoom and scale.
 */
#include "ui/ruler/CLVRulerView.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "ui/ruler/CLVDocumentRuler.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace velloran {

namespace {

// The colour of a marker's style, half transparent.
QColor rulerMarkerColor(const std::optional<Color> &color, const QColor &fallback)
{
    QColor drawn = rulerQColor(color, fallback);
    // Multiplied into the colour's own alpha, so a colour that is already translucent gets fainter
    // still.
    drawn.setAlphaF(float(drawn.alphaF() * kRulerMarkerAlpha));
    return drawn;
}

} // namespace

// Appends without looking for a marker of the same kind and graphic, and requests no repaint. The
// reference survives later additions, since the vector holds pointers, but ends when the marker is
// cleared.
CLVRulerMarker &CLVRulerView::setMarker(RulerMarkerKind kind, CLVGraphic &graphic, double location)
{
    markers_.push_back(std::make_unique<CLVRulerMarker>(kind, location, graphic.graphicTagString_Required(), graphic.graphicStyle()));
    return *markers_.back();
}

// Returns the earliest added marker if several match. A graphic with an empty tag matches none.
CLVRulerMarker *CLVRulerView::markerForGraphic(const CLVGraphic *graphic, RulerMarkerKind kind) const
{
    if (!graphic || graphic->graphicTagString().isEmpty())
        return nullptr;
    const QString &tag = graphic->graphicTagString();
    const auto found = std::find_if(markers_.begin(), markers_.end(), [&](const std::unique_ptr<CLVRulerMarker> &marker) {
        return marker->rulerMarker() == kind && marker->markerGraphicIDString() == tag;
    });
    return found == markers_.end() ? nullptr : found->get();
}

bool CLVRulerView::clearMarkersForGraphic(const CLVGraphic *graphic)
{
    if (!graphic || graphic->graphicTagString().isEmpty())
        return false;
    return clearMarkersForGraphicIDString(graphic->graphicTagString());
}

bool CLVRulerView::clearMarkersForGraphicIDString(const QString &tag)
{
    bool removed = false;
    // Runs backwards, so that erasing an entry does not shift those still to be checked.
    for (std::size_t k = markers_.size(); k-- > 0;) {
        if (markers_[k]->markerGraphicIDString() != tag)
            continue;
        // The area has to be worked out while the marker still exists.
        update(boundsForMarker(*markers_[k]).toAlignedRect());
        markers_.erase(markers_.begin() + std::ptrdiff_t(k));
        removed = true;
    }
    return removed;
}

void CLVRulerView::clearAllMarkers()
{
    markers_.clear();
    update();
}

// Covers the places the markers have under the current scale and scroll, so moving them takes one
// call before the change and one after.
void CLVRulerView::invalidateMarkers()
{
    for (const std::unique_ptr<CLVRulerMarker> &marker : markers_)
        update(boundsForMarker(*marker).toAlignedRect());
}

// Turns a stored location into a distance in widget pixels from the ruler's start edge. If the
// axis, layer, document or range is lacking, the location is returned as it came.
double CLVRulerView::convertLocation(double location) const
{
    const std::optional<RulerAxis> axis = rulerAxis();
    const CLVLayer *layer = owner_ ? owner_->activeLayer() : nullptr;
    const CLVDocument *document = owner_ ? owner_->graphicDocument() : nullptr;
    double start = 0;
    double end = 0;
    if (!axis || !layer || !document || !rulerRangeInDocUnits(start, end))
        return location;
    const double native = *axis == RulerAxis::Horizontal ? layer->xNativePositionFromXScreenPosition(location)
                                                         : layer->yNativePositionFromYScreenPosition(location);
    // Both terms are native lengths. With the start edge at 500, the end at 100 and the marker at
    // 400, this gives -100, which is negated to 100 below and is 200 pixels at 200 % zoom.
    double along = native - layer->nativeLengthFromDocLength(start);
    // Measured from the ruler's start edge whichever way the axis counts.
    if (end < start)
        along = -along;
    return document->zoomLengthFromScreenLength(along);
}

// Builds a line standing on the edge next to the canvas. Left and right markers add a third corner
// and close to a triangle: on a horizontal ruler a left marker points to larger x, on a vertical
// one to smaller y. Other kinds stay a bare line.
QPainterPath CLVRulerView::pathForMarker(const CLVRulerMarker &marker) const
{
    QPainterPath path;
    const std::optional<RulerAxis> axis = rulerAxis();
    if (!axis)
        return path;
    const double p = convertLocation(marker.rulerMarkerLocation());
    const double h = markerHeight();
    const double m = kRulerMarkerWidth;
    const RulerMarkerKind kind = marker.rulerMarker();
    if (*axis == RulerAxis::Horizontal) {
        // Standing on the bottom edge, next to the canvas.
        const double edge = height();
        path.moveTo(p, edge);
        path.lineTo(p, edge - h);
        if (kind == RulerMarkerLeft || kind == RulerMarkerRight) {
            path.lineTo(kind == RulerMarkerLeft ? p + m : p - m, edge - h);
            path.closeSubpath();
        }
    } else {
        const double edge = width();
        path.moveTo(edge, p);
        path.lineTo(edge - h, p);
        if (kind == RulerMarkerLeft || kind == RulerMarkerRight) {
            path.lineTo(edge - h, kind == RulerMarkerLeft ? p - m : p + m);
            path.closeSubpath();
        }
    }
    return path;
}

// Includes the pen's width and round ends around the path, so that an update of this area covers
// the whole outline. The pen settings match those in drawMarkers and have to change together with
// them.
QRectF CLVRulerView::boundsForMarker(const CLVRulerMarker &marker) const
{
    QPainterPathStroker stroker;
    stroker.setWidth(kRulerMarkerLineWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setMiterLimit(10);
    const QPainterPath path = pathForMarker(marker);
    return stroker.createStroke(path).boundingRect().united(path.boundingRect());
}

void CLVRulerView::drawMarkers(QPainter &painter) const
{
    // Above the limit no marker is drawn at all, not just the first ones.
    if (markers_.size() > kRulerMarkersDrawnAtMost)
        return;
    for (const std::unique_ptr<CLVRulerMarker> &marker : markers_) {
        const QPainterPath path = pathForMarker(*marker);
        const CLVGraphicStyle *style = marker->markerGraphicGraphicStyle().get();
        // A marker without a style is not filled and gets a black outline.
        const bool fills = style && style->drawsFill();
        const bool lines = !style || style->drawsLine();
        if (fills)
            painter.fillPath(path, rulerMarkerColor(style->fillColor(), Qt::white));
        // A style that draws neither is outlined all the same, so that the marker shows.
        if (lines || !fills) {
            QPen pen(rulerMarkerColor(style ? style->lineColor() : std::nullopt, Qt::black), kRulerMarkerLineWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.strokePath(path, pen);
        }
    }
}

} // namespace velloran
