// PDF output of a drawing: its pages (plain or with layers as pages), one page of a rectangle
// of the canvas, and the PDF of a selection for copying. Every path draws a rendering view into
// a PDF context in memory; none draws through the canvas.
//
// The pages are written straight into one PDF in memory, so no temporary file is made: a fixed
// file name would let two running programs overwrite each other's output.
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"

#include "foundation/ErrorCatalogue.h"
#include "model/document/OutputSettingsGuard.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVRenderingView.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace velloran {

namespace {

// Draws a drawing's graphics into PDF data or an image held in memory. Each entry point builds a
// CLVRenderingView over a list of graphics and settles on a rectangle in canvas coordinates.
// pdfDrawViewRect then places that rectangle on a page. Where print scaling applies, the view's
// frame is the scaled canvas and its bounds the plain canvas, so the bounds scale carries the
// factor into both page size and drawing. Failure comes back as an empty optional, and only the
// multi-page path also fills in an error. That path and pageImage refuse to run while
// holdRenderingView_ is set.
constexpr double kPdfMinimumScalingFactor = 0.005;
constexpr double kPdfMaximumScalingFactor = 1000;
// More pages than this in one PDF is no drawing anyone asked for (1000 x 1000 tiled pages would
// take hours and gigabytes); the request fails with the print operation error instead.
constexpr Index kPdfMaximumPageCount = 10000;
// Visible bounds that exceed the page by no more than this still fit it.
constexpr double kPdfCrossoverFitTolerance = 0.001;
constexpr char kPdfCreator[] = "Velloran";

// Draws one page of the view: the rectangle (bounds coordinates) scaled by the view's bounds
// scale, its origin at the offset on the page.
void pdfDrawViewRect(GraphicsContext &context, CLVRenderingView &view, const Rect &rect, Point offset = {})
{
    // drawRect is given no context, so this scope has to stay alive until the view has drawn.
    const GraphicsContextScope scope(context);
    const Size scale = view.boundsScale();
    context.saveGraphicsState();
    // The last transform set applies first: a point is moved relative to the rectangle's origin,
    // then scaled, then shifted by the offset in unscaled page units. With a rectangle at x 100,
    // scale 2 and offset 10, canvas x 150 lands at (150 - 100) * 2 + 10 = 110.
    context.translate(offset.x, offset.y);
    context.scale(scale.width, scale.height);
    context.translate(-rect.minX(), -rect.minY());
    // The clip is given in canvas coordinates, so it must follow the transforms. Without it,
    // graphics crossing the rectangle's edge would run into the margins that an offset leaves.
    context.clipToRect(rect);
    view.drawRect(rect);
    context.restoreGraphicsState();
}

Size pdfScaledSize(Size size, Size scale)
{
    return {size.width * scale.width, size.height * scale.height};
}

// One page of the rectangle of the view into new data; none when the context cannot be made
// (an empty or too large page) or the writer fails.
std::optional<QByteArray> pdfSinglePage(CLVRenderingView &view, const Rect &rect, const PdfDocumentInfo &info)
{
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    const std::unique_ptr<GraphicsContext> context =
        GraphicsContext::makePdfContext(buffer, pdfScaledSize(rect.size, view.boundsScale()), info);
    if (!context)
        return std::nullopt;
    pdfDrawViewRect(*context, view, rect);
    // A PDF ends with its cross-reference table and trailer, so the bytes gathered before a
    // successful finish are not yet a document and are dropped on failure.
    if (!context->finish())
        return std::nullopt;
    return data;
}

PdfDocumentInfo pdfDocumentInfo(const CLVDocument &document)
{
    return {document.displayName(), QString::fromLatin1(kPdfCreator)};
}

} // namespace

// A factor out of range becomes 1, not the nearest limit: 0.001 gives 1, while 0.005 and 1000
// themselves pass. NaN fails both comparisons and also gives 1.
double CLVDocument::clampedPrintScalingFactor(double factor)
{
    return factor >= kPdfMinimumScalingFactor && factor <= kPdfMaximumScalingFactor ? factor : 1;
}

CLVDocument::GraphicList CLVDocument::printGraphicsForVisibleLayers() const
{
    return graphicsForVisibleLayersRespectingHideDimensions();
}

