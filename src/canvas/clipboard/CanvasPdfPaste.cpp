/*
 * Turns PDF bytes into placed images along two roads. Bytes with an equation annotation become one
 * centred picture that holds the equation; other bytes become an image for each page, laid out on
 * the page tiles. Both roads parse the bytes and ask about a large size before they touch the
 * drawing, so a refusal leaves it unchanged. After that each image is positioned, gets its bounds,
 * is added, and then replaces the selection.
 */
#include "canvas/clipboard/CanvasPdfPaste.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/LatexitEquation.h"
#include "model/image/LatexitEquationArchive.h"
#include "model/document/PageTileOffset.h"

namespace velloran {

namespace {

// Whether the user lets a PDF of that size in; a PDF has nothing to down-sample.
bool pdfSizeAccepted(CLVDocumentView &view, const QByteArray &data)
{
    return largeImageInsertChoiceOnView(view, std::uint64_t(data.size())) != LargeImageChoice::Cancel;
}

// The equation whose annotation the PDF carries; none for a PDF without one.
std::optional<LatexitEquation> latexEquationOfPdf(const QByteArray &data)
{
    // The annotation test comes first, so a plain PDF goes straight to the page road. An
    // annotation that yields no equation also gives none, and placePdfData then places the pages.
    if (!dataHasLatexAnnotation(data))
        return std::nullopt;
    std::optional<LatexitEquation> equation = LatexitEquation::withAnnotatedPDFData(data);
    if (equation)
        equation->setPDFData(data);
    return equation;
}

} // namespace

bool buildMultiPagePDFWithData(CLVDocumentView &view, const QByteArray &data, Point point)
{
    CLVDocument *document = canvasContextOf(view).document();
    const std::shared_ptr<CLVPDFImage> first = CLVPDFImage::pdfImageWithData(data);
    // The size question comes last, so the user is not asked about bytes that cannot be read.
    if (!document || !first || !pdfSizeAccepted(view, data))
        return false;
    const Index count = first->pageCount();
    // Pages lie on the drawing's page tiles in its numbering order; a PDF page larger than a tile
    // takes as many tiles as it covers, so that no page lies over another.
    const Size tile = viewSettingsOf(document)->pageSize();
    const Size sheet = first->pdfBounds().size;
    // How many tiles a sheet covers, at least one: on a tile 600 wide, a sheet of 600 gives 1 and
    // one of 900 gives 2. The 1e-9 keeps a rounding error in the quotient from claiming a further
    // tile.
    const double across = tile.width > 0 ? std::max(1.0, std::ceil(sheet.width / tile.width - 1e-9)) : 1;
    const double down = tile.height > 0 ? std::max(1.0, std::ceil(sheet.height / tile.height - 1e-9)) : 1;
    CLVGraphic::GraphicList pages;
    pages.reserve(std::size_t(count));
    for (Index page = 0; page < count; ++page) {
        // Copies share the parsed PDF and the bytes.
        std::shared_ptr<CLVPDFImage> image =
            page == 0 ? first : placedPdfCopyOf(*first);
        Point offset = pageTileOffset(*document, page);
        // The step grows with the sheet: where a sheet covers 2 tiles across, a page whose tile
        // starts at x 600 is moved to 1200.
        offset = {offset.x * across, offset.y * down};
        // With no usable tile size the pages stack downwards: with sheets 800 high, page 2 starts
        // 1600 below the point.
        if (tile.width <= 0 || tile.height <= 0)
            offset = {0, sheet.height * double(page)};
        image->setPageNumber(page);
        image->setCurrentFrame(page);
        image->setImagePoint({point.x + offset.x, point.y + offset.y});
        image->generateAllBounds();
        editContextOf(document)->addGraphic(image);
        image->didChange();
        pages.push_back(std::move(image));
    }
    // Selected once after the loop, so that all pages end up selected together.
    canvasContextOf(view).selection().clearSelection();
    canvasContextOf(view).selection().selectGraphics(pages);
    return true;
}

bool placeLatexEquation(CLVDocumentView &view, const QByteArray &data, Point point, LatexitEquation equation)
{
    const std::shared_ptr<CLVPDFImage> image = buildLatexitPDFWithData(view, data, point);
    // The picture is already in the drawing here; with none, because of unreadable bytes or a
    // cancel, the equation is dropped.
    if (image)
        image->setLatexitEquation(std::move(equation));
    return image != nullptr;
}

std::shared_ptr<CLVPDFImage> buildLatexitPDFWithData(CLVDocumentView &view, const QByteArray &data, Point point)
{
    CLVDocument *document = canvasContextOf(view).document();
    std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(data);
    if (!document || !image || !pdfSizeAccepted(view, data))
        return nullptr;
    const Size size = image->pdfBounds().size;
    // Half the size is taken off, since the image point is the top-left corner: a 100 by 40
    // picture at (300, 200) starts at (250, 180).
    image->setImagePoint({point.x - size.width / 2, point.y - size.height / 2});
    image->generateAllBounds();
    editContextOf(document)->addGraphic(image);
    image->didChange();
    canvasContextOf(view).selection().clearSelection();
    canvasContextOf(view).selection().selectGraphic(image);
    return image;
}

bool placePdfData(CLVDocumentView &view, const QByteArray &data, Point point)
{
    if (std::optional<LatexitEquation> equation = latexEquationOfPdf(data))
        return placeLatexEquation(view, data, point, std::move(*equation));
    return buildMultiPagePDFWithData(view, data, point);
}

bool pasteLatexitWithPasteboard(CLVDocumentView &view, const QMimeData &data, Point point)
{
    bool placed = false;
    for (LatexitEquation &equation : latexitEquationsFromArchiveData(pasteboardData(data, kLatexEquationsPasteboardType))) {
        // Taken before the equation is moved from in the next line.
        const QByteArray pdf = equation.pdfData();
        // The call stands left of the || so that it runs for every equation, even after one was
        // placed. Each placement replaces the selection, so the last picture placed stays
        // selected.
        placed = placeLatexEquation(view, pdf, point, std::move(equation)) || placed;
    }
    return placed;
}

bool CanvasPdfPlacement::buildMultiPagePDFWithData(CLVDocumentView &view, const QByteArray &data, Point point)
{
    return velloran::buildMultiPagePDFWithData(view, data, point);
}

bool CanvasPdfPlacement::buildLatexitPDFWithData(CLVDocumentView &view, const QByteArray &data, Point point)
{
    // Unlike placePdfData there is no fall back to pages: without an equation this answers false.
    std::optional<LatexitEquation> equation = latexEquationOfPdf(data);
    return equation && placeLatexEquation(view, data, point, std::move(*equation));
}

} // namespace velloran
