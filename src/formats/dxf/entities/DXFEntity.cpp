/*
 * Carries the behaviour DXF entities share, for reading and for writing. On reading, the
 * constructor loads the common groups, crosslink turns names and "by layer" values into a layer,
 * colour, line type and document position, and the style methods apply those results to graphics
 * built afterwards. On writing, an entity made from a graphic takes over its layer and line width,
 * and the load methods append pairs to the record. While an insert is drawn, per-thread scope
 * values let entities inside it take the insert's layer, colour and line type; these scopes nest
 * and close in reverse order.
 */
#include "formats/dxf/entities/DXFEntity.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/ColorPropertyList.h"
#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/DXFReactors.h"
#include "formats/dxf/DXFRecordStore.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/tables/DXFLType.h"
#include "formats/dxf/tables/DXFLayer.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

#include <cmath>

namespace velloran {

namespace {

constexpr char kDXFByLayer[] = "BYLAYER";
constexpr char kDXFByBlock[] = "BYBLOCK";
// Hundredths of a millimetre to points: 0.01 mm × 72 / 25.4.
constexpr double kDXFPointsPerHundredthMM = 0.01 * 2.8346456692913384;
constexpr double kDXFHundredthsMMPerPoint = 25.4 / 72 * 100;
constexpr double kDXFLineWidthWithoutWeight = 1.0;
constexpr std::uint64_t kDXFByLayerColorIndex = 256;
constexpr std::uint64_t kDXFForegroundColorIndex = 7;

// The only line weights DXF allows (hundredths of a millimetre); CAD programs repair or refuse
// any other value of group 370.
constexpr std::int64_t kDXFStandardLineWeights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40, 50,
                                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The standard weight nearest a line's weight; the lighter one when two are as near, the
// heaviest for anything beyond it. The special values (negative: by layer, by block, default)
// pass as they are.
std::int64_t standardDXFLineWeight(std::int64_t weight)
{
    if (weight < 0)
        return weight;
    std::int64_t nearest = 0;
    for (const std::int64_t standard : kDXFStandardLineWeights) {
        // A strictly nearer value replaces the kept one and the list ascends, so 7 gives 5
        // although 9 is as near; 55 gives 53 and 300 gives 211.
        if (std::abs(standard - weight) < std::abs(nearest - weight))
            nearest = standard;
    }
    return nearest;
}

// The pairs every entity shares, made once for the process.
const DXFLinePair *entitySubclassPair()
{
    static const DXFLinePair pair = DXFLinePair::string(100, QStringLiteral("AcDbEntity"));
    return &pair;
}

const DXFLinePair *byBlockLineTypePair()
{
    static const DXFLinePair pair = DXFLinePair::string(6, QStringLiteral("ByBlock"));
    return &pair;
}

// The line type an entity names by default, one text that every record shares rather than a
// copy of its own each.
const QString &byLayerName()
{
    static const QString name = QString::fromLatin1(kDXFByLayer);
    return name;
}

} // namespace

// The line type starts as BYLAYER, so a record without group 6 follows its layer when crosslink
// runs.
DXFEntity::DXFEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFLinePairBase(pairs, index, arena)
    , lineTypeName_(byLayerName())
{
    color_ = DXFColor::fromLinePairs(linePairsBase(), 0, kDXFToTheEnd, 62, 420, 0);
    const bool required = hasPosition();
    loadValue(&x_, 10, required);
    loadValue(&y_, 20, required);
    loadValue(&z_, 30, false);
    loadString(&lineTypeName_, 6, false);
    loadString(&layerName_, 8, false);
    hasLineWeight_ = loadInteger(&lineWeight_, 370, false);
    std::int64_t space = 0;
    paperSpace_ = loadInteger(&space, 67, false) && space == 1;
    // A scale that is zero, negative or not finite becomes 1, because crosslink multiplies it into
    // the dash scale.
    if (loadValue(&lineTypeScale_, 48, false) && !(std::isfinite(lineTypeScale_) && lineTypeScale_ > 0))
        lineTypeScale_ = 1;
}

// The base class is built first and reads the tag while the parameter still holds the graphic. The
// move into graphic_ comes afterwards, so later code must use graphic_, not the parameter.
DXFEntity::DXFEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y)
    : DXFLinePairBase(arena, graphic ? std::optional<QString>(graphic->graphicTagString()) : std::nullopt)
    , x_(x)
    , y_(y)
    , graphic_(std::move(graphic))
{
    takeExportedGraphicsLayerAndWeight(arena);
}

