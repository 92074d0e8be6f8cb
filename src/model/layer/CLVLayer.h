// A layer of a document: an ordered list of graphics (index 0 at the back), its state, its lock
// and snapping cloaks, and the drawing scale through which its graphics report coordinates.
// The layer owns its graphics and keeps their layer, index and document references current:
// it sets them on insertion and clears them on removal and when it goes away.
#pragma once

#include "attributes/Color.h"
#include "model/hosts/GraphicLayerContext.h"
#include "model/layer/CLVScale.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace velloran {

class ConnectionRepairCandidates;
class ConnectorLinkStep;

class CLVArchiveStore;
class DrawingReadBudget;
class CLVColorModification;
class CLVDocument;
class CLVDrawingVersion;
class CLVError;
class CLVFontConversionRecord;
class CLVGraphic;
struct AffineTransform;
enum class LayerSelectMode : std::int32_t;

enum class LayerState : int { On = 1, Off = 2, Active = 3 };

// --- layer model ---
// The layer every new drawing starts with, which also receives imported pages and bitmaps, and
// the layer that holds guide lines when snapping keeps them apart. Both names are reserved.
inline constexpr char kPaperLayerName[] = "Paper";
inline constexpr char kGuidesLayerName[] = "Guides";
// The stored state names, never localised in files.
inline constexpr char kLayerStateOnName[] = "On";
inline constexpr char kLayerStateOffName[] = "Off";
inline constexpr char kLayerStateActiveName[] = "Active";
// Keys of the layer dictionary (the scale's is kLayerScaleKey, the graphics' kGraphicsListKey).
inline constexpr char kLayerNameKey[] = "LayerName";
inline constexpr char kLayerTagKey[] = "LayerTag";
inline constexpr char kLayerUUIDKey[] = "uuid";
inline constexpr char kLayerStateKey[] = "LayerState";
inline constexpr char kLayerColorModKey[] = "LayerColorMod";
inline constexpr char kOutlineLayerKey[] = "OutlineLayer";
inline constexpr char kHideDimensionsKey[] = "HideDimensions";
inline constexpr char kCloakLayerVerticesKey[] = "CloakLayerVertices";
inline constexpr char kCloakLayerGuidelinesKey[] = "CloakLayerGuidelines";
inline constexpr char kLayerLockKey[] = "LayerLock";
inline constexpr char kLayerGraphicsCountKey[] = "LayerGraphicsCount";
inline constexpr char kDefaultTextStyleKey[] = "DefaultTextStyle";

// The colours an outline pass draws against: the page background as outlines see it, and the
// colour that replaces outline colours which would vanish on it (black on light, white on dark).
struct OutlineColors {
    std::optional<Color> background;
    std::optional<Color> contrast;
};
// From the page background (white when there is none). Grey, RGB and CMYK backgrounds are judged
// by their own components.
[[nodiscard]] OutlineColors outlineColorsForBackground(const std::optional<Color> &pageBackground);

class CLVLayer : public GraphicLayerContext {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    CLVLayer();
    // Graphics that outlive the layer (held by undo records or the pasteboard) forget it.
    ~CLVLayer();
    CLVLayer(const CLVLayer &) = delete;
    CLVLayer &operator=(const CLVLayer &) = delete;

    // Set by the document on insertion, cleared on removal.
    [[nodiscard]] CLVDocument *layerDocument() const { return document_; }
    void setLayerDocument(CLVDocument *document);

    [[nodiscard]] LayerState layerState() const { return state_; }
    void setLayerState(LayerState state) { state_ = state; }
    // Locks every graphic of the layer against moving and resizing.
    [[nodiscard]] bool layerLock() const override { return layerLock_; }
    void setLayerLock(bool flag) { layerLock_ = flag; }
    [[nodiscard]] bool verticesLayerCloak() const override { return verticesLayerCloak_; }
    void setVerticesLayerCloak(bool flag) { verticesLayerCloak_ = flag; }
    // While the grid pair keeps guides on the guides layer, every other layer cloaks its guide
    // lines and the guides layer shows them; otherwise the layer's own cloak.
    [[nodiscard]] bool guidelinesLayerCloakIsOn() const override;
    void setGuidelinesLayerCloak(bool flag) { guidelinesLayerCloak_ = flag; }

    [[nodiscard]] CLVScale &clvScale() { return scale_; }
    [[nodiscard]] const CLVScale &clvScale() const { return scale_; }
    // A canvas coordinate as a coordinate from the scale's origin along its axes.
    [[nodiscard]] double xNativePositionFromXScreenPosition(double x) const override;
    [[nodiscard]] double yNativePositionFromYScreenPosition(double y) const override;
    // A length in points in the drawing's units.
    [[nodiscard]] double docLengthFromNativeLength(double length) const override;

