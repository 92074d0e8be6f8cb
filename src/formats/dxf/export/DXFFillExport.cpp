/*
 * Builds the HATCH for a graphic's fill. One fill kind is chosen from the graphic's switches and
 * style, the HATCH is made for it, and the boundary function of the graphic's row fills its
 * boundary list from the outline entity. A HATCH that gets a boundary is then linked with the
 * outline and appended to the target; otherwise it is dropped.
 */
#include "formats/dxf/export/DXFFillExport.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "formats/dxf/entities/DXFGradient.h"
#include "formats/dxf/entities/DXFHatchBoundaries.h"
#include "formats/dxf/entities/DXFHatchEntity.h"
#include "formats/dxf/export/DXFExportRows.h"
#include "formats/dxf/export/DXFExportTags.h"
#include "formats/dxf/export/DXFPathExport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Spot and conical gradients of a smaller radius are centred.
constexpr double kCentredGradientRadius = 4;

enum class FillKind { None, Solid, Gradient, Hatch };

// The order settles which fill wins: solid, then gradient, then hatch. A pattern rules out the
// first two but not the hatch, so a graphic with both a pattern and a hatch on yields Hatch.
FillKind fillKindOf(const CLVGraphic &graphic, const CLVGraphicStyle *style)
{
    const bool pattern = graphic.patternIsOn();
    // Both the switch and the gradient object are required, because the Gradient case dereferences
    // the object without another test.
    const bool gradient = graphic.gradientFillIsOn() && graphic.gradientFill();
    if (!pattern && !gradient && style && style->drawsFill() && style->fillColor())
        return FillKind::Solid;
    if (!pattern && gradient)
        return FillKind::Gradient;
    if (graphic.hatchIsOn() && graphic.graphicHatch())
        return FillKind::Hatch;
    return FillKind::None;
}

} // namespace

void loadDXFHatch(const CLVGradientFill &gradient, DXFHatchEntity &hatch, const DXFExportMapping &layer)
{
    hatch.setDXFGradientFillHatch(true);
    hatch.setHatchPatternName(QStringLiteral("SOLID,_O"));
    hatch.setaHatchGradientDXFColor(DXFColor::withColor(gradient.startGradientColor()));
    hatch.setbHatchGradientDXFColor(DXFColor::withColor(gradient.endGradientColor()));
    // Zero holds for the linear kinds and for a small radius; the branch for larger spot and
    // conical radii overwrites it.
    hatch.setCenteredValueHatchGradient(0);
    switch (gradient.gradientFillType()) {
    case GradientFillType::Vertical:
        // The gradient runs along the y axis, so the angle is 270 degrees where y grows downward
        // and 90 degrees otherwise.
        hatch.setRadiansHatchGradient(layer.plusDown() ? 3 * std::numbers::pi / 2 : std::numbers::pi / 2);
        hatch.setShapeHatchGradient(kDXFGradientLinear);
        break;
    case GradientFillType::Horizontal:
        hatch.setRadiansHatchGradient(layer.plusToRight() ? 0 : std::numbers::pi);
        hatch.setShapeHatchGradient(kDXFGradientLinear);
        break;
    case GradientFillType::Shade:
        // The angle is negated and wrapped before the layer sees it: pi/2 is passed on as 3pi/2.
        // The outer wrap keeps the layer's answer in [0, 2pi).
        hatch.setRadiansHatchGradient(dxfWrapAngle(layer.angle(dxfWrapAngle(-gradient.gradientAngle()))));
        hatch.setShapeHatchGradient(kDXFGradientLinear);
        break;
    case GradientFillType::Spot:
    case GradientFillType::Conical: {
        const double radius = gradient.gradientRadius();
        // The size is compared without its sign, so -3 is centred, while a radius of exactly 4
        // takes the other branch.
        if (std::fabs(radius) < kCentredGradientRadius) {
            hatch.setRadiansHatchGradient(0);
        } else {
            // The direction is reversed by subtracting from pi, then turned by an eighth of a
            // circle whose sense follows the y axis. If the layer returns pi, the result is 3pi/4
            // with y downward and 5pi/4 otherwise.
            const double turned = layer.angle(dxfWrapAngle(std::numbers::pi - gradient.gradientAngle()));
            hatch.setRadiansHatchGradient(dxfWrapAngle(turned + (layer.plusDown() ? -std::numbers::pi / 4 : std::numbers::pi / 4)));
            // A radius of 30 gives 0.3, one of 150 is held at 1, and a negative one becomes 0.
            hatch.setCenteredValueHatchGradient(std::clamp(radius / 100, 0.0, 1.0));
        }
        hatch.setShapeHatchGradient(kDXFGradientHemispherical);
        break;
    }
    default:
        break;
    }
}

void dxfEntityLoadHatch(CLVGraphic &graphic, DXFEntity *outline, DXFEntityTarget &target)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // Done before the fill tests, so an outline without a fill is handled too.
    if (outline)
        dxfSetLineColor(graphic, *outline);
    if (!outline || !(graphic.graphicIsOpaque() || (style && style->drawsFill())))
        return;
    // The HATCH takes shared ownership of its graphic, so a graphic not owned by a shared pointer
    // gets none.
    std::shared_ptr<CLVGraphic> held = graphic.weak_from_this().lock();
    if (!held)
        return;
    const WindingRule rule = style ? style->clvWindingRule() : WindingRule::NonZero;
    std::unique_ptr<DXFHatchEntity> hatch;
    bool fillFlag = true;
    switch (fillKindOf(graphic, style.get())) {
    case FillKind::Solid:
        // The style is not null here, since fillKindOf returns Solid only with a style that has a
        // fill colour.
        hatch = std::make_unique<DXFHatchEntity>(target.arena, held, style->fillColor(), rule, newDXFExportHandleText());
        break;
    case FillKind::Gradient:
        hatch = std::make_unique<DXFHatchEntity>(target.arena, held, std::nullopt, rule, newDXFExportHandleText());
        loadDXFHatch(*graphic.gradientFill(), *hatch, DXFExportMapping(graphic));
        break;
    case FillKind::Hatch:
        hatch = std::make_unique<DXFHatchEntity>(target.arena, held, *graphic.graphicHatch(), rule, newDXFExportHandleText());
        fillFlag = false;
        break;
    case FillKind::None:
        return;
    }
    loadBoundaries(graphic, &hatch->boundaries(), outline);
    // A fill with nothing to bound it is no HATCH a CAD program takes.
    if (hatch->boundaries().empty())
        return;
    // The path rule keeps the flag its boundaries were made with; the shape rules say it.
    if (dxfExportRowForGraphic(graphic).loadBoundaries != &bezLoadBoundaries) {
        for (const std::unique_ptr<DXFBoundaryPath> &boundary : hatch->boundaries())
            boundary->setShouldDo47(fillFlag);
    }
    // The source is the outline's own handle, which is the graphic's tag only when no other
    // record held that handle already.
    if (const DXFLinePair *handle = outline->handleEntity())
        hatch->setAssociatedTagString(handle->stringLinePair());
    // This must come before the move below, which leaves the local pointer null.
    outline->addReactor(hatch->handleEntity());
    target.entities.push_back(std::move(hatch));
}

void loadBoundaries(CLVGraphic &graphic, DXFBoundaryList *boundaries, const DXFEntity *entity)
{
    if (!boundaries || !entity)
        return;
    const DXFExportRow &row = dxfExportRowForGraphic(graphic);
    // Rows for groups and text have no boundary function, so their list stays as it was.
    if (row.loadBoundaries)
        row.loadBoundaries(graphic, *boundaries, *entity);
}

} // namespace velloran
