// What the canvas does with the gradient pick's action, "gradientPickAction:": the specifier's
// gradient dictionary with its start and end colours becomes the gradient fill of every selected
// graphic that takes gradients (their pattern fills turned off), or the gradient fill's shared
// default (no gradient) when the specifier carries the nothing marker; one undo step, "Gradient
// Fill". A specifier that yields no gradient changes nothing.
#pragma once

#include <QString>

namespace velloran {

class CanvasContext;
class CLVToolbarItem;

// True when the action is this one and was handled (with or without a selection).
bool performGradientPickCanvasAction(CanvasContext &canvas, const QString &action, const CLVToolbarItem *sender);

} // namespace velloran
