// The editing operations shared by the palettes that edit a dash pattern (the dashes palette and
// the hatch palette): each turns one control's value into a new pattern, applied through the host
// as one undoable change, and names the undo action. While the host loads its controls
// (holdoffSync) every operation does nothing, so a control set by a resynchronisation edits
// nothing.
#pragma once

#include "attributes/CLVDashPattern.h"

#include <memory>

namespace velloran {

class InspectedDashIndexes;
class UndoManager;

// Undo action names of the operations.
inline constexpr char kChangeDashStartActionName[] = "Change Dash Start";
inline constexpr char kChangeDashActionName[] = "Change Dash";
inline constexpr char kChangeNumberDashesActionName[] = "Change Number Dashes";
inline constexpr char kChangeInspectingDashActionName[] = "Change Inspecting Dash Sequence";
inline constexpr char kChangeDashLengthActionName[] = "Change Dash Length";
inline constexpr char kChangeDashSpaceActionName[] = "Change Dash Space";
// A typed length below this is stored as 1.
inline constexpr double kDashTypedLengthMinimum = 0.002;
// The lengths of a pattern that dashing is switched on for without enough of its own.
inline constexpr double kDashFreshLength = 10;

class DashEditingHost {
public:
    virtual ~DashEditingHost() = default;
    // True while the host loads its controls.
    [[nodiscard]] virtual bool holdoffSync() const = 0;
    // The pattern being edited; may be null.
    [[nodiscard]] virtual std::shared_ptr<const CLVDashPattern> dashPanelTarget() const = 0;
    // Puts the pattern in place as one undoable change and resynchronises the host.
    virtual void applyDashPattern(const std::shared_ptr<const CLVDashPattern> &pattern) = 0;
    // Receives the action names; null: none is set.
    [[nodiscard]] virtual UndoManager *undoManager() const = 0;
    virtual void syncPanel() = 0;
    // A length in the host's display units, in points.
    [[nodiscard]] virtual double scaleFromTargetUnits(double value) const = 0;
    // Which pair of each pattern is inspected.
    [[nodiscard]] virtual InspectedDashIndexes &inspectedDashes() const = 0;
};

// The control's value is a percentage of the pattern's length.
void applyDashStartFromControl(DashEditingHost &host, double percent);
void applyDashOnFromCheckbox(DashEditingHost &host, bool on);
// The number of dash pairs.
void applyDashCountFromControl(DashEditingHost &host, int pairs);
// The inspected pair, 1-based; 0 or less selects the last pair.
void selectInspectedDashFromControl(DashEditingHost &host, int pair);
// A length in the host's display units.
void applyDashLengthFromControl(DashEditingHost &host, double length);
void applyDashSpaceFromControl(DashEditingHost &host, double length);

// The pattern with its dashes as spaces and its spaces as dashes: the first stored length moves
// behind the counted ones and the phase is moved on so the drawing keeps its place. None for a
// pattern without lengths or whose lengths sum to 0.001 or less (the phase would divide by it).
[[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPatternWithDashesAsSpaces(const CLVDashPattern &pattern);

} // namespace velloran
