// Shape recognition and the pairwise pass of promotion.
#include "formats/pdf/PdfPromotion.h"

#include "formats/pdf/CLVPDFRotatedTextPlaceHolder.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/images/BitmapPixelTests.h"
#include "geometry/PathWeld.h"
#include "geometry/ShapeRecognition.h"
#include "model/group/CLVCrop.h"
#include "model/image/CLVImage.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/roles/CropPathRole.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "model/shapes/rounded/InvertedCornerRectangles.h"
#include "text/area/CLVTextArea.h"

#include <cmath>

namespace velloran {

namespace {

// The importers' tolerance for rounded corners.
constexpr double kPdfRoundedRectTolerance = 0.02;
// A solid image becomes the fill of a rectangle only where the two cover the same area.
constexpr double kPdfSolidImageBoundsTolerance = 0.5;
// An image's scale and shear this close to one pixel a unit, upright, draws as a pattern's tile.
constexpr double kPdfImageTileTolerance = 0.001;
// Rectangles whose corners are this close are one outline.
constexpr double kPdfSameOutlineTolerance = 0.001;

bool promotionIsExactly(const CLVGraphic &graphic, const CLVGraphicClass &graphicClass)
{
    return &graphic.graphicClass() == &graphicClass;
}

bool promotionIsKind(const CLVGraphic &graphic, const CLVGraphicClass &graphicClass)
{
    return graphic.graphicClass().isKindOf(graphicClass);
}

BezierPath promotionPathOf(const CLVGraphic &graphic)
{
    return graphic.bezPath().value_or(BezierPath());
}

bool promotionNearlyEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}

template <class Shape>
std::shared_ptr<Shape> promotionShapeFrom(const CLVBezier &bezier)
{
    auto shape = std::make_shared<Shape>();
    shape->clvinitWithCLVBez(bezier);
    return shape;
}

template <class Shape>
std::shared_ptr<CLVGraphic> rectShapeFrom(const CLVBezier &bezier, const Rect &rect)
{
    auto shape = promotionShapeFrom<Shape>(bezier);
    shape->bezCreateWithRect(rect);
    return shape;
}

std::shared_ptr<CLVGraphic> roundedShapeFrom(const CLVBezier &bezier, const RoundedRectDescription &description)
{
    if (description.kind & kRoundedRectEqualRadii) {
        auto rounded = promotionShapeFrom<CLVRoundedRectangle>(bezier);
        rounded->setCornerRadius(description.radius[0]);
        rounded->bezCreateWithRect(description.rect);
        return rounded;
    }
    auto radius = promotionShapeFrom<CLVRadiusRectangle>(bezier);
    for (int corner = 0; corner < 4; ++corner)
        radius->setRadius(description.radius[std::size_t(corner)], corner);
    radius->bezCreateWithRect(description.rect);
    return radius;
}

// A dashed stroke lays its dashes from where the path starts and the way it runs. A shape
// rebuilt from its box (a rectangle, an oval, a rounded rectangle) starts at a corner of its own
// and may run the other way, so a dashed outline becomes one only when the rebuilt outline runs
// as the path ran; else none, and the path stays as it was (a polygon, or the path itself).
std::shared_ptr<CLVGraphic> keptWhereDashesLie(std::shared_ptr<CLVGraphic> shape, const CLVBezier &bezier,
                                               const BezierPath &path)
{
    const std::shared_ptr<const CLVGraphicStyle> style = bezier.graphicStyle();
    const std::shared_ptr<const CLVDashPattern> dash = bezier.dashPattern();
    if (!shape || !style || !style->drawsLine() || !dash || !dash->dash() || dash->countDash() < 1)
        return shape;
    const std::optional<BezierPath> rebuilt = shape->bezPath();
    return rebuilt && rebuilt->sameElementsWithin(path, kPdfSameOutlineTolerance) ? shape : nullptr;
}

// The shape a closed outline is drawn as when it is a rectangle, an oval or a rounded rectangle,
// rebuilt from its box; none for any other outline.
std::shared_ptr<CLVGraphic> recognisedShapeOfBox(const CLVBezier &bezier, const BezierPath &path)
{
    Rect rect;
    if (checkForRectangle(path, rect)) {
        if (promotionNearlyEqual(rect.size.width, rect.size.height, kPdfPromotionSquareTolerance))
            return rectShapeFrom<CLVSquare>(bezier, rect);
        return rectShapeFrom<CLVRectangle>(bezier, rect);
    }
    if (checkForOval(path, rect)) {
        if (promotionNearlyEqual(rect.size.width, rect.size.height, kPdfPromotionSquareTolerance))
            return rectShapeFrom<CLVCircle>(bezier, rect);
        return rectShapeFrom<CLVOval>(bezier, rect);
    }
    if (checkForShortSegmentCircle(path, rect))
        return rectShapeFrom<CLVCircle>(bezier, rect);
    RoundedRectDescription rounded;
    rounded.tolerance = kPdfRoundedRectTolerance;
    if (checkForRoundedRectangle(path, rounded)) {
        if (rounded.kind & kRoundedRectConcave)
            return invertedCornerRectangle(rounded.radius, rounded.kind & kRoundedRectEqualRadii, rounded.rect,
                                           [&bezier](CLVBezier &made) { made.clvinitWithCLVBez(bezier); });
        return roundedShapeFrom(bezier, rounded);
    }
    return nullptr;
}

std::shared_ptr<CLVGraphic> recognisedShape(const CLVBezier &bezier, const BezierPath &path)
{
    Point from, to;
    if (checkForLineFrom(path, from, to)) {
        auto line = promotionShapeFrom<CLVLine>(bezier);
        BezierPath straight;
        straight.moveTo(from);
        straight.lineTo(to);
        line->setBezPath(std::move(straight));
        return line;
    }
    if (std::shared_ptr<CLVGraphic> shape = keptWhereDashesLie(recognisedShapeOfBox(bezier, path), bezier, path))
        return shape;
    BezierPath linear;
    if (checkForLinear(path, linear)) {
        auto polyline = promotionShapeFrom<CLVPath>(bezier);
        polyline->setBezPath(std::move(linear));
        return polyline;
    }
    return nullptr;
}

// Equal paths, or the same rectangle however its outline runs: an outline promoted to a rectangle
// has been rebuilt from its corners, while the clip keeps the corners in the order the PDF gave.
bool promotionSameOutline(const BezierPath &a, const BezierPath &b)
{
    if (isEqualToPath(a, b))
        return true;
    Rect ra, rb;
    const double t = kPdfSameOutlineTolerance;
    return checkForRectangle(a, ra) && checkForRectangle(b, rb) && promotionNearlyEqual(ra.minX(), rb.minX(), t)
        && promotionNearlyEqual(ra.minY(), rb.minY(), t) && promotionNearlyEqual(ra.maxX(), rb.maxX(), t)
        && promotionNearlyEqual(ra.maxY(), rb.maxY(), t);
}

std::shared_ptr<const CLVGraphicStyle> promotionStyleOf(const CLVGraphic &graphic)
{
    std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    return style ? style : std::make_shared<const CLVGraphicStyle>();
}

bool promotionPatternFills(const CLVGraphic &graphic)
{
    return graphic.graphicPattern() && graphic.graphicPattern()->patternFill();
}

// What the pass does after a pair.
enum class PairOutcome { Kept, RemoveSecond, RemoveFirst, AbsorbSecond };

PairOutcome combinePair(CLVGraphic &a, CLVGraphic &b)
{
    const CLVGraphicClass &bezierClass = CLVBezier::staticGraphicClass();
    const CLVGraphicClass &textClass = CLVTextArea::staticGraphicClass();
    if (promotionIsKind(a, textClass) && promotionIsKind(b, textClass))
        return PairOutcome::Kept;  // text pairs are left to the run merge
    if (promotionIsKind(a, bezierClass) && promotionIsKind(b, bezierClass))
        return combineBezierWithBezier(*pathGraphicOf(&a), *pathGraphicOf(&b))
                   ? PairOutcome::RemoveSecond
                   : PairOutcome::Kept;
    if (promotionIsKind(a, CLVImage::staticGraphicClass()) && promotionIsKind(b, bezierClass))
        return combineImageWithBezier(*imageGraphicOf(&a), *pathGraphicOf(&b)) ? PairOutcome::RemoveFirst
                                                                                               : PairOutcome::Kept;
    if (checkCropImage(a) && promotionIsKind(b, bezierClass))
        return combineCropImageWithBezier(*CLVGroup::asGroup(&a), *pathGraphicOf(&b))
                   ? PairOutcome::RemoveFirst
                   : PairOutcome::Kept;
    const CLVGraphicClass &cropClass = CLVCrop::staticGraphicClass();
    if (promotionIsExactly(a, cropClass) && promotionIsExactly(b, cropClass))
        return combineCropImageWithCrop(*CLVGroup::asGroup(&a), *CLVGroup::asGroup(&b))
                   ? PairOutcome::AbsorbSecond
                   : PairOutcome::Kept;
    return PairOutcome::Kept;
}

} // namespace

