/*
 * Draws a document's graphics for print and PDF output and works out which rectangle of the canvas
 * each page covers. The calls share state, so their order matters: knowsPageRange stores the
 * geometric page count that rectForPage divides by, and rectForPage stores the page layer that
 * drawGraphicsInRect picks later. drawRect puts mirroring, background, grid and graphics inside
 * one saved graphics state.
 */
#include "model/document/CLVRenderingView.h"

#include "attributes/Color.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/layer/CLVLayer.h"
#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

// Output draws as the two-argument drawing call of the canvas does.
constexpr int kRenderingViewRenderTarget = 1;
// A page that the canvas holds but for this share of its side still counts.
constexpr double kRenderingViewPageShortfall = 0.01;

// A guides layer's graphics are drawn only while it is the active layer.
bool renderingViewDraws(const CLVGraphic &graphic, const CLVDocument *document)
{
    // A graphic without a layer is drawn. With no document there is no active layer, so guides are
    // left out.
    const CLVLayer *layer = graphic.graphicLayer();
    return !layer || !layer->isGuidesLayer() || (document && document->activeLayer() == layer);
}

} // namespace

CLVRenderingView::CLVRenderingView(const Rect &frame, GraphicList graphics, CLVDocument *document)
    : frame_(frame), bounds_({0, 0}, frame.size), graphics_(std::move(graphics)), document_(document)
{
}

CLVRenderingView::CLVRenderingView(const Rect &frame, GraphicList masterLayerGraphics,
                                   std::vector<GraphicList> pageLayerGraphics, CLVDocument *document)
    : frame_(frame), bounds_({0, 0}, frame.size), masterLayerGraphics_(std::move(masterLayerGraphics)),
      pageLayerGraphics_(std::move(pageLayerGraphics)), document_(document)
{
}

Size CLVRenderingView::boundsScale() const
{
    // Each axis is judged on its own: a frame 1200 wide over bounds 600 wide gives 2, while a zero
    // bounds side gives infinity or NaN and falls back to 1.
    const auto ratio = [](double frame, double bounds) {
        const double r = frame / bounds;
        return std::isfinite(r) && r > 0 ? r : 1.0;
    };
    return {ratio(frame_.width(), bounds_.width()), ratio(frame_.height(), bounds_.height())};
}

CLVRenderingView::PageRange CLVRenderingView::knowsPageRange()
{
    // Layered output needs this count before rectForPage; while it is 0, a page number is taken as
    // a geometric page and currLayer_ stays as it was.
    geometricNPages_ = document_ ? std::uint64_t(document_->printPageCount()) : 1;
    const std::uint64_t layers = pageLayerGraphics_.empty() ? 1 : pageLayerGraphics_.size();
    return {1, Index(geometricNPages_ * layers)};
}

Rect CLVRenderingView::rectForPage(Index page)
{
    if (!document_)
        return {};
    const Size pageSize = document_->pageSize();
    Rect rect{{0, 0}, pageSize};
    const CLVPagesSpec &pages = document_->pagesSpec();
    const double margin = pages.canvasMargin();
    const double usableWidth = bounds_.width() - 2 * margin;
    const double usableHeight = bounds_.height() - 2 * margin;

    Index geometricPage = page;
    // Pages run through the whole tiling for one layer before the next. With 4 geometric pages,
    // page 6 gives layer index 5 / 4 = 1 and geometric page 5 % 4 + 1 = 2.
    if (!pageLayerGraphics_.empty() && geometricNPages_ != 0 && page >= 1) {
        currLayer_ = std::uint64_t(page - 1) / geometricNPages_;
        currPage_ = std::uint64_t(page - 1) % geometricNPages_ + 1;
        geometricPage = Index(currPage_);
    } else {
        currPage_ = page >= 1 ? std::uint64_t(page) : 0;
    }
    if (geometricPage < 1)
        return rect;
    // The allowance is added once for the whole side, not per page: for pages 100 high, a usable
    // height of 299.5 gives floor(300.5 / 100) = 3 rows.
    const double rows = std::floor((usableHeight + kRenderingViewPageShortfall * pageSize.height) / pageSize.height);
    const double columns = std::floor((usableWidth + kRenderingViewPageShortfall * pageSize.width) / pageSize.width);
    // The negated test also rejects NaN, and it keeps rows and columns at 1 or more before they
    // serve as divisors below.
    if (!(rows >= 1 && columns >= 1) || double(geometricPage) > rows * columns)
        return rect;
    const auto k = std::int64_t(geometricPage - 1);
    std::int64_t row = 0;
    std::int64_t column = 0;
    // Page 5 has k = 4. On 3 columns by 2 rows, numbering across first puts it at row 1, column 1;
    // numbering down first puts it at row 0, column 2.
    if (pages.numberAcrossFirst()) {
        row = k / std::int64_t(columns);
        column = k % std::int64_t(columns);
    } else {
        column = k / std::int64_t(rows);
        row = k % std::int64_t(rows);
    }
    rect.origin = {double(column) * pageSize.width + margin, double(row) * pageSize.height + margin};
    return rect;
}

