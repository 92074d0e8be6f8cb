// The rectangle under transforms, flips and reversal; its conversions into related shapes, its
// fillet and its natural size.
#include "model/shapes/CLVRectangle.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVPattern.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/NumberText.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "model/shapes/ShapeClassNames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velloran {

namespace {

// The radius every corner of a rounded or radius rectangle gets from a conversion.
constexpr double kRectangleConversionRadius = 20;

// Classes are compared by the address of their static class object, so a subclass of a listed
// class does not match unless it is listed itself.
bool rectangleConvertibleClass(const CLVGraphicClass &graphicClass)
{
    for (const CLVGraphicClass *convertible :
         {&CLVSquare::staticGraphicClass(), &CLVRectangle::staticGraphicClass(), &CLVRoundedRectangle::staticGraphicClass(),
          &CLVRadiusRectangle::staticGraphicClass(), &CLVOval::staticGraphicClass(), &CLVRotatedRect::staticGraphicClass()})
        if (&graphicClass == convertible)
            return true;
    return false;
}

} // namespace

void CLVRectangle::transformGraphic(const CLVAffineTrans &transform)
{
    // The stored rectangle no longer describes the outline once the points have been transformed.
    // While the flag is off, lastTwoPointsDistinct measures the path's bounds instead.
    definingRectValid_ = false;
    CLVPolygon::transformGraphic(transform);
}

// Keeps the shape a rectangle by transforming the corners of its bounds and rebuilding the outline
// in the box around them. A missing, invalid or identity transform leaves everything untouched.
void CLVRectangle::transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t properties)
{
    if (!transform || !(properties & kTransformPropertyValid) || (properties & kTransformPropertyIdentity))
        return;
    const Rect r = hiddenBounds();
    const std::array<Point, 4> corners = {
        transform->transformPoint({r.minX(), r.minY()}), transform->transformPoint({r.maxX(), r.minY()}),
        transform->transformPoint({r.maxX(), r.maxY()}), transform->transformPoint({r.minX(), r.maxY()})};
    // Any corner can become the lowest or highest after a turn or mirroring, so all four are
    // compared. A box of 100 by 60 at the origin, turned so that (x, y) becomes (-y, x), gives x
    // from -60 to 0 and y from 0 to 100, hence a box of 60 by 100 at (-60, 0).
    Point low = corners[0];
    Point high = corners[0];
    for (const Point &corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    const Rect box{low.x, low.y, high.x - low.x, high.y - low.y};
    // The outline builder does not touch the bounds caches, so they are dropped here and generated
    // again after the rebuild.
    invalidateBounds();
    bezCreateWithRect(soundDefiningRect(box));
    setDefiningRectValid(true);
    generateAllBounds();
}

// The class needed to hold the transformed shape, or null where a rectangle still can. The order
// matters: a transform that both skews and rotates yields the polygon, since a rotated rectangle
// cannot show a skew. A right-angle turn keeps the sides parallel to the axes and needs no other
// class.
const char *CLVRectangle::classForTransformProperties(std::uint32_t properties) const
{
    if (properties & (kTransformPropertyPureTranslation | kTransformPropertyIdentity))
        return nullptr;
    if (properties & kTransformPropertySkews)
        return kCLVPolygonClassName;
    if ((properties & kTransformPropertyRotates) && !(properties & kTransformPropertyRightAngle))
        return kCLVRotatedRectClassName;
    return nullptr;
}

const CLVGraphicClass *CLVRectangle::conversionClassForRotation() const
{
    return &CLVRotatedRect::staticGraphicClass();
}

bool CLVRectangle::acceptsFlipWithFlipSpec(int flipSpec) const
{
    // A plain flip of an axis-parallel rectangle changes nothing unless a fill turns with it.
    return patternIsOn() || gradientFillIsOn() || flipSpec == 3 || flipSpec == 4;
}

std::shared_ptr<CLVGraphic> CLVRectangle::flipWithFlipSpec(int flipSpec)
{
    // These two specs exchange width and height about the centre. A box of 100 by 60 at the origin
    // has its centre at (50, 30) and becomes 60 by 100 at (20, -20). The old bounds are read
    // before the builder replaces the outline.
    if (flipSpec == 3 || flipSpec == 4) {
        const Rect r = hiddenBounds();
        const Point centre = r.center();
        bezCreateWithRect({centre.x - r.height() / 2, centre.y - r.width() / 2, r.height(), r.width()});
        invalidateBounds();
    }
    // Shadows turn through the graphic core; gradients are drawn relative to the graphic.
    flipApplyTransform(flipTransformWithFlipSpec(flipSpec, nativeCenterGraphic()));
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    // Null when no shared pointer owns this graphic.
    return weak_from_this().lock();
}

std::shared_ptr<CLVGraphic> CLVRectangle::reversePath()
{
    // Reversal exchanges the two ends of the outline, so differing arrow ends change places with
    // it. Equal ends need no new arrow.
    if (const std::shared_ptr<const CLVArrow> &ends = arrow(); ends && ends->arrowAtFrontEnd() != ends->arrowAtBackEnd()) {
        PlistDictionary swapped = ends->propertyListRepresentation();
        const PlistValue front = swapped.value(QString::fromLatin1(kArrowFrontEndKey));
        const PlistValue back = swapped.value(QString::fromLatin1(kArrowBackEndKey));
        // Both keys are removed before either is written back, so an absent value moves as well:
        // an arrow with only a front entry ends up with only a back entry.
        swapped.remove(QString::fromLatin1(kArrowFrontEndKey));
        swapped.remove(QString::fromLatin1(kArrowBackEndKey));
        if (!back.isNone())
            swapped.insert(QString::fromLatin1(kArrowFrontEndKey), back);
        if (!front.isNone())
            swapped.insert(QString::fromLatin1(kArrowBackEndKey), front);
        setArrow(std::make_shared<const CLVArrow>(swapped));
    }
    // The flag has to change before bezCreate, which reads it while rebuilding the outline from
    // the current bounds.
    setReversedPath(!reversedPath());
    bezCreate();
    return weak_from_this().lock();
}

bool CLVRectangle::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // graphicClass() is virtual, so this refuses the object's actual class. A subclass can
    // therefore still be converted to a plain rectangle.
    if (&graphicClass == &this->graphicClass())
        return false;
    return CLVPolygon::acceptsConvertToClass(graphicClass) || rectangleConvertibleClass(graphicClass);
}

