// Transforms and morphs of a graphic's attributes, and the base answers about which transforms a
// graphic takes. Kinds transform their own geometry in transformGraphic; the attributes that have
// a geometry of their own (gradient direction, shadow offset, pattern tile, line width) follow
// here. Attribute objects are shared, so each is replaced by a new one, never changed in place.
#include "model/CLVGraphic.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "attributes/MorphMethodScaling.h"
#include "foundation/Angles.h"

#include <cmath>

namespace velloran {

namespace {

// Gradients whose centre offset is not above this keep their fill as it is.
constexpr double kTransformGradientMinimumRadius = 0.00001;
// A transform that shrinks a direction below this length leaves the gradient alone.
constexpr double kTransformGradientMinimumScale = 0.00001;

// The gradient turned with the graphic: its direction is the image of the old one under the
// transform's linear part, and its centre offset (a percentage of the graphic's size) grows with
// the stretch along that direction relative to the mean stretch. A fill without an offset, or a
// transform that collapses the direction, answers the fill itself.
std::shared_ptr<const CLVGradientFill> transformFollowingGradientFill(const std::shared_ptr<const CLVGradientFill> &fill,
                                                                      const CLVAffineTrans &transform)
{
    if (!fill || !(fill->gradientRadius() > kTransformGradientMinimumRadius))
        return fill;
    const double angle = fill->gradientAngle();
    const Size direction = transform.transformSize({std::cos(angle), std::sin(angle)});
    const double stretch = std::hypot(direction.width, direction.height);
    const double meanStretch = transform.transformScalar(1);
    if (!(stretch > kTransformGradientMinimumScale) || !(meanStretch > kTransformGradientMinimumScale))
        return fill;
    CLVMutableGradientFill turned(*fill);
    turned.setGradientAngle(normalizeAngle(std::atan2(direction.height, direction.width)));
    turned.setGradientRadius(fill->gradientRadius() * stretch / meanStretch);
    return std::make_shared<const CLVGradientFill>(turned);
}

} // namespace

void CLVGraphic::transformGraphic(const CLVAffineTrans &) {}

void CLVGraphic::transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow)
{
    transformGraphic(transform);
    if (acceptsGradientFill() && gradientFillIsOn())
        setGradientFill(transformFollowingGradientFill(gradientFill(), transform));
    if (includeShadow && acceptsShadow() && shadowIsOn()) {
        CLVMutableShadow shadow(*graphicShadow());
        shadow.applyTransform(transform);
        setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
    }
    // Patterns and hatches are not transformed here: flips go through flipPatternWithFlipSpec.
}

bool CLVGraphic::applyMorphMethod(const MorphMethodScaling &morph)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (!style)
        return false;
    CLVMutableGraphicStyle morphed(*style);
    const bool changed = morphed.applyMorphMethod(morph);
    setGraphicStyle(std::make_shared<const CLVGraphicStyle>(morphed));
    return changed;
}

void CLVGraphic::flipPatternWithFlipSpec(int flipSpec)
{
    if (!patternIsOn())
        return;
    setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
}

void CLVGraphic::replacementsForSingleElementFreeTransforms(GraphicList &) {}

bool CLVGraphic::canRotate() const
{
    return acceptsRotationTransform() || conversionClassForRotation() != nullptr;
}

} // namespace velloran
