// Life cycle, accessors, back references and the small derived queries of CLVGraphic.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentTagIndex.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicLayerContext.h"
#include "model/graphic/CLVGridRef.h"
#include "model/graphic/GraphicTag.h"
#include "model/graphic/CLVTransfer.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicRoles.h"

#include <algorithm>

namespace velloran {

namespace {

// The bits a copy or a conversion takes over from its source.
constexpr std::uint32_t kBoundsValidityBits =
    kGraphicFlagHiddenBoundsValid | kGraphicFlagVisibleBoundsValid | kGraphicFlagSelectedBoundsValid;
// Both masks cover what describes the graphic's extent and cloaking. Selection, match, mark and
// subclass bits are outside them, so a copy or conversion keeps its own values there.
constexpr std::uint32_t kCloakBits = kGraphicFlagCloakVertices | kGraphicFlagCloakGuidelines;

// Takes the masked bits from source and the rest from flags. With flags 0x830, source 0x110 and
// mask 0x370, flags keeps 0x800, source gives 0x110 and the result is 0x910: still selected,
// visible bounds no longer valid, vertices cloaked.
std::uint32_t withBitsOf(std::uint32_t flags, std::uint32_t source, std::uint32_t mask)
{
    return (flags & ~mask) | (source & mask);
}

} // namespace

const CLVGraphicClass &CLVGraphic::staticGraphicClass()
{
    // Built on the first call and shared from then on, so callers may keep the reference. The null
    // superclass makes this the root of the class chain.
    static const CLVGraphicClass graphicClass{
        .name = kCLVGraphicClassName,
        .superclass = nullptr,
        .make = makeGraphicOfKind<CLVGraphic>,
        .menuNameKey = "Graphic",
        .creationCursor = &CLVGraphic::creationCursorWithModifierFlags,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVGraphic::graphicClass() const
{
    return staticGraphicClass();
}

CLVGraphic::CLVGraphic() : graphicStyle_(userDefaultGraphicStyle()), attributes_(newGraphicAttributeSet())
{
}

// Two sets are equal only when they hold the same attribute objects, because shared pointers
// compare by address and not by content.
SharedBlock<CLVGraphic::GraphicAttributeSet> CLVGraphic::newGraphicAttributeSet()
{
    GraphicAttributeSet defaults{.gridRef = userDefaultGridRef(),
                                 .pattern = userDefaultPattern(),
                                 .hatch = defaultHatch(),
                                 .gradientFill = userDefaultGradientFill(),
                                 .shadow = userDefaultShadow(),
                                 // Locks are immutable and nearly every graphic has the default one.
                                 .lock = CLVLock::sharedDefaultDefault()};
    return latestSharedBlockOf(std::move(defaults));
}

// Unlike newGraphicAttributeSet, this ignores the user's defaults and is built once, so the same
// block answers for the whole run.
const SharedBlock<CLVGraphic::GraphicAttributeSet> &CLVGraphic::factoryDefaultAttributeSet()
{
    static const SharedBlock<GraphicAttributeSet> defaults = SharedBlock<GraphicAttributeSet>::make(GraphicAttributeSet{
        .gridRef = CLVGridRef::sharedDefaultDefault(),
        .pattern = CLVPattern::sharedDefaultDefault(),
        .hatch = CLVHatch::sharedDefaultDefault(),
        .gradientFill = CLVGradientFill::sharedDefaultDefault(),
        .shadow = CLVShadow::sharedDefaultDefault(),
        .lock = CLVLock::sharedDefaultDefault()});
    return defaults;
}

// Delegating first gives every field its default before the source is read. The kind's own part
// does not exist yet, so the virtual setGraphicDocument called from here runs in its base version.
CLVGraphic::CLVGraphic(ConvertFrom, const CLVGraphic &source) : CLVGraphic()
{
    takeOverFromGraphic(source);
}

const CLVGraphic::RareState &CLVGraphic::noRareState()
{
    // One constant object lets rare() answer by reference for every graphic without rare state,
    // with no allocation on a read.
    static const RareState none;
    return none;
}

CLVGraphic::RareState &CLVGraphic::rareToChange()
{
    if (!rare_)
        rare_ = std::make_unique<RareState>();
    return *rare_;
}

CLVGraphic::~CLVGraphic()
{
    // A registry that still holds entries is reported as becoming empty, so that a destroyed
    // graphic stops counting towards anyConnectionRegistered. An empty one reports no change.
    countConnectionRegistryChange(connGraphics_.empty(), true);
}

void CLVGraphic::takeOverFromGraphic(const CLVGraphic &source)
{
    holdGraphicTransform_ = source.holdGraphicTransform_;
    // The transfer object can be changed through its pointer, so the graphic gets a copy of its
    // own. The style and attributes below point to constant objects and can be shared.
    setRare(&RareState::clvTransfer, source.rare().clvTransfer ? source.rare().clvTransfer->copyWithZone() : nullptr);
    // A source without a document also clears this graphic's layer, controller and view. With a
    // document, the tag noted there is this graphic's own, since the source's tag is not taken
    // over.
    setGraphicDocument(source.document_);
    graphicStyle_ = source.graphicStyle_;
    attributes_ = source.attributes_;
    setRare(&RareState::noteTrackingKnob, source.rare().noteTrackingKnob);
    hiddenBounds_ = source.hiddenBounds_;
    visibleBounds_ = source.visibleBounds_;
    selectedBounds_ = source.selectedBounds_;
    // The validity bits must travel with the three rectangles just assigned: a set bit over an old
    // rectangle would be answered as current, and a clear one would force a needless regeneration.
    graphicFlag_ = withBitsOf(graphicFlag_, source.graphicFlag_, kBoundsValidityBits | kCloakBits);
    // The old selection path belongs to the previous state. Left empty, it is generated again when
    // next asked for.
    setRare(&RareState::bezPathForRubberbandSelect, BezierPath());
}

CLVGraphic &CLVGraphic::loadWithCLVGraphic(const CLVGraphic &source)
{
    // Loading a graphic from itself would otherwise replace its transfer with a copy and drop its
    // selection path for nothing.
    if (&source == this)
        return *this;
    takeOverFromGraphic(source);
    setRare(&RareState::nameGraphic, source.rare().nameGraphic);
    // Afterwards both graphics carry the same UUID, which suits a replacement in place. The tag
    // and tag text stay this graphic's own.
    setRare(&RareState::graphicUUID, source.rare().graphicUUID);
    return *this;
}

std::shared_ptr<CLVGraphic> CLVGraphic::copyWithZone() const
{
    // The class is asked virtually, so the copy is of the receiver's real kind even when this base
    // version runs. Only the base fields are filled below; a kind adds its own after calling this.
    std::shared_ptr<CLVGraphic> copy = graphicClass().make();
    copy->setRare(&RareState::clvTransfer, rare().clvTransfer ? rare().clvTransfer->copyWithZone() : nullptr);
    // A transform the kind's constructor made keeps its own declarations and takes the matrix.
    const auto copyTransform = [](const OutOfLineOptional<CLVAffineTrans> &from, OutOfLineOptional<CLVAffineTrans> &to) {
        // Three cases: no source transform drops one the constructor made; two transforms copy the
        // matrix part alone, through the base-class assignment; otherwise the whole object is
        // copied.
        if (!from)
            to.reset();
        else if (to)
            static_cast<AffineTransform &>(*to) = *from;
        else
            to = *from;
    };
    copyTransform(graphicTransform_, copy->graphicTransform_);
    copyTransform(holdGraphicTransform_, copy->holdGraphicTransform_);
    copy->setRare(&RareState::nameGraphic, rare().nameGraphic);
    copy->graphicTag_ = graphicTag_;
    copy->graphicTagString_ = graphicTagString_;
    copy->tagStringIsTagsText_ = tagStringIsTagsText_;
    copy->attributes_ = attributes_;
    // A style still being edited is not shared: the copy gets a style of its own.
    if (dynamic_cast<const CLVMutableGraphicStyle *>(graphicStyle_.get()))
        copy->graphicStyle_ = std::make_shared<const CLVMutableGraphicStyle>(*graphicStyle_);
    else
        copy->graphicStyle_ = graphicStyle_;
    copy->setRare(&RareState::noteTrackingKnob, rare().noteTrackingKnob);
    copy->hiddenBounds_ = hiddenBounds_;
    copy->visibleBounds_ = visibleBounds_;
    copy->selectedBounds_ = selectedBounds_;
    // The rectangles above are usable only together with their validity bits. The remaining bits
    // stay as the new graphic's constructor set them.
    copy->graphicFlag_ = withBitsOf(copy->graphicFlag_, graphicFlag_, kBoundsValidityBits | kCloakBits);
    // The selected bit is not among those copied. Going through the virtual setter also lets a
    // kind that overrides it put its own state in order.
    copy->setSelected(false);
    copy->setRare(&RareState::fontConversionRecord, rare().fontConversionRecord);
    return copy;
}

std::shared_ptr<CLVGraphic> CLVGraphic::copyIncludingConnectionsWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = copyWithZone();
    if (connectedGraphicIDStrings_.empty())
        return copy;
    // Read before the lists are replaced, because the count needs the state on both sides of the
    // change. Only the copy's lists are filled here; the connected graphics are not told of the
    // copy.
    const bool wasEmpty = copy->connGraphics_.empty();
    copy->connectedGraphicIDStrings_ = connectedGraphicIDStrings_;
    copy->connGraphics_ = connGraphics_;
    countConnectionRegistryChange(wasEmpty, copy->connGraphics_.empty());
    return copy;
}

// --- back references ---------------------------------------------------------------------------

const DocumentServices &CLVGraphic::documentServices() const
{
    return document_ ? documentContext()->services() : DocumentServices::none();
}

GraphicDocumentContext *CLVGraphic::documentContext() const
{
    return documentContextOf(document_);
}

GraphicLayerContext *CLVGraphic::layerContext() const
{
    return layerContextOf(layer_);
}

void CLVGraphic::setGraphicDocument(CLVDocument *document)
{
    if (document) {
        document_ = document;
        controller_ = documentContextOf(document)->graphicController();
        view_ = controller_ ? controller_->graphicView() : nullptr;
        // The document hears of the tag only after the document, controller and view are set, and
        // only when the tag is valid.
        if (isValidGraphicTag(graphicTag_))
            noteDocumentGraphicTag(*document, graphicTag_, this);
    } else {
        layer_ = nullptr;
        document_ = nullptr;
        controller_ = nullptr;
        view_ = nullptr;
    }
}

void CLVGraphic::cleanControllerTriad()
{
    // These are cleared before the virtual call, so an override of setGraphicDocument runs with
    // controller, view and layer already null while document_ still holds the old document.
    controller_ = nullptr;
    view_ = nullptr;
    layer_ = nullptr;
    setGraphicDocument(nullptr);
}

void CLVGraphic::copyControllerTriad(DocumentControllerHost *controller, CLVLayer *layer)
{
    // Direct assignment bypasses setGraphicDocument: no tag is noted with the document and no
    // override runs. A null controller clears the document and view, yet the layer is still set as
    // given.
    controller_ = controller;
    document_ = controller ? controller->document() : nullptr;
    view_ = controller ? controller->graphicView() : nullptr;
    layer_ = layer;
}

// --- attribute setters ---------------------------------------------------------------------------

void CLVGraphic::setGridRef(std::shared_ptr<const CLVGridRef> gridRef)
{
    // The test compares addresses, so setting the same object again leaves the shared block alone
    // and the graphic needs no set of its own. An equal but separate object counts as a change.
    // The other attribute setters work the same way, and none of them sends a change notice.
    if (attributes_->gridRef != gridRef)
        attributes_.toChange().gridRef = std::move(gridRef);
}

void CLVGraphic::setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    // The style lies outside the shared attribute block, so a plain assignment affects this
    // graphic alone.
    graphicStyle_ = std::move(style);
}

void CLVGraphic::setGraphicPattern(std::shared_ptr<const CLVPattern> pattern)
{
    if (attributes_->pattern != pattern)
        attributes_.toChange().pattern = std::move(pattern);
}

void CLVGraphic::setGraphicHatch(std::shared_ptr<const CLVHatch> hatch)
{
    if (attributes_->hatch != hatch)
        attributes_.toChange().hatch = std::move(hatch);
}

void CLVGraphic::setGradientFill(std::shared_ptr<const CLVGradientFill> gradientFill)
{
    if (attributes_->gradientFill != gradientFill)
        attributes_.toChange().gradientFill = std::move(gradientFill);
}

void CLVGraphic::setGraphicShadow(std::shared_ptr<const CLVShadow> shadow)
{
    if (attributes_->shadow != shadow)
        attributes_.toChange().shadow = std::move(shadow);
}

void CLVGraphic::setCLVLock(std::shared_ptr<const CLVLock> lock)
{
    if (attributes_->lock != lock)
        attributes_.toChange().lock = std::move(lock);
}

void CLVGraphic::setCLVTransfer(std::shared_ptr<CLVTransfer> transfer)
{
    setRare(&RareState::clvTransfer, std::move(transfer));
}

void CLVGraphic::setFontConversionRecord(std::shared_ptr<const CLVFontConversionRecord> record)
{
    setRare(&RareState::fontConversionRecord, std::move(record));
}

void CLVGraphic::setMatched(bool flag)
{
    // Setting the match leaves the nested bit as it is, while clearing takes both: flags 0x3800
    // become 0x0800, so the selection survives.
    if (flag)
        setFlag(kGraphicFlagMatched, true);
    else
        setFlag(kGraphicFlagMatched | kGraphicFlagMatchedGroupNested, false);
}

// --- derived queries -----------------------------------------------------------------------------

bool CLVGraphic::moveLock() const
{
    // The layer's lock wins even over a graphic without a lock object. A graphic with neither is
    // free to move.
    if (layer_ && layerContext()->layerLock())
        return true;
    return attributes_->lock && attributes_->lock->moveLock();
}

bool CLVGraphic::sizeLock() const
{
    if (layer_ && layerContext()->layerLock())
        return true;
    return attributes_->lock && attributes_->lock->sizeLock();
}

bool CLVGraphic::verticesGraphicCloak() const
{
    if (cloakVertices())
        return true;
    // In a drawing with a single layer that layer's cloak has no effect, though the graphic's own
    // bit still counts. The tests are ordered so that each context is used only after its pointer
    // is known to be set.
    return document_ && documentContext()->layers().size() >= 2 && layer_ && layerContext()->verticesLayerCloak();
}

bool CLVGraphic::guidelinesGraphicCLoak() const
{
    if (cloakGuidelines())
        return true;
    return document_ && documentContext()->layers().size() >= 2 && layer_ && layerContext()->guidelinesLayerCloakIsOn();
}

bool CLVGraphic::drawsFill() const
{
    // Asked through the virtual accessor rather than the field, so a group answers with the style
    // it reports for its members.
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    return style && style->drawsFill();
}

Index CLVGraphic::graphicCount() const
{
    // The answer runs from 1 to 3; a pattern or hatch adds nothing.
    return 1 + (gradientFillIsOn() ? 1 : 0) + (shadowIsOn() ? 1 : 0);
}

bool CLVGraphic::requiresImageIcon() const
{
    return attributes_->shadow && attributes_->shadow->shadowOn();
}

std::shared_ptr<CLVGraphic> CLVGraphic::textContained() const
{
    // The registry lists the most recent connection first, so of several attached text areas the
    // latest one registered is found.
    for (const std::shared_ptr<CLVGraphic> &graphic : connectedGraphics()) {
        if (roleOf<TextAreaRole>(graphic.get()))
            return graphic;
    }
    return nullptr;
}

CLVGraphic *CLVGraphic::editableContentAtPoint(Point point)
{
    // An editable graphic answers for itself alone: when the point misses it, its connected text
    // areas are not searched.
    if (isGraphicEditable())
        return graphicIsUnderPoint(point) ? this : nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : connectedGraphics()) {
        if (roleOf<TextAreaRole>(graphic.get()) && graphic->graphicIsUnderPoint(point))
            return graphic.get();
    }
    return nullptr;
}