std::shared_ptr<CLVGraphic> promoteBezier(const CLVBezier &bezier)
{
    std::shared_ptr<CLVGraphic> shape = recognisedShape(bezier, promotionPathOf(bezier));
    if (!shape)
        return nullptr;
    // A shading paints as a path with a gradient fill: the shape keeps it.
    if (bezier.gradientFill() && shape->gradientFill() != bezier.gradientFill())
        shape->setGradientFill(bezier.gradientFill());
    shape->invalidateBounds();
    return shape;
}

void promoteCheckGraphicAtIndex(Index index, CLVGraphic::GraphicList &graphics, CLVDocument *document)
{
    if (index < 0 || index >= Index(graphics.size()) || !graphics[std::size_t(index)])
        return;
    std::shared_ptr<CLVGraphic> &graphic = graphics[std::size_t(index)];
    if (promotionIsExactly(*graphic, CLVBezier::staticGraphicClass())) {
        if (std::shared_ptr<CLVGraphic> shape = promoteBezier(*pathGraphicOf(graphic.get())))
            graphic = std::move(shape);
        return;
    }
    if (&graphic->graphicClass() == &CLVPDFRotatedTextPlaceHolder::staticGraphicClass()) {
        auto &placeHolder = static_cast<CLVPDFRotatedTextPlaceHolder &>(*graphic);
        placeHolder.setGraphicDocument(document);
        if (std::shared_ptr<CLVTextArea> area = placeHolder.closeOutGraphic())
            graphic = std::move(area);
    }
}

