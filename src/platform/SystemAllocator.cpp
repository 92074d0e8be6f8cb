/*
 * Compares the address the process resolves for each listed allocation function with the one its
 * system library gives; one mismatch, or a library that is not loaded, makes the answer false.
 */
#include "platform/SystemAllocator.h"

#include <dlfcn.h>

namespace velloran {

namespace {

bool allocationFunctionsAreTheSystems()
{
    struct Function {
        const char *library;
        const char *name;
    };
    static constexpr Function kAllocation[] = {
        {"libc.so.6", "malloc"},         {"libc.so.6", "free"},          {"libc.so.6", "realloc"},
        {"libstdc++.so.6", "_Znwm"},     {"libstdc++.so.6", "_ZdlPv"},   {"libstdc++.so.6", "_ZdlPvm"},
    };
    for (const Function &function : kAllocation) {
        // Already loaded by every program here; a name it does not know means another layout.
        void *library = ::dlopen(function.library, RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return false;
        // RTLD_DEFAULT finds the first definition in the global search order, so a preloaded
        // malloc yields an address other than libc's. Both lookups come before dlclose, which
        // gives back the reference dlopen took even with RTLD_NOLOAD.
        const bool own = ::dlsym(RTLD_DEFAULT, function.name) == ::dlsym(library, function.name);
        ::dlclose(library);
        if (!own)
            return false;
    }
    return true;
}

} // namespace

bool systemAllocatorInUse()
{
    // Initialisation of a local static runs once even when threads arrive together; the others
    // wait for its result.
    static const bool system = allocationFunctionsAreTheSystems();
    return system;
}

} // namespace velloran