bool CLVGraphic::graphicIsUnderPoint(Point point)
{
    return rectContainsPoint(selectionBounds(), point);
}

double CLVGraphic::nearestDistanceToPoint(Point point)
{
    // Measured to the centre and not to the outline: for bounds 100 wide and 20 high at the
    // origin, the point (0, 10) on the left edge is 50 away.
    return distanceBetweenPoints(point, hiddenBounds().center());
}

void CLVGraphic::addColorsToColorList(ColorCollector &colorList) const
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // Colours go in the order line, fill, gradient start, gradient end, shadow. The fill colour is
    // added even while a gradient fill is on, and a colour that is absent is skipped.
    if (style && style->drawsLine() && style->lineColor())
        colorList.addColor(*style->lineColor());
    if (style && style->drawsFill() && style->fillColor())
        colorList.addColor(*style->fillColor());
    if (gradientFillIsOn()) {
        if (attributes_->gradientFill->startGradientColor())
            colorList.addColor(*attributes_->gradientFill->startGradientColor());
        if (attributes_->gradientFill->endGradientColor())
            colorList.addColor(*attributes_->gradientFill->endGradientColor());
    }
    if (shadowIsOn() && attributes_->shadow->shadowColor())
        colorList.addColor(*attributes_->shadow->shadowColor());
}

