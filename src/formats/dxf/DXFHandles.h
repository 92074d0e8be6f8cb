// DXF handles (group codes 5 and 105): hexadecimal texts naming records, and the set of used
// handles that the writer consults when it must invent new ones.
//
// The set is the running export's (DXFExportContext.h): an export reads its template and writes
// its records on one thread, with tracking on from before the template is read until the output
// is made; reads on other threads (a drawing loading while the export runs) work on a set of
// their own thread and neither see nor disturb it. While tracking is off, parsing a handle
// records nothing and the set is empty.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_set>

namespace velloran {

// A set of used handles, whether parsing records into it, its largest handle and the start of
// the run of consecutive handles that ends there (kept as handles come, so that inventing one
// never walks the set).
struct DXFUsedHandles {
    std::unordered_set<std::uint32_t> used;
    std::uint32_t largest = 0;
    std::uint32_t runStart = 0;
    bool tracking = false;
};

// The handle of a hexadecimal text: digits 0-9, a-f and A-F, a space counting as 0; the low 32
// bits of a longer text. False for an empty text or any other character (the value is then left
// as it was). A parsed handle is recorded while tracking is on.
bool dxfHandleFromString(std::uint32_t *handle, const QString &text);

// Turns tracking on with an empty set, whatever an earlier export left behind.
void startDXFHandleTracking();
// Turns tracking off and empties the set.
void stopDXFHandleTracking();
[[nodiscard]] bool dxfHandleTrackingIsOn();
// Adds a handle to the set; a handle already there changes nothing.
void recordUsedDXFHandle(std::uint32_t handle);
// Whether the set holds the handle, and how many it holds.
[[nodiscard]] bool dxfHandleIsUsed(std::uint32_t handle);
[[nodiscard]] std::size_t usedDXFHandleCount();
// The largest handle in the set; none while it is empty.
[[nodiscard]] std::optional<std::uint32_t> largestUsedDXFHandle();
// A handle not in the set, which it then holds. New handles count down from 0x60000 while every
// recorded handle lies below it, else from just below the run of consecutive handles that ends
// at the largest one recorded. When the whole set is one such run, the free value just below it
// is taken, else the one just above it.
[[nodiscard]] std::uint32_t newDXFHandle();

// Sets tracking on for a scope and stops it when the scope ends.
class DXFHandleTrackingScope {
public:
    DXFHandleTrackingScope() { startDXFHandleTracking(); }
    ~DXFHandleTrackingScope() { stopDXFHandleTracking(); }
    DXFHandleTrackingScope(const DXFHandleTrackingScope &) = delete;
    DXFHandleTrackingScope &operator=(const DXFHandleTrackingScope &) = delete;
};

} // namespace velloran
