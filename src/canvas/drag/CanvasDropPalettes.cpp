/*
 * Keeps one program-wide callable that judges whether a screen point lies over a palette; setting
 * it replaces the last one, and while it is empty the pointer test answers false.
 */
#include "canvas/drag/CanvasDropPalettes.h"

namespace velloran {

namespace {

std::function<bool(QPoint)> &canvasDropPaletteProbe()
{
    static std::function<bool(QPoint)> probe;
    return probe;
}

} // namespace

void setCanvasDropPaletteFunction(std::function<bool(QPoint globalPosition)> probe)
{
    canvasDropPaletteProbe() = std::move(probe);
}

bool hasCanvasDropPaletteFunction()
{
    return bool(canvasDropPaletteProbe());
}

bool pointerOverCanvasDropPalette(QPoint globalPosition)
{
    const std::function<bool(QPoint)> &probe = canvasDropPaletteProbe();
    return probe && probe(globalPosition);
}

} // namespace velloran
