// How a text area paints itself: its box (back stroke, fill, hatch) under its rotation, then its
// text through the canvas's shared layout, then the front stroke and, while it is edited or
// created, its frame. The text is laid out in the box (or in its containing shape), lowered for
// the vertical alignment, and marked when it does not all fit.
#include "model/hosts/DocumentServices.h"
#include "text/area/CLVTextArea.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "foundation/PlaneGeometry.h"
#include "attributes/PathColorFill.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/GradientFillToGraphic.h"
#include "model/graphic/HatchDrawing.h"
#include "model/graphic/PatternFillToGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/TextShadowDrawing.h"
#include "platform/GraphicsContext.h"
#include "text/area/CLVTextContainer.h"
#include "text/area/TextAreaNamedColor.h"
#include "text/area/TextEditingHost.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/drawing/TextDrawingHost.h"
#include "text/editing/HighlightDrawing.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Stands in for the controller's minimum line width when the area has no controller.
constexpr double kTextAreaFallbackMinLineWidth = 0.5;
// The mark of text that does not all fit is a square of this side at the far corner.
constexpr double kTextNotFitMarkSide = 12;
// Combined transforms whose scale lies outside this range are dropped rather than drawn.
constexpr double kCombinedScaleMin = 0.0005;
constexpr double kCombinedScaleMax = 700;

// Fixed colours where the application's named colour table has none.
const GraphicsColor kTextNoFitFallback{1, 0.55, 0.55, 0.6};
const GraphicsColor kTextNoFitSomeFallback{1, 0.2, 0.2, 0.9};
const GraphicsColor kTextCreateBorderFallback{0.3, 0.5, 0.9, 1};
const GraphicsColor kIconWhiteFallback{1, 1, 1, 1};

// Both limits are exclusive and the sign is ignored: a mirroring scale of -1 passes, while 0 and
// 700 do not.
bool combinedScaleUsable(double scale)
{
    return std::fabs(scale) > kCombinedScaleMin && std::fabs(scale) < kCombinedScaleMax;
}

// The rotation is in force for the length of a scope.
class TextAreaRotationScope {
public:
    // The state is saved before the rotation is added, so the destructor takes back the rotation
    // together with any colour or transform set inside the scope. Other saves made within it must
    // be restored before it ends.
    TextAreaRotationScope(GraphicsContext &context, const AffineTransform &rotation) : context_(context)
    {
        context_.saveGraphicsState();
        context_.concatTransform(rotation);
    }
    ~TextAreaRotationScope() { context_.restoreGraphicsState(); }
    // A copy would restore the graphics state a second time.
    TextAreaRotationScope(const TextAreaRotationScope &) = delete;
    TextAreaRotationScope &operator=(const TextAreaRotationScope &) = delete;

private:
    GraphicsContext &context_;
};

// The path is taken by value because the style is applied to it; the caller's box stays plain and
// can be stroked again.
void strokeTextBox(BezierPath path, const CLVGraphicStyle &style, const CLVDashPattern &dash, double minLineWidth)
{
    style.applyStyleToBezier(path, minLineWidth);
    dash.strokeWithBezier(path, style);
}

} // namespace

// Gives the identity for an unrotated area, so callers can add it to the context without a test.
AffineTransform CLVTextArea::textRotationTransform() const
{
    return isRotatedForBounds() ? rotationAboutCentre() : AffineTransform::identity();
}

double CLVTextArea::linesInsetAcross() const
{
    // The lines are drawn stretched about the box's left edge, their padding with them.
    return lineFragmentPadding_ * std::abs(xStretch());
}

// Only a living shape counts. An area that still has a tag string but whose shape is gone paints
// its own box again.
bool CLVTextArea::isContainedText() const
{
    return !containingGraphic_.expired();
}

// The path is not rotated; whoever draws it does so inside a TextAreaRotationScope.
BezierPath CLVTextArea::textBoxPath()
{
    return BezierPath::withRect(hiddenBounds());
}

