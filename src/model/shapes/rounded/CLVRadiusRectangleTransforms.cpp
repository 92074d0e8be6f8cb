// The radius rectangle under transforms and flips, which carry its radii along, and its
// conversions.
#include "model/shapes/rounded/CLVRadiusRectangle.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVPattern.h"
#include "foundation/CLVAffineTrans.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"

#include <string_view>

namespace velloran {

namespace {

// Below this sum of width and height a transform cannot tell how much it scaled.
constexpr double kRadiusScaleMinimumExtent = 0.001;
// Serves the path route in transformGraphic: at or below this sum the factor stays 1, so a
// point-sized path never leads to a division by almost zero.
constexpr double kRadiusPathScaleMinimumExtent = 0.0001;

bool isRoundedFamilyClass(const CLVGraphicClass &graphicClass)
{
    return &graphicClass == &CLVRoundedRectangle::staticGraphicClass()
           || &graphicClass == &CLVRadiusRectangle::staticGraphicClass();
}

// What a radius rectangle is never made: shapes without its corners. The line, a kind above the
// shapes, is known here as the registry holds it.
bool refusedByRadiusRectangle(const CLVGraphicClass &graphicClass)
{
    return &graphicClass == &CLVPolygon::staticGraphicClass() || &graphicClass == &CLVPath::staticGraphicClass()
           || &graphicClass == &CLVSquare::staticGraphicClass()
           || &graphicClass == graphicClassNamed(QString::fromLatin1(kCLVLineClassName));
}

// Width plus height, not one side or the area: the sum stays above zero when one side collapses,
// and even scaling by s multiplies it by exactly s.
double radiusRectangleExtent(const Rect &r)
{
    return r.width() + r.height();
}

} // namespace

void CLVRadiusRectangle::transformGraphic(const CLVAffineTrans &transform)
{
    if (path().isEmpty())
        return;
    // Measured before the base class transforms the path, as the factor compares the bounds on
    // both sides of that call. A 100 by 50 path stretched to 200 by 50 gives 250 / 150, so a
    // radius of 12 becomes 20.
    const double before = radiusRectangleExtent(path().bounds());
    CLVRectangle::transformGraphic(transform);
    const double after = radiusRectangleExtent(path().bounds());
    const double factor = before > kRadiusPathScaleMinimumExtent ? after / before : 1;
    for (double &radius : radia_)
        radius *= factor;
    // The frame held from before the transform no longer describes the outline.
    setDefiningRectValid(false);
}

void CLVRadiusRectangle::transformGraphicTransformProperties(const CLVAffineTrans *transform,
                                                            std::uint32_t properties)
{
    if (!transform || !(properties & kTransformPropertyValid) || (properties & kTransformPropertyIdentity))
        return;
    const double before = radiusRectangleExtent(hiddenBounds());
    if (properties & kTransformPropertyScales) {
        // The radii follow the mean scale of the sides; the rebuild below must already see them.
        const Rect r = hiddenBounds();
        // The two diagonals together reach all four mapped corners, so the union is their bounding
        // box; one diagonal alone would miss two corners once the transform turns or skews.
        Rect mapped = rectFromPoints(transform->transformPoint(r.origin), transform->transformPoint({r.maxX(), r.maxY()}));
        mapped = rectUnion(mapped, rectFromPoints(transform->transformPoint({r.maxX(), r.minY()}),
                                                  transform->transformPoint({r.minX(), r.maxY()})));
        if (before > kRadiusScaleMinimumExtent) {
            const double factor = radiusRectangleExtent(mapped) / before;
            for (double &radius : radia_)
                radius *= factor;
        }
    }
    CLVRectangle::transformGraphicTransformProperties(transform, properties);
}

// Null means the shape can take the transform as it is. Even scaling and quarter turns pass, since
// circular corners stay circular; free rotation, skewing and uneven scaling name the Bezier class.
const char *CLVRadiusRectangle::classForTransformProperties(std::uint32_t properties) const
{
    // Tested first, so a transform flagged as pure translation or identity passes whatever other
    // bits are set.
    if (properties & (kTransformPropertyPureTranslation | kTransformPropertyIdentity))
        return nullptr;
    // Anything that would turn the circular corners into other curves makes a path graphic.
    if ((properties & kTransformPropertySkews)
        || ((properties & kTransformPropertyRotates) && !(properties & kTransformPropertyRightAngle))
        || ((properties & kTransformPropertyScales) && !(properties & kTransformPropertyScalesEvenly)))
        return kCLVBezierClassName;
    return nullptr;
}

const CLVGraphicClass *CLVRadiusRectangle::conversionClassForRotation() const
{
    return graphicClassNamed(QString::fromLatin1(kCLVContinuousBezierClassName));
}

// Permutes the radii so that each travels with its corner, numbered clockwise from the top-left.
// From 1, 2, 3, 4: spec 1 (left-right mirror) gives 2, 1, 4, 3; spec 2 (top-bottom mirror) 4, 3,
// 2, 1; spec 3 (quarter turn clockwise) 4, 1, 2, 3; spec 4 (quarter turn back) 2, 3, 4, 1; spec 5
// (half turn) 3, 4, 1, 2.
std::shared_ptr<CLVGraphic> CLVRadiusRectangle::flipWithFlipSpec(int flipSpec)
{
    const std::array<double, 4> o = radia_;
    switch (flipSpec) {
    case 1:
        radia_ = {o[1], o[0], o[3], o[2]};
        break;
    case 2:
        radia_ = {o[3], o[2], o[1], o[0]};
        break;
    case 3:
        radia_ = {o[3], o[0], o[1], o[2]};
        // The rectangle's turn rebuilds the outline and turns the fills.
        return CLVRectangle::flipWithFlipSpec(flipSpec);
    case 4:
        radia_ = {o[1], o[2], o[3], o[0]};
        return CLVRectangle::flipWithFlipSpec(flipSpec);
    case 5:
        radia_ = {o[2], o[3], o[0], o[1]};
        break;
    default:
        // An unknown spec changes nothing and returns the graphic itself, or null when no
        // shared_ptr owns it.
        return weak_from_this().lock();
    }
    // Mirrors and the half turn keep the frame, so the outline is rebuilt in the same bounds from
    // the permuted radii.
    bezCreateWithRect(hiddenBounds());
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    return weak_from_this().lock();
}

bool CLVRadiusRectangle::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &this->graphicClass())
        return false;
    if (!CLVRectangle::acceptsConvertToClass(graphicClass) && !isRoundedFamilyClass(graphicClass))
        return false;
    // Applied last, so it overrides what the plain rectangle or the rounded family test let
    // through.
    return !refusedByRadiusRectangle(graphicClass);
}

