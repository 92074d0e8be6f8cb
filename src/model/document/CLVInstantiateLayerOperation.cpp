/*
 * Builds a layer from its dictionary in main() while other threads may ask for the name, the
 * dictionary, the layer or the error. One mutex guards those fields, and it is held only to copy
 * or swap them, never during the reading itself. Cancelling drops the dictionary, which main()
 * takes as the sign to read nothing.
 */
#include "model/document/CLVInstantiateLayerOperation.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

constexpr QStringView kInstantiateLayerNameKey = u"LayerName";

} // namespace

CLVInstantiateLayerOperation::CLVInstantiateLayerOperation(PlistDictionary layerDict, CLVDocument *document)
    : document_(document)
    , layerDict_(std::move(layerDict))
    , unbuiltLayer_(std::make_shared<CLVLayer>())
{
}

CLVInstantiateLayerOperation::~CLVInstantiateLayerOperation() = default;

bool CLVInstantiateLayerOperation::hasLayerWithName(const std::optional<QString> &name) const
{
    std::lock_guard lock(fieldsMutex_);
    if (!name || !layerDict_)
        return false;
    // A stored name that is not a string matches nothing, and after cancel() no name matches, as
    // the dictionary is gone.
    const PlistValue &stored = layerDict_->value(kInstantiateLayerNameKey);
    return stored.isString() && stored.toString() == *name;
}

std::shared_ptr<CLVLayer> CLVInstantiateLayerOperation::layer() const
{
    std::lock_guard lock(fieldsMutex_);
    return layer_;
}

std::optional<PlistDictionary> CLVInstantiateLayerOperation::layerDict() const
{
    std::lock_guard lock(fieldsMutex_);
    return layerDict_;
}

CLVError CLVInstantiateLayerOperation::layerReadError() const
{
    std::lock_guard lock(fieldsMutex_);
    return readError_;
}

void CLVInstantiateLayerOperation::cancel()
{
    std::shared_ptr<CLVLayer> built;
    {
        // layer_ is set as soon as main() starts, so a layer still being filled is told apart by
        // isExecuting() and left alone.
        std::lock_guard lock(fieldsMutex_);
        // A layer that the overlay moved into the document (marked loaded) is the document's.
        if (!isExecuting() && layer_ && !layer_->layerLoaded())
            built = layer_;
        layerDict_.reset();
    }
    // Done after the lock is released: the mutex is not recursive, so a call back into this
    // operation from the clean-up would otherwise deadlock.
    if (built)
        built->cleanControllerTriad();
    DocOperation::cancel();
}

void CLVInstantiateLayerOperation::main()
{
    std::shared_ptr<CLVLayer> layer;
    std::optional<PlistDictionary> dictionary;
    {
        // main() works on its own copy of the dictionary, so a cancel() during the reading cannot
        // pull it away.
        std::lock_guard lock(fieldsMutex_);
        dictionary = layerDict_;
        layer_ = std::move(unbuiltLayer_);
        layer = layer_;
    }
    if (!dictionary)
        return;
    // A graphic that cannot be read ends the layer's graphics there; the layer itself stands,
    // and the error fails the load as it fails the windowless read.
    CLVError error;
    if (!layer->loadLayerPropertyListRepresentation(*dictionary, document_, &error)) {
        std::lock_guard lock(fieldsMutex_);
        // A null readError_ means success, so a failure that came without an error is given a
        // general file read error to remain visible.
        if (error.isNull())
            setFileReadError(&error);
        readError_ = error;
    }
}

} // namespace velloran
