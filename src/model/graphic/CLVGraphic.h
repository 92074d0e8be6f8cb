// CLVGraphic: the base of every drawable object of a drawing. It carries what all graphics
// share (the three cached bounds, the identity of tag, tag text, UUID and name, the shared
// attribute objects, two transforms, the registry of connected graphics, the back references to
// the document, window controller, canvas and layer that hold it, and one flags word) and
// defines the overridable protocol through which the rest of the program talks to graphics:
// capability questions answered here with the base behaviour, archiving, the change protocol,
// bounds, tags and connections.
//
// Ownership: a graphic is owned through std::shared_ptr by its layer or group. Its document,
// controller, view and layer are plain pointers that the owner sets on insertion and clears on
// removal; the archive store and drawing version are borrowed for one archiving call. Connected
// graphics are held weakly: the registry never keeps a graphic alive.
//
// The implementation is split by concern: CLVGraphic.cpp (life cycle, accessors, derived
// queries), CLVGraphicProtocol.cpp (capability answers), CLVGraphicArchive.cpp (the dictionary),
// CLVGraphicBounds.cpp, CLVGraphicChange.cpp and CLVGraphicTags.cpp.
#pragma once

#include "attributes/Color.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/NumberText.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/CLVNode.h"
#include "model/graphic/DrawingGeneration.h"
#include "model/graphic/GraphicRole.h"
#include "model/graphic/OutOfLineOptional.h"
#include "model/graphic/OutOfLineVector.h"
#include "model/graphic/SharedOnWrite.h"
#include "model/hosts/ColorCollector.h"
#include "model/hosts/CursorKind.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

class QFont;
class QMouseEvent;
class QObject;

namespace velloran {

class ArchivableAttribute;
class CLVArchiveStore;
class CLVBezSegment;
class CLVColorModification;
class CLVConnectorSpec;
class CLVDashPattern;
struct DocumentServices;
class PathTextExportHost;
class CLVDocument;
class GraphicDocumentContext;
class GraphicLayerContext;
class CLVDrawingVersion;
class CLVError;
class CLVFontConversionRecord;
class CLVGradientFill;
class CLVGraphicStyle;
class CLVGridRef;
class CLVHatch;
class CLVLayer;
class CLVLock;
class CLVPattern;
class CLVReportInfo;
class CLVShadow;
class CLVSnap;
class CLVTransfer;
class DocumentControllerHost;
class GraphicViewHost;
class MorphMethodScaling;
struct AttributedText;
struct CLVHighlightRange;
struct CLVRange;
struct FontTraits;
struct UnderlineTraits;
struct GraphicReadContext;
class DrawingReadBudget;
struct TrackedMouseEvent;

// Bits of the flags word. Bits 3, 7 and 10 are unused; bits 16 to 31 belong to subclasses.
enum GraphicFlagBit : std::uint32_t {
    kGraphicFlagMarkCenter = 0x1,
    // Knob-drag state of path graphics (values 2 and 4), cleared by the canvas before a drag.
    kGraphicFlagKnobDragMask = 0x6,
    kGraphicFlagHiddenBoundsValid = 0x10,
    kGraphicFlagVisibleBoundsValid = 0x20,
    kGraphicFlagSelectedBoundsValid = 0x40,
    kGraphicFlagCloakVertices = 0x100,
    kGraphicFlagCloakGuidelines = 0x200,
    kGraphicFlagSelected = 0x800,
    kGraphicFlagMatched = 0x1000,
    kGraphicFlagMatchedGroupNested = 0x2000,
    kGraphicFlagNeedsDraw = 0x4000,
    kGraphicFlagKnobTracking = 0x8000,
    kGraphicFlagSubclassMask = 0xFFFF0000,
};

// Knob numbers of graphics with rectangular bounds, y growing downwards.
enum KnobNumber : Index {
    kNoKnob = 0,
    kTopLeftKnob = 1,
    kTopCenterKnob = 2,
    kTopRightKnob = 3,
    kLeftCenterKnob = 4,
    kRightCenterKnob = 5,
    kBottomLeftKnob = 6,
    kBottomCenterKnob = 7,
    kBottomRightKnob = 8,
};

// Notifications of the change protocol; both carry the document as their object.
inline constexpr char kGraphicDidChangeNotification[] = "GraphicDidChange";
inline constexpr char kGraphicAttributeDidChangeNotification[] = "GraphicAttributeDidChange";

// The distance that nearest-point searches answer when there is no candidate.
inline constexpr double kNoCandidateDistance = 1000000;

// What a measuring-tape search found, filled by the graphics' tape-point searches and shown by
// the tape's read-outs. Lengths are native document points, the angle degrees, the points canvas
// points. Callers zero it before a search; a graphic writes only the fields its state uses.
struct TapeMarkInfo {
    double width = 0;
    double height = 0;
    double angleDegrees = 0;
    double xPoint = 0;
    double yPoint = 0;
    double xPercentBase = 0;
    double yPercentBase = 0;
    double xPoint2 = 0;
    double yPoint2 = 0;
};
// The tape's code for "no mark": the cursor tape is free.
inline constexpr std::int64_t kTapeCursorStateNone = 99321;
// The tape's code for a point on a graphic's outline whose direction is known.
inline constexpr std::int64_t kTapeCursorStateOnPath = 99329;
// Marks of transform groups: a rotate corner, whose read-out is an angle; a pivot point.
inline constexpr std::int64_t kTapeCursorStateCorner = 99327;
inline constexpr std::int64_t kTapeCursorStatePivot = 99341;

class CLVGraphic : public std::enable_shared_from_this<CLVGraphic> {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // --- life cycle ----------------------------------------------------------------------------

    // A new graphic: tag 0, no identity, not placed in a layer, zero bounds with every cache
    // invalid, and the attributes that the palettes give new graphics (shared, not copied).
    CLVGraphic();
    virtual ~CLVGraphic();
    CLVGraphic(const CLVGraphic &) = delete;
    CLVGraphic &operator=(const CLVGraphic &) = delete;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    // Every graphic class answers its own.
    [[nodiscard]] virtual const CLVGraphicClass &graphicClass() const;
    // The class name.
    [[nodiscard]] QString graphicType() const { return graphicClass().className(); }
    [[nodiscard]] bool isKindOfClassNamed(std::string_view className) const
    {
        return graphicClass().isKindOfClassNamed(className);
    }

    // --- roles ---------------------------------------------------------------------------------

    // The graphic's implementation of the role, or none when its kind does not take it
    // (GraphicRole.h). Kinds override roleFor; callers ask role<R>().
    [[nodiscard]] virtual GraphicRole *roleFor(RoleId) { return nullptr; }
    template <GraphicRoleInterface R>
    [[nodiscard]] R *role()
    {
        return static_cast<R *>(roleFor(R::kRoleId));
    }
    template <GraphicRoleInterface R>
    [[nodiscard]] const R *role() const
    {
        return static_cast<const R *>(const_cast<CLVGraphic *>(this)->roleFor(R::kRoleId));
    }

    // A new graphic of the same class with the same attributes and identity (tag and tag text
    // included, so that a document's insertion renews them). Not copied: the UUID, the back
    // references and layer index, the centre mark and matched flags, the travelling scale, the
    // connections, the cache images and the archive store. Subclasses call it first.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> copyWithZone() const;
    // The copy, carrying the connection registry as well (the duplicate commands use it).
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> copyIncludingConnectionsWithZone() const;
    // Takes over the source's attributes, bounds, cloaks, tracking knob, held transform,
    // transfer and document, then its name and UUID, in place.
    CLVGraphic &loadWithCLVGraphic(const CLVGraphic &source);

    // --- back references -----------------------------------------------------------------------

    // With a document: stores it with its controller and that controller's view; the layer
    // stays. With none: clears the layer, document, controller and view.
    virtual void setGraphicDocument(CLVDocument *document);
    [[nodiscard]] CLVDocument *graphicDocument() const { return document_; }
    // What the graphic asks of its drawing (model/hosts/GraphicDocumentContext.h); none without one.
    [[nodiscard]] GraphicDocumentContext *documentContext() const;
    // The services of the graphic's document; DocumentServices::none() without a document (on
    // the clipboard, in a converter step).
    [[nodiscard]] const DocumentServices &documentServices() const;
    [[nodiscard]] DocumentControllerHost *graphicController() const { return controller_; }
    [[nodiscard]] GraphicViewHost *graphicView() const { return view_; }
    [[nodiscard]] CLVLayer *graphicLayer() const { return layer_; }
    // What the graphic asks of its layer (model/hosts/GraphicLayerContext.h); none without one.
    [[nodiscard]] GraphicLayerContext *layerContext() const;
    virtual void setGraphicLayer(CLVLayer *layer) { layer_ = layer; }
    [[nodiscard]] Index graphicLayerIndex() const { return layerIndex_ < 0 ? kNotFound : Index(layerIndex_); }
    void setGraphicLayerIndex(Index index)
    {
        layerIndex_ = index >= 0 && index <= std::numeric_limits<std::int32_t>::max() ? std::int32_t(index) : -1;
    }
    // Clears the controller, view and layer, then the document.
    virtual void cleanControllerTriad();
    // Sets the controller, its document and view, and the layer directly.
    virtual void copyControllerTriad(DocumentControllerHost *controller, CLVLayer *layer);

    // --- plain accessors -----------------------------------------------------------------------

