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
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVTransfer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "platform/UndoManager.h"
#include "ui/palettes/annotate/CLVAnnotatePanel.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/window/PaletteInspection.h"

#include <QStringList>

#include <algorithm>

namespace velloran {

namespace {

// The attribute installed on every selected path that takes it.
template <typename Value, typename Getter, typename Setter>
void swapOnSelectedPaths(CLVDocumentView &view, bool (CLVGraphic::*accepts)() const, const std::shared_ptr<const Value> &value,
                         Getter getter, Setter setter)
{
    const CanvasContext::GraphicList selection(canvasContextOf(view).selection().selectedGraphics().begin(), canvasContextOf(view).selection().selectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        if (graphic->role<PathRole>() && ((*graphic).*accepts)())
            CLVGraphicPanel::swapImmutableObject<Value>(value, graphic, getter, setter);
    }
}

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
        return parts_;
    }

private:
    [[nodiscard]] bool scoped(TransferScope scope) const { return transfer_.scope(scope); }

    template <typename Panel, typename Value>
    void through(Panel &panel, void (Panel::*apply)(const std::shared_ptr<const Value> &), const std::shared_ptr<const Value> &value)
    {
        const PaletteInspection inspection(panel, canvasContextOf(view_));
        (panel.*apply)(value);
    }

    void fills()
    {
        if (scoped(TransferScope::Gradient) && source_.acceptsGradientFill() && source_.gradientFill()) {
            through(CLVGradientFillPanel::sharedPanelController(), &CLVGradientFillPanel::applyGradientFill, source_.gradientFill());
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
                fillMark_ = true;
            }
        }
    }

    void style()
    {
        const std::shared_ptr<const CLVGraphicStyle> style = source_.graphicStyle();
        if (!source_.acceptsStyle() || !style)
            return;
        CLVStylePanel &panel = CLVStylePanel::sharedPanelController();
        const PaletteInspection inspection(panel, canvasContextOf(view_));
        if (scoped(TransferScope::ColorAndStyle)) {
            panel.applyGraphicStyle(style);
            if (!fillMark_)
                parts_.append(QStringLiteral("Color and Style"));
            return;
        }
        if (scoped(TransferScope::FillColor)) {
            panel.applyGraphicStyleParameter(StyleParameter(true), style_access::drawsFill);
            panel.applyGraphicStyleParameter(StyleParameter(style->fillColor()), style_access::fillColor);
            if (!fillMark_)
                parts_.append(QStringLiteral("Color"));
        }
        // Only the line's colour travels: a target without a line keeps none, and its width stays.
        if (scoped(TransferScope::LineStyle)) {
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
        const auto *path = source_.role<PathRole>();
        if (path && scoped(TransferScope::CrossOver) && source_.acceptsCrossOver() && path->crossOver()) {
            swapOnSelectedPaths<CLVCrossOver>(view_, &CLVGraphic::acceptsCrossOver, path->crossOver(),
                                              [](CLVGraphic &g) { return g.role<PathRole>()->crossOver(); },
                                              [](CLVGraphic &g, std::shared_ptr<const CLVCrossOver> v) { g.role<PathRole>()->setCrossOver(std::move(v)); });
            if (path->crossOver()->activeCrossOver())
                parts_.append(QStringLiteral("Cross Over"));
        }
        if (path && scoped(TransferScope::Arrows) && source_.acceptsArrow() && path->arrow()) {
            swapOnSelectedPaths<CLVArrow>(view_, &CLVGraphic::acceptsArrow, path->arrow(),
                                          [](CLVGraphic &g) { return g.role<PathRole>()->arrow(); },
                                          [](CLVGraphic &g, std::shared_ptr<const CLVArrow> v) { g.role<PathRole>()->setArrow(std::move(v)); });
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
        if (path && scoped(TransferScope::Annotation) && source_.acceptsAnnotation() && path->annotation())
            annotations(*path->annotation());
        if (path && scoped(TransferScope::Brush) && source_.acceptsBrush() && path->brush()) {
            swapOnSelectedPaths<CLVBrush>(view_, &CLVGraphic::acceptsBrush, path->brush(),
                                          [](CLVGraphic &g) { return g.role<PathRole>()->brush(); },
                                          [](CLVGraphic &g, std::shared_ptr<const CLVBrush> v) { g.role<PathRole>()->setBrush(std::move(v)); });
            parts_.append(QStringLiteral("Brush"));
        }
    }

    // Through the Annotation palette, as the other attributes go through theirs: every selected
    // path that takes one gets a copy of the whole annotation.
    void annotations(const CLVAnnotation &annotation)
    {
        const CanvasContext::GraphicList selection(canvasContextOf(view_).selection().selectedGraphics().begin(),
                                                   canvasContextOf(view_).selection().selectedGraphics().end());
        // With no path to take it the palette would change the default for new paths instead.
        const bool anyTakes = std::any_of(selection.begin(), selection.end(), [this](const std::shared_ptr<CLVGraphic> &g) {
            return g->role<PathRole>() && g.get() != &source_ && g->acceptsAnnotation();
        });
        if (!anyTakes)
            return;
        CLVAnnotatePanel &panel = CLVAnnotatePanel::sharedPanelController();
        const PaletteInspection inspection(panel, canvasContextOf(view_));
        panel.applyAnnotate(*annotation.copyAnnotation(), AnnotateChangeLevel::Build);
        if (annotation.annotationInUse())
            parts_.append(QStringLiteral("Annotation"));
    }

    CLVDocumentView &view_;
    const CLVGraphic &source_;
    const CLVTransfer &transfer_;
    bool fillMark_ = false;
    QStringList parts_;
};

} // namespace

bool WindowGraphicTransfer::applyAnnotationToPath(const CLVAnnotation &annotation, CLVBezier &path, CLVDocument &document)
{
    return CLVAnnotatePanel::sharedPanelController().applyAnnotateToPathOf(annotation, path, document);
}

void TransferPalettes::applyTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source)
{
    const std::shared_ptr<CLVTransfer> &transfer = source.clvTransfer();
    CLVDocument *document = canvasContextOf(view).document();
    if (!transfer || !document)
        return;
    const QStringList parts = TransferRun(view, source, *transfer).run();
    QString name = clvLocalizedString(QStringLiteral("Transfer"));
    for (const QString &part : parts)
        name += QStringLiteral(", ") + clvLocalizedString(part);
    document->undoManager().setActionName(name);
}

} // namespace velloran
