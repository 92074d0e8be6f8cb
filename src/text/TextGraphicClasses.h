// The graphic classes of the text library, put in the registry of graphic classes by one
// explicit call (a static library's self-registering files would be dropped by the linker from
// programs that never name them). Programs that read drawings call it once at start-up.
#pragma once

namespace velloran {

void registerTextGraphicClasses();

} // namespace velloran