    [[nodiscard]] CLVAffineTrans *graphicTransform() { return graphicTransform_ ? &*graphicTransform_ : nullptr; }
    [[nodiscard]] const CLVAffineTrans *graphicTransform() const { return graphicTransform_ ? &*graphicTransform_ : nullptr; }
    void setGraphicTransform(std::optional<CLVAffineTrans> transform) { graphicTransform_ = std::move(transform); }
    [[nodiscard]] CLVAffineTrans *holdGraphicTransform() { return holdGraphicTransform_ ? &*holdGraphicTransform_ : nullptr; }
    [[nodiscard]] const CLVAffineTrans *holdGraphicTransform() const
    {
        return holdGraphicTransform_ ? &*holdGraphicTransform_ : nullptr;
    }
    void setHoldGraphicTransform(std::optional<CLVAffineTrans> transform) { holdGraphicTransform_ = std::move(transform); }
    [[nodiscard]] const std::optional<QString> &nameGraphic() const { return rare().nameGraphic; }
    void setNameGraphic(std::optional<QString> name) { setRare(&RareState::nameGraphic, std::move(name)); }

    // Interactive groups show their only member's reference until they get one of their own.
    [[nodiscard]] virtual const std::shared_ptr<const CLVGridRef> &gridRef() const { return attributes_->gridRef; }
    virtual void setGridRef(std::shared_ptr<const CLVGridRef> gridRef);
    // Gives the graphic the reference and, when that changed it (another position, or a user
    // defined point moved by more than 0.0005) to one with a point of its own (not Mouse Down)
    // while the drawing's grid pair snaps, hands `move` the reference point and where the pair
    // snaps it, when the two lie more than 0.005 apart, so the reference lands on the grid.
    void applyGridRef(std::shared_ptr<const CLVGridRef> gridRef, const std::function<void(Point from, Point to)> &move);
    // The alignment half of it, for a reference already given (undoably, say) over `before`.
    void alignToNewGridRef(const CLVGridRef *before, const std::function<void(Point from, Point to)> &move);
    // Groups override both to fan out to their members.
    [[nodiscard]] virtual std::shared_ptr<const CLVGraphicStyle> graphicStyle() const { return graphicStyle_; }
    virtual void setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style);
    [[nodiscard]] virtual const std::shared_ptr<const CLVPattern> &graphicPattern() const { return attributes_->pattern; }
    virtual void setGraphicPattern(std::shared_ptr<const CLVPattern> pattern);
    [[nodiscard]] virtual const std::shared_ptr<const CLVHatch> &graphicHatch() const { return attributes_->hatch; }
    virtual void setGraphicHatch(std::shared_ptr<const CLVHatch> hatch);
    [[nodiscard]] virtual const std::shared_ptr<const CLVGradientFill> &gradientFill() const { return attributes_->gradientFill; }
    virtual void setGradientFill(std::shared_ptr<const CLVGradientFill> gradientFill);
    [[nodiscard]] const std::shared_ptr<const CLVShadow> &graphicShadow() const { return attributes_->shadow; }
    void setGraphicShadow(std::shared_ptr<const CLVShadow> shadow);
    [[nodiscard]] const std::shared_ptr<const CLVLock> &clvLock() const { return attributes_->lock; }
    void setCLVLock(std::shared_ptr<const CLVLock> lock);
    [[nodiscard]] const std::shared_ptr<CLVTransfer> &clvTransfer() const { return rare().clvTransfer; }
    void setCLVTransfer(std::shared_ptr<CLVTransfer> transfer);
    [[nodiscard]] const std::optional<PlistDictionary> &travelingScaleDictionary() const { return rare().travelingScaleDictionary; }
    virtual void setTravelingScaleDictionary(std::optional<PlistDictionary> scale)
    {
        setRare(&RareState::travelingScaleDictionary, std::move(scale));
    }
    [[nodiscard]] const std::optional<QString> &graphicUUID() const { return rare().graphicUUID; }
    void setGraphicUUID(std::optional<QString> uuid) { setRare(&RareState::graphicUUID, std::move(uuid)); }
    [[nodiscard]] const std::shared_ptr<const CLVFontConversionRecord> &fontConversionRecord() const
    {
        return rare().fontConversionRecord;
    }
    void setFontConversionRecord(std::shared_ptr<const CLVFontConversionRecord> record);

    // Cached renderings and the bounds they were made at; a null image is none.
    [[nodiscard]] const QImage &graphicCacheImage() const { return rare().graphicCacheImage; }
    void setGraphicCacheImage(QImage image)
    {
        setRare(&RareState::graphicCacheImage, std::move(image));
        noteDrawingChanged();
    }
    [[nodiscard]] const QImage &graphicScaledCacheImage() const { return rare().graphicScaledCacheImage; }
    void setGraphicScaledCacheImage(QImage image) { setRare(&RareState::graphicScaledCacheImage, std::move(image)); }
    [[nodiscard]] Rect hiddenCacheBounds() const { return rare().hiddenCacheBounds; }
    void setHiddenCacheBounds(const Rect &rect) { setRare(&RareState::hiddenCacheBounds, rect); }
    [[nodiscard]] Rect visibleCacheBounds() const { return rare().visibleCacheBounds; }
    void setVisibleCacheBounds(const Rect &rect) { setRare(&RareState::visibleCacheBounds, rect); }
    [[nodiscard]] Rect selectedCacheBounds() const { return rare().selectedCacheBounds; }
    void setSelectedCacheBounds(const Rect &rect) { setRare(&RareState::selectedCacheBounds, rect); }

    [[nodiscard]] Index noteTrackingKnob() const { return rare().noteTrackingKnob; }
    void setNoteTrackingKnob(Index knob) { setRare(&RareState::noteTrackingKnob, knob); }
    // Which axes a knob drag may snap: 0 both, 2 a vertical edge knob, 3 a horizontal one.
    [[nodiscard]] Index snapRequest() const { return rare().snapRequest; }
    void setSnapRequest(Index request) { setRare(&RareState::snapRequest, request); }
    [[nodiscard]] Point referenceOrientSnap() const { return rare().referenceOrientSnap; }
    void setReferenceOrientSnap(Point point) { setRare(&RareState::referenceOrientSnap, point); }

    // Borrowed for one archiving call. Kinds with parts of their own that archive pass the store on.
    [[nodiscard]] CLVArchiveStore *archiveStoreRef() const { return archiveStoreRef_; }
    virtual void setArchiveStoreRef(CLVArchiveStore *store) { archiveStoreRef_ = store; }
    [[nodiscard]] const CLVDrawingVersion *drawingVersionWeak() const { return drawingVersionWeak_; }
    void setDrawingVersionWeak(const CLVDrawingVersion *version) { drawingVersionWeak_ = version; }

    // --- flags ---------------------------------------------------------------------------------

    [[nodiscard]] std::uint32_t graphicFlag() const { return graphicFlag_; }
    void setGraphicFlag(std::uint32_t flags) { graphicFlag_ = flags; }
    // Groups answer and set the mark of their members.
    [[nodiscard]] virtual bool markCenter() const { return testFlag(kGraphicFlagMarkCenter); }
    virtual void setMarkCenter(bool flag) { setFlag(kGraphicFlagMarkCenter, flag); }
    [[nodiscard]] bool cloakVertices() const { return testFlag(kGraphicFlagCloakVertices); }
    void setCloakVertices(bool flag) { setFlag(kGraphicFlagCloakVertices, flag); }
    [[nodiscard]] bool cloakGuidelines() const { return testFlag(kGraphicFlagCloakGuidelines); }
    void setCloakGuidelines(bool flag) { setFlag(kGraphicFlagCloakGuidelines, flag); }
    [[nodiscard]] bool selected() const { return testFlag(kGraphicFlagSelected); }
    virtual void setSelected(bool flag) { setFlag(kGraphicFlagSelected, flag); }
    [[nodiscard]] bool matched() const { return testFlag(kGraphicFlagMatched); }
    // Clearing the match clears the nested match too.
    void setMatched(bool flag);
    [[nodiscard]] bool matchedGroupNested() const { return testFlag(kGraphicFlagMatchedGroupNested); }
    void setMatchedGroupNested(bool flag) { setFlag(kGraphicFlagMatchedGroupNested, flag); }
    [[nodiscard]] bool needsDraw() const { return testFlag(kGraphicFlagNeedsDraw); }
    void setNeedsDraw(bool flag) { setFlag(kGraphicFlagNeedsDraw, flag); }
    [[nodiscard]] bool knobTrackingLineShown() const { return testFlag(kGraphicFlagKnobTracking); }
    // Clears the knob tracking line.
    void clearKnobTracking() { setFlag(kGraphicFlagKnobTracking, false); }
    // The ends of the knob tracking line: the bounds' diagonal through the dragged corner,
    // extended by one width and height beyond each end; both the origin for other knobs.
    void knobTrackingStart(Point *start, Point *end);

    // --- derived queries -----------------------------------------------------------------------