// Sorts the visible layers into one list shared by name with the master layer and one list for
// each remaining layer. The visible layers are walked from the end, so page lists come in the
// reverse of their order. Without a master list, a layer with the master name becomes a page like
// the others.
void CLVDocument::printGraphicsForVisibleLayersLoadMasterLayerGraphics(GraphicList *masterLayerGraphics,
                                                                       std::vector<GraphicList> *pageLayerGraphics) const
{
    if (!pageLayerGraphics)
        return;
    const QString masterName = masterLayerGraphics ? masterLayerName() : QString();
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    const CLVLayer *guides = guidesLayer();
    for (auto layer = visible.rbegin(); layer != visible.rend(); ++layer) {
        if (*layer == guides)
            continue;
        GraphicList printable = (*layer)->layerGraphicsRespectingHideDimensions();
        // A layer with nothing printable makes no page, so page numbers can differ from layer
        // positions.
        if (printable.empty())
            continue;
        // Several layers may carry the master name; their graphics are appended to the same list
        // in the order they are met.
        if (masterLayerGraphics && (*layer)->layerName() == masterName)
            masterLayerGraphics->insert(masterLayerGraphics->end(), printable.begin(), printable.end());
        else
            pageLayerGraphics->push_back(std::move(printable));
    }
}

// A default range has to have a zero location or length to mean all pages; see the test in
// pdfDataPagesOfRenderingView.
std::optional<QByteArray> CLVDocument::pdfDataMultiPagination(PdfPagination pagination, CLVError *error)
{
    return pdfDataMultiPagination(pagination, PdfPageRange{}, error);
}

std::optional<QByteArray> CLVDocument::pdfDataMultiPagination(PdfPagination pagination, PdfPageRange range,
                                                              CLVError *error)
{
    // The error pointer is required here: with null, nothing is drawn and no data comes back.
    if (!error)
        return std::nullopt;
    // printShowingPrintPanel sets this view and printOperationDidRun releases it, so a PDF asked
    // for during an interactive print fails with the print operation error.
    if (holdRenderingView_) {
        setFirstError(error, printOperationError());
        return std::nullopt;
    }
    const Size page = pageSize();
    SystemPrintSettings settings = printInfo_.systemPrintSettings();
    settings.jobDisposition = QString::fromLatin1(kPrintSaveJob);
    settings.savePath.reset();
    settings.reversePageOrder = false;
    settings.printAllPages = !(range.location != 0 && range.length != 0);
    if (!settings.printAllPages) {
        settings.firstPage = range.location;
        settings.lastPage = range.location + range.length - 1;
    }
    settings.copies = 1;
    settings.leftMargin = settings.rightMargin = settings.topMargin = settings.bottomMargin = 0;
    settings.paperSize = page;
    settings.printerName.reset();
    settings.paperName = QStringLiteral("Custom");
    settings.horizontalPagination = 0;
    settings.verticalPagination = 0;
    settings.verticallyCentered = false;
    settings.orientation = page.width > page.height ? kLandscapeOrientation : kPortraitOrientation;

    const double s = clampedPrintScalingFactor(settings.scalingFactor);
    const Size canvas = canvasSize();
    // Only the frame is scaled; the bounds set below stay the canvas. At 0.5 a canvas of 1000 x
    // 800 gets a frame of 500 x 400, and its pages shrink by the same half.
    const Rect frame{0, 0, s * canvas.width, s * canvas.height};
    std::shared_ptr<CLVRenderingView> view;
    // Both values draw the same view; how many pages come out depends on the view's page range and
    // the requested range. A value handled by neither branch leaves the view null and ends in the
    // error below.
    if (pagination == PdfPagination::SinglePage || pagination == PdfPagination::MultiplePages) {
        view = std::make_shared<CLVRenderingView>(frame, printGraphicsForVisibleLayers(), this);
    } else if (pagination == PdfPagination::LayersAsPages) {
        GraphicList master;
        std::vector<GraphicList> pageLayers;
        printGraphicsForVisibleLayersLoadMasterLayerGraphics(&master, &pageLayers);
        view = std::make_shared<CLVRenderingView>(frame, std::move(master), std::move(pageLayers), this);
    }
    std::optional<QByteArray> data;
    if (view) {
        // The bounds must be set before the pages are written, because the page writer reads the
        // bounds scale and page rectangles from the view.
        view->setBounds({0, 0, canvas.width, canvas.height});
        data = pdfDataPagesOfRenderingView(*view, settings, range);
    }
    if (!data)
        setFirstError(error, printOperationError());
    return data;
}

