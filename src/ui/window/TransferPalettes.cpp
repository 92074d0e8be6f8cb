/*
 * Puts the attributes a transfer has in scope from one source graphic onto the selection, then
 * names the undo step after what arrived. applyTransferFromGraphic() hands view, source and
 * transfer to a TransferRun, whose run() takes fills, style, lines, annotations and brush in that
 * order, lending each shared palette to the canvas while it applies its value. The order matters
 * for the name: fills() sets fillMark_, which style() reads to decide on its own part. The parts
 * come back as untranslated keys and are localized only when the action name is put together.
 */
#include "ui/window/TransferPalettes.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/PasteSpecialKinds.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVTransfer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/roles/PathRole.h"
#include "platform/UndoManager.h"
#include "ui/palettes/annotate/CLVAnnotatePanel.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/crossover/CLVCrossOverPanel.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/brushes/CLVBrushesPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/window/PaletteInspection.h"

#include <QStringList>

#include <utility>

namespace velloran {

namespace {

// The annotation a path carries, as the Annotation palette applies it: a dimension's text
// settings travel as a plain annotation (the dimension itself is the dimension scope's).
std::unique_ptr<CLVAnnotation> plainAnnotationOf(const CLVAnnotation &annotation)
{
    if (!annotation.asDimensionAnnotation())
        return annotation.copyAnnotation();
    // The settings pass through a property list into a newly made CLVAnnotation, so the result has
    // the plain type whatever type the copy has.
    auto plain = std::make_unique<CLVAnnotation>();
    plain->loadPropertyListRepresentation(annotation.copyAnnotation()->propertyListRepresentation());
    return plain;
}

// Good for one run: parts_ and fillMark_ build up during run() and are not reset. It holds only
// references, so the view, source and transfer must outlive it.
class TransferRun {
public:
    TransferRun(CLVDocumentView &view, const CLVGraphic &source, const CLVTransfer &transfer)
        : view_(view), source_(source), transfer_(transfer)
    {
    }

    // The kinds in their order; the name parts of those that arrived switched on.
    QStringList run()
    {
        fills();
        style();
        lines();
        annotations();
        // The test on path comes first because a source that is no path gives null here. The
        // lambda may hold path by reference, since through() calls it before returning.
        if (const auto *path = source_.role<PathRole>(); path && scoped(TransferScope::Brush) && source_.acceptsBrush() && path->brush())
            through(CLVBrushesPanel::sharedPanelController(), [&path](CLVBrushesPanel &brushes) {
                // A transfer changes the selected paths only, never the brush for new paths.
                if (!brushes.graphicsForProcessing().empty())
                    brushes.applyBrush(path->brush());
            });
        return parts_;
    }

private:
    [[nodiscard]] bool scoped(TransferScope scope) const { return transfer_.scope(scope); }

    // The palette borrowed to inspect the canvas's drawing while it applies the value.
    template <typename Panel, typename Apply>
    void through(Panel &panel, Apply &&apply)
    {
        // The inspection has to be a named local: it then lasts until the function ends and so
        // spans the apply call, where an unnamed temporary would be gone before it.
        const PaletteInspection inspection(panel, canvasContextOf(view_));
        std::forward<Apply>(apply)(panel);
    }
    // For palettes whose apply method takes just the shared value. Value is deduced from the
    // method and from the argument, so the argument must already be a shared_ptr to const; one to
    // a non-const type would not compile.
    template <typename Panel, typename Value>
    void through(Panel &panel, void (Panel::*apply)(const std::shared_ptr<const Value> &), const std::shared_ptr<const Value> &value)
    {
        through(panel, [&](Panel &borrowed) { (borrowed.*apply)(value); });
    }

