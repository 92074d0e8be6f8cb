// The locks, pins, cloaks and centre mark of the selection, as the Format menu's Lock, Pin and
// Cloak submenus and Mark Center send them.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"

namespace velloran {

namespace {

using LockField = CLVDocumentView::LockField;

template <LockField Field>
void performLockToggle(CLVDocumentView &view, QObject *)
{
    view.toggleLockAction(Field);
}

template <LockField Field>
bool lockToggleEnabled(CLVDocumentView &view, QAction *)
{
    return view.anySelectedAcceptsLock(Field);
}

bool lockAnySelected(CLVDocumentView &view, QAction *) { return !view.selection().selectedGraphics().empty(); }

const CanvasCommandEntry kLockCommands[] = {
    {"lockDeleteGraphicAction:", performLockToggle<LockField::Delete>, lockToggleEnabled<LockField::Delete>},
    {"lockMoveGraphicAction:", performLockToggle<LockField::Move>, lockToggleEnabled<LockField::Move>},
    {"lockSizeGraphicAction:", performLockToggle<LockField::Size>, lockToggleEnabled<LockField::Size>},
    {"lockLengthGraphicAction:", performLockToggle<LockField::Length>, lockToggleEnabled<LockField::Length>},
    {"lockCenterGraphicAction:", performLockToggle<LockField::Center>, lockToggleEnabled<LockField::Center>},
    {"lockAngleGraphicAction:", performLockToggle<LockField::Angle>, lockToggleEnabled<LockField::Angle>},
    {"unlockGraphicAction:", [](CLVDocumentView &view, QObject *) { view.unlockGraphicAction(); },
     [](CLVDocumentView &view, QAction *) { return view.anySelectedMoveLocked(); }},
    {"markCenterGraphicAction:", [](CLVDocumentView &view, QObject *) { view.markCenterGraphicAction(); },
     [](CLVDocumentView &view, QAction *) { return view.anySelectedAcceptsMarkCenter(); }},
    {"cloakVerticesAction:", [](CLVDocumentView &view, QObject *) { view.cloakVerticesAction(); }, lockAnySelected},
    {"cloakGuidelinesAction:", [](CLVDocumentView &view, QObject *) { view.cloakGuidelinesAction(); }, lockAnySelected},
};

} // namespace

CanvasCommandSet lockCommands()
{
    return kLockCommands;
}

} // namespace velloran