bool combineBezierWithBezier(CLVBezier &fill, const CLVBezier &stroke)
{
    const std::shared_ptr<const CLVGraphicStyle> a = promotionStyleOf(fill);
    const std::shared_ptr<const CLVGraphicStyle> b = promotionStyleOf(stroke);
    if (a->drawsLine() == b->drawsLine() || a->drawsLine())
        return false;
    const BezierPath pathA = promotionPathOf(fill);
    const BezierPath pathB = promotionPathOf(stroke);
    if (pathA.elementCount() != pathB.elementCount() || !isEqualToPath(pathA, pathB))
        return false;
    if (a->drawsFill()) {
        if (b->drawsFill() && !(promotionPatternFills(fill) && !promotionPatternFills(stroke)))
            return false;
    } else if (!(promotionPatternFills(fill) && !promotionPatternFills(stroke))) {
        return false;
    }
    CLVMutableGraphicStyle merged(*a);
    merged.setDrawsLine(true);
    merged.setLineColor(b->lineColor());
    merged.setLineWidth(b->lineWidth());
    merged.setStrokePosition(StrokePosition::Front);
    fill.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(merged)));
    // A dashed outline stays dashed: the stroke's dash goes with its line.
    if (stroke.dashPattern())
        fill.setDashPattern(stroke.dashPattern());
    fill.invalidateBounds();
    return true;
}

bool combineImageWithBezier(CLVImage &image, CLVBezier &rectangle)
{
    if (!promotionIsExactly(rectangle, CLVRectangle::staticGraphicClass()))
        return false;
    // Only an image that covers the rectangle's own area is its fill; one elsewhere stays.
    const Rect imageBounds = image.hiddenBounds();
    const Rect rectBounds = rectangle.hiddenBounds();
    const double t = kPdfSolidImageBoundsTolerance;
    if (!promotionNearlyEqual(imageBounds.minX(), rectBounds.minX(), t) || !promotionNearlyEqual(imageBounds.minY(), rectBounds.minY(), t)
        || !promotionNearlyEqual(imageBounds.maxX(), rectBounds.maxX(), t) || !promotionNearlyEqual(imageBounds.maxY(), rectBounds.maxY(), t))
        return false;
    const std::optional<Color> solid = imageIsSolidColor(image.imageValue());
    if (!solid)
        return false;
    CLVMutableGraphicStyle filled(*promotionStyleOf(rectangle));
    filled.setDrawsFill(true);
    filled.setFillColor(*solid);
    filled.setStrokePosition(StrokePosition::Front);
    rectangle.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(filled)));
    return true;
}

bool checkCropImage(const CLVGraphic &graphic)
{
    const CLVGroup *crop = graphic.role<CropPathRole>() ? CLVGroup::asGroup(&graphic) : nullptr;
    if (!crop)
        return false;
    const auto &members = crop->groupArray();
    return members.size() == 2 && members[0] && members[1] && promotionIsKind(*members[0], CLVImage::staticGraphicClass())
        && promotionIsKind(*members[1], CLVBezier::staticGraphicClass());
}

