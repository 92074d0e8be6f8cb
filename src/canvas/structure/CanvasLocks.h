// Locks, cloaks and centre marks of the selection. The first selected graphic decides the
// toggle's direction; every selected graphic that accepts the attribute and does not have the new
// value yet takes it through its own undoable swap.
#pragma once

namespace velloran {

class CanvasContext;

enum class LockField { Delete, Move, Size, Length, Center, Angle };

// Format > Lock > Delete, Move, Size, Length, Center, Angle: the lock goes on or off.
void toggleLockAction(CanvasContext &canvas, LockField field);
// Format > Unlock: the move and delete locks of each selected graphic with a move lock go.
void unlockGraphicAction(CanvasContext &canvas);
// Format > Mark Center: the centre mark shows or hides.
void markCenterGraphicAction(CanvasContext &canvas);
// Format > Cloak > Vertices, Guidelines: those parts of the graphics hide or show again.
void cloakVerticesAction(CanvasContext &canvas);
void cloakGuidelinesAction(CanvasContext &canvas);
// Some selected graphic accepts the lock (or the centre mark), or has a move lock.
[[nodiscard]] bool anySelectedAcceptsLock(const CanvasContext &canvas, LockField field);
[[nodiscard]] bool anySelectedAcceptsMarkCenter(const CanvasContext &canvas);
[[nodiscard]] bool anySelectedMoveLocked(const CanvasContext &canvas);

} // namespace velloran
