// The field actions of the orthogonal path, rotated rectangle, math shape and pivot pages. Each
// edits the focus graphic as one step of Edit > Undo, undone by running the same action with the
// value the field showed. The later kinds are reached through their roles:
// RotatedRectDetailsRole (model/hosts/DetailsDrawerRoles.h), MathRotRectEditRole and the
// orthogonal path's OrthogonalPathDetailsRole and OrthogonalPathEditRole (ui/details/DetailsPageRoles.h).
//
// Orthogonal path (corner c from its corner field): its X and Y move the corner's knob as a drag
// would, its radius sets the corner's radius, each applied even within 0.001 (then as no step of
// its own); the corner choice wraps (below 0 the last element, at the element count the first);
// the join changes by its localised name.
// Rotated rectangle: width and height at least half the handle's half width, about the centre
// with the centre lock on and otherwise with knob 1 held in place; the centre moves the shape;
// the angle turns it. An entry that changes nothing shows the stored value again.
// Math shape: the two variables (plain numbers, changes of 1e-4 or less ignored) and the cubic
// segments (the entry's whole part, into 1 to 1000).
// Pivot group: its centre through the rectangle X and Y actions under names of their own; its
// angle; the pivot's fractions across and down (changes of 1e-4 or less ignored); nesting (the
// edit mode Fixed when on, Solid when off); the pivot point, moving the group with it.
#pragma once

#include "platform/Types.h"

#include <QString>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

void orthPathXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void orthPathYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void orthPathRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void orthPathCornerAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void orthPathCornerStepperAction(CLVGDetailsDrawer &drawer, int value);
// The join by its localised name ("Square", "Miter", "Smooth", "Radius"); an unknown one is
// "Square".
void callOrthogonalShapeAction(CLVGDetailsDrawer &drawer, const QString &title);
// The corner a typed number chooses among `elementCount` elements.
[[nodiscard]] Index orthogonalCornerForEntry(double typed, Index elementCount);

void rotRectWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rotRectHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rotRectXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rotRectYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void rotRectAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

void mathRotRectVariable1TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void mathRotRectVariable2TextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void mathCubicSegmentsTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The count an entry gives: its whole part (towards zero), 1 below 2, 1000 above 1000.
[[nodiscard]] Index mathCubicSegmentsForEntry(double typed);

void pivotCenterXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pivotCenterYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pivotAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pivotPctAcrossTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pivotPctDownTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pivotNestingAction(CLVGDetailsDrawer &drawer, bool on);
void pivotXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pivotYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

} // namespace velloran
