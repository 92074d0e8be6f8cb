/*
 * Routes the beep through one replaceable function shared by the whole program, falling back to
 * Qt's beep while none is set.
 */
#include "canvas/context/CanvasBeep.h"

#include <QApplication>

namespace velloran {

namespace {

std::function<void()> &canvasBeeper()
{
    static std::function<void()> beeper;
    return beeper;
}

} // namespace

void canvasBeep()
{
    if (canvasBeeper())
        canvasBeeper()();
    else
        QApplication::beep();
}

std::function<void()> setCanvasBeeper(std::function<void()> beeper)
{
    std::function<void()> previous = std::move(canvasBeeper());
    // Overwrites the moved-from function, whose state is otherwise unspecified.
    canvasBeeper() = std::move(beeper);
    return previous;
}

} // namespace velloran
