/*
 * Keeps one process-wide maker pointer, null until set and never deleted here.
 */
#include "model/hosts/DimensionGraphicMaker.h"

#include <atomic>

namespace velloran {

namespace {

std::atomic<DimensionGraphicMaker *> installedMaker{nullptr};

} // namespace

DimensionGraphicMaker *dimensionGraphicMaker()
{
    return installedMaker.load(std::memory_order_acquire);
}

void setDimensionGraphicMaker(DimensionGraphicMaker *maker)
{
    // Release pairs with the getter's acquire: a thread that sees the pointer sees the maker's
    // earlier writes.
    installedMaker.store(maker, std::memory_order_release);
}

} // namespace velloran