// Finds the rectangle in which the lines are laid out, before the rotation and the combined
// transform are applied to the canvas.
Rect CLVTextArea::layoutBounds()
{
    Rect bounds;
    if (const std::shared_ptr<CLVGraphic> container = containingGraphic_.lock(); container && isCenterText()) {
        // Centred text lays out in its own bounds, centred in the shape.
        bounds = hiddenBounds();
    } else if (container) {
        bounds = container->hiddenBounds();
        // A shape turned with its text: the text is laid out in the shape's outline turned back,
        // and the drawing turns it; the shape's turned bounds would turn it twice.
        const std::optional<AffineTransform> unturn =
            isRotatedForBounds() ? rotationAboutCentre().inverted() : std::nullopt;
        // The outline is asked for only when there is a rotation that can be inverted. In other
        // cases, and for an empty outline, the shape's bounds from above stand.
        std::optional<BezierPath> outline = unturn ? container->bezPath() : std::nullopt;
        if (outline && !outline->isEmpty()) {
            outline->transform(*unturn);
            bounds = outline->bounds();
        }
    } else {
        bounds = interiorBounds();
    }
    // The canvas is scaled by the same transform while the text is drawn, so the box is divided by
    // it first: a width of 200 with m11 of 2 lays out at 100 and appears as 200. Requiring usable
    // scales on both axes also rules out a division by zero.
    if (combinedTransforms_ && combinedScaleUsable(combinedTransforms_->m11)
        && combinedScaleUsable(combinedTransforms_->m22)) {
        bounds.size.width /= combinedTransforms_->m11;
        bounds.size.height /= combinedTransforms_->m22;
    }
    return bounds;
}

double CLVTextArea::verticalAlignmentOffsetInLayoutManager(TextLayoutManager &layoutManager,
                                                          const TextContainer &container, double layoutHeight)
{
    // Contained text starts at the top whatever its alignment setting.
    if (textVerticalAlignment_ == kTextVerticalAlignmentTop || isContainedText())
        return 0;
    // In a height of 100 with 60 used, the room is 40: centred text is lowered by 20, bottom text
    // by 40. Text taller than the box gets no offset, so its start is not pushed above the top
    // edge.
    const double room = layoutHeight - layoutManager.usedRectForTextContainer(container).size.height;
    if (room <= 0)
        return 0;
    // Any alignment other than top and centre is treated as bottom.
    return textVerticalAlignment_ == kTextVerticalAlignmentCenter ? room / 2 : room;
}

double CLVTextArea::editingBoxLineWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() / 2 : 1;
}

void CLVTextArea::noTextFitsDrawEmptyBackground(GraphicsContext &context)
{
    context.setFillColor(textAreaNamedColor(documentServices().theme, "CLV_Text_No_Fit", kTextNoFitFallback));
    context.fillRect(hiddenBounds());
}

void CLVTextArea::someTextDoesntFitMarkCorner(GraphicsContext &context)
{
    const Rect bounds = hiddenBounds();
    // The side is limited by the box, so the mark does not reach past a small one: a box of 40 by
    // 8 gets a square of 8.
    const double side = std::min({bounds.size.width, bounds.size.height, kTextNotFitMarkSide});
    context.setFillColor(textAreaNamedColor(documentServices().theme, "CLV_Text_No_Fit_Some", kTextNoFitSomeFallback));
    context.fillRect({{bounds.maxX() - side, bounds.maxY() - side}, {side, side}});
}