std::optional<QByteArray> CLVDocument::pdfDataPagesOfRenderingView(CLVRenderingView &view,
                                                                   const SystemPrintSettings &settings,
                                                                   PdfPageRange range)
{
    (void)settings;
    const CLVRenderingView::PageRange pages = view.knowsPageRange();
    Index first = pages.first;
    // Both ends are inclusive: first 1 and count 5 give last 5.
    Index last = pages.first + pages.count - 1;
    // The request is cut to the pages there are. Of pages 1 to 5, location 2 with length 2 gives 2
    // to 3, since 4 < 6; location 4 with length 10 gives 4 to 5.
    if (range.location != 0 && range.length != 0) {
        if (range.location + range.length < pages.first + pages.count)
            last = range.location + range.length - 1;
        first = std::max(pages.first, range.location);
    }
    // A view without pages, or a range starting past the last one, leaves last below first and
    // fails here, before a buffer is opened.
    if (last < first || last - first + 1 > kPdfMaximumPageCount)
        return std::nullopt;

    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    std::unique_ptr<GraphicsContext> context;
    const Size scale = view.boundsScale();
    for (Index page = first; page <= last; ++page) {
        const Rect rect = view.rectForPage(page);
        // A page without area is left out. The context is made at the first page that has one, so
        // if none has, it stays null and the method returns no data.
        if (rect.isEmpty())
            continue;
        const Size pageSize = pdfScaledSize(rect.size, scale);
        if (!context) {
            // Making the context also opens the first page; later pages go through beginPdfPage
            // with their own size, so sizes may differ within one PDF.
            context = GraphicsContext::makePdfContext(buffer, pageSize, pdfDocumentInfo(*this));
            if (!context)
                return std::nullopt;
        } else if (!context->beginPdfPage(pageSize)) {
            return std::nullopt;
        }
        pdfDrawViewRect(*context, view, rect);
    }
    if (!context || !context->finish())
        return std::nullopt;
    return data;
}

std::optional<QImage> CLVDocument::pageImage(Index page, double scale, bool onWhite)
{
    // Pages count from 1 here. Writing the test as !(scale > 0) also turns away NaN, and isfinite
    // stops infinity.
    if (holdRenderingView_ || page < 1 || !(scale > 0) || !std::isfinite(scale))
        return std::nullopt;
    // The view the single-page PDF draws, unscaled: the canvas tiled into the page layout.
    const Size canvas = canvasSize();
    const double s = clampedPrintScalingFactor(printInfo_.systemPrintSettings().scalingFactor);
    CLVRenderingView view(Rect{0, 0, s * canvas.width, s * canvas.height}, printGraphicsForVisibleLayers(), this);
    view.setBounds({0, 0, canvas.width, canvas.height});
    const CLVRenderingView::PageRange pages = view.knowsPageRange();
    if (page < pages.first || page >= pages.first + pages.count)
        return std::nullopt;
    const Rect rect = view.rectForPage(page);
    const Size size = pdfScaledSize(rect.size, view.boundsScale());
    const double width = std::ceil(scale * size.width);
    const double height = std::ceil(scale * size.height);
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    // The size is the whole pixel count divided back by the scale, so the buffer has no fractional
    // pixel: 100.3 units at scale 2 are 200.6, rounded up to 201 pixels, or 100.5 units.
    const std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(Size{width / scale, height / scale}, scale);
    if (!context)
        return std::nullopt;
    // White goes down before the drawing and covers the whole image, including the sliver added by
    // rounding, which the page's own clip leaves untouched.
    if (onWhite) {
        const GraphicsContextScope scope(*context);
        context->setFillColor(GraphicsColor{1, 1, 1, 1});
        context->fillRect(Rect{0, 0, width / scale, height / scale});
    }
    pdfDrawViewRect(*context, view, rect);
    if (!context->finish())
        return std::nullopt;
    return context->takeImage();
}