    // --- positions, lengths and angles through the layer's scale ---
    // Lengths keep their sign; the x and y forms negate where that axis is reversed.
    [[nodiscard]] double nativeLengthFromDocLength(double length) const;
    [[nodiscard]] double xDocLengthFromNativeLength(double length) const;
    [[nodiscard]] double yDocLengthFromNativeLength(double length) const;
    [[nodiscard]] double xNativeLengthFromDocLength(double length) const;
    [[nodiscard]] double yNativeLengthFromDocLength(double length) const;
    [[nodiscard]] double xScreenPositionFromXNativePosition(double x) const;
    [[nodiscard]] double yScreenPositionFromYNativePosition(double y) const;
    [[nodiscard]] Point nativePositionFromScreenPosition(Point point) const;
    // A canvas rectangle in the drawing's units, always with a positive size whatever the axes.
    [[nodiscard]] Rect docRectFromNativeRect(const Rect &rect) const;
    // An angle in [0, 2pi) as the user reads it under the axis directions.
    [[nodiscard]] double docAngleFromNativeAngle(double radians) const;
    // A turning sense reads the other way when exactly one axis is reversed.
    [[nodiscard]] bool docClockwiseFromNativeClockwise(bool clockwise) const;

    // --- changing the scale ---
    // Changes the scale and keeps every graphic at its real-world place and size: moved to the
    // new origin, scaled by old factor / new factor and mirrored where an axis turned, each
    // about the old origin. No undo.
    void setWithoutUndoCLVScale(const CLVScale &scale);
    // The undoable change: registers the inverse (copies of both scales), then, when
    // scaleGraphics, moves, scales and mirrors the graphics as above; without it the graphics
    // keep their coordinates.
    void setCLVScale(const CLVScale &newScale, const CLVScale &oldScale, bool scaleGraphics);
    // Every graphic, about the origin of the layer's scale.
    void applyScaleWithTransform(const AffineTransform &transform);
    void xFlipGraphics();
    void yFlipGraphics();
    void scaleGraphicsBy(double factor);
    // Moves every graphic by to - from, redrawing old and new areas; registers no undo.
    void moveGraphicsFromOrigin(Point from, Point to);

    [[nodiscard]] const GraphicList &graphics() const override { return graphics_; }
    // Inserts at the index (clamped to the list, so kNotFound appends) and gives the graphic this
    // layer, its index and the layer's document; the graphics after it move up. A graphic that
    // contains a text area gets it directly above itself. Matches a travelling scale and tells a
    // visible inspector. This is the insertion that undo records replay.
    void insertGraphic(std::shared_ptr<CLVGraphic> graphic, Index index);
    // Takes the graphic out and clears its layer, index and document; none for a bad index. Its
    // contained text area goes with it when it lies directly above.
    std::shared_ptr<CLVGraphic> removeGraphicAtIndex(Index index);
    // Puts the graphic in the place of the one at the index, which it answers with its layer,
    // index and document cleared; the graphic gets this layer, the index and the document, and
    // no other graphic moves. None for a bad index or no graphic. For graphics without text areas.
    std::shared_ptr<CLVGraphic> replaceGraphicAtIndex(Index index, std::shared_ptr<CLVGraphic> graphic);

    // Makes each dictionary a graphic through the class factory, leaves out those that fail
    // verification, and appends the others with their document, layer and index. Stops at the
    // first read error, which it leaves in *error. Runs on a loading thread. Without a drawing
    // version, the document's (that of the file being read) is used. The budget, when given, is
    // the read's: what the graphics build is charged to it (DrawingReadBudget.h).
    bool loadLayerGraphicsFromDictionaries(const PlistArray &dictionaries, CLVArchiveStore *archiveStore,
                                           const CLVDrawingVersion *drawingVersion = nullptr, CLVError *error = nullptr,
                                           DrawingReadBudget *budget = nullptr);

    // Widens a running extent by every graphic's geometric bounds.
    void limitsMax(Point *max, Point *min);
    void buildDisplayGraphicsCount();
    // The number of drawing elements (see CLVGraphic::graphicCount), rebuilt when a change of the
    // list made it stale. A skeleton layer answers the count its dictionary stored.
    [[nodiscard]] Index displayGraphicsCount() const;

    // --- layer model ---
    [[nodiscard]] static std::shared_ptr<CLVLayer> paperLayer();
    [[nodiscard]] static std::shared_ptr<CLVLayer> nuGuidesLayer();
    [[nodiscard]] bool isGuidesLayer() const;
    // The paper layer keeps its name.
    [[nodiscard]] bool nameChangeAllowed() const;

