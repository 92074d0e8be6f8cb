/*
 * Keeps the installed reader in one process-wide atomic pointer: the release store publishes a
 * finished reader to threads that load it with acquire, and null means none is installed.
 */
#include "attributes/BrushArchiveReading.h"

#include <atomic>

namespace velloran {

namespace {

std::atomic<const BrushArchiveReading *> &installedBrushArchiveReading()
{
    static std::atomic<const BrushArchiveReading *> reader{nullptr};
    return reader;
}

} // namespace

const BrushArchiveReading *brushArchiveReading()
{
    return installedBrushArchiveReading().load(std::memory_order_acquire);
}

void installBrushArchiveReading(const BrushArchiveReading *reader)
{
    installedBrushArchiveReading().store(reader, std::memory_order_release);
}

} // namespace velloran
