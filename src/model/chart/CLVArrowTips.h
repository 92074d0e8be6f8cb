// The fat arrow's three variants, one member per direction, each a subclass of the fat arrow of
// its direction that keeps its frame, fractions, knobs, flips and stored keys (CLVFatArrow.h):
// - the flame tip: the head's sides bulge outward in two curves that meet in a pointed tip;
// - the mushroom: the head is a domed cap, smooth at the tip;
// - the nose rectangle: a body filling the frame from the tail edge to the head base, with a
//   triangular nose on it whose apex touches the tip edge; T is the nose's length, B its base.
// The curved tips offer the first seven of the arrow's snapping lines and no orientation segments,
// and are written to SVG as paths; the noses fillet as closed paths and are written as polygons.
#pragma once

#include "model/chart/CLVFatArrow.h"

namespace velloran {

VELLORAN_CHART_MEMBER(CLVDownFlameArrow, CLVDownFatArrow, ArrowTip, arrowTip, Flame)
VELLORAN_CHART_MEMBER(CLVLeftFlameArrow, CLVLeftFatArrow, ArrowTip, arrowTip, Flame)
VELLORAN_CHART_MEMBER(CLVRightFlameArrow, CLVRightFatArrow, ArrowTip, arrowTip, Flame)
VELLORAN_CHART_MEMBER(CLVUpFlameArrow, CLVUpFatArrow, ArrowTip, arrowTip, Flame)
VELLORAN_CHART_MEMBER(CLVDownMushroom, CLVDownFatArrow, ArrowTip, arrowTip, Mushroom)
VELLORAN_CHART_MEMBER(CLVLeftMushroom, CLVLeftFatArrow, ArrowTip, arrowTip, Mushroom)
VELLORAN_CHART_MEMBER(CLVRightMushroom, CLVRightFatArrow, ArrowTip, arrowTip, Mushroom)
VELLORAN_CHART_MEMBER(CLVUpMushroom, CLVUpFatArrow, ArrowTip, arrowTip, Mushroom)
VELLORAN_CHART_MEMBER(CLVDownNoseRect, CLVDownFatArrow, ArrowTip, arrowTip, Nose)
VELLORAN_CHART_MEMBER(CLVLeftNoseRect, CLVLeftFatArrow, ArrowTip, arrowTip, Nose)
VELLORAN_CHART_MEMBER(CLVRightNoseRect, CLVRightFatArrow, ArrowTip, arrowTip, Nose)
VELLORAN_CHART_MEMBER(CLVUpNoseRect, CLVUpFatArrow, ArrowTip, arrowTip, Nose)

} // namespace velloran