// A fill's pattern draws its tile a tile pixel a user unit, upright, from the top left of the
// outline's bounds, repeated. An image is its outline's tile only when it is drawn so: one pixel a
// unit, neither turned nor flipped, its top left there, and covering the bounds (past its edges
// the tile would repeat where nothing showed). Any other image (magnified, perhaps shown as
// squares and not smoothed, turned, or placed elsewhere) stays clipped to its outline.
bool imageIsTileOfOutline(CLVImage &image, const BezierPath &outline)
{
    const AffineTransform placed = image.combinedTransforms();
    constexpr double t = kPdfImageTileTolerance;
    if (!promotionNearlyEqual(placed.m11, 1, t) || !promotionNearlyEqual(placed.m22, 1, t)
        || !promotionNearlyEqual(placed.m12, 0, t) || !promotionNearlyEqual(placed.m21, 0, t))
        return false;
    const Rect shown = image.hiddenBounds();
    const Rect bounds = outline.controlPointBounds();
    const double reach = kPdfSolidImageBoundsTolerance;
    return promotionNearlyEqual(shown.minX(), bounds.minX(), reach) && promotionNearlyEqual(shown.minY(), bounds.minY(), reach)
        && shown.maxX() >= bounds.maxX() - reach && shown.maxY() >= bounds.maxY() - reach;
}

bool combineCropImageWithBezier(CLVGroup &crop, CLVBezier &outline)
{
    const auto &members = crop.groupArray();
    if (members.size() != 2 || promotionStyleOf(outline)->drawsFill())
        return false;
    if (!promotionSameOutline(promotionPathOf(*members[1]), promotionPathOf(outline)))
        return false;
    auto &image = *imageGraphicOf(members[0].get());
    if (!imageIsTileOfOutline(image, promotionPathOf(outline)))
        return false;
    CLVMutablePattern pattern;
    pattern.setImagePattern(image.image());
    pattern.setPatternFill(true);
    pattern.setPatternOverlay(false);
    outline.setGraphicPattern(std::make_shared<const CLVPattern>(static_cast<const CLVPattern &>(pattern)));
    return true;
}

bool combineCropImageWithCrop(CLVGroup &first, const CLVGroup &second)
{
    const auto *cropA = first.role<CropPathRole>();
    const auto *cropB = second.role<CropPathRole>();
    const std::shared_ptr<CLVGraphic> pathA = cropA ? cropA->cropPath() : nullptr;
    const std::shared_ptr<CLVGraphic> pathB = cropB ? cropB->cropPath() : nullptr;
    const CLVGraphicClass &bezierClass = CLVBezier::staticGraphicClass();
    if (!pathA || !pathB || !promotionIsKind(*pathA, bezierClass) || !promotionIsKind(*pathB, bezierClass))
        return false;
    if (!isEqualToPath(promotionPathOf(*pathA), promotionPathOf(*pathB)))
        return false;
    const CLVGraphic::GraphicList members = second.groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (member && member->graphicTag() != pathB->graphicTag())
            first.groupAddGraphic(member);
    }
    first.invalidateBounds();
    return true;
}

// The pass keeps the graphics it is done with in a new list, so that a page of many merges does
// not shift the rest of the list at every removal.
void promoteConvertedGraphics(CLVGraphic::GraphicList &graphics, CLVDocument *document)
{
    if (graphics.empty())
        return;
    promoteCheckGraphicAtIndex(0, graphics, document);
    if (graphics.size() < 2)
        return;
    const std::size_t n = graphics.size();
    CLVGraphic::GraphicList done;
    done.reserve(n);
    std::shared_ptr<CLVGraphic> a = std::move(graphics[0]);
    std::size_t next = 1;
    auto takeNextAsFirst = [&] {
        if (next < n) {
            promoteCheckGraphicAtIndex(Index(next), graphics, document);
            a = std::move(graphics[next++]);
        } else {
            a = nullptr;
        }
    };
    while (a && next < n) {
        promoteCheckGraphicAtIndex(Index(next), graphics, document);
        std::shared_ptr<CLVGraphic> &b = graphics[next];
        const PairOutcome outcome = b ? combinePair(*a, *b) : PairOutcome::Kept;
        switch (outcome) {
        case PairOutcome::Kept:
            done.push_back(std::move(a));
            a = std::move(b);
            ++next;
            break;
        case PairOutcome::RemoveSecond:
            done.push_back(std::move(a));
            ++next;
            takeNextAsFirst();
            break;
        case PairOutcome::RemoveFirst:
            done.push_back(std::move(b));
            ++next;
            takeNextAsFirst();
            break;
        case PairOutcome::AbsorbSecond:
            ++next;
            break;
        }
    }
    if (a)
        done.push_back(std::move(a));
    graphics = std::move(done);
}

} // namespace velloran
