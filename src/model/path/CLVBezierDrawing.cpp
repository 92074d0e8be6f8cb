// How a path graphic paints itself: one fixed order of layers, so that shadows, fills, strokes
// and decorations combine. The bitmap shadow is opened once and stays in force for the fill;
// a front stroke over a fill that has cast the shadow is drawn with the shadow closed, so that
// the line casts no second shadow.
#include "model/path/CLVBezier.h"
#include "model/path/CLVAnnotation.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "attributes/PathColorFill.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/GradientFillToGraphic.h"
#include "model/graphic/GraphicPlatformShadow.h"
#include "model/graphic/PatternFillToGraphic.h"
#include "model/graphic/HatchDrawing.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/ArrowHeads.h"
#include "model/path/BezierPaintSteps.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezierDrawing_p.h"
#include "model/path/ShadowDrawing.h"
#include "model/path/brush/BrushedStrokeDrawing.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

// The steps painted through the current drawing context.
class ContextPaintSteps final : public BezierPaintSteps {
public:
    ContextPaintSteps(GraphicsContext &context, CLVBezier &graphic, const CLVColorModification *colorModification,
                      int renderTarget)
        : context_(context), graphic_(graphic), colorModification_(colorModification), renderTarget_(renderTarget)
    {
    }

    void drawBrush(const BezierPath &path, const CLVGraphicStyle &style) override
    {
        if (const std::shared_ptr<const BrushedStrokeDrawing> drawing = graphic_.brushDrawingForPath(path))
            drawing->draw(&style, colorModification_);
    }

    bool openShadow(const CLVShadow &shadow, const BezierPath &, const CLVGraphicStyle &) override
    {
        return applyShadowToGraphic(shadow, graphic_, colorModification_, renderTarget_);
    }

    void closeShadow() override { context_.restoreGraphicsState(); }

    void fillWhite(const BezierPath &path) override
    {
        context_.setFillColor(kWhiteGraphicsColor);
        context_.fillPath(path);
    }

    void fillWithColor(const BezierPath &path, const Color &color) override { fillPathWithColor(&context_, path, color); }

    void drawGradient(const BezierPath &, const CLVGradientFill &gradient) override
    {
        drawGradientFillToGraphic(gradient, graphic_, context_);
    }
    void drawPattern(const BezierPath &path, const CLVPattern &) override
    {
        // The graphic's own shared pattern: the colour modification answers it when it changes
        // nothing.
        fillPatternWithPath(graphic_.graphicPattern(), path, colorModification_, context_);
    }
    void drawHatch(const BezierPath &path, const CLVHatch &) override
    {
        // The graphic's own shared hatch: the failure list knows hatches by identity.
        applyHatchWithBezier(graphic_.graphicHatch(), path, colorModification_, &graphic_);
    }

    void drawArrows(const CLVArrow &arrow, const BezierPath &path, const CLVGraphicStyle &style) override
    {
        arrowDecorationsOf(graphic_.documentServices())
            .drawArrowsForPath(arrow, path, style, colorModification_, graphic_.minLineWidth(), 1.0);
    }

    void drawKeptArrows(const ArrowDrawing &drawing, const CLVArrow &arrow, const BezierPath &path,
                        const CLVGraphicStyle &style) override
    {
        // The document's decorations other than the real line ends draw their own way.
        if (&arrowDecorationsOf(graphic_.documentServices()) == &lineEndArrowDecorations())
            drawing.draw(context_);
        else
            drawArrows(arrow, path, style);
    }

    void strokeLine(const BezierPath &path, const CLVGraphicStyle &style, const CLVDashPattern *dash) override
    {
        BezierPath stroked = path;
        if (dash && !graphic_.drawsOwnDashes()) {
            dash->strokeWithBezier(stroked, style);
            return;
        }
        // A graphic that draws its own dashes reads where the pattern starts from the path.
        if (dash)
            dash->setDashPatternInBezier(stroked);
        else
            stroked.setLineDash({}, 0);
        style.applyLineColor(context_);
        graphic_.strokePath(stroked);
    }

private:
    GraphicsContext &context_;
    CLVBezier &graphic_;
    const CLVColorModification *colorModification_;
    int renderTarget_;
};

bool isOutline(const CLVColorModification *colorModification)
{
    return colorModification && colorModification->outlineColorMod();
}

// A modification that changes no colour and draws no outline leaves the styles as they are.
bool changesNothing(const CLVColorModification *colorModification)
{
    return !colorModification || (!colorModification->onColorMod() && !colorModification->outlineColorMod());
}

const CLVDashPattern *dashWithLengths(const std::shared_ptr<const CLVDashPattern> &pattern)
{
    return pattern && pattern->dash() && pattern->countDash() > 0 ? pattern.get() : nullptr;
}

} // namespace

void CLVBezier::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    {
        ContextPaintSteps steps(*context, *this, colorModification, renderTarget);
        drawWithSteps(steps, rect, colorModification);
    }
    if (ownAnnotationInUse())
        annotation_->drawAnnotationForPath(*this, colorModification, renderTarget);
}