    // Empty means none.
    [[nodiscard]] const QString &layerName() const { return layerName_; }
    void setLayerName(QString name) { layerName_ = std::move(name); }
    // Never null: the layer always owns one.
    [[nodiscard]] const std::shared_ptr<CLVColorModification> &layerColorMod() const { return layerColorMod_; }
    void setLayerColorMod(std::shared_ptr<CLVColorModification> colorModification);
    void setCLVScale(const CLVScale &scale) { scale_ = scale; }
    // Dimension graphics of the layer are left out of drawing, printing and export.
    [[nodiscard]] bool hideDimensions() const { return hideDimensions_; }
    void setHideDimensions(bool flag) { hideDimensions_ = flag; }
    [[nodiscard]] bool guidelinesLayerCloak() const { return guidelinesLayerCloak_; }
    [[nodiscard]] bool outlineLayer() const { return outlineLayer_; }
    void setOutlineLayer(bool flag) { outlineLayer_ = flag; }
    // Empty means none.
    [[nodiscard]] const QString &layerTagString() const { return layerTagString_; }
    void setLayerTagString(QString tagString) { layerTagString_ = std::move(tagString); }
    [[nodiscard]] const std::optional<QString> &layerUUID() const { return layerUUID_; }
    void setLayerUUID(std::optional<QString> uuid) { layerUUID_ = std::move(uuid); }
    // False for a skeleton layer whose graphics are still to be read.
    [[nodiscard]] bool layerLoaded() const { return layerLoaded_; }
    void setLayerLoaded(bool flag) { layerLoaded_ = flag; }
    // The default text style of the layer's new text, kept in its stored form.
    [[nodiscard]] const std::optional<PlistDictionary> &defaultTextStyle() const { return defaultTextStyle_; }
    void setDefaultTextStyle(std::optional<PlistDictionary> style) { defaultTextStyle_ = std::move(style); }

    // Replaces the list; the graphics' back references are left as they are.
    void setLayerGraphics(GraphicList graphics);
    // The bare insertion: clamped index, this layer, renumbering, the travelling scale matched.
    void preparedInsertGraphic(std::shared_ptr<CLVGraphic> graphic, Index index);
    // The same for a set, in its order from the index on, the list renumbered once: a paste of
    // many graphics costs in step with their number, not with it times the layer's.
    void preparedInsertGraphics(const GraphicList &graphics, Index index);
    // insertGraphic, except that matching the travelling scale may put a mirrored copy in the
    // graphic's place; answers the graphic that ends up in the layer.
    std::shared_ptr<CLVGraphic> insertGraphicAllowSwap(std::shared_ptr<CLVGraphic> graphic, Index index);
    void addGraphic(std::shared_ptr<CLVGraphic> graphic);
    // Room for as many graphics more, so that a reader adding them one by one grows the list once.
    void reserveGraphics(std::size_t count) { graphics_.reserve(graphics_.size() + count); }
    // The bare removal: the graphic alone, its layer cleared and its index kNotFound.
    std::shared_ptr<CLVGraphic> preparedRemoveGraphicAtIndex(Index index);
    // Nothing for a graphic that is not in a layer.
    void removeGraphic(const CLVGraphic &graphic);
    // Every graphic loses its index and document; the list is emptied.
    void removeAllGraphics();

    // --- many graphics at once (one pass over the list, however many there are) ---
    // A graphic and the position it held in the layer's list.
    using PlacedGraphic = std::pair<Index, std::shared_ptr<CLVGraphic>>;
    // Takes out the graphics at the positions (ascending, each once, all within the list); each
    // leaves with no layer, document or index. Answers them with their positions, ascending.
    std::vector<PlacedGraphic> removeGraphicsAtPositions(const std::vector<Index> &positions);
    // Puts graphics back at the positions a removal answered (ascending): each ends at its
    // position, in this layer, the others keeping their order around them.
    void restoreGraphicsAtPositions(const std::vector<PlacedGraphic> &placed);
    // Gives the layer's graphics a new order: the list must hold the same graphics.
    void reorderGraphics(GraphicList order);
    [[nodiscard]] bool anyGraphics() const { return !graphics_.empty(); }
    // The graphics to draw: without dimension graphics while the layer hides them.
    [[nodiscard]] GraphicList layerGraphicsRespectingHideDimensions() const;
    // The first graphic, or member of a group, with the tag text.
    [[nodiscard]] CLVGraphic *layerGraphicWithTagString(QStringView tagString) const;
    // Appends the graphics whose drawn bounds meet the rectangle.
    void loadVisibleGraphics(GraphicList &graphics, const Rect &bounds) const;

