// How the knife shows itself while it is dragged: its line, and where it will cut (an oval on the
// crossing) or which vertex it will drop (the oval in the vertex colours); and the bounds that
// make the canvas repaint the marks with the line.
#include "model/hosts/DocumentServices.h"
#include "model/knife/CLVKnife.h"
#include "model/knife/CLVCutMark.h"
#include "model/knife/CLVMultiKnife.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

// Widths of the marks' outlines, in half handle widths.
constexpr double kKnifeCutMarkLineWidth = 0.25;
constexpr double kKnifeCutVertexLineWidth = 0.125;
// Where the theme names no vertex colours.
constexpr GraphicsColor kKnifeVertexFallbackOutline{0.1, 0.3, 0.9, 1};
constexpr GraphicsColor kKnifeVertexFallbackFill{0.6, 0.75, 1, 1};

std::optional<Color> knifeDrawingColor(const UserInterfaceTheme &theme, QStringView name, const GraphicsColor &fallback)
{
    const GraphicsColor c = theme.ownNamedColor(name).value_or(fallback);
    return Color::srgb(c.red, c.green, c.blue, c.alpha);
}

// Works on a copy, so the mark's outline width never reaches the knife's own style, while the
// remaining attributes, the line colour among them, carry over.
CLVMutableGraphicStyle knifeMarkStyle(const CLVGraphic &knife, double lineWidth)
{
    const std::shared_ptr<const CLVGraphicStyle> current = knife.graphicStyle();
    CLVMutableGraphicStyle style = current ? CLVMutableGraphicStyle(*current) : CLVMutableGraphicStyle();
    style.setLineWidth(lineWidth);
    return style;
}

} // namespace

// The width is set before the line is drawn with it. The vertex check runs as part of drawing and
// may move the cut point, so it has to precede the choice of mark, and the marks below are placed
// at the snapped position.
void CLVKnife::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    fixForZoom();
    CLVLine::drawWithRect(rect, colorModification, renderTarget);
    checkForCutVertex();
    if (haveCutVertex())
        drawCutVertex();
    else if (haveCutPoint())
        drawCutMark();
}

void CLVKnife::drawCutMark()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const CLVMutableGraphicStyle style = knifeMarkStyle(*this, kKnifeCutMarkLineWidth * halfHandleWidthForKnife());
    BezierPath mark = cutMarkPath();
    style.applyStyleToBezier(mark, minLineWidth());
    style.applyLineColor(*context);
    context->strokePath(mark);
}

void CLVKnife::drawCutVertex()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // Both colours are replaced on the copy, since the inherited line colour would make this mark
    // look like a plain cut.
    CLVMutableGraphicStyle style = knifeMarkStyle(*this, kKnifeCutVertexLineWidth * halfHandleWidthForKnife());
    style.setLineColor(knifeDrawingColor(documentServices().theme, u"CLV_Knife_Cut_Vertex_Outline", kKnifeVertexFallbackOutline));
    style.setFillColor(knifeDrawingColor(documentServices().theme, u"CLV_Knife_Cut_Vertex_Fil", kKnifeVertexFallbackFill));
    BezierPath mark = cutMarkPath();
    style.applyStyleToBezier(mark, minLineWidth());
    style.applyLineColor(*context);
    // The outline is centred on the oval, so the fill that follows paints over its inner half.
    // With a half handle of 8 the outline is 1 wide and 0.5 of it stays clear of the fill.
    context->strokePath(mark);
    style.applyFillColor(*context);
    context->fillPath(mark);
}

Rect CLVKnife::generateVisibleBounds()
{
    Rect bounds = CLVLine::generateVisibleBounds();
    if (haveCutPoint()) {
        const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
        const double width = style ? style->lineWidth() : 0;
        // A negative inset enlarges the rectangle. At a half handle of 4 and a line width of 1,
        // the 18 by 14 mark becomes 20 by 16, enough for the half of its outline that lies outside
        // the oval.
        bounds = rectUnion(bounds, rectInset(cutMarkRect(), -width, -width));
    }
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVKnife::generateSelectedBounds()
{
    // Starts from the visible bounds, not from the line, so a cut mark included there counts here
    // as well.
    const Rect bounds = adjustBoundsRect(visibleBounds());
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

Rect CLVKnife::hiddenBounds()
{
    Rect bounds = CLVLine::hiddenBounds();
    if (!haveCutPoint())
        return bounds;
    const BezierPath mark = cutMarkPath();
    // A mark path of three or fewer elements is ignored, so an empty one cannot affect the union.
    if (mark.elementCount() > 3)
        bounds = rectUnion(bounds, mark.bounds());
    return bounds;
}

Rect CLVMultiKnife::generateVisibleBounds()
{
    Rect bounds = CLVKnife::generateVisibleBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const double half = style ? style->lineWidth() / 2 : 0;
    const double h = halfHandleWidthForKnife();
    for (const std::shared_ptr<CLVCutMark> &mark : cutMarks())
        bounds = rectUnion(bounds, rectInset(mark->cutMarkRect(h), -half, -half));
    // The base call has already stored its own smaller rectangle and marked it valid, so the union
    // with the cut marks must be stored over it. The half handle width is passed to each mark to
    // size its rectangle.
    setVisibleBounds(bounds);
    return bounds;
}

} // namespace velloran
