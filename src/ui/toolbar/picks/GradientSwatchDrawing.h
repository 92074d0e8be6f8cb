// How the gradient picks draw a gradient into a swatch, until gradient fills draw themselves:
// the two-colour axial gradient of the fill's start and end colours along its angle, across the
// rectangle. And the comparison by which a pick finds a gradient among the toolbar gradients.
#pragma once

#include "platform/PropertyList.h"

#include <QRectF>

class QPainter;

namespace velloran {

class CLVGradientFill;

// Fills the rectangle (painter coordinates) with the gradient.
void drawGradientSwatch(QPainter &painter, const QRectF &rect, const CLVGradientFill &gradient);

// Whether two gradient dictionaries describe the same gradient: kind, angle, radius, symmetry
// angle, start and finish positions and convergence; colours are not compared.
[[nodiscard]] bool gradientPropertyListsMatch(const PlistDictionary &a, const PlistDictionary &b);

} // namespace velloran
