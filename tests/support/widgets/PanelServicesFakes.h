// Palette services for tests: a beep that counts, handed to the palette the test makes.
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

} // namespace velloran::test