void CLVGraphic::addColorsToPairColorList(ColorCollector &colorList) const
{
    // The gradient goes in whole, so its two colours stay together as a pair.
    if (gradientFillIsOn())
        colorList.addGradientFill(attributes_->gradientFill);
}

void CLVGraphic::loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const
{
    const std::shared_ptr<const CLVFontConversionRecord> &own = rare().fontConversionRecord;
    if (!own)
        return;
    // Sameness is decided by targetMatches, not by address, and null entries are passed over. The
    // first graphic with a given target thus supplies the record kept for later ones.
    const bool known = std::any_of(records.begin(), records.end(), [&own](const auto &record) {
        return record && record->targetMatches(*own);
    });
    if (!known)
        records.push_back(own);
}

void CLVGraphic::transferAttributesFromGraphic(const CLVGraphic &graphic)
{
    // The base passes on the style alone; pattern, hatch, gradient, shadow and lock stay as they
    // are.
    setGraphicStyle(graphic.graphicStyle());
}

void CLVGraphic::expandedAllGraphics(GraphicList &graphics)
{
    // Locking the weak pointer adds nothing when no shared pointer owns the graphic, where
    // shared_from_this would throw.
    if (std::shared_ptr<CLVGraphic> self = weak_from_this().lock())
        graphics.push_back(std::move(self));
}

