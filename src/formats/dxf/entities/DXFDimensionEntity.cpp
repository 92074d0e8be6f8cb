/*
 * Reads a DIMENSION record, resolves its references and gives back one graphic: a built dimension,
 * or the drawing of its block. The constructor keeps raw file coordinates,
 * crosslinkInsertWithBlocks finds the block, and crosslink converts the points, copies the style
 * and tries to build the dimension, so they run in that order. clvGraphicWithZone then chooses
 * between dimension and block. The association methods come last, since they snap the built
 * dimension to graphics other entities have already made. Bounds and circle matching work on the
 * raw coordinates, not the converted ones.
 */
#include "formats/dxf/entities/DXFDimensionEntity.h"

#include "formats/dxf/DXFBlocksSection.h"
#include "formats/dxf/DXFDimAssocObject.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFObjectSection.h"
#include "formats/dxf/entities/DXFBlock.h"
#include "formats/dxf/entities/DXFDimStyleTable.h"
#include "formats/dxf/entities/DXFDimensionBuilders.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "foundation/Angles.h"
#include "geometry/GeometryTolerances.h"
#include "model/dimensions/CLVDimension.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DimensionGraphicMaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace velloran {

namespace {

Rect rectHoldingPoint(const Rect &rect, double x, double y)
{
    const double minX = std::min(rect.minX(), x);
    const double minY = std::min(rect.minY(), y);
    const double maxX = std::max(rect.maxX(), x);
    const double maxY = std::max(rect.maxY(), y);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Where an angle's arc reaches: its two ends and the points where it crosses the axes, on the
// side of the vertex that holds the arc point (the arc the dimension draws), so that a drawing
// placed by its entities' extent holds the whole arc.
Rect rectHoldingAngleArc(const Rect &rect, const DXFAngle &angle)
{
    const double radius = std::hypot(angle.arc.x - angle.vertex.x, angle.arc.y - angle.vertex.y);
    // Written as a negated test so that a NaN radius is turned away too, along with zero.
    if (!(radius > 0) || !std::isfinite(radius))
        return rect;
    const double turn = 2 * std::numbers::pi;
    const auto direction = [&angle](Point p) { return std::atan2(p.y - angle.vertex.y, p.x - angle.vertex.x); };
    // The angle turned from one direction to another, from 0 up to a full turn. fmod keeps the
    // sign of its first operand, so 350° to 10° first gives -340°, which then becomes 20°.
    const auto sweepFrom = [turn](double from, double to) {
        const double sweep = std::fmod(to - from, turn);
        return sweep < 0 ? sweep + turn : sweep;
    };
    double start = direction(angle.first);
    double span = sweepFrom(start, direction(angle.second));
    // When the arc point lies outside the sweep from first to second, the drawn arc is the rest of
    // the circle. With first at 0°, second at 90° and the arc point at 180°, 180° exceeds the span
    // of 90°, so the arc starts at 90° and spans 270°.
    if (sweepFrom(start, direction(angle.arc)) > span) {
        start = direction(angle.second);
        span = turn - span;
    }
    Rect held = rect;
    const auto hold = [&](double at) {
        held = rectHoldingPoint(held, angle.vertex.x + radius * std::cos(at), angle.vertex.y + radius * std::sin(at));
    };
    hold(start);
    hold(start + span);
    // A circle's extremes lie on the axes, so an axis inside the sweep can push the box beyond
    // both ends. For an arc from 30° to 120°, 90° is held (60° along a span of 90°) and 0° is
    // skipped (330° along).
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double axis = quarter * turn / 4;
        if (sweepFrom(start, axis) <= span)
            hold(axis);
    }
    return held;
}

} // namespace

