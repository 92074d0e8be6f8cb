// The field actions of the Bezier segment page ("Bez") and the smooth-curve point page
// ("continuousBezier"). Each edit is one step of Edit > Undo, undone by running the same action
// with the value the field showed; choosing another element or vertex is a step of its own.
//
// Bezier segment page: the selected element (0 and up, clamped into the path), the type of the
// segment ending at it (only "Line", "Quadratic", "Linear" and "Stutter" are acted on; the path's
// own undoable segment swap makes the change), its controls (through pathSetCoordinate) and its
// end (moved as a knob drag would, applied even within the scale's tolerance, then with no step).
//
// Smooth-curve page (point p, the vertex at element p - 1): the vertex, the lengths of the arm
// before it (the incoming control) and after it (the outgoing control), kept in their directions
// and taken as absolute values, the smoothness error (the vertex's signed offset from the line
// through its two controls, positive on the side of that line's direction plus 90 degrees: both
// controls move sideways so the vertex lies at the typed offset) and the arms' direction. At the
// start of a closed subpath the incoming arm belongs to the curve that closes it, and at its
// last vertex the outgoing arm to the curve after its move.
#pragma once

#include <QString>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

void bSegNumTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void bSegIndexStepperAction(CLVGDetailsDrawer &drawer, int value);
// The pop-up's chosen (localised) type title.
void bSegSegTypePopupAction(CLVGDetailsDrawer &drawer, const QString &title);
void bSegXC1TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void bSegYC1TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void bSegXC2TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void bSegYC2TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void bSegXEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void bSegYEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

void cbPointNumberTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cbPointNumberStepperAction(CLVGDetailsDrawer &drawer, int value);
void cbXPointTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cbYPointTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cbTrailingControlLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cbLeadingControlLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cbErrorTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cbControlAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

} // namespace velloran