    // An attribute that is present but switched off is still applied; only its name part is left
    // out.
    void fills()
    {
        if (scoped(TransferScope::Gradient) && source_.acceptsGradientFill() && source_.gradientFill()) {
            through(CLVGradientFillPanel::sharedPanelController(), &CLVGradientFillPanel::applyGradientFill, source_.gradientFill());
            // The gradient sets the mark either way, while the pattern below can only raise it. A
            // hatch leaves it alone, so a hatch and a style arriving together are both named.
            fillMark_ = source_.gradientFill()->gradientFillIsOn();
            if (fillMark_)
                parts_.append(QStringLiteral("Gradient Fill"));
        }
        if (scoped(TransferScope::Hatch) && source_.acceptsHatch() && source_.graphicHatch()) {
            through(CLVHatchPanel::sharedPanelController(), &CLVHatchPanel::applyHatch, source_.graphicHatch());
            if (source_.graphicHatch()->onHatch())
                parts_.append(QStringLiteral("Hatch"));
        }
        if (scoped(TransferScope::Pattern) && source_.acceptsPattern() && source_.graphicPattern()) {
            through(CLVPatternPanel::sharedPanelController(), &CLVPatternPanel::applyPattern, source_.graphicPattern());
            if (source_.graphicPattern()->patternFill()) {
                parts_.append(QStringLiteral("Pattern"));
                // A gradient that is off and a pattern that is on end with the mark set; a
                // gradient that is on keeps it set even when the pattern has no fill.
                fillMark_ = true;
            }
        }
    }

    void style()
    {
        // The local pointer shares ownership, which keeps the style alive through the several
        // palette calls below.
        const std::shared_ptr<const CLVGraphicStyle> style = source_.graphicStyle();
        if (!source_.acceptsStyle() || !style)
            return;
        CLVStylePanel &panel = CLVStylePanel::sharedPanelController();
        // One inspection covers all the style edits here, where through() would open one for each
        // call.
        const PaletteInspection inspection(panel, canvasContextOf(view_));
        // This scope takes in the two below: the whole style is applied once and the return keeps
        // the fill colour and line steps from running as well.
        if (scoped(TransferScope::ColorAndStyle)) {
            panel.applyGraphicStyle(style);
            if (!fillMark_)
                parts_.append(QStringLiteral("Color and Style"));
            return;
        }
        if (scoped(TransferScope::FillColor)) {
            // The fill is switched on before its colour is set, whether or not the source draws
            // its own fill.
            panel.applyGraphicStyleParameter(StyleParameter(true), style_access::drawsFill);
            panel.applyGraphicStyleParameter(StyleParameter(style->fillColor()), style_access::fillColor);
            if (!fillMark_)
                parts_.append(QStringLiteral("Color"));
        }
        // Only the line's colour travels: a target without a line keeps none, and its width stays.
        if (scoped(TransferScope::LineStyle)) {
            // A source without a line switches the targets' line off and sends no colour. Both
            // cases count as "Line Style" in the name, whatever fillMark_ says.
            if (style->drawsLine())
                panel.applyGraphicStyleParameter(StyleParameter(style->lineColor()), style_access::lineColor);
            else
                panel.applyGraphicStyleParameter(StyleParameter(false), style_access::drawsLine);
            parts_.append(QStringLiteral("Line Style"));
        }
    }

    void lines()
    {
        if (scoped(TransferScope::Dashes) && source_.acceptsDashes() && source_.dashPattern()) {
            through(CLVDashesPanel::sharedPanelController(), &CLVDashesPanel::applyDashPattern, source_.dashPattern());
            if (source_.dashPattern()->dash())
                parts_.append(QStringLiteral("Dash"));
        }
        // Null for a source that is no path, which then skips cross-over and arrows; dashes and
        // shadow are asked of the graphic itself.
        const auto *path = source_.role<PathRole>();
        if (path && scoped(TransferScope::CrossOver) && source_.acceptsCrossOver() && path->crossOver()) {
            through(CLVCrossOverPanel::sharedPanelController(), &CLVCrossOverPanel::applyCrossOver, path->crossOver());
            if (path->crossOver()->activeCrossOver())
                parts_.append(QStringLiteral("Cross Over"));
        }
        if (path && scoped(TransferScope::Arrows) && source_.acceptsArrow() && path->arrow()) {
            // Each path fits the arrow to its own line end.
            through(CLVArrowPanel::sharedPanelController(), [&](CLVArrowPanel &panel) { panel.applyArrow(path->arrow(), true); });
            if (path->arrow()->arrowIsOn())
                parts_.append(QStringLiteral("Arrow"));
        }
        if (scoped(TransferScope::Shadow) && source_.acceptsShadow() && source_.graphicShadow()) {
            // A copy of its own, never the source's object.
            through(CLVShadowPanel::sharedPanelController(), &CLVShadowPanel::applyShadow,
                    std::make_shared<const CLVShadow>(*source_.graphicShadow()));
            if (source_.graphicShadow()->shadowOn())
                parts_.append(QStringLiteral("Shadow"));
        }
    }

