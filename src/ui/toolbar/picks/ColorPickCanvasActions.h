// What the canvas does with a colour pick's action: "fillColorAction:" and "strokeColorAction:"
// apply the pick's colour to the selected graphics as their fill (turning the fill on and any
// gradient or pattern fill off) or line colour (turning the line on), each one undo step ("Change
// Fill Color", "Change Line Color"); a pick that carries no colour turns the fill or line off.
#pragma once

#include <QString>

namespace velloran {

class CLVDocumentView;
class CLVToolbarItem;

// True when the action is one of these and was handled (with or without a selection).
bool performColorPickCanvasAction(CLVDocumentView &canvas, const QString &action, const CLVToolbarItem *sender);

} // namespace velloran
