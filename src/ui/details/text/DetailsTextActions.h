// The field actions of the details drawer's text page: the size tab (centre, width, height,
// rotation and the two stretches of the focus text area) and the bubble parameter field (the
// parameter of the focus speech bubble that the page's pop-up names). Each typed value is one
// undoable step whose undo runs the same action with the value the field showed before.
//
// Widths and heights never fall below half of the canvas's half-handle width; a stretch ratio
// of 0 or less is refused (the next stretch divides the width by the present ratio), and so is
// one within 0.001 of the present ratio: the page then shows the stored ratio again.
#pragma once

#include <cstdint>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

void textXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void textYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void textWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void textHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void textAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void textStretchWidthAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void textStretchHeightAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

// The bubble parameter shown (CLVGDetailsDrawer::inspectingTxtBubbleIndex), read in its kind:
// "Bend" kept within -60 to 60 signed degrees, "Base" within 0 to 0.5, "Tip" as typed within
// -0.6 to 3 (below gives 0.1, above 0.8), "Across" and "Down" carried round a corner onto the
// side edge an entry at or past an end names (the page then shows the other of the two).
void txtSupplimentValueAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

// Where an across (or, exchanged, a down) entry puts the tip: the new across and down, and
// whether the tip went round a corner onto a side edge.
struct BubbleTipPlace {
    double across = 0;
    double down = 0;
    bool turnedCorner = false;
};
[[nodiscard]] BubbleTipPlace bubbleTipPlaceForAcross(double entered, double across, double down);

} // namespace velloran
