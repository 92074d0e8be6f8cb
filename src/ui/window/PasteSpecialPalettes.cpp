/*
 * Routes a pasted attribute or transform to the shared palette for its kind, which makes the
 * change itself. The kind chooses the palette and the attribute type expected, and applyWith then
 * checks the value, points the palette at the view's drawing and calls it. The palettes are
 * shared, so each is borrowed only for the length of one call and handed back to the drawing it
 * inspected before.
 */
#include "ui/window/PasteSpecialPalettes.h"

#include "ui/palettes/annotate/CLVAnnotatePanel.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/brushes/CLVBrushesPanel.h"
#include "ui/palettes/crossover/CLVCrossOverPanel.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/palettes/transform/CLVFreeTransformPanel.h"
#include "ui/window/PaletteInspection.h"

namespace velloran {

namespace {

// Attribute stands first because callers name it and leave Panel and Apply to be deduced. True
// means that the palette was called with the attribute, not that a graphic changed.
template <typename Attribute, typename Panel, typename Apply>
bool applyWith(Panel &panel, Apply apply, CLVDocumentView &view, const PastedAttributeValue &value)
{
    // Kind and value travel separately, so they may disagree: a Shadow paste whose value holds a
    // hatch gives null here and is refused. The lookup by type compiles only while the variant
    // lists this pointer type exactly once.
    const auto *attribute = std::get_if<std::shared_ptr<const Attribute>>(&value);
    if (!attribute || !*attribute)
        return false;
    // Has to come before graphicsForProcessing(), so that the palette answers for this view's
    // drawing and not the one it was inspecting. Its destructor puts the earlier drawing back on
    // either return.
    const PaletteInspection inspection(panel, canvasContextOf(view));
    if (panel.graphicsForProcessing().empty())
        return false;
    apply(panel, *attribute);
    return true;
}

// Serves palettes whose apply method takes just the shared pointer. Attribute is deduced from that
// method's signature, so naming the method also fixes which type the value must hold.
template <typename Panel, typename Attribute>
bool applyThrough(Panel &panel, void (Panel::*apply)(const std::shared_ptr<const Attribute> &), CLVDocumentView &view,
                  const PastedAttributeValue &value)
{
    return applyWith<Attribute>(
        panel, [apply](Panel &target, const std::shared_ptr<const Attribute> &attribute) { (target.*apply)(attribute); },
        view, value);
}

} // namespace

// Lists the same kinds as the switch in applyPastedAttribute, and the two have to change together:
// a kind listed only here would be reported as having a palette and then be refused when applied.
bool pasteSpecialHasPalette(PasteSpecialKind kind)
{
    switch (kind) {
    case PasteSpecialKind::Style:
    case PasteSpecialKind::Arrows:
    case PasteSpecialKind::CrossOver:
    case PasteSpecialKind::Dashes:
    case PasteSpecialKind::GradientFill:
    case PasteSpecialKind::Pattern:
    case PasteSpecialKind::Shadow:
    case PasteSpecialKind::Hatch:
    case PasteSpecialKind::Brush:
    case PasteSpecialKind::Annotation:
    case PasteSpecialKind::Dimension:
        return true;
    default:
        return false;
    }
}

bool applyPastedAttribute(CLVDocumentView &view, const PastedAttribute &attribute)
{
    const PastedAttributeValue &value = attribute.value;
    switch (attribute.kind) {
    case PasteSpecialKind::Style:
        return applyThrough(CLVStylePanel::sharedPanelController(), &CLVStylePanel::applyGraphicStyle, view, value);
    case PasteSpecialKind::Arrows:
        // Each path's arrow is fitted to its own round or square line end.
        return applyWith<CLVArrow>(
            CLVArrowPanel::sharedPanelController(),
            [](CLVArrowPanel &panel, const std::shared_ptr<const CLVArrow> &arrow) { panel.applyArrow(arrow, true); },
            view, value);
    case PasteSpecialKind::CrossOver:
        return applyThrough(CLVCrossOverPanel::sharedPanelController(), &CLVCrossOverPanel::applyCrossOver, view, value);
    case PasteSpecialKind::Dashes:
        return applyThrough<CLVDashesPanel, CLVDashPattern>(CLVDashesPanel::sharedPanelController(),
                                                            &CLVDashesPanel::applyDashPattern, view, value);
    case PasteSpecialKind::GradientFill:
        return applyThrough(CLVGradientFillPanel::sharedPanelController(), &CLVGradientFillPanel::applyGradientFill,
                            view, value);
    case PasteSpecialKind::Pattern:
        return applyThrough(CLVPatternPanel::sharedPanelController(), &CLVPatternPanel::applyPattern, view, value);
    case PasteSpecialKind::Shadow:
        return applyThrough(CLVShadowPanel::sharedPanelController(), &CLVShadowPanel::applyShadow, view, value);
    case PasteSpecialKind::Hatch:
        return applyThrough(CLVHatchPanel::sharedPanelController(), &CLVHatchPanel::applyHatch, view, value);
    case PasteSpecialKind::Brush:
        return applyWith<CLVBrush>(
            CLVBrushesPanel::sharedPanelController(),
            [](CLVBrushesPanel &panel, const std::shared_ptr<const CLVBrush> &brush) { panel.applyBrush(brush); }, view,
            value);
    // The palette takes the annotation by reference; the dereference is sound because applyWith
    // has already turned away a null pointer.
    case PasteSpecialKind::Annotation:
        return applyWith<CLVAnnotation>(
            CLVAnnotatePanel::sharedPanelController(),
            [](CLVAnnotatePanel &panel, const std::shared_ptr<const CLVAnnotation> &annotation) {
                panel.applyAnnotate(*annotation, AnnotateChangeLevel::Build);
            },
            view, value);
    // Dimensions arrive as the same CLVAnnotation type as annotations, so only the kind tells the
    // two palettes apart. When asDimensionAnnotation() gives null, no settings are applied.
    case PasteSpecialKind::Dimension:
        return applyWith<CLVAnnotation>(
            CLVDimensionPanel::sharedPanelController(),
            [](CLVDimensionPanel &panel, const std::shared_ptr<const CLVAnnotation> &annotation) {
                if (const CLVDimensionAnnotation *dimension = annotation->asDimensionAnnotation())
                    panel.applyDimensionSettings(*dimension);
            },
            view, value);
    default:
        return false;
    }
}

bool applyPastedTransform(CLVDocumentView &view, const AffineTransform &transform)
{
    CLVFreeTransformPanel &panel = CLVFreeTransformPanel::sharedPanelController();
    // Held until the panel's result has been computed, so the whole transform runs against this
    // view's drawing. Unlike applyWith, nothing is checked here first: the answer is the panel's
    // own.
    const PaletteInspection inspection(panel, canvasContextOf(view));
    return panel.externalCallApplyTransform(transform);
}

} // namespace velloran
