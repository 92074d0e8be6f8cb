/*
 * Draws a reduced sheet of paper with its margins and, when a document is inspected, one page of
 * the drawing inside them. The outer widget works out the paper and page rectangles from the
 * panel's print info at each request and paints the backdrop; its child paints the graphics on
 * top. layoutPreview() links the two by setting the child's frame and canvas rectangle, which the
 * child's paint turns into a transform. Both widgets hold the same panel pointer and show no
 * drawing while it is null or the document is shutting down.
 */
#include "ui/pagesetup/CLVPageView.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "attributes/Color.h"
#include "model/layer/CLVLayer.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/pagesetup/PagePreviewGeometry.h"

#include <QPainter>

namespace velloran {

namespace {

// Graphics draw in the preview as they print.
constexpr int kPagePreviewRenderTarget = 1;

// The fallback is used when the application has no colour of that name, so a missing entry still
// paints.
QColor pagePreviewColor(const char *name, QColor fallback)
{
    const std::optional<GraphicsColor> color = appNamedColor(QString::fromLatin1(name));
    return color ? toQColor(*color) : fallback;
}

QRectF pagePreviewQRect(const Rect &rect)
{
    return {rect.minX(), rect.minY(), rect.width(), rect.height()};
}

} // namespace

// --- the previewed page ------------------------------------------------------------------------------

CLVPInfoGraphicsView::CLVPInfoGraphicsView(QWidget *parent) : QWidget(parent)
{
    // Mouse events over the drawing go to the widget beneath, as if this child were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CLVPInfoGraphicsView::paintEvent(QPaintEvent *)
{
    const std::shared_ptr<CLVDocument> document = panel_ ? panel_->inspectingDocument() : nullptr;
    // The scale below divides by both sides of the rectangle, so an empty one must stop here.
    if (!document || document->shuttingDown() || drawingBounds_.width() <= 0 || drawingBounds_.height() <= 0)
        return;
    QPainter painter(this);
    // Set before the transform, so the clip is in widget pixels; graphics that straddle the page's
    // edge are cut there.
    painter.setClipRect(rect());
    // Points pass through the translation first and the scale second. With bounds starting at x
    // 500 and 500 wide in a widget 100 wide, canvas x 750 becomes (750 - 500) * 0.2 = 50.
    painter.scale(width() / drawingBounds_.width(), height() / drawingBounds_.height());
    painter.translate(-drawingBounds_.minX(), -drawingBounds_.minY());
    GraphicsContext context(painter);
    {
        // The inner block ends this scope before finish() is called on the context.
        const GraphicsContextScope scope(context);
        std::vector<CLVLayer *> visible;
        document->loadVisibleLayers(&visible);
        // Walked backwards, so the first layer in the list is painted last and lies on top.
        for (auto layer = visible.rbegin(); layer != visible.rend(); ++layer) {
            const CLVColorModification *colorModification = (*layer)->layerColorModForDrawing();
            for (const std::shared_ptr<CLVGraphic> &graphic : (*layer)->graphics()) {
                // Skips graphics wholly outside the page; this only saves work, since the clip
                // does the cutting.
                if (rectsIntersect(graphic->drawingBounds(), drawingBounds_))
                    graphic->drawWithRect(drawingBounds_, colorModification, kPagePreviewRenderTarget);
            }
        }
    }
    (void)context.finish();
}

// --- the preview -------------------------------------------------------------------------------------

CLVPageView::CLVPageView(QWidget *parent) : QWidget(parent)
{
    // Qt does not erase the background under this attribute, so paintEvent() must cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 200);
    // Owned by this widget as its Qt child. It stays hidden until layoutPreview() has given it a
    // frame and a page.
    graphicsView_ = new CLVPInfoGraphicsView(this);
    graphicsView_->hide();
}

// Only stores the pointer in both widgets; layoutPreview() must follow for the child to get the
// new panel's page.
void CLVPageView::setCLVPInfoPanelController(CLVPInfoPanel *panel)
{
    panel_ = panel;
    graphicsView_->setPanel(panel);
}

// Turns a y-up rectangle into widget coordinates: in a view 200 high, a paper from y 63.28 to 190
// gets its top at 200 - 190 = 10.
Rect CLVPageView::flipped(const Rect &rect) const
{
    return {rect.minX(), double(height()) - rect.maxY(), rect.width(), rect.height()};
}

Rect CLVPageView::paperRect()
{
    if (!panel_)
        return {};
    CLVPrintInfo printInfo = panel_->targetPrintInfo();
    const Size view{double(width()), double(height())};
    const Size paper = printInfo.applyOrientation(printInfo.orientation(), printInfo.paperSize());
    return flipped(pagePreviewPaperRect(view, paper, pagePreviewScale(view, paper)));
}

Rect CLVPageView::pageRect()
{
    if (!panel_)
        return {};
    CLVPrintInfo printInfo = panel_->targetPrintInfo();
    const Size view{double(width()), double(height())};
    const Size paper = printInfo.applyOrientation(printInfo.orientation(), printInfo.paperSize());
    const double scale = pagePreviewScale(view, paper);
    // The margins are taken off while y still points up, because the bottom margin is added to y.
    // Flipping the paper first would swap the top and bottom margins.
    return flipped(pagePreviewPageRect(pagePreviewPaperRect(view, paper, scale), scale, printInfo.leftMargin(),
                                       printInfo.rightMargin(), printInfo.topMargin(), printInfo.bottomMargin()));
}

bool CLVPageView::showsDrawing()
{
    const std::shared_ptr<CLVDocument> document = panel_ ? panel_->inspectingDocument() : nullptr;
    return document && !document->shuttingDown();
}

// Nothing in this class calls this, so the owner has to after a resize or a change of print info,
// page number or document; otherwise the child keeps its old frame and page.
void CLVPageView::layoutPreview()
{
    if (!showsDrawing()) {
        graphicsView_->hide();
        return;
    }
    const std::shared_ptr<CLVDocument> document = panel_->inspectingDocument();
    const CLVPagesSpec &pages = document->pagesSpec();
    const Size canvas = pages.canvasSize(document->pageSize());
    // The same one-point inset that paintEvent() gives the page fill, so the drawing covers the
    // fill. Rounding outwards to whole pixels can widen the frame slightly.
    const Rect area = rectInset(pageRect(), 1, 1);
    graphicsView_->setGeometry(pagePreviewQRect(area).toAlignedRect());
    graphicsView_->setDrawingBounds(pagePreviewDrawingRect({0, 0, canvas.width, canvas.height}, pages.canvasMargin(),
                                                           pages.pagesAcross(), pages.pagesDown(),
                                                           panel_->targetPrintInfo().previewPageNumber()));
    graphicsView_->show();
    // The setter only stores the bounds, so a child that is already visible with an unchanged
    // frame needs this to repaint.
    graphicsView_->update();
}

void CLVPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Covers every pixel, including the two-pixel rim outside the backdrop.
    painter.fillRect(rect(), palette().window());
    const QRectF inside = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.fillRect(inside, pagePreviewColor("CLV_PageSetup_Background", QColor(225, 228, 232)));
    painter.setPen(QPen(pagePreviewColor("CLV_PageSetup_Border", Qt::darkGray), 1));
    // Half a pixel inwards keeps the one-pixel line within the filled backdrop.
    painter.drawRect(inside.adjusted(0.5, 0.5, -0.5, -0.5));
    if (!panel_)
        return;
    // The painted paper is two pixels larger on each side than paperRect(), and the page one pixel
    // smaller than pageRect().
    const QRectF paper = pagePreviewQRect(paperRect()).adjusted(-2, -2, 2, 2);
    const QRectF page = pagePreviewQRect(pageRect()).adjusted(1, 1, -1, -1);
    painter.fillRect(paper, pagePreviewColor("CLV_PageSetup_Paper_Fill", Qt::white));
    painter.setPen(QPen(pagePreviewColor("CLV_PageSetup_Paper_Outline", Qt::black), 1));
    painter.drawRect(paper);
    QColor pageFill = pagePreviewColor("CLV_PageLayout_Page_Fill", QColor(250, 250, 240));
    // The child paints no background of its own, so the canvas colour is laid here and shows
    // through between the graphics. The colour is dereferenced only after its null test; without
    // one, or with background printing off, the page is white.
    if (showsDrawing()) {
        const CLVPagesSpec &pages = panel_->inspectingDocument()->pagesSpec();
        pageFill = pages.printBackground() && pages.backgroundNSColor()
                       ? toQColor(graphicsColorFromColor(*pages.backgroundNSColor()))
                       : QColor(Qt::white);
    }
    painter.fillRect(page, pageFill);
    painter.setPen(QPen(pagePreviewColor("CLV_PageLayout_Page_Outline", Qt::gray), 1));
    painter.drawRect(page);
}

} // namespace velloran
