// How a join paints: the joined path in the lead's style, in one fixed order of layers. Each
// bitmap shadow a path member casts saves one graphics state; the join restores as many as were
// saved, where the shadows stop applying (before the front stroke, or after the decorations), so
// that the context is balanced whatever the number of shadowed members.
#include "model/group/CLVJoin.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "attributes/PathColorFill.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/GradientFillToGraphic.h"
#include "model/graphic/GraphicPlatformShadow.h"
#include "model/graphic/PatternFillToGraphic.h"
#include "model/hosts/DecorationRoles.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

// The arrows of a member without a window controller are drawn at least this wide.
constexpr double kJoinArrowFallbackMinLineWidth = 0.5;

// Answers the pattern only when its dash() holds and it has at least one length; null otherwise,
// which strokeJoinPath draws as a solid line. The raw pointer borrows from the shared pattern and
// does not keep it alive.
const CLVDashPattern *joinDashWithLengths(const std::shared_ptr<const CLVDashPattern> &pattern)
{
    return pattern && pattern->dash() && pattern->countDash() > 0 ? pattern.get() : nullptr;
}

// A null answer from the modification falls back to the style given, so the result is null only
// when the style passed in was null.
std::shared_ptr<const CLVGraphicStyle> joinModifiedStyle(std::shared_ptr<const CLVGraphicStyle> style,
                                                         const CLVColorModification *colorModification)
{
    if (style && colorModification) {
        if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(style))
            return modified;
    }
    return style;
}

void strokeJoinPath(GraphicsContext &context, const BezierPath &path, const CLVGraphicStyle &style,
                    const CLVDashPattern *dash)
{
    // The dash goes into the path itself, so the stroke works on a copy: in the Back position the
    // caller still fills the same path afterwards.
    BezierPath stroked = path;
    if (dash)
        dash->setDashPatternInBezier(stroked);
    else
        stroked.setLineDash({}, 0);
    style.applyLineColor(context);
    context.strokePath(stroked);
}

// A vector shadow is the member's outline moved by the shadow's transform in the shadow colour:
// filled when the member fills, else stroked.
void drawJoinVectorShadow(GraphicsContext &context, CLVGraphic &member, const CLVShadow &shadow)
{
    auto *drawing = member.role<DrawingPathRole>();
    // A member without the role, without a path or with an empty one casts no vector shadow; the
    // transform below needs the centre of a real outline.
    std::optional<BezierPath> path = drawing ? drawing->bezPathForDrawing() : std::nullopt;
    if (!path || path->isEmpty())
        return;
    const std::shared_ptr<const CLVGraphicStyle> style = member.graphicStyle();
    const BezierPath moved = path->transformed(shadow.transformForVectorShadowWithGraphicCenter(path->bounds().center(), 0, true));
    context.saveGraphicsState();
    context.setColor(shadowGraphicsColor(shadow));
    // A member without a style counts as filled.
    if (!style || style->drawsFill())
        context.fillPath(moved);
    else
        context.strokePath(moved);
    context.restoreGraphicsState();
}

} // namespace

int CLVJoin::joinDrawShadowsWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return 0;
    // Counts the states left open for the caller to restore. With two bitmap shadows and one
    // vector shadow in view the answer is 2, because the vector shadow closes its own state.
    int saved = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (!isJoinPathMember(*member) || !member->shadowIsOn())
            continue;
        std::shared_ptr<const CLVShadow> shadow = member->graphicShadow();
        // A member's drawn bounds take in its shadow.
        if (!rectsIntersect(member->visibleBounds(), rect))
            continue;
        if (colorModification)
            shadow = colorModification->modifyShadow(shadow);
        // Tested again after the modification, which may have returned no shadow or one that is
        // off.
        if (!shadow || !shadow->shadowOn())
            continue;
        if (shadow->shadowMethod() == ShadowMethod::Vector) {
            drawJoinVectorShadow(*context, *member, *shadow);
            continue;
        }
        // Save and count belong together: when no platform shadow results, neither happens, and
        // the caller restores nothing for this member.
        if (const std::optional<GraphicsShadow> platformShadow = platformShadowFor(*shadow, *member, renderTarget)) {
            context->saveGraphicsState();
            context->setShadow(*platformShadow);
            ++saved;
        }
    }
    return saved;
}

