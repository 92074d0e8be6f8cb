/*
 * Flushes buffered stream output by hand before std::_Exit, because that call skips the flushing a
 * normal exit does.
 */
#include "platform/ProcessEnd.h"

#include "platform/SystemAllocator.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace velloran {

void endProcessUnlessWatched(int status)
{
    if (!systemAllocatorInUse())
        return;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace velloran
