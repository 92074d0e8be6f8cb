// A drawing: its layers of graphics (index 0 at the top of the stack), its active layer and
// layer-select mode, its undo manager, the window controller that shows it, its load phase, and
// the tag bookkeeping that keeps every graphic's tag unique within it. The document owns its
// layers and keeps their document references, and those of their graphics, current.
#pragma once

#include "attributes/Color.h"
#include "foundation/CLVError.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/ForeignReadSettings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/LayerSelectModeNames.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"
#include "platform/UndoManager.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QImage;
class QObject;

namespace velloran {

class CLVBoundsAnalysis;
enum class StampedFact : std::uint8_t;
class CLVArchiveStore;
class DrawingReadBudget;
class CLVError;
class CLVFontConversionRecord;
class CLVFontMapSet;
class CLVDrawingVersion;
class CLVDocDataPacket;
class CLVGraphic;
class CLVGroup;
class CLVLayer;
class CLVNumerate;
class CLVPrintOperation;
class CLVProperties;
class CLVTablet;
class CLVTimeFormat;
class CLVDisplayDetails;
struct AttributedText;
class CLVRenderingView;
class CLVSharedData;
class SharedPdfDataWriting;
class StreamedLayersList;
struct PlistStreamedValue;
class CLVXMLElement;
class DocFileWrapper;
class DocOperationQueue;
class DocumentControllerHost;
struct DocumentServices;
class DocumentDictionaryHost;
class DocumentExportWriter;
enum class FileTypeCode : std::int32_t;
struct FileWrapper;
struct DocumentWriteRequest;
class CLVGridPair;
class DocumentGridPair;
class DocumentLoadControl;
class DocumentLoadState;
class LoadTimerSource;

// Load phases: a new document that read nothing; the phase from which a loaded layer's
// graphics take part in the change protocol (the visible layers are in); fully loaded.
inline constexpr int kDocLoadPhaseNew = 0;
inline constexpr int kDocLoadPhaseVisibleLayersIn = 7;
inline constexpr int kDocLoadPhaseLoaded = 9;

// The export options' PDF paginations.
enum class PdfPagination : std::int32_t { SinglePage = 9982, MultiplePages = 9983, LayersAsPages = 9984 };
// Pages from location (from 1) for length pages; a zero location or length means every page.
struct PdfPageRange {
    Index location = 0;
    Index length = 0;
};

// The preview settings of the document properties.
struct QuickLookSettings {
    std::int32_t content = 1; // 0 None, 1 First Page, 2 Full Drawing, 3 First Image, 4 Specific Page
    std::int64_t pageNumber = 0;
    std::int32_t format = 78550; // a file-type code: PNG, JPEG or TIFF give a bitmap, else PDF
    bool useSmallerOfJpgPdf = true;
};
// A stored picture and the dictionary key it goes under.
struct QuicklookPicture {
    QString key;
    QByteArray data;
};
inline constexpr char kQuicklookPdfKey[] = "AAA_CLVQuicklookData";
inline constexpr char kQuicklookBitmapKey[] = "BBB_CLVQuicklookData";
// Posted with the document as object when isDocumentEdited() turns on or off; the window's
// title shows it.
inline constexpr char kDocumentEditedDidChangeNotification[] = "DocumentEditedDidChange";

class CLVDocument : public std::enable_shared_from_this<CLVDocument>,
                    public GraphicDocumentContext,
                    public LayerDocumentContext,
                    public DrawingEditContext,
                    public DrawingViewSettings {
public:
    using LayerList = std::vector<std::shared_ptr<CLVLayer>>;
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // A document of no program: its services are DocumentServices::none().
    CLVDocument();
    // A document of the program whose services it is handed (not owned; they outlive it).
    explicit CLVDocument(const DocumentServices &services);
    // Layers and graphics that outlive the document forget it.
    ~CLVDocument();
    CLVDocument(const CLVDocument &) = delete;
    CLVDocument &operator=(const CLVDocument &) = delete;

    // What the program that made the document hands it and the graphics in it.
    [[nodiscard]] const DocumentServices &services() const override { return *services_; }

    // --- properties, numbering and time format (properties/) ---
    // Always present. A new document loads the application's master properties into fresh ones
    // and copies its numbering and time format defaults (the time format's used-once cleared).
    [[nodiscard]] CLVProperties &docProperties() { return *docProperties_; }
    [[nodiscard]] const CLVProperties &docProperties() const { return *docProperties_; }
    [[nodiscard]] CLVNumerate &clvNumerate() { return *clvNumerate_; }
    [[nodiscard]] const CLVNumerate &clvNumerate() const { return *clvNumerate_; }
    [[nodiscard]] const CLVTimeFormat &clvTimeFormat() const { return *clvTimeFormat_; }
    void setCLVTimeFormat(const CLVTimeFormat &format);
    // Undoable: the text graphic (a TextContentRole) takes the contents, the previous ones
    // registered for undo.
    void updateTextWithGraphic(CLVGraphic &text, const AttributedText &contents);
    // Undoable: the graphic's annotation (an AnnotationRole) is replaced by one with the text
    // and show mode, or made; undo puts back the previous annotation or takes the new one away.
    void updateAnnotationWithGraphic(CLVGraphic &graphic, const AttributedText &text, std::int32_t showMode);

    // The window controller; none while the document has no window. Its graphics follow. A
    // controller that goes away sets none first, so that no graphic keeps its view.
    [[nodiscard]] DocumentControllerHost *graphicController() const override { return controller_; }
    void setGraphicController(DocumentControllerHost *controller);
    [[nodiscard]] UndoManager &undoManager() override { return undoManager_; }

    [[nodiscard]] const LayerList &layers() const override { return layers_; }
    // Renames the layer until its name is distinct and inserts it (clamped); undoable. A layer
    // already in the list is refused.
    void insertLayer(std::shared_ptr<CLVLayer> layer, Index index);
    // Undoable; refuses the "Paper" layer, the only layer and a bad index (answering none). The
    // active layer passes to the layer above it (below it at the top).
    std::shared_ptr<CLVLayer> removeLayerAtIndex(Index index);
    [[nodiscard]] CLVLayer *activeLayer() const override { return activeLayer_; }
    // The old active layer becomes On, the new one Active.
    void setActiveLayer(CLVLayer *layer) override;
    [[nodiscard]] LayerSelectMode layerSelect() const override { return layerSelect_; }
    void setLayerSelect(LayerSelectMode mode) override { layerSelect_ = mode; }
    [[nodiscard]] int docLoadPhase() const { return loadPhase_; }
    void setDocLoadPhase(int phase) { loadPhase_ = phase; }

    // Whether the layer is drawn in the current layer-select mode.
    [[nodiscard]] bool visibleLayer(const CLVLayer *layer) const;
    // Loaded (past phase 6) and drawn: the active layer, or an On layer that is visible.
    [[nodiscard]] bool visibleLoadedLayer(const CLVLayer *layer) const override;
    // The graphic's geometric bounds meet the visible part of the drawing.
    [[nodiscard]] bool graphicVisible(CLVGraphic &graphic) const override;

    // Gives the graphic its tag, inserts it into the active layer at the index (registering the
    // removal as its undo), connects it and announces it.
    void insertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index) override;
    // The same into one of the document's layers, whichever is active; the active layer when
    // none is given.
    void insertGraphicInLayer(const std::shared_ptr<CLVGraphic> &graphic, Index index, CLVLayer *layer);
    // Disconnects the graphic, takes it out of its layer (registering the insertion as undo).
    void removeGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    // Puts the new graphic in the old one's place, as removing the old and inserting the new
    // there would, but without moving the graphics after it (a batch of replacements stays
    // linear); the undo is the replacement back. A graphic holding a text area takes the removal
    // and the insertion.
    void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic, const std::shared_ptr<CLVGraphic> &newGraphic);

    // Keeps the graphic's tag text when it has one, else draws a new tag; installs it unique.
    void createTagForGraphic(CLVGraphic &graphic) override;
    // Installs the tag and text when no other graphic carries the tag, else draws new ones
    // until one is unique.
    void setTagStringForGraphic(CLVGraphic &graphic, std::uint32_t tag, const QString &tagString) override;
    [[nodiscard]] bool isUniqueTag(std::uint32_t tag, const CLVGraphic *skippingGraphic) const;

    // --- document dictionary ---
    // The dictionary a native file holds: settings, layers (when included; otherwise their
    // skeletons), shared data and version stamps. The output type decides the document version
    // stamp and the file type of the archive store through which the layers write their shared
    // attributes; with Flat serialization no store is used. Sets the save time stamp to now.
    [[nodiscard]] PlistDictionary documentDictionaryForDocumentIncludeLayers(bool includeLayers,
                                                                           FileTypeCode outputFileType);
    // The same dictionary with its layers made a graphic at a time as the writer reaches them
    // (model/layer/StreamedLayersList.h): the bytes written are the same.
    [[nodiscard]] PlistStreamedValue streamedDocumentDictionary(FileTypeCode outputFileType);
    // The same, once every value its first pass makes, and the archive store, fit the read budget
    // of a file of fileBytes as layersFitReadBudget asks of a whole dictionary: the route that
    // copies out a drawing opened from another form puts that question without the drawing's
    // whole tree standing at once. None with the budget's error, or with the error of
    // layerDictionariesOfDocumentDictionary for a drawing without layers.
    [[nodiscard]] std::optional<PlistStreamedValue> streamedDocumentDictionaryWithinReadBudget(FileTypeCode outputFileType,
                                                                                              std::uint64_t fileBytes,
                                                                                              CLVError *error);
    // One dictionary per layer, in order, through the store when one is given. A layer whose
    // graphics were never read is written back from the dictionary it was read from, found by
    // the layer itself (never by its name, which may be empty or shared).
    [[nodiscard]] PlistArray fullDictionariesForLayers(const LayerList &layers, CLVArchiveStore *store);
    // Version text and tag string of every version-string graphic; none without one.
    [[nodiscard]] std::optional<PlistArray> documentIDVersionStringPairs() const;
    void readVersionKeysWithArray(const PlistArray &pairs);
    // The shared-data list in stored form; none without a list.
    [[nodiscard]] std::optional<PlistArray> sharedDataArchiveArray() const;
    // The placed PDF pages of these graphics (of every loaded layer for none) gathered so that the
    // pages of one file are written once, naming one stored record (SharedPdfDataWriting.h).
    [[nodiscard]] std::shared_ptr<SharedPdfDataWriting> sharedPdfDataWriting(const GraphicList *graphics);
    // Replaces the list, unless the array is empty.
    void loadSharedDataFromArchiveArray(const PlistArray &array);
    // Window set-up and the windowless load apply the stored settings with these two, in this
    // order. Absent keys and values that do not convert leave the setting as it was.
    void loadPrimaryProperties(const PlistDictionary &dictionary);
    void loadControllerProperties(const PlistDictionary &dictionary);
    [[nodiscard]] static PlistArray layersListDictsWithDocumentDictionary(const PlistDictionary &dictionary);
    // The layer dictionaries of the layers list, in order, which both read routes (the window's
    // and the windowless one) build the drawing's layers from; other entries of the list stand
    // for no layer. A dictionary whose "CLVLayersList" is missing, not an array or without a
    // single layer dictionary is no drawing: none, with the file-type read error in *error
    // (first error wins), rather than an empty drawing that a save would write without layers.
    [[nodiscard]] static std::optional<PlistArray> layerDictionariesOfDocumentDictionary(
        const PlistDictionary &dictionary, CLVError *error);
    [[nodiscard]] static QStringList ignoredSpellingWordsWithDocumentDictionary(const PlistDictionary &dictionary);
    // New, loaded layers for every entry of the layers list, in order, not yet in the document,
    // read on worker threads. Any read error fails it: none are answered and *error holds the
    // error of the first failing layer in the list. The layers build within the budget of a file
    // of fileBytes (DrawingReadBudget.h); without a size, that of the largest file a drawing may be.
    [[nodiscard]] LayerList layersFromDocumentDictionary(const PlistDictionary &dictionary, CLVError *error = nullptr,
                                                         std::optional<std::uint64_t> fileBytes = std::nullopt);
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
    // The JSON writer and the converter set it for one write and put it back.
    [[nodiscard]] int documentSerialization() const;
    void setDocumentSerialization(int serialization);
    // The window controller's side of the dictionary; none without a window. Not owned.
    [[nodiscard]] DocumentDictionaryHost *documentDictionaryHost() const { return dictionaryHost_; }
    void setDocumentDictionaryHost(DocumentDictionaryHost *host) { dictionaryHost_ = host; }
    // How many colours and colour pairs the context menus list, as a drawing stores them.
    void setNColorsToListInContextMenu(std::uint64_t count) { nColorsInContextMenu_ = count; }
    void setNPairColorsToListInContextMenu(std::uint64_t count) { nPairColorsInContextMenu_ = count; }

    // --- writing by type ---
    // The file's contents for a type name (the extension of the document's file deciding between
    // SVG forms): a native form of the document dictionary, or an export writer's data. None
    // with *error set (first error wins) when it cannot be made.
    [[nodiscard]] std::optional<FileWrapper> fileWrapperOfType(const QString &typeName, CLVError *error);
    // Writes the contents for the type at the path: into a temporary file beside it, renamed
    // over the old file only once complete, so a failed save leaves the old file as it was. The
    // native forms are written into that file as they are made, never whole in memory. The file
    // records its own path as the drawing's file name.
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
    // Whether a graphic of a visible layer answers YES, walking the layers top first and each
    // layer's graphics in painting order.
    [[nodiscard]] bool anyVisibleGraphicAnswers(const std::function<bool(const CLVGraphic &)> &question) const;

    // --- tags, identifiers and shared data ---
    // A drawing uses UUIDs (for itself, its layers and its graphics) while it has a UUID.
    [[nodiscard]] const std::optional<QString> &documentUUID() const override { return documentUUID_; }
    void setDocumentUUID(std::optional<QString> uuid) { documentUUID_ = std::move(uuid); }
    // Set when the stored UUID had to be replaced because another open drawing has it.
    [[nodiscard]] bool documentUUIDReassigned() const { return documentUUIDReassigned_; }
    void setDocumentUUIDReassigned(bool flag) { documentUUIDReassigned_ = flag; }
    // NO removes every UUID of the drawing; YES gives one to the document, each layer and each
    // graphic that has none.
    void recurseUUID(bool withUUID);
    // New UUIDs for the document, every layer and every graphic.
    void recurseNewUUIDs();
    // Whether the drawing, a layer or any graphic (group members included) other than `except`
    // holds the UUID: lookups by UUID take the first holder, so none may be given twice.
    [[nodiscard]] bool uuidInUse(const QString &uuid, const void *except) const override;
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
    [[nodiscard]] CLVGraphic *graphicWithTag(std::uint32_t tag) const override;
    [[nodiscard]] CLVGraphic *graphicWithTagString(QStringView tagString) const override;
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
    // The first entry with the tag, and its data; none for an empty tag or when none has it.
    [[nodiscard]] std::shared_ptr<CLVSharedData> sharedDataWithTag(QStringView tag) const;
    [[nodiscard]] std::optional<QByteArray> sharedDataDataWithTag(QStringView tag) const;
    // The graphic (by its tag string) joins the first entry with the tag; without one, a new
    // entry of the data and tag listing the graphic is added.
    void subscribeGraphicWithTag(const QString &graphicTag, const QString &sharedDataTag, const QByteArray &data);
    // The graphic leaves the first entry with the tag; an entry left without data goes, and so
    // does a list left empty.
    void unsubscribeGraphicWithTag(const QString &graphicTag, const QString &sharedDataTag);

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

    // --- document object ---
    // Settings of one drawing and their side effects. A new document holds one layer, "Paper",
    // active; the values it copies from the application come from applicationHost().
    [[nodiscard]] const CLVPagesSpec &pagesSpec() const override { return pagesSpec_; }
    // A new page count (across or down) resets the print range to every page.
    void setPagesSpec(const CLVPagesSpec &pagesSpec) override;
    [[nodiscard]] const CLVPrintInfo &clvPrintInfo() const override { return printInfo_; }
    // Takes the settings; they ask the printers of the document's services, wherever they came from.
    void setCLVPrintInfo(const CLVPrintInfo &printInfo) override;
    void resetPrintPageRange();

    [[nodiscard]] const std::shared_ptr<CLVArchiveStore> &docLoadingArchiveStore() const override
    {
        return loadingArchiveStore_;
    }
    void setDocLoadingArchiveStore(std::shared_ptr<CLVArchiveStore> store) { loadingArchiveStore_ = std::move(store); }
    // What the read of the file being loaded may still build (DrawingReadBudget.h); none when
    // nothing is being read. Held, like the loading store, only while the layers are built.
    [[nodiscard]] const std::shared_ptr<DrawingReadBudget> &docLoadingReadBudget() const override { return loadingReadBudget_; }
    void setDocLoadingReadBudget(std::shared_ptr<DrawingReadBudget> budget) { loadingReadBudget_ = std::move(budget); }
    // A budget for a read of that many bytes of file under the document memory limit.
    [[nodiscard]] static std::shared_ptr<DrawingReadBudget> readBudgetForFileBytes(std::uint64_t fileBytes);
    // Whether what the graphics of the layer dictionaries ask to build from their stored counts,
    // and what the patterns of those graphics and of the drawing's archive store would decode,
    // fit the budget of a file of fileBytes, judged without building or decoding anything; false
    // with the budget's error otherwise. Every route that opens or copies a drawing asks this one
    // question first, so that they all refuse the same drawings.
    [[nodiscard]] static bool layersFitReadBudget(const PlistDictionary &documentDictionary,
                                                  const PlistArray &layerDictionaries, std::uint64_t fileBytes,
                                                  CLVError *error);
    [[nodiscard]] const CLVDrawingVersion *drawingVersion() const override { return drawingVersion_.get(); }
    void setDrawingVersion(std::shared_ptr<const CLVDrawingVersion> version) { drawingVersion_ = std::move(version); }
    [[nodiscard]] std::uint64_t docFileSize() const { return docFileSize_; }
    void setDocFileSize(std::uint64_t size) { docFileSize_ = size; }
    [[nodiscard]] std::int32_t fontScope() const { return fontScope_; }
    void setFontScope(std::int32_t scope) { fontScope_ = scope; }
    [[nodiscard]] bool saveWasAutosave() const { return saveWasAutosave_; }
    void setSaveWasAutosave(bool flag) { saveWasAutosave_ = flag; }
    [[nodiscard]] bool honorPrintMirror() const { return honorPrintMirror_; }
    void setHonorPrintMirror(bool flag) { honorPrintMirror_ = flag; }
    [[nodiscard]] const QString &masterLayerName() const { return masterLayerName_; }
    void setMasterLayerName(const QString &name) { masterLayerName_ = name; }
    // Set once the document has started to go away; layer-list and active-layer changes then
    // do nothing.
    [[nodiscard]] bool shuttingDown() const override { return shuttingDown_; }

    [[nodiscard]] const QDateTime &createTimeStamp() const { return createTimeStamp_; }
    void setCreateTimeStamp(const QDateTime &date);
    [[nodiscard]] const QDateTime &changeTimeStamp() const { return changeTimeStamp_; }
    // Each of the three redraws the stamps that show its date.
    void setChangeTimeStamp(const QDateTime &date);
    [[nodiscard]] const QDateTime &saveTimeStamp() const { return saveTimeStamp_; }
    void setSaveTimeStamp(const QDateTime &date);
    // The file the document was read from or saved to; redraws the path stamps.
    [[nodiscard]] const QString &fileURL() const { return fileURL_; }
    void setFileURL(const QString &path);
    [[nodiscard]] const QString &fileType() const { return fileType_; }
    void setFileType(const QString &type) { fileType_ = type; }

    [[nodiscard]] bool hideExtension() const { return hideExtension_; }
    void setHideExtension(bool flag) { hideExtension_ = flag; }
    [[nodiscard]] bool independentLayerScales() const override { return independentLayerScales_; }
    void setIndependentLayerScales(bool flag) { independentLayerScales_ = flag; }
    [[nodiscard]] double zoomPercent() const override { return zoomPercent_; }
    // Stores the percent as the canvas reports it, with no undo and no redisplay; a percent
    // that is not a positive finite number changes nothing (lengths divide by it).
    void setZoomPercent(double percent) override;
    [[nodiscard]] Point zoomCenter() const { return zoomCenter_; }
    void setZoomCenter(Point center) { zoomCenter_ = center; }
    [[nodiscard]] std::int32_t groupEdit() const { return groupEdit_; }
    [[nodiscard]] std::int32_t drawingGroupEdit() const override;
    void setGroupEdit(std::int32_t mode) { groupEdit_ = mode; }
    [[nodiscard]] std::uint64_t nColorsToListInContextMenu() const { return nColorsInContextMenu_; }
    [[nodiscard]] std::uint64_t nPairColorsToListInContextMenu() const { return nPairColorsInContextMenu_; }
    [[nodiscard]] std::int32_t gDetailsDrawerEdgePreference() const { return detailsDrawerEdgePreference_; }
    void setGDetailsDrawerEdgePreference(std::int32_t edge) { detailsDrawerEdgePreference_ = edge; }
    [[nodiscard]] std::int32_t layersDrawerEdgePreference() const { return layersDrawerEdgePreference_; }
    void setLayersDrawerEdgePreference(std::int32_t edge) { layersDrawerEdgePreference_ = edge; }
    [[nodiscard]] const QString &scalePanelInspectingLayerName() const { return scalePanelLayerName_; }
    void setScalePanelInspectingLayerName(const QString &name) { scalePanelLayerName_ = name; }
    [[nodiscard]] std::int32_t pinGridRefPosition() const { return pinGridRefPosition_; }
    void setPinGridRefPosition(std::int32_t position) { pinGridRefPosition_ = position; }
    [[nodiscard]] std::int32_t cursorMode() const override { return cursorMode_; }
    void setCursorMode(std::int32_t mode) override { cursorMode_ = mode; }
    [[nodiscard]] bool outlineDrawing() const override { return outlineDrawing_; }
    void setOutlineDrawing(bool flag) { outlineDrawing_ = flag; }
    [[nodiscard]] double outlineLinewidthFraction() const override { return outlineLinewidthFraction_; }
    void setOutlineLinewidthFraction(double fraction) { outlineLinewidthFraction_ = fraction; }
    [[nodiscard]] std::uint64_t layerDrawerEdge() const { return layerDrawerEdge_; }
    void setLayerDrawerEdge(std::uint64_t edge) { layerDrawerEdge_ = edge; }
    [[nodiscard]] std::uint64_t graphicDetailsDrawerEdge() const { return graphicDetailsDrawerEdge_; }
    void setGraphicDetailsDrawerEdge(std::uint64_t edge) { graphicDetailsDrawerEdge_ = edge; }
    // Which identifier of a graphic the details drawer shows: 0 index, 1 name, 2 UUID.
    [[nodiscard]] std::int32_t graphicSpecifier() const { return graphicSpecifier_; }
    void setGraphicSpecifier(std::int32_t specifier) { graphicSpecifier_ = specifier; }
    [[nodiscard]] const PlistArray &holdToolbarSelectedButtonPairs() const { return toolbarButtonPairs_; }
    void setHoldToolbarSelectedButtonPairs(const PlistArray &pairs) { toolbarButtonPairs_ = pairs; }
    void clearHoldToolbarSelectedButtonPairs() { toolbarButtonPairs_ = {}; }

    // The drawing's tablet settings: a copy of the shared default made with the document, or the
    // stored "CLVTablet" over it. Replacing it (no undo of its own; the tablet palette records
    // one) also keeps it as the drawing's "CLVTablet" entry; a null tablet changes nothing.
    [[nodiscard]] CLVTablet &clvTablet() const { return *tablet_; }
    void setCLVTablet(std::unique_ptr<CLVTablet> tablet);

    // The drawing's grid pair: its own (model/grids/CLVGridPair), made with the document from the
    // shared default and read from "CLVGrids", unless a stand-in was set.
    [[nodiscard]] DocumentGridPair *gridPair() const override { return gridPair_; }
    [[nodiscard]] CLVGridPair &ownGridPair() const { return *ownGridPair_; }
    // A stand-in for the drawing's own pair (not owned); none puts the own pair back.
    void setGridPair(DocumentGridPair *gridPair);
    // What the pair writes into the drawing when a setting changes, kept under "CLVGrids"
    // without reading it back.
    // (none: nothing is kept).
    void storeGridPairList(const PlistValue &list);
    // The background load that close() cancels; none when nothing loads. Not owned.
    [[nodiscard]] DocumentLoadControl *loadControl() const { return loadControl_; }
    void setLoadControl(DocumentLoadControl *control) { loadControl_ = control; }

    // --- pages, zoom and bounds ---
    // All in canvas points. Page indexes count from 0, page numbers from 1, in the tiling's order.
    [[nodiscard]] Size pageSize() override;
    [[nodiscard]] Size pageSizeInDocumentUnits();
    [[nodiscard]] Size documentSize();
    [[nodiscard]] Size documentSizeInDocumentUnits();
    [[nodiscard]] Size canvasSize();
    // The rectangle of all pages: the canvas inset by the margin.
    [[nodiscard]] Rect boundsOfDrawing() override;
    [[nodiscard]] Rect boundsOfPage(Index index) override;
    // Not clamped: a point in the margin before the first page gives 0 or less.
    [[nodiscard]] Index pageNumberOfPoint(Point point) override;
    // The graphics of the visible layers (no guides) with a corner of their visible bounds in the
    // page; none when none qualifies. *pageBounds is written unless the layers hold no graphics.
    [[nodiscard]] std::optional<GraphicList> graphicsForPage(Index index, Rect *pageBounds);
    [[nodiscard]] bool moreThanOnePageWithVisibleGraphics();
    // The largest page number in use (not the count of pages), at least 1.
    [[nodiscard]] Index numberOfPagesWithGraphics();
    [[nodiscard]] std::int64_t printPageCount() const { return pagesSpec_.printPageCount(); }
    // Brings the print range into the pages: an impossible range becomes every page.
    void clampPrintPageRange();
    // The print settings as the print dialog works with them, after clampPrintPageRange.
    [[nodiscard]] SystemPrintSettings printInfo();
    void setPrintInfo(const SystemPrintSettings &settings) { printInfo_.setSystemPrintSettings(settings); }

    // Union bounds (tolerant of lines and points), cut to the canvas view's bounds; empty for no
    // graphics, and, without a canvas view, for every form but hidden bounds uncut.
    [[nodiscard]] Rect hiddenBoundsForGraphics(const GraphicList &graphics, bool intersectWithDocument = true) override;
    [[nodiscard]] Rect selectedBoundsForGraphics(const GraphicList &graphics) override;
    [[nodiscard]] Rect exactBoundsForGraphics(const GraphicList &graphics);
    [[nodiscard]] Rect drawingBoundsForGraphics(const GraphicList &graphics);
    // Each graphic's part on the canvas, united.
    [[nodiscard]] Rect visibleBoundsForGraphics(const GraphicList &graphics) override;

    // Any part of the rectangle is in the window's visible area; a line counts, a point does not.
    [[nodiscard]] bool rectVisible(const Rect &rect) const;
    [[nodiscard]] bool highlightersOn() const;

    [[nodiscard]] double screenLengthFromZoomLength(double length) const { return length / (zoomPercent_ / 100); }
    [[nodiscard]] double zoomLengthFromScreenLength(double length) const { return (zoomPercent_ / 100) * length; }
    // The one place the zoom changes. None for the percent only redisplays. With undo, a step
    // "Zoom" is registered only when the document has something to undo, so zooming never makes
    // a clean document edited. A percent that is not a positive finite number changes nothing.
    void setZoomPercent(std::optional<double> percent, std::optional<double> xCenter, std::optional<double> yCenter,
                        bool withUndo);
    void setZoomPercent(double percent, std::optional<double> xCenter, std::optional<double> yCenter)
    {
        setZoomPercent(std::optional<double>(percent), xCenter, yCenter, true);
    }
    // About the selection's centre, or the window's centre without a selection.
    void autoZoomPercent(double percent);
    // Zooms so that the area fills 95 % of the window.
    void zoomToSize(double width, double height, std::optional<double> xCenter, std::optional<double> yCenter);
    void zoomToFull();
    void zoomSelectedGraphics();
    void focusSelectedGraphics();
    void centerSelectedGraphics();
    // The curve flatness suited to the zoom.
    [[nodiscard]] double flatnessFromZoom() const;
    // The document counts as edited while its undo manager can undo.
    [[nodiscard]] bool isDocumentEdited_patch() const { return undoManager_.canUndo(); }
    // Whether the drawing changed since it was opened or last saved, which closing asks about:
    // its undo position left the save point, or a change without an undo step marked it
    // (updateChangeCount). Undoing back to the save point makes it unchanged again.
    [[nodiscard]] bool isDocumentEdited() const;
    // After a successful save (not an export) or a revert: the undo position becomes the save
    // point and the marks of changes without undo are cleared. The undo steps stay.
    void markDocumentSaved();

    // --- printing and PDF output ---
    // What every output takes: the visible layers last to first, no guides layer, no dimensions
    // of a layer that hides them.
    [[nodiscard]] GraphicList printGraphicsForVisibleLayers() const;
    // For "Layers as Pages": the master layer's graphics (only when a master list is given) and
    // one list per other layer with printable graphics.
    void printGraphicsForVisibleLayersLoadMasterLayerGraphics(GraphicList *masterLayerGraphics,
                                                              std::vector<GraphicList> *pageLayerGraphics) const;
    // The pages of the drawing as one PDF in memory (creator "Velloran", the display name as
    // title). Without an error out-parameter the answer is none at once; during a print, and
    // when a page cannot be made, none with the print operation error (first error wins).
    [[nodiscard]] std::optional<QByteArray> pdfDataMultiPagination(PdfPagination pagination, CLVError *error);
    [[nodiscard]] std::optional<QByteArray> pdfDataMultiPagination(PdfPagination pagination, PdfPageRange range,
                                                                   CLVError *error);
    // One PDF page per page of the view from first to last (narrowed by a range whose location
    // and length are both set); none when a page fails or none is made.
    [[nodiscard]] std::optional<QByteArray> pdfDataPagesOfRenderingView(CLVRenderingView &view,
                                                                        const SystemPrintSettings &settings,
                                                                        PdfPageRange range);
    // One page showing a rectangle of the canvas (by default the whole canvas); none on failure.
    [[nodiscard]] std::optional<QByteArray> PDFRepresentationForGraphics(const GraphicList &graphics);
    [[nodiscard]] std::optional<QByteArray> PDFRepresentationForGraphics(const GraphicList &graphics, const Rect &bounds);
    // One page of the drawing's tiling (from 1) drawn as that page of the single-page PDF is, into
    // a picture of ceil(scale x its size in points) pixels each way: transparent where nothing is
    // drawn, or on white. None for a page outside the tiling, during a print, or for a picture
    // that cannot be made.
    [[nodiscard]] std::optional<QImage> pageImage(Index page, double scale, bool onWhite);
    // One page of the rectangle, the canvas framed by the settings' margins.
    [[nodiscard]] std::optional<QByteArray> singlePagePDFRepresentationForGraphics(const GraphicList &graphics,
                                                                                   const Rect &bounds,
                                                                                   const SystemPrintSettings &settings);
    // The graphics cut to their visible bounds, for copying: never a grid; with the opaque-copy
    // setting on a white page, else a transparent one. None for no graphics or empty bounds.
    [[nodiscard]] std::optional<QByteArray> pdfDataWithGraphics(const GraphicList &graphics);
    // The rendering view of the print in progress; present while a print runs.
    [[nodiscard]] const std::shared_ptr<CLVRenderingView> &holdRenderingView() const { return holdRenderingView_; }
    void setHoldRenderingView(std::shared_ptr<CLVRenderingView> view) { holdRenderingView_ = std::move(view); }
    // A scaling factor below 0.005, above 1000 or not a number prints at 100 %.
    [[nodiscard]] static double clampedPrintScalingFactor(double factor);

    // --- SVG output (CLVDocumentSvg.cpp) ---
    // The definitions element of the SVG being written ("defs" with an id "defs_" and eight
    // hexadecimal digits), made on first use; graphics add their clip paths, filters and the like
    // to its children. The writer drops it when it is done.
    [[nodiscard]] CLVXMLElement &getSVGDefs();
    [[nodiscard]] const std::shared_ptr<CLVXMLElement> &svgDefs() const { return svgDefs_; }
    void setSVGDefs(std::shared_ptr<CLVXMLElement> defs) { svgDefs_ = std::move(defs); }

    // --- printing and export commands (CLVDocumentPrinting.cpp) ---
    // Print: with spelling highlights the window's highlight warning, which prints when the
    // user goes on; else the interactive print.
    void printDocument(QObject *sender);
    // An export command: with spelling highlights the warning, else the document window's
    // export sheet for the type. Nothing without a window (the export sheet is the window's).
    void checkSpellingAndExportWithFileType(FileTypeCode type);
    // An action of the export table (ExportActions.h) runs the export of its type; false for
    // any other action.
    bool performExportAction(QStringView action);
    // The interactive print: the print dialog window-modal on the document window over the
    // visible graphics, the pages fitted to the paper, drawn at the print scaling. The rendering
    // view is held and print mirroring honoured until printOperationDidRun ends the job.
    void printShowingPrintPanel(bool showPanels);
    // The end of the interactive print: a printed job's settings become the document's.
    void printOperationDidRun(bool success, const SystemPrintSettings &used);
    // The job of printing without a window: the visible graphics scaled by the print scaling,
    // clipped to the paper, no dialog. The settings and error are not used.
    [[nodiscard]] CLVPrintOperation printOperationWithSettings(const PlistDictionary &settings, CLVError *error);
    // Runs that job on a loaded document through the installed print runner; whether it printed.
    bool facelessPrint(const PlistDictionary &settings);

    // --- graphics pasteboard data ---
    // Each graphic's dictionary, in order, written through the store when one is given; with
    // scale each carries its layer's drawing scale as its travelling scale while it is written.
    [[nodiscard]] PlistArray dictionariesForGraphics(const GraphicList &graphics, bool withScale,
                                                     CLVArchiveStore *archiveStore);
    // "GraphicsList" and, when the new store has any, "ArchiveMatchStore".
    [[nodiscard]] PlistDictionary dictionaryForGraphics(const GraphicList &graphics, bool withScale);
    // As a binary property list: without the scale (layers drawer, inspector), and with it (the
    // canvas copy); none when the dictionary cannot be written.
    [[nodiscard]] std::optional<QByteArray> documentDataForGraphics(const GraphicList &graphics);
    [[nodiscard]] std::optional<QByteArray> documentCopeePasteDataForGraphics(const GraphicList &graphics);
    // The property list of the data in any form; none for data that is not a property-list
    // dictionary. Nothing of it enters the document yet (graphicsFromDocumentDictionary).
    [[nodiscard]] std::optional<PlistDictionary> copeePasteDictionaryFromData(const QByteArray &data);
    // Adds each entry with a "SharedDataTagPeek" tag the document does not hold yet.
    void installSharedDataWithArray(const PlistArray &array);
    // The dictionary with "SharedDataArchiveArray": the first shared data of each tag, in order.
    [[nodiscard]] PlistDictionary addSharedDataWithTags(const QStringList &tags, const PlistDictionary &dictionary) const;
    // New graphics, in no layer, for every entry of "GraphicsList"; entries that cannot be read
    // are left out. The shared data of "SharedDataArchiveArray" is installed once graphics are
    // read. The read is bounded by the budget of dataBytes of pasted data (DrawingReadBudget.h):
    // beyond it nothing is read or installed, and *error says why.
    [[nodiscard]] GraphicList graphicsFromDocumentDictionary(const PlistDictionary &dictionary, CLVError *error = nullptr,
                                                             std::uint64_t dataBytes = 0);
    // JSON data (the ".copy.json" form) read as copeePasteDictionaryFromData reads its data.
    [[nodiscard]] std::optional<PlistDictionary> copeePasteDictionaryFromJSONData(const QByteArray &data);
    // Inserts the graphics of another drawing's document dictionary: one layer's graphics go to
    // the active layer; with several layers the window asks (the "Insert File" sheet) whether
    // they become additional layers or go to the active layer. Every graphic moves by the
    // difference of the canvas margins. Nothing when the layers cannot be made.
    void loadFileGraphicsWithDict(const PlistDictionary &dictionary);
    void loadFileGraphicsWithLayers(const LayerList &layers, double canvasMarginDelta);
    void loadMultiLayers(const LayerList &layers, double canvasMarginDelta);
    // From the last layer to the first, the graphics of every On or Active layer.
    void addToActiveTheseLayers(const LayerList &layers, double canvasMarginDelta);
    void addGraphicsToActiveFromLayer(CLVLayer &layer, double canvasMarginDelta);
    // Places a BMP picture through the installed BMP reader as an image in the active layer,
    // whose scale then measures in points; false when the data is no readable BMP or no reader
    // is installed.
    bool loadBMPWithData(const QByteArray &data);
    // The BMP reader and image class, installed by the image kinds: an image graphic of the
    // data for the document, or none.
    using BMPImageReader = std::function<std::shared_ptr<CLVGraphic>(const QByteArray &data, CLVDocument &document)>;
    static void setBMPImageReader(BMPImageReader reader);

    // --- the stored preview picture ---
    // What the document properties ask of the picture.
    [[nodiscard]] QuickLookSettings quickLookSettings() const;
    // The picture and its key ("AAA_CLVQuicklookData" for a PDF, "BBB_CLVQuicklookData" for a
    // bitmap); none for content 0 or when no picture can be made.
    [[nodiscard]] std::optional<QuicklookPicture> quicklookDataLoadKey();
    // A PDF below 32,768 bytes is kept at once; otherwise the JPEG wins only when strictly shorter.
    [[nodiscard]] static QuicklookPicture quicklookSmallerOf(QByteArray pdf,
                                                             const std::function<std::optional<QByteArray>()> &jpeg);
    // The region's graphics without grids, on the page background.
    [[nodiscard]] std::optional<QByteArray> pdfQuicklookDataWithBounds(const Rect &bounds);
    // The region's graphics as "public.png", "public.jpeg" or "public.tiff", one point becoming
    // `scale` pixels, 72 dpi; none for an empty region, one beyond the image limits (32,768
    // pixels a side, 2^28 in all) or a type that cannot be encoded. An opaque picture lies on
    // white paper where the page has no background, as the window shows it.
    [[nodiscard]] std::optional<QByteArray> tiffQuicklookDataWithBounds(const Rect &bounds, const QString &type,
                                                                        double scale, bool opaque = false);
    [[nodiscard]] std::optional<Color> quicklookBackground() const { return pagesSpec_.backgroundNSColor(); }
    // A PNG of the region fitted into maxSide pixels (512 for the stored thumbnail), on the
    // page's background or white paper; none for contents other than 1, 2 and 4. *extension becomes "png".
    [[nodiscard]] std::optional<QByteArray> quicklookThumbnailDataLoadExtension(QString *extension,
                                                                                double maxSide = 512);
    // The picture quicklookDataLoadKey chooses, with the extension of its type instead of the key.
    [[nodiscard]] std::optional<QByteArray> quicklookImageDataLoadExtension(QString *extension);
    // The region a content code shows: page 0, the drawing, page quickLookPageNumber, else empty.
    [[nodiscard]] Rect quicklookRegion(const QuickLookSettings &settings);

    // Has every stamp writing that of the drawing load its text anew and the canvas redraw it,
    // guides included.
    void reloadStampsShowing(StampedFact fact);

    // What reading a file gives: its layers, or the error that stopped it.
    struct ReadLayersResult {
        LayerList layers;
        CLVError error;
        // The document dictionary the layers were read from, when the reader had one: a
        // windowless document takes its settings from it.
        std::optional<PlistDictionary> documentDictionary;
        // What the reader told of a drawing that still opened (isDrawingLoadNotice).
        CLVError notice;
        // The font map set a foreign reader looked fonts up in: written, and shown in the font
        // map window, once the drawing opens.
        std::shared_ptr<CLVFontMapSet> fontMapSet;
        // A DXF drawing, whose analysis of where its graphics lie the analysis sheet shows once
        // it opens: made once the drawing stands where it opens, on its pages.
        bool analysesDXFBounds = false;
    };
    using LayerReader = std::function<ReadLayersResult(const QString &path, const QString &type)>;
    // Reads the file with the reader first and, only when that gives layers, drops every
    // graphic and undo step, installs the layers, finishes them as the window's load does (a
    // "Paper" layer, tags of their own, links) and marks the document loaded; a failed or
    // empty read leaves the drawing as it was and answers false with *error set (first error
    // wins).
    bool revertToContentsOfURL(const QString &path, const QString &type, const LayerReader &reader,
                               CLVError *error);
    // Empties every layer without undo; each graphic is disconnected and forgets the document.
    void removeAllGraphics();
    // Every layer and its graphics forget the document and window.
    void cleanLayers();
    // A windowless document read from the file, fully loaded at once, with the drawing's stored
    // settings and its layers finished as the window's load finishes them, so that both routes
    // give the same drawing; none on failure, with *error set.
    [[nodiscard]] static std::shared_ptr<CLVDocument> facelessDocumentWithContentsOfURL(
        const DocumentServices &services, const QString &path, const QString &type, const LayerReader &reader,
        CLVError *error);
    // The same, a document of no program (DocumentServices::none()).
    [[nodiscard]] static std::shared_ptr<CLVDocument> facelessDocumentWithContentsOfURL(
        const QString &path, const QString &type, const LayerReader &reader, CLVError *error);
    // The windowless document of layers already read (on a worker thread, say); the same
    // finishing and the same failures as above.
    [[nodiscard]] static std::shared_ptr<CLVDocument> facelessDocumentWithReadLayers(const DocumentServices &services,
                                                                                    const QString &path,
                                                                                    const QString &type,
                                                                                    ReadLayersResult read,
                                                                                    CLVError *error);
    [[nodiscard]] static std::shared_ptr<CLVDocument> facelessDocumentWithReadLayers(const QString &path,
                                                                                    const QString &type,
                                                                                    ReadLayersResult read,
                                                                                    CLVError *error);
    // Cancels a running load and hands the document to the application's delayed release,
    // from the event loop. A document already shutting down schedules nothing more.
    void close();
    // Runs at once the releases of closed documents still waiting for the event loop. A program
    // (or a test's rig) calls it before the services its documents were made with go, so that
    // no release reaches an application that is gone.
    static void finishPendingReleases();

    // --- document layers ---
    // Installs a new list: the first Active layer becomes the active one (later Active layers
    // turn On), else the first layer. Ignored while shutting down.
    void setLayers(LayerList layers);
    // Undoable replacement of the whole list ("Re-order Layers").
    void swapWithUndoNewLayers(const LayerList &newLayers, const LayerList &oldLayers);
    // The last layer with the name, or kNotFound.
    [[nodiscard]] Index indexOfLayerWithName(const QString &name) const;
    [[nodiscard]] CLVLayer *layerWithName(const QString &name) const;
    [[nodiscard]] Index indexForLayer(const CLVLayer *layer) const override { return indexOfLayer(layer); }
    // Inserts without undo or renaming.
    void rawInsertLayer(std::shared_ptr<CLVLayer> layer, Index index);
    // Appends at the bottom of the stack; an Active layer is added as On.
    void addLayer(std::shared_ptr<CLVLayer> layer);
    void addLayers(const LayerList &layers);
    void removeLayer(const CLVLayer *layer);
    // The index counts in the list without the layer. Undoable.
    void moveLayer(const CLVLayer *layer, Index index);
    [[nodiscard]] LayerList onLayers() const;
    [[nodiscard]] LayerList offLayers() const;
    [[nodiscard]] const PlistArray &layersConfigurations() const { return layersConfigurations_; }
    void setLayersConfigurations(const PlistArray &configurations) { layersConfigurations_ = configurations; }

    // The active layer's own graphics (live); empty without an active layer.
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &graphicsForActiveLayer() const;
    [[nodiscard]] bool layerShowActiveAbove() const { return layerShowActiveAbove_; }
    void setLayerShowActiveAbove(bool flag) { layerShowActiveAbove_ = flag; }
    // Appends the layers that are drawn, top first (the active one first with show-above).
    void loadVisibleLayers(std::vector<CLVLayer *> *visible) const;
    [[nodiscard]] bool selectableLayer(const CLVLayer *layer) const;

    // Graphics of a set of layers, the bottom layer's first, the guides layer only when asked
    // (or, where said, when it is the active layer).
    [[nodiscard]] GraphicList graphicsForOnLayersIncludeGuides(bool includeGuides) const;
    [[nodiscard]] GraphicList graphicsForOffLayersIncludeGuides(bool includeGuides) const;
    [[nodiscard]] GraphicList graphicsForAllLayersIncludeGuides(bool includeGuides) const;
    [[nodiscard]] GraphicList graphicsForAllInstanciatedLayersIncludeGuides(bool includeGuides) const override;
    [[nodiscard]] GraphicList graphicsForAllInstanciatedUnlockedLayersIncludeGuides(bool includeGuides) const override;
    [[nodiscard]] GraphicList graphicsForVisibleLayersIncludeGuides(bool includeGuides) const;
    [[nodiscard]] GraphicList graphicsForVisibleLayersRespectingHideDimensions() const;
    // These four start with the active layer's graphics.
    [[nodiscard]] GraphicList graphicsForBelowLayersIncludeGuides(bool includeGuides) const;
    [[nodiscard]] GraphicList graphicsForAboveLayersIncludeGuides(bool includeGuides) const;
    [[nodiscard]] GraphicList graphicsForAllBelowLayersIncludeGuides(bool includeGuides) const;
    [[nodiscard]] GraphicList graphicsForAllAboveLayersIncludeGuides(bool includeGuides) const;
    [[nodiscard]] GraphicList graphicsForLayersIncludingAndBelowLayer(const CLVLayer *layer) const;
    // The graphics that a click or a drag may select in the current mode.
    [[nodiscard]] GraphicList graphicsForSelectionCheckIncludeGuides(bool includeGuides) const override;

    // Four entries per layer: name, state, colour-modification dictionary, hide-dimensions.
    [[nodiscard]] static PlistArray recordLayerStates(const LayerList &layers);
    // Restores a record (registering the present one as the undo); a group of four entries
    // whose name matches no layer is skipped.
    void setValuesForLayersWithRecordArray(const PlistArray &record);
    // What applying a record changed that a view of the layers must show.
    struct LayerRecordApplied {
        Index layersNamed = 0;                  // groups whose name matched a layer
        std::vector<CLVLayer *> hideDimensionsChanged;
    };
    // Applies a record without undo: the layer to make active first (making a layer active
    // turns the former one On), then every named layer's state, colour modification and
    // hide-dimensions, so each ends in its recorded state.
    LayerRecordApplied applyLayerStateRecord(const PlistArray &record);

    // The first layer named "Guides"; none with fewer than two layers.
    [[nodiscard]] CLVLayer *guidesLayer() const;
    // Makes or switches on the guides layer when the grid pair keeps guides on it, else
    // switches it off.
    void syncGuidesLayer();
    void invalidateGuides();

    // --- reading and load phases ---
    // Starts reading a file (Open, Revert, a windowless load): chooses the reader by the type
    // name and the file name's extension and reads in the background; an imported foreign file
    // becomes an untitled JSON drawing named after the file. Phase 0 goes to 2; a loaded or
    // reverting document (9 or 1) waits for the dictionary and starts building its layers.
    // False, with the reason in *error, when the read cannot start.
    bool readFromFileWrapper(const DocFileWrapper &fileWrapper, const QString &typeName, CLVError *error);
    // The primary packet's dictionary and first read error; none without a packet. Both wait
    // for the reader.
    [[nodiscard]] std::optional<PlistDictionary> documentDictionary() const;
    [[nodiscard]] CLVError documentReadError() const;
    // The notice the reader posted for a drawing opened without a window's load (the SVG
    // reader's list of what it left out); the window that shows the drawing takes it once.
    [[nodiscard]] CLVError takeLoadNotice() { return std::exchange(loadNotice_, CLVError()); }
    // Skeleton layers for the dictionary's layers, and the operations that build the visible
    // ones (or all); phase 3. Without a packet the document is loaded at once.
    void instantiateGraphics();
    // Phase 4 and the first poll for the visible layers.
    void prepareLayers();
    // The polling steps, each run by a one-shot timer.
    void timerCheckLayersReady();
    void checkLayersReady();
    void checkReadNonVisibleLayers();
    void cleanupAfterLoad();
    // The layer must be drawn now: its operation is made at high priority and waited for.
    void checkNeedLayer(const CLVLayer *layer);
    // A drawing always has a "Paper" layer: a lone layer is renamed, else one is appended.
    void checkPaperLayer();
    // The stored dictionary of a layer not built yet, so that saving during a load keeps it.
    [[nodiscard]] std::optional<PlistDictionary> layerDictionaryWithLayerName(const QString &name) const;
    [[nodiscard]] std::optional<PlistDictionary> layerDictionaryForLayer(const CLVLayer *layer) const;
    [[nodiscard]] CLVDocDataPacket *primaryDataPacket() const;
    [[nodiscard]] const std::optional<LayerList> &skeletonLayers() const;
    [[nodiscard]] DocOperationQueue &docOperationQueue();
    // The timers that drive the load phases; none restores the event loop's.
    void setLoadTimerSource(LoadTimerSource *timers);
    // The name shown for a document without a file (an imported file's name without extension).
    [[nodiscard]] QString displayName() const;
    void setDisplayName(const QString &name);
    // Marks the document changed without an undo step, as an import does; it stays changed
    // until it is saved.
    void updateChangeCount();
    [[nodiscard]] bool changeCountDone() const;
    // The layers of the file, read at once by the reader of its type, without any program's
    // services (DocumentServices::none(): a DXF file's dimensions stay their blocks). No layers
    // and an error when it cannot be read.
    [[nodiscard]] static ReadLayersResult readLayersWithDocumentReaders(const QString &path, const QString &typeName);
    // The same for a program, as every program's own opens read (a window's revert, the
    // converter's, the thumbnailer's and the printer's windowless documents): the load host of
    // its services gives the presentation options, its dimension maker the dimension graphics.
    [[nodiscard]] static ReadLayersResult readLayersWithServices(const DocumentServices &services, const QString &path,
                                                                 const QString &typeName);
    // The same in two steps, so that the reading can leave the GUI thread: what only the GUI
    // thread may ask (the next tag, the load host's options, a document made with the
    // application's settings) is gathered first; the read itself then runs on any one thread.
    struct PreparedLayerRead {
        QString path;
        QString typeName;
        std::uint32_t nextTag = 0;
        std::uint64_t presentationOptions = 0;
        // The reading program's DXF encoding and font maps, taken as the read is prepared.
        ForeignReadSettings foreignRead;
        // Gives the layers the drawing's version while they are built; used by that read only.
        std::shared_ptr<CLVDocument> reading;
    };
    // The load host of the services (of the program that reads) gives the presentation options.
    [[nodiscard]] static PreparedLayerRead prepareLayerRead(const DocumentServices &services, const QString &path,
                                                            const QString &typeName);
    [[nodiscard]] static PreparedLayerRead prepareLayerRead(const QString &path, const QString &typeName);
    [[nodiscard]] static ReadLayersResult readPreparedLayers(const PreparedLayerRead &prepared);

    // --- window state (windowstate/CLVDocumentWindowState.cpp) ---
    // The state of the document's window now. Without a window (the converter, automation,
    // printing at launch) the state read with the drawing is kept, and only what the document
    // itself knows is brought up to date: its file, layer selection and active-above flag.
    [[nodiscard]] PlistDictionary docWindowConfiguratonDictionary() const;
    // The state a new window is built with: the stored one, or the new-drawing state for a
    // drawing without one; a stored state marked "WindowFrameSet" takes the new-drawing place.
    [[nodiscard]] PlistDictionary documentConfigDictionary() const;
    // Applies the entries present. A "WindowFrame" that is not finite, not positive or larger
    // than all screens together leaves the window's frame as it is.
    void loadDocWindowConfigurationFromDictionary(const PlistDictionary &windowState);
    // A zoom strictly between 0 and 48000; a centre with both coordinates non-zero.
    void setZoomAndCenterFromDict(const PlistDictionary &windowState);
    // The document properties ask for UUIDs.
    [[nodiscard]] bool uuidProperties() const;

    // --- services for windows and palettes (services/) ---
    // The platform's answer for an item, corrected: nothing is enabled while the canvas creates
    // a graphic, and "Save" exactly when the document is edited.
    [[nodiscard]] bool validateMenuItem(const QString &title, bool platformAnswer) const;
    // Registers the swap back, then loads the new properties (stored form; none gives fresh ones).
    void swapDocPropertiesPlist(const PlistValue &newProperties, const PlistValue &oldProperties);
    // Undoable ("Change Group Edit"); the current mode registers nothing.
    void changeGroupEdit(std::int32_t mode);
    // Keeps the palette layout, the window state and the bars across the version browser; leaving
    // it without having entered changes nothing.
    void willEnterVersionBroswer();
    void didExitVersionBroswer();
    [[nodiscard]] const std::optional<PlistDictionary> &revertRestoreDict() const { return revertRestoreDict_; }
    // One page of the graphics' size, with every graphic moved to the canvas margin.
    void sizeToFitContent();

    // --- inspector tree and drops (inspector/) ---
    // The root of the graphic inspector's tree: "CLV_GName" the file name without extension
    // (the display name without a file), "CLV_GTag" the UUID or "NA", "CLV_GType" "Drawing".
    [[nodiscard]] PlistDictionary gProperties() const;
    // As above, and "GProperty_1" "Layers: n"; none for other keys.
    [[nodiscard]] std::optional<QString> gPropertyForKey(const QString &key) const;
    [[nodiscard]] Index gPropertyChildrenCount() const { return Index(layers_.size()); }
    // The layer at the index; none out of range.
    [[nodiscard]] CLVLayer *gPropertyChildAtIndex(Index index) const;
    // A missing name (none) is refused without a reason; with postMessage the window controller
    // shows the refusal.
    bool isAcceptableLayerName(const std::optional<QString> &name, bool postMessage);
    void informInvalidName(const QString &name, const QString &reason);
    // Renames a layer not yet in the document until no layer has its name ("Plan--1", ...).
    void insureDistinctNameForLayer(CLVLayer &layer) const;
    void requestGInspectHighlightWithGraphic(CLVGraphic *graphic);
    void clearGInspectHighlight();
    // The tag strings from the document down to the item; visible layers are searched first.
    bool buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString);
    // Moves the dragged item (a tag tree) to the target (a tag tree ending in an inspector
    // position). A group never goes into itself or into one of its own members.
    bool performDropTagTree(const std::vector<QString> &dragged, const std::vector<QString> &target);
    // Places a graphic from outside the document at the target.
    bool performDropGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::vector<QString> &target);

    // --- graphic insertion and removal ---
    // Graphics enter, leave, change layer and change places through these primitives. Each
    // registers its own inverse with the undo manager; the caller opens and names the undo step.
    // A shape and the text it contains travel as a pair, shape first.
    using ConnectedGraphicPair = DrawingEditContext::ConnectedGraphicPair;

    // As insertGraphic; answers the graphic actually inserted (which the layer may have replaced
    // by a rescaled copy) and applies the naming and UUID rules to it.
    std::shared_ptr<CLVGraphic> insertGraphicAllowSwap(const std::shared_ptr<CLVGraphic> &graphic, Index index);
    // Inserts at the front of the active layer; a guide line goes to the front of the guides
    // layer instead (made when missing), with guideline snapping turned on and no undo.
    void addGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    std::shared_ptr<CLVGraphic> addGraphicAllowSwap(const std::shared_ptr<CLVGraphic> &graphic);
    // Takes the graphic out of its own layer; a shape takes its text with it. A stale index
    // (past the end, or naming a graphic whose recorded index differs) is repaired by removing
    // the graphic that believes it stands there.
    void removeGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index);
    void recoverRemoveGraphicWithIndex(Index index, CLVLayer *layer);
    // Takes many graphics out of their layers as removeGraphic takes each (a shape takes its
    // text with it, a text its linked connectors), but at once: one pass over each layer's list,
    // the leaving graphics deselected together, one undo registration that puts them all back
    // where they stood (and whose own undo takes them out again) and one round of announcements.
    // Deleting or undoing the paste of a whole drawing so stays in step with its size.
    void removeGraphics(const GraphicList &graphics);
    // A set that already has its identities (duplicates, ungrouping): inserted in array order
    // from the index into the active layer, guide lines into the guides layer when there is one.
    // Their bounds are made anew, unless they were just read (pasted layers): those, like an
    // opened drawing's, keep the bounds they were read with and make the rest when asked.
    enum class PreparedBounds { Remake, AsRead };
    void insertPreparedGraphics(const GraphicList &graphics, Index index,
                                PreparedBounds bounds = PreparedBounds::Remake);
    // Each graphic leaves its own layer and keeps its document and connections.
    void removePreparedGraphics(const GraphicList &graphics, Index index);
    // The shape ends at the index of the active layer, its text right in front of it.
    void insertConnectedGraphicPair(const ConnectedGraphicPair &pair, Index index) override;
    void removeConnectedGraphicPair(const ConnectedGraphicPair &pair) override;
    // Puts a graphic taken out of a group into the layer at the index (0 for kNotFound).
    void placeGraphic(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer *toLayer, Index index, CLVLayer *fromLayer);
    // Moves a graphic into another layer of the document at the index; with index -1 (or one past
    // the destination's count) to its front when coming from a layer above, else to its back.
    void moveGraphic(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer *toLayer, Index index);
    // Changes the graphic's place in its layer's painting order; a shape and its text, and a
    // shape met on the way and its text, stay together.
    void sendGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index toIndex);
    // Sends the graphics, taken in their order, to the front (or back) of their own layers as
    // sendGraphic sends each in turn, a shape's text going with it, but at once: each layer's
    // new order is made in one pass, one undo registration puts the old orders back, and the
    // change is announced once.
    void sendGraphicsToEnd(const GraphicList &graphics, bool front);
    // A text whose editing ended is checked 2 seconds later and removed when it is empty and
    // not linked.
    void markEmptyTextForRemoval(const std::shared_ptr<CLVGraphic> &graphic);
    void checkForEmptyText();
    [[nodiscard]] bool emptyTextCheckPending() const { return checkEmptyTextTimer_ != nullptr; }
    [[nodiscard]] const GraphicList &emptyTextCheck() const { return emptyTextCheck_; }

    // --- fonts of foreign files ---
    // Appends the distinct font conversion records of the graphics, layer by layer, skipping a
    // record that matches one already there.
    void loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const;
    // After a foreign drawing was read (main thread): writes the font map set the reader used
    // and has the font map window show it and this drawing's records. Nothing without a set.
    void saveFontMapsAfterRead(const std::shared_ptr<CLVFontMapSet> &set, FileTypeCode type);

