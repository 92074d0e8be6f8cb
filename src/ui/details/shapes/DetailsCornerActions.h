// The field actions that shape a framed outline: a radius rectangle's corner radii (the corner
// chosen by its number 1-4, wrapping 5 to 1 and 0 to 4), a rounded rectangle's one radius, a
// brace's current parameter (0-2, wrapping 3 to 0 and -1 to 2) and its value, and the A and B
// parameters of bounded chart shapes. Radii are cut to half the shorter side and never fall below
// 0; parameters are the percent format's values, set as entered. Braces and bounded shapes are
// edited through their roles (ui/details/DetailsPageRoles.h). Each change is one undoable step
// and rebuilds the outline from the graphic's hidden bounds.
#pragma once

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

// The radius of the corner the page shows (the rectangle's last chosen corner).
void radiusRectRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rndRectRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The corner number, 1-4.
void radiusRectCornerTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void radiusRectCornerStepperAction(CLVGDetailsDrawer &drawer, int value);

void braceParameterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The parameter index, 0-2.
void braceParameterStepperAction(CLVGDetailsDrawer &drawer, int value);
void boundedShapeATextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void boundedShapeBTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

} // namespace velloran