    // A locked layer locks its graphics against moving and resizing.
    [[nodiscard]] bool moveLock() const;
    [[nodiscard]] bool sizeLock() const;
    // The graphic's own cloak, else (with at least two layers) its layer's.
    [[nodiscard]] bool verticesGraphicCloak() const;
    [[nodiscard]] bool guidelinesGraphicCLoak() const;
    [[nodiscard]] bool drawsFill() const;
    // The display weight: 1, plus 1 for a gradient fill that is on, plus 1 for a shadow that is on.
    [[nodiscard]] virtual Index graphicCount() const;
    [[nodiscard]] virtual bool requiresImageIcon() const;
    // The first connected text area; none when no text is attached.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> textContained() const;
    [[nodiscard]] bool graphicContainsText() const { return textContained() != nullptr; }
    // The graphic itself when it is editable and under the point, else a connected text area
    // under the point; none otherwise.
    [[nodiscard]] virtual CLVGraphic *editableContentAtPoint(Point point);
    // Whether a click at the point hits the graphic: the point lies in selectionBounds.
    [[nodiscard]] virtual bool graphicIsUnderPoint(Point point);
    [[nodiscard]] virtual CLVGraphic *focusGraphic() { return this; }
    [[nodiscard]] virtual double nearestDistanceToPoint(Point point);
    void computeDistanceToPoint(Point point) { setRare(&RareState::savedDistanceToPoint, nearestDistanceToPoint(point)); }
    [[nodiscard]] double reportDistanceToPoint() const { return rare().savedDistanceToPoint; }
    virtual void addColorsToColorList(ColorCollector &colorList) const;
    virtual void addColorsToPairColorList(ColorCollector &colorList) const;
    // Appends the font conversion record unless an equal one is in the list already.
    virtual void loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const;
    virtual void transferAttributesFromGraphic(const CLVGraphic &graphic);
    virtual void expandedAllGraphics(GraphicList &graphics);
    virtual void expandedAllGradientFillGraphics(GraphicList &graphics);
    virtual void expandedActiveGradientFillGraphics(GraphicList &graphics);
    [[nodiscard]] const BezierPath &bezPathForRubberBandSelect();
    void invalidateBezPathForRubberbandSelect();
    [[nodiscard]] virtual std::optional<BezierPath> bezPathForGradientFill() { return bezPath(); }
    [[nodiscard]] virtual BezierPath bezPathForDistribute();
    // The graphics to put in the graphic's place; empty (none) when the conversion is refused.
    // The base converts only into an image, and only when the graphic is not one.
    [[nodiscard]] virtual GraphicList convertToClass(const CLVGraphicClass &graphicClass);
    [[nodiscard]] virtual GraphicList convertForRotation();
    [[nodiscard]] virtual GraphicList convertForScaling();
    [[nodiscard]] virtual GraphicList convertForFreeTransform();
    // With tag 0 appends the graphic when its drawn bounds meet the rectangle; the graphic that
    // carries the flowing text gets its own tag and adds nothing.
    virtual void flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag);
    // The outline that text flows around; none in the base.
    [[nodiscard]] virtual std::optional<BezierPath> flowAroundPathFilled(bool *filled);

    // --- attribute states ----------------------------------------------------------------------

    [[nodiscard]] virtual bool gradientFillIsOn() const;
    [[nodiscard]] virtual bool patternIsOn() const;
    [[nodiscard]] bool hatchIsOn() const;
    [[nodiscard]] bool shadowIsOn() const;

    // --- capability questions (the base answers; kinds override what they support) -------------

    [[nodiscard]] virtual bool acceptsSelectAllSelect() const { return true; }
    [[nodiscard]] virtual bool acceptsRubberbandSelect() const { return true; }
    [[nodiscard]] bool acceptsMoveLock() const { return true; }
    [[nodiscard]] bool acceptsDeleteLock() const { return true; }
    [[nodiscard]] bool acceptsSizeLock() const { return true; }
    [[nodiscard]] virtual bool acceptsLengthLock() const { return false; }
    [[nodiscard]] virtual bool acceptsAngleLock() const { return false; }
    [[nodiscard]] virtual bool acceptsCenterLock() const { return false; }
    [[nodiscard]] bool acceptsTransfer() const { return true; }
    [[nodiscard]] virtual bool acceptsCrossOver() const { return false; }
    [[nodiscard]] virtual bool acceptsCombine() const { return false; }
    [[nodiscard]] virtual bool acceptsHalveVertices() const { return false; }
    [[nodiscard]] virtual bool acceptsConvertToClosed() const { return false; }
    [[nodiscard]] virtual bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const;
    [[nodiscard]] virtual bool acceptsMarkCenter() const { return false; }
    [[nodiscard]] virtual bool acceptsTextInsert() const { return false; }
    [[nodiscard]] virtual bool acceptsTextAttach() const { return false; }
    [[nodiscard]] virtual bool acceptsTextLink() const { return false; }
    [[nodiscard]] virtual bool allowTextLink() const { return false; }
    [[nodiscard]] virtual bool acceptsFlowAround() const { return false; }
    [[nodiscard]] virtual bool acceptsRotationAttribute() const { return false; }
    [[nodiscard]] virtual bool acceptsExtendOrTrim() const { return false; }
    [[nodiscard]] virtual bool acceptsFlipWithFlipSpec(int flipSpec) const;
    [[nodiscard]] virtual bool isGraphicClosedBezier() const { return false; }
    [[nodiscard]] virtual bool isGraphicEditable() const { return false; }
    [[nodiscard]] virtual bool isDimension() const { return false; }
    [[nodiscard]] virtual bool requireDimensionBuild() const { return false; }
    [[nodiscard]] virtual bool requireReplaceForTrackingKnob(Index knob) const;
    [[nodiscard]] virtual bool canExportText() const { return false; }
    // Sound after loading; a graphic that answers NO is left out of its layer.
    [[nodiscard]] virtual bool verifyGraphic() const { return true; }
    [[nodiscard]] bool atLeastOneHandleInRect(const Rect &rect) const;
    // Whether the point lies within the distance of what the graphic draws; the base answers YES.
    [[nodiscard]] virtual bool graphicHitPoint(Point point, double distance);
    // The few capability questions of the second half of the protocol that this core asks.
    [[nodiscard]] bool acceptsGridRef() const { return true; }
    [[nodiscard]] virtual bool acceptsPattern() const { return false; }
    [[nodiscard]] virtual bool acceptsHatch() const { return false; }
    [[nodiscard]] virtual bool acceptsShadow() const { return false; }
    [[nodiscard]] virtual bool acceptsGradientFill() const { return false; }
    [[nodiscard]] bool acceptsDimension() const { return false; }
    [[nodiscard]] virtual bool isMasterGraphic() const { return true; }

    // The class a graphic must become before a rotation, a non-uniform scaling or a free
    // transform; null when it takes the transform itself.
    [[nodiscard]] virtual const CLVGraphicClass *conversionClassForRotation() const { return nullptr; }
    [[nodiscard]] virtual const CLVGraphicClass *conversionClassForScaling() const { return nullptr; }
    [[nodiscard]] virtual const CLVGraphicClass *conversionClassForFreeTransform() const;

    // --- value hooks whose base answer is empty -------------------------------------------------

    [[nodiscard]] std::optional<Rect> boundsIconSet() const { return std::nullopt; }
    // The geometric path; none for a graphic without one.
    [[nodiscard]] virtual std::optional<BezierPath> bezPath() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<PlistDictionary> naturalProperties() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<PlistDictionary> currentNaturalProperties() const { return std::nullopt; }
    // A graphic of another kind that takes over a knob drag (it may change the knob); none.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *knob,
                                                                                            std::uint64_t modifierFlags);
    [[nodiscard]] virtual double rotationRadians() const { return 0; }

    // --- operations whose base body does nothing ----------------------------------------------

    virtual void setRotationRadians(double radians);
    virtual void rebuildForExportWithColorModification(const CLVColorModification *colorModification);
    // Kinds move their geometry; the caller then sends didMoveWithVector with the same vector.
    virtual void moveBy(double dx, double dy);
    virtual void startEditingWithEvent(const QMouseEvent *event, GraphicViewHost *view);
    virtual void endEditingInView(GraphicViewHost *view);
    virtual void killEditingInView(GraphicViewHost *view);
    virtual void overlayProperties(const PlistDictionary &properties);
    virtual void fitTextBox() {}
    // Text export: each appends to the text it is given, in the positions, separator and
    // precision of the export's host.
    virtual void textTextForGraphic(QString &text, const PathTextExportHost &host) const;
    virtual void tableTextForGraphic(QString &text, const PathTextExportHost &host) const;
    virtual void interpolateTextForGraphic(QString &text, const PathTextExportHost &host) const;
    // Drawing effects (blends, crossovers, images) cached by kinds.
    virtual void clearEffects() {}
    // Shapes that build their outline from parameters rebuild it after loading.
    virtual void bezCreate() {}

    // --- archiving -----------------------------------------------------------------------------

    // The graphic dictionary with its numbers at the writing's digits; subclasses add their keys
    // to the base's and hand the same writing to what they hold (members, contents, sources).
    [[nodiscard]] virtual PlistDictionary propertyListWith(const ArchiveWriting &writing);
    // The dictionary at the default precision: what a graphic writes away from its layer (a copy,
    // a library entry, an automation reply). Its layer writes it at its own scale's precision.
    [[nodiscard]] PlistDictionary propertyListRepresentation() { return propertyListWith(ArchiveWriting{}); }
    // Whether the base dictionary holds the bounds text. A kind whose stored outline takes the
    // place of the bounds (reading rebuilds them from it) answers false, so that the text is not
    // made only to be dropped.
    [[nodiscard]] virtual bool writesBoundsKey() const { return true; }
    // Reads the base keys; subclasses call it first. Keeps no shared state, posts nothing and
    // registers no undo, so loading threads may call it.
    virtual void loadPropertyListRepresentation(const PlistDictionary &propertyList);
    // A new graphic of the class the dictionary names, loaded from it; a placeholder that writes
    // the same dictionary back when no graphic class bears the name; none, with a read error in
    // *error, when the value is not a dictionary, graphics nest too deeply, or what it asks to
    // build exceeds the read's budget (none: a dictionary made in memory, not read from a file).
    [[nodiscard]] static std::shared_ptr<CLVGraphic> graphicWithPropertyListRepresentation(
        const PlistValue &propertyList, CLVArchiveStore *archiveStore, const CLVDrawingVersion *drawingVersion,
        CLVError *error = nullptr, DrawingReadBudget *budget = nullptr);
    [[nodiscard]] static QString graphicTagStringFromPropertyListRepresentation(const PlistDictionary &propertyList);
    // Charges to the budget what every graphic stored anywhere in the tree (a drawing's
    // dictionary, its layers, groups' members) would make a read build from its counts, and what
    // every pattern in it (in place or in an archive store) would decode, without building or
    // decoding anything: false, with the budget's error in *error, when the budget cannot cover
    // it. The routes that copy a drawing without building it refuse what a read would refuse.
    [[nodiscard]] static bool storedGraphicsFitReadBudget(const PlistValue &tree, DrawingReadBudget &budget,
                                                          CLVError *error);
    // The attribute's dictionary as binary property-list data, the data of attribute drags;
    // empty when it cannot be written.
    [[nodiscard]] static QByteArray dataFromPesistentAttribute(const ArchivableAttribute &attribute);
    // Style, pattern, hatch and shadow back to their factory defaults; a gradient fill that is on
    // becomes a new default one.
    virtual void loadNullProperties();
    // No UUID; or a new one when the graphic has none.
    virtual void recurseUUID(bool withUUID);
    // A new UUID whether or not the graphic had one.
    virtual void recurseNewUUIDs();

    // --- bounds --------------------------------------------------------------------------------

    // Each answers the cached rectangle, regenerating it first when its validity bit is clear.
    [[nodiscard]] virtual Rect hiddenBounds();
    void setHiddenBounds(const Rect &rect)
    {
        if (!(hiddenBounds_ == rect))
            noteDrawingChanged();
        hiddenBounds_ = rect;
    }
    [[nodiscard]] bool hiddenBoundsValid() const { return testFlag(kGraphicFlagHiddenBoundsValid); }
    // Bounds made stale by their flag alone are made anew only when next asked: whatever keeps
    // graphics by their bounds must hear of it now, or keep the old ones.
    void setHiddenBoundsValid(bool flag)
    {
        if (!flag && hiddenBoundsValid())
            noteDrawingChanged();
        setFlag(kGraphicFlagHiddenBoundsValid, flag);
    }
    [[nodiscard]] Rect visibleBounds();
    void setVisibleBounds(const Rect &rect)
    {
        if (!(visibleBounds_ == rect))
            noteDrawingChanged();
        visibleBounds_ = rect;
    }
    [[nodiscard]] bool visibleBoundsValid() const { return testFlag(kGraphicFlagVisibleBoundsValid); }
    void setVisibleBoundsValid(bool flag)
    {
        if (!flag && visibleBoundsValid())
            noteDrawingChanged();
        setFlag(kGraphicFlagVisibleBoundsValid, flag);
    }
    // Also grown around selected nodes of the graphic and the knob tracking line.
    [[nodiscard]] Rect selectedBounds();
    void setSelectedBounds(const Rect &rect) { selectedBounds_ = rect; }
    [[nodiscard]] bool selectedBoundsValid() const { return testFlag(kGraphicFlagSelectedBoundsValid); }
    void setSelectedBoundsValid(bool flag) { setFlag(kGraphicFlagSelectedBoundsValid, flag); }
    [[nodiscard]] bool bezPathForDrawingValid() const { return bezPathForDrawingValid_; }
    virtual void setBezPathForDrawingValid(bool flag) { bezPathForDrawingValid_ = flag; }

    // The stored rectangles without regeneration.
    [[nodiscard]] Rect storedHiddenBounds() const { return hiddenBounds_; }
    [[nodiscard]] Rect storedVisibleBounds() const { return visibleBounds_; }
    [[nodiscard]] Rect storedSelectedBounds() const { return selectedBounds_; }

    virtual Rect generateHiddenBounds();
    virtual Rect generateVisibleBounds();
    virtual Rect generateSelectedBounds();
    void generateAllBounds();
    void makeBoundsValid();
    virtual void invalidateBounds();
    void invalidateBoundsWithUndo();
    virtual void generateBezPathForRubberbandSelect();

    virtual void moveBoundsWithVector(double dx, double dy);
    virtual void moveEffectesWithVector(double dx, double dy);

    [[nodiscard]] virtual Rect contentBounds() { return hiddenBounds(); }
    [[nodiscard]] virtual Rect alignmentBounds() { return hiddenBounds(); }
    [[nodiscard]] virtual Rect exactBounds();
    [[nodiscard]] Rect interiorBounds();
    [[nodiscard]] Rect drawingBounds();
    [[nodiscard]] virtual Rect selectionBounds();
    [[nodiscard]] static Rect adjustBoundsRect(const Rect &rect) { return rectInset(rect, -1, -1); }
    // The geometric bounds in drawing units through the layer's scale; zero without a layer.
    [[nodiscard]] Rect docBounds();
    // The same, with a negative size along an axis the drawing scale runs backwards.
    [[nodiscard]] Rect docBoundsSigned();
    [[nodiscard]] virtual Point nativeCenterGraphic() { return hiddenBounds().center(); }
    [[nodiscard]] Point geometricCenterGraphic() { return nativeCenterGraphic(); }
    [[nodiscard]] Point docCenterGraphic();
    // Widens a running extent by the geometric bounds.
    virtual void limitsMax(Point *max, Point *min);

    [[nodiscard]] virtual bool hasActiveAutomaticCrossover() const { return false; }
    virtual void crossOverExtendBounds() {}
    virtual void checkTextBounds() {}
    virtual void loadOnCopeeGraphicsToCheck(const GraphicList &graphics);

    // --- change protocol -----------------------------------------------------------------------

    // Repaints what the graphic covers now.
    void willChange();
    // Drops the caches; with a loaded and shown layer tells connected graphics, repaints and
    // refreshes the rulers or the details drawer; refreshes a visible graphic inspector.
    virtual void didChange();
    // didChange, then tells the attribute bar and the layers drawer.
    void didChangeAttribute();
    // After moveBy: moves the caches instead of dropping them.
    virtual void didMoveWithVector(double dx, double dy);
    // After moveBy, when every graphic it is joined to moved by the same vector (the whole
    // drawing shifted, as an export does to put it at its origin and back): what joins graphics
    // to each other stays as it is. didMoveWithVector unless a kind keeps joins of its own.
    virtual void didMoveWithDrawing(double dx, double dy) { didMoveWithVector(dx, dy); }
    virtual void notifyConnectedGraphicsOfChange();
    void notifyGraphicScaleChanged();

    // Undoable toggles; each registers its inverse on the document's undo manager.
    void performCloakVertices();
    void performUncloakVertices();
    void performCloakGuidelines();
    void performUncloakGuidelines();
    void swapLock(std::shared_ptr<const CLVLock> newLock, std::shared_ptr<const CLVLock> oldLock);
    void swapMarkCenter(bool newSetting, bool oldSetting);
    void swapWithUndoRotationRadians(double newRadians, double oldRadians);

    // --- tags, identity and connections ---------------------------------------------------------

    [[nodiscard]] std::uint32_t graphicTag() const { return graphicTag_; }
    // The tag text stays as it was.
    void setGraphicTag(std::uint32_t tag);
    // Empty means none.
    [[nodiscard]] QString graphicTagString() const;
    void setGraphicTagString(QString tagString)
    {
        setOwnTagString(std::move(tagString));
        tagStringIsTagsText_ = false;
    }
    // The tag and, as its text, the tag's own (graphicTagStringFromTag), which is then made only
    // when asked for: a drawing of millions of graphics holds no text for their tags.
    void setGraphicTagWithItsText(std::uint32_t tag)
    {
        graphicTag_ = tag;
        graphicTagString_.reset();
        tagStringIsTagsText_ = true;
    }
    // Whether the tag text is the tag's own (graphicTagStringFromTag of graphicTag()): a walk over
    // many graphics can then compare their tags without making their texts.
    [[nodiscard]] bool tagStringIsTagsText() const { return tagStringIsTagsText_; }
    // The tag text, made now when the graphic has none.
    [[nodiscard]] QString graphicTagString_Required();
    virtual void createTagWithDocument(CLVDocument &document);
    virtual void makeTagUnique();
    virtual void loadGraphicTags(std::vector<QString> &tagStrings) const;
    [[nodiscard]] virtual bool matchTag(std::uint32_t tag, const CLVGraphic *skippingGraphic) const;

    // Each answers the receiver when it matches, else none; groups search their members.
    [[nodiscard]] virtual CLVGraphic *graphicWithTag(std::uint32_t tag);
    [[nodiscard]] virtual CLVGraphic *graphicWithTagString(QStringView tagString);
    [[nodiscard]] virtual CLVGraphic *graphicWithUUID(QStringView uuid);
    [[nodiscard]] virtual CLVGraphic *graphicWithName(QStringView name);
    // Groups add their members instead of themselves.
    virtual void addIndividualGraphicsToMutableArray(GraphicList &graphics);
    virtual void addIndividualMatchGraphicsToMutableArray(GraphicList &graphics);

    // The registry of graphics attached to this one, most recent first, by tag text and by
    // object at the same positions. Registering enters at the front, so the registry is a deque:
    // thousands of ends landing on one graphic cost each the same. The lists are copies.
    [[nodiscard]] bool connectionRegistryEmpty() const { return connectedGraphicIDStrings_.empty(); }
    [[nodiscard]] std::vector<QString> connectedGraphicTagStrings() const
    {
        return {connectedGraphicIDStrings_.begin(), connectedGraphicIDStrings_.end()};
    }
    [[nodiscard]] std::vector<std::weak_ptr<CLVGraphic>> connGraphics() const { return {connGraphics_.begin(), connGraphics_.end()}; }
    // The registered graphics that still exist, in registry order.
    [[nodiscard]] virtual GraphicList connectedGraphics() const;
    // Groups hand text-link paths on to their member text areas as well.
    virtual void registerConnectionFromGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    virtual void unRegisterConnectionFromGraphic(const CLVGraphic &graphic);
    void reRegisterConnectionToGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    // Each registered graphic answering ConnectionAttachingRole takes this one as its holder.
    void establishConnections();
    // Groups act on their members first, then on themselves.
    virtual void removeConnections();
    virtual void deleteConnections();
    [[nodiscard]] virtual bool requiresConnectionCheck() const { return !connectedGraphicIDStrings_.empty(); }
    virtual void changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag, const QString &newTagString,
                                       const std::shared_ptr<CLVGraphic> &newGraphic);
    virtual void cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings);
    [[nodiscard]] std::optional<GraphicList> connectedConnectors() const;
    // The marks (connector tag, this graphic's tag, connection target) of the connectors in the
    // registry, then those a graphic answering ConnectionRecordsRole holds; none without any
    // registered graphic.
    [[nodiscard]] std::optional<PlistArray> connectedMarks() const;
    // Whether the graphic is a connector (answers ConnectorRole), or is or holds one (answers
    // ConnectionUpkeepRole and says so). Connector upkeep, move locks and grouping records are
    // the roles of roles/ConnectionUpkeepRole.h, ConnectionMoveLockRole.h, ConnectionRecordsRole.h.
    [[nodiscard]] bool isConnector() const;
    [[nodiscard]] bool hasConnector() const;

    // Hooks of text areas and groups.
    virtual void registerTextAreaWithLayer(CLVLayer *layer);

    // Text for the log, not for users.
    [[nodiscard]] QString connectionDescription() const;
    [[nodiscard]] QString connectionDescriptionWithIndent(int level) const;

    // --- hit testing, distance and snap candidates ----------------------------------------------

    // Half-open: the point lies in drawingBounds, right and bottom edges outside.
    [[nodiscard]] virtual bool containsPoint(Point point);
    // The canvas's mouse-in-rectangle test against selectionBounds. The canvas is flipped (y
    // grows down the page), where that test is the half-open containment.
    [[nodiscard]] bool underMouse(Point point);
    // A fill, a gradient, a pattern or a hatch is drawn.
    [[nodiscard]] virtual bool graphicIsOpaque() const;
    [[nodiscard]] virtual bool graphicIsOpaqueAndContainsPoint(Point point);
    [[nodiscard]] virtual bool shouldDrawOnScreenGradientAdjuster() const;
    // Whether the pattern hides what lies beneath: a filling pattern does; an overlay does when
    // its tile cannot be, or is not, transparent anywhere.
    [[nodiscard]] virtual bool patternIsOpaque() const;

    // Nearest characteristic point: each answers the distance from p to the nearest candidate and
    // puts that candidate in *pointFound; kNoCandidateDistance, with *pointFound untouched, when
    // asked by the graphic itself or when there is no candidate. Ties keep the earlier candidate.
    // The watch box is for kinds that limit their search; the base forms ignore it.
    [[nodiscard]] virtual double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                                       const CLVGraphic *callingGraphic);
    // The corners, edge midpoints and centre of the geometric bounds.
    [[nodiscard]] double boundsBestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                                     const CLVGraphic *callingGraphic);
    // The edge midpoints and centre of the geometric bounds.
    [[nodiscard]] double midPointBoundsBestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                                             const CLVGraphic *callingGraphic);
    // The snapping points, then with includeCenter the centre of the geometric bounds.
    [[nodiscard]] double bestSnappingPointDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                                            const CLVGraphic *callingGraphic, bool includeCenter);
    // The root guide tests of a snap request (the snapping roles, roles/GuideTestRole.h, say who
    // runs them): the horizontal test lines the reference's x up with a guideline point of the
    // graphic, the vertical test its y, the nearest point within the snap's delta winning (a tie
    // within 0.0005 goes to the point nearer the reference); the slanted test turns the dragged
    // segment about its fixed end until it runs parallel or at a right angle to one of the
    // graphic's orienting segments. On the snap's calling graphic the graphic's own-point tests
    // (SnappingRole) run instead.
    void callRootHGuideTest(CLVSnap &snap);
    void callRootVGuideTest(CLVSnap &snap);
    void callRootOGuideTest(CLVSnap &snap);
    // Measuring tape: the bounding box's tape point strictly within the radius, which a graphic
    // without a tape role offers (roles/TapeRole.h): a corner or the centre (the nearest), else
    // the point across the nearest edge with the edge's length as the mark; with Command the
    // edges come first. Nothing outside the box grown by the radius (CLVGraphicTape.cpp).
    void callTapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                       std::uint64_t flags);

    // --- transforms, morphs and conversion classes ----------------------------------------------

    // Applies the transform to the graphic's own geometry; the base graphic has none.
    virtual void transformGraphic(const CLVAffineTrans &transform);
    // The geometry, then a gradient fill that is on, then (with includeShadow) a shadow that is
    // on; each attribute is replaced by a new object, never changed where it is shared.
    virtual void transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow = true);
    // The line width follows a morph that scales line widths; answers whether it did. The style
    // is replaced by a new object either way; without a style nothing changes.
    virtual bool applyMorphMethod(const MorphMethodScaling &morph);
    // A pattern that is on is replaced by its own flip (flip codes 1 to 5).
    virtual void flipPatternWithFlipSpec(int flipSpec);
    // A free-transform holder with a single element adds the graphic to put in its place.
    virtual void replacementsForSingleElementFreeTransforms(GraphicList &replacements);
    [[nodiscard]] virtual bool acceptsScalingTransform() const { return false; }
    [[nodiscard]] virtual bool acceptsUniformScalingTransform() const { return acceptsScalingTransform(); }
    [[nodiscard]] virtual bool acceptsRotationTransform() const { return false; }
    [[nodiscard]] virtual bool acceptsFreeTransform() const { return false; }
    // Takes a rotation itself or names the class to become first.
    [[nodiscard]] bool canRotate() const;
    // Radians by which align, orient and distribute consider the graphic turned.
    [[nodiscard]] virtual double orientationGraphic() const { return 0; }
    // The point that rotation and orientation commands turn about.
    [[nodiscard]] Point referencePointGraphic() { return nativeCenterGraphic(); }