void CLVRenderingView::drawRect(const Rect &rect)
{
    GraphicsContext *context = GraphicsContext::current();
    if (rect.isEmpty() || !context)
        return;
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before
    // anything is drawn.
    const DrawsForScreenOff outputQuality;
    context->saveGraphicsState();
    if (document_ && document_->honorPrintMirror()) {
        const CLVPrintInfo &printInfo = document_->clvPrintInfo();
        if (printInfo.xPrintMirror() || printInfo.yPrintMirror()) {
            // The centre moves to the origin, the axes flip, and the centre moves back. For a rect
            // from 0 to 600, x = 100 becomes -200, then 200, then 500. The rect maps onto itself,
            // so the fill and the intersection tests below can go on using it unchanged.
            const Point c = rect.center();
            AffineTransform mirror = AffineTransform::translation(-c.x, -c.y);
            mirror.append(AffineTransform::scaling(printInfo.xPrintMirror() ? -1 : 1, printInfo.yPrintMirror() ? -1 : 1));
            mirror.append(AffineTransform::translation(c.x, c.y));
            context->concatTransform(mirror);
        }
    }
    const CLVPagesSpec *pages = document_ ? &document_->pagesSpec() : nullptr;
    if (pages && pages->printBackground() && pages->backgroundNSColor()) {
        context->setFillColor(graphicsColorFromColor(*pages->backgroundNSColor()));
        context->fillRect(rect);
    }
    DocumentGridPair *grid = document_ ? document_->gridPair() : nullptr;
    const bool gridPrints = grid && (grid->printsMajorGrid() || grid->printsMinorGrid());
    if (gridPrints) {
        // The canvas margin is also the offset of the first page in rectForPage, so the grid
        // starts at that page's corner.
        grid->setGridOrigin({pages ? pages->canvasMargin() : 0, pages ? pages->canvasMargin() : 0});
        if (grid->gridAboveGraphics()) {
            drawGraphicsInRect(rect);
            grid->drawGridPairInRect(rect, true);
        } else {
            grid->drawGridPairInRect(rect, true);
            drawGraphicsInRect(rect);
        }
    } else {
        drawGraphicsInRect(rect);
    }
    context->restoreGraphicsState();
}

void CLVRenderingView::drawGraphicsInRect(const Rect &rect)
{
    // Master graphics come first and so lie beneath the page layer's; their centre marks are not
    // drawn.
    drawListInRect(masterLayerGraphics_, rect, false);
    if (!pageLayerGraphics_.empty()) {
        // currLayer_ is whatever the last rectForPage call left. An index past the list draws the
        // master graphics alone.
        if (currLayer_ < pageLayerGraphics_.size())
            drawListInRect(pageLayerGraphics_[currLayer_], rect, true);
        return;
    }
    drawListInRect(graphics_, rect, true);
}

void CLVRenderingView::drawListInRect(const GraphicList &list, const Rect &rect, bool marksCentres)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : list) {
        if (!rectsIntersect(graphic->drawingBounds(), rect) || !renderingViewDraws(*graphic, document_))
            continue;
        CLVLayer *layer = graphic->graphicLayer();
        const CLVColorModification *colorModification = layer ? layer->layerColorModForDrawing() : nullptr;
        graphic->drawWithRect(rect, colorModification, kRenderingViewRenderTarget);
        if (marksCentres && graphic->markCenter() && !(layer && layer->hideDimensions()))
            graphic->drawMarkCenter();
    }
}

} // namespace velloran