DXFEntity::~DXFEntity() = default;

void DXFEntity::keepCompactly(DXFRecordStore &store)
{
    DXFLinePairBase::keepCompactly(store);
    layerName_ = store.sharedText(layerName_);
    lineTypeName_ = store.sharedText(lineTypeName_);
}

void DXFEntity::takeExportedGraphicsLayerAndWeight(DXFPairArena &arena)
{
    setAutoCADVersion(0);
    if (!graphic_)
        return;
    if (const CLVLayer *layer = graphic_->graphicLayer())
        layerName_ = layer->layerName();
    layerPair_ = arena.add(DXFLinePair::string(8, layerName_));
    if (const std::shared_ptr<const CLVGraphicStyle> style = graphic_->graphicStyle(); style && style->drawsLine()) {
        hasLineWeight_ = true;
        // The cast drops the fraction: a width of 1 point is 35.28 and is kept as 35. Fitting to a
        // standard weight waits until the pairs are written.
        lineWeight_ = std::int64_t(style->lineWidth() * kDXFHundredthsMMPerPoint);
    }
}

// Resolves colour and line type in place: afterwards color_ and lineTypeName_ hold the results and
// no longer the file's "by layer" marks. The layer has to be found first, as both may depend on
// it. Layer and line type are borrowed pointers and can be null when a name has no match.
void DXFEntity::crosslink(const DXFCrosslinkContext &context)
{
    setAutoCADVersion(context.autoCADVersion);
    trueColorSpace_ = context.trueColorSpace;
    layer_ = nullptr;
    if (layerName_.isEmpty()) {
        if (!context.layers.empty())
            layer_ = context.layers.front();
    } else {
        for (const DXFLayer *layer : context.layers) {
            if (layer->nameDXFLayer().compare(layerName_, Qt::CaseInsensitive) == 0) {
                layer_ = layer;
                break;
            }
        }
    }
    // An index of 256 is DXF's "by layer" said outright; it resolves as an absent one does
    // rather than falling to black. A layer of no colour (one the file only names, or a record
    // without 62; "by block" means nothing for a layer) draws in the foreground colour, as a
    // CAD program makes such a layer: taken as "by block" it would fill solids and hatches
    // white on the white paper.
    // A layer's true colour stands over its index, as over an entity's own; an entity's own true
    // colour (420 without 62) stays its own.
    if (colorByLayer(color_)) {
        const std::int64_t layerColor = layer_ ? layer_->colorNumberDXFLayer() : 0;
        color_.setColorIndex(layerColor == 0 ? kDXFForegroundColorIndex : std::uint64_t(layerColor));
        color_.setState(DXFColorState::File);
        if (!color_.trueColorPresent() && layer_ && layer_->trueColorDXFLayer()) {
            color_.setTrueColor(*layer_->trueColorDXFLayer());
            color_.setByteFormat(DXFColorBytes::RGB);
        }
    }
    // BYBLOCK leaves this name empty, as does BYLAYER without a layer, so no line type is looked
    // up and rtnDashPattern falls back to the default pattern.
    QString lineTypeName;
    if (lineTypeName_.compare(QLatin1String(kDXFByLayer), Qt::CaseInsensitive) == 0)
        lineTypeName = layer_ ? layer_->lineTypeNameDXFLayer() : QString();
    else if (lineTypeName_.compare(QLatin1String(kDXFByBlock), Qt::CaseInsensitive) != 0)
        lineTypeName = lineTypeName_;
    // Comes after the by-layer step, so that a colour taken from the layer goes from the file's
    // state to the program's as well.
    color_.swapBlackWhiteToColorState(DXFColorState::Program);
    DXFLType *found = nullptr;
    if (!lineTypeName.isEmpty()) {
        for (DXFLType *lineType : context.lineTypes) {
            if (lineType->nameLineTypeStr() == lineTypeName) {
                found = lineType;
                break;
            }
        }
    }
    setNameAndLineType(found);
    dashScale_ = context.lineTypeScale * lineTypeScale_;
    positionPt_ = context.documentPoint ? context.documentPoint(x_, y_) : Point{x_, y_};
}

