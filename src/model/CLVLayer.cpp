/*
 * Keeps a list of shared graphics and, with each change to it, the document, layer and index that
 * a graphic records about itself. Insertion and loading write these three, removal and destruction
 * clear them, and renumberGraphicsFrom closes the numbering after a change in the middle. Null
 * graphics are turned away on entry, so the loops call through the pointers without a test.
 */
#include "model/CLVLayer.h"

#include "foundation/CLVError.h"
#include "model/CLVGraphic.h"

#include <algorithm>

namespace velloran {

CLVLayer::CLVLayer() = default;

CLVLayer::~CLVLayer()
{
    // The graphics are shared, so one may have been given to another layer meanwhile; its
    // references then belong to that layer and are left alone.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (graphic->graphicLayer() == this) {
            graphic->setGraphicDocument(nullptr);
            graphic->setGraphicLayerIndex(kNotFound);
        }
    }
}

void CLVLayer::setLayerDocument(CLVDocument *document)
{
    document_ = document;
    // setGraphicDocument with none clears the layer too; the graphics stay in this layer.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        // The document goes first: in the other order a null document would wipe out the layer
        // just set.
        graphic->setGraphicDocument(document);
        graphic->setGraphicLayer(this);
    }
}

double CLVLayer::xNativePositionFromXScreenPosition(double x) const
{
    const double fromOrigin = x - scale_.origin().x;
    // With the origin at 100, x = 130 gives 30, or -30 when the axis grows to the left.
    return scale_.plusToRight() ? fromOrigin : -fromOrigin;
}

double CLVLayer::yNativePositionFromYScreenPosition(double y) const
{
    const double fromOrigin = y - scale_.origin().y;
    return scale_.plusDown() ? fromOrigin : -fromOrigin;
}

double CLVLayer::docLengthFromNativeLength(double length) const
{
    return scale_.scaleLengthFromNativeLength(length);
}

void CLVLayer::insertGraphic(std::shared_ptr<CLVGraphic> graphic, Index index)
{
    if (!graphic)
        return;
    index = std::clamp<Index>(index, 0, Index(graphics_.size()));
    graphic->setGraphicDocument(document_);
    graphic->setGraphicLayer(this);
    graphics_.insert(graphics_.begin() + index, std::move(graphic));
    renumberGraphicsFrom(index);
}

std::shared_ptr<CLVGraphic> CLVLayer::removeGraphicAtIndex(Index index)
{
    if (index < 0 || index >= Index(graphics_.size()))
        return nullptr;
    std::shared_ptr<CLVGraphic> graphic = std::move(graphics_[std::size_t(index)]);
    graphics_.erase(graphics_.begin() + index);
    graphic->setGraphicDocument(nullptr);
    graphic->setGraphicLayerIndex(kNotFound);
    // When B is taken out of A, B, C, the index of C goes from 2 to 1.
    renumberGraphicsFrom(index);
    return graphic;
}

bool CLVLayer::loadLayerGraphicsFromDictionaries(const PlistArray &dictionaries, CLVArchiveStore *archiveStore,
                                                 const CLVDrawingVersion *drawingVersion, CLVError *error)
{
    graphics_.reserve(graphics_.size() + std::size_t(dictionaries.count()));
    for (const PlistValue &dictionary : dictionaries) {
        CLVError readError;
        std::shared_ptr<CLVGraphic> graphic =
            CLVGraphic::graphicWithPropertyListRepresentation(dictionary, archiveStore, drawingVersion, &readError);
        // Graphics appended before the error stay in the layer.
        if (!readError.isNull())
            return setFirstError(error, readError);
        if (!graphic || !graphic->verifyGraphic())
            continue;
        graphic->setGraphicDocument(document_);
        graphic->setGraphicLayer(this);
        // Counted from the list, not from the dictionaries: in an empty layer, when the second of
        // three is left out, the third gets index 1.
        graphic->setGraphicLayerIndex(Index(graphics_.size()));
        graphics_.push_back(std::move(graphic));
    }
    return true;
}

void CLVLayer::limitsMax(Point *max, Point *min)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        graphic->limitsMax(max, min);
}

void CLVLayer::buildDisplayGraphicsCount()
{
    // A stored total that insertion and removal do not touch, so it has to be built again after
    // the list changes.
    displayGraphicsCount_ = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_)
        displayGraphicsCount_ += graphic->graphicCount();
}

void CLVLayer::renumberGraphicsFrom(Index index)
{
    for (auto i = std::size_t(index); i < graphics_.size(); ++i)
        graphics_[i]->setGraphicLayerIndex(Index(i));
}

} // namespace velloran