// The kind has to be known before the points are read, because it decides which groups are loaded
// and which are required. Without group 70 it stays None and no kind-specific point is loaded.
DXFDimensionEntity::DXFDimensionEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    std::int64_t flags = 0;
    if (loadInteger(&flags, 70, true)) {
        // The low three bits are added to the first enum value, so the enum's order must follow
        // the file's numbering. A 70 of 166 (128 + 32 + 6) gives 2186, Ordinate, with the text
        // placed by the user and xOrdinate_ false; low bits of 7 land on None.
        const std::int64_t kind = flags & 7;
        type_ = DXFDimensionType(std::int32_t(DXFDimensionType::Linear) + std::int32_t(kind));
        if (type_ == DXFDimensionType::Ordinate)
            xOrdinate_ = (flags & 0x40) != 0;
        if (type_ != DXFDimensionType::None)
            textByUser_ = (flags & 0x80) != 0;
    }
    loadString(&blockName_, 2, true);
    loadString(&userText_, 1, false);
    loadValue(&userRotation_, 53, false);
    loadValue(&orthogonalAngle_, 51, false);
    loadString(&styleName_, 3, true);
    double x = 0;
    double y = 0;
    const bool hasX = loadValue(&x, 10, true);
    const bool hasY = loadValue(&y, 20, true);
    position10Defined_ = hasX && hasY;

    switch (type_) {
    case DXFDimensionType::Linear:
    case DXFDimensionType::Aligned:
        loadPoint(midText_, 11, true);
        loadPoint(leftExt_, 13, true);
        loadPoint(rightExt_, 14, true);
        loadValue(&rotationAngle_, 50, false);
        loadValue(&obliqueAngle_, 52, false);
        break;
    case DXFDimensionType::Angular:
    case DXFDimensionType::AngularThreePoint:
        loadPoint(midText_, 11, false);
        loadPoint(leftExt_, 13, true);
        loadPoint(rightExt_, 14, true);
        loadPoint(onCircle_, 15, true);
        onArc_.defined = loadValue(&onArc_.x, 16, true);
        loadValue(&onArc_.y, 26, false);
        break;
    case DXFDimensionType::Diameter:
    case DXFDimensionType::Radius:
        loadPoint(midText_, 11, true);
        loadPoint(onCircle_, 15, true);
        loadValue(&leaderLength_, 40, false);
        break;
    case DXFDimensionType::Ordinate:
        loadPoint(midText_, 11, true);
        loadPoint(leftExt_, 13, true);
        loadPoint(rightExt_, 14, true);
        break;
    case DXFDimensionType::None:
        break;
    }
    // Where the block is put: the file draws a dimension's block in drawing coordinates, moved
    // only by the clone insertion point when it has one.
    loadPoint(clonePoint_, 12, false);
    readOverrides();
}

// Defined here, where DXFDimension and DXFDimStyleRecord are complete types: the header just
// declares them, and unique_ptr needs the full type to delete its object.
DXFDimensionEntity::~DXFDimensionEntity() = default;

// The y group is the x group plus 10, so 13 pairs with 23. Both loads run before the results are
// combined, so a missing x does not stop y from being read.
bool DXFDimensionEntity::loadPoint(DefinedPoint &point, std::int32_t xCode, bool required)
{
    const bool hasX = loadValue(&point.x, xCode, required);
    const bool hasY = loadValue(&point.y, xCode + 10, required);
    point.defined = hasX && hasY;
    return point.defined;
}

// Collects the pairs between the first 1002 "{" after the DSTYLE mark and the next "}". If the
// first 1002 holds something else, open stays false and the list stays empty. The list keeps
// pointers to the record's own pairs, not copies.
void DXFDimensionEntity::readOverrides()
{
    const std::int64_t after = checkForData(1001, QStringLiteral("DSTYLE"), false);
    if (after == kDXFNotFound)
        return;
    const DXFPairList &pairs = linePairsBase();
    overrides_.emplace();
    bool open = false;
    bool openSeen = false;
    for (std::size_t i = std::size_t(after); i < pairs.size(); ++i) {
        const DXFLinePair *pair = pairs[i];
        if (pair->codeLinePair() == 1002) {
            const QString text = pair->stringLinePair().trimmed();
            if (!openSeen) {
                openSeen = true;
                open = text == QLatin1String("{");
                continue;
            }
            // Another 1002 inside the braces is skipped and opens no nested level, so the first
            // "}" ends the list.
            if (open && text == QLatin1String("}"))
                break;
            continue;
        }
        if (open)
            overrides_->push_back(pair);
    }
}

