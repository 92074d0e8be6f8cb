// A drawing: its layers of graphics (index 0 at the top of the stack), its active layer and
// layer-select mode, its undo manager, the window controller that shows it, its load phase, and
// the tag bookkeeping that keeps every graphic's tag unique within it. The document owns its
// layers and keeps their document references, and those of their graphics, current.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"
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

class CLVArchiveStore;
class CLVError;
class CLVGraphic;
class CLVLayer;
class CLVSharedData;
class DocumentControllerHost;
class DocumentDictionaryHost;
class DocumentExportWriter;
enum class FileTypeCode : std::int32_t;
struct FileWrapper;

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

    // --- document dictionary ---
    // The dictionary a native file holds: settings, layers (when included; otherwise their
    // skeletons), shared data and version stamps. The output type decides the document version
    // stamp and the file type of the archive store through which the layers write their shared
    // attributes; with Flat serialization no store is used. Sets the save time stamp to now.
    [[nodiscard]] PlistDictionary documentDictionaryForDocumentIncludeLayers(bool includeLayers,
                                                                           FileTypeCode outputFileType);
    // One dictionary per layer, in order, through the store when one is given. A layer whose
    // graphics were never read is written back from the dictionary it was read from, found by
    // the layer itself (never by its name, which may be empty or shared).
    [[nodiscard]] PlistArray fullDictionariesForLayers(const LayerList &layers, CLVArchiveStore *store);
    // Version text and tag string of every version-string graphic; none without one.
    [[nodiscard]] std::optional<PlistArray> documentIDVersionStringPairs() const;
    void readVersionKeysWithArray(const PlistArray &pairs);
    // The shared-data list in stored form; none without a list.
    [[nodiscard]] std::optional<PlistArray> sharedDataArchiveArray() const;
    // Replaces the list, unless the array is empty.
    void loadSharedDataFromArchiveArray(const PlistArray &array);
    // Window set-up and the windowless load apply the stored settings with these two, in this
    // order. Absent keys and values that do not convert leave the setting as it was.
    void loadPrimaryProperties(const PlistDictionary &dictionary);
    void loadControllerProperties(const PlistDictionary &dictionary);
    [[nodiscard]] static PlistArray layersListDictsWithDocumentDictionary(const PlistDictionary &dictionary);
    [[nodiscard]] static QStringList ignoredSpellingWordsWithDocumentDictionary(const PlistDictionary &dictionary);
    // New, loaded layers for every entry of the layers list, in order, not yet in the document.
    // The first read error stops it: none are answered and *error holds it.
    [[nodiscard]] LayerList layersFromDocumentDictionary(const PlistDictionary &dictionary, CLVError *error = nullptr);
    // Adds the graphics of every visible layer but the excluded one that meet the rectangle.
    void loadVisibleGraphics(std::vector<std::shared_ptr<CLVGraphic>> &graphics, const Rect &bounds,
                             const CLVLayer *excludingLayer) const;

    // Settings of other parts of the program, held in stored form by their dictionary key
    // (documentStoredSettingsKeys, the window state, and the window controller's settings while
    // the document has no window): kept as read and written back unchanged. A none value
    // removes the entry; a missing entry answers none.
    [[nodiscard]] const PlistValue &storedDocumentValue(QStringView key) const { return storedSettings_.value(key); }
    void setStoredDocumentValue(const QString &key, const PlistValue &value);
    // The properties' serialization: kDocumentSerializationFlat or kDocumentSerializationOptimized.
    [[nodiscard]] int documentSerialization() const;
    void setDocumentSerialization(int serialization);
    // The window controller's side of the dictionary; none without a window. Not owned.
    [[nodiscard]] DocumentDictionaryHost *documentDictionaryHost() const { return dictionaryHost_; }
    void setDocumentDictionaryHost(DocumentDictionaryHost *host) { dictionaryHost_ = host; }
    // Where the reader keeps the dictionaries of layers whose graphics are not read yet.
    using LayerDictionaryLookup = std::function<std::optional<PlistDictionary>(const CLVLayer &layer)>;
    void setUnloadedLayerDictionaryLookup(LayerDictionaryLookup lookup) { unloadedLayerLookup_ = std::move(lookup); }

    // --- writing by type ---
    // The file's contents for a type name (the extension of the document's file deciding between
    // SVG forms): a native form of the document dictionary, or an export writer's data. None
    // with *error set (first error wins) when it cannot be made.
    [[nodiscard]] std::optional<FileWrapper> fileWrapperOfType(const QString &typeName, CLVError *error);
    // Writes the contents for the type at the path: into a temporary file beside it, renamed
    // over the old file only once complete, so a failed save leaves the old file as it was.
    bool writeSafelyToURL(const QString &path, const QString &typeName, CLVError *error);
    // Whether a graphic of a visible layer shows Find or spelling highlights in its text (the
    // second: highlights of Find or spelling results only).
    [[nodiscard]] bool anyHighlights() const;
    [[nodiscard]] bool anySpellingHighlights() const;
    // Every graphic of the read layers but the guides checks its text box.
    void checkTextBounds();
    // The writers of the foreign forms; none writes nothing but the native forms. Not owned.
    [[nodiscard]] DocumentExportWriter *documentExportWriter() const { return exportWriter_; }
    void setDocumentExportWriter(DocumentExportWriter *writer) { exportWriter_ = writer; }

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

    // --- document dictionary ---
    PlistDictionary storedSettings_;
    DocumentDictionaryHost *dictionaryHost_ = nullptr;
    LayerDictionaryLookup unloadedLayerLookup_;

    // --- writing by type ---
    DocumentExportWriter *exportWriter_ = nullptr;

    // --- tags, identifiers and shared data ---
    std::optional<QString> documentUUID_;
    bool documentUUIDReassigned_ = false;
    std::optional<QString> documentTagString_;
    std::optional<SharedDataList> sharedDataArray_;
};

} // namespace velloran
