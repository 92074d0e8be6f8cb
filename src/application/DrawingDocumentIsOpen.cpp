#include "application/DrawingDocumentIsOpen.h"

#include "application/CLVAppDocController.h"

#include <algorithm>

namespace velloran {

bool drawingDocumentIsOpen(const CLVAppDocController &controller)
{
    // Every document the controller keeps is a drawing; an empty slot is none.
    return std::ranges::any_of(controller.documents(), [](const auto &document) { return document != nullptr; });
}

} // namespace velloran