private:
    // The properties, numbering and time format of a new document (properties/).
    void takeApplicationSettingsDefaults();
    // An empty group left by a drop leaves its layer, or the group that holds it.
    void removeEmptyDropGroup(const std::shared_ptr<CLVGroup> &group, const std::shared_ptr<CLVGroup> &holder);
    // With streamedLayers, the layers are left out of the dictionary and handed back there, their
    // store already filled; inspectLayers is shown each value that first pass makes and may stop
    // it (StreamedLayersList::fill), which leaves the list unfit to write.
    [[nodiscard]] PlistDictionary documentDictionaryWithLayers(
        bool includeLayers, FileTypeCode outputFileType, std::shared_ptr<StreamedLayersList> *streamedLayers,
        const std::function<bool(const PlistValue &)> &inspectLayers = {});
    [[nodiscard]] DocumentWriteRequest writeRequestOfType(const QString &typeName);
    [[nodiscard]] Index indexOfLayer(const CLVLayer *layer) const;
    // The canvas view's bounds (the whole canvas); empty without a view.
    [[nodiscard]] Rect canvasViewBounds();

    // Posts kDocumentEditedDidChangeNotification when isDocumentEdited() is not what was last posted.
    void postEditedChange();

    const DocumentServices *services_;
    DocumentControllerHost *controller_ = nullptr;
    UndoManager undoManager_;
    bool editedPosted_ = false;
    std::shared_ptr<CLVXMLElement> svgDefs_;
    LayerList layers_;
    CLVError loadNotice_;
    CLVLayer *activeLayer_ = nullptr;
    LayerSelectMode layerSelect_ = LayerSelectMode::ActiveOnly;
    int loadPhase_ = kDocLoadPhaseNew;

    // --- document dictionary ---
    PlistDictionary storedSettings_;
    std::unique_ptr<CLVTablet> tablet_;
    std::unique_ptr<CLVProperties> docProperties_;
    std::unique_ptr<CLVNumerate> clvNumerate_;
    std::unique_ptr<CLVTimeFormat> clvTimeFormat_;
    DocumentDictionaryHost *dictionaryHost_ = nullptr;

    // --- writing by type ---
    DocumentExportWriter *exportWriter_ = nullptr;

    // --- tags, identifiers and shared data ---
    std::optional<QString> documentUUID_;
    bool documentUUIDReassigned_ = false;
    std::optional<QString> documentTagString_;
    std::optional<SharedDataList> sharedDataArray_;
    // --- document object ---
    CLVPagesSpec pagesSpec_;
    CLVPrintInfo printInfo_;
    std::shared_ptr<CLVArchiveStore> loadingArchiveStore_;
    std::shared_ptr<DrawingReadBudget> loadingReadBudget_;
    std::shared_ptr<const CLVDrawingVersion> drawingVersion_;
    std::uint64_t docFileSize_ = 0;
    std::int32_t fontScope_ = 0;
    bool saveWasAutosave_ = false;
    bool honorPrintMirror_ = false;
    std::shared_ptr<CLVRenderingView> holdRenderingView_;
    QString masterLayerName_;
    bool shuttingDown_ = false;
    QDateTime createTimeStamp_;
    QDateTime changeTimeStamp_;
    QDateTime saveTimeStamp_;
    QString fileURL_;
    // The file a save is writing, while it writes: the drawing records that name.
    QString writingURL_;
    QString fileType_;
    bool hideExtension_ = true;
    bool independentLayerScales_ = false;
    double zoomPercent_ = 100.0;
    Point zoomCenter_;
    std::int32_t groupEdit_ = 0;
    std::uint64_t nColorsInContextMenu_ = 12;
    std::uint64_t nPairColorsInContextMenu_ = 6;
    std::int32_t detailsDrawerEdgePreference_ = 0;
    std::int32_t layersDrawerEdgePreference_ = 0;
    QString scalePanelLayerName_;
    std::int32_t pinGridRefPosition_ = 0;
    std::int32_t cursorMode_ = 0;
    bool outlineDrawing_ = false;
    double outlineLinewidthFraction_ = 1.0;
    std::uint64_t layerDrawerEdge_ = 0;
    std::uint64_t graphicDetailsDrawerEdge_ = 0;
    std::int32_t graphicSpecifier_ = 0;
    PlistArray toolbarButtonPairs_;
    std::unique_ptr<CLVGridPair> ownGridPair_;
    DocumentGridPair *gridPair_ = nullptr;
    DocumentLoadControl *loadControl_ = nullptr;
    bool releaseScheduled_ = false;
    // The release that close() queues: the document starts going away.
    void releaseAfterClose(bool cancelledLoad);
    // The data packet, the loading archive store and the shared-data registry.
    void releaseLoadObjects();
    // Lets the release steps that close() queues find out whether the document still exists.
    std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);

    // --- services for windows and palettes ---
    std::optional<PlistDictionary> revertRestoreDict_;

    // --- document layers ---
    bool layerShowActiveAbove_ = false;
    PlistArray layersConfigurations_;

    // --- graphic insertion and removal ---
    // The primitives on an explicit layer; the public forms pass the active layer.
    std::shared_ptr<CLVGraphic> insertGraphicIntoLayer(const std::shared_ptr<CLVGraphic> &graphic, Index index,
                                                       CLVLayer *layer, bool allowSwap);
    void insertConnectedGraphicPairIntoLayer(const ConnectedGraphicPair &pair, Index index, CLVLayer *layer);
    // What removeGraphics took out of each layer, and putting it all back.
    struct RemovedGraphics;
    void restoreRemovedGraphics(const std::shared_ptr<const RemovedGraphics> &removed);
    // Gives each layer still in the document the order, registering the orders it had as undo.
    using LayerOrders = std::vector<std::pair<std::weak_ptr<CLVLayer>, GraphicList>>;
    void applyLayerOrders(const LayerOrders &orders);
    void announcePaintingOrderChange();
    // The layer itself while the document still holds it, else the active layer.
    [[nodiscard]] CLVLayer *layerOrActive(const std::weak_ptr<CLVLayer> &layer) const;
    [[nodiscard]] std::weak_ptr<CLVLayer> layerHandle(const CLVLayer *layer) const;
    [[nodiscard]] bool anyHoldOffSync() const;
    void postInsertionNotifications();
    void queueSyncLayersDrawerWhenOpen();
    void refreshInspectorRecords(CLVLayer *layer);

    GraphicList emptyTextCheck_;
    // Alive while a check is pending; the scheduled check runs only if its token still is.
    std::shared_ptr<int> checkEmptyTextTimer_;

    // --- reading and load phases ---
    [[nodiscard]] DocumentLoadState &loadState() const;
    // After the last layer is in: unique identifiers and established links; then the images
    // of shared PDF data.
    void finishIdentifiersAfterLoad();
    void finishSharedDataAfterLoad();
    // Created on first use; declared last so that it goes first, waiting for the operations
    // that still refer to this document.
    mutable std::shared_ptr<DocumentLoadState> loadState_;

    // --- an opened DXF drawing (CLVDocumentDXF.cpp) ---