protected:
    // The conversion constructor: every default of a new graphic, then the source's held
    // transform, transfer, document, attributes, lock, tracking knob, bounds and cloaks. Not
    // taken over: the free transform, name, tag, UUID, connections, layer, travelling scale and
    // font conversion record.
    enum class ConvertFrom { Graphic };
    CLVGraphic(ConvertFrom, const CLVGraphic &source);

    [[nodiscard]] bool testFlag(std::uint32_t bit) const { return (graphicFlag_ & bit) != 0; }
    void setFlag(std::uint32_t bit, bool flag) { graphicFlag_ = flag ? (graphicFlag_ | bit) : (graphicFlag_ & ~bit); }

    // For kinds that hold graphic dictionaries of their own (groups): reads one nested graphic
    // through the class factory one level deeper than this graphic. Answers none, and marks the
    // read as failed, when graphics nest too deeply; a kind stops reading once readFailed().
    [[nodiscard]] std::shared_ptr<CLVGraphic> nestedGraphicWithPropertyListRepresentation(const PlistValue &propertyList);
    [[nodiscard]] bool readFailed() const;

    // The centre mark's cache (drawMarkCenterDoStroke): the line width and the centre it was
    // built for, and its path set by hand.
    [[nodiscard]] double markCenterBaseLineWidth() const { return rare().markCenterBaseLineWidth; }
    [[nodiscard]] Point cachedMarkCenterPoint() const { return rare().cachedMarkCenterPoint; }
    void replaceMarkCenterPath(BezierPath path) { setRare(&RareState::markCenterPath, std::move(path)); }