bool DXFEntity::colorByLayer(const DXFColor &color)
{
    return !color.indexPresent() || color.colorIndex() == kDXFByLayerColorIndex;
}

// Has to give the same colour as the by-layer branch of crosslink; otherwise block entities that
// inherit it would differ from entities lying on the layer itself. A null layer gives the
// foreground colour.
DXFColor DXFEntity::layerDrawnColor(const DXFLayer *layer)
{
    // As crosslink resolves an entity's colour "by layer".
    const std::int64_t layerColor = layer ? layer->colorNumberDXFLayer() : 0;
    DXFColor color = DXFColor::withColorIndex(layerColor == 0 ? kDXFForegroundColorIndex : std::uint64_t(layerColor));
    color.setState(DXFColorState::File);
    if (layer && layer->trueColorDXFLayer()) {
        color.setTrueColor(*layer->trueColorDXFLayer());
        color.setByteFormat(DXFColorBytes::RGB);
    }
    color.swapBlackWhiteToColorState(DXFColorState::Program);
    return color;
}

DXFColor DXFEntity::drawnLayerColor() const
{
    const DXFColor *inherited = DXFInsertLayerScope::currentColor();
    return inherited && entityLayerName() == QLatin1String("0") ? *inherited : layerDrawnColor(layer_);
}

bool DXFEntity::drawnOnFrozenLayer() const
{
    return DXFInsertLayerScope::currentTakesAll() || (layer_ && layer_->frozenDXFLayer());
}

// The colour pointer serves as the sign that a scope is open, because a scope's line type may
// itself be null. An entity on "0" then gets that null, not its own layer's line type.
DXFLType *DXFEntity::drawnLayerLineType(DXFLType *ownLayers) const
{
    const bool inherits = DXFInsertLayerScope::currentColor() && entityLayerName() == QLatin1String("0");
    return inherits ? DXFInsertLayerScope::currentLineType() : ownLayers;
}

DXFLType *DXFEntity::layerLineType(const DXFLayer *layer, const std::vector<DXFLType *> &lineTypes)
{
    if (!layer || layer->lineTypeNameDXFLayer().isEmpty())
        return nullptr;
    for (DXFLType *lineType : lineTypes) {
        if (lineType->nameLineTypeStr() == layer->lineTypeNameDXFLayer())
            return lineType;
    }
    return nullptr;
}

// The answer depends on when it is asked. Before crosslink it reflects the name in the record;
// afterwards the name is the resolved one, or empty if no line type was found, which counts as by
// layer here.
bool DXFEntity::lineTypeByLayer() const
{
    return lineTypeName_.isEmpty() || lineTypeName_.compare(QLatin1String(kDXFByLayer), Qt::CaseInsensitive) == 0;
}

// The found flag is saved and put back, so reading these optional groups leaves it as it was. One
// component is enough to make a plane, the others coming from (0, 0, 1): a lone 230 of -1 gives
// (0, 0, -1).
DXFExtrusion DXFEntity::readExtrusion()
{
    const bool found = informationFound();
    double n[3] = {0, 0, 1};
    const bool x = loadValue(&n[0], 210, false);
    const bool y = loadValue(&n[1], 220, false);
    const bool z = loadValue(&n[2], 230, false);
    setInformationFound(found);
    return x || y || z ? DXFExtrusion(n[0], n[1], n[2]) : DXFExtrusion();
}

// Has to run before crosslink, which takes positionPt_ from x_ and y_. A second call would
// transform the already moved point again.
void DXFEntity::placePositionInDrawingPlane(const DXFExtrusion &plane)
{
    if (plane.isDrawingPlane())
        return;
    const Point p = plane.world(x_, y_, z_);
    x_ = p.x;
    y_ = p.y;
}