// Paints from back to front. The box, the front stroke and the frame each open a rotation scope of
// their own, because drawTextWithRect applies the rotation itself; one scope around everything
// would turn the text twice.
void CLVTextArea::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const DocumentControllerHost *controller = graphicController();
    // A linked chain that was marked lays its text out again before it is shown.
    if (!controller || !controller->editingGraphic())
        reflowText();
    const double minLineWidth = controller ? controller->minLineWidth() : kTextAreaFallbackMinLineWidth;
    // Contained text paints no fill, stroke, pattern or hatch; only its text and, during editing
    // or creation, its frame are drawn.
    const bool contained = isContainedText();
    const bool outline = colorModification && colorModification->outlineColorMod();
    std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // The modified style replaces only this local pointer. From here on, the back stroke, the fill
    // and the front stroke all use it.
    if (style && colorModification && (style->drawsFill() || style->drawsLine()))
        style = colorModification->modifyGraphicStyle(style);
    const AffineTransform rotation = textRotationTransform();
    const BezierPath box = textBoxPath();
    const CLVDashPattern &dash = *dashPattern_;

    if (!contained) {
        TextAreaRotationScope rotated(*context, rotation);
        // A pattern under the text stands in for the stroke behind, the fill and the gradient.
        const bool patternCovers = patternIsOn() && graphicPattern() && !graphicPattern()->patternOverlay();
        // An overlay pattern does not cover: the back stroke, fill or gradient is painted first
        // and the pattern goes on top. The front stroke is drawn later and does not depend on this
        // test.
        if (style && !patternCovers) {
            if (style->drawsLine() && style->strokePosition() == StrokePosition::Back)
                strokeTextBox(box, *style, dash, minLineWidth);
            // A gradient that is switched on takes the place of the plain fill, even if the style
            // has a fill colour.
            if (!gradientFillIsOn() && style->drawsFill() && style->fillColor())
                fillPathWithColor(context, box, *style->fillColor());
        }
        if (!patternCovers && gradientFillIsOn()) {
            std::shared_ptr<const CLVGradientFill> gradient = gradientFill();
            if (gradient && colorModification)
                gradient = colorModification->modifyGradientFill(gradient);
            if (gradient)
                drawGradientFillToGraphic(*gradient, *this, *context);
        }
        // Under an outline colour modification patterns and hatches are left out altogether.
        if (patternIsOn() && !outline)
            fillPatternWithPath(graphicPattern(), box, colorModification, *context);
        if (hatchIsOn() && !outline)
            applyHatchWithBezier(graphicHatch(), box, colorModification, this);
    }

    GraphicViewHost *view = graphicView();
    TextEditingHost *editing = textEditingHost(view);
    TextDrawingHost *drawing = textDrawingHost(view);
    // While the area is being edited or created its text is not drawn here; the frame further down
    // is drawn instead.
    const bool isEditing = editing && editing->textEditingGraphic() == this;
    const bool isCreating = drawing && drawing->creatingTextGraphic() == this;
    // A drawing without a window still shows its text (in the layout of its own).
    if ((drawing || !view) && !isEditing && !isCreating)
        drawTextWithRect(rect, colorModification, renderTarget, false);

    // Drawn after the text, so a front stroke lies over any glyphs that reach the edge of the box.
    if (!contained && style && style->drawsLine() && style->strokePosition() == StrokePosition::Front) {
        TextAreaRotationScope rotated(*context, rotation);
        strokeTextBox(box, *style, dash, minLineWidth);
    }
    if (isEditing || isCreating) {
        TextAreaRotationScope rotated(*context, rotation);
        const double width = editingBoxLineWidth();
        if (isEditing) {
            // The path is moved outwards by half the line width, so the inner edge of the stroke
            // meets the box without covering it. With a width of 2 the path runs 1 outside, and
            // the line fills the band from 0 to 2.
            BezierPath frame = BezierPath::withRect(rectInset(hiddenBounds(), -width / 2, -width / 2));
            frame.setLineWidth(width);
            context->setStrokeColor(editing->fieldEditorBorderColor());
            context->strokePath(frame);
        } else {
            // The same path is stroked twice, wide and then narrow, so the first colour shows as a
            // rim on both sides of the second. A width of 4 gives lines of 3 and 2, which leaves a
            // rim of 0.5 on each side.
            BezierPath frame = box;
            frame.setLineWidth(1.5 * width / 2);
            context->setStrokeColor(textAreaNamedColor(documentServices().theme, "CLV_Icon_White", kIconWhiteFallback));
            context->strokePath(frame);
            frame.setLineWidth(width / 2);
            context->setStrokeColor(textAreaNamedColor(documentServices().theme, "CLV_Text_Create_Border", kTextCreateBorderFallback));
            context->strokePath(frame);
        }
    }
}

void CLVTextArea::drawHighlightsWithLayoutManager(TextLayoutManager &manager, const TextContainer &container, Point origin)
{
    // Find results and spelling marks lie under the glyphs, as a marker pen would; so does the
    // details drawer's mark of the run it inspects.
    const double fraction = adjustCompositeFractionForMainWindow();
    // The inspected run is handled before the early return below, so it is marked even when there
    // are no highlight ranges. The rectangles are relative to the container, which is why the
    // origin is added to each.
    if (inspectingHighlight_ && inspectingHighlight_->range.location != kNotFound && inspectingHighlight_->range.length > 0)
        for (const Rect &marked : manager.rectsForCharacterRange(inspectingHighlight_->range, container))
            drawHighlightWithRect(*inspectingHighlight_,
                                  {origin.x + marked.origin.x, origin.y + marked.origin.y, marked.size.width, marked.size.height},
                                  fraction);
    if (!highlightRanges_ || highlightRanges_->count() == 0)
        return;
    // One range can give several rectangles, and each is drawn as a highlight of its own.
    for (const CLVHighlightRange &mark : highlightRanges_->rangeArray()) {
        for (const Rect &marked : manager.rectsForCharacterRange(mark.range, container))
            drawHighlightWithRect(mark, {origin.x + marked.origin.x, origin.y + marked.origin.y, marked.size.width, marked.size.height},
                                  fraction);
    }
}

