// What the canvas does with a pattern or texture pick's action: "patternPickAction:" and
// "texturePickAction:" fill the selected graphics with the pick's pattern, built from its
// specifier (the shared default pattern, which shows none, for a pick of no pattern), in one undo
// step ("Pattern"), then post "ColorSpaceChange" with the drawing and flush the deferred syncs.
#pragma once

#include <QString>

namespace velloran {

class CanvasContext;
class CLVToolbarItem;

// True when the action is one of these and was handled (with or without a selection).
bool performPatternPickCanvasAction(CanvasContext &canvas, const QString &action, const CLVToolbarItem *sender);

} // namespace velloran
