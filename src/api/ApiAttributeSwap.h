// The one way every attribute route changes a graphic: the old immutable attribute object is
// registered as the undo (which swaps back and so registers the redo), and the new one is set
// between two didChange calls. Names no step and opens no group: the route's undo group does.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UndoManager.h"

#include <memory>

namespace velloran {

class CLVDocument;

// Get answers the graphic's current object; Set installs one. Both are called with the graphic.
template <class Attribute, class Get, class Set>
void apiSwapAttribute(std::shared_ptr<const Attribute> next, CLVGraphic &graphic, CLVDocument &document, Get get, Set set)
{
    std::shared_ptr<const Attribute> former = get(graphic);
    const std::weak_ptr<CLVGraphic> target = graphic.weak_from_this();
    CLVDocument *owner = &document;
    documentContextOf(document).undoManager().registerUndo(&graphic, [former, target, owner, get, set] {
        if (const std::shared_ptr<CLVGraphic> held = target.lock())
            apiSwapAttribute<Attribute>(former, *held, *owner, get, set);
    });
    graphic.didChange();
    set(graphic, std::move(next));
    graphic.didChange();
}

} // namespace velloran