// Passes the step down to the block found, so that what the block refers to is resolved too. The
// pointer is not owned here and may be null, which later methods test for.
void DXFDimensionEntity::crosslinkInsertWithBlocks(DXFBlocksSection *blocks)
{
    block_ = blocks ? blocks->blockWithName(blockName_) : nullptr;
    if (block_)
        block_->crosslinkInsertWithBlocks(blocks);
}

void DXFDimensionEntity::crosslink(const DXFCrosslinkContext &context)
{
    const DXFDimStyleRecord *shared =
        context.dimStyleTable ? context.dimStyleTable->dimStyleRecordWithName(styleName_) : nullptr;
    // The base class sets the layer and the converted position, which layerLineType and
    // makeDimension need below, so it goes first.
    DXFEntity::crosslink(context);
    layerLineType_ = layerLineType(layer(), context.lineTypes);
    style_.reset();
    if (shared) {
        // The overrides are this dimension's own: the shared record stays as the file has it.
        style_ = shared->copyForDimension();
        // The overrides go in before the style is crosslinked, so that its references are looked
        // up from the overridden values.
        if (overrides_ && !overrides_->empty())
            style_->overrideDimStyleWithLinePairs(*overrides_);
        style_->crosslink(context);
    }
    for (DefinedPoint *point : {&midText_, &clonePoint_, &leftExt_, &rightExt_, &onCircle_, &onArc_}) {
        if (point->defined)
            point->document = context.clvPoint(point->x, point->y);
    }
    dimension_.reset();
    // Waits until points and style are ready, as makeDimension uses both. Without a maker, or with
    // group 10 or 20 missing, dimension_ stays null and the block is drawn instead.
    if (DimensionGraphicMaker *maker = context.dimensionMaker; maker && position10Defined_)
        dimension_ = makeDimension(*maker, context);
    dimensionHandedOut_ = false;
    laterBlockContext_.reset();
    if (block_) {
        blockMove_ = clonePoint_.defined ? Point{context.clvLength(clonePoint_.x), context.clvLength(clonePoint_.y)}
                                         : Point{0, 0};
        // With a graphic standing for the dimension its block is crosslinked only when a further
        // insert of a block holding the dimension needs the drawing.
        if (dimension_ && dimension_->clvDimension())
            laterBlockContext_ = context;
        else
            block_->crosslink(context);
    }
}

// Returns null when the kind or its points allow no graphic; crosslink then prepares the block for
// drawing. The builders borrow style_, which may be null, so the style has to outlive the
// dimension.
std::unique_ptr<DXFDimension> DXFDimensionEntity::makeDimension(DimensionGraphicMaker &maker,
                                                                const DXFCrosslinkContext &context) const
{
    const DXFDimensionContext dimensionContext{context.clvLength(1), context.trueColorSpace};
    const Point position = positionPt();
    switch (type_) {
    case DXFDimensionType::Linear:
    case DXFDimensionType::Aligned:
        if (!leftExt_.defined || !rightExt_.defined || !midText_.defined)
            return nullptr;
        // A dimension that measures nothing has no graphic that shows it: its block draws it, as
        // the program that wrote it does.
        if (context.clvLength(measuredLength()) < kLinearCoordinateTolerance)
            return nullptr;
        if (type_ == DXFDimensionType::Linear)
            return std::make_unique<DXFLinearDimension>(maker, leftExt_.document, rightExt_.document, position,
                                                        midText_.document, style_.get(), dimensionContext);
        return std::make_unique<DXFAlignedDimension>(maker, leftExt_.document, rightExt_.document, position,
                                                     midText_.document, style_.get(), dimensionContext);
    case DXFDimensionType::Angular:
    case DXFDimensionType::AngularThreePoint: {
        if (!leftExt_.defined || !rightExt_.defined || !onCircle_.defined)
            return nullptr;
        std::optional<DXFAngle> angle;
        if (type_ == DXFDimensionType::AngularThreePoint) {
            // The vertex, a point on each extension line and the arc's place.
            angle = DXFAngle{onCircle_.document, leftExt_.document, rightExt_.document, position};
        } else if (onArc_.defined) {
            // The first line from 13 to 14, the second from 10 to 15, the arc through 16.
            angle = angleOfTwoLines(leftExt_.document, rightExt_.document, position, onCircle_.document,
                                    onArc_.document);
        }
        if (!angle)
            return nullptr;
        const std::optional<Point> text = midText_.defined ? std::optional(midText_.document) : std::nullopt;
        return std::make_unique<DXFAngularDimension>(maker, *angle, text, style_.get(), dimensionContext);
    }
    case DXFDimensionType::Diameter:
    case DXFDimensionType::Radius: {
        if (!onCircle_.defined || !midText_.defined)
            return nullptr;
        // 15 on the circle; 10 the point across it (diameter) or the centre (radius).
        const bool diameter = type_ == DXFDimensionType::Diameter;
        // Measured in the file's units because the number goes into the shown text; the converted
        // points would give the distance on the page. Coinciding points measure 0 and give no
        // graphic.
        const double measured = std::hypot(onCircle_.x - xPosition(), onCircle_.y - yPosition());
        if (measured <= 0)
            return nullptr;
        const QString text = replacesMeasuredText() ? QString() : radialMeasuredText(diameter, measured, style_.get());
        return std::make_unique<DXFRadialDimension>(maker, diameter ? DimensionGraphicKind::Diameter
                                                                    : DimensionGraphicKind::Radius,
                                                    onCircle_.document, midText_.document, text, style_.get(),
                                                    dimensionContext);
    }
    default:
        return nullptr;
    }
}

