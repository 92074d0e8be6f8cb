// The colour-space targets of a path: besides the base's style, hatch, pattern, gradient and
// shadow, the colours that only paths have. A coloured brush (on, with a style other than 0)
// replaces them all, since the path then draws only its brush paths; a brush that is on with
// style 0 leaves the base's answer alone. Otherwise an arrow with colours of its own and a dash
// pattern that paints its spaces join in. An annotation in use converts its text colours as a
// target of its own, after the path.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/AnnotationTextTarget.h"
#include "model/path/periphery/PathDecorationRoles.h"

namespace velloran {

namespace {

const BrushColorRole *colouredBrushOf(const CLVBezier &path)
{
    if (!path.brushIsOn())
        return nullptr;
    const auto *role = dynamic_cast<const BrushColorRole *>(path.brush().get());
    return role && role->brushStyle() == BrushStyle::FromBrush ? role : nullptr;
}

// A brush that is on draws in place of the stroke, arrows and dashes.
bool brushReplacesStroke(const CLVBezier &path)
{
    return path.brushIsOn();
}

// The arrow when it is on and draws with a style of its own rather than the path's colours.
const CLVArrow *arrowWithOwnColorsOf(const CLVBezier &path)
{
    if (!path.arrowIsOn())
        return nullptr;
    const CLVArrow *arrow = path.arrow().get();
    return arrow && !arrow->useCurveFillAndStrokeColor() && arrow->arrowGraphicStyle() ? arrow : nullptr;
}

bool dashSpacesColoured(const CLVBezier &path)
{
    const std::shared_ptr<const CLVDashPattern> &pattern = path.dashPattern();
    return pattern && pattern->dash() && pattern->useColorSpaceDash();
}

} // namespace

void CLVBezierPeriphery::addAnnotationColorTarget(GraphicList &targets)
{
    const CLVBezier &path = bezier();
    if (!path.annotationInUse())
        return;
    AnnotationTextTarget *annotation = CLVAnnotation::textTargetOf(path.annotation());
    if (!annotation)
        return;
    if (std::shared_ptr<CLVGraphic> target = annotation->colorSpaceTargetInView(graphicView()))
        targets.push_back(std::move(target));
}

void CLVBezierPeriphery::loadAllColorSpaceTargets(GraphicList &targets)
{
    CLVGraphic::loadAllColorSpaceTargets(targets);
    addAnnotationColorTarget(targets);
}

void CLVBezierPeriphery::loadActiveColorSpaceTargets(GraphicList &targets)
{
    CLVGraphic::loadActiveColorSpaceTargets(targets);
    addAnnotationColorTarget(targets);
}

CLVSupportedColorSpace CLVBezierPeriphery::clvSupportedColorSpace() const
{
    using enum CLVSupportedColorSpace;
    const CLVBezier &path = bezier();
    if (const BrushColorRole *brush = colouredBrushOf(path))
        return brush->clvSupportedColorSpace();
    CLVSupportedColorSpace code = CLVGraphic::clvSupportedColorSpace();
    if (code == Various || brushReplacesStroke(path))
        return code;
    // An arrow colour without a code beside a coded style makes the answer "various", unlike
    // the base's combination, which passes over missing codes.
    const auto combine = [](CLVSupportedColorSpace r, CLVSupportedColorSpace a) {
        if (r == None)
            return a;
        return r == a ? r : Various;
    };
    if (const CLVArrow *arrow = arrowWithOwnColorsOf(path)) {
        code = combine(code, arrow->arrowGraphicStyle()->clvSupportedColorSpace());
        if (code == Various)
            return code;
    }
    if (dashSpacesColoured(path))
        code = combine(code, path.dashPattern()->clvSupportedColorSpace());
    return code;
}

std::optional<CLVGraphic::AttributeList>
CLVBezierPeriphery::mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const
{
    const CLVBezier &path = bezier();
    if (const BrushColorRole *brush = colouredBrushOf(path)) {
        const CLVSupportedColorSpace code = brush->clvSupportedColorSpace();
        if (code == CLVSupportedColorSpace::None || code == space)
            return std::nullopt;
        std::shared_ptr<const CLVBrush> converted = brush->brushConvertedToSupportedColorSpace(space);
        if (!converted)
            return std::nullopt;
        return AttributeList{std::move(converted)};
    }
    std::optional<AttributeList> mapped = CLVGraphic::mappedColorDictionariesWithSupportedColorSpace(space);
    if (brushReplacesStroke(path))
        return mapped;
    const auto append = [&mapped](std::shared_ptr<const ArchivableAttribute> attribute) {
        if (!mapped)
            mapped.emplace();
        mapped->push_back(std::move(attribute));
    };
    if (const CLVArrow *arrow = arrowWithOwnColorsOf(path)) {
        const std::shared_ptr<const CLVGraphicStyle> &style = arrow->arrowGraphicStyle();
        const CLVSupportedColorSpace code = style->clvSupportedColorSpace();
        if (code != CLVSupportedColorSpace::None && code != space) {
            // mapToColorSpace answers none when no colour changes; the arrow then keeps its style.
            if (std::shared_ptr<const CLVGraphicStyle> converted = style->mapToColorSpace(space)) {
                CLVMutableArrow edited(*arrow);
                edited.setArrowGraphicStyle(std::move(converted));
                append(edited.arrow());
            }
        }
    }
    if (dashSpacesColoured(path)) {
        // Converted whatever its present code, so that the space colour is always stored anew.
        CLVMutableDashPattern pattern(*path.dashPattern());
        if (const std::optional<Color> &colour = pattern.colorSpaceDash())
            pattern.setColorSpaceDash(colorConvertedToSupportedColorSpace(*colour, space));
        append(std::make_shared<const CLVDashPattern>(pattern));
    }
    return mapped;
}

CLVGraphic::AttributeList CLVBezierPeriphery::unmappedColorDictionaries() const
{
    const CLVBezier &path = bezier();
    if (colouredBrushOf(path))
        return {path.brush()};
    AttributeList attributes = CLVGraphic::unmappedColorDictionaries();
    if (brushReplacesStroke(path))
        return attributes;
    if (arrowWithOwnColorsOf(path))
        attributes.push_back(path.arrow());
    if (dashSpacesColoured(path))
        attributes.push_back(path.dashPattern());
    return attributes;
}

void CLVBezierPeriphery::mapWithColorDictionaries(const AttributeList &attributes)
{
    if (attributes.empty())
        return;
    CLVBezier &path = bezier();
    if (colouredBrushOf(path)) {
        for (const auto &attribute : attributes) {
            if (auto brush = std::dynamic_pointer_cast<const CLVBrush>(attribute))
                path.setBrush(std::move(brush));
        }
        return;
    }
    CLVGraphic::mapWithColorDictionaries(attributes);
    for (const auto &attribute : attributes) {
        if (auto arrow = std::dynamic_pointer_cast<const CLVArrow>(attribute))
            path.setArrow(std::move(arrow));
        else if (auto pattern = std::dynamic_pointer_cast<const CLVDashPattern>(attribute))
            path.setDashPattern(std::move(pattern));
    }
}

} // namespace velloran
