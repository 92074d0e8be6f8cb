#include "ui/panels/picks/GradientSwatchDrawing.h"

#include "attributes/CLVGradientFill.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "ui/panels/picks/PickPaletteColors.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace velloran {

void drawGradientSwatch(QPainter &painter, const QRectF &rect, const CLVGradientFill &gradient)
{
    if (rect.isEmpty())
        return;
    // Every kind paints as it does in a drawing; kind None, which paints nothing, shows its two
    // colours along its angle.
    if (gradient.gradientFillType() != GradientFillType::None) {
        GraphicsContext context(painter);
        const BezierPath outline = BezierPath::withRect(Rect{rect.x(), rect.y(), rect.width(), rect.height()});
        gradient.drawGradientFill(context, &outline);
        context.finish();
        return;
    }
    // The axis runs through the centre along the angle, long enough that its ends touch the
    // rectangle's far corners: the colours then reach the corners at every angle.
    const double angle = gradient.gradientAngle();
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    const double halfLength = (std::abs(dx) * rect.width() + std::abs(dy) * rect.height()) / 2;
    const QPointF centre = rect.center();
    QLinearGradient axial(centre - QPointF(dx, dy) * halfLength, centre + QPointF(dx, dy) * halfLength);
    axial.setColorAt(0, pickQColor(gradient.startGradientColor()));
    axial.setColorAt(1, pickQColor(gradient.endGradientColor()));
    painter.fillRect(rect, axial);
}

} // namespace velloran
