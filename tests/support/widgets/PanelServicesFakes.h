// Palette services for tests: a beep that counts, drags a test takes over while it runs, handed
// to the palette the test makes.
#pragma once

#include "ui/panels/CLVWindowController.h"

namespace velloran::test {

// Services whose beep adds one to the counter, which outlives the palette.
[[nodiscard]] inline CLVPanelServices countingBeeps(int &beeps)
{
    CLVPanelServices services;
    services.beep = [&beeps] { ++beeps; };
    return services;
}

// The services with drags that go to the test's function while it holds one, and otherwise run
// as the palette's own do (a copy in the QDrag's session, offering the default action given).
[[nodiscard]] inline CLVPanelServices forwardingDrags(const std::function<PaletteDragOutcome(QDrag &drag)> &drags,
                                                      Qt::DropAction defaultAction = Qt::IgnoreAction,
                                                      CLVPanelServices services = {})
{
    services.drags = [&drags, defaultAction](QDrag &drag) {
        return drags ? drags(drag) : runPaletteDrag({}, drag, defaultAction);
    };
    return services;
}

} // namespace velloran::test
