// The field actions of the radial pages: an equilateral polygon's count, radius, side, centre and
// start angle; a star's points and inside radius; a cross star's points and method; a stellate's
// named parameters. Each edits the focus graphic through its StellateDetailsRole
// (model/hosts/DetailsDrawerRoles.h) as one undoable step, rebuilt after the change.
//
// Counts: a count one above (below) the present one is one allowed step up (down) in the class's
// own sequence, any other typed count snaps to the nearest allowed one (polygons, cross stars) or
// is taken as typed (stars). A count above kDetailsMostStellateSides is refused with a beep and
// the field shows the present count again; a count the shape would not take makes no step.
// Radii and sides are raised to half the handle's half width.
#pragma once

#include "platform/Types.h"

#include <QString>

#include <cstdint>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

// Every point is path elements: past this, drawing and hit tests of one shape stall.
inline constexpr Index kDetailsMostStellateSides = 10000;

void epNSidesTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The stepper's value, passed on to the count field's action.
void epNSidesStepperAction(CLVGDetailsDrawer &drawer, int value);
void epRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void epSideTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void epXCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void epYCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void epStartAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

// Any focus graphic with an inside radius of its own.
void starInsideRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void starNPointsTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void starNPointsStepperAction(CLVGDetailsDrawer &drawer, int value);
void crossStarNPointsTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The count one allowed step from the present one towards the stepper's value.
void crossStarNPointsStepperAction(CLVGDetailsDrawer &drawer, int value);
// The method by its localised name ("Thirds", "Alternate", "Across"); the count follows it in
// the same step. An unknown name changes nothing.
void setCrossStarMethodFromString(CLVGDetailsDrawer &drawer, const QString &name);

// A named parameter in its own unit, limited by the shape; a change of 0.0005 or less is none.
void changeStellateParameter(CLVGDetailsDrawer &drawer, const QString &name, const DetailsFieldInput &input);

} // namespace velloran