void CLVBezier::drawWithSteps(BezierPaintSteps &steps, const Rect &rect, const CLVColorModification *colorModification)
{
    std::optional<BezierPath> drawn = bezPathForDrawing();
    std::shared_ptr<const CLVGraphicStyle> style;
    const CLVGraphicStyle &ownStyle = bezierStyleOrDefault(*this, style);
    const bool outline = isOutline(colorModification);

    if (brushIsOn() && !outline) {
        if (drawn)
            steps.drawBrush(*drawn, ownStyle);
        return;
    }
    if (!drawn || drawn->elementCount() < 2)
        return;
    BezierPath &path = *drawn;
    if (colorModification && (style->drawsFill() || style->drawsLine() || outline)) {
        if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(style))
            style = std::move(modified);
    }
    style->applyStyleToBezier(path, minLineWidth());
    // The line stops short of (or runs on under) the heads so that line and head meet; fills and
    // the heads themselves take the whole path.
    // Through arrow(): the measuring kinds draw their annotation's arrow.
    const std::shared_ptr<const CLVArrow> &own = arrow();
    const std::shared_ptr<const CLVArrow> heads = own && own->arrowWillDraw() ? own : nullptr;
    // What the heads draw does not change from one redraw to the next: it is kept while the path,
    // arrow, style and least line width it was made for stay, and used only with the styles as
    // they are (modified colours and outlines are drawn afresh, the kept drawing left for the
    // next plain redraw).
    std::shared_ptr<const ArrowDrawing> kept;
    if (!heads) {
        if (bezierRare_)
            bezierRare_->keptArrowDrawing.reset();
    } else if (changesNothing(colorModification)) {
        std::shared_ptr<const ArrowDrawing> &keptArrowDrawing = bezierRareToChange().keptArrowDrawing;
        if (!keptArrowDrawing || !keptArrowDrawing->madeFor(heads, path, style, minLineWidth()))
            keptArrowDrawing = std::make_shared<const ArrowDrawing>(heads, path, style, minLineWidth());
        kept = keptArrowDrawing;
    }
    const BezierPath lined = kept ? kept->line() : heads ? adjustReliefWithPath(*heads, path, *style) : path;

    std::shared_ptr<const CLVShadow> shadow = graphicShadow();
    bool shadowOpen = false;
    if (shadowIsOn() && !outline && rectsIntersect(bezierCastShadowBounds(*shadow, *this, bezierStrokeBounds(path, *style)), rect)) {
        if (colorModification)
            shadow = colorModification->modifyShadow(shadow);
        if (shadow && shadow->shadowOn())
            shadowOpen = steps.openShadow(*shadow, path, *style);
    }
    const CLVDashPattern *dash = dashWithLengths(decorations_->dashPattern);
    const bool drawsLine = style->drawsLine();
    // An active crossover breaks or jumps the line where it crosses; the rest is stroked alike.
    const auto strokeLine = [&] {
        if (decorations_->crossOver && decorations_->crossOver->activeCrossOver())
            crossOverStrokeWithPath(steps, lined, *style, dash);
        else
            steps.strokeLine(lined, *style, dash);
    };

    if (drawsLine && style->strokePosition() == StrokePosition::Back)
        strokeLine();

    bool filled = false;
    const bool patternReplacesFill = patternIsOn() && !graphicPattern()->patternOverlay();
    if (!patternReplacesFill) {
        if (gradientFillIsOn()) {
            std::shared_ptr<const CLVGradientFill> gradient = gradientFill();
            if (colorModification)
                gradient = colorModification->modifyGradientFill(gradient);
            if (shadowOpen) {
                steps.fillWhite(path);
                steps.closeShadow();
                shadowOpen = false;
            }
            if (gradient)
                steps.drawGradient(path, *gradient);
            filled = true;
        } else if (style->drawsFill() && style->fillColor()) {
            steps.fillWithColor(path, *style->fillColor());
            filled = true;
        }
    }
    if (patternIsOn() && !outline) {
        if (shadowOpen) {
            steps.fillWhite(path);
            steps.closeShadow();
            shadowOpen = false;
        }
        steps.drawPattern(path, *graphicPattern());
        filled = true;
    }
    if (hatchIsOn() && !outline) {
        steps.drawHatch(path, *graphicHatch());
        filled = true;
    }
    if (drawsLine && style->strokePosition() == StrokePosition::Front) {
        if (!shadowOpen || !filled) {
            strokeLine();
        } else {
            // The fill has cast the shadow: the line is drawn without it, then the shadow is put
            // back for what follows.
            steps.closeShadow();
            strokeLine();
            shadowOpen = steps.openShadow(*shadow, path, *style);
        }
    }
    if (heads && !outline) {
        if (kept)
            steps.drawKeptArrows(*kept, *heads, path, *style);
        else
            steps.drawArrows(*heads, path, *style);
    }
    if (shadowOpen)
        steps.closeShadow();
}

std::shared_ptr<const BrushedStrokeDrawing> CLVBezier::brushDrawingForPath(const BezierPath &drawn)
{
    if (!decorations_->brush) {
        if (bezierRare_)
            bezierRare_->keptBrushDrawing.reset();
        return nullptr;
    }
    std::shared_ptr<const BrushedStrokeDrawing> &keptBrushDrawing = bezierRareToChange().keptBrushDrawing;
    if (!keptBrushDrawing || !keptBrushDrawing->madeFor(decorations_->brush, drawn))
        keptBrushDrawing = std::make_shared<const BrushedStrokeDrawing>(decorations_->brush, drawn);
    return keptBrushDrawing;
}

void CLVBezier::strokePath(const BezierPath &path)
{
    if (GraphicsContext *context = GraphicsContext::current())
        context->strokePath(path);
}

} // namespace velloran
