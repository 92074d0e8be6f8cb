/*
 * Looks the context up afresh from mainController() on each call.
 */
#include "ui/context/MainWindows.h"

#include "ui/context/WindowContext.h"

namespace velloran {

WindowContext *MainWindows::mainWindow() const
{
    return WindowContext::of(mainController());
}

} // namespace velloran
