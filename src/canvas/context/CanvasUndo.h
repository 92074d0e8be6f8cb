// Undo steps that act on the canvas: registered on the drawing's undo manager, they hold the
// canvas weakly and do nothing once its window has closed, so that undoing in another window
// never reaches a canvas that is gone.
#pragma once

#include "canvas/context/CanvasContext.h"
#include "platform/UndoManager.h"

#include <memory>
#include <utility>

namespace velloran {

// Registers the step for the target (the drawing, or the canvas's notification sender, which
// the view clears when it goes); the step gets the canvas while it lives.
template <typename Step>
void registerCanvasUndo(UndoManager &undo, const void *target, CanvasContext &canvas, Step step)
{
    undo.registerUndo(target, [weak = canvas.weakReference(), step = std::move(step)] {
        if (const std::shared_ptr<CanvasContext> live = weak.lock())
            step(*live);
    });
}

} // namespace velloran
