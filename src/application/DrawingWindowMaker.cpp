/*
 * Holds one process-wide pointer to the maker, null until it is set and not owned here.
 */
#include "application/DrawingWindowMaker.h"

namespace velloran {

namespace {

DrawingWindowMaker *gDrawingWindowMaker = nullptr;

} // namespace

void setDrawingWindowMaker(DrawingWindowMaker *maker)
{
    gDrawingWindowMaker = maker;
}

DrawingWindowMaker *drawingWindowMaker()
{
    return gDrawingWindowMaker;
}

} // namespace velloran