    // "On", "Off", "Active", translated when asked; empty for any other state.
    [[nodiscard]] QString layerStateNameLocalize(bool localize) const;
    // Any text that names no state sets On.
    void setLayerStateByName(const QString &name, bool localize);

    // Without: no UUID for the layer and its graphics; with: a new one for each that has none.
    void recurseUUID(bool withUUID);
    // A new UUID for the layer and each of its graphics.
    void recurseNewUUIDs();
    // The tag text, drawn from the application's tag source on first request.
    // The tag strings from the layer down to the item with the tag string (the layer's own
    // first, at the array's length on entry); false when the layer holds no such item.
    bool buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString);
    [[nodiscard]] QString getLayerTagString();

    // The layer's colour modification with its outline fields set for one drawing pass: outline
    // when the document or the layer draws in outline, at a width that follows the handle size,
    // with the page background and its contrast colour. The same object, changed in place.
    CLVColorModification *layerColorModForDrawing();
    // Menu actions of the layers drawer: toggle, then refresh the canvas.
    void outlineLayerAction();
    void cloakLayerVerticesAction();
    void cloakLayerGuidelinesAction();

    // Every key but "GraphicsList".
    [[nodiscard]] PlistDictionary skeletonPropertyListRepresentation() const;
    // The skeleton and, when the layer has graphics, their dictionaries.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // The same with the graphics' dictionaries made elsewhere (dictionariesForObjects over pieces
    // of the layer's graphics, joined in order), so that a large layer's can be made on several
    // threads; none when empty.
    [[nodiscard]] PlistDictionary propertyListRepresentationWithDictionaries(PlistArray graphicDictionaries) const;
    // Each graphic's dictionary, at the precision of the layer's scale.
    [[nodiscard]] PlistArray dictionariesForObjects(const GraphicList &graphics) const;
    // Hands the store (or none) to every graphic for one write; the layer keeps no reference.
    void setArchiveStore(CLVArchiveStore *store);
    // Reads every key but "GraphicsList"; missing keys and values of the wrong kind leave the
    // field as it is, except the graphics count (missing: 0 and stale) and the text style
    // (missing: none).
    void loadSkeletonPropertyListRepresentation(const PlistDictionary &dictionary);
    // The one-step load: the document, the skeleton, then the graphics with the document's
    // loading archive store. Stops at the first read error, which it leaves in *error.
    bool loadLayerPropertyListRepresentation(const PlistDictionary &dictionary, CLVDocument *document,
                                             CLVError *error = nullptr);

    // After a drawing has loaded: connectors, then text areas, register with the layer; answers
    // whether any graphic has a connector. The step's indexes serve every end (a step of the
    // layer's own without one).
    bool linkConnectors(ConnectorLinkStep *step = nullptr);
    // The graphic a connector end's tag string names: in this layer first, then in the
    // document; through the link step's indexes while one runs.
    [[nodiscard]] CLVGraphic *linkGraphicWithTagString(QStringView tagString) const;
    void makeConnectionsConsistent(ConnectionRepairCandidates &candidates);
    // Groups put their text links back, each through the reinstater given, or the group's own
    // reinstating when it is empty (tests watch which groups are asked).
    using TextLinkReinstater = std::function<void(CLVGraphic &)>;
    void updateTextLinks(const TextLinkReinstater &reinstater = {});
    // Dimension graphics take the document again, so that they follow the layer's scale.
    void updateDimensionsWithDoc(CLVDocument *document);
    // Every graphic takes the document, this layer and its position.
    void setDocumentForAllGraphic(CLVDocument *document);
    // The graphics drop their window, view and document; the layer its document.
    void cleanControllerTriad();
    void loadPDFImages(GraphicList &graphics);
    void loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const;
    void fitTextBox();

    // --- scale matching ---
    // Brings a graphic that arrived with the scale of another drawing (its travelling scale)
    // into this layer's: rescaled, mirrored and moved about the layer scale's origin.
    void matchScaleGraphic(CLVGraphic &graphic);
    // The same, but a graphic that mirrors itself may be replaced in the layer by its mirrored
    // copy; answers the graphic that is in the layer afterwards.
    std::shared_ptr<CLVGraphic> matchScaleGraphicAllowSwap(std::shared_ptr<CLVGraphic> graphic);
    // Applies the transform to the graphic about the origin of the layer's scale.
    void applyScaleWithTransform(const AffineTransform &transform, CLVGraphic &graphic);

