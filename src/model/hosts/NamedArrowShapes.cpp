/*
 * Holds one process-wide, unowned pointer, null until set; the release store pairs with the
 * acquire load, so readers see a built object.
 */
#include "model/hosts/NamedArrowShapes.h"

#include <atomic>

namespace velloran {

namespace {

std::atomic<NamedArrowShapes *> installedShapes{nullptr};

} // namespace

NamedArrowShapes *namedArrowShapes()
{
    return installedShapes.load(std::memory_order_acquire);
}

void setNamedArrowShapes(NamedArrowShapes *shapes)
{
    installedShapes.store(shapes, std::memory_order_release);
}

} // namespace velloran
