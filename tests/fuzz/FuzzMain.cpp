// One libFuzzer target: the entry function that CMake names in VELLORAN_FUZZ_ENTRY, started as
// the replay runner starts every entry.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    velloran::fuzz::startFuzzTargets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return velloran::fuzz::VELLORAN_FUZZ_ENTRY(data, size);
}