// With ends 30 apart in x and 40 in y, an aligned dimension measures 50, a linear one 30 at
// rotation 0 and 40 at rotation 90.
double DXFDimensionEntity::measuredLength() const
{
    const double dx = rightExt_.x - leftExt_.x;
    const double dy = rightExt_.y - leftExt_.y;
    if (type_ != DXFDimensionType::Linear)
        return std::hypot(dx, dy);
    // A linear dimension measures along its rotation: points level across it are no distance
    // apart.
    const double theta = radiansFromDegrees(rotationAngle_);
    return std::abs(dx * std::cos(theta) + dy * std::sin(theta));
}

bool DXFDimensionEntity::replacesMeasuredText() const
{
    return !userText_.isEmpty() && userText_ != QLatin1String(" ") && userText_ != QLatin1String("<>");
}

// Every exit goes through keepBuiltGraphic, so the entity records what this call gave, null
// included. A dimension that could not be built goes through the block from the first call on.
std::shared_ptr<CLVGraphic> DXFDimensionEntity::clvGraphicWithZone()
{
    // The dimension graphic is handed out once: a dimension inside a block that several inserts
    // place shows through the block's drawing at every further insert, as one graphic cannot
    // stand in two places.
    if (dimension_ && dimension_->clvDimension() && !dimensionHandedOut_) {
        dimensionHandedOut_ = true;
        const std::shared_ptr<CLVGraphic> &graphic = dimension_->clvDimension();
        if (replacesMeasuredText()) {
            DimensionGraphicMaker &maker = dimension_->maker();
            // The form is set and the annotation rebuilt before its text is read, because rest has
            // to be the text's length under the new form.
            maker.setDimensionForm(*graphic, kDimensionFormNothing);
            maker.rebuildAnnotation(*graphic);
            AttributedText text = maker.annotationText(*graphic);
            const Index rest = text.text.size();
            surroundAttributedText(text, userText_, QString());
            maker.setAnnotationText(*graphic, std::move(text));
            // The range begins after the user's text and has the length the annotation had before
            // that text was added: 5 typed characters and 1 existing one give 5 and 1. Text and
            // range have both changed, hence the second rebuild.
            maker.setDimensionRange(*graphic, userText_.size(), rest);
            maker.rebuildAnnotation(*graphic);
        }
        return keepBuiltGraphic(graphic);
    }
    if (!block_)
        return keepBuiltGraphic(nullptr);
    // The crosslink put off earlier runs now, at the first need of the block; dropping the context
    // keeps it from running twice.
    if (laterBlockContext_) {
        block_->crosslink(*laterBlockContext_);
        laterBlockContext_.reset();
    }
    DXFGraphicBuild &graphics = DXFGraphicBuild::current();
    // Stays alive until the method returns, so the block counts as entered while its contents are
    // being built. If entry is refused, nothing is drawn.
    const DXFBlockChainEntry entry(block_);
    if (!entry.entered())
        return keepBuiltGraphic(nullptr);
    if (graphics.insertDepth() == 1 && !graphics.fits(block_->graphicCountEstimate()))
        return keepBuiltGraphic(nullptr);
    // The block's entities on "0" are drawn as the dimension's own, in its layer's colour.
    const QString drawnLayer = drawnLayerName();
    // The layer's name, colour and line type are found before the new scope opens, so they reflect
    // the scope around this dimension. The scope keeps the addresses of name and colour, so both
    // are locals that outlive it.
    const DXFColor layerColor = drawnLayerColor();
    const DXFInsertLayerScope layerScope(drawnLayer, layerColor, drawnLayerLineType(layerLineType_));
    std::shared_ptr<CLVGraphic> graphic = block_->clvGraphicWithZone(dxfColor());
    if (!graphic || graphics.exceeded())
        return keepBuiltGraphic(nullptr);
    // The offset still has the file's sign for y, opposite to the document's. A blockMove_ of (2,
    // 3) moves the drawing by (2, -3).
    const double dx = blockMove_.x;
    const double dy = -blockMove_.y;
    graphic->moveBy(dx, dy);
    graphic->didMoveWithVector(dx, dy);
    graphic->didChange();
    return keepBuiltGraphic(std::move(graphic));
}

