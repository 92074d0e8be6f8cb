#include "formats/dxf/entities/DXFInsertEntity.h"

#include "formats/dxf/DXFBlocksSection.h"
#include "formats/dxf/entities/DXFBlock.h"
#include "formats/dxf/entities/DXFBlockClip.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "foundation/Angles.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVAffineTrans.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace velloran {

namespace {

constexpr double kDXFInsertRotationMinimumDegrees = 0.01;
constexpr double kDXFInsertUnitScaleTolerance = 1e-9;

using NarrowedStyles = std::map<const CLVGraphicStyle *, std::shared_ptr<const CLVGraphicStyle>>;

// A line weight is a width on the paper, not a length of the block: CAD programs draw a scaled
// insert's lines as wide as the same weight anywhere else, while the transform that places the
// block widens what it draws by its scale. Its lines are narrowed by that scale beforehand.
// Graphics that shared a style share its narrowed copy.
void keepLineWidthsThroughScale(CLVGraphic &graphic, double scale, NarrowedStyles &narrowed)
{
    if (CLVGroup *group = CLVGroup::asGroup(&graphic)) {
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
            if (member)
                keepLineWidthsThroughScale(*member, scale, narrowed);
        }
        graphic.invalidateBounds();
        return;
    }
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (!style || !style->drawsLine() || !(style->lineWidth() > 0))
        return;
    std::shared_ptr<const CLVGraphicStyle> &copy = narrowed[style.get()];
    if (!copy) {
        CLVMutableGraphicStyle made(*style);
        made.setLineWidth(style->lineWidth() / scale);
        copy = std::make_shared<const CLVGraphicStyle>(made);
    }
    graphic.setGraphicStyle(copy);
    graphic.invalidateBounds();
}

} // namespace

DXFInsertEntity::DXFInsertEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    loadString(&blockName_, 2, true);
    loadValue(&rotation_, 50, false);
    loadValue(&xScale_, 41, false);
    loadValue(&yScale_, 42, false);
    // A scale of 0 would collapse the block to nothing: DXF writers mean 1 by it.
    if (xScale_ == 0 || !std::isfinite(xScale_))
        xScale_ = 1;
    if (yScale_ == 0 || !std::isfinite(yScale_))
        yScale_ = 1;
    // The insertion point and the turn are in the plane of the extrusion direction. Seen from
    // above a plane turned by phi, mirrored or not, the block turns by phi + rotation, or (the
    // plane mirrored) by phi - rotation with its y reversed.
    const DXFExtrusion plane = readExtrusion();
    if (!plane.isDrawingPlane()) {
        placePositionInDrawingPlane(plane);
        const double phi = degreesFromRadians(plane.worldAngle(0));
        if (plane.mirrors()) {
            rotation_ = phi - rotation_;
            yScale_ = -yScale_;
        } else {
            rotation_ = phi + rotation_;
        }
    }
}

DXFInsertEntity::DXFInsertEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena, PlacedUnscaled)
    : DXFEntity(pairs, index, arena)
{
    loadString(&blockName_, 2, true);
}

void DXFInsertEntity::crosslinkInsertWithBlocks(DXFBlocksSection *blocks)
{
    block_ = blocks ? blocks->blockWithName(blockName_) : nullptr;
    if (block_)
        block_->crosslinkInsertWithBlocks(blocks);
}

void DXFInsertEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    layerLineType_ = layerLineType(layer(), context.lineTypes);
    if (block_) {
        block_->crosslink(context);
        insertionPt_ = context.clvPoint(xPosition(), yPosition());
        basePt_ = context.clvPoint(block_->xBlock(), block_->yBlock());
        if (context.objects) {
            DXFInsertClip clip = dxfInsertClip(linePairsBase(), *context.objects);
            clipBoundary_ = std::move(clip.boundary);
            clipInverted_ = clip.inverted;
            clipPoints_.clear();
            for (const Point p : clipBoundary_)
                clipPoints_.push_back(context.clvPoint(p.x, p.y));
        }
    }
    if (std::abs(rotation_) > kDXFInsertRotationMinimumDegrees)
        rotationAngle_ = reverseAngle(normalizeAngle(radiansFromDegrees(rotation_)));
}

QString DXFInsertEntity::blockLayerName() const
{
    return block_ ? block_->layerBlock() : QString();
}

