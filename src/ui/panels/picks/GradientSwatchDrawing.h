// How the gradient picks draw a gradient into a swatch: the fill's own drawing over the
// rectangle; for kind None, which draws nothing, the two-colour axial gradient of its start and
// end colours along its angle.
#pragma once

#include <QRectF>

class QPainter;

namespace velloran {

class CLVGradientFill;

// Fills the rectangle (painter coordinates) with the gradient.
void drawGradientSwatch(QPainter &painter, const QRectF &rect, const CLVGradientFill &gradient);

} // namespace velloran