Rect DXFEntity::dxfBounds() const
{
    return Rect(x_, y_, 0, 0);
}

void DXFEntity::loadEntityLinePairs()
{
    DXFPairList &pairs = mutablePairs();
    DXFPairArena &store = arena();
    pairs.push_back(store.add(DXFLinePair::codeZero(entityType())));
    if (handleEntity())
        pairs.push_back(handleEntity());
    pairs.push_back(entitySubclassPair());
    // Made on first need and kept, so an entity that already has its layer pair reuses it.
    if (!layerPair_)
        layerPair_ = store.add(DXFLinePair::string(8, layerName_));
    pairs.push_back(layerPair_);
    if (!lineTypeName_.isEmpty())
        pairs.push_back(store.add(DXFLinePair::string(6, lineTypeName_)));
    color_.loadEntityLinePairs(pairs, store, 62, 420);
    if (!reactors_.empty()) {
        const DXFReactors reactors(reactors_, store);
        pairs.insert(pairs.end(), reactors.linePairsReactor().begin(), reactors.linePairsReactor().end());
    }
    if (lineTypeName_.isEmpty())
        pairs.push_back(byBlockLineTypePair());
    // The R12 revision gets no group 370. Otherwise a missing weight is written as 0 and a given
    // one as the nearest standard weight, so 36 becomes 35.
    if (exportRevision_ != kDXFRevisionR12)
        pairs.push_back(store.add(DXFLinePair::integer(370, hasLineWeight_ ? standardDXFLineWeight(lineWeight_) : 0)));
}

// By default an entity takes no part in associations; DXFDimensionEntity overrides this method and
// the next.
bool DXFEntity::hasAssociation(const std::vector<DXFDimAssocObject *> &) const
{
    return false;
}

void DXFEntity::establishAssociationsWithEntities(const std::vector<DXFEntity *> &) {}

// Compares numbers when the entity's handle can be read as one, and leaves the matching to the
// handle pair otherwise. A miss is null, so callers can walk a list and stop at the first hit.
DXFEntity *DXFEntity::entityWithHandle(std::uint32_t handle)
{
    const std::optional<std::uint32_t> own = quickHandle();
    if (own)
        return *own == handle ? this : nullptr;
    return handleEntity() && handleEntity()->matchesTargetHandle(handle) ? this : nullptr;
}

// A weight of 0 or a negative special value leaves the width the style came with. A weight of 25
// gives 25 × 0.028346, about 0.71 points, and an entity without group 370 gets 1 point.
void DXFEntity::loadGraphicStyle(CLVMutableGraphicStyle &style) const
{
    if (!hasLineWeight_)
        style.setLineWidth(kDXFLineWidthWithoutWeight);
    else if (lineWeight_ > 0)
        style.setLineWidth(double(lineWeight_) * kDXFPointsPerHundredthMM);
    style.setLineColor(color_.color(false, trueColorSpace_));
    style.setDrawsFill(false);
    style.setDrawsLine(true);
}

void DXFEntity::loadArrow(CLVMutableArrow &arrow) const
{
    arrow.setArrowAtFrontEnd(false);
    arrow.setArrowAtBackEnd(false);
    arrow.setArrowForEachSegment(false);
}

std::shared_ptr<const CLVDashPattern> DXFEntity::rtnDashPattern() const
{
    return lineType_ ? lineType_->rtnDashPatternLType(dashScale_) : CLVDashPattern::sharedDefaultDefault();
}

// Index 0 asks for the block's colour, so an entity with that index takes the given one. An entity
// with no index is by layer and is left alone.
void DXFEntity::setColorEntityFromBlockColor(std::uint64_t colorIndex)
{
    if (color_.indexPresent() && color_.colorIndex() == 0)
        color_.setColorIndex(colorIndex);
}

// A null line type clears the name too, so pointer and name agree; loadEntityLinePairs then writes
// ByBlock.
void DXFEntity::setNameAndLineType(DXFLType *lineType)
{
    lineType_ = lineType;
    lineTypeName_ = lineType ? lineType->nameLineTypeStr() : QString();
}

void DXFEntity::addReactor(const DXFLinePair *reactor)
{
    if (reactor)
        reactors_.push_back(reactor);
}

