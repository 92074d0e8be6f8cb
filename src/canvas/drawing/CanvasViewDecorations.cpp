// What the canvas draws besides graphics: the page background, the grids, the canvas margin,
// the page breaks, the separator along the view's edges and the inspector highlight, with the
// page setup's colours and the theme's sizes. The geometry is in CanvasDecorations.

#include "canvas/drawing/CanvasViewDrawing.h"

#include "attributes/Color.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/drawing/CanvasDecorations.h"
#include "canvas/drawing/CanvasPaintContext.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/drawing/CanvasDrawingHost.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridDisplayRole.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/GraphicsContext.h"

#include <QPainterPath>

#include <cmath>

namespace velloran {

namespace {

constexpr Index kThemePageBreakColor = 52;
constexpr char kPageBreakColorName[] = "CLV_Page_Break";
constexpr char kSeparatorColorName[] = "CLV_Separator_Color";
// How far beyond a highlighted rectangle the canvas scrolls to show it.
constexpr double kInspectHighlightScrollRoom = 24;
constexpr GraphicsColor kInspectHighlightDimming{135.0 / 255, 135.0 / 255, 115.0 / 255, 0.4};
constexpr GraphicsColor kDecorationFallbackGray{0.5, 0.5, 0.5, 1};

// The fallback stands in for a colour the document does not set, so callers can pass an optional
// straight from the pages spec and still get something to draw with.
GraphicsColor decorationColor(const std::optional<Color> &color, const GraphicsColor &fallback)
{
    return color ? graphicsColorFromColor(*color) : fallback;
}

// Null when the document has no grid pair, and possibly when the pair has no display. Callers here
// rely on shownGridOrigin() having ruled that out before they dereference the result.
GridDisplayRole *gridDisplayOf(const CLVDocument &document)
{
    return documentContextOf(document).gridPair() ? documentContextOf(document).gridPair()->gridDisplay() : nullptr;
}

} // namespace

// Solid fills cover whatever rectangle is asked for. The checkerboard is drawn only on the canvas
// itself and only inside the margin, which drawCanvasInRect() paints later when it is wide enough.
void CanvasViewDrawing::drawBackground(CanvasPaintContext &paint, const Rect &rect)
{
    const CLVPagesSpec &pages = layerDocumentContextOf(context_.document())->pagesSpec();
    // The checker size is in screen points, so dividing by the zoom keeps the squares the same
    // size on screen: a size of 10 gives a side of 5 in document units at 200 % and 20 at 50 %. A
    // zoom of zero gives a side that is not finite, which the test below turns into the solid
    // background.
    const double zoomPercent = geometry().zoomPercent();
    const double side = pages.sizeChecker() * 100 / zoomPercent;
    // A bad square or zoom (a damaged file, a palette) gives the solid background.
    const bool checkered = pages.backgroundDisplay() != kBackgroundDisplaySolid
                           && pages.sizeChecker() >= kSmallestCheckerScreenPoints && std::isfinite(side) && side > 0;
    GraphicsContext &context = paint.graphicsContext();
    if (!checkered) {
        fillSolidBackground(context, rect, decorationColor(pages.backgroundNSColor(), kWhiteGraphicsColor));
        return;
    }
    if (!paint.isCanvas())
        return;
    const double margin = pages.canvasMargin();
    // The pattern is laid from the page area's origin rather than from the repaint's corner, so
    // that tiles painted separately meet without a shift in the squares.
    const Rect pageArea = rectInset(geometry().canvasRect(), margin, margin);
    fillCheckerboard(context, rectIntersection(rect, pageArea), pageArea.origin,  side,
                     decorationColor(pages.aCheckerColor(), kWhiteGraphicsColor),
                     decorationColor(pages.bCheckerColor(), kDecorationFallbackGray));
}

// The grid follows the scale origin of the active layer, so switching layers can move it. Without
// a document or an active layer it falls back to the zero point.
std::optional<Point> CanvasViewDrawing::originForGrid(Size spacing) const
{
    const CLVDocument *document = context_.document();
    const CLVLayer *layer = document ? editContextOf(document)->activeLayer() : nullptr;
    const Point scaleOrigin = layer ? layer->clvScale().origin() : kZeroPoint;
    return gridOriginForSpacing(scaleOrigin, geometry().canvasRect().origin, spacing);
}

// Needs a document, which it dereferences. A value means that a grid display exists and shows its
// major or minor grid; the spacing is the major one even when only the minor grid shows.
std::optional<Point> CanvasViewDrawing::shownGridOrigin() const
{
    GridDisplayRole *grid = gridDisplayOf(*context_.document());
    if (grid && (grid->majorShowsGrid() || grid->minorShowsGrid()))
        return originForGrid(grid->majorGridSpacing());
    return std::nullopt;
}

void CanvasViewDrawing::drawGridsAndGraphics(CanvasPaintContext &paint, const Rect &rect)
{
    // A grid under the graphics is part of the drawing; one above them is drawn over the
    // handles, with the marks of the moment (drawGridsAboveGraphics).
    const std::optional<Point> origin = shownGridOrigin();
    // The origin must be tested first: without one, gridDisplayOf() may be null and asking it
    // would crash.
    if (origin && !gridDisplayOf(*context_.document())->gridAboveGraphics()) {
        GridDisplayRole *grid = gridDisplayOf(*context_.document());
        grid->setGridOrigin(*origin);
        grid->drawGridPairInRect(rect, false);
    }
    // The margin band comes after the grid and before the graphics, so it covers grid lines that
    // run into the margin while graphics lying there stay visible.
    drawCanvasInRect(paint, rect);
    drawGraphicsWithRect(paint, rect);
}

void CanvasViewDrawing::drawGridsAboveGraphics(const Rect &rect)
{
    const std::optional<Point> origin = shownGridOrigin();
    GridDisplayRole *grid = gridDisplayOf(*context_.document());
    // As in drawGridsAndGraphics(), the missing origin ends the test before a null grid can be
    // dereferenced. The two methods test opposite values of the same setting, so a grid is drawn
    // in just one of them.
    if (!origin || !grid->gridAboveGraphics())
        return;
    grid->setGridOrigin(*origin);
    grid->drawGridPairInRect(rect, false);
}

void CanvasViewDrawing::drawCanvasInRect(CanvasPaintContext &paint, const Rect &rect)
{
    const CLVPagesSpec &pages = layerDocumentContextOf(context_.document())->pagesSpec();
    const double margin = pages.canvasMargin();
    // Written as a negated comparison so that a margin that is not a number also returns here.
    if (!(margin > kLargestMarginWithoutBand) || !paint.isCanvas())
        return;
    const Rect bounds = geometry().canvasRect();
    const Rect pageArea = rectInset(bounds, margin, margin);
    // A repaint wholly within the page area touches no part of the band.
    if (rectContainsRect(pageArea, rect))
        return;
    // The strips overlap at the corners, which does no harm because they serve only for the test
    // below and are not filled themselves.
    const Rect strips[] = {{bounds.minX(), bounds.minY(), bounds.width(), margin},
                           {bounds.minX(), bounds.maxY() - margin, bounds.width(), margin},
                           {bounds.minX(), bounds.minY(), margin, bounds.height()},
                           {bounds.maxX() - margin, bounds.minY(), margin, bounds.height()}};
    if (std::none_of(std::begin(strips), std::end(strips), [&paint](const Rect &strip) { return paint.needsToDrawRect(strip); }))
        return;
    const double halfHandle = halfHandleWidth();
    const double width = halfHandle * context_.services().theme.uiSize(2);
    drawCanvasMargin(paint.graphicsContext(), bounds, margin, rect,
                     decorationColor(pages.canvasColor(), kDecorationFallbackGray),
                     decorationColor(pages.canvasBorderColor(), kBlackGraphicsColor), width);
}

void CanvasViewDrawing::drawPageBreaks(CanvasPaintContext &paint, const Rect &rect)
{
    const CLVPagesSpec &pages = layerDocumentContextOf(context_.document())->pagesSpec();
    const double halfHandle = halfHandleWidth();
    const double width = halfHandle * 0.35 * context_.services().theme.uiSize(1);
    CLVPrintInfo printInfo = viewSettingsOf(context_.document())->clvPrintInfo();
    // The repaint is grown by the line width so that a break just outside it, whose stroke reaches
    // in, is still part of the path.
    BezierPath path = pageBreakPath(geometry().canvasRect(), pages.canvasMargin(), printInfo.pageSize(), pages.pagesAcross(),
                                    pages.pagesDown(), rectInset(rect, -width, -width));
    if (path.isEmpty())
        return;
    // A theme gives the colour; without one the named-colour table does.
    const UserInterfaceTheme &theme = context_.services().theme;
    const GraphicsColor color = theme.isFactory()
                                    ? appNamedColor(QString::fromLatin1(kPageBreakColorName)).value_or(kDecorationFallbackGray)
                                    : theme.color(kThemePageBreakColor, host_.windowIsMain());
    path.setLineWidth(width);
    paint.graphicsContext().setStrokeColor(color);
    paint.graphicsContext().strokePath(path);
}

void CanvasViewDrawing::drawCanvasBorderWithRect(CanvasPaintContext &paint, const Rect &rect)
{
    const double width = halfHandleWidth() * 0.25;
    const Rect bounds = geometry().canvasRect();
    // Only repaints reaching the last four line widths at the right or bottom edge go on. With a
    // width of 1 and bounds ending at 800 by 600, one that ends at 796 by 596 is skipped.
    if (!(rect.maxX() > bounds.maxX() - 4 * width) && !(rect.maxY() > bounds.maxY() - 4 * width))
        return;
    BezierPath path = canvasSeparatorPath(bounds, width);
    path.setLineDash({}, 0);
    paint.graphicsContext().setStrokeColor(
        context_.services().theme.namedColor(QString::fromLatin1(kSeparatorColorName)).value_or(kDecorationFallbackGray));
    paint.graphicsContext().strokePath(path);
}

// --- the inspector highlight ----------------------------------------------------------------------

double CanvasViewDrawing::gInspectHighlightMargin() const
{
    // This one margin serves the visibility test, the size of the hole and its corner radius, so
    // changing it moves all three.
    return 2 * halfHandleWidth();
}

void CanvasViewDrawing::doGInspectHighlightWithRect(const Rect &rect, const std::shared_ptr<CLVGraphic> &graphic)
{
    const double margin = gInspectHighlightMargin();
    const Rect visible = geometry().clipBounds();
    // The rectangle is shrunk for this test, so one that overhangs the visible part by no more
    // than the margin causes no scrolling.
    if (!rectContainsRect(visible, rectInset(rect, margin, margin))) {
        const Rect grown = rectInset(rect, -kInspectHighlightScrollRoom, -kInspectHighlightScrollRoom);
        // Each axis moves only as far as it must. With 0 to 500 visible and a rectangle from 600
        // to 650, the grown edge is 674 and the origin becomes 174. Where the grown rectangle
        // overhangs both sides, its left or top edge wins.
        Point origin = visible.origin;
        if (grown.minX() < visible.minX())
            origin.x = grown.minX();
        else if (grown.maxX() > visible.maxX())
            origin.x = grown.maxX() - visible.width();
        if (grown.minY() < visible.minY())
            origin.y = grown.minY();
        else if (grown.maxY() > visible.maxY())
            origin.y = grown.maxY() - visible.height();
        host_.setScrollOrigin(geometry().constrainBoundsRect({origin, visible.size}).origin);
    }
    // A null graphic is allowed: the highlight is then only the dimming with its hole.
    gInspectHighlightGraphic_ = graphic;
    gInspectHighlightRect_ = rect;
    host_.setInspectHighlightShown(true);
    // The whole view is repainted, not just the rectangle, because the dimming covers everything
    // around it.
    context_.setNeedsDisplay();
}

void CanvasViewDrawing::clearGInspectHighlight()
{
    gInspectHighlightGraphic_.reset();
    gInspectHighlightRect_ = kZeroRect;
    host_.setInspectHighlightShown(false);
    context_.setNeedsDisplay();
}

bool CanvasViewDrawing::inspectHighlightShown() const
{
    return host_.inspectHighlightShown();
}

void CanvasViewDrawing::drawGInspectHighlight(CanvasPaintContext &paint)
{
    GraphicsContext &context = paint.graphicsContext();
    const double margin = gInspectHighlightMargin();
    // Everything but the highlighted area is dimmed: the view's bounds with a rounded hole.
    // Both are cut to the repaint (grown by the margin) so that high zooms stay in range.
    const Rect limit = rectInset(paint.dirtyBounds(), -2 * margin, -2 * margin);
    // The inset leaves a strip one margin wide along the canvas edge undimmed. When nothing
    // remains, the graphic is not drawn again either.
    const Rect outer = rectIntersection(rectInset(geometry().canvasRect(), margin, margin), limit);
    if (outer.isEmpty())
        return;
    QPainterPath dimming;
    // Where the hole overlaps the outer rectangle a point is enclosed twice, which this rule
    // leaves unfilled.
    dimming.setFillRule(Qt::OddEvenFill);
    dimming.addRect(outer.minX(), outer.minY(), outer.width(), outer.height());
    const Rect hole = rectInset(gInspectHighlightRect_, -margin, -margin);
    // A hole that misses the repaint is left out, and the dimming is then a plain rectangle.
    if (rectsIntersect(hole, limit))
        dimming.addRoundedRect(hole.minX(), hole.minY(), hole.width(), hole.height(), 0.6 * margin, 0.6 * margin);
    BezierPath path = BezierPath::fromQPainterPath(dimming);
    // Set again on the converted path, so that the hole does not depend on what the conversion
    // carries over.
    path.setWindingRule(WindingRule::EvenOdd);
    context.setFillColor(kInspectHighlightDimming);
    context.fillPath(path);

    // Held weakly: a graphic removed since the highlight began is simply not drawn.
    if (const std::shared_ptr<CLVGraphic> graphic = gInspectHighlightGraphic_.lock()) {
        // The graphic is drawn a second time, above the dimming, in a muted gray. The tint lives
        // only for this call and is handed to the drawing, so the graphic's own colours are not
        // set here.
        CLVColorModification tint;
        tint.setOnColorMod(true);
        tint.setOpacityColorMod(0.6);
        tint.setTintFractionColorMod(0.7);
        tint.setTintColorColorMod(Color::gray(2.0 / 3.0));
        graphic->drawWithRect(paint.dirtyBounds(), &tint, 0);
    }
}

} // namespace velloran