private:
    void renumberGraphicsFrom(Index index);
    // --- layer model ---
    void insertContainedTextArea(CLVGraphic &graphic, Index *index);
    void invalidateInspectorRecord();
    void markGraphicsChanged() { displayGraphicsCountValid_ = false; }
    std::shared_ptr<CLVGraphic> matchScaleGraphicSteps(CLVGraphic &arriving, bool allowSwap);
    bool replaceGraphic(CLVGraphic &old, const std::shared_ptr<CLVGraphic> &replacement);
    // Moves, scales and mirrors the graphics from the old scale's terms to the new one's.
    void keepGraphicsInPlaceForScale(const CLVScale &oldScale, const CLVScale &newScale, double factorTolerance);
    void announceScaleChange();
    [[nodiscard]] static std::shared_ptr<CLVColorModification> makeLayerColorMod();
    [[nodiscard]] PlistDictionary layerColorModDictionary(const ArchiveWriting &writing) const;
    void loadLayerColorModDictionary(const PlistDictionary &dictionary);
    // The document's settings that the layer reads.
    [[nodiscard]] static bool documentOutlineDrawing(const CLVDocument *document);
    [[nodiscard]] static double documentOutlineLinewidthFraction(const CLVDocument *document);
    [[nodiscard]] static std::optional<Color> documentPageBackground(const CLVDocument *document);
    [[nodiscard]] static bool documentHasUUID(const CLVDocument *document);
    [[nodiscard]] static CLVArchiveStore *documentLoadingArchiveStore(const CLVDocument *document);
    [[nodiscard]] static DrawingReadBudget *documentLoadingReadBudget(const CLVDocument *document);
    [[nodiscard]] static const CLVDrawingVersion *documentDrawingVersion(const CLVDocument *document);

    CLVDocument *document_ = nullptr;
    LayerState state_ = LayerState::On;
    bool layerLock_ = false;
    bool verticesLayerCloak_ = false;
    bool guidelinesLayerCloak_ = false;
    CLVScale scale_;
    GraphicList graphics_;
    mutable Index displayGraphicsCount_ = 0;
    // --- layer model ---
    QString layerName_;
    std::shared_ptr<CLVColorModification> layerColorMod_;
    bool hideDimensions_ = false;
    bool outlineLayer_ = false;
    QString layerTagString_;
    std::optional<QString> layerUUID_;
    mutable bool displayGraphicsCountValid_ = false;
    bool layerLoaded_ = false;
    std::optional<PlistDictionary> defaultTextStyle_;
    // While graphics are built from dictionaries, scale matching tells nobody.
    bool buildingGraphics_ = false;
    // The link step running over the layer; not owned.
    ConnectorLinkStep *linkStep_ = nullptr;
};

// --- layer model ---
// "On", "Off", "Active", translated when asked; empty for another state.
[[nodiscard]] QString layerStateName(LayerState state, bool localize);
// On for a missing text or one that names no state.
[[nodiscard]] LayerState layerStateFromName(const std::optional<QString> &name, bool localize);
// The translated names in the order of the layers drawer's pop-up: Active, On, Off.
[[nodiscard]] QStringList layerStateNameStrings();

// A new, not yet loaded layer per dictionary, appended: the layers a drawing shows while their
// graphics are still being read.
void skeletonLayersFromDictionaries(std::vector<std::shared_ptr<CLVLayer>> &layers, const PlistArray &dictionaries);
[[nodiscard]] PlistArray skeletonDictionariesOfLayers(std::span<const std::shared_ptr<CLVLayer>> layers);
// Appends the dictionaries of the layers that the layer-select mode shows, so that they are
// built first. A dictionary without a state is never picked.
void layerDictionariesForLayerSelect(const PlistArray &dictionaries, PlistArray &picked, LayerSelectMode mode);
// The layers clipboard data: a binary property list of the layers' dictionaries sharing one
// archive store; empty for no layers.
[[nodiscard]] QByteArray layersPasteboardData(std::span<const std::shared_ptr<CLVLayer>> layers);
// The dictionary that data holds: the layer dictionaries and the shared store's dictionary.
[[nodiscard]] PlistDictionary layersPasteboardDictionary(const PlistArray &layerDictionaries,
                                                         const std::optional<PlistDictionary> &storeDictionary);
[[nodiscard]] CLVLayer::GraphicList graphicsOfLayers(std::span<const std::shared_ptr<CLVLayer>> layers);
// The dictionary of the active paper layer in which imported pages and bitmaps arrive.
[[nodiscard]] PlistDictionary paperLayerDictionaryWithGraphics(const PlistArray &graphicDictionaries);

} // namespace velloran
