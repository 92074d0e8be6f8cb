// The field actions of the arc, pie and spiral pages. Each edits the focus arc through its
// ArcDetailsRole (a spiral's turns and parameters through its SpiralDetailsRole,
// model/hosts/DetailsDrawerRoles.h) as one undoable step, rebuilt after the change.
//
// The size field edits what the application's arc report shows (detailsArcReport): 0 the radius
// (raised to half the handle's half width), 2 the included angle (the sweep; the end angle moves
// so that the arc sweeps the entered angle), 3 the median angle (both ends turn), 1 the length and
// 4 the chord (the arc's solvers move the end angle alone; a length needs a radius above that
// smallest length; undo solves for the old measure).
// Axis ratios are at least kMinAxesArcLimit; a ratio that makes the arc circular first folds the
// orientation into the start and end angles, all in one step named after the ratio. Turns are
// at least the stop turn plus kMinSpiralTurnDelta and become 5 above 1500; the stop turn lies
// between 0 and the turns less kMinSpiralTurnDelta. Entries that evaluate to no finite number
// change nothing.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

class ArcDetailsRole;
class CLVDocument;
class CLVGDetailsDrawer;
struct DetailsFieldInput;

// Twice the angle from the middle to the end (to the start when the arc runs through decreasing
// angles), [0, 2 pi): what the size field shows and edits in the "Angle" report.
[[nodiscard]] double arcIncludedAngle(const ArcDetailsRole &arc);

// The arc report the application holds, as the drawing's services give it (0 without the
// application's settings).
[[nodiscard]] std::int32_t detailsArcReport(const CLVDocument *document);

// The check box's new state; undo passes the old one.
void arcClockwiseCheckboxAction(CLVGDetailsDrawer &drawer, bool clockwise);
void arcRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void arcXCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void arcYCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void arcStartAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void arcEndAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The orientation of an elliptical arc's axes.
void arcAxesTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void arcXElipticalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void arcYElipticalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The report by its localised name; always a step, also for the report already chosen.
void arcReportPopupAction(CLVGDetailsDrawer &drawer, const QString &title);
// Sets the report named first and registers the swap back.
void swapNewArcReport(CLVGDetailsDrawer &drawer, const QString &newName, const QString &oldName);

void spiralTurnsTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void spiralStopTurnTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// A control parameter by selection code (173-180), read in the parameter's own kind.
void changeSpiralParameter(CLVGDetailsDrawer &drawer, std::int32_t selection, const DetailsFieldInput &input);

// The spiral control selections 173 "Master Radius" to 180 "Turn Segments".
inline constexpr std::int32_t kSpiralControlFirst = 173;
inline constexpr std::int32_t kSpiralControlMasterRadius = 173;
inline constexpr std::int32_t kSpiralControlFlattenAxis = 179;
inline constexpr std::int32_t kSpiralControlLast = 180;
// Empty for a code outside 173-180.
[[nodiscard]] QString nameFromSpiralControlSelection(std::int32_t selection, bool localize);
// 0 for a name of no selection.
[[nodiscard]] std::int32_t spiralControlSelectionFromString(const QString &name, bool localize);
// The localised names in code order.
[[nodiscard]] QStringList spiralControlNameStrings();

} // namespace velloran
