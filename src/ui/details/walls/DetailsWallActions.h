// The field actions of the wall, window, bay window and door pages, and the wall direction names
// the wall page's pop-up shows. Each edits the focus graphic through its WallDetailsRole
// (ui/details/DetailsPageRoles.h): the geometry in the first two elements of its path (a move
// to the start, a line to the end; any other path is left as it is), the rest in its CLVWallSpec.
// The start and length edits treat the stretch as horizontal or vertical by its larger extent
// (equal extents: the start X edit takes it as horizontal, the start Y and length edits as
// vertical). Each change is one undoable step whose undo runs the same action with the old value;
// the geometry's undo also puts both ends back exactly, which the old value alone would not do for
// a slanted stretch. An unchanged entry reloads the page.
#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

class CLVGDetailsDrawer;
struct DetailsFieldInput;

// Directions of a stretch seen from its start: 0 "H+" (along +x), 1 "H-" (along -x), 2 "V+"
// (along -y), 3 "V-" (along +y).
inline constexpr int kWallDirectionCount = 4;
// The name of a code, localised when asked; none for other codes.
[[nodiscard]] std::optional<QString> wallDirectionName(int code, bool localize);
// The first code whose name (localised when asked) is the name; 0 when none is.
[[nodiscard]] int wallDirectionFromName(const QString &name, bool localize);
// The four localised names in code order, built once.
[[nodiscard]] const QStringList &wallDirectionNames();
// The direction of the stretch p0 -> p1: by x when |dx| > |dy|, else by y.
[[nodiscard]] int wallDirectionOf(Point p0, Point p1);

void wallSpecXStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void wallSpecYStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The length is at least half the handle's half width.
void wallSpecLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void wallSpecThicknessTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The pop-up's item index: the end is put the stretch's length from the start that way.
void changeWallDirectionWithNumber(CLVGDetailsDrawer &drawer, int direction);
// A localised dimension name; an unknown name gives Center.
void setWallSpecWallDimensionWithString(CLVGDetailsDrawer &drawer, const QString &name);
void wallSpecAutomateButtonAction(CLVGDetailsDrawer &drawer, bool on);
void windowThicknessFractionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void windowApproachFractionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void bayWindowExtendTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void bayWindowMiddleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void doorAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void doorSweepTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void doorHingeRightButtonAction(CLVGDetailsDrawer &drawer);
void doorHingeLeftButtonAction(CLVGDetailsDrawer &drawer);

} // namespace velloran
