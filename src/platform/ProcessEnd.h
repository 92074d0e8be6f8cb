// Ending a short-lived program once its work is done and written: its objects, Qt's application
// and font database, the libraries' own destructors and exit handlers would only hand memory
// and mappings back that the kernel takes back anyway, a millisecond or more of a run that takes
// a few dozen.
#pragma once

namespace velloran {

// Flushes the C and C++ standard streams and ends the process with status, running no destructor
// and no exit handler. Only for a program whose every file is written and closed (or synced, as
// its outputs ask) and whose threads have all ended: nothing it holds is left for an exit handler
// to finish. Returns, doing nothing, while a sanitizer, preloaded allocator or leak tracer
// watches the process (systemAllocatorInUse() false), whose report runs as the process exits:
// the caller then ends as usual.
void endProcessUnlessWatched(int status);

} // namespace velloran