// Parsed once and cached. The flag is set before parsing, so a missing or unreadable handle is not
// tried again at each call.
std::optional<std::uint32_t> DXFEntity::quickHandle() const
{
    if (!quickHandleKnown_) {
        quickHandleKnown_ = true;
        std::uint32_t handle = 0;
        if (handleEntity() && dxfHandleFromString(&handle, handleEntity()->stringLinePair()))
            quickHandle_ = handle;
    }
    return quickHandle_;
}

void DXFEntity::loadEntityPositionLinePairs()
{
    DXFPairList &pairs = mutablePairs();
    DXFPairArena &store = arena();
    pairs.push_back(store.add(DXFLinePair::real(10, x_)));
    pairs.push_back(store.add(DXFLinePair::real(20, y_)));
    pairs.push_back(store.add(DXFLinePair::real(30, 0)));
}

// styleBuiltGraphic goes first because it gives the graphic a style, which is dereferenced here
// without a test. This method then reverses two of its settings, turning the fill on and the line
// off.
void DXFEntity::styleBuiltFill(CLVGraphic &graphic, std::optional<WindingRule> winding) const
{
    styleBuiltGraphic(graphic);
    CLVMutableGraphicStyle style(*graphic.graphicStyle());
    // The colour passes once through its stored form, as every fill colour a file keeps does.
    const std::optional<PlistDictionary> stored = propertyListFromColor(dxfColor().color(true, trueColorSpace()));
    style.setDrawsFill(true);
    style.setFillColor(stored ? colorFromPropertyList(PlistValue(*stored)) : std::nullopt);
    style.setDrawsLine(false);
    if (winding)
        style.setCLVWindingRule(*winding);
    graphic.setGraphicStyle(DXFGraphicBuild::current().sharedStyle(style));
}

// Changes copies of the graphic's style and arrow, since the held ones are const and may be
// shared, and sets what the current build returns for them. A graphic without a path gets the
// style alone, as dashes and arrow belong to its bezier.
void DXFEntity::styleBuiltGraphic(CLVGraphic &graphic, bool hideAnnotation) const
{
    PathRole *path = graphic.role<PathRole>();
    CLVBezier *bezier = path ? &path->pathGraphic() : nullptr;
    if (hideAnnotation && bezier && bezier->annotation())
        bezier->annotation()->setAnnotationShow(false);
    const std::shared_ptr<const CLVGraphicStyle> given = graphic.graphicStyle();
    CLVMutableGraphicStyle style = given ? CLVMutableGraphicStyle(*given) : CLVMutableGraphicStyle();
    loadGraphicStyle(style);
    std::shared_ptr<const CLVDashPattern> dashes = bezier ? rtnDashPattern() : nullptr;
    // A line type's dashes and gaps are as long as it says: square ends would lengthen every dash
    // by the line's width and close the short gaps.
    if (dashes && dashes->dash() && dashes->countDash() >= 2)
        style.setLineCapStyle(LineCap::Butt);
    graphic.setGraphicStyle(DXFGraphicBuild::current().sharedStyle(style));
    if (!bezier)
        return;
    const std::shared_ptr<const CLVArrow> givenArrow = bezier->arrow();
    CLVMutableArrow arrow = givenArrow ? CLVMutableArrow(*givenArrow) : CLVMutableArrow();
    loadArrow(arrow);
    bezier->setArrow(DXFGraphicBuild::current().sharedArrow(static_cast<const CLVArrow &>(arrow)));
    bezier->setDashPattern(std::move(dashes));
    DXFGraphicBuild::current().shareDecorations(*bezier);
}

const QString &DXFEntity::entityLayerName() const
{
    // An entity that names no layer lies on layer "0", as the format has it.
    static const QString defaultLayer = QStringLiteral("0");
    return layerName_.isEmpty() ? defaultLayer : layerName_;
}

namespace {

// The values of the innermost open scope, one set per thread, so that drawings built on different
// threads do not mix. A null layer and colour mean that no scope is open.
thread_local const QString *dxfInsertLayer = nullptr;
thread_local const DXFColor *dxfInsertLayerColor = nullptr;
thread_local DXFLType *dxfInsertLayerLineType = nullptr;
thread_local bool dxfInsertLayerTakesAll = false;

} // namespace

