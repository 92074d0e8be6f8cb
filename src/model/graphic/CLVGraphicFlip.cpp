// Flips and quarter turns of a graphic about its centre, and the hooks by which importers ask
// whether a graphic can take a transform itself.
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

CLVAffineTrans CLVGraphic::flipTransformWithFlipSpec(int flipSpec, Point center)
{
    // Translations prepend: the last step written acts first, so points are moved to the
    // centre, flipped or turned, and moved back: p -> c + op(p - c).
    CLVAffineTrans transform;
    transform.translate(center.x, center.y);
    // The pattern's flip codes are the graphic's.
    switch (static_cast<PatternFlip>(flipSpec)) {
    case PatternFlip::Horizontal: transform.scale(-1, 1); break;
    case PatternFlip::Vertical: transform.scale(1, -1); break;
    case PatternFlip::TurnPlus90:
        transform.rotateByDegrees(90);
        transform.setPureRotation(true);
        break;
    case PatternFlip::TurnMinus90:
        transform.rotateByDegrees(-90);
        transform.setPureRotation(true);
        break;
    case PatternFlip::Both: transform.scale(-1, -1); break;
    default: break;
    }
    transform.translate(-center.x, -center.y);
    return transform;
}

std::shared_ptr<CLVGraphic> CLVGraphic::flipWithFlipSpec(int flipSpec)
{
    const CLVAffineTrans transform = flipTransformWithFlipSpec(flipSpec, nativeCenterGraphic());
    // The geometry through the general transform (a path's outline, what is attached to it), then
    // the gradient and shadow, which a flip in place turns as the outline turns. Without the first
    // a path with no flip of its own turned its gradient and left its outline as it was.
    transformGraphicAndGradientFill(transform, false);
    flipApplyTransform(transform);
    // The pattern's tile flips with the graphic. An unknown flip code still reaches it, and
    // the pattern leaves its tile as it is.
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    return weak_from_this().lock();
}

void CLVGraphic::flipApplyTransform(const CLVAffineTrans &transform)
{
    // The gradient is drawn against the bounds, which a flip in place leaves where they were:
    // its directions turn with the outline, on a copy, as gradients are shared too.
    if (gradientFillIsOn()) {
        CLVMutableGradientFill turned(*gradientFill());
        turned.applyTransform(transform);
        setGradientFill(std::make_shared<const CLVGradientFill>(turned));
    }
    // Shadows are shared: turn a copy and keep the copy.
    if (acceptsShadow() && shadowIsOn()) {
        CLVMutableShadow shadow(*graphicShadow());
        shadow.applyTransform(transform);
        setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
    }
}

const char *CLVGraphic::classForTransformProperties(std::uint32_t transformProperties) const
{
    if (transformProperties & (kTransformPropertyPureTranslation | kTransformPropertyIdentity))
        return nullptr;
    return kFreeTransformInteractiveClassName;
}

void CLVGraphic::transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t)
{
    const double dx = transform ? transform->tX : 0;
    const double dy = transform ? transform->tY : 0;
    moveBy(dx, dy);
    didMoveWithVector(dx, dy);
}

} // namespace velloran
