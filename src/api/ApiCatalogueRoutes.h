// The catalogue routes: the lists clients choose attribute names from (the named dash patterns,
// the named hatches, the arrow forms and the crossover styles).
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

// The handler of a catalogue route by its table number; none for other numbers.
[[nodiscard]] ApiHandler apiCatalogueRouteHandler(int number);

} // namespace velloran