std::optional<QByteArray> CLVDocument::PDFRepresentationForGraphics(const GraphicList &graphics)
{
    const Size canvas = canvasSize();
    return PDFRepresentationForGraphics(graphics, Rect{0, 0, canvas.width, canvas.height});
}

// Draws the bounds at the canvas's own size, without the print scaling factor. The returned page
// can be larger than the bounds asked for when crossovers force a second drawing.
std::optional<QByteArray> CLVDocument::PDFRepresentationForGraphics(const GraphicList &graphics, const Rect &bounds)
{
    const Size canvas = canvasSize();
    const Rect frame{0, 0, canvas.width, canvas.height};
    const PdfDocumentInfo info = pdfDocumentInfo(*this);
    CLVRenderingView view(frame, graphics, this);
    std::optional<QByteArray> data = pdfSinglePage(view, bounds, info);
    const bool anyCrossover = std::any_of(graphics.begin(), graphics.end(),
                                          [](const auto &graphic) { return graphic->hasActiveAutomaticCrossover(); });
    if (!data || !anyCrossover)
        return data;
    // Crossovers found against the whole drawing may reach beyond the copied graphics: when
    // they do, recompute them against these graphics alone and draw their visible bounds.
    const Rect visible = visibleBoundsForGraphics(graphics);
    // Only sizes are compared. For bounds 100 wide, a visible width of 100.0005 still fits and the
    // first PDF is kept; 100.01 does not, and the graphics are drawn again.
    if (visible.width() - kPdfCrossoverFitTolerance <= bounds.width()
        && visible.height() - kPdfCrossoverFitTolerance <= bounds.height())
        return data;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic->hasActiveAutomaticCrossover())
            graphic->loadOnCopeeGraphicsToCheck(graphics);
    }
    CLVRenderingView redrawn(frame, graphics, this);
    return pdfSinglePage(redrawn, visible, info);
}

std::optional<QByteArray> CLVDocument::singlePagePDFRepresentationForGraphics(const GraphicList &graphics,
                                                                              const Rect &bounds,
                                                                              const SystemPrintSettings &settings)
{
    const Size canvas = canvasSize();
    // A negative, infinite or NaN margin counts as zero, so it cannot shrink or spoil the page
    // size.
    const auto margin = [](double value) { return std::isfinite(value) && value > 0 ? value : 0.0; };
    const double left = margin(settings.leftMargin);
    const double right = margin(settings.rightMargin);
    const double top = margin(settings.topMargin);
    const double bottom = margin(settings.bottomMargin);
    CLVRenderingView view({-left, -top, canvas.width + left + right, canvas.height + top + bottom}, graphics, this);
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    // With bounds 400 wide and side margins of 20 and 30, the page is 450 wide.
    const Size page{bounds.width() + left + right, bounds.height() + top + bottom};
    const std::unique_ptr<GraphicsContext> context = GraphicsContext::makePdfContext(buffer, page, pdfDocumentInfo(*this));
    // Empty bounds need their own test: margins alone could give the page a size, and a blank page
    // would come back.
    if (!context || bounds.isEmpty())
        return std::nullopt;
    pdfDrawViewRect(*context, view, bounds, {left, top});
    if (!context->finish())
        return std::nullopt;
    return data;
}

std::optional<QByteArray> CLVDocument::pdfDataWithGraphics(const GraphicList &graphics)
{
    const Rect rect = visibleBoundsForGraphics(graphics);
    // The guard lives until the method returns, so its settings are in force while the return
    // statement draws.
    OutputSettingsGuard guard(*this);
    const DocumentApplicationHost *application = services_->application;
    // Without an application host the copy is made as if opaque copying were off, with no
    // background.
    if (application && application->opaqueCopy()) {
        guard.setPrintBackground(true);
        guard.setBackgroundColor(Color::gray(1));
    } else {
        guard.setPrintBackground(false);
    }
    guard.hideGrids();
    if (graphics.empty() || rect.isEmpty())
        return std::nullopt;
    return PDFRepresentationForGraphics(graphics, rect);
}

} // namespace velloran
