// A drawing: its layers of graphics (index 0 at the top of the stack), its active layer and
// layer-select mode, its undo manager, the window controller that shows it, its load phase, and
// the tag bookkeeping that keeps every graphic's tag unique within it. The document owns its
// layers and keeps their document references, and those of their graphics, current.
#pragma once

#include "platform/Types.h"
#include "platform/UndoManager.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;
class CLVSharedData;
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

    // --- tags, identifiers and shared data ---
    // A drawing uses UUIDs (for itself, its layers and its graphics) while it has a UUID.
    [[nodiscard]] const std::optional<QString> &documentUUID() const { return documentUUID_; }
    void setDocumentUUID(std::optional<QString> uuid) { documentUUID_ = std::move(uuid); }
    // Set when the stored UUID had to be replaced because another open drawing has it.
    [[nodiscard]] bool documentUUIDReassigned() const { return documentUUIDReassigned_; }
    void setDocumentUUIDReassigned(bool flag) { documentUUIDReassigned_ = flag; }
    // NO removes every UUID of the drawing; YES gives one to the document, each layer and each
    // graphic that has none.
    void recurseUUID(bool withUUID);
    // New UUIDs for the document, every layer and every graphic.
    void recurseNewUUIDs();
    // The stored tag string, none until getDocumentTagString makes it.
    [[nodiscard]] const std::optional<QString> &documentTagString() const { return documentTagString_; }
    void setDocumentTagString(std::optional<QString> tagString) { documentTagString_ = std::move(tagString); }
    [[nodiscard]] QString getDocumentTagString();

    // Names and UUIDs of the top-level graphics, bottom layer first, other than the excluded
    // graphic; graphics without one are skipped.
    [[nodiscard]] QStringList clvAllTopLevelGraphicNamesExcluding(const CLVGraphic *graphic) const;
    [[nodiscard]] QStringList clvAllTopLevelGraphicUUIDsExcluding(const CLVGraphic *graphic) const;
    // In UUID mode and outside loading, a new top-level graphic gets a UUID and a name that no
    // other top-level graphic has.
    void clvEnforceNamingAndUUIDForNewGraphic(CLVGraphic *graphic);

    // A graphic, or a member of a group, by identity; none for the tags 0 and 0xFFFFFFFF and
    // for an empty tag string.
    [[nodiscard]] CLVGraphic *graphicWithTag(std::uint32_t tag) const;
    [[nodiscard]] CLVGraphic *graphicWithTagString(QStringView tagString) const;
    [[nodiscard]] static CLVGraphic *graphicWithTag(std::uint32_t tag,
                                                    const std::vector<std::shared_ptr<CLVGraphic>> &graphics);
    [[nodiscard]] static CLVGraphic *graphicWithTagString(QStringView tagString,
                                                          const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

    [[nodiscard]] bool anyGraphics() const;
    // Drawing elements over all layers (a gradient or a shadow counts as one more).
    [[nodiscard]] Index graphicCount() const;

    // The registry of data that several graphics show; none until the first entry is added.
    using SharedDataList = std::vector<std::shared_ptr<CLVSharedData>>;
    [[nodiscard]] const std::optional<SharedDataList> &sharedDataArray() const { return sharedDataArray_; }
    void setSharedDataArray(std::optional<SharedDataList> list) { sharedDataArray_ = std::move(list); }
    void addSharedData(std::shared_ptr<CLVSharedData> sharedData);
    // The data of the first entry with the tag; none for an empty tag or when none has it.
    [[nodiscard]] std::optional<QByteArray> sharedDataDataWithTag(QStringView tag) const;

    // --- tag uniqueness and links after loading ---
    // Run once a drawing's layers are all in. Every graphic (group members at any depth, and
    // the groups) whose tag is shared with another, the first holder included, in ascending
    // tag order; none when no tag is shared. Graphics without a valid tag (0 or 0xFFFFFFFF)
    // are given one on the way, even when nothing is shared.
    [[nodiscard]] std::optional<std::vector<std::shared_ptr<CLVGraphic>>> graphicsWithDuplicateTags();
    // Gives each graphic of graphicsWithDuplicateTags a new tag of its own.
    void makeIDSUnique();
    // Sorts tags[from..to] (both included) ascending in place; a range outside the span, empty or
    // of one element is left alone.
    static void sortTags(std::span<std::uint64_t> tags, Index from, Index to);
    // Resolves connections, dimensions and text links over all layers, then redraws.
    void establishLinks();
    // Rebuilds the images of graphics that show shared PDF data, and the text links.
    void buildPDFSharedDataImages();
    // Installed by the image kinds: rebuilds one placed PDF image from its data.
    using SharedPDFImageBuilder = std::function<void(CLVGraphic &)>;
    static void setSharedPDFImageBuilder(SharedPDFImageBuilder builder);

private:
    [[nodiscard]] Index indexOfLayer(const CLVLayer *layer) const;

    DocumentControllerHost *controller_ = nullptr;
    UndoManager undoManager_;
    LayerList layers_;
    CLVLayer *activeLayer_ = nullptr;
    LayerSelectMode layerSelect_ = LayerSelectMode::ActiveOnly;
    int loadPhase_ = kDocLoadPhaseNew;

    // --- tags, identifiers and shared data ---
    std::optional<QString> documentUUID_;
    bool documentUUIDReassigned_ = false;
    std::optional<QString> documentTagString_;
    std::optional<SharedDataList> sharedDataArray_;
};

} // namespace velloran
