/*
 * Finds a host's window context by way of its document controller.
 */
#include "ui/context/WindowContext.h"

#include "canvas/CLVDocumentController.h"

namespace velloran {

WindowContext *WindowContext::ofHost(const DocumentControllerHost *host)
{
    return of(CLVDocumentController::of(host));
}

} // namespace velloran
