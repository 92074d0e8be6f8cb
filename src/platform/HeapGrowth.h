#pragma once
// The C library's heap, tuned for drawings of hundreds of thousands of graphics.
//
// Fresh memory is the largest single cost of reading a large drawing: every new page of the heap
// is a page fault when it is first written, and the heap grows and shrinks a little at a time.
// The tuning lets the heap grow in large steps and keep what a closed drawing freed; the page
// advice asks the system for large pages (one fault for 512 small ones) on the heap as it grows,
// where the system gives them only on request. Both are only advice: where the system says no,
// everything works the same, only slower.
//
// The advice starts only once the heap has grown kHeapLargePagesFromBytes past where it stood at
// tuning: a large page is resident as a whole once any of it is written, so the heap of a small
// drawing, a conversion or an empty window would cost up to a large page more for every one it
// touches, for faults it hardly has.
//
// Implemented in HeapGrowth.cpp. Callers: the program's main() and the benchmarks tune once at
// start; the code that grows the heap fastest asks for the advice now and then (the XML event
// parser between the pieces it feeds, the document dictionary between layers).

#include <cstddef>

namespace velloran {

// How far the heap grows past its size at tuning before its growth gets the large-page advice.
inline constexpr std::size_t kHeapLargePagesFromBytes = std::size_t(128) << 20;

// Once, early in main(), before any large drawing is read; turns the page advice on.
void tuneHeapForLargeDrawings();

// Gives the heap that grew since the last call its large-page advice, and, once the heap has grown
// past the point where the advice starts, the region of the calling thread's own arena (threads
// other than the main one take their blocks from arenas of their own, which grow as fast when
// they build a large drawing's dictionaries). Cheap (no system call) when neither has changed,
// and does nothing before tuneHeapForLargeDrawings().
void adviseLargePagesForHeapGrowth();

} // namespace velloran
