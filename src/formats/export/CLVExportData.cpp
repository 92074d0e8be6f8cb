#include "formats/export/CLVExportData.h"

#include "attributes/images/BitmapBackgrounds.h"
#include "formats/export/CLVExport.h"
#include "formats/export/ExportCanvas.h"
#include "formats/export/ExportFrame.h"
#include "formats/export/ExportPictureLimits.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/document/OutputSettingsGuard.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/GraphicsContext.h"
#include "platform/TiledPictureDrawing.h"

#include <QImage>

#include <cmath>

namespace velloran {

namespace {

// The render target of bitmap and PDF output.
constexpr int kExportRenderTarget = 2;
// Shadows are rescaled only when the resolution differs noticeably from the screen's.
constexpr double kExportShadowScaleMin = 0.001;
constexpr double kExportShadowScaleDelta = 0.3;

// Hides the canvas's selection handles for its lifetime and puts back what it found.
class ExportKnobsHidden {
public:
    explicit ExportKnobsHidden(ExportCanvas *canvas) : canvas_(canvas)
    {
        if (canvas_) {
            saved_ = canvas_->knobsHidden();
            canvas_->setKnobsHidden(true);
        }
    }
    ~ExportKnobsHidden()
    {
        if (canvas_)
            canvas_->setKnobsHidden(saved_);
    }
    ExportKnobsHidden(const ExportKnobsHidden &) = delete;
    ExportKnobsHidden &operator=(const ExportKnobsHidden &) = delete;

private:
    ExportCanvas *canvas_;
    bool saved_ = false;
};

// The document's print mirrors and whether it honours them, put back however the PDF ends.
class ExportMirrorGuard {
public:
    explicit ExportMirrorGuard(CLVDocument &document)
        : document_(document), printInfo_(document.clvPrintInfo()), honor_(document.honorPrintMirror())
    {
    }
    ~ExportMirrorGuard()
    {
        document_.setHonorPrintMirror(honor_);
        document_.setCLVPrintInfo(printInfo_);
    }
    ExportMirrorGuard(const ExportMirrorGuard &) = delete;
    ExportMirrorGuard &operator=(const ExportMirrorGuard &) = delete;

private:
    CLVDocument &document_;
    CLVPrintInfo printInfo_;
    bool honor_;
};

bool exportScalesShadows(double expandFactor)
{
    return expandFactor > kExportShadowScaleMin && std::fabs(expandFactor - 1) > kExportShadowScaleDelta;
}

} // namespace

std::optional<ExportGraphicList> graphicsForExportContents(std::int32_t contents, CLVDocument &document,
                                                           const ExportCanvas *canvas)
{
    switch (contents) {
    case 0:
        if (canvas) {
            ExportGraphicList selected = canvas->orderedSelectedGraphics();
            if (!selected.empty())
                return selected;
        }
        return document.graphicsForVisibleLayersRespectingHideDimensions();
    case 1:
    case 2:
    case 3:
        return document.graphicsForVisibleLayersRespectingHideDimensions();
    default:
        return std::nullopt;
    }
}

CLVExportData::CLVExportData(const CLVExport &options, CLVDocument &document, ExportCanvas *canvas)
    : options_(options), document_(document), canvas_(canvas)
{
}

std::optional<QByteArray> CLVExportData::exportDataWithType(FileTypeCode type)
{
    const ExportKnobsHidden knobs(canvas_);
    std::optional<QByteArray> data;
    switch (type) {
    case FileTypeCode::PDF:
        data = pdfData();
        break;
    case FileTypeCode::TIFF:
        data = tiffDataWithTiffColorSpace(options_.tiffColorSpace());
        break;
    case FileTypeCode::JPEG:
        data = pngDataWithPNGColorSpace(options_.jpgColorSpace(), QStringLiteral("public.jpeg"), 0, 2);
        break;
    case FileTypeCode::PNG:
        data = pngDataWithPNGColorSpace(options_.pngColorSpace(), QStringLiteral("public.png"), options_.imageAlpha(),
                                        options_.bitsPerColor());
        break;
    case FileTypeCode::GIF:
        data = gifExportData();
        break;
    case FileTypeCode::BMP:
        data = bmpExportData();
        break;
    case FileTypeCode::CSV:
        data = csvExportData();
        break;
    case FileTypeCode::Keynote:
        data = keynoteExportData();
        break;
    case FileTypeCode::DXF:
        data = dxfExportData();
        break;
    default:
        break;
    }
    if (!data || data->isEmpty())
        return std::nullopt;
    return data;
}

Rect CLVExportData::expFullDrawingBounds() const
{
    if (!canvas_)
        return document_.boundsOfDrawing();
    const double margin = document_.pagesSpec().canvasMargin();
    return rectInset(canvas_->canvasBounds(), margin, margin);
}

Rect CLVExportData::visibleBoundsForGraphics(const ExportGraphicList &graphics) const
{
    // The document's visible bounds, cut at the canvas: the canvas view's, or without one (the
    // converter) the canvas the drawing's size gives.
    const Rect canvas = canvas_ ? canvas_->canvasBounds() : Rect{{0, 0}, document_.canvasSize()};
    Rect visible;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        visible = unionRectWithLines(visible, rectIntersection(exportFrameBounds(*graphic), canvas));
    visible = rectIntersection(visible, canvas);
    const Rect bounds = thickenFlatRect(visible);
    if (options_.exportContents() == 0)
        return bounds;
    return rectIntersection(bounds, expFullDrawingBounds());
}

std::optional<CLVExportData::Contents> CLVExportData::exportContents() const
{
    std::optional<ExportGraphicList> graphics = graphicsForExportContents(options_.exportContents(), document_, canvas_);
    if (!graphics)
        return std::nullopt;
    Contents contents;
    contents.wholeArea = options_.exportContents() == 2 || graphics->empty();
    contents.bounds = contents.wholeArea ? expFullDrawingBounds() : visibleBoundsForGraphics(*graphics);
    contents.graphics = std::move(*graphics);
    return contents;
}

std::optional<Rect> CLVExportData::boundsOfAtLeastOnePixel(const Rect &bounds, double expandFactor)
{
    if (!(bounds.width() >= 0) || !(bounds.height() >= 0) || !std::isfinite(bounds.width())
        || !std::isfinite(bounds.height()) || !std::isfinite(bounds.minX()) || !std::isfinite(bounds.minY())
        || !(expandFactor > 0) || !std::isfinite(expandFactor))
        return std::nullopt;
    const double onePixel = 1 / expandFactor;
    Rect grown = bounds;
    if (grown.width() < onePixel)
        grown = Rect(grown.midX() - onePixel / 2, grown.minY(), onePixel, grown.height());
    if (grown.height() < onePixel)
        grown = Rect(grown.minX(), grown.midY() - onePixel / 2, grown.width(), onePixel);
    return grown;
}

double CLVExportData::wholePixelsOfLength(double length, double expandFactor)
{
    // Far below a pixel at any size a picture can have.
    constexpr double kRoundingSlack = 1e-6;
    return std::ceil(length * expandFactor - kRoundingSlack);
}

void CLVExportData::drawBackgroundInRect(const Rect &rect, const GraphicsColor &white, bool hasAlpha) const
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const GraphicsColor black{0, 0, 0, 1};
    std::optional<GraphicsColor> fill;
    switch (options_.exportBackgroundWithType(options_.exportFileType())) {
    case 0:
        if (!hasAlpha)
            fill = white;
        break;
    case 1:
        if (!hasAlpha)
            fill = black;
        break;
    case 2:
        fill = white;
        break;
    case 3:
        fill = black;
        break;
    case 4:
    case 5:
        // The grid of "Color & Grid" is drawn with the graphics by the grid pair, which the
        // canvas has not got yet; the page colour is drawn here.
        if (const std::optional<Color> &page = document_.pagesSpec().backgroundNSColor())
            fill = graphicsColorFromColor(*page);
        break;
    default:
        break;
    }
    if (!fill)
        return;
    context->setFillColor(*fill);
    context->fillRect(rect);
}