// The extent in file units, which needs no converted points. Once a block is set, its extent is
// the whole answer and the definition points are not considered.
Rect DXFDimensionEntity::dxfBounds() const
{
    if (block_)
        return block_->dxfBounds();
    Rect bounds = DXFEntity::dxfBounds();
    for (const DefinedPoint *point : {&midText_, &leftExt_, &rightExt_, &onCircle_, &onArc_}) {
        if (point->defined)
            bounds = rectHoldingPoint(bounds, point->x, point->y);
    }
    // An angle's arc may sweep beyond every point that defines it.
    if ((type_ == DXFDimensionType::Angular || type_ == DXFDimensionType::AngularThreePoint) && leftExt_.defined
        && rightExt_.defined && onCircle_.defined) {
        const Point position{xPosition(), yPosition()};
        const auto raw = [](const DefinedPoint &point) { return Point{point.x, point.y}; };
        // Chooses the points as makeDimension does, but from raw coordinates. The two choices must
        // stay alike, or the extent would be that of another arc than the one drawn.
        std::optional<DXFAngle> angle;
        if (type_ == DXFDimensionType::AngularThreePoint)
            angle = DXFAngle{raw(onCircle_), raw(leftExt_), raw(rightExt_), position};
        else if (onArc_.defined)
            angle = angleOfTwoLines(raw(leftExt_), raw(rightExt_), position, raw(onCircle_), raw(onArc_));
        if (angle)
            bounds = rectHoldingAngleArc(bounds, *angle);
    }
    return bounds;
}

// Also fills targetA_ and targetB_, which are mutable for this reason, so it has to run before
// they are used. Without a readable handle of its own the dimension cannot be matched and the
// earlier answer stands; nothing here turns associated_ back to false.
bool DXFDimensionEntity::hasAssociation(const std::vector<DXFDimAssocObject *> &associations) const
{
    const std::optional<std::uint32_t> own = quickHandle();
    if (!own)
        return associated_;
    for (const DXFDimAssocObject *association : associations) {
        const DXFLinePair *handle = association ? association->handleForDXFObject() : nullptr;
        if (!handle || !handle->handleValid() || !association->hasHandleDim() || association->handleDim() != *own)
            continue;
        // A later object naming the dimension replaces what an earlier one said.
        targetA_.reset();
        if (association->hasAssociatedTargetA()) {
            targetA_ = association->handleAssociatedTargetA();
            targetB_.reset();
            if (association->hasAssociatedTargetB())
                targetB_ = association->handleAssociatedTargetB();
        }
        associated_ = true;
    }
    return associated_;
}

