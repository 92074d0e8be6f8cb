// A drawing: its layers of graphics (index 0 at the top of the stack), its active layer and
// layer-select mode, its undo manager, the window controller that shows it, its load phase, and
// the tag bookkeeping that keeps every graphic's tag unique within it. The document owns its
// layers and keeps their document references, and those of their graphics, current.
#pragma once

#include "platform/Types.h"
#include "platform/UndoManager.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;
class DocumentControllerHost;

// Layer-select modes: which layers besides the active one are drawn ("Show") and selectable
// ("Select"). "Above" is a lower index than the active layer's.
enum class LayerSelectMode : std::int32_t {
    Unrecognised = 0,
    ActiveOnly = 1,
    ShowOthers = 2,
    ShowAll = 3,
    SelectOthers = 4,
    SelectAll = 5,
    ShowAbove = 6,
    SelectAbove = 7,
    ShowBelow = 8,
    SelectBelow = 9,
    ShowAllAbove = 10,
    SelectAllAbove = 11,
    ShowAllBelow = 12,
    SelectAllBelow = 13,
};

// Load phases: a new document that read nothing; the phase from which a loaded layer's
// graphics take part in the change protocol (the visible layers are in); fully loaded.
inline constexpr int kDocLoadPhaseNew = 0;
inline constexpr int kDocLoadPhaseVisibleLayersIn = 7;
inline constexpr int kDocLoadPhaseLoaded = 9;

class CLVDocument {
public:
    using LayerList = std::vector<std::shared_ptr<CLVLayer>>;

    CLVDocument();
    // Layers and graphics that outlive the document forget it.
    ~CLVDocument();
    CLVDocument(const CLVDocument &) = delete;
    CLVDocument &operator=(const CLVDocument &) = delete;

    // The window controller; none while the document has no window. Its graphics follow. A
    // controller that goes away sets none first, so that no graphic keeps its view.
    [[nodiscard]] DocumentControllerHost *graphicController() const { return controller_; }
    void setGraphicController(DocumentControllerHost *controller);
    [[nodiscard]] UndoManager &undoManager() { return undoManager_; }

    [[nodiscard]] const LayerList &layers() const { return layers_; }
    // The first layer inserted becomes the active one.
    void insertLayer(std::shared_ptr<CLVLayer> layer, Index index);
    std::shared_ptr<CLVLayer> removeLayerAtIndex(Index index);
    [[nodiscard]] CLVLayer *activeLayer() const { return activeLayer_; }
    // The old active layer becomes On, the new one Active.
    void setActiveLayer(CLVLayer *layer);
    [[nodiscard]] LayerSelectMode layerSelect() const { return layerSelect_; }
    void setLayerSelect(LayerSelectMode mode) { layerSelect_ = mode; }
    [[nodiscard]] int docLoadPhase() const { return loadPhase_; }
    void setDocLoadPhase(int phase) { loadPhase_ = phase; }

    // Whether the layer is drawn in the current layer-select mode.
    [[nodiscard]] bool visibleLayer(const CLVLayer *layer) const;
    // Loaded (past phase 6) and drawn: the active layer, or an On layer that is visible.
    [[nodiscard]] bool visibleLoadedLayer(const CLVLayer *layer) const;
    // The graphic's geometric bounds meet the visible part of the drawing.
    [[nodiscard]] bool graphicVisible(CLVGraphic &graphic) const;

    // Gives the graphic its tag, inserts it into the active layer at the index (registering the
    // removal as its undo), connects it and announces it.
    void insertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index);
    // Disconnects the graphic, takes it out of its layer (registering the insertion as undo).
    void removeGraphic(const std::shared_ptr<CLVGraphic> &graphic);

    // Keeps the graphic's tag text when it has one, else draws a new tag; installs it unique.
    void createTagForGraphic(CLVGraphic &graphic);
    // Installs the tag and text when no other graphic carries the tag, else draws new ones
    // until one is unique.
    void setTagStringForGraphic(CLVGraphic &graphic, std::uint32_t tag, const QString &tagString);
    [[nodiscard]] bool isUniqueTag(std::uint32_t tag, const CLVGraphic *skippingGraphic) const;

private:
    [[nodiscard]] Index indexOfLayer(const CLVLayer *layer) const;

    DocumentControllerHost *controller_ = nullptr;
    UndoManager undoManager_;
    LayerList layers_;
    CLVLayer *activeLayer_ = nullptr;
    LayerSelectMode layerSelect_ = LayerSelectMode::ActiveOnly;
    int loadPhase_ = kDocLoadPhaseNew;
};

} // namespace velloran