public:
    // --- interactive creation ---
    // Creation by dragging out a rectangle, in the steps a canvas session takes: the press fixes
    // one corner and the drag moves the opposite one (knob 8) until the release. The graphic is
    // attached to the document but put in no layer; the caller inserts it only when the release
    // answers that the result has a width or a height.
    struct DragCreation {
        // The knob the drag holds (it changes when the bounds turn inside out) and the point it
        // was last moved to.
        Index knob = kBottomRightKnob;
        Point last;
    };
    // The press at a document point, in the document and the view the drag is drawn in (either
    // may be none); `snap` gives what the grids make of a point for the graphic as it stands when
    // asked, and the visible part of the drawing sizes what is placed.
    virtual DragCreation beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press,
                                           const Rect &visibleRect, const std::function<Point(Point)> &snap);
    // One point of the drag, already snapped: the held knob follows it.
    void dragCreationTo(DragCreation &state, Point point);
    // The release: whether the result has a width or a height.
    virtual bool endDragCreation();
    // The cursor shown while the class is the creation tool: the bounds cursor, whatever the
    // flags. Kinds with cursors of their own answer them.
    [[nodiscard]] static CursorKind creationCursorWithModifierFlags(const DocumentServices &services,
                                                                    std::uint64_t modifierFlags);
    // Whether the creation drag repaints the selected bounds (handles shown) rather than the
    // drawn bounds.
    [[nodiscard]] virtual bool drawHandlesDuringCreate() const { return false; }