    // Annotations and dimensions go whole to the selection, laid out on each path at once; with
    // nothing selected they become the palettes' defaults for new paths and dimensions.
    void annotations()
    {
        const auto *path = source_.role<PathRole>();
        if (path && scoped(TransferScope::Annotation) && source_.acceptsAnnotation() && path->annotation()) {
            // The copy belongs to this block and outlives the palette call, which gets it by
            // reference and runs at once.
            const std::unique_ptr<CLVAnnotation> annotation = plainAnnotationOf(*path->annotation());
            through(CLVAnnotatePanel::sharedPanelController(),
                    [&](CLVAnnotatePanel &panel) { panel.applyAnnotate(*annotation, AnnotateChangeLevel::Build); });
            if (annotation->annotationInUse())
                parts_.append(QStringLiteral("Annotation"));
        }
        // With both scopes on, a source path that carries a dimension can pass through both
        // blocks: its text settings go to the Annotation palette, then the whole dimension goes to
        // the Dimension palette.
        const CLVDimensionAnnotation *dimension = graphicDimensionAnnotation(source_);
        if (dimension && scoped(TransferScope::Dimension)) {
            const std::unique_ptr<CLVAnnotation> copy = dimension->copyAnnotation();
            through(CLVDimensionPanel::sharedPanelController(),
                    [&](CLVDimensionPanel &panel) { panel.applyAnnotate(*copy, AnnotateChangeLevel::Build); });
            if (copy->annotationInUse())
                parts_.append(QStringLiteral("Dimension"));
        }
    }

    CLVDocumentView &view_;
    const CLVGraphic &source_;
    const CLVTransfer &transfer_;
    // Set once a gradient or pattern has arrived switched on. The name then leaves out "Color and
    // Style" and "Color", though the style itself is still applied.
    bool fillMark_ = false;
    // Keys for the action name, in the order the kinds were applied.
    QStringList parts_;
};

} // namespace

// No view is inspected here: the path and its drawing go straight to the shared Annotation
// palette, whose answer is returned unchanged.
bool WindowGraphicTransfer::applyAnnotationToPath(const CLVAnnotation &annotation, CLVBezier &path, CLVDocument &document)
{
    return CLVAnnotatePanel::sharedPanelController().applyAnnotateToPathOf(annotation, path, document);
}

void TransferPalettes::applyTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source)
{
    const std::shared_ptr<CLVTransfer> &transfer = source.clvTransfer();
    // Without a transfer or a drawing the method ends before any palette is touched, so the
    // defaults stay as they were too.
    CLVDocument *document = canvasContextOf(view).document();
    if (!transfer || !document)
        return;
    const QStringList parts = TransferRun(view, source, *transfer).run();
    // Nothing registered (defaults changed without undo, or nothing changed): no step of this
    // transfer is open, and naming would rename the drawing's previous step instead.
    UndoManager &undo = document->undoManager();
    if (undo.groupingLevel() == 0)
        return;
    // A source with its gradient and shadow on, and those two and the colour and style in scope,
    // gives "Transfer, Gradient Fill, Shadow" before translation: the gradient's mark drops "Color
    // and Style".
    QString name = clvLocalizedString(QStringLiteral("Transfer"));
    for (const QString &part : parts)
        name += QStringLiteral(", ") + clvLocalizedString(part);
    undo.setActionName(name);
}

} // namespace velloran
