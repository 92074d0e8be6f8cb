// The operation that builds one layer, with its graphics, from its layer dictionary on the
// document's operation queue. The layer it builds is not in the document's list yet; the data
// packet moves it in on the main thread once the operation has finished.
#pragma once

#include "foundation/CLVError.h"
#include "model/document/DocOperationQueue.h"
#include "platform/PropertyList.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVLayer;

class CLVInstantiateLayerOperation : public DocOperation {
public:
    CLVInstantiateLayerOperation(PlistDictionary layerDict, CLVDocument *document);
    ~CLVInstantiateLayerOperation() override;

    // Whether the name is given and equals the dictionary's "LayerName".
    [[nodiscard]] bool hasLayerWithName(const std::optional<QString> &name) const;
    // The layer built; none before the operation has finished, or when it was cancelled first.
    [[nodiscard]] std::shared_ptr<CLVLayer> layer() const;
    [[nodiscard]] std::optional<PlistDictionary> layerDict() const;
    // Why the layer's graphics could not all be read; a null error when they were (or before
    // the operation has finished).
    [[nodiscard]] CLVError layerReadError() const;

    // A layer built, no longer being built and not yet moved into the document forgets its
    // document and window; the dictionary
    // is dropped, so that a main() that has not started yet makes an empty layer.
    void cancel() override;

protected:
    // Reads the graphics with the document's loading archive store and drawing version, which
    // nothing changes while layers are built. A dictionary that fails still gives a layer, so
    // that the packet's overlay always ends, and keeps its error for the load to report.
    void main() override;

private:
    CLVDocument *const document_;
    mutable std::mutex fieldsMutex_;
    std::optional<PlistDictionary> layerDict_;
    std::shared_ptr<CLVLayer> layer_;
    CLVError readError_;
    // Made with the operation, on the main thread: a new layer reads the user's defaults, which
    // belong to the main thread. It becomes the layer when main() runs.
    std::shared_ptr<CLVLayer> unbuiltLayer_;
};

} // namespace velloran