protected:
    // One step of the creation drag: the resize of the geometric bounds by the knob, with no
    // modifier. Answers the knob now held (it changes when the bounds turn inside out) and
    // leaves in *vector the movement applied.
    virtual Index createResizeByMovingKnob(Index knob, Point *vector);

public:
    // --- flips and transform hooks ---
    // The group class that carries any affine transform over its members.
    static constexpr char kFreeTransformInteractiveClassName[] = "CLVFreeTransformInteractive";
    // The transform of a flip code about a centre (identity for unknown values).
    [[nodiscard]] static CLVAffineTrans flipTransformWithFlipSpec(int flipSpec, Point center);
    // Flips or turns the graphic about its centre, with its gradient, shadow and pattern; sends
    // no change notice and registers no undo (the caller does both). Answers the graphic, or the
    // graphic of another class that must take its place.
    virtual std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec);
    // Whether the flip must replace the graphic by one of another class.
    [[nodiscard]] virtual bool flipRequiesSwap(int flipSpec) const { (void)flipSpec; return false; }
    // The class name of the group that must carry a transform with these properties; none when
    // the graphic takes it itself (a translation, or nothing to do).
    [[nodiscard]] virtual const char *classForTransformProperties(std::uint32_t transformProperties) const;
    // Takes the translation part of the transform as a move; the rest is not applied. No
    // transform moves by nothing.
    virtual void transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties);

protected:
    // Applies a flip's transform to the geometry and the attributes that have a geometry of
    // their own. The base has no geometry: it turns a shadow and a gradient fill that are on;
    // kinds with geometry transform it and call this.
    virtual void flipApplyTransform(const CLVAffineTrans &transform);