public:
    // After the DXF import analysis, on the main thread and without undo: single-element free
    // transforms cleaned, every graphic but the guides moved by -offset when either shift
    // exceeds 0.01 and scaled by 1/scale (text keeping its font size) when scale is positive and
    // more than 0.005 away from 1; then the analysis released, the canvas redrawn, the rulers
    // shown and the view zoomed to fit.
    void dxfAdjust(Point offset, double scale);
    // An opened DXF drawing that does not lie on the pages is brought onto them: scaled at the
    // smallest drawing scale of 1, 2 and 5 times a power of ten at which it fits, its corner at
    // the pages' corner, and every layer's drawing scale multiplied by it so that lengths read as
    // the file gives them. One that lies on them but whose longer side is under an inch is
    // enlarged the same way, at the largest scale of 2, 5 and 10 times a power of ten to one at
    // which it still fits. Answers the scale chosen when the drawing moved; none when it lay on
    // the pages already at a readable size (nothing changes).
    std::optional<double> fitDXFDrawingToPages();
    // Releases the document's handle to its DXF analysis sheet; the attributes bar, when the
    // page setup shows it, resynchronises.
    void clearDXFAnalysis();
    // The analysis sheet the document keeps from its first run until clearDXFAnalysis; opaque
    // to the document.
    [[nodiscard]] const std::shared_ptr<void> &dxfAnalysisSheet() const { return dxfAnalysisSheet_; }
    void setDXFAnalysisSheet(std::shared_ptr<void> sheet) { dxfAnalysisSheet_ = std::move(sheet); }
    // The import analysis a windowless open of a DXF file kept for the window that shows it;
    // taken once.
    [[nodiscard]] std::shared_ptr<CLVBoundsAnalysis> takeDXFBoundsAnalysis() { return std::move(dxfBoundsAnalysis_); }
    void setDXFBoundsAnalysis(std::shared_ptr<CLVBoundsAnalysis> analysis) { dxfBoundsAnalysis_ = std::move(analysis); }

private:
    void moveAndScaleDXFGraphics(Point offset, double scale);
    std::shared_ptr<void> dxfAnalysisSheet_;
    std::shared_ptr<CLVBoundsAnalysis> dxfBoundsAnalysis_;

    // --- how the drawing shows numbers (CLVDocumentDisplayDetails.cpp) ---
public:
    // The drawing's own display details: a copy of the application's when it was made, then
    // those stored under "CLVDisplayGraphicDetails" when read. Edits change it in place.
    [[nodiscard]] CLVDisplayDetails &displayDetails() override { return *displayDetails_; }
    [[nodiscard]] const CLVDisplayDetails &displayDetails() const override { return *displayDetails_; }
    // Keeps the lengths form usable in the units of the active layer's scale.
    void checkDisplayDetailsSettings();

private:
    std::unique_ptr<CLVDisplayDetails> displayDetails_;
};

} // namespace velloran