void CLVGraphic::expandedAllGradientFillGraphics(GraphicList &graphics)
{
    if (acceptsGradientFill())
        expandedAllGraphics(graphics);
}

void CLVGraphic::expandedActiveGradientFillGraphics(GraphicList &graphics)
{
    if (acceptsGradientFill() && gradientFillIsOn())
        expandedAllGraphics(graphics);
}

const BezierPath &CLVGraphic::bezPathForRubberBandSelect()
{
    // An empty path stands for one not yet built, so a graphic whose generated path is empty
    // generates it at each call. The state is read again below because generating may have created
    // the rare state.
    if (rare().bezPathForRubberbandSelect.isEmpty())
        generateBezPathForRubberbandSelect();
    return rare().bezPathForRubberbandSelect;
}

void CLVGraphic::invalidateBezPathForRubberbandSelect()
{
    // Tests the pointer itself so that invalidating a graphic without rare state does not create
    // one.
    if (rare_ && !rare_->bezPathForRubberbandSelect.isEmpty())
        rare_->bezPathForRubberbandSelect.removeAllPoints();
}

BezierPath CLVGraphic::bezPathForDistribute()
{
    // The outline returns to its first corner by a drawn line, not by a close: bounds at (10, 20)
    // of 30 by 40 give (10, 20), (40, 20), (40, 60), (10, 60), (10, 20).
    const Rect r = hiddenBounds();
    BezierPath path;
    path.moveTo({r.minX(), r.minY()});
    path.lineTo({r.maxX(), r.minY()});
    path.lineTo({r.maxX(), r.maxY()});
    path.lineTo({r.minX(), r.maxY()});
    path.lineTo({r.minX(), r.minY()});
    return path;
}

