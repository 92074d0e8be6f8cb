/*
 * Switches the document's active layer to that of a graphic about to be replaced and later puts
 * the layer states back. The states are recorded at the first real switch, which also registers
 * their undo; further switches reuse that record.
 */
#include "canvas/commands/CanvasLayerActivation.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

void CanvasLayerActivation::activateLayerOfGraphic(const CLVGraphic &graphic)
{
    CLVLayer *layer = graphic.graphicLayer();
    if (!layer || graphic.graphicLayerIndex() == kNotFound || layer == document_.activeLayer())
        return;
    if (!recorded_) {
        recorded_ = CLVDocument::recordLayerStates(document_.layers());
        // Undo runs backwards: the states at the start come back after the replacements are undone.
        CLVDocument *document = &document_;
        // A copy of its own for the undo step, since restore() empties recorded_ long before undo
        // can run.
        const PlistArray undoStates = *recorded_;
        document_.undoManager().registerUndo(document, [document, undoStates] {
            document->setValuesForLayersWithRecordArray(undoStates);
        });
    }
    document_.setActiveLayer(layer);
}

void CanvasLayerActivation::restore()
{
    if (!recorded_)
        return;
    const PlistArray states = std::move(*recorded_);
    // Moving out of an optional leaves it engaged. Without the reset, the destructor's call after
    // an explicit restore() would apply a moved-from list.
    recorded_.reset();
    document_.setValuesForLayersWithRecordArray(states);
}

} // namespace velloran
