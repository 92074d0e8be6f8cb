// Format > Grid: the snapping switches and grids as checked items, and snapping the selection
// onto the major or the minor grid.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"

#include <QAction>

namespace velloran {

namespace {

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
    view.toggleSnapSwitch(Which);
}

template <SnapSwitch Which>
bool snapToggleState(CLVDocumentView &view, QAction *item)
{
    showChecked(item, view.snapSwitchOn(Which));
    return true;
}

template <GridPairGrid Grid>
bool gridSnapsState(CLVDocumentView &view, QAction *item)
{
    showChecked(item, view.gridSnapsOn(Grid));
    return true;
}

template <GridPairGrid Grid>
bool gridShowsState(CLVDocumentView &view, QAction *item)
{
    showChecked(item, view.gridShowsOn(Grid));
    return true;
}

const CanvasCommandEntry kSnapCommands[] = {
    {"clvSnapDrawingAction:", performSnapToggle<SnapSwitch::Drawing>, snapToggleState<SnapSwitch::Drawing>},
    {"snapGuidelinesAction:", performSnapToggle<SnapSwitch::Guidelines>, snapToggleState<SnapSwitch::Guidelines>},
    {"snapEndsAction:", performSnapToggle<SnapSwitch::Vertices>, snapToggleState<SnapSwitch::Vertices>},
    {"softSnapAction:", performSnapToggle<SnapSwitch::Soft>, snapToggleState<SnapSwitch::Soft>},
    {"snapsToMajorGridMenuAction:", [](CLVDocumentView &view, QObject *) { view.toggleGridSnaps(GridPairGrid::Major); },
     gridSnapsState<GridPairGrid::Major>},
    {"showsMajorGridMenuAction:", [](CLVDocumentView &view, QObject *) { view.toggleGridShows(GridPairGrid::Major); },
     gridShowsState<GridPairGrid::Major>},
    {"snapsToMinorGridMenuAction:", [](CLVDocumentView &view, QObject *) { view.toggleGridSnaps(GridPairGrid::Minor); },
     gridSnapsState<GridPairGrid::Minor>},
    {"showsMinorGridMenuAction:", [](CLVDocumentView &view, QObject *) { view.toggleGridShows(GridPairGrid::Minor); },
     gridShowsState<GridPairGrid::Minor>},
    {"majorGridSelectedGraphicAction:", [](CLVDocumentView &view, QObject *) { view.snapSelectionToGrid(GridPairGrid::Major); }},
    {"minorGridSelectedGraphicAction:", [](CLVDocumentView &view, QObject *) { view.snapSelectionToGrid(GridPairGrid::Minor); }},
};

} // namespace

CanvasCommandSet snapCommands()
{
    return kSnapCommands;
}

} // namespace velloran
