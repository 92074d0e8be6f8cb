// The locks, pins, cloaks and centre mark of the selection, as the Format menu's Lock, Pin and
// Cloak submenus and Mark Center send them.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/structure/CanvasLocks.h"

namespace velloran {

namespace {

// The field is fixed at compile time, one instance for each lock. An entry must name the same
// field here and in lockToggleEnabled, or the item would be enabled for one lock and toggle
// another; the compiler does not catch such a mismatch.
template <LockField Field>
void performLockToggle(CLVDocumentView &view, QObject *)
{
    toggleLockAction(canvasContextOf(view), Field);
}

// One accepting graphic is enough, so a mixed selection still enables the item.
template <LockField Field>
bool lockToggleEnabled(CLVDocumentView &view, QAction *)
{
    return anySelectedAcceptsLock(canvasContextOf(view), Field);
}

// The cloaks ask only for a selection, whatever its graphics are; an empty one disables both
// items.
bool lockAnySelected(CLVDocumentView &view, QAction *) { return !canvasContextOf(view).selectedGraphics().empty(); }

// The six lock toggles are enabled by whether a graphic accepts the lock, while unlocking has a
// predicate of its own, so the two can differ for the same selection.
const CanvasCommandEntry kLockCommands[] = {
    {"lockDeleteGraphicAction:", performLockToggle<LockField::Delete>, lockToggleEnabled<LockField::Delete>},
    {"lockMoveGraphicAction:", performLockToggle<LockField::Move>, lockToggleEnabled<LockField::Move>},
    {"lockSizeGraphicAction:", performLockToggle<LockField::Size>, lockToggleEnabled<LockField::Size>},
    {"lockLengthGraphicAction:", performLockToggle<LockField::Length>, lockToggleEnabled<LockField::Length>},
    {"lockCenterGraphicAction:", performLockToggle<LockField::Center>, lockToggleEnabled<LockField::Center>},
    {"lockAngleGraphicAction:", performLockToggle<LockField::Angle>, lockToggleEnabled<LockField::Angle>},
    {"unlockGraphicAction:", [](CLVDocumentView &view, QObject *) { unlockGraphicAction(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return anySelectedMoveLocked(canvasContextOf(view)); }},
    {"markCenterGraphicAction:", [](CLVDocumentView &view, QObject *) { markCenterGraphicAction(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return anySelectedAcceptsMarkCenter(canvasContextOf(view)); }},
    {"cloakVerticesAction:", [](CLVDocumentView &view, QObject *) { cloakVerticesAction(canvasContextOf(view)); }, lockAnySelected},
    {"cloakGuidelinesAction:", [](CLVDocumentView &view, QObject *) { cloakGuidelinesAction(canvasContextOf(view)); }, lockAnySelected},
};

} // namespace

CanvasCommandSet lockCommands()
{
    return kLockCommands;
}

} // namespace velloran
