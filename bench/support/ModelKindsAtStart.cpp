// Every benchmark reads or makes drawings as the program does, so the model's kinds are in the
// registry and the colour lists of one run are installed before its main() runs, whichever main it has (its own or Google Benchmark's). The
// file is linked into each benchmark as an object of its own, never from a static library, so
// the linker cannot drop it.
#include "model/colorlists/ColorListsOfTheRun.h"
#include "model/kinds/ModelKinds.h"

namespace {

const bool modelKindsRegistered = (velloran::registerModelKinds(), true);
const bool colorListsInstalled = (velloran::setColorCatalog(std::make_shared<velloran::ColorListsOfTheRun>()), true);

} // namespace
