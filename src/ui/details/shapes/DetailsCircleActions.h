// The field actions of the circle, square and modified-circle pages. A circle's circumference and
// diameter keep its centre; its radius and a square's side keep the pin point (a centre lock
// counts as Center). The modified circles (cogs, keys, flat and double flat circles) are edited
// through their ModifiedCircleDetailsRole (ui/details/DetailsPageRoles.h), rebuilt after each
// change. Sizes and radii are raised to half the handle's half width; a second radius never
// exceeds the main one. Each change is one undoable step; an unchanged entry reloads the page.
#pragma once

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

void circleCircumferenceTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void circleDiameterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void circleRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void squareSideTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

void modifiedCircleRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void modifiedCircleXCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void modifiedCircleYCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void modifiedCircleSecondRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cogStartAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void cogEndAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void flatCircleAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The check box's new state; undo passes the old flag.
void flatCircleMajorArcCheckboxAction(CLVGDetailsDrawer &drawer, bool majorArc);
void flatCircleSecondRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

} // namespace velloran
