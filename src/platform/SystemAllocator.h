// Whether the process allocates through the C and C++ libraries' own functions, or through ones
// put before them: a sanitizer's, a preloaded allocator's or a leak tracer's. What such a tool
// watches (which library's memory is whose, what is still held when the process ends) the program
// leaves as the tool expects it.
#pragma once

namespace velloran {

// The allocation functions the program's libraries bound at its start are those of the C and C++
// libraries themselves. Asked once; any thread.
[[nodiscard]] bool systemAllocatorInUse();

} // namespace velloran
