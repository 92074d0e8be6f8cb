// What the tests of the rotate, knife and insert-point tools share: graphics added to the
// drawing without history, and a graphic's place in a layer.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <memory>

namespace velloran::test {

// In front of everything on the active layer, with no undo step.
template <class Kind>
std::shared_ptr<Kind> addGraphicWithoutHistory(CLVDocument &document, std::shared_ptr<Kind> graphic)
{
    document.undoManager().disableUndoRegistration();
    document.addGraphic(graphic);
    document.undoManager().enableUndoRegistration();
    return graphic;
}

inline Index indexInLayer(const CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic)
{
    const auto &list = layer.graphics();
    const auto at = std::find(list.begin(), list.end(), graphic);
    return at == list.end() ? kNotFound : static_cast<Index>(at - list.begin());
}

} // namespace velloran::test
