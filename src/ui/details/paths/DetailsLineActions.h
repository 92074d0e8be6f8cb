// The field actions of the line page: a line's or guide's start and end coordinates, the two
// report fields (length and angle, centre, or deltas, as the application's line report says), the
// line report pop-up and the button that swaps the ends.
//
// Without a centre, angle or length lock a coordinate field moves its own point and the report
// fields move the end about the start; with one of them on, the line moves or turns whole (the
// centre taking a typed centre, the end field moving both points). The X start of a vertical guide
// and the Y start of a horizontal guide move the whole guide; a horizontal guide refuses its X
// start, a vertical one its Y start, and a plain guide line its end and report fields. Whole-line
// moves, the centre-locked length and the centre and delta fields read lengths in the units of
// the line's own layer, and name no undo step.
//
// The line report is the application's, shared by every drawing: the pop-up sets it and records
// it for the next launch, and its undo step belongs to the drawing whose drawer changed it.
#pragma once

#include <QString>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

void lineXStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lineYStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lineXEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void lineYEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// Length (Polar), centre x (Center) or x delta (Delta).
void lineLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// Angle (Polar), centre y (Center) or y delta (Delta).
void lineAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

// The pop-up's chosen (localised) title; the step is named "Change Line Report" even when the
// report chosen is already in force.
void lineReportPopupAction(CLVGDetailsDrawer &drawer, const QString &title);
// Sets the report the localised new name says (another name gives "Polar"), registers the swap
// back on the drawing's undo manager and resynchronises the drawer.
void swapNewLineReport(CLVGDetailsDrawer &drawer, const QString &newName, const QString &oldName);

// Exchanges the start and end of a path starting with a move and a line, as "Swap Ends".
void lineSwapEndsButtonAction(CLVGDetailsDrawer &drawer);

} // namespace velloran
