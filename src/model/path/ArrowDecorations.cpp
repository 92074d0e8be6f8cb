/*
 * Reads the services' pointer afresh on each call; a null one selects the built-in line ends.
 */
#include "model/path/ArrowDecorations.h"

#include "model/hosts/DocumentServices.h"
#include "model/path/ArrowHeads.h"

namespace velloran {

ArrowDecorations &arrowDecorationsOf(const DocumentServices &services)
{
    return services.arrows ? *services.arrows : lineEndArrowDecorations();
}

} // namespace velloran
