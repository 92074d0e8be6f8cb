// Transforms and morphs of a graphic's attributes, and the base answers about which transforms a
// graphic takes. Kinds transform their own geometry in transformGraphic; the attributes that have
// a geometry of their own (shadow offset, pattern tile, line width) follow here. Attribute objects are shared, so each is replaced by a new one, never changed in place.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "attributes/MorphMethodScaling.h"
#include "foundation/Angles.h"
#include "model/hosts/DecorationRoles.h"

#include <cmath>

namespace velloran {

void CLVGraphic::transformGraphic(const CLVAffineTrans &) {}

void CLVGraphic::transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow)
{
    transformGraphic(transform);
    // Text and marks attached to the graphic follow through its annotation role.
    if (AnnotationRole *annotation = role<AnnotationRole>())
        annotation->transformAttachedAnnotation(transform);
    // A gradient's angle, centre offset and burst are relative to the graphic, so the fill is
    // kept as it is: turning or scaling the graphic carries the gradient with it when drawn.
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