CLVGraphic::GraphicList CLVRectangle::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass == &this->graphicClass())
        return {};
    // Handled ahead of the general case because this class is also in the convertible list, but is
    // built from a width, height and centre instead of a defining rectangle.
    if (&graphicClass == &CLVRotatedRect::staticGraphicClass()) {
        auto rotated = std::dynamic_pointer_cast<CLVRotatedRect>(graphicClass.make ? graphicClass.make() : nullptr);
        if (!rotated)
            return {};
        rotated->clvinitWithCLVBez(*this);
        const Rect r = hiddenBounds();
        rotated->setWidthRotatedRect(r.width());
        rotated->setHeightRotatedRect(r.height());
        rotated->setCenterRotatedRect(nativeCenterGraphic());
        rotated->bezCreate();
        rotated->setGraphicDocument(graphicDocument());
        rotated->invalidateBounds();
        return {rotated};
    }
    // Classes outside the list are left to the polygon's own conversion.
    if (!rectangleConvertibleClass(graphicClass))
        return CLVPolygon::convertToClass(graphicClass);
    auto shape = std::dynamic_pointer_cast<CLVRectangle>(graphicClass.make ? graphicClass.make() : nullptr);
    if (!shape)
        return {};
    shape->clvinitWithCLVBez(*this);
    // The radius is set before the outline is built, so that the first outline already has its
    // corners.
    if (&graphicClass == &CLVRoundedRectangle::staticGraphicClass()
        || &graphicClass == &CLVRadiusRectangle::staticGraphicClass())
        shape->setCornerRadii(kRectangleConversionRadius);
    // The new shape takes this graphic's bounds. The builder is called directly, so the new
    // shape's caches are invalidated afterwards.
    shape->bezCreateWithRect(hiddenBounds());
    shape->setGraphicDocument(graphicDocument());
    shape->invalidateBounds();
    return {shape};
}

// Type 0 gives the rounded rectangle and every other type the shape with cut corners, where the
// radius is the length cut off. The result is a new graphic; the list is empty if the class is not
// registered or cannot be made as a rectangle.
CLVGraphic::GraphicList CLVRectangle::filletWithRadius(double radius, int type, bool)
{
    const char *name = type == 0 ? kCLVRoundedRectangleClassName : kCLVBiOctagonRectClassName;
    const CLVGraphicClass *registered = graphicClassNamed(QString::fromLatin1(name));
    auto shape = std::dynamic_pointer_cast<CLVRectangle>(registered && registered->make ? registered->make() : nullptr);
    if (!shape)
        return {};
    shape->clvinitWithCLVBez(*this);
    shape->setCornerRadii(radius);
    shape->bezCreateWithRect(hiddenBounds());
    shape->setGraphicDocument(graphicDocument());
    shape->invalidateBounds();
    return {shape};
}

// The natural size is a square on the shorter side, with the origin kept: 100 by 60 at (10, 20)
// gives 60 by 60 at (10, 20).
std::optional<PlistDictionary> CLVRectangle::naturalProperties() const
{
    Rect r = const_cast<CLVRectangle *>(this)->hiddenBounds();
    const double side = std::min(r.width(), r.height());
    r.size = {side, side};
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, r)));
    return properties;
}

// The bounds as they are, under the same key and in the same text form that overlayProperties
// reads back.
std::optional<PlistDictionary> CLVRectangle::currentNaturalProperties() const
{
    const Rect r = const_cast<CLVRectangle *>(this)->hiddenBounds();
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, r)));
    return properties;
}

void CLVRectangle::overlayProperties(const PlistDictionary &properties)
{
    CLVPolygon::overlayProperties(properties);
    const PlistValue &bounds = properties.value(QString::fromLatin1(kGraphicBoundsKey));
    // Properties without a bounds string leave the geometry alone.
    if (!bounds.isString())
        return;
    // Invalidation comes first, since it would otherwise discard the geometric bounds stored just
    // below. The text may hold a negative or non-finite size, so it is made sound before it
    // reaches the cache and the builder.
    invalidateBounds();
    const Rect r = soundDefiningRect(rectFromString(bounds.toString()));
    setHiddenBounds(r);
    setHiddenBoundsValid(true);
    bezCreateWithRect(r);
}

} // namespace velloran
