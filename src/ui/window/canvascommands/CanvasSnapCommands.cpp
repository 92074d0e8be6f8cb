// Format > Grid: the snapping switches and grids as checked items, and snapping the selection
// onto the major or the minor grid.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/snapping/SnapCommands.h"

#include <QAction>

namespace velloran {

namespace {

// The item is made checkable first because a QAction that is not checkable shows no mark. A null
// item is passed over, so the state functions below can also be asked without a menu item.
void showChecked(QAction *item, bool on)
{
    if (!item)
        return;
    item->setCheckable(true);
    item->setChecked(on);
}

template <SnapSwitch Which>
void performSnapToggle(CLVDocumentView &view, QObject *)
{
    toggleSnapSwitch(canvasContextOf(view), Which);
}

// An enabler used for its side effect: it puts the switch's present state on the item and returns
// true, so the item stays usable whether the switch is on or off. The mark is read from the canvas
// on each call, which is why performSnapToggle has no mark to update.
template <SnapSwitch Which>
bool snapToggleState(CLVDocumentView &view, QAction *item)
{
    showChecked(item, snapSwitchOn(canvasContextOf(view), Which));
    return true;
}

template <GridPairGrid Grid>
bool gridSnapsState(CLVDocumentView &view, QAction *item)
{
    showChecked(item, gridSnapsOn(canvasContextOf(view), Grid));
    return true;
}

template <GridPairGrid Grid>
bool gridShowsState(CLVDocumentView &view, QAction *item)
{
    showChecked(item, gridShowsOn(canvasContextOf(view), Grid));
    return true;
}

// A row must name the same switch or grid in both functions, or the item would toggle one and show
// the state of another. The last two rows act on the selection and have no state to show, so their
// remaining fields keep their defaults.
const CanvasCommandEntry kSnapCommands[] = {
    {"clvSnapDrawingAction:", performSnapToggle<SnapSwitch::Drawing>, snapToggleState<SnapSwitch::Drawing>},
    {"snapGuidelinesAction:", performSnapToggle<SnapSwitch::Guidelines>, snapToggleState<SnapSwitch::Guidelines>},
    {"snapEndsAction:", performSnapToggle<SnapSwitch::Vertices>, snapToggleState<SnapSwitch::Vertices>},
    {"softSnapAction:", performSnapToggle<SnapSwitch::Soft>, snapToggleState<SnapSwitch::Soft>},
    {"snapsToMajorGridMenuAction:", [](CLVDocumentView &view, QObject *) { toggleGridSnaps(canvasContextOf(view), GridPairGrid::Major); },
     gridSnapsState<GridPairGrid::Major>},
    {"showsMajorGridMenuAction:", [](CLVDocumentView &view, QObject *) { toggleGridShows(canvasContextOf(view), GridPairGrid::Major); },
     gridShowsState<GridPairGrid::Major>},
    {"snapsToMinorGridMenuAction:", [](CLVDocumentView &view, QObject *) { toggleGridSnaps(canvasContextOf(view), GridPairGrid::Minor); },
     gridSnapsState<GridPairGrid::Minor>},
    {"showsMinorGridMenuAction:", [](CLVDocumentView &view, QObject *) { toggleGridShows(canvasContextOf(view), GridPairGrid::Minor); },
     gridShowsState<GridPairGrid::Minor>},
    {"majorGridSelectedGraphicAction:", [](CLVDocumentView &view, QObject *) { snapSelectionToGrid(canvasContextOf(view), GridPairGrid::Major); }},
    {"minorGridSelectedGraphicAction:", [](CLVDocumentView &view, QObject *) { snapSelectionToGrid(canvasContextOf(view), GridPairGrid::Minor); }},
};

} // namespace

CanvasCommandSet snapCommands()
{
    return kSnapCommands;
}

} // namespace velloran