public:
    // --- knobs and resizing ---------------------------------------------------------------------

    // The event modifier flags that knob drags look at besides Option (kOptionModifierFlag).
    static constexpr std::uint64_t kShiftModifierFlag = 0x20000;
    static constexpr std::uint64_t kCommandModifierFlag = 0x100000;
    // An aspect-ratio drag never makes the width or height smaller than this.
    static constexpr double kAspectResizeMinimumSize = 3;

    // Knob numbers 0 to 8.
    [[nodiscard]] virtual Index nKnobs() const { return 9; }
    [[nodiscard]] virtual Index maxKnobIndex() const { return nKnobs(); }
    // Bit k enables knob k; the base enables every knob.
    [[nodiscard]] virtual std::uint32_t knobMask() const { return 0xFFFFFFFF; }
    [[nodiscard]] virtual Point pointForKnob(Index knob) { return graphicPointForKnob(knob); }
    // The knob's position on the geometric bounds; knob 1 and numbers outside 2-8 answer the
    // origin.
    [[nodiscard]] Point graphicPointForKnob(Index knob);
    // The same position on any rectangle.
    [[nodiscard]] static Point knobPointOnRect(Index knob, const Rect &rect);
    // Where the canvas puts the cursor while the knob is dragged.
    [[nodiscard]] virtual Point cursorPointForKnob(Index knob) { return pointForKnob(knob); }
    [[nodiscard]] virtual Index knobUnderPoint(Point point) { return graphicKnobUnderPoint(point); }
    // The first enabled knob, in number order, whose hit square holds the point; 0 for none.
    [[nodiscard]] Index graphicKnobUnderPoint(Point point);
    // The drawn handle: a square of side 2 hw centred on the point (hw the controller's half
    // handle width, 0 without a controller).
    [[nodiscard]] Rect handleRectAtPoint(Point point) const;
    // The hit area of a handle: a square of side 3 hw centred on the point.
    [[nodiscard]] Rect handleHitRectAtPoint(Point point) const;

    // Resizes the geometric bounds by dragging the knob by the vector, as resizeBounds does, and
    // stores them valid. Answers the knob now held; the vector becomes the movement applied.
    virtual Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    // Symmetric about the centre while the centre lock (inverted by Option) is on; else keeping
    // the aspect ratio for a corner knob with Shift or Command, when the width is
    // above 3; else the plain resize, which snaps, allows a zero size and turns the rectangle
    // the right way out again when the knob crosses the opposite side, answering the knob that
    // takes over.
    Index resizeBounds(Rect &bounds, Index knob, Point &vector, std::uint64_t modifierFlags);
    // Keeps the centre; a drag that would cross it is refused (bounds kept, vector zeroed).
    Index symmetricResizeBounds(Rect &bounds, Index knob, Point &vector, std::uint64_t modifierFlags);
    // Corner knobs only; keeps the opposite corner and at least 3 by 3, else refuses with a zero
    // vector. While the grid snaps, the snapped corner wins over the ratio.
    Index holdAspectRationAndResizeBounds(Rect &bounds, Index knob, Point &vector, std::uint64_t modifierFlags);
    // The knob that takes over when the bounds turn inside out across a vertical axis
    // (horizontal) or a horizontal one.
    [[nodiscard]] static Index flipKnob(Index knob, bool horizontal);
    // Node editing (selecting nodes, the tracking line) is KnobEditingRole's.
    // For rectangle-like kinds: adds a node for the first knob, in the order 1, 3, 6, 8, 2, 5,
    // 7, 4, whose position lies in the rectangle; at most one per call.
    void rectSelectNodes(std::vector<CLVNode> &nodes, const Rect &rect);
    // Appends a node for this graphic and knob unless the list has one.
    void check(std::vector<CLVNode> &nodes, Index knob) const;
    // Always allowed; *conflict gets the first node of this graphic naming another knob, and is
    // left alone when there is none.
    [[nodiscard]] bool rectBoundsEditKnob(Index knob, std::span<const CLVNode> nodes, std::optional<CLVNode> *conflict) const;

    // --- handles, centre mark and tracking line --------------------------------------------------
    // All drawing goes to the current graphics context; nothing is drawn without one.

    // The theme's handle colour for the window's state, mixed 55 % with grey when size-locked.
    [[nodiscard]] virtual GraphicsColor graphicHandleColor() const;
    [[nodiscard]] GraphicsColor graphicHandleHighlightColor() const;
    virtual void drawHandlesInView(GraphicViewHost *view);
    // A handle at each enabled knob of the rectangle, then the centre lock and the tracking line
    // when they show.
    void graphicDrawHandlesInView(GraphicViewHost *view, const Rect &rect);
    void drawHandleAtPoint(Point point, GraphicViewHost *view);
    // The handle as the lock draws it, with a dot that tells that a cloaked graphic's points do
    // not attract snapping.
    void drawHandleAtPoint(Point point, GraphicViewHost *view, const GraphicsColor &color);
    // The knob's position on the rectangle for codes 1-3 and 5-8; code 16 asks for the left
    // centre; any other code answers (0, 0).
    [[nodiscard]] static Point handlePointWithKnob(Index knobCode, const Rect &rect);
    void drawCenterHandleInView(GraphicViewHost *view);
    virtual void drawMatchHandlesInView(GraphicViewHost *view);
    void drawCenterLock();
    // The area of the reference-centre handle.
    [[nodiscard]] Rect centerMarkBounds();
    void drawSelectReferenceCenterHandleInView(GraphicViewHost *view);
    [[nodiscard]] virtual Point markCenterPoint() { return nativeCenterGraphic(); }
    virtual void drawMarkCenter() { drawMarkCenterDoStroke(true); }
    // Brings the centre-mark path, and the drawn and selected bounds that hold it, up to date;
    // strokes it when asked.
    void drawMarkCenterDoStroke(bool stroke);
    // The centre-mark path as last built by drawMarkCenterDoStroke (empty before); the SVG writer
    // writes it.
    [[nodiscard]] const BezierPath &markCenterPath() const { return rare().markCenterPath; }
    // The dashed diagonal along which a corner drag keeps the aspect ratio, fading in and out.
    void drawKnobTrackingLine();
    // A square around each node's knob, for graphics whose nodes are marked plainly.
    void highlightNodeKnobs(std::span<const CLVNode> nodes);
    // The area such a mark covers, to repaint when the node's selection changes.
    [[nodiscard]] Rect nodeKnobRepaintRect(const CLVNode &node);


    // --- align, distribute and painting order --------------------------------------------------
    // Three-way answers: -1 when the receiver sorts first, 0 when equal, +1 when the other does.
    // All read the geometric bounds; none is overridden.
    [[nodiscard]] static int compareOurs(double ours, double others);
    // Whether the left or the right edge of r1 lies within r2's horizontal extent, ends
    // included (not symmetric: r2 strictly inside r1 gives false); the y form likewise.
    [[nodiscard]] static bool xOverlapWithRect(const Rect &r1, const Rect &r2);
    [[nodiscard]] static bool yOverlapWithRect(const Rect &r1, const Rect &r2);
    [[nodiscard]] int compareLeftEdges(CLVGraphic &other);
    [[nodiscard]] int compareCentersAcross(CLVGraphic &other);
    [[nodiscard]] int compareRightEdges(CLVGraphic &other);
    [[nodiscard]] int compareTops(CLVGraphic &other);
    [[nodiscard]] int compareCentersDown(CLVGraphic &other);
    [[nodiscard]] int compareBottoms(CLVGraphic &other);
    // Graphics that overlap across the sorting direction (the receiver's bounds tested first)
    // are compared along the other axis instead, so that a column sorts top to bottom.
    [[nodiscard]] int broadCompareLeftEdges(CLVGraphic &other);
    [[nodiscard]] int broadCompareCentersAcross(CLVGraphic &other);
    [[nodiscard]] int broadCompareRightEdges(CLVGraphic &other);
    [[nodiscard]] int broadCompareTops(CLVGraphic &other);
    [[nodiscard]] int broadCompareCentersDown(CLVGraphic &other);
    [[nodiscard]] int broadCompareBottoms(CLVGraphic &other);
    // 0 for itself or none. Across layers the graphic of the layer later in the document's
    // list comes first; within a layer the lower position, 0 when either is not found.
    [[nodiscard]] int comparePaintingOrder(const CLVGraphic *other) const;

    // --- measurement reports of the bounds and connection points ------------------------------
    // What a graphic without ContentMetricsRole reports, and what kinds fall back on: report
    // kinds 541 and 550 to 553 (model/MeasurementReport.h), the values from the geometric bounds
    // and centre; nothing for another kind.
    [[nodiscard]] static bool supportsBoundsReport(std::int32_t kind);
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> boundsReport(std::int32_t kind);
    // Connection points: a graphic answering ConnectionPointsRole (roles/ConnectionPointsRole.h)
    // gives its own; every other graphic offers the bounds points below.
    [[nodiscard]] Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec);
    [[nodiscard]] Point pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec);
    [[nodiscard]] Index connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                                    const CLVGraphic *excludingGraphic);
    // The graphic that owns the point: this one unless the role names a member.
    [[nodiscard]] CLVGraphic *graphicWithConnectionIndex(Index connectionIndex,
                                                         const CLVConnectorSpec *connectorSettings);
    // The bounds points: spaced along the four sides of the bounds, clockwise from the top left
    // corner; the centre answers for connector settings without side points and for the last
    // index when the centre connects. Kinds with points of their own fall back to them.
    [[nodiscard]] Index boundsMaxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec) const;
    [[nodiscard]] Point boundsPointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec);
    // The nearest of the graphic's connection points within snapping distance, the higher index
    // among equals; -1 when none, or when the excluded graphic is this one.
    [[nodiscard]] Index nearestConnectionIndex(Point point, const CLVConnectorSpec &connectorSpec,
                                               const CLVGraphic *excludingGraphic);

    // --- capability answers, editing hooks and small graphic services ---
    [[nodiscard]] virtual bool acceptsFillet() const { return false; }
    [[nodiscard]] virtual bool acceptsFilletWeld() const { return false; }
    [[nodiscard]] virtual bool acceptsInstantAlpha() const { return false; }
    [[nodiscard]] virtual bool acceptsRemoveInstantAlpha() const { return false; }
    [[nodiscard]] virtual bool acceptsAnnotation() const { return false; }
    [[nodiscard]] virtual bool acceptsArrow() const { return false; }
    [[nodiscard]] virtual bool acceptsArrowForm(int) const { return false; }
    [[nodiscard]] virtual bool acceptsBrush() const { return false; }
    [[nodiscard]] virtual bool acceptsDashes() const { return false; }
    [[nodiscard]] virtual bool acceptsStyle() const { return false; }
    [[nodiscard]] virtual bool acceptsFill() const { return false; }
    [[nodiscard]] virtual bool acceptsWallSpec() const { return false; }
    [[nodiscard]] virtual bool acceptsCropMaster() const { return false; }
    [[nodiscard]] virtual bool acceptsParagraph() const { return false; }
    // A particular gradient: whatever the graphic answers for gradient fills in general.
    [[nodiscard]] virtual bool acceptsGradient(const CLVGradientFill &) const { return acceptsGradientFill(); }
    [[nodiscard]] virtual bool acceptsSmoothPath() const { return false; }
    [[nodiscard]] virtual bool acceptsJoin() const { return false; }
    [[nodiscard]] virtual bool acceptsBlend() const { return false; }
    [[nodiscard]] virtual bool acceptsDoubleVertices() const { return false; }
    [[nodiscard]] virtual bool canUnjoin() const { return false; }
    // Whether the graphic took a drop of dragged text itself (text kinds only).
    [[nodiscard]] bool clvDropText(const QString &, const PlistDictionary &) { return false; }

    // Walls that join automatically: with no point the wall itself, with a point the wall when an
    // end that may join lies near it; none for every other graphic.
    [[nodiscard]] virtual std::optional<GraphicList> wallMateGraphicsAtPoint(std::optional<Point>) { return std::nullopt; }

    // The object that tab settings apply to: the contained text.
    [[nodiscard]] std::shared_ptr<CLVGraphic> tabTarget() const { return textContained(); }

    // The colour itself in the main window; 0.6 of the way towards white in a background one.
    [[nodiscard]] GraphicsColor adjustHandleColorForMainWindow(const GraphicsColor &color) const;
    // Copies made by duplicate, paste and layer drops lose their move and delete locks.
    void unlockForDuplicate();
    // Writes the switched-off style, gradient, shadow, pattern and hatch into a graphic
    // dictionary, so that a reader gives the graphic none of them.
    static void setAttributesOffInPropertyList(PlistDictionary &propertyList);
    // The shared body of the layer's and group's flowAroundGraphics: with a tag, only the first
    // graphic that holds it and those after it are asked.
    static void flowAroundGraphicsInList(GraphicList &collector, const GraphicList &graphics, std::uint32_t tag,
                                         const Rect &bounds);

    // --- inspector properties, renaming, record drawing and SVG backing ---
    // Keys of the inspector record.
    static constexpr char kGPropertyNameKey[] = "CLV_GName";
    static constexpr char kGPropertyTagKey[] = "CLV_GTag";
    static constexpr char kGPropertyTypeKey[] = "CLV_GType";
    static constexpr char kGPropertyPositionKey[] = "GProperty_1";
    static constexpr char kGPropertyDrawGraphicKey[] = "gDrawGraphic";
    // "C:(across, down)" of the centre of the visible bounds; " -- " without the texts.
    [[nodiscard]] QString gPositionText();
    // Name, UUID, class menu name and position, in that order, ending at the first missing one.
    [[nodiscard]] PlistDictionary gProperties();
    // The text of an inspector row: the graphic's own rows (InspectorTreeRole) first, then the
    // name, tag, type and position every graphic shows; none for another key.
    [[nodiscard]] std::optional<QString> gPropertyForKey(const QString &key);
    [[nodiscard]] bool nameChangeAllowed() const { return true; }
    [[nodiscard]] bool property2ChangeAllowed() const { return false; }
    // Renaming from the inspector. Answers false, with the reason in *error, when the name is
    // refused; a valid name already held by another graphic of the document is numbered on.
    bool changeName(const QString &name, QString *error = nullptr);
    bool changeUUID(const QString &uuid, QString *error = nullptr);
    bool changeProperty2(const QString &, QString * = nullptr) { return true; }
    // Adds the graphic's tag string and answers true when it is the one asked for.
    virtual bool buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString);
    // The graphic's own drawing into the current graphics context, limited to the rectangle;
    // kinds draw themselves, the base draws nothing. A null colour modification draws the
    // colours unchanged.
    virtual void drawWithRect(const Rect &, const CLVColorModification *, int /*renderTarget*/) {}
    // The library record: a graphic taking LibraryRecordRole draws its own, any other its picture
    // scaled to fit and centred in the rectangle of the current context.
    void drawLibRecordInRect(const Rect &rect);
    // The inspector form: a margin of a tenth around the picture.
    void drawGRecordInRect(const Rect &rect);
    // Whether a gradient can be written as SVG for a graphic: the SVG writer's own test, handed
    // in by the writer so that the model need not know it.
    using GradientSvgForm = bool (*)(const CLVGradientFill &gradient, CLVGraphic *graphic);
    // Whether the SVG writer puts a fill-only copy under the pattern overlay: a gradient fill
    // counts only when it has an SVG form (every gradient has one when no test is given).
    [[nodiscard]] bool svgNeedsBacking(GradientSvgForm hasSvgForm);
    void svgFlatLoadGraphicsThatNeedBacking(GraphicList &graphics, GradientSvgForm hasSvgForm);
    // Holds the pattern and style in `saved`, then leaves the graphic with its fill alone.
    struct SvgBackingState {
        std::shared_ptr<const CLVPattern> pattern;
        std::shared_ptr<const CLVGraphicStyle> style;
        bool prepared = false;
    };
    void prepareForSVGBackingCall(SvgBackingState &saved);
    void restoreFromSVGBackingCall(const SvgBackingState &saved);

