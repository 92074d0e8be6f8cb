#include "ui/toolbar/picks/GradientSwatchDrawing.h"

#include "attributes/CLVGradientFill.h"
#include "ui/toolbar/picks/PickPaletteColors.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace velloran {

void drawGradientSwatch(QPainter &painter, const QRectF &rect, const CLVGradientFill &gradient)
{
    if (rect.isEmpty())
        return;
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

bool gradientPropertyListsMatch(const PlistDictionary &a, const PlistDictionary &b)
{
    const CLVGradientFill first(a);
    const CLVGradientFill second(b);
    return first.gradientFillType() == second.gradientFillType() && first.gradientAngle() == second.gradientAngle()
        && first.gradientRadius() == second.gradientRadius() && first.symmetryAngle() == second.symmetryAngle()
        && first.startGradient() == second.startGradient() && first.finishGradient() == second.finishGradient()
        && first.gradientConvergence() == second.gradientConvergence();
}

} // namespace velloran