void CLVJoin::joinDrawArrowsAndAnnotationWithRect(const Rect &rect, const CLVColorModification *colorModification,
                                                  int renderTarget)
{
    // Only the arrows use this width. The joined path itself is styled in drawWithRect with a
    // fallback of 0.
    const double minLineWidth = joinMinLineWidth(kJoinArrowFallbackMinLineWidth);
    const JoinDecorationDrawers &drawers = documentServices().joinDrawers;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (!isJoinPathMember(*member))
            continue;
        const auto *arrow = roleOf<ArrowRole>(member.get());
        // The drawers are optional callbacks: with an empty one, that decoration is left out and
        // the loop goes on.
        if (arrow && arrow->arrowIsOn() && drawers.arrows) {
            const std::shared_ptr<const CLVGraphicStyle> style = joinModifiedStyle(member->graphicStyle(), colorModification);
            const std::optional<BezierPath> path = member->bezPath();
            if (style && path)
                drawers.arrows(*member, *path, *style, minLineWidth);
        }
        const auto *annotation = roleOf<AnnotationRole>(member.get());
        if (annotation && annotation->annotationInUse() && drawers.annotations)
            drawers.annotations(*member, rect, colorModification, renderTarget);
    }
}

void CLVJoin::drawInsertedTextWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // Runs over the whole group without the path-member test of the other loops, so a member that
    // is no part of the joined path still shows its text.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (std::shared_ptr<CLVGraphic> text = member->textContained())
            text->drawWithRect(rect, colorModification, renderTarget);
    }
}

void CLVJoin::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // A cached image stands for the whole join, text included: nothing below runs once it is
    // painted.
    if (!graphicCacheImage().isNull()) {
        cacheDrawWithRect(rect);
        return;
    }
    CLVGraphic *lead = leadCLVBezier();
    std::optional<BezierPath> drawn = bezPathForDrawing();
    const std::shared_ptr<const CLVGraphicStyle> style = joinModifiedStyle(graphicStyle(), colorModification);
    // Without a lead, a path or a style there is nothing to stroke or fill, but the members' text
    // must still appear. Returning here, before the shadow pass, leaves no graphics state open.
    if (!lead || !drawn || drawn->isEmpty() || !style) {
        drawInsertedTextWithRect(rect, colorModification, renderTarget);
        return;
    }
    BezierPath &path = *drawn;
    style->applyStyleToBezier(path, joinMinLineWidth(0));

    int savedStates = joinDrawShadowsWithRect(rect, colorModification, renderTarget);
    // Counts down to zero, so a second call does nothing. Each way out below this point has to
    // call it once, or the context stays unbalanced.
    auto restoreShadowStates = [&] {
        for (; savedStates > 0; --savedStates)
            context->restoreGraphicsState();
    };
    const CLVDashPattern *dash = joinDashWithLengths(lead->dashPattern());
    const bool drawsLine = style->drawsLine();

    if (drawsLine && style->strokePosition() == StrokePosition::Back) {
        strokeJoinPath(*context, path, *style, dash);
        joinDrawArrowsAndAnnotationWithRect(rect, colorModification, renderTarget);
    }
    const std::shared_ptr<const CLVPattern> &pattern = lead->graphicPattern();
    // A pattern that is on takes the place of solid colour and gradient unless it is an overlay,
    // which is painted over them. A pattern that is on but null counts as replacing.
    const bool patternReplacesFill = lead->patternIsOn() && !(pattern && pattern->patternOverlay());
    // Solid colour and gradient exclude each other: with the gradient on, this fill is skipped
    // even if the style has a colour.
    if (!patternReplacesFill && !gradientFillIsOn() && style->drawsFill() && style->fillColor())
        fillPathWithColor(context, path, *style->fillColor());
    if (!patternReplacesFill && gradientFillIsOn()) {
        std::shared_ptr<const CLVGradientFill> gradient = gradientFill();
        if (gradient && colorModification)
            gradient = colorModification->modifyGradientFill(gradient);
        // A modification may answer no gradient; the path then stays without a fill, since the
        // solid colour was already passed over.
        if (gradient)
            drawGradientFillToGraphic(*gradient, *this, *context);
    }
    if (lead->patternIsOn())
        fillPatternWithPath(pattern, path, colorModification, *context);

    if (drawsLine && style->strokePosition() == StrokePosition::Front) {
        // The restore has to come before the stroke: otherwise the front line would be drawn with
        // the bitmap shadows still set and cast them onto the fill.
        restoreShadowStates();
        strokeJoinPath(*context, path, *style, dash);
        joinDrawArrowsAndAnnotationWithRect(rect, colorModification, renderTarget);
        drawInsertedTextWithRect(rect, colorModification, renderTarget);
        return;
    }
    joinDrawArrowsAndAnnotationWithRect(rect, colorModification, renderTarget);
    // Text comes after the restore, as in the front branch, so the join's bitmap shadows do not
    // fall on it.
    restoreShadowStates();
    drawInsertedTextWithRect(rect, colorModification, renderTarget);
}

} // namespace velloran
