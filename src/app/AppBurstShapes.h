// The user's burst shapes of the gradient palette kept between runs: the palette reads them from,
// and writes them to, the application delegate's "ReferenceGraphics" palette state.
// Installed by the window program (ProgramServices.cpp).
#pragma once

namespace velloran {

class CLVAppDelegate;

void installBurstShapesStore(CLVAppDelegate &delegate);
void removeBurstShapesStore();

} // namespace velloran