public:
    // --- cache image, cached resize, bitmap shadows and colour-space targets ---
    // Whether knob drags stretch a snapshot instead of regenerating the geometry at every step.
    [[nodiscard]] virtual bool requiresCacheResize() const { return false; }
    // Records the three bounds and stores a new snapshot as the cache image.
    void buildGraphicCacheImage();
    // The drawn bounds, pixel-aligned, within the view's visible area grown by 35 % each side,
    // at least 2.5 points each way, rendered top row first.
    [[nodiscard]] QImage compositeCacheImge();
    void clearGraphicCacheImage();
    // One drag step: without a cache image the plain knob resize; with one, only the three
    // bounds move and the snapshot is stretched. Answers the knob now held.
    virtual Index cacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    [[nodiscard]] static Rect newBoundsWithCurrentHiddenBounds(const Rect &currentHidden, const Rect &originalHidden,
                                                               const Rect &originalBounds);
    void resizeCacheImage();
    // The stretched (or plain) snapshot at the drawn bounds' origin, then the handles.
    void cacheDrawWithRect(const Rect &rect);
    // Applies the stretch of the drag to the geometry about the centres, drops the snapshot.
    void postCachedResize();
    // The interior without the outline; null when the geometric bounds are 5 points or less
    // either way.
    [[nodiscard]] QImage buildFillImage();

    [[nodiscard]] virtual bool anyBitmapShadows() const;
    [[nodiscard]] virtual bool anyBitmapAnnotationShadows() const { return false; }
    // For a bitmap shadow that is on: replaced by its copy scaled for an export resolution, and
    // back again.
    virtual void scaleBitmapShadow(double scale, int renderTarget);
    virtual void restoreBitmapShadow(double scale);

    using AttributeList = std::vector<std::shared_ptr<const ArchivableAttribute>>;
    // Two codes as one: the second when the first is None, Various when both are set and differ.
    [[nodiscard]] static CLVSupportedColorSpace combineColorSpaces(CLVSupportedColorSpace first,
                                                                   CLVSupportedColorSpace second);
    virtual void loadAllColorSpaceTargets(GraphicList &targets);
    virtual void loadActiveColorSpaceTargets(GraphicList &targets);
    [[nodiscard]] virtual CLVSupportedColorSpace clvSupportedColorSpace() const;
    // Converted copies, in the order style, hatch, pattern, gradient fill, shadow; none when no
    // attribute needs converting.
    [[nodiscard]] virtual std::optional<AttributeList> mappedColorDictionariesWithSupportedColorSpace(
        CLVSupportedColorSpace space) const;
    // The attributes in that order, ending at the first the graphic lacks.
    [[nodiscard]] virtual AttributeList unmappedColorDictionaries() const;
    // Sets each kind found (the last of a kind wins).
    virtual void mapWithColorDictionaries(const AttributeList &attributes);

    // One image graphic (an ImageRole, model/roles/ImageRole.h) showing the graphic as drawn, at
    // the drawing's size whatever the zoom; empty when no image kind is registered, or without a
    // document when the geometric bounds are 0.01 or less either way.
    [[nodiscard]] GraphicList convertToImageWithCacheImage();

    // --- groups ---
    // Text for the log, not for users: the class and address; groups add their members.
    [[nodiscard]] virtual QString description() const;

    // --- group drawing hooks ---
    // The dash pattern of kinds that take dashes; none in the base, which ignores a new one.
    [[nodiscard]] virtual std::shared_ptr<const CLVDashPattern> dashPattern() const { return nullptr; }
    virtual void setDashPattern(std::shared_ptr<const CLVDashPattern>) {}

    // --- group bounds, knobs and services ---
    // The plain text a text kind holds; empty for other graphics.
    [[nodiscard]] virtual QString clvContents() const { return {}; }

protected:
    // Takes over the source's registry of connected graphics, replacing this graphic's.
    void copyConnectionRegistryFrom(const CLVGraphic &source);
    // For kinds that gather the rubber-band path from parts of their own.
    void setBezPathForRubberbandSelect(BezierPath path) { setRare(&RareState::bezPathForRubberbandSelect, std::move(path)); }

private:
    friend struct GraphicFactoryAccess;

    void takeOverFromGraphic(const CLVGraphic &source);
    // Keeps the tag text, none for an empty one.
    void setOwnTagString(QString tagString)
    {
        if (tagString.isEmpty())
            graphicTagString_.reset();
        else
            graphicTagString_ = std::optional<QString>(std::move(tagString));
    }
    [[nodiscard]] QString ownTagString() const { return graphicTagString_ ? *graphicTagString_ : QString(); }
    // Registers an undo action that runs on this graphic while it still exists; nothing without
    // a document.
    void registerUndoOnGraphic(std::function<void(CLVGraphic &)> action);
    // Sets or clears a cloak bit, registering the opposite toggle for undo.
    void performCloak(std::uint32_t cloakBit, bool cloak);
    // Repaints the selected bounds when the graphic is selected (its handles show its state).
    void redrawSelectedBounds();

    // State that most graphics never have, or have only while the user works on them (a
    // centre mark, a name or identifier, cached renderings, a drag's snapping): out of line, made
    // the first time a field is set to anything but its default, so that a drawing of millions of
    // plain graphics pays one pointer for it in each.
    struct RareState {
        // The centre-mark cross, built when first drawn.
        BezierPath markCenterPath;
        double markCenterBaseLineWidth = 0;
        Point cachedMarkCenterPoint;
        std::optional<QString> nameGraphic;
        std::optional<QString> graphicUUID;
        BezierPath bezPathForRubberbandSelect;
        std::optional<PlistDictionary> travelingScaleDictionary;
        std::shared_ptr<CLVTransfer> clvTransfer;
        std::shared_ptr<const CLVFontConversionRecord> fontConversionRecord;
        Index noteTrackingKnob = 0;
        double savedDistanceToPoint = 0;
        Index snapRequest = 0;
        Point referenceOrientSnap;
        QImage graphicCacheImage;
        QImage graphicScaledCacheImage;
        Rect hiddenCacheBounds;
        Rect visibleCacheBounds;
        Rect selectedCacheBounds;
    };
    // The graphic's rare state, or the defaults of every field while it has none.
    [[nodiscard]] const RareState &rare() const { return rare_ ? *rare_ : noRareState(); }
    // The rare state to change, made when the graphic has none.
    [[nodiscard]] RareState &rareToChange();
    [[nodiscard]] static const RareState &noRareState();
    // Sets one field, making the rare state only for a value other than the field's default.
    template <typename T>
    void setRare(T RareState::*field, std::type_identity_t<T> value)
    {
        if (!rare_ && value == T())
            return;
        rareToChange().*field = std::move(value);
    }

    // The attribute objects besides the style, in one block that graphics with the same ones
    // share: those made while the palettes' defaults stay as they are share the defaults' set,
    // those read without the attributes in their dictionary the factory defaults' set.
    struct GraphicAttributeSet {
        std::shared_ptr<const CLVGridRef> gridRef;
        std::shared_ptr<const CLVPattern> pattern;
        std::shared_ptr<const CLVHatch> hatch;
        std::shared_ptr<const CLVGradientFill> gradientFill;
        std::shared_ptr<const CLVShadow> shadow;
        std::shared_ptr<const CLVLock> lock;
        friend bool operator==(const GraphicAttributeSet &, const GraphicAttributeSet &) = default;
    };
    // The set of the palettes' defaults for new graphics, made anew when one of them changed.
    [[nodiscard]] static SharedBlock<GraphicAttributeSet> newGraphicAttributeSet();
    // The set of the factory defaults that a read gives the attributes a dictionary leaves out.
    [[nodiscard]] static const SharedBlock<GraphicAttributeSet> &factoryDefaultAttributeSet();

    // Out of line: most graphics have neither, and a drawing may hold millions of graphics.
    OutOfLineOptional<CLVAffineTrans> graphicTransform_;
    OutOfLineOptional<CLVAffineTrans> holdGraphicTransform_;
    std::unique_ptr<RareState> rare_;
    // The style varies from graphic to graphic (every graphic read from a file has its own), so
    // it stays in line; the others are nearly always a drawing's defaults and are shared.
    std::shared_ptr<const CLVGraphicStyle> graphicStyle_;
    SharedOnWrite<GraphicAttributeSet> attributes_;
    Rect hiddenBounds_;
    Rect visibleBounds_;
    Rect selectedBounds_;
    // A tag text of the graphic's own, out of line: most graphics' tag text is their tag's.
    OutOfLineOptional<QString> graphicTagString_;
    OutOfLineVector<QString, std::deque<QString>> connectedGraphicIDStrings_;
    OutOfLineVector<std::weak_ptr<CLVGraphic>, std::deque<std::weak_ptr<CLVGraphic>>> connGraphics_;
    CLVDocument *document_ = nullptr;
    DocumentControllerHost *controller_ = nullptr;
    GraphicViewHost *view_ = nullptr;
    CLVLayer *layer_ = nullptr;
    bool bezPathForDrawingValid_ = false;
    // The tag text is the tag's own, made when asked for; graphicTagString_ is then empty.
    bool tagStringIsTagsText_ = false;
    std::uint32_t graphicTag_ = 0;
    std::uint32_t graphicFlag_ = 0;
    // 32 bits hold the index of any graphic a layer can hold in memory; kNotFound stands as -1.
    std::int32_t layerIndex_ = -1;
    CLVArchiveStore *archiveStoreRef_ = nullptr;
    const CLVDrawingVersion *drawingVersionWeak_ = nullptr;
    GraphicReadContext *readContext_ = nullptr;

    // --- the cost of the change protocol ---
public:
    // Whether any graphic, in any drawing, has a graphic registered as connected to it: while
    // none has, nothing asks a group's members for their connections.
    [[nodiscard]] static bool anyConnectionRegistered();
    // While one lives, a didChange on this thread is told as that of a member of a group whose
    // own didChange follows (CLVGroup::didChange): the group clears every member's effects,
    // redraws its whole area and tells the graphics connected to any of its members once, so
    // that the member does none of these itself.
    class GroupMemberChange {
    public:
        GroupMemberChange();
        ~GroupMemberChange();
        GroupMemberChange(const GroupMemberChange &) = delete;
        GroupMemberChange &operator=(const GroupMemberChange &) = delete;
    };

private:
    // Keeps the count behind anyConnectionRegistered: a registry that became empty or not.
    static void countConnectionRegistryChange(bool wasEmpty, bool isEmpty);
    // Whether the graphic is one of the view's selected graphics.
    [[nodiscard]] bool inViewSelection(const GraphicViewHost &view) const;
};

} // namespace velloran