void CLVExportData::drawExportGraphics(const ExportGraphicList &graphics, double expandFactor, int shadowRenderTarget,
                                       int drawRenderTarget, bool withAnnotationShadows) const
{
    // Our drawing contexts carry the expand factor and scale shadow offsets and blurs with the
    // picture, so the graphics' bitmap shadows (and the annotations') are drawn as they stand:
    // scaling them for the factor as well would put them twice too far out.
    (void)shadowRenderTarget;
    (void)withAnnotationShadows;
    bool bitmapShadows = false;
    if (exportScalesShadows(expandFactor)) {
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (graphic->anyBitmapShadows()) {
                bitmapShadows = true;
                break;
            }
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        CLVLayer *layer = graphic->graphicLayer();
        const CLVColorModification *modification = layer ? layer->layerColorMod().get() : nullptr;
        graphic->drawWithRect(graphic->exactBounds(), modification, bitmapShadows ? drawRenderTarget : kExportRenderTarget);
        if (graphic->markCenter() && !(layer && layer->hideDimensions()))
            graphic->drawMarkCenter();
    }
}

std::optional<QImage> CLVExportData::bitmapImageRep(const GraphicsColor &white, bool hasAlpha, double expandFactor,
                                                    bool flip, ExportPictureFormat format) const
{
    pictureError_ = CLVError();
    std::optional<Contents> contents = exportContents();
    if (!contents || (contents->graphics.empty() && !contents->wholeArea))
        return std::nullopt;
    const std::optional<Rect> pictureBounds = boundsOfAtLeastOnePixel(contents->bounds, expandFactor);
    if (!pictureBounds)
        return std::nullopt;
    Rect bounds = *pictureBounds;
    if (options_.antialias() && !contents->wholeArea) {
        const double widen = 2 * expandFactor;
        bounds = rectInset(bounds, -widen, -widen);
    }
    // The picture covers its whole frame, as the PNG and JPEG pictures do: its size is made a
    // whole number of pixels, which the context then keeps.
    bounds.size = Size{wholePixelsOfLength(bounds.width(), expandFactor) / expandFactor,
                       wholePixelsOfLength(bounds.height(), expandFactor) / expandFactor};
    // Pictures beyond the format's limits are refused rather than allocated; the user is told
    // the picture's size and the limits (a drawing of many pages is one picture of them all).
    const double wide = std::floor(bounds.width() * expandFactor + 0.5);
    const double high = std::floor(bounds.height() * expandFactor + 0.5);
    if (!(wide >= 1) || !(high >= 1))
        return std::nullopt;
    if (std::optional<CLVError> tooLarge = exportPictureTooLarge(wide, high, format)) {
        pictureError_ = *tooLarge;
        return std::nullopt;
    }
    QImage picture(int(wide), int(high), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return std::nullopt;
    picture.fill(Qt::transparent);
    // The new bitmap, before anything is drawn into it: a transparent background takes the
    // colour its antialiased edges blend with.
    loadNoneBackground(picture, options_.exportBackgroundWithType(options_.exportFileType()));
    const auto drawGraphics = [&](GraphicsContext &context) {
        context.saveGraphicsState();
        if (!flip) {
            // The top of the bounds on the last row, as the bottom-up BMP rows want.
            context.translate(0, bounds.height());
            context.scale(1, -1);
        }
        context.translate(-bounds.minX(), -bounds.minY());
        context.setShouldAntialias(options_.antialias());
        context.setImageInterpolation(options_.imageInterpolation() == 1 ? ImageInterpolation::None
                                                                         : ImageInterpolation::High);
        const double margin = 2 * expandFactor;
        drawBackgroundInRect(rectInset(bounds, -margin, -margin), white, hasAlpha);
        drawExportGraphics(contents->graphics, expandFactor, kExportRenderTarget, kExportRenderTarget, false);
        context.restoreGraphicsState();
        return true;
    };
    // A tile at a time where the picture is too long a side for one painter.
    const DrawsForScreenOff outputQuality;
    if (!drawPictureInTiles(picture, expandFactor, TileRasteriser::Painter, drawGraphics))
        return std::nullopt;
    return picture;
}

std::optional<QByteArray> CLVExportData::pdfDataSinglePage() const
{
    std::optional<Contents> contents = exportContents();
    if (!contents || contents->bounds.isEmpty())
        return std::nullopt;
    if (contents->graphics.empty() && !contents->wholeArea)
        return std::nullopt;
    const CLVPagesSpec &pages = document_.pagesSpec();
    if (options_.exportContents() == 2 && pages.pagesAcross() == 1 && pages.pagesDown() == 1
        && !document_.clvPrintInfo().virtualPrinter())
        return document_.singlePagePDFRepresentationForGraphics(contents->graphics, contents->bounds, document_.printInfo());
    return document_.PDFRepresentationForGraphics(contents->graphics, contents->bounds);
}

std::optional<QByteArray> CLVExportData::pdfData() const
{
    // Everything changed below is put back by the guards, on every path.
    const ExportMirrorGuard mirrors(document_);
    OutputSettingsGuard settings(document_);
    const DrawsForScreenOff outputQuality;
    const std::int32_t background = options_.exportBackgroundWithType(options_.exportFileType());
    switch (background) {
    case 0:
    case 1:
        settings.setPrintBackground(false);
        break;
    case 2:
        settings.setPrintBackground(true);
        settings.setBackgroundColor(Color::gray(1));
        break;
    case 3:
        settings.setPrintBackground(true);
        settings.setBackgroundColor(Color::gray(0));
        break;
    default:
        settings.setPrintBackground(true);
        break;
    }
    if (background != 5)
        settings.hideGrids();
    CLVPrintInfo mirrored = document_.clvPrintInfo();
    mirrored.setXPrintMirror(options_.pdfXMirror());
    mirrored.setYPrintMirror(options_.pdfYMirror());
    document_.setCLVPrintInfo(mirrored);
    document_.setHonorPrintMirror(true);
    switch (options_.pdfPagination()) {
    case 9982:
        return pdfDataSinglePage();
    case 9983:
    case 9984: {
        CLVError error;
        std::optional<QByteArray> data = document_.pdfDataMultiPagination(PdfPagination(options_.pdfPagination()), &error);
        return data;
    }
    default:
        return std::nullopt;
    }
}

} // namespace velloran