// Lays the text out afresh and draws it. With tabLeadersOnly the rotation, backgrounds,
// highlights, glyphs and marks for text that does not fit are skipped, so the leaders are drawn
// under the transform already in force.
void CLVTextArea::drawTextWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget,
                                   bool tabLeadersOnly)
{
    GraphicsContext *context = GraphicsContext::current();
    CLVDrawTextView *view = drawTextView();
    if (!context || !view || contents_.text.isEmpty())
        return;
    // Cleared only after the early return, so a call that draws nothing keeps the earlier answer.
    // The layout below sets it again if text is left over.
    setSomeDoesntFit(false);
    // The optional lives until the method ends, so the marks drawn last are rotated with the box.
    std::optional<TextAreaRotationScope> rotated;
    if (!tabLeadersOnly)
        rotated.emplace(*context, textRotationTransform());

    const Rect hidden = hiddenBounds();
    bool transformed = false;
    if (combinedTransforms_) {
        const AffineTransform &k = *combinedTransforms_;
        if (transformIsNotIdentity(k) && combinedScaleUsable(k.m11) && combinedScaleUsable(k.m22)) {
            transformed = true;
        } else {
            // Degenerate or no-op transforms are dropped, so they are not tried again.
            combinedTransforms_.reset();
        }
    }
    if (transformed) {
        context->saveGraphicsState();
        // The transform works about the box's origin: that point is moved to zero, transformed and
        // moved back. With an origin of (100, 50) and a scale of 2, the point (110, 50) becomes
        // (10, 0), then (20, 0), then (120, 50).
        AffineTransform working = AffineTransform::translation(-hidden.origin.x, -hidden.origin.y);
        working.append(*combinedTransforms_);
        working.append(AffineTransform::translation(hidden.origin.x, hidden.origin.y));
        context->concatTransform(working);
    }

    const Rect layout = layoutBounds();
    // The colour modification changes this copy, so the area's contents keep their own colours.
    AttributedText drawn = contents_;
    if (colorModification)
        colorModification->modifyAttributedString(drawn);
    TextStorage storage(drawn);
    Index glyphCount = 0;
    {
        // Only the width gets slack. The height is the exact layout height, since the number of
        // glyphs that go into it decides whether the text fits.
        TextAreaLayoutPass pass(*view, *this, storage, {layout.size.width + kTextLayoutWidthSlack, layout.size.height},
                                true);
        TextLayoutManager &manager = pass.layoutManager();
        CLVTextContainer &container = pass.container();
        const CLVRange glyphs = manager.glyphRangeForTextContainer(container);
        glyphCount = glyphs.length;
        const double offset = verticalAlignmentOffsetInLayoutManager(manager, container, layout.size.height);
        context->saveGraphicsState();
        // The canvas is moved and layout.origin is not, so backgrounds, highlights, glyphs and
        // leaders are all lowered by the same amount.
        context->translate(0, offset);
        if (glyphCount > 0) {
            bool restoreShadow = false;
            std::shared_ptr<const CLVShadow> shadow = graphicShadow();
            const bool outline = colorModification && colorModification->outlineColorMod();
            // The shadow is applied only where its bounds meet the rectangle being drawn, and not
            // for an outline colour modification. The colours are modified after this test, on the
            // local pointer.
            if (shadowIsOn() && !outline && rectsIntersect(shadowBoundsForText(*shadow, *this), rect)) {
                if (colorModification)
                    shadow = colorModification->modifyShadow(shadow);
                // A true result means that a graphics state is left to restore, which must happen
                // before the state saved for the vertical offset is restored.
                if (shadow && shadow->shadowOn())
                    restoreShadow = applyShadowToText(*shadow, *this, renderTarget);
            }
            if (hasOverlines())
                drawOverlinesWithLayoutManager(*context, manager, container);
            if (!tabLeadersOnly) {
                // The order matters: highlights cover the text's background colour but stay under
                // the glyphs.
                manager.drawBackgroundForGlyphRange(*context, glyphs, container, layout.origin);
                drawHighlightsWithLayoutManager(manager, container, layout.origin);
                manager.drawGlyphsForGlyphRange(*context, glyphs, container, layout.origin);
            }
            if (anyTabLeaders())
                drawLeadersWithLayoutManager(*context, manager, {0, storage.length()}, container, colorModification);
            if (restoreShadow)
                context->restoreGraphicsState();
            // The glyphs laid out are compared with the characters of the storage: 80 glyphs for
            // 100 characters set the flag.
            if (glyphCount < storage.length())
                setSomeDoesntFit(true);
        }
        context->restoreGraphicsState();
    }
    // Restored before the marks are drawn: they are measured in hiddenBounds, which is not scaled,
    // and need only the rotation that is still in force.
    if (transformed)
        context->restoreGraphicsState();
    // When nothing fits the whole box is tinted; when only a part fits, the corner mark is enough.
    if (!tabLeadersOnly) {
        if (glyphCount == 0)
            noTextFitsDrawEmptyBackground(*context);
        else if (someDoesntFit())
            someTextDoesntFitMarkCorner(*context);
    }
    // The test inside the layout block runs only when there are glyphs, so the case of none at all
    // sets the flag here.
    if (glyphCount == 0)
        setSomeDoesntFit(true);
}

} // namespace velloran