// Saves the current values before setting the new ones. Layer and colour are kept by address, so
// they must outlive the scope; a temporary passed here would leave a dangling pointer once the
// statement ends.
DXFInsertLayerScope::DXFInsertLayerScope(const QString &layer, const DXFColor &layerColor, DXFLType *layerLineType,
                                         bool takesAll)
    : previous_(dxfInsertLayer)
    , previousColor_(dxfInsertLayerColor)
    , previousLineType_(dxfInsertLayerLineType)
    , previousTakesAll_(dxfInsertLayerTakesAll)
{
    dxfInsertLayer = &layer;
    dxfInsertLayerColor = &layerColor;
    dxfInsertLayerLineType = layerLineType;
    dxfInsertLayerTakesAll = takesAll;
}

// Puts back what the constructor saved, so an inner scope has to end before the outer one; local
// objects do this by themselves.
DXFInsertLayerScope::~DXFInsertLayerScope()
{
    dxfInsertLayer = previous_;
    dxfInsertLayerColor = previousColor_;
    dxfInsertLayerLineType = previousLineType_;
    dxfInsertLayerTakesAll = previousTakesAll_;
}

bool DXFInsertLayerScope::currentTakesAll()
{
    return dxfInsertLayerTakesAll;
}

DXFLType *DXFInsertLayerScope::currentLineType()
{
    return dxfInsertLayerLineType;
}

const QString *DXFInsertLayerScope::current()
{
    return dxfInsertLayer;
}

const DXFColor *DXFInsertLayerScope::currentColor()
{
    return dxfInsertLayerColor;
}

// Rewrites the stored layer name, where drawnLayerName decides at drawing time. It has to come
// before crosslink, which looks the layer up by this name.
void DXFEntity::takeInsertLayer(const DXFEntity &insert)
{
    if (entityLayerName() == QLatin1String("0"))
        layerName_ = insert.entityLayerName();
}

// Expects the entities in file order. In INSERT, ATTRIB, ATTRIB, LINE, ATTRIB the first two
// attributes meet the insert's layer, LINE clears insert_, and the last attribute is left alone.
// The insert is held by address and must stay alive while its attributes follow.
void DXFInsertAttributeLayers::meet(DXFEntity &entity)
{
    if (entity.nameEntity().compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0) {
        insert_ = &entity;
        return;
    }
    if (insert_ && entity.nameEntity().compare(QLatin1String("ATTRIB"), Qt::CaseInsensitive) == 0) {
        entity.takeInsertLayer(*insert_);
        return;
    }
    insert_ = nullptr;
}

// The reference may point at the open scope's name, so a caller that needs it longer has to copy
// it, as DXFDimensionEntity does before opening its own scope.
const QString &DXFEntity::drawnLayerName() const
{
    const QString &own = entityLayerName();
    const QString *inherited = DXFInsertLayerScope::current();
    return inherited && (own == QLatin1String("0") || DXFInsertLayerScope::currentTakesAll()) ? *inherited : own;
}

// The layer is tested before building, so no work is done for another layer; a dimension would
// also use up its single hand-out.
std::shared_ptr<CLVGraphic> DXFEntity::clvGraphicWithZoneOnLayer(const QString &layerName)
{
    if (drawnLayerName() != layerName)
        return nullptr;
    return clvGraphicWithZone();
}

std::shared_ptr<CLVGraphic> DXFEntity::keepBuiltGraphic(std::shared_ptr<CLVGraphic> graphic)
{
    setCLVGraphic(graphic);
    return graphic;
}

// For a caller that supplies the handle text itself in place of the graphic's tag; an empty text
// is passed on as no handle.
DXFEntity::DXFEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, const QString &handleString)
    : DXFLinePairBase(arena, handleString.isEmpty() ? std::nullopt : std::optional<QString>(handleString))
    , x_(x)
    , y_(y)
    , graphic_(std::move(graphic))
{
    takeExportedGraphicsLayerAndWeight(arena);
}

} // namespace velloran
