// The field actions of the grid rectangle and hex grid pages, through their roles
// (GridRectangleRole, HexGridRole in ui/details/DetailsPageRoles.h): intervals, phases, the
// hex grid's radius and extend change when they move by more than 0.001 (the hex grid's angle by
// the scale's radian limit, its unchanged entry reloading the page), the two line switches when
// they differ. Values are stored as entered; the outline is then rebuilt within the bounds it had.
#pragma once

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

void gridRectHorizontalIntervalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void gridRectVerticalIntervalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void gridRectHorizontalPhaseTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void gridRectVerticalPhaseTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The button's new state; undo passes the old one.
void gridRectHasHorizontalGridButtonAction(CLVGDetailsDrawer &drawer, bool on);
void gridRectHasVerticalGridButtonAction(CLVGDetailsDrawer &drawer, bool on);

void hexGridRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void hexGridAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void hexGridPhaseTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void hexGridExtendTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

} // namespace velloran
