// A drawing for conversion without a document or a window: built from a document dictionary,
// it holds the layers that would be visible (fully loaded), the size of the whole drawing and
// the SVG definitions element, and answers what the SVG writer asks of a document.
#pragma once

#include "foundation/CLVError.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

struct ImageTilingFunctions;
class CLVDocument;
class CLVLayer;
class CLVXMLElement;

class CLVDocumentPlaceHolder {
public:
    // Numbers the identifier of the SVG definitions element.
    using TagCounter = std::function<std::uint32_t()>;
    // The layers are picked by the named layer configuration when the dictionary has one of
    // that name, else by the stored "LayerSelect", else the single or the active layer. The
    // definitions' identifier takes its number from the tag counter, or at random without one.
    CLVDocumentPlaceHolder(const PlistDictionary &documentDictionary, const std::optional<QString> &configurationName,
                           TagCounter tagCounter = {});
    // The opened document's own layers, picked as its dictionary's would be and holding the
    // picked states, stand in the placeholder: no copy of the drawing is made, so that a large
    // drawing is held once. The document's layers are the placeholder's to change from then on.
    CLVDocumentPlaceHolder(CLVDocument &document, const std::optional<QString> &configurationName);
    ~CLVDocumentPlaceHolder();
    CLVDocumentPlaceHolder(const CLVDocumentPlaceHolder &) = delete;
    CLVDocumentPlaceHolder &operator=(const CLVDocumentPlaceHolder &) = delete;

    // The layer dictionaries the placeholder builds, in list order: the picking alone.
    [[nodiscard]] static PlistArray pickedLayerDictionaries(const PlistDictionary &documentDictionary,
                                                            const std::optional<QString> &configurationName);

    [[nodiscard]] const std::vector<std::shared_ptr<CLVLayer>> &layers() const { return layers_; }
    void loadVisibleLayers(std::vector<CLVLayer *> *visible) const;
    // The printable page size times the pages across and down (1 each when absent).
    [[nodiscard]] Size documentSize() const { return documentSize_; }
    // The canvas margin of the stored page settings (0 without them).
    [[nodiscard]] double canvasMargin() const { return canvasMargin_; }
    // The export settings the drawing stored for its window ("CLVExportDoc"); none without them.
    [[nodiscard]] const std::optional<PlistDictionary> &storedExportSettings() const { return exportSettings_; }
    // Joins image tiles back into one image on every layer, as a document does after an import.
    void imageTilingCheck(const ImageTilingFunctions &tiling);

    // Made on first request; its identifier number comes from the tag counter, or at random
    // without one.
    // A placeholder of an opened document keeps the document's own: the graphics, which know
    // their document, add to it.
    [[nodiscard]] CLVXMLElement &getSVGDefs();
    [[nodiscard]] const std::shared_ptr<CLVXMLElement> &svgDefs() const;
    void setSVGDefs(std::shared_ptr<CLVXMLElement> defs);

private:
    // The size, margin and export settings of the dictionary's settings.
    void loadDocumentSettings(const PlistDictionary &documentDictionary);

    std::vector<std::shared_ptr<CLVLayer>> layers_;
    Size documentSize_;
    double canvasMargin_ = 0;
    std::optional<PlistDictionary> exportSettings_;
    std::shared_ptr<CLVXMLElement> svgDefs_;
    TagCounter tagCounter_;
    // The opened document whose layers stand here; none when built from a dictionary.
    CLVDocument *document_ = nullptr;
};

} // namespace velloran