bool CLVGraphic::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // The parameter hides the method of the same name, hence the explicit this.
    return graphicClass.declaresKindFact(KindFact::Picture) && !this->graphicClass().hasKindFact(KindFact::Picture);
}

CLVGraphic::GraphicList CLVGraphic::convertToClass(const CLVGraphicClass &graphicClass)
{
    // The qualified call skips overrides on purpose of the base rule: a kind that accepts further
    // classes must convert to them in its own convertToClass, or it gets an empty list here.
    if (!CLVGraphic::acceptsConvertToClass(graphicClass))
        return {};
    // The image kind is built above this core and makes no image of a graphic itself: the
    // graphic's own picture does.
    if (std::shared_ptr<CLVGraphic> image = graphicClass.initWithGraphic(*this))
        return {std::move(image)};
    return convertToImageWithCacheImage();
}

CLVGraphic::GraphicList CLVGraphic::convertForRotation()
{
    // An empty list means either that no class is needed or that the conversion was refused; the
    // caller must ask conversionClassForRotation to tell them apart. Scaling works the same way.
    const CLVGraphicClass *graphicClass = conversionClassForRotation();
    return graphicClass ? convertToClass(*graphicClass) : GraphicList();
}

CLVGraphic::GraphicList CLVGraphic::convertForScaling()
{
    const CLVGraphicClass *graphicClass = conversionClassForScaling();
    return graphicClass ? convertToClass(*graphicClass) : GraphicList();
}