// An empty list from the branches here means no conversion took place: the class is the graphic's
// own, or it made no fitting graphic.
CLVGraphic::GraphicList CLVRadiusRectangle::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass == &this->graphicClass())
        return {};
    const bool toRounded = &graphicClass == &CLVRoundedRectangle::staticGraphicClass();
    const bool toRadius = &graphicClass == &CLVRadiusRectangle::staticGraphicClass();
    if (&graphicClass == &CLVContinuousBezier::staticGraphicClass() || &graphicClass == &CLVBezier::staticGraphicClass()) {
        auto bezier = pathGraphicPointerOf(graphicClass.make ? graphicClass.make() : nullptr);
        if (!bezier)
            return {};
        bezier->clvinitWithCLVBez(*this);
        bezier->setGraphicDocument(graphicDocument());
        bezier->invalidateBounds();
        return {bezier};
    }
    if (!toRounded && !toRadius)
        return CLVRectangle::convertToClass(graphicClass);
    auto shape = std::dynamic_pointer_cast<CLVRadiusRectangle>(graphicClass.make ? graphicClass.make() : nullptr);
    if (!shape)
        return {};
    shape->clvinitWithCLVBez(*this);
    // One radius has to stand for four: 10, 20, 30 and 40 become 25.
    if (toRounded)
        shape->setCornerRadii((radia_[0] + radia_[1] + radia_[2] + radia_[3]) * 0.25);
    else
        shape->radia_ = radia_;
    // Comes after the radii, because storing them does not rebuild the outline.
    shape->bezCreateWithRect(hiddenBounds());
    shape->setGraphicDocument(graphicDocument());
    shape->invalidateBounds();
    return {shape};
}

bool CLVRadiusRectangle::acceptsConvertToFilledShape() const
{
    return !arrowIsOn() && !(dashPattern() && dashPattern()->dash());
}

const CLVGraphicClass &CLVRadiusRectangle::classWithInsert() const
{
    return CLVBezier::staticGraphicClass();
}

} // namespace velloran