// Needs targetA_ from hasAssociation and a target whose graphic is already built. The search ends
// at the first entity with the handle, whether or not it has a graphic to snap to.
void DXFDimensionEntity::establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities)
{
    // Both ends snap to the graphic the first end measures.
    if (!targetA_ || !dimension_ || !dimension_->clvDimension())
        return;
    for (DXFEntity *entity : entities) {
        DXFEntity *found = entity ? entity->entityWithHandle(*targetA_) : nullptr;
        if (!found)
            continue;
        if (const std::shared_ptr<CLVGraphic> &target = found->clvGraphic())
            dimension_->snapToGraphic(*target);
        return;
    }
}

void DXFDimensionEntity::establishAssociations(DXFDrawing &drawing)
{
    std::vector<DXFDimAssocObject *> associations;
    if (const DXFObjectSection *objects = drawing.dxfObjects()) {
        for (const std::unique_ptr<DXFObject> &object : objects->dimensionAssociations()) {
            if (auto *association = dynamic_cast<DXFDimAssocObject *>(object.get()))
                associations.push_back(association);
        }
    }
    // hasAssociation is called first because it sets targetA_. An object that names the dimension
    // but no first target counts as no association here, so a diameter or radius still searches by
    // position.
    const bool associated = hasAssociation(associations) && targetA_;
    const auto *records = drawing.dxfEntities();
    // Only a diameter or a radius looks for what it measures without an association.
    const bool radial = type_ == DXFDimensionType::Diameter || type_ == DXFDimensionType::Radius;
    if (!dimension_ || !dimension_->clvDimension() || !records || (!associated && !radial))
        return;
    for (const std::unique_ptr<DXFLinePairBase> &record : *records) {
        auto *entity = dynamic_cast<DXFEntity *>(record.get());
        DXFEntity *found = nullptr;
        // With a target the search goes by handle alone; measuresCircle is not tried even if no
        // entity has that handle.
        if (associated)
            found = entity ? entity->entityWithHandle(*targetA_) : nullptr;
        else if (measuresCircle(entity))
            found = entity;
        if (!found)
            continue;
        if (const std::shared_ptr<CLVGraphic> &target = found->clvGraphic())
            dimension_->snapToGraphic(*target);
        return;
    }
}

// Works in file units. With 10 at (0, 0) and 15 at (10, 0), a diameter looks for radius 5 about
// (5, 0), within 0.005, and a radius for 10 about (0, 0), within 0.01.
bool DXFDimensionEntity::measuresCircle(const DXFEntity *entity) const
{
    // Without an association a diameter measures the circle it lies across, and a radius the
    // circle or arc about its centre (10) through its point (15): centre and radius alike to a
    // thousandth of the radius.
    const auto *circle = dynamic_cast<const DXFCircleEntity *>(entity);
    if (!circle || !onCircle_.defined)
        return false;
    const bool diameter = type_ == DXFDimensionType::Diameter;
    // An arc also passes the circle cast above, so a diameter has to refuse arcs here, while a
    // radius accepts both.
    if (diameter ? dynamic_cast<const DXFArcEntity *>(entity) != nullptr : type_ != DXFDimensionType::Radius)
        return false;
    const double across = std::hypot(onCircle_.x - xPosition(), onCircle_.y - yPosition());
    const double radius = diameter ? across / 2 : across;
    const double tolerance = radius * 1e-3;
    const double cx = diameter ? (onCircle_.x + xPosition()) / 2 : xPosition();
    const double cy = diameter ? (onCircle_.y + yPosition()) / 2 : yPosition();
    // Asking for a positive radius keeps coinciding points from matching a circle of radius 0 at
    // the same spot.
    return radius > 0 && std::abs(circle->dxfRadius() - radius) <= tolerance
           && std::hypot(circle->xPosition() - cx, circle->yPosition() - cy) <= tolerance;
}

} // namespace velloran