CLVGraphic::GraphicList CLVGraphic::convertForFreeTransform()
{
    const CLVGraphicClass *graphicClass = conversionClassForFreeTransform();
    return graphicClass ? convertToClass(*graphicClass) : GraphicList();
}

const CLVGraphicClass *CLVGraphic::conversionClassForFreeTransform() const
{
    // Any graphic can be turned into a path for a free transform.
    return graphicClassNamed(QString::fromLatin1(kCLVBezierClassName));
}

void CLVGraphic::flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag)
{
    // The tag is tested first, so a search that still looks for the text's own graphic does not
    // regenerate any bounds here.
    if (frontOfGraphicTag != 0 || !rectsIntersect(visibleBounds(), bounds))
        return;
    if (std::shared_ptr<CLVGraphic> self = weak_from_this().lock())
        graphics.push_back(std::move(self));
}

std::optional<BezierPath> CLVGraphic::flowAroundPathFilled(bool *filled)
{
    // The flag is optional for the caller, but when given it is always written, so it never keeps
    // an old value.
    if (filled)
        *filled = false;
    return std::nullopt;
}

// --- attribute states ----------------------------------------------------------------------------

bool CLVGraphic::gradientFillIsOn() const
{
    return attributes_->gradientFill && attributes_->gradientFill->gradientFillIsOn();
}

bool CLVGraphic::patternIsOn() const
{
    // A graphic may hold a pattern its kind does not accept, and then it counts as off. Hatches
    // follow the same rule, whereas gradient fills and shadows are judged by their own switch
    // alone.
    return acceptsPattern() && attributes_->pattern && (attributes_->pattern->patternFill() || attributes_->pattern->patternOverlay());
}

bool CLVGraphic::hatchIsOn() const
{
    return acceptsHatch() && attributes_->hatch && attributes_->hatch->onHatch();
}

bool CLVGraphic::shadowIsOn() const
{
    return attributes_->shadow && attributes_->shadow->shadowOn();
}

} // namespace velloran
