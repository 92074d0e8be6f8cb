// What a layer asks of the drawing it lies in while it draws, writes and loads, without seeing
// the document: whether the drawing is drawn as outlines and how thin, its pages, whether it has
// its identity yet, and, while it loads, the store, read budget and version of the file it reads.
//
// Implemented by: CLVDocument (model/document/CLVDocument.h). A layer holds its document by name
// only (CLVLayer::layerDocument) and reaches this side of it through layerDocumentContextOf,
// which the document room defines.
#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVArchiveStore;
class CLVDocument;
class CLVDrawingVersion;
class CLVPagesSpec;
class DrawingReadBudget;

class LayerDocumentContext {
public:
    virtual ~LayerDocumentContext() = default;

    [[nodiscard]] virtual bool outlineDrawing() const = 0;
    [[nodiscard]] virtual double outlineLinewidthFraction() const = 0;
    [[nodiscard]] virtual const CLVPagesSpec &pagesSpec() const = 0;
    [[nodiscard]] virtual const std::optional<QString> &documentUUID() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<CLVArchiveStore> &docLoadingArchiveStore() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<DrawingReadBudget> &docLoadingReadBudget() const = 0;
    [[nodiscard]] virtual const CLVDrawingVersion *drawingVersion() const = 0;

protected:
    LayerDocumentContext() = default;
    LayerDocumentContext(const LayerDocumentContext &) = default;
    LayerDocumentContext &operator=(const LayerDocumentContext &) = default;
};

// The layers' side of a document; none for none.
[[nodiscard]] const LayerDocumentContext *layerDocumentContextOf(const CLVDocument *document);
[[nodiscard]] const LayerDocumentContext &layerDocumentContextOf(const CLVDocument &document);

} // namespace velloran
