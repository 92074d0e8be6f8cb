/*
 * Builds paired insertion and removal on top of the layer's single-graphic operations, so that a
 * shape and the text it contains enter and leave the layer together. The prepared forms handle one
 * graphic; the plain forms find the contained text, treat it as a second graphic, and rely on the
 * order of the two steps for the right neighbours. The numbering is left to the layer, which
 * renumbers on each insertion and removal.
 */
#include "model/GraphicInsertionLayerOps_p.h"

#include "model/CLVGraphic.h"
#include "model/CLVLayer.h"
#include "model/GraphicInspectorHost.h"

#include <algorithm>

namespace velloran {

namespace {

Index clampedInsertionIndex(const CLVLayer &layer, Index index)
{
    // The count itself is allowed and means the front; a negative index becomes 0.
    return std::clamp<Index>(index, 0, Index(layer.graphics().size()));
}

} // namespace

void layerPreparedInsertGraphic(CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic, Index index)
{
    if (graphic)
        layer.insertGraphic(graphic, clampedInsertionIndex(layer, index));
}

void layerInsertGraphic(CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic, Index index)
{
    if (!graphic)
        return;
    // Clamped once for both insertions, because the first one lengthens the list. With 3 graphics
    // and index 9, the text goes to 3 and the graphic to 3 as well, which pushes the text to 4.
    // Left at 9, the graphic would be clamped to 4 and end up in front of its text.
    index = clampedInsertionIndex(layer, index);
    if (std::shared_ptr<CLVGraphic> text = graphic->textContained())
        layer.insertGraphic(text, index);
    layer.insertGraphic(graphic, index);
    if (GraphicInspectorHost *inspector = visibleGraphicInspector())
        inspector->invalidateGRecWithDocument(layer.layerDocument(), &layer, static_cast<CLVGraphic *>(nullptr), QString(),
                                              true);
}

std::shared_ptr<CLVGraphic> layerInsertGraphicAllowSwap(CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic,
                                                        Index index)
{
    // No rescaling replaces the graphic: it is the one inserted.
    layerInsertGraphic(layer, graphic, index);
    return graphic;
}

void layerAddGraphic(CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic)
{
    layerInsertGraphic(layer, graphic, Index(layer.graphics().size()));
}

std::shared_ptr<CLVGraphic> layerPreparedRemoveGraphicAtIndex(CLVLayer &layer, Index index)
{
    if (index < 0 || index >= Index(layer.graphics().size()))
        return nullptr;
    // Read before the removal, which sets the graphic's document to null.
    CLVDocument *document = layer.graphics()[std::size_t(index)]->graphicDocument();
    std::shared_ptr<CLVGraphic> graphic = layer.removeGraphicAtIndex(index);
    // The array removal forgets the document too; a graphic taken out of a layer keeps it until
    // the document's primitive decides.
    if (graphic && document)
        graphic->setGraphicDocument(document);
    return graphic;
}

std::shared_ptr<CLVGraphic> layerRemoveGraphicAtIndex(CLVLayer &layer, Index index)
{
    std::shared_ptr<CLVGraphic> graphic = layerPreparedRemoveGraphicAtIndex(layer, index);
    if (!graphic)
        return nullptr;
    // The text is taken out only if it is found at that place by identity; a text standing
    // elsewhere in the list stays.
    const std::shared_ptr<CLVGraphic> text = graphic->textContained();
    // Its text stood at index + 1 and has moved down into the graphic's place.
    if (text && index < Index(layer.graphics().size()) && layer.graphics()[std::size_t(index)] == text)
        layerPreparedRemoveGraphicAtIndex(layer, index);
    return graphic;
}

void layerRemoveGraphic(CLVLayer &layer, CLVGraphic &graphic)
{
    // The recorded index is used without comparing the graphic found there, so the graphic must
    // belong to this layer. The layer may hold the last reference: a caller that uses the graphic
    // afterwards needs a shared pointer of its own.
    if (graphic.graphicLayerIndex() != kNotFound)
        layerRemoveGraphicAtIndex(layer, graphic.graphicLayerIndex());
}

Index layerPositionOfGraphic(const CLVLayer &layer, const CLVGraphic *graphic)
{
    const auto &graphics = layer.graphics();
    const auto found = std::find_if(graphics.begin(), graphics.end(), [graphic](const auto &g) { return g.get() == graphic; });
    return found == graphics.end() ? kNotFound : Index(found - graphics.begin());
}

void layerRenumberGraphics(CLVLayer &layer)
{
    const auto &graphics = layer.graphics();
    for (std::size_t i = 0; i < graphics.size(); ++i)
        graphics[i]->setGraphicLayerIndex(Index(i));
}

} // namespace velloran