Rect DXFInsertEntity::dxfBounds() const
{
    if (!block_)
        return Rect(xPosition(), yPosition(), 0, 0);
    Rect inner = block_->dxfBounds();
    // A clipped insert reaches no further than its boundary; an inverted clip only cuts a hole.
    if (!clipBoundary_.empty() && !clipInverted_) {
        double minX = clipBoundary_.front().x;
        double maxX = minX;
        double minY = clipBoundary_.front().y;
        double maxY = minY;
        for (const Point p : clipBoundary_) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        minX = std::max(minX, inner.minX());
        minY = std::max(minY, inner.minY());
        maxX = std::min(maxX, inner.maxX());
        maxY = std::min(maxY, inner.maxY());
        if (maxX < minX || maxY < minY)
            return Rect(xPosition(), yPosition(), 0, 0);
        inner = Rect(minX, minY, maxX - minX, maxY - minY);
    }
    // The block's corners taken from its base point to the insertion point, scaled and turned.
    const double radians = radiansFromDegrees(rotation_);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const double bx = ((corner & 1) ? inner.maxX() : inner.minX()) - block_->xBlock();
        const double by = ((corner & 2) ? inner.maxY() : inner.minY()) - block_->yBlock();
        const double sx = bx * xScale_;
        const double sy = by * yScale_;
        const double x = xPosition() + c * sx - s * sy;
        const double y = yPosition() + s * sx + c * sy;
        minX = corner == 0 ? x : std::min(minX, x);
        maxX = corner == 0 ? x : std::max(maxX, x);
        minY = corner == 0 ? y : std::min(minY, y);
        maxY = corner == 0 ? y : std::max(maxY, y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

std::shared_ptr<CLVGraphic> DXFInsertEntity::clvGraphicWithZone()
{
    return keepBuiltGraphic(build(nullptr));
}

std::shared_ptr<CLVGraphic> DXFInsertEntity::clvGraphicWithZoneOnLayer(const QString &layerName)
{
    return keepBuiltGraphic(build(&layerName));
}

std::shared_ptr<CLVGraphic> DXFInsertEntity::build(const QString *layerName)
{
    if (!block_)
        return nullptr;
    DXFGraphicBuild &graphics = DXFGraphicBuild::current();
    // A block on the chain already inserts itself; past the deepest chain nothing more is built.
    const DXFBlockChainEntry entry(block_);
    if (!entry.entered())
        return nullptr;
    // Refused before building when the block's graphics could not all be had.
    if (graphics.insertDepth() == 1 && !graphics.fits(block_->graphicCountEstimate()))
        return nullptr;
    // The block's entities on "0" are drawn on this insert's layer, in its colour "by layer"
    // (an insert on "0" inside another block passes on the layer it is drawn on).
    const QString drawnLayer = drawnLayerName();
    const DXFColor layerColor = drawnLayerColor();
    const DXFInsertLayerScope layerScope(drawnLayer, layerColor, drawnLayerLineType(layerLineType_), drawnOnFrozenLayer());
    std::shared_ptr<CLVGraphic> graphic = layerName ? block_->clvGraphicWithZoneOnLayer(*layerName, dxfColor())
                                                    : block_->clvGraphicWithZone(dxfColor());
    if (!graphic || graphics.exceeded())
        return nullptr;
    return place(dxfClippedBlockGraphic(std::move(graphic), clipPoints_, clipInverted_));
}

std::shared_ptr<CLVGraphic> DXFInsertEntity::place(std::shared_ptr<CLVGraphic> graphic)
{
    graphic->makeBoundsValid();
    const bool scaled = std::abs(xScale_ - 1) > kDXFInsertUnitScaleTolerance || std::abs(yScale_ - 1) > kDXFInsertUnitScaleTolerance;
    const double blockAngle = block_->rotationBlockAngle();
    if (rotationAngle_ == 0 && blockAngle == 0 && !scaled) {
        const double dx = insertionPt_.x - basePt_.x;
        const double dy = insertionPt_.y - basePt_.y;
        graphic->moveBy(dx, dy);
        graphic->didMoveWithVector(dx, dy);
        graphic->didChange();
        return graphic;
    }
    // The block's base point goes to the insertion point, the block (turned by its own rotation
    // first) scaled and turned about it (y down in the document, so the DXF's counter-clockwise
    // turn is the reversed angle).
    CLVAffineTrans transform;
    transform.translate(insertionPt_.x, insertionPt_.y);
    transform.rotateByRadians(rotationAngle_);
    transform.scale(xScale_, yScale_);
    if (blockAngle != 0)
        transform.rotateByRadians(blockAngle);
    transform.translate(-basePt_.x, -basePt_.y);
    // The turned group's member is tagged as every member is; the group is tagged by its caller.
    if (!isValidGraphicTag(graphic->graphicTag()))
        DXFGraphicBuild::current().tagGraphic(*graphic);
    const double widthScale = std::sqrt(std::abs(xScale_ * yScale_));
    if (scaled && widthScale > 0 && std::isfinite(widthScale)) {
        NarrowedStyles narrowed;
        keepLineWidthsThroughScale(*graphic, widthScale, narrowed);
        graphic->makeBoundsValid();
    }
    auto turned = std::make_shared<CLVFreeTransformInteractive>();
    turned->groupAddGraphic(graphic, nullptr);
    turned->transformGraphicAndGradientFill(transform, false);
    turned->invalidateBounds();
    turned->generateHiddenBounds();
    turned->generateVisibleBounds();
    turned->generateSelectedBounds();
    turned->didChange();
    return turned;
}

bool DXFInsertEntity::hasAssociation(const std::vector<DXFDimAssocObject *> &associations) const
{
    return block_ && block_->hasAssociation(associations);
}

void DXFInsertEntity::establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities)
{
    if (block_)
        block_->establishAssociationsWithEntities(entities);
}

DXFEntity *DXFInsertEntity::entityWithHandle(std::uint32_t handle)
{
    if (DXFEntity *own = DXFEntity::entityWithHandle(handle))
        return own;
    return block_ ? block_->entityWithHandle(handle) : nullptr;
}

} // namespace velloran
