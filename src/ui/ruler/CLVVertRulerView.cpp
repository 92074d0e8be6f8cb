/*
 * Supplies what is particular to the vertical ruler: the document range it covers, its tick
 * geometry, its border and its turned labels. The range comes from the canvas's visible rectangle,
 * converted by the active layer. Ticks and border share the line along the right edge.
 */
#include "ui/ruler/CLVVertRulerView.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/layer/CLVLayer.h"
#include "ui/ruler/CLVDocumentRuler.h"

#include <QFontMetricsF>
#include <QPainter>

namespace velloran {

namespace {

constexpr double kVertLabelLeftGap = 2;
constexpr double kVertLabelTextInset = 2;

} // namespace

CLVVertRulerView::CLVVertRulerView(CLVDocumentRuler &owner, QWidget *parent)
    : CLVRulerView(owner, parent)
{
}

// Start belongs to the top of the visible canvas and end to the bottom, so end is the smaller one
// when the axis counts upwards. When this returns false, neither has been written.
bool CLVVertRulerView::rulerRangeInDocUnits(double &start, double &end) const
{
    const CLVLayer *layer = owner_ ? owner_->activeLayer() : nullptr;
    const CanvasContext *canvas = owner_ ? owner_->canvasContext() : nullptr;
    if (!layer || !canvas)
        return false;
    const Rect visible = canvas->geometry().clipBounds();
    start = layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(visible.origin.y));
    end = layer->docLengthFromNativeLength(
        layer->yNativePositionFromYScreenPosition(visible.origin.y + visible.size.height));
    return true;
}

// Starts on the centre of the border line: with a width of 20 and a weight of 1, x is 19.5, and a
// tick of length 14 ends at 5.5.
QPointF CLVVertRulerView::tickStartPointForPoint(double at) const
{
    return {width() - owner_->rulerStyle().rulerWeight() / 2, at};
}

QPointF CLVVertRulerView::tickEndPointForPoint(QPointF start, double length) const
{
    return start - QPointF(length, 0);
}

void CLVVertRulerView::drawBorder(QPainter &painter) const
{
    const double weight = owner_->rulerStyle().rulerWeight();
    painter.setPen(QPen(rulerTickColor(), weight));
    // Half the weight inwards, as the pen is centred on the line and would otherwise be cut off at
    // the edge.
    const double x = width() - weight / 2;
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}

void CLVVertRulerView::drawRulerLabels(QPainter &painter) const
{
    for (const RulerLabelSet::Label &label : labels_.labels()) {
        const QFontMetricsF metrics(label->font());
        const double textWidth = metrics.horizontalAdvance(label->text());
        // Saved for each label, or the shifts and turns would add up.
        painter.save();
        // Turned a quarter left: the text reads upwards and ends just past the label's tick.
        painter.translate(kVertLabelLeftGap, label->placedOffset() + textWidth + kVertLabelTextInset);
        // For an offset of 100 and a text 30 wide the painter now stands at y 132, and the text
        // runs up to 102.
        painter.rotate(-90);
        painter.setFont(label->font());
        painter.setPen(rulerQColor(label->textColor(), rulerLabelColor()));
        // After the turn, local y runs rightwards, so the ascent puts the tops of the letters at
        // the left gap.
        painter.drawText(QPointF(0, metrics.ascent()), label->text());
        painter.restore();
    }
}

} // namespace velloran
